// One frame of an enemy's movement and its kind's action, and the steering rule.
#pragma once

#include <cstdint>

#include "game/state.hpp"

namespace qh {

// The enemies of the player's room; callers run only while that room exists.
std::vector<xenemy>& roomEnemies();

// Advances enemy num of the current room by one frame.
void moveenemy(int64_t num);

// Velocity from v2 towards targetV2: the dominant axis at full vel, the other
// in proportion (not normalised). Equal points give a zero velocity.
Vector2 moveFollow(Vector2 v2, Vector2 targetV2, float vel);

// True when rec moved by (velX, velY) stays inside levRecInner and meets no
// inner block of the current room: the enemies' step test.
bool checkEnemyStep(Rectangle rec, float velX, float velY);

}  // namespace qh
