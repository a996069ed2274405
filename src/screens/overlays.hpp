// Screen-space drawing: intro, weather, map and other overlays.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "raylib.h"

namespace qh {

void drawnocam();
void drawintro();

// What the intro shows this frame, after upintro has advanced it: phase 1
// and 2 the logos, 3 the title, 4 the countdown (digit 3, 2, 1; 0 once the
// run has started).
struct xintroview {
    int phase = 0;
    float alpha = 0;
    bool credit = false;
    bool prompts = false;
    int digit = 0;
    bool saved = false;  // a saved run waits: the title offers to continue it
};
// "level 3  04:12": the saved run as the title names it.
std::string savedRunLine();
xintroview upintro();
// Whether the glow pass runs this frame: the player's bloom setting, except
// on the intro and the victory screen, which keep their own look.
bool pictureGlow();

// The rules halves of the overlays, run after their drawing.
void upflood();          // water surface and fish frames
void upteleport();       // rings shrink; the first to close lands the player
void teleportarrive();   // the landing itself

// How a square of the level map is filled: one colour, or split in a left
// and a right half when the player's room is also the shop or the exit.
struct xmapfill {
    Color left{};
    Color right{};
    bool split = false;
};
xmapfill mapFill(int64_t room);

// Where the level map stands in a W x H screen: the title at the top, the
// legend at the bottom (both in textSize), and the squares scaled by scale
// about the level's middle `from` to the area's middle `to`, so the whole
// level sits in the area between them.
struct xmaplayout {
    int32_t textSize = 0;
    int32_t titleY = 0, legendY = 0;
    Rectangle area{};
    float scale = 1;
    Vector2 from{}, to{};
};
xmaplayout maplayout(const std::vector<Rectangle>& squares, size_t shown, float W, float H);
Rectangle mapsquare(const xmaplayout& m, Rectangle square);
// The map itself, in screen space; drawn while levMapOn.
void drawlevmap();

}  // namespace qh
