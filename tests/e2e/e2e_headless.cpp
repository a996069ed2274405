// A run is the world's alone: what the picture shows (its options, the
// window's size, whether anything is drawn at all) never changes it, and
// --headless plays the very same run without a window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <vector>

#include "e2e_util.hpp"

namespace {

std::string lastLog() { return e2e::readText(e2e::out("last_run.log")); }

// A fight: the sword hits (hit enemies flash in random colours), the hero
// walks about and is hit in turn; every picture option has something to do.
const char* kFightScript =
    "quenthollow-replay 2\nseed 11\nfixture fight\n"
    "f 5 p 32\nf 10 k 32 p 32\nf 20 k 32 p 32\nf 30-60 k 68\nf 61 k 32 p 32\nf 70-130 k 83\n"
    "f 131 k 32 p 32\nf 140-200 k 65\nf 201 k 32 p 32\nf 210-300 k 87\nf 301 k 32 p 32\nf 310-400 k 68\n";

// The options file with every picture option off but the one at `field`
// (0 health bars, 1 scan lines, 2 film grain, 3 glow, 4 the sword's box).
void writeSettings(int field, bool on) {
    std::string s = "0,0,0,0,0,0,1,0,0,2,0";
    s[static_cast<size_t>(field) * 2] = on ? '1' : '0';
    std::ofstream(e2e::userFile("st.000")) << s;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

}  // namespace

// Each picture option at two window sizes: a run recorded with it on plays
// back true with it off, and true without any picture at all.
TEST(E2EHeadless, PictureOptionsAndWindowSizeNeverChangeARun) {
    const std::string script = e2e::out("headless_fight.rpl");
    std::ofstream(script) << kFightScript;
    struct Option { int field; const char* name; };
    const Option options[] = {{2, "film grain"}, {1, "scan lines"}, {3, "glow"}, {0, "health bars"}, {4, "sword box"}};
    for (const char* size : {"400x300", "640x360"}) {
        for (const Option& o : options) {
            SCOPED_TRACE(std::string(o.name) + " at " + size);
            const std::string rec = e2e::out(std::string("headless_rec_") + std::to_string(o.field) + "_" + size + ".rpl");
            std::filesystem::remove(rec);
            writeSettings(o.field, true);
            ASSERT_EQ(e2e::runGame("--replay " + script + " --record " + rec + " --windowed " + size + " --frames 420"), 0)
                << lastLog();
            writeSettings(o.field, false);
            EXPECT_EQ(e2e::runGame("--replay " + rec + " --frames 420"), 0) << lastLog();
            EXPECT_EQ(lastLog().find("diverges"), std::string::npos) << lastLog();
            EXPECT_EQ(e2e::runGame("--headless --replay " + rec), 0) << lastLog();
            EXPECT_EQ(lastLog().find("diverges"), std::string::npos) << lastLog();
        }
    }
    e2e::userFolder().reset();

    // Recorded in one window, shown in another: the world keeps its frame.
    const std::string small = e2e::out("headless_rec_2_400x300.rpl");
    EXPECT_EQ(e2e::runGame("--replay " + small + " --windowed 640x360 --frames 420"), 0) << lastLog();
    EXPECT_NE(lastLog().find("recorded in a 400x300 window, shown in 640x360"), std::string::npos) << lastLog();
    EXPECT_EQ(lastLog().find("diverges"), std::string::npos) << lastLog();
}

// Grey scale and outline are switched on in the world (by a switch); with
// them on, the run still plays the same with no picture at all.
TEST(E2EHeadless, GreyScaleAndOutlineNeverChangeARun) {
    for (const char* fixture : {"switch4", "switch5"}) {
        SCOPED_TRACE(fixture);
        const std::string script = e2e::out(std::string("headless_") + fixture + ".rpl");
        std::ofstream(script) << "quenthollow-replay 2\nseed 5\nfixture " << fixture
                              << "\nf 20-80 k 68\nf 81 k 32 p 32\nf 90-160 k 83\nf 161 k 32 p 32\n";
        const std::string rec = e2e::out(std::string("headless_rec_") + fixture + ".rpl");
        std::filesystem::remove(rec);
        ASSERT_EQ(e2e::runGame("--replay " + script + " --record " + rec + " --windowed 400x300 --frames 240"), 0)
            << lastLog();
        EXPECT_EQ(e2e::runGame("--headless --replay " + rec), 0) << lastLog();
        EXPECT_EQ(lastLog().find("diverges"), std::string::npos) << lastLog();
    }
}

// Frame by frame: the state digest after every frame of a windowed run is
// the one the headless run of the same replay gives, in scenes with fights,
// traps, the boss and breaking objects.
TEST(E2EHeadless, WindowedAndHeadlessGiveEqualDigestsEveryFrame) {
    const std::string moves = "f 5 p 32\nf 10-70 k 68\nf 71 k 32 p 32\nf 80-150 k 83\nf 151 k 32 p 32\n"
                              "f 160-230 k 65\nf 231 k 32 p 32\nf 240-300 k 87\n";
    for (const char* fixture : {"fight", "traps", "boss", "objects"}) {
        SCOPED_TRACE(fixture);
        const std::string script = e2e::out(std::string("digests_") + fixture + ".rpl");
        std::ofstream(script) << "quenthollow-replay 2\nseed 21\nfixture " << fixture << "\n" << moves;
        const std::string windowed = e2e::out(std::string("digests_") + fixture + "_window.txt");
        const std::string headless = e2e::out(std::string("digests_") + fixture + "_headless.txt");
        ASSERT_EQ(e2e::runGame("--replay " + script + " --windowed 400x300 --frames 320 --digests " + windowed), 0)
            << lastLog();
        ASSERT_EQ(e2e::runGame("--headless --replay " + script + " --windowed 400x300 --frames 320 --digests " + headless),
                  0)
            << lastLog();
        const auto a = lines(e2e::readText(windowed)), b = lines(e2e::readText(headless));
        ASSERT_EQ(a.size(), 320u);
        ASSERT_EQ(b.size(), a.size());
        for (size_t i = 0; i < a.size(); i++) ASSERT_EQ(a[i], b[i]) << "first differing frame";
    }
}

// No display, no X server: the world runs, the state is written, the frame
// limit holds; and a recording edited by one key is still caught.
TEST(E2EHeadless, NeedsNoDisplayAndStillCatchesAnEdit) {
    e2e::userFolder();
    const std::string state = e2e::out("headless_state.json");
    std::filesystem::remove(state);
    const std::string cmd = std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") + QH_GAME_BIN +
                            " --headless --seed 3 --practice 2 --frames 500 --check-invariants --state-out " + state +
                            " > " + e2e::out("last_run.log") + " 2>&1";
    const int rc = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << lastLog();
    const auto j = e2e::readJson(state);
    EXPECT_EQ(j["frames"], 500);
    EXPECT_EQ(j["seed"], 3);
    EXPECT_EQ(j["window"]["width"], 0) << "no window was opened";

    // Recorded headless too: the same input written again, with digests.
    const std::string script = e2e::out("headless_fight_edit.rpl");
    std::ofstream(script) << kFightScript;
    const std::string rec = e2e::out("headless_rec_headless.rpl");
    std::filesystem::remove(rec);
    ASSERT_EQ(e2e::runGame("--headless --replay " + script + " --record " + rec + " --frames 420"), 0) << lastLog();
    EXPECT_EQ(e2e::runGame("--headless --replay " + rec), 0) << lastLog();
    const std::string edited = e2e::out("headless_edited.rpl");
    std::ofstream(edited) << std::regex_replace(e2e::readText(rec), std::regex("\nf 100 k 83"), "\nf 100 k 87");
    EXPECT_EQ(e2e::runGame("--headless --replay " + edited), 3) << lastLog();
    EXPECT_NE(lastLog().find("replay diverges at frame 100"), std::string::npos) << lastLog();
}

// Nothing to end it: refused.
TEST(E2EHeadless, WithoutReplayOrFrameLimitIsRefused) {
    EXPECT_EQ(e2e::runGame("--headless"), 2);
    EXPECT_NE(lastLog().find("--headless needs --replay FILE or --frames N"), std::string::npos) << lastLog();
}

// --verify: a recorded death and a recorded win are verified from their
// files alone; one key press added, a cut-short file and a broken line are not.
TEST(E2EHeadless, VerifyChecksARecordedRunToItsEnd) {
    struct Case { const char* name; std::string args; const char* verdict; };
    const Case cases[] = {
        {"death", "--fixture frail --seed 4", "verified: died at level 1, time "},
        {"win", "--practice 1 --fixture win --seed 4", "verified: won at level 1, time "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string rec = e2e::out(std::string("verify_") + c.name + ".rpl");
        std::filesystem::remove(rec);
        // Recorded with a window and a picture, verified without either.
        ASSERT_EQ(e2e::runGame(c.args + " --windowed 400x300 --frames 240 --record " + rec), 0) << lastLog();
        const std::string text = e2e::readText(rec);
        EXPECT_NE(text.find("\nend "), std::string::npos) << "a finished recording says how it ended";
        const std::string cmd = std::string("env -u DISPLAY ") + QH_GAME_BIN + " --verify " + rec + " > " +
                                e2e::out("last_run.log") + " 2>&1";
        const int rc = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(rc));
        EXPECT_EQ(WEXITSTATUS(rc), 0) << lastLog();
        EXPECT_NE(lastLog().find(c.verdict), std::string::npos) << lastLog();
        EXPECT_NE(lastLog().find(", 240 frames\n"), std::string::npos) << lastLog();
    }

    const std::string death = e2e::readText(e2e::out("verify_death.rpl"));
    struct Bad { const char* name; std::string text; int code; const char* says; };
    const Bad bad[] = {
        {"a key press added", death + "f 150 p 32\n", 3, "diverges at frame 150"},
        {"its end claimed otherwise", std::regex_replace(death, std::regex("\nend died"), "\nend won"), 3,
         "not verified: the file claims won"},
        {"cut short", death.substr(0, death.find("\nend ") + 1), 2, "no end line"},
        {"a broken line", std::regex_replace(death, std::regex("\nh 30 "), "\nh thirty "), 2, "replay line"},
        {"an end past its digests", std::regex_replace(death, std::regex("\nend died (\\S+) (\\S+) \\d+"), "\nend died $1 $2 999999999"),
         2, "past its last digest"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.name);
        const std::string file = e2e::out("verify_bad.rpl");
        std::ofstream(file) << b.text;
        EXPECT_EQ(e2e::runGame("--verify " + file), b.code) << lastLog();
        EXPECT_NE(lastLog().find(b.says), std::string::npos) << lastLog();
    }
}

// Every run is kept: a death in a fresh player folder leaves its recording
// in runs/, the state names it, and it verifies from the file alone.
TEST(E2EHeadless, ADeathIsKeptInRunsAndVerifies) {
    const std::string dir = e2e::out("kept_user");
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string state = e2e::out("kept_state.json");
    ASSERT_EQ(e2e::runGame("--fixture frail --seed 4 --windowed 400x300 --frames 240 --user-dir " + dir +
                           " --state-out " + state),
              0)
        << lastLog();
    const auto j = e2e::readJson(state);
    ASSERT_EQ(j["runs"]["kept"], 1) << j["runs"].dump();
    const std::string name = j["runs"]["newest"];
    EXPECT_NE(name.find("-died.rpl"), std::string::npos) << name;
    const std::string file = dir + "/runs/" + name;
    const std::string text = e2e::readText(file);
    EXPECT_NE(text.find("\nend died 1 "), std::string::npos) << text.substr(0, 300);
    EXPECT_NE(text.find("\ndate "), std::string::npos) << text.substr(0, 300);
    const std::string cmd = std::string("env -u DISPLAY ") + QH_GAME_BIN + " --verify " + file + " > " +
                            e2e::out("last_run.log") + " 2>&1";
    const int rc = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(rc));
    EXPECT_EQ(WEXITSTATUS(rc), 0) << lastLog();
    EXPECT_NE(lastLog().find("verified: died at level 1"), std::string::npos) << lastLog();
}
