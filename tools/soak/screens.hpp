// The rules of the screens, checked around every frame of the screens soak:
// a player can always get out of any screen, and no screen costs him his run
// or his best times.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/input.hpp"

namespace qh {

struct xscreenwatch {
    std::string timesFile;  // the best-times file the game writes
    std::vector<int64_t> timesList;  // the list it held after the last frame
    // What the frame about to run starts from.
    bool playNoOverlay = false;
    bool escapePressed = false;
    bool padChanged = false;
    bool resetOpen = false;
    bool wasEndgame = false;
    bool padWas = false;
};

// Reads the best-times file as it stands when watching starts.
void screenwatchStart(xscreenwatch& w, const std::string& timesFile);
// Before a frame runs: what it starts from and what it will read.
void screenwatchBefore(xscreenwatch& w, const InputFrame& in);
// After the frame: the first rule it broke, or "".
std::string screenwatchAfter(xscreenwatch& w);

// In play, or on the title: where the presses of a way out must lead.
bool playOrTitle();
// The screen the game shows, in a word, for reports.
std::string screenName();

}  // namespace qh
