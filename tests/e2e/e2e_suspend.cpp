#include <filesystem>
#include <gtest/gtest.h>

#include "e2e_util.hpp"

namespace {

bool green(Color c) { return c.g > 150 && c.r < 100 && c.b < 150; }

// The player's folder of this test alone: a saved run left in the shared one
// would put "continue" on every other test's title.
std::string folder() {
    static const std::string dir = [] {
        const std::string d = e2e::out("suspend_user");
        std::filesystem::remove_all(d);
        std::filesystem::create_directories(d);
        std::filesystem::copy_file(e2e::shippedFile("sc.000"), d + "/sc.000");
        // The shipped settings with "invincible" on: the hero left standing in
        // a fight must still be alive when the game is told to quit, however
        // slowly the machine runs it.
        std::ofstream(d + "/st.000") << "1,0,0,0,0,1,1,1,0,2,0";
        return d;
    }();
    return dir;
}

}  // namespace

// The system asks a game in a fight to quit: the run is saved. The next start
// names it on the title; --continue (what Space does there) puts the hero back
// in the room he left, at the same place and clock, counting down over the
// room; the file is gone; and the run's kept recording, which covers both
// sessions, replays to the end with every digest matched.
TEST(E2ESuspend, LeaveSavesContinueGoesOnAndTheKeptRunVerifies) {
    const std::string user = folder(), save = user + "/run.sav";
    const std::string s1 = e2e::out("suspend_left.json"), s2 = e2e::out("suspend_title.json"),
                      s3 = e2e::out("suspend_continued.json"), title = e2e::out("suspend_title.png"),
                      count = e2e::out("suspend_countdown.png"), after = e2e::out("suspend_after.png");

    // At 60 frames a second, five seconds in: SIGTERM from timeout(1).
    const std::string leave = "xvfb-run -a -s '-screen 0 1280x800x24' timeout -s TERM 5 " + std::string(QH_GAME_BIN) +
                              " --check-invariants --windowed 1280x720 --seed 9 --practice 2 --fixture fight"
                              " --user-dir " + user + " --state-out " + s1 + " > " + e2e::out("last_run.log") + " 2>&1";
    const int rc = std::system(leave.c_str());
    ASSERT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 124) << e2e::readText(e2e::out("last_run.log"));
    const auto left = e2e::readJson(s1);
    ASSERT_TRUE(left["suspended"]["onFile"].get<bool>()) << "the run was not saved";
    EXPECT_EQ(left["suspended"]["level"], 2);
    ASSERT_TRUE(std::filesystem::exists(save));
    const int64_t savedAt = left["frames"];
    ASSERT_GT(savedAt, 10);

    // The title, after the two pictures: the saved run is offered.
    ASSERT_EQ(e2e::runGame("--windowed 1280x720 --user-dir " + user + " --frames 400 --screenshot 395:" + title +
                           " --state-out " + s2),
              0);
    const auto t = e2e::readJson(s2);
    EXPECT_TRUE(t["flags"]["intro"].get<bool>());
    EXPECT_TRUE(t["suspended"]["onFile"].get<bool>());
    EXPECT_EQ(t["suspended"]["level"], 2);
    Image ti = LoadImage(title.c_str());
    ASSERT_TRUE(ti.data);
    // Three green lines under the picture (continue, its keys, the options);
    // the title without a saved run has two.
    EXPECT_GT(e2e::countPixels(ti, 300, 540, 680, 40, green), 800);
    EXPECT_GT(e2e::countPixels(ti, 300, 580, 680, 25, green), 500);
    EXPECT_GT(e2e::countPixels(ti, 300, 610, 680, 25, green), 500);
    UnloadImage(ti);
    ASSERT_TRUE(std::filesystem::exists(save)) << "looking at the title must not use the saved run up";

    // Continued: the same room, place and clock; the file is gone.
    const int64_t end = savedAt + 260;
    ASSERT_EQ(e2e::runGame("--windowed 1280x720 --user-dir " + user + " --continue --frames " + std::to_string(end) +
                           " --screenshot " + std::to_string(savedAt + 30) + ":" + count + " --screenshot " +
                           std::to_string(end - 5) + ":" + after + " --state-out " + s3),
              0);
    EXPECT_FALSE(std::filesystem::exists(save));
    const auto c = e2e::readJson(s3);
    EXPECT_FALSE(c["suspended"]["onFile"].get<bool>());
    EXPECT_EQ(c["frames"], end);
    EXPECT_EQ(c["level"], left["level"]);
    EXPECT_EQ(c["room"], left["room"]);
    EXPECT_EQ(c["flags"]["intro"], false);
    EXPECT_GE(c["clock"]["mins"].get<int64_t>() * 60 + c["clock"]["secs"].get<int64_t>(),
              left["clock"]["mins"].get<int64_t>() * 60 + left["clock"]["secs"].get<int64_t>() + 1)
        << "the clock goes on from the run's start (80 frames of play after the countdown)";
    Image ci = LoadImage(count.c_str());
    ASSERT_TRUE(ci.data);
    EXPECT_GT(e2e::litPixels(ci, 280, 0, 100, 100), 1000) << "the room is not shown under the countdown";
    // The digit stands in the half of the room the hero is not in.
    auto digitBands = [](const Image& img) {
        return e2e::countPixels(img, 560, 40, 160, 240, green) + e2e::countPixels(img, 560, 400, 160, 240, green);
    };
    const long digit = digitBands(ci);
    UnloadImage(ci);
    // Once the countdown is over the run goes on, without the digit (the
    // enemies by the hero may be green too).
    EXPECT_FALSE(c["flags"]["pause"].get<bool>());
    Image ai = LoadImage(after.c_str());
    ASSERT_TRUE(ai.data);
    EXPECT_GT(digit - digitBands(ai), 2000) << "no countdown digit, or it stayed";
    UnloadImage(ai);

    // The kept recording: both sessions, joined where the run was saved.
    std::vector<std::string> kept;
    for (const auto& e : std::filesystem::directory_iterator(user + "/runs")) kept.push_back(e.path().string());
    ASSERT_EQ(kept.size(), 1u);
    const std::string rec = e2e::readText(kept[0]);
    EXPECT_NE(rec.find("\nresume " + std::to_string(savedAt) + "\n"), std::string::npos);
    const std::string verify = std::string("env -u DISPLAY ") + QH_GAME_BIN + " --verify " + kept[0] + " > " +
                               e2e::out("last_run.log") + " 2>&1";
    const int vr = std::system(verify.c_str());
    EXPECT_TRUE(WIFEXITED(vr) && WEXITSTATUS(vr) == 0) << e2e::readText(e2e::out("last_run.log"));
    EXPECT_NE(e2e::readText(e2e::out("last_run.log")).find("verified: quit at level 2"), std::string::npos);
}

// A bad file is set aside with one line and the title offers a new run.
TEST(E2ESuspend, ABadFileIsSetAsideAndTheTitleOffersANewRun) {
    const std::string user = folder(), save = user + "/run.sav";
    std::ofstream(save, std::ios::binary) << "QHRUNSAV but cut short";
    const std::string s = e2e::out("suspend_bad.json");
    ASSERT_EQ(e2e::runGame("--windowed 1280x720 --user-dir " + user + " --frames 5 --state-out " + s), 0);
    EXPECT_FALSE(std::filesystem::exists(save));
    int aside = 0;
    for (const auto& e : std::filesystem::directory_iterator(user))
        if (e.path().filename().string().rfind("run.sav.bad-", 0) == 0) aside++;
    EXPECT_EQ(aside, 1);
    const std::string log = e2e::readText(e2e::out("last_run.log"));
    EXPECT_NE(log.find("cannot be continued"), std::string::npos) << log;
    EXPECT_FALSE(e2e::readJson(s)["suspended"]["onFile"].get<bool>());
}

// The ways a player leaves a run in play, by real key presses and the
// window's close request on the X display (tests/e2e/xsend.py): the exit
// dialog's Y and the close button save the run and keep no recording of it
// yet (the run goes on later); End quits at once, saves nothing, and keeps
// the run's recording as quit.
TEST(E2ESuspend, TheDialogAndTheCloseButtonSaveTheRunEndDoesNot) {
    struct Case {
        const char* name;
        const char* steps;  // after the window is shown and the fight has begun
        bool saved;
    };
    // Up from the menu's first row wraps to "exit"; the pauses outlast the
    // menu's wait between moves on a slow machine.
    const Case cases[] = {
        {"dialog", "sleep:1 key:Escape sleep:1.5 key:Up sleep:1.5 key:space sleep:1.5 key:y", true},
        {"close", "close", true},
        {"end", "key:End", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string user = e2e::out(std::string("leave_") + c.name);
        std::filesystem::remove_all(user);
        std::filesystem::create_directories(user);
        std::filesystem::copy_file(e2e::shippedFile("sc.000"), user + "/sc.000");
        // Invincible, so the hero is alive whenever the keys arrive.
        std::ofstream(user + "/st.000") << "1,0,0,0,0,1,1,1,0,2,0";
        const std::string state = user + "/out.json", log = e2e::out("last_run.log");
        const std::string cmd =
            "xvfb-run -a -s '-screen 0 1280x800x24' sh -c '" + std::string(QH_GAME_BIN) +
            " --check-invariants --windowed 1280x720 --seed 9 --practice 2 --fixture fight --user-dir " + user +
            " --state-out " + state + " > " + log + " 2>&1 & game=$!; python3 " + QH_SOURCE_DIR +
            "/tests/e2e/xsend.py window sleep:1 " + c.steps +
            // A game the steps did not end is killed outright (saving nothing), and fails the case.
            " || kill -KILL $game; ( sleep 60; kill -KILL $game 2>/dev/null ) & dog=$!; wait $game; rc=$?;"
            " kill $dog; exit $rc' > " + e2e::out("xsend.log") + " 2>&1";
        const int rc = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0)
            << e2e::readText(e2e::out("xsend.log")) << e2e::readText(log);
        const auto j = e2e::readJson(state);
        EXPECT_FALSE(j["flags"]["intro"].get<bool>()) << "the run was in play when it was left";
        EXPECT_EQ(j["suspended"]["onFile"].get<bool>(), c.saved);
        EXPECT_EQ(std::filesystem::exists(user + "/run.sav"), c.saved);
        int kept = 0;
        if (std::filesystem::exists(user + "/runs"))
            for (const auto& e : std::filesystem::directory_iterator(user + "/runs"))
                kept += e.path().filename().string().find("-quit") != std::string::npos;
        EXPECT_EQ(kept, c.saved ? 0 : 1);
    }
}
