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


}  // namespace qh
