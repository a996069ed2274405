// Every run is kept: when a run ends (death, victory, quitting) the session's
// recording up to that moment, which plays that run back, is written into
// runs/ in the player's data folder, with how the run ended and the date.
// The newest 50 are kept, and every run behind a best time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qh {

struct RunEnd {
    std::string result;  // died, won or quit
    int64_t level = 0, mins = 0, secs = 0, frames = 0;
    bool practice = false;
};

constexpr size_t kRunsKept = 50;

// The folder runs are kept in; "" keeps none.
void useRunsFolder(const std::string& dir);
const std::string& runsFolder();
// The file's name: its date and time first, so names sort by age, then the
// frame count (two ends in one second differ), the result and, for a win
// outside practice, its time in seconds, which ties it to the best times.
std::string runFileName(const RunEnd& end, const std::string& stamp);
// Writes `text` (a whole replay) as the run that ended so, then prunes the
// folder. A folder that cannot be written costs one line on stderr (not
// repeated) and nothing else.
bool keepRun(const std::string& text, const RunEnd& end, const std::vector<int64_t>& bestSecs);
// Of the run files named, those to delete: all but the newest `keep`, except
// wins behind a time in the best times.
std::vector<std::string> runsToPrune(std::vector<std::string> names, const std::vector<int64_t>& bestSecs,
                                     size_t keep = kRunsKept);
// The run files in the folder, oldest first.
std::vector<std::string> keptRuns();
// For each best time, the kept win behind it ("" when none): a win named
// with that time, the newest first, each file standing behind one entry.
std::vector<std::string> runsBehindTimes(const std::vector<int64_t>& times, const std::vector<std::string>& names);

// The best-times list's choice of a kept run to watch, and the watching.
struct xwatch {
    int64_t pick = -1;        // the entry picked on the list; -1: none
    int64_t listFrame = -1;   // the frame the list was last shown in
    std::string request;      // a run file the player asked to watch; the loop takes it
    bool fromMenu = false;    // the list was the menu's (on the title), not a run's end
    bool on = false;          // a kept run plays
    int64_t endFrame = 0;     // its last frame (the file's end line), 0: its input's end
    std::vector<std::string> behind;  // the kept run behind each time, read when the list opened
    std::string playerControls;       // the player's bindings while the watched run's are in force
};
extern xwatch watch;

}  // namespace qh
