// What the player carries, shown around the room: the item column on the
// left, the clock, hearts, armour and coins on the right, and the inventory
// detail the inventory key opens. All in world coordinates, inside cam2.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

// The inventory detail's layout: each item's name and its description
// wrapped to the area's width, in the HUD's figure size; entries that do not
// fit the area's height go on further pages. measure gives a text's width.
struct xdetailline {
    size_t item = 0;      // index into inven
    bool name = false;    // the name line (with the icon) or a description line
    std::string txt;
    Rectangle box{};      // where the text stands
    int64_t page = 0;
};
int32_t invendetailsize();
// The camera the detail is drawn through: the world's, never turned over.
Camera2D invendetailcamera();
std::vector<xdetailline> invendetaillayout(Rectangle area, int32_t (*measure)(const std::string&, int32_t));
// The page shown after the view has been open for t frames: pages turn every few seconds.
int64_t invendetailpage(int32_t t, int64_t pages);

// One step of the spinning coin, on every sixth frame (the shop's coin too).
void upcoinimg();

}  // namespace qh
