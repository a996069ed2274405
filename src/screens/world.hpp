// The world frame: everything drawn through the camera.
#pragma once

namespace qh {

void drawcam();

// Steps of the frame that update as they draw.
void drawgametxt();  // floating texts rise and fade, then leave
void drawsnow();     // flakes fall and turn, and leave below the screen
void drawgrain();    // film-grain speckles over the room

}  // namespace qh
