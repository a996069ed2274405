// The final level: one closed red room where the boss waits.
#pragma once

#include "raylib.h"

namespace qh {

// Builds the final room into level (exactly one room) and readies a fresh,
// randomly chosen boss for it. Called when the level number becomes 6.
void makeendlevel();

// Where the boss stands when the final room opens.
Rectangle bossStartSquare();

}  // namespace qh
