// A level: its rooms, the little map of how they lie, and the doors between
// them; moving on to the next level and the teleport's destination.
#pragma once

#include <cstdint>

#include "game/state.hpp"

namespace qh {

void makelevel();
// Empties every room's lists and forgets that they were visited; the rooms
// themselves stay in the level.
void emptyrooms();
void makenewlevel();
void cleanlevel();
// Moves every moving block of `room` that overlaps `near` off it, to a free spot.
void clearstartofmovebloks(xroom& room, Rectangle near);
void maketeleport();

// One room of the current level's look: border walls and floor tiles, no doors yet.
xroom makeroom(Rectangle floorT, Rectangle wallTile, Color (*wallCol)(), Color (*floorCol)());

// The wall and floor colour functions of a level (1 to 5; others fall back to 1).
struct xlevelcolors {
    Color (*wall)();
    Color (*floor)();
};
xlevelcolors levelColors(int64_t levnum);

// Cuts the five-block gap for a door on `side` (1 top, 2 right, 3 bottom,
// 4 left) and appends the square just inside it to doorExitRecs.
void makedoor(xroom& room, int64_t side);

}  // namespace qh
