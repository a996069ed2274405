// Program start and the frame loop: input, world, picture.
#pragma once

#include <string>

#include <cstdint>
#include <vector>

#include "game/cli.hpp"
#include "game/passes.hpp"
#include "game/window.hpp"

namespace qh {

void init();
// With a window, the atlas and shaders; then sounds (silent without a
// device), the program's state and the first run.
void initialWindow();
// The part of start-up that needs no window or audio device: settings, rain
// and scan lines, atlas rectangles, best times, camera, music choice. The
// run itself (startrun) follows it.
void makeprogramstate();
void up();
void uplevel();
void timers();
void unload();
void exitgame();

// One pass of the frame loop: frame count and input, then the world with its
// picture (without a window, the world alone, taking the same steps). With a
// window the caller ends the drawing (EndDrawing) after anything it adds,
// such as a screenshot.
void stepframe();

// Set by exitgame: the loop ends after the frame in progress.
extern bool exitRequested;

int runGame(const Options& opt);

}  // namespace qh
