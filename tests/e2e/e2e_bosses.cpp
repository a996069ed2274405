#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "e2e_util.hpp"

using e2e::countPixels;

namespace {

bool white(Color c) { return c.r > 200 && c.g > 200 && c.b > 200; }
bool barRed(Color c) { return c.r > 200 && c.g < 70 && c.b < 80; }  // raylib RED is 230, 41, 55
bool bright(Color c) { return c.r + c.g + c.b > 360; }

std::string stagedTimes() {
    std::ifstream in(e2e::userFile("sc.000"), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Skips the three title pictures; the countdown ends near frame 200.
std::string skipIntro(uint64_t seed) {
    const std::string path = e2e::out("bosses_skip.rpl");
    std::ofstream(path) << "quenthollow-replay 1\nseed " << seed << "\nf 5 p 32\nf 10 p 32\nf 15 p 32\n";
    return path;
}

}  // namespace

// A practice run of level 6 opens in the closed boss room: one room, no
// doors, no enemies, a boss at full health drawn near where the state puts it.
TEST(E2EBosses, PracticeSixOpensInTheBossRoom) {
    const std::string shot = e2e::out("bosses_room.png"), state = e2e::out("bosses_room.json");
    ASSERT_EQ(e2e::runGame("--practice 6 --replay " + skipIntro(3) + " --windowed 1280x720 --frames 330 --screenshot 330:" +
                           shot + " --state-out " + state),
              0);
    const auto j = e2e::readJson(state);
    EXPECT_EQ(j["level"], 6);
    ASSERT_EQ(j["rooms"].size(), 1u);
    EXPECT_TRUE(j["rooms"][0]["doors"].empty());
    EXPECT_EQ(j["rooms"][0]["enemies"], 0);
    EXPECT_FALSE(j["flags"]["intro"].get<bool>());
    ASSERT_TRUE(j["boss"].is_object());
    const auto& b = j["boss"];
    EXPECT_EQ(b["name"], "boss" + std::to_string(b["index"].get<int>() + 1));
    EXPECT_EQ(b["hp"], 20);
    EXPECT_EQ(b["hpmax"], 20);
    EXPECT_EQ(b["off"], false);
    EXPECT_GE(b["atkType"].get<int>(), 1);
    EXPECT_LE(b["atkType"].get<int>(), 3);

    Image img = LoadImage(shot.c_str());
    ASSERT_NE(img.data, nullptr);
    const int bx = static_cast<int>(b["x"].get<float>()), by = static_cast<int>(b["y"].get<float>());
    // The boss stands out brightly from the dim floor where the state puts it.
    EXPECT_GT(countPixels(img, bx + 16, std::max(by, 0), 96, 112, bright), 800);
    // Its health bar: twenty red squares under it.
    EXPECT_GT(countPixels(img, bx + 10, by + 131, 108, 8, barRed), 20 * 8);
    UnloadImage(img);
}

// The boss held over the hero takes three points per swing (two "attack
// damage" items), one swing per second of protection: its bar empties step
// by step, the seventh swing kills it and the victory screen follows, with
// no time recorded for a practice run.
TEST(E2EBosses, SwordFightToVictory) {
    const std::string before = stagedTimes();
    const std::string rpl = e2e::out("bosses_fight.rpl");
    {
        std::ofstream r(rpl);
        r << "quenthollow-replay 1\nseed 4\n";
        for (int f : {10, 75, 140, 205, 270, 335, 400}) r << "f " << f << " p 32 k 32\n";
    }
    const std::string hits = e2e::out("bosses_hits.png"), win = e2e::out("bosses_victory.png"),
                      state = e2e::out("bosses_fight.json");
    ASSERT_EQ(e2e::runGame("--practice 6 --fixture boss --give \"attack damage,attack damage\" --replay " + rpl +
                           " --windowed 1280x720 --frames 470 --screenshot 150:" + hits + " --screenshot 460:" + win +
                           " --state-out " + state),
              0);
    const auto j = e2e::readJson(state);
    ASSERT_TRUE(j["boss"].is_object());
    EXPECT_EQ(j["boss"]["off"], true);
    EXPECT_EQ(j["boss"]["hp"], 20 - 7 * 3);
    EXPECT_EQ(j["flags"]["endgame"], true);
    // The boss's volleys may have hit him; standing against it never does
    // (a unit test counts that), so the hero lives through the fight.
    EXPECT_GT(j["player"]["hp"].get<int>(), 0);
    EXPECT_EQ(stagedTimes(), before) << "a practice win is not recorded";

    // After three hits: 11 of the 20 squares are red. Each square is 4 pixels
    // every 5, centred under the boss, 5 pixels below it.
    Image h = LoadImage(hits.c_str());
    ASSERT_NE(h.data, nullptr);
    const float bx = j["boss"]["x"].get<float>(), by = j["boss"]["y"].get<float>();
    const int x0 = static_cast<int>(bx + 64 - 50), y = static_cast<int>(by + 128 + 5);
    int redSquares = 0;
    for (int i = 0; i < 20; i++) redSquares += barRed(GetImageColor(h, x0 + i * 5 + 2, y + 1));
    EXPECT_EQ(redSquares, 11);
    UnloadImage(h);

    Image w = LoadImage(win.c_str());
    ASSERT_NE(w.data, nullptr);
    EXPECT_GT(countPixels(w, 560, 280, 160, 60, white), 1000);  // "you"
    EXPECT_GT(countPixels(w, 560, 370, 160, 70, white), 1000);  // "win"
    EXPECT_GT(e2e::litPixels(w, 576, 600, 128, 60), 2000);      // the mascot, risen
    EXPECT_EQ(e2e::litPixels(w, 280, 0, 100, 100), 0) << "the room is gone";
    UnloadImage(w);
}
