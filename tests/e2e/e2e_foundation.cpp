#include <gtest/gtest.h>

#include "e2e_util.hpp"

TEST(E2EFoundation, RunsTheFramesSavesScreenshotAndState) {
    const std::string shot = e2e::out("foundation.png"), state = e2e::out("foundation.json");
    std::filesystem::remove(shot);
    std::filesystem::remove(state);
    ASSERT_EQ(e2e::runGame("--seed 5 --windowed 1024x768 --frames 40 --screenshot 30:" + shot + " --state-out " + state), 0);
    Image img = LoadImage(shot.c_str());
    ASSERT_NE(img.data, nullptr);
    EXPECT_EQ(img.width, 1024);
    EXPECT_EQ(img.height, 768);
    // The first intro picture (the gate, 256 pixels square at this size) is
    // all there is: it fills its square at the screen centre, and nothing
    // else is lit, neither the room behind it nor the screen around.
    const long inPicture = e2e::litPixels(img, (1024 - 256) / 2, (768 - 256) / 2, 256, 256);
    EXPECT_GT(inPicture, 40000);
    EXPECT_EQ(e2e::litPixels(img, 0, 0, 1024, 768), inPicture);
    UnloadImage(img);
    auto j = e2e::readJson(state);
    EXPECT_EQ(j["seed"], 5);
    EXPECT_EQ(j["frames"], 40);
    EXPECT_EQ(j["level"], 1);
}

TEST(E2EFoundation, BadArgumentsExitWithCode2) {
    EXPECT_EQ(e2e::runGame("--windowed 12"), 2);
    EXPECT_EQ(e2e::runGame("--replay /nonexistent/file.rpl"), 2);
}

TEST(E2EFoundation, ReplayOfAnotherVersionIsRefused) {
    const std::string rpl = e2e::out("v9.rpl");
    std::ofstream(rpl) << "quenthollow-replay 9\nseed 1\n";
    EXPECT_EQ(e2e::runGame("--replay " + rpl + " --frames 5"), 2);
    std::ifstream log(e2e::out("last_run.log"));
    std::stringstream ss;
    ss << log.rdbuf();
    EXPECT_NE(ss.str().find("version 9 is not supported"), std::string::npos) << ss.str();
}

TEST(E2EFoundation, FullScreenTakesTheMonitorAndDraws) {
    // No --windowed: the window must take the whole (virtual) monitor and the
    // first intro picture must really reach the screen.
    const std::string shot = e2e::out("fullscreen.png");
    std::filesystem::remove(shot);
    ASSERT_EQ(e2e::runGame("--seed 5 --frames 70 --screenshot 60:" + shot, 1600, 900), 0);
    Image img = LoadImage(shot.c_str());
    ASSERT_NE(img.data, nullptr);
    EXPECT_EQ(img.width, 1600);
    EXPECT_EQ(img.height, 900);
    EXPECT_GT(e2e::litPixels(img, 800 - 200, 450 - 200, 400, 400), 5000);
    UnloadImage(img);
}
