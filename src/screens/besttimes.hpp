// The best (shortest) winning run times, in seconds, and the file sc.000
// (where it lives: game/paths.hpp).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qh {

// Where the list lives (set at start from game/paths.hpp); tests point it elsewhere.
extern std::string timesPath;

// The list a fresh install ships with, and what an unusable file falls back to.
std::vector<int64_t> defaultTimes();

// Reads the file's text: pieces between commas, trimmed, that are whole
// non-negative numbers, sorted ascending. Anything else is skipped.
std::vector<int64_t> parseTimes(const std::string& text);
// One line, comma-separated, no trailing comma, no line end.
std::string timesText(const std::vector<int64_t>& list);
// "m:ss" as the best-times screen shows it (each part at least two digits).
std::string timeText(int64_t seconds);

void maketimes();
void savetimes();
// Enters minsEND:secsEND if it beats the worst entry (never for a practice run).
// Returns the place it took (0 the best), or -1 when it did not enter.
int64_t addtime();
// "1st", "2nd", "3rd", "4th" ... for place 0, 1, 2, 3 ...
std::string placeText(int64_t place);
// Every entry becomes 600 seconds, then the list is saved.
void resetalltimes();

// The best-times screen, drawn in world space while timeson is set. After a
// finished run it leads with that run's result and the key to play again.
// Times whose run is kept carry a mark; up and down pick one, and a confirm
// asks for it to be watched (watch.request).
void drawTimes();
// While a kept run plays: a line saying so and naming the key that leaves.
void drawWatchBanner();
// Whether the list offers its kept runs to watch here.
bool watchOffered();

}  // namespace qh
