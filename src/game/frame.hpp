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

// A fresh start of the world with a new seed and the run's start options,
// keeping what the window and the audio device made (atlas, targets,
// shaders, sounds). The frame counter starts again at 0.
void freshProgram(uint64_t seed, int64_t practice, const std::string& fixture, const std::vector<std::string>& give,
                  int64_t frameW, int64_t frameH);
// Watching a kept run (watch.on): the world starts as the file's did and
// its input plays; false, with one line on stderr, for a file that cannot be
// played. Stopping brings a fresh world (seeded so) with the best times shown
// again, as they were left, and starts the session's recording anew.
bool startWatching(const std::string& path);
void stopWatching(uint64_t seed, bool keepSession);

// Set by exitgame: the loop ends after the frame in progress.
extern bool exitRequested;

int runGame(const Options& opt);

}  // namespace qh
