// With QH_FPS_REPORT set, the game prints at exit how fast its frames ran
// (after a warm-up of 60 frames), the frame times' median, 99th percentile
// and worst frame with what happened in it, how long it took from the
// process start to the first drawn frame, where start-up spent its CPU time,
// and its peak memory. scripts/fps.sh reads these lines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qh {

void reportBegin(bool on);
bool reporting();
// Start-up step `what` is done: its CPU time since the last mark joins the report.
void startupMark(const char* what);
// Frame `frame` is done and shown; `events` names what happened in it
// (a room change, a level build, a shader load), or is empty.
void frameDone(int64_t frame, const std::string& events);
void printReport();

// The median, the 99th percentile (nearest rank) and the worst of a list of
// frame times, and the worst one's place in the list.
struct FrameTimes {
    double median = 0, p99 = 0, worst = 0;
    size_t worstAt = 0;
};
FrameTimes frameTimes(const std::vector<double>& ms);

}  // namespace qh
