// Replays stay true: a recording carries the game's version, the window and
// state digests, plays back clean, and a recording edited by one frame is
// caught at that frame.
#include <gtest/gtest.h>

#include <regex>

#include "e2e_util.hpp"
#include "game/input.hpp"

namespace {

std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string lastLog() { return readText(e2e::out("last_run.log")); }

}  // namespace

TEST(E2EReplay, ARecordingPlaysBackTrueAndAnEditIsCaughtAtItsFrame) {
    // A hand-written script: skip the intro, swing, walk right, swing, walk down.
    const std::string script = e2e::out("replay_script.rpl");
    std::ofstream(script) << "quenthollow-replay 1\nseed 11\nf 5 p 32\nf 10 p 32\nf 15 p 32\n"
                             "f 215 p 32\nf 240-299 k 68\nf 300 k 68,32 p 32\nf 301-330 k 68\nf 331-420 k 83\n";
    const std::string rec = e2e::out("replay_recorded.rpl");
    std::filesystem::remove(rec);
    // Played once more while recording: the same input, now with digests. A
    // small window keeps the software drawing cheap; the rules do not mind.
    ASSERT_EQ(e2e::runGame("--replay " + script + " --record " + rec + " --windowed 400x300 --frames 450"), 0)
        << lastLog();
    const std::string recorded = readText(rec);
    EXPECT_NE(recorded.find("quenthollow-replay " + std::to_string(qh::kReplayVersion) + "\n"), std::string::npos);
    EXPECT_NE(recorded.find(std::string("\ngame ") + QH_VERSION + "\n"), std::string::npos) << recorded.substr(0, 200);
    EXPECT_NE(recorded.find("\nwindow 400x300\n"), std::string::npos);
    ASSERT_NE(recorded.find("\nf 280 k 68"), std::string::npos) << "every held frame is a line";
    ASSERT_NE(recorded.find("\nh 280 "), std::string::npos) << "a frame with input carries a digest";
    EXPECT_NE(recorded.find("\nh 60 "), std::string::npos) << "and so does every 30th frame";

    // Played back as recorded, in the window the file names: no divergence.
    ASSERT_EQ(e2e::runGame("--replay " + rec + " --frames 450"), 0) << lastLog();
    EXPECT_EQ(lastLog().find("diverges"), std::string::npos) << lastLog();

    // One frame's keys changed: left instead of right at frame 280.
    const std::string edited = e2e::out("replay_edited.rpl");
    std::ofstream(edited) << std::regex_replace(recorded, std::regex("\nf 280 k 68"), "\nf 280 k 65");
    EXPECT_EQ(e2e::runGame("--replay " + edited + " --frames 450"), 3);
    EXPECT_NE(lastLog().find("replay diverges at frame 280"), std::string::npos) << lastLog();

    // A step nobody recorded, at frames between two digests: caught by the
    // next digest, at frame 450, which is all the file can tell.
    const std::string step = e2e::out("replay_step.rpl");
    std::ofstream(step) << recorded << "f 430-432 k 87\n";
    EXPECT_EQ(e2e::runGame("--replay " + step + " --frames 450"), 3);
    EXPECT_NE(lastLog().find("replay diverges at frame 450"), std::string::npos) << lastLog();
    EXPECT_NE(lastLog().find("last matched at frame 420"), std::string::npos) << lastLog();

    // A recording from another version still plays, with a warning.
    const std::string older = e2e::out("replay_older.rpl");
    std::ofstream(older) << std::regex_replace(recorded, std::regex("\ngame [^\n]*\n"), "\ngame 0.0.1\n");
    EXPECT_EQ(e2e::runGame("--replay " + older + " --frames 450"), 0) << lastLog();
    EXPECT_NE(lastLog().find("recorded with version 0.0.1"), std::string::npos) << lastLog();
}

// A run recorded under today's keys plays back the same after the player has
// moved the sword to another key: the recording carries its bindings, and a
// recording made before there were bindings means today's keys.
TEST(E2EReplay, ARecordingPlaysTheSameWhateverTheBindings) {
    const std::string cfg = e2e::userFile("controls.cfg");
    std::filesystem::remove(cfg);
    // Skip the intro, then swing with Space among steps: the sword's timer is in every digest.
    const std::string script = e2e::out("bindings_script.rpl");
    std::ofstream(script) << "quenthollow-replay 2\nseed 13\nf 5 p 32\nf 10 p 32\nf 15 p 32\n"
                             "f 215 k 32 p 32\nf 240-260 k 68\nf 261 k 68,32 p 32\nf 262-300 k 83\nf 320 k 32 p 32\n";
    const std::string rec = e2e::out("bindings_recorded.rpl");
    std::filesystem::remove(rec);
    ASSERT_EQ(e2e::runGame("--replay " + script + " --record " + rec + " --windowed 400x300 --frames 360"), 0)
        << lastLog();
    const std::string recorded = readText(rec);
    ASSERT_NE(recorded.find("\nctl attack = SPACE\n"), std::string::npos) << recorded.substr(0, 600);

    // The player moves the sword to J (and Space to nothing of the sword's).
    std::ofstream(cfg) << "attack = J\n";
    const std::string stateA = e2e::out("bindings_a.json"), stateB = e2e::out("bindings_b.json");
    EXPECT_EQ(e2e::runGame("--replay " + rec + " --frames 360 --state-out " + stateA), 0) << lastLog();
    EXPECT_EQ(lastLog().find("diverges"), std::string::npos) << lastLog();
    // The player's own file is untouched and in force afterwards.
    EXPECT_EQ(readText(cfg), "attack = J\n");

    // The recording without its bindings lines reads as today's keys too.
    const std::string bare = e2e::out("bindings_bare.rpl");
    std::ofstream(bare) << std::regex_replace(recorded, std::regex("ctl [^\n]*\n"), "");
    EXPECT_EQ(e2e::runGame("--replay " + bare + " --frames 360 --state-out " + stateB), 0) << lastLog();
    EXPECT_EQ(e2e::readJson(stateA)["controls"]["attack"]["keys"][0], "SPACE") << "the recording's keys played";

    // Bound in the recording to a key the run never pressed, the same presses diverge.
    const std::string moved = e2e::out("bindings_moved.rpl");
    std::ofstream(moved) << std::regex_replace(recorded, std::regex("ctl attack = SPACE\n"), "ctl attack = J\n");
    e2e::runGame("--replay " + moved + " --frames 360");
    EXPECT_NE(lastLog().find("replay diverges at frame 215"), std::string::npos) << lastLog();
    std::filesystem::remove(cfg);
}
