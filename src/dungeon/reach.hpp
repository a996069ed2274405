// Where the hero can walk on the current level: a flood fill over every room
// at the size of his collision box, from the start square through the doors.
// The exit is placed where this fill reaches, so every level can be finished.
#pragma once

#include <cstdint>
#include <vector>

#include "game/state.hpp"

namespace qh {

// Positions of the hero's centre on a 4-pixel grid that covers each room and
// a little beyond its border (so the door openings are part of it).
struct xreachmap {
    float x0 = 0, y0 = 0;  // world position of cell (0, 0)
    float step = 4;  // the hero's own walking step
    int32_t n = 0;          // cells per side
    float halfW = 12, halfH = 18;
    std::vector<std::vector<uint8_t>> seen;  // per room: 1 where the hero can stand and got to
};

// What blocks the hero for the fill: walls, inner blocks and solid objects
// that cannot be broken (barrels and power-up blocks can; moving blocks move).
// Each is widened by a small margin so a passage the fill takes leaves the
// hero room to spare whatever step his walk lands on. On room 0 the start
// square is treated as the level's tidy-up will leave it.
xreachmap reachfromstart();

// Whether a hero standing on some reached position of `room` touches rec.
bool reaches(const xreachmap& m, int64_t room, Rectangle rec);

// A reached centre of the hero in `room` (the k-th of them in grid order, k
// taken modulo their number); false when the fill never entered the room.
bool reachedspot(const xreachmap& m, int64_t room, int64_t k, Vector2& out);
int64_t reachedcount(const xreachmap& m, int64_t room);

}  // namespace qh
