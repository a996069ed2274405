// The screens that interrupt play: death, victory, the next level; and the
// restart of a run.
#pragma once

namespace qh {

// Start-up values of the death splat and the victory mascot.
void makeflowscreens();

void drawDied();
void drawEndGame();
void drawnextlevelscreen();

// Throws the run away and builds a fresh first level; the countdown follows.
void restartgame();

}  // namespace qh
