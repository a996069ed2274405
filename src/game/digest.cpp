#include "game/digest.hpp"

#include <cstring>
#include <string>

#include "game/helpers.hpp"
#include "game/state.hpp"

namespace qh {

namespace {

// FNV-1a over the bytes of plain values.
struct Fnv {
    uint64_t h = 1469598103934665603ULL;
    void bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; i++) {
            h ^= b[i];
            h *= 1099511628211ULL;
        }
    }
    void i(int64_t v) { bytes(&v, sizeof v); }
    void f(float v) {
        // -0 and 0 are the same place.
        if (v == 0) v = 0;
        bytes(&v, sizeof v);
    }
    void v2(Vector2 v) { f(v.x), f(v.y); }
    void s(const std::string& t) {
        i(static_cast<int64_t>(t.size()));
        bytes(t.data(), t.size());
    }
};

}  // namespace

// Every random draw moves the generator, so its state stands in for all that
// was decided by chance; the rest is what the player's input moves directly
// and what the flow screens decide.
uint64_t statedigest() {
    Fnv d;
    d.i(static_cast<int64_t>(rStateMix()));
    d.i(frames);
    d.i(levelnum), d.i(roomNum), d.i(static_cast<int64_t>(level.size()));
    d.v2(pl.cnt);
    d.i(pl.hp), d.i(pl.hpmax), d.i(pl.armor), d.i(pl.coins), d.i(pl.direc), d.i(pl.atkTimer);
    d.i(pl.atk), d.i(pl.slide), d.i(pl.poison);
    for (bool b : {pause, intro, introcount, died, nextlevelscreen, endgame, timeson, levMapOn, optionson, shopon,
                   marioon, invenon, creditson, helpon, exiton})
        d.i(b);
    d.i(optionnum), d.i(mins), d.i(secs);
    d.i(static_cast<int64_t>(inven.size()));
    for (const xblok& b : inven) d.s(b.name), d.i(b.numof);
    if (roomNum >= 0 && roomNum < static_cast<int64_t>(level.size())) {
        const xroom& room = level[static_cast<size_t>(roomNum)];
        d.i(static_cast<int64_t>(room.enemies.size()));
        for (const xenemy& e : room.enemies) d.v2(e.cnt), d.i(e.hp);
        d.i(static_cast<int64_t>(room.etc.size()));
    }
    d.i(static_cast<int64_t>(plProj.size())), d.i(static_cast<int64_t>(enProj.size()));
    d.i(static_cast<int64_t>(fx.size()));
    for (const xboss& b : bosses) d.v2(b.cnt), d.i(b.hp);
    return d.h;
}

}  // namespace qh
