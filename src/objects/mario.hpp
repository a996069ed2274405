// The bonus platform game: a few seconds side-on, brick platforms over a
// faint pattern, coins to grab. The dungeon waits, paused, underneath.
#pragma once

#include "game/state.hpp"

namespace qh {

// Builds the screen and starts the clock; the caller switches the game on.
void makemario();

// One frame of the game: input, drawing, coins, motion and its end.
void drawUpMario();

// The ground line: the top edge of the ground blocks.
float marioground();

}  // namespace qh
