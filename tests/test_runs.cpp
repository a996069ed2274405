#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "game/files.hpp"
#include "game/input.hpp"
#include "game/runs.hpp"

namespace qh {

namespace {
std::string stampOf(int i) {
    char b[32];
    std::snprintf(b, sizeof b, "20260101-%06d", i);
    return b;
}

struct TempFolder {
    std::filesystem::path dir;
    TempFolder() {
        dir = std::filesystem::temp_directory_path() / ("qh-runs-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~TempFolder() {
        useRunsFolder("");
        std::error_code ec;
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(dir, ec);
    }
};
}  // namespace

// The newest 50 stay; of the older ones, only wins whose time is a best
// time stay (practice wins never enter the best times); other files are not
// touched.
TEST(Runs, PruningKeepsTheNewestAndTheRunsBehindBestTimes) {
    std::vector<std::string> names;
    for (int i = 0; i < 60; i++) {
        RunEnd e{"died", 2, 3, 4, 1000 + i, false};
        if (i == 2) e = {"won", 6, 12, 34, 1002, false};   // 754 s: a best time
        if (i == 3) e = {"won", 6, 13, 0, 1003, false};    // 780 s: not one
        if (i == 4) e = {"won", 6, 12, 34, 1004, true};    // a practice win
        names.push_back(runFileName(e, stampOf(i)));
    }
    names.push_back("notes.txt");
    names.push_back("run-broken.tmp");
    std::reverse(names.begin(), names.end());  // the order found must not matter
    const std::vector<std::string> pruned = runsToPrune(names, {600, 754});
    ASSERT_EQ(pruned.size(), 9u);
    EXPECT_EQ(std::count_if(pruned.begin(), pruned.end(), [](const std::string& n) { return n.find("754s") != std::string::npos; }), 0);
    EXPECT_NE(std::find(pruned.begin(), pruned.end(), runFileName({"won", 6, 13, 0, 1003, false}, stampOf(3))), pruned.end());
    EXPECT_NE(std::find(pruned.begin(), pruned.end(), runFileName({"won", 6, 12, 34, 1004, true}, stampOf(4))), pruned.end());
    for (const std::string& n : pruned) EXPECT_LT(n, runFileName({"died", 2, 3, 4, 1010, false}, stampOf(10))) << n;
    EXPECT_TRUE(runsToPrune(std::vector<std::string>(names.begin(), names.begin() + 40), {}).empty());
}

// A kept run is a replay the game reads back, with how it ended; the folder
// is pruned as runs are added.
TEST(Runs, KeptRunsReadBackAndThe51stPrunesTheOldest) {
    TempFolder t;
    useRunsFolder((t.dir / "runs").string());
    const std::string text = "quenthollow-replay 2\nseed 5\ngame 0.1.0\nwindow 400x300\n" +
                             endLine("died", 3, 4, 5, 1234) + "\ndate 2026-01-01 00:00:00 UTC\nf 10 k 68\nh 10 00000000000000ff\n";
    for (int i = 0; i < 52; i++) ASSERT_TRUE(keepRun(text, {"died", 3, 4, 5, 1000 + i, false}, {}));
    const std::vector<std::string> kept = keptRuns();
    ASSERT_EQ(kept.size(), kRunsKept);
    EXPECT_NE(kept.front().find("-f1002-died"), std::string::npos) << kept.front();
    EXPECT_NE(kept.back().find("-f1051-died"), std::string::npos) << kept.back();

    std::string back, err;
    ASSERT_TRUE(readWholeFile((t.dir / "runs" / kept.back()).string(), back, err)) << err;
    uint64_t seed = 0;
    xreplayinfo info;
    ASSERT_TRUE(inputLoadReplayText(back, seed, info, err)) << err;
    inputReset();
    EXPECT_EQ(seed, 5u);
    EXPECT_EQ(info.endResult, "died");
    EXPECT_EQ(info.endLevel, 3);
    EXPECT_EQ(info.endMins, 4);
    EXPECT_EQ(info.endSecs, 5);
    EXPECT_EQ(info.endFrames, 1234);
    EXPECT_EQ(info.date, "2026-01-01 00:00:00 UTC");
}

// A folder that cannot be written: one line on stderr, not repeated, and
// the game goes on.
TEST(Runs, AFolderThatCannotBeWrittenCostsOneLine) {
    TempFolder t;
    std::ofstream(t.dir / "blocker") << "a file where the folder would be";
    useRunsFolder((t.dir / "blocker" / "runs").string());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(keepRun("quenthollow-replay 2\nseed 1\n", {"quit", 1, 0, 1, 60, false}, {}));
    EXPECT_FALSE(keepRun("quenthollow-replay 2\nseed 1\n", {"quit", 1, 0, 2, 120, false}, {}));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("could not keep the run"), std::string::npos) << said;
    EXPECT_TRUE(keptRuns().empty());
}

// The end line: what it says is what the reader takes, and a bad one is
// refused with its line number.
TEST(Runs, EndLinesParseOrAreRefused) {
    struct Case { std::string line; bool ok; };
    const Case cases[] = {
        {endLine("won", 6, 12, 34, 45678), true}, {"end quit 1 00:00 1", true},
        {"end lost 1 00:00 1", false},            {"end died 0 00:01 60", false},
        {"end died 1 00:60 60", false},           {"end died 1 0001 60", false},
        {"end died 1 00:01 0", false},            {"end died 1 00:01", false},
        {"end died 1 00:01 6x", false},
    };
    for (const Case& c : cases) {
        uint64_t seed = 0;
        xreplayinfo info;
        std::string err;
        const bool ok = inputLoadReplayText("quenthollow-replay 2\nseed 1\n" + c.line + "\n", seed, info, err);
        inputReset();
        EXPECT_EQ(ok, c.ok) << c.line << ": " << err;
        if (!c.ok) {
            EXPECT_NE(err.find("replay line 3"), std::string::npos) << err;
        }
    }
}

}  // namespace qh

namespace qh {

// Each best time is tied to a kept win of the same seconds, newest first,
// and one file stands behind one entry only; losses, practice wins and
// other files tie to nothing.
TEST(Runs, BestTimesFindTheWinsBehindThem) {
    struct Case {
        const char* what;
        std::vector<int64_t> times;
        std::vector<std::string> names;
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {"no runs", {95, 130}, {}, {"", ""}},
        {"one win per time",
         {95, 130, 185},
         {"run-20260101-000001-f9-won-130s.rpl", "run-20260101-000002-f9-won-95s.rpl"},
         {"run-20260101-000002-f9-won-95s.rpl", "run-20260101-000001-f9-won-130s.rpl", ""}},
        {"two equal times, two files; the newest for the first",
         {95, 95, 95},
         {"run-20260101-000001-f9-won-95s.rpl", "run-20260101-000003-f9-won-95s.rpl"},
         {"run-20260101-000003-f9-won-95s.rpl", "run-20260101-000001-f9-won-95s.rpl", ""}},
        {"deaths, quits, practice wins and strangers tie to nothing",
         {95},
         {"run-20260101-000001-f9-died.rpl", "run-20260101-000002-f9-won-practice.rpl",
          "run-20260101-000003-f9-quit.rpl", "notes-won-95s.rpl", "run-20260101-000004-f9-won-95s.txt"},
         {""}},
        {"a win of another time", {95}, {"run-20260101-000001-f9-won-96s.rpl"}, {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(runsBehindTimes(c.times, c.names), c.want);
    }
}

}  // namespace qh
