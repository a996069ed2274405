// The world frame: everything drawn through the camera.
#pragma once

#include "raylib.h"

namespace qh {

void drawcam();
// The one world-space screen that is up (best times, victory, next level,
// death), drawn and reading its keys; drawcam starts with it.
void drawscreens();
// Whether such a screen is up this frame: the room is not what the player sees.
bool screenshown();

// Steps of the frame that update as they draw; the up* halves hold the rules.
void drawgametxt();  // floating texts rise and fade, then leave
void upgametxt();
void drawsnow();     // flakes fall and turn, and leave below the screen
void upsnow();
void upspikeimg(Rectangle& img);  // a floor spike's next frame
void drawgrain();    // film-grain speckles over the room

}  // namespace qh
