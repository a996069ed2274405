// Drawing the hero and what hangs on it: reach, vine, bubbles, hit marks,
// shadow, the knight, the orbitals, and the darkness of a night room.
#pragma once

#include <array>

#include "raylib.h"

namespace qh {

// Once per frame inside the camera, at the player's place among the families.
void drawPlayer();

// Moves the orbitals one frame (and steps their frames); with draw, also
// draws each one where it lands. drawPlayer runs it with draw on.
void drawUpOrbitals(bool draw);

// The four dark bands of a night room around the lit square `disc`, all
// inside levRec: above, below, left, right.
std::array<Rectangle, 4> nightRects(Rectangle disc);

}  // namespace qh
