// The three companions: small allies that roam the room and shoot.
#pragma once

#include "raylib.h"

namespace qh {

// Where a companion of this side joins the hero at `centre`: the free square
// nearest to it that lies wholly inside the room (walls, inner and moving
// blocks and solid objects of the current room kept clear), so that its first
// steps are not all refused. Falls back to the square pulled into the room.
Rectangle companionspot(Vector2 centre, float side);

// Start values of mrcarrot, mralien and mrplanty; once at start-up, after the sprites.
void makecompanions();
// One frame of each companion the player has, carrot, alien, planty: fire
// when due, roam, draw, animate.
void drawUpCompanions();

}  // namespace qh
