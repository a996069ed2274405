#include "atlas.hpp"

#include "atlas_manifest.hpp"
#include "state.hpp"

namespace qh {
namespace {

Rectangle rec(const atlas::ARect& r) { return {r.x, r.y, r.w, r.h}; }

const atlas::Strip& strip(std::string_view name) {
    // The manifest is compiled in, so a missing name is a programming error
    // that the tests catch; fall back to the first strip rather than crash.
    const atlas::Strip* s = atlas::findStrip(name);
    return s ? *s : atlas::strips().front();
}

// Appends every entry of every strip feeding `list`, in manifest order.
void appendList(std::vector<Rectangle>& out, std::string_view list) {
    for (const atlas::Strip& s : atlas::strips()) {
        if (s.list != list) continue;
        for (int e = 0; e < s.count; e++)
            out.push_back({s.first.x + e * s.cx, s.first.y + e * s.cy, s.first.w, s.first.h});
    }
}

xanim descriptor(std::string_view name) {
    const atlas::Strip& s = strip(name);
    xanim a;
    a.xl = s.first.x;
    a.yt = s.first.y;
    a.frames = static_cast<float>(s.animFrames);
    a.W = s.first.w;
    a.recTL = rec(s.first);
    return a;
}

}  // namespace

void makeimgs() {
    appendList(etc, "etc");
    appendList(plants, "plants");
    appendList(floortiles, "floortiles");
    appendList(walltiles, "walltiles");
    appendList(bats, "bats");
    appendList(knight, "knight");  // walk rows first, then attack rows
    appendList(skulls, "skulls");
    appendList(candles, "candles");
    appendList(signs, "signs");
    appendList(splats, "splats");
    appendList(statues, "statues");
    appendList(mushrooms, "mushrooms");
    {
        // Backdrops go column by column: the upper then the lower of each pair.
        const atlas::Strip& p = strip("patterns");
        for (int k = 0; k < p.frames; k++)
            for (int row = 0; row < p.count; row++)
                patterns.push_back(
                    {p.first.x + k * p.fx, p.first.y + row * p.cy, p.first.w, p.first.h});
    }
    appendList(gems, "gems");

    rabbit1 = descriptor("rabbit1");
    fireballPlayer = descriptor("fireballPlayer");
    burn = descriptor("burn");
    plantBull = descriptor("plantBull");
    spikes = descriptor("spikes");
    spring = descriptor("spring");
    posiongas = descriptor("posiongas");
    mushBull = descriptor("mushBull");
    blades = descriptor("blades");
    spear = descriptor("spear");
    firetrailanim = descriptor("firetrailanim");
    orbitalanim = descriptor("orbitalanim");
    floodanim = descriptor("floodanim");
    fishR = descriptor("fishR");
    fishL = descriptor("fishL");
    airstrikeanim = descriptor("airstrikeanim");
    boss1anim = descriptor("boss1anim");
    boss2anim = descriptor("boss2anim");

    floodImg = rec(strip("floodImg").first);
    pl.imgWalkX = strip("knight walk").first.x;
    pl.imgAtkX = strip("knight attack").first.x;

    const atlas::Strip& a = strip("alien");
    for (int row = 0; row < a.count; row++)
        for (int f = 0; f < a.frames; f++)
            alien.push_back(
                {a.first.x + f * a.fx, a.first.y + row * a.cy, a.first.w, a.first.h});
}

}  // namespace qh
