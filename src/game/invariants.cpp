/*
 * Checks the game's global state after a frame against fixed rules and returns the first broken
 * one as a sentence, or an empty text when all hold. checkinvariants runs the level-wide checks
 * itself, then the hero, then list sizes, then the finiteness of everything that moves, stopping
 * at the first failure, so a state with several faults reports only the earliest in that order.
 * The helpers only read state, and each message names the list, room or object concerned.
 */
#include "game/invariants.hpp"

#include <cmath>
#include <cstdio>

#include "game/state.hpp"

namespace qh {

namespace {

// A NaN or an infinity in any component fails; finite values of any size pass.
bool finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool finite(Rectangle r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

// Formats a point with %g, so 12.5 and 900 give "12.5,900"; snprintf truncates anything past the
// 64-byte buffer.
std::string at(Vector2 v) {
    char b[64];
    std::snprintf(b, sizeof b, "%g,%g", static_cast<double>(v.x), static_cast<double>(v.y));
    return b;
}

// For example count("fx", 601, 600) gives "fx holds 601 entries (bound 600)".
std::string count(const char* what, size_t n, size_t bound) {
    return std::string(what) + " holds " + std::to_string(n) + " entries (bound " + std::to_string(bound) + ")";
}

// A list fails only when larger than its bound, so exactly kMaxEffects effects still passes. The
// global lists are checked before the rooms.
std::string checklists() {
    if (plProj.size() > kMaxProjectiles) return count("plProj", plProj.size(), kMaxProjectiles);
    if (enProj.size() > kMaxProjectiles) return count("enProj", enProj.size(), kMaxProjectiles);
    if (fx.size() > kMaxEffects) return count("fx", fx.size(), kMaxEffects);
    if (gametxt.size() > kMaxTexts) return count("gametxt", gametxt.size(), kMaxTexts);
    if (txtSoldlist.size() > kMaxTexts) return count("txtSoldlist", txtSoldlist.size(), kMaxTexts);
    if (snow.size() > kMaxSnow) return count("snow", snow.size(), kMaxSnow);
    if (inven.size() > kMaxInventory) return count("inven", inven.size(), kMaxInventory);
    if (bosses.size() > kMaxBosses) return count("bosses", bosses.size(), kMaxBosses);
    if (sfxPlayed.size() > kMaxSoundLog) return count("sfxPlayed", sfxPlayed.size(), kMaxSoundLog);
    for (size_t r = 0; r < level.size(); r++) {
        const xroom& room = level[r];
        // Room lists are named by index, such as "room 3 enemies".
        const std::string name = "room " + std::to_string(r);
        if (room.etc.size() > kMaxRoomObjects) return count((name + " etc").c_str(), room.etc.size(), kMaxRoomObjects);
        if (room.enemies.size() > kMaxRoomEnemies)
            return count((name + " enemies").c_str(), room.enemies.size(), kMaxRoomEnemies);
    }
    return {};
}

// Finiteness comes first because any comparison with NaN is false: a NaN position would otherwise
// slip through the room test below.
std::string checkhero() {
    if (!finite(pl.cnt) || !finite(pl.rec) || !finite(pl.crec) || !std::isfinite(pl.vel))
        return "hero position is not a finite number: " + at(pl.cnt);
    // The room changes in the update after the step that crossed its edge,
    // so a frame may end one step beyond the square, never more.
    const float slack = bsU;
    // The room square widened by bsU on each side: with levRec at x 0 and width W, x from -bsU to
    // W + bsU passes.
    if (pl.cnt.x < levRec.x - slack || pl.cnt.x > levRec.x + levRec.width + slack || pl.cnt.y < levRec.y - slack ||
        pl.cnt.y > levRec.y + levRec.height + slack)
        return "hero outside the room: " + at(pl.cnt);
    // hpmax is checked before hp because hp's upper bound is hpmax; armorMax may be 0, while hpmax
    // must be at least 1.
    if (pl.hpmax < 1 || pl.hpmax > kMaxHeroHp) return "hero hpmax " + std::to_string(pl.hpmax) + " out of 1.." + std::to_string(kMaxHeroHp);
    if (pl.hp < 0 || pl.hp > pl.hpmax)
        return "hero hp " + std::to_string(pl.hp) + " outside 0.." + std::to_string(pl.hpmax);
    if (pl.armorMax < 0 || pl.armorMax > kMaxHeroHp)
        return "hero armorMax " + std::to_string(pl.armorMax) + " out of 0.." + std::to_string(kMaxHeroHp);
    if (pl.armor < 0 || pl.armor > pl.armorMax)
        return "hero armor " + std::to_string(pl.armor) + " outside 0.." + std::to_string(pl.armorMax);
    if (pl.coins < 0) return "hero coins negative: " + std::to_string(pl.coins);
    return {};
}

// Only the finiteness of positions and rectangles and an hp ceiling are checked here; moving
// blocks have only their rectangle checked.
std::string checkmoving() {
    for (size_t r = 0; r < level.size(); r++) {
        for (const xenemy& e : level[r].enemies) {
            if (!finite(e.cnt) || !finite(e.rec))
                return "enemy " + e.name + " in room " + std::to_string(r) + " at " + at(e.cnt);
            // An hpmax of 0 or less skips the test, so such an enemy may hold any hp.
            if (e.hp > e.hpmax && e.hpmax > 0)
                return "enemy " + e.name + " hp " + std::to_string(e.hp) + " above " + std::to_string(e.hpmax);
        }
        for (const xblok& b : level[r].etc)
            if (!finite(b.cnt) || !finite(b.rec)) return "object " + b.name + " in room " + std::to_string(r) + " at " + at(b.cnt);
        for (const xblok& b : level[r].movBloks)
            if (!finite(b.rec)) return "moving block in room " + std::to_string(r) + " is not finite";
    }
    // Projectiles and effects whose onoff is false are skipped, so a switched-off one may hold any
    // position.
    for (const xproj& p : plProj)
        if (p.onoff && (!finite(p.cnt) || !finite(p.rec))) return "player projectile " + p.name + " at " + at(p.cnt);
    for (const xproj& p : enProj)
        if (p.onoff && (!finite(p.cnt) || !finite(p.rec))) return "enemy projectile " + p.name + " at " + at(p.cnt);
    for (const xfx& f : fx)
        if (f.onoff && !finite(f.cnt)) return "effect " + f.name + " at " + at(f.cnt);
    for (const xboss& b : bosses) {
        if (!finite(b.cnt) || !finite(b.rec)) return "boss at " + at(b.cnt);
        if (b.hp > b.hpmax && b.hpmax > 0) return "boss hp " + std::to_string(b.hp) + " above " + std::to_string(b.hpmax);
    }
    // The three companions are checked through a fixed list of their addresses.
    for (const xcompanion* c : {&mrplanty, &mralien, &mrcarrot})
        if (!finite(c->cnt)) return "companion at " + at(c->cnt);
    return {};
}

}  // namespace

std::string checkinvariants() {
    // The empty level is caught first, so the message below never computes level.size() - 1 on
    // zero.
    if (level.empty()) return "no level";
    if (level.size() > kMaxRooms) return count("level", level.size(), kMaxRooms);
    if (roomNum < 0 || roomNum >= static_cast<int64_t>(level.size()))
        return "room index " + std::to_string(roomNum) + " outside 0.." + std::to_string(level.size() - 1);
    if (levelnum < 1 || levelnum > 6) return "level number " + std::to_string(levelnum);
    // The clock keeps seconds in 0..59 and minutes non-negative.
    if (secs < 0 || secs >= 60 || mins < 0) return "run clock " + std::to_string(mins) + ":" + std::to_string(secs);
    // Each group returns its first failure; an empty text lets the next group run.
    if (auto s = checkhero(); !s.empty()) return s;
    if (auto s = checklists(); !s.empty()) return s;
    return checkmoving();
}

}  // namespace qh
