// The screens that interrupt play: death, victory, the next level; and the
// restart of a run.
#pragma once

namespace qh {

// Start-up values of the death splat and the victory mascot.
void makeflowscreens();

void drawDied();
void drawEndGame();
// Opens the victory screen from its start: the world stops, the mascot waits
// below the room for its whole rise, the delays and the sound start over.
// Every way of winning the run ends here.
void startvictory();
void drawnextlevelscreen();

// Builds a run's first level and player (the practice level for a practice
// run); start-up and restartgame share it.
void startrun();

// Puts every value of the run back to its start value, keeping what outlives
// a run (best times, settings, the screen and the loaded assets).
void resetrun();

// Throws the run away and builds a fresh first level; the countdown follows.
void restartgame();

}  // namespace qh
