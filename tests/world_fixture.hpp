// The clean world most tests start from: start values, size units, a
// 1280 x 720 screen, the sprite lists and a fixed seed; and the small helpers
// many of them place things and look with.
#pragma once

#include <algorithm>
#include <cstdint>

#include "enemies/spawn.hpp"

#include "game/atlas.hpp"
#include "game/frame.hpp"
#include "game/helpers.hpp"
#include "game/state.hpp"
#include "screens/options.hpp"
#include "game/controls.hpp"
#include "game/input.hpp"

namespace qh {

inline void freshWorldWithSprites(uint64_t seed, int64_t w = 1280, int64_t h = 720) {
    resetState();
    init();
    setScreenSize(w, h);
    makeimgs();
    seedRandom(seed);
}

// One empty room of that screen, the enemy kinds known, the hero at its centre.
inline void oneEmptyRoom(uint64_t seed = 1) {
    freshWorldWithSprites(seed);
    makeEnemyTypes();
    level.assign(1, xroom{});
    roomNum = 0;
    pl.cnt = cnt;
}

// An enemy of the kind that does not move, centred on centre, in the first room.
inline xenemy& standing(const char* kind, Vector2 centre, int64_t hp) {
    const float s = enemySize(kind);
    xenemy e = makeEnemyAt(kind, {centre.x - s / 2, centre.y - s / 2, s, s});
    e.vel = e.velX = e.velY = 0;
    e.hp = e.hpmax = hp;
    e.cnt = centre;
    level[0].enemies.push_back(e);
    return level[0].enemies.back();
}

inline int64_t countSfx(int64_t i) { return std::count(sfxPlayed.begin(), sfxPlayed.end(), i); }

inline Vector2 centreOf(Rectangle r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

// r lies wholly within outer.
inline bool inside(Rectangle r, Rectangle outer) {
    return r.x >= outer.x && r.y >= outer.y && r.x + r.width <= outer.x + outer.width &&
           r.y + r.height <= outer.y + outer.height;
}

// One frame as the loop runs it around the menu: the menu draws and reads
// its keys, then the timers step and the game's own keys are read.
inline void menuLoopFrame(const InputFrame& f, int64_t& frame) {
    inputSetScriptFrame(f);
    inputBeginFrame(++frame);
    if (optionson) drawOptions();
    checkcontroller();
    if (optionT > 0) optionT--;
    inp();
}

}  // namespace qh
