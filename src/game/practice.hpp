// --practice N: a run that starts at level N with the normal start state.
// It never enters the best times (the best-times code checks practiceLevel).
#pragma once

#include <cstdint>

namespace qh {

// The highest level a practice run may start at: the boss room.
inline constexpr int64_t kLastPracticeLevel = 6;

// Start-up, after the first level is built: replaces it with level
// practiceLevel, built the way the exit builds the next level. Nothing for
// an ordinary run or level 1.
void startpractice();

// A small "practice" label in screen space while a practice run is on.
void drawpracticelabel();

}  // namespace qh
