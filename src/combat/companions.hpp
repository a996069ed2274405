// The three companions: small allies that roam the room and shoot.
#pragma once

namespace qh {

// Start values of mrcarrot, mralien and mrplanty; once at start-up, after the sprites.
void makecompanions();
// One frame of each companion the player has, carrot, alien, planty: fire
// when due, roam, draw, animate.
void drawUpCompanions();

}  // namespace qh
