// What the player carries, shown around the room: the item column on the
// left, the clock, hearts, armour and coins on the right, and the inventory
// detail the inventory key opens. All in world coordinates, inside cam2.
#pragma once

#include <cstdint>
#include <string>

#include "raylib.h"

namespace qh {

void drawInven();        // the item column with stack counts
void drawPlayerInfo();   // clock, hearts, armour, coins and the side notes
void drawInvenDetail();  // one line per item, or the empty-inventory message

// Where inventory entry i stands in the column: top to bottom inside the
// room's height, then on into a further column to the left, so that every
// kind stays on screen.
Rectangle invenslot(int64_t i);

// The run clock as the HUD shows it: "00:07", "12:30", "100:00".
std::string clocktext(int64_t mins, int64_t secs);

// One step of the spinning coin, on every sixth frame (the shop's coin too).
void upcoinimg();

}  // namespace qh
