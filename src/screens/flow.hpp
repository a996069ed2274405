// The screens that interrupt play: death, victory, the next level; and the
// restart of a run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "raylib.h"

namespace qh {

// The death and victory screens ignore presses this long, so a sword key
// still held from the fight does not skip them.
int32_t endScreenGuard();

// The hero has died: the death screen starts and the run's result is kept.
void startdeath();
// Keeps how the run ended ("died" or "won") for the end screens: the level,
// the run's clock and its place in the best times (-1 if not entered).
void recordrun(const std::string& result, int64_t place);
// "you died on level 3 after 04:12" / "you won in 12:34": the last run's line.
std::string runResultText();

// The texts an end screen (death, victory, best times) drew this frame, in
// window pixels: what the screen shows, for checks that each is readable.
struct xscreentext {
    std::string txt;
    Rectangle box{};
};
void beginScreenTexts();
void drawScreenText(const std::string& s, int32_t x, int32_t y, int32_t size, Color col);
// The same, centred on cx.
void centredText(const std::string& s, float cx, int32_t top, int32_t size, Color col = WHITE);
const std::vector<xscreentext>& screenTexts();

// Start-up values of the death splat and the victory mascot.
void makeflowscreens();

void drawDied();
void drawEndGame();
// Opens the victory screen from its start: the world stops, the mascot waits
// below the room for its whole rise, the delays and the sound start over.
// Every way of winning the run ends here.
void startvictory();
// Where the victory picture stops: its bottom a margin above the room's.
float mascotRestY();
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
