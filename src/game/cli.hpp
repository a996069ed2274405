// Command-line options. With none given the game behaves as it always does:
// full screen, a fresh random seed, running until the player quits.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qh {

struct Options {
    std::optional<uint64_t> seed;
    int winW = 0, winH = 0;  // 0: full screen at the monitor's size
    int64_t frameLimit = 0;  // 0: no limit
    std::vector<std::pair<int64_t, std::string>> screenshots;
    std::string recordPath, replayPath, stateOutPath;
    int64_t practiceLevel = 0;  // 0: a normal run from level 1
    std::string fixture;        // testing aid: a scene set up after start-up
    bool fast = false;          // do not hold 60 frames per second
    std::vector<std::string> give;  // practice aid: items collected at the start
    std::string userDir;            // both of the player's files in this folder
    bool checkInvariants = false;   // testing aid: stop at the first frame that breaks a rule of the world
    bool headless = false;          // no window, picture or sound: the world alone, as fast as it goes
    std::string digestsPath;        // testing aid: every frame's state digest, one a line
    bool verify = false;            // --verify FILE: replayPath re-simulated headless, one line of verdict
    bool continueRun = false;       // --continue: the saved run, without the title
};

enum class ParseResult { Run, ExitOk, ExitError };

// Parses argv; on ExitOk the text to print is in msg (help, version), on
// ExitError the one-line reason.
ParseResult parseArgs(const std::vector<std::string>& args, Options& opt, std::string& msg);
std::string usageText();

}  // namespace qh
