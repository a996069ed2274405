// The enemy pass of a frame: timers, contact, drawing, movement, the sword,
// and the removal of the dead.
#pragma once

#include <cstdint>

#include "game/state.hpp"

namespace qh {

void drawUpEnemies();

// Plays the kill sound for enemy num of the current room. Callers mark the
// enemy off and start its death burst.
void addkill(int64_t num);

// Enemy num of the current room loses one point (contact power-ups): half a
// second of protection, then a hit sound or the kill.
void enemyOnePointHit(int64_t num);

// The sounds the enemy rules asked for, so that a silent run can be checked.
struct xenemysounds {
    int64_t kills = 0;      // addkill calls
    int64_t hits = 0;       // playenemyhit calls
    int64_t lastSfx = -1;   // the sfx index of the last kill sound
};
xenemysounds& enemySounds();

}  // namespace qh
