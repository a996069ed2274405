// Screen-space drawing: intro, weather, map and other overlays.
#pragma once

#include <cstdint>

#include "raylib.h"

namespace qh {

void drawnocam();
void drawintro();

// How a square of the level map is filled: one colour, or split in a left
// and a right half when the player's room is also the shop or the exit.
struct xmapfill {
    Color left{};
    Color right{};
    bool split = false;
};
xmapfill mapFill(int64_t room);

}  // namespace qh
