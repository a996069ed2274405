#include <gtest/gtest.h>

#include <set>
#include <string>

#include "e2e_util.hpp"

using e2e::countPixels;

namespace {

bool barRed(Color c) { return c.r > 200 && c.g < 70 && c.b < 80; }  // raylib RED is 230, 41, 55
bool burstRed(Color c) { return c.r > 150 && c.g < 90 && c.b < 90; }

// Mean colour of a rectangle.
Color meanColor(const Image& img, int x0, int y0, int w, int h) {
    long r = 0, g = 0, b = 0, n = 0;
    for (int y = y0; y < y0 + h; y++)
        for (int x = x0; x < x0 + w; x++) {
            Color c = GetImageColor(img, x, y);
            r += c.r, g += c.g, b += c.b, n++;
        }
    return Color{(unsigned char)(r / n), (unsigned char)(g / n), (unsigned char)(b / n), 255};
}

}  // namespace

// Standing targets around the hero (1280 x 720: the hero's centre is at
// 640, 360): a bat of 2 hit points on the left, a rabbit of 3 on the right,
// a slime of 5 above. Swings at frames 10, 45, 80 and 115, each after the
// half-second protection: the bat dies on the second, the rabbit on the
// third, the slime is left with one point.
TEST(E2EEnemies, SwordFightHealthBarsFlickerAndDeathBurst) {
    const std::string rpl = e2e::out("enemies_fight.rpl");
    std::ofstream(rpl) << "quenthollow-replay 1\nseed 2\n"
                       << "f 10 p 32 k 32\nf 45 p 32 k 32\nf 80 p 32 k 32\nf 115 p 32 k 32\n";
    const std::string state = e2e::out("enemies_fight.json");
    std::string shots;
    for (int f : {5, 14, 16, 18, 48})
        shots += " --screenshot " + std::to_string(f) + ":" + e2e::out("enemies_fight_" + std::to_string(f) + ".png");
    ASSERT_EQ(e2e::runGame("--replay " + rpl + " --fixture fight --windowed 1280x720 --frames 130 --state-out " + state +
                           shots),
              0);

    const auto j = e2e::readJson(state);
    ASSERT_EQ(j["enemies"].size(), 1u);
    EXPECT_EQ(j["enemies"][0]["kind"], "slime");
    EXPECT_EQ(j["enemies"][0]["hp"], 1);
    EXPECT_EQ(j["player"]["hp"], 5);  // none of them touched the hero

    auto load = [](int f) { return LoadImage(e2e::out("enemies_fight_" + std::to_string(f) + ".png").c_str()); };
    Image before = load(5), hit = load(14), hit2 = load(16), hit3 = load(18), burst = load(48);
    ASSERT_NE(before.data, nullptr);
    ASSERT_NE(burst.data, nullptr);

    // The bat's bar (two squares under it at 603 and 608, y 381): both red
    // before the first swing, one after it.
    const long barBefore = countPixels(before, 600, 379, 16, 8, barRed);
    const long barAfter = countPixels(hit, 600, 379, 16, 8, barRed);
    EXPECT_GE(barBefore, 28);
    EXPECT_GE(barAfter, 12);
    EXPECT_LE(barAfter, barBefore / 2 + 2);

    // The protected slime (608..672 x 270..334) flickers in new colours; its
    // flat body fills the lower half of that square.
    std::set<int> tints;
    for (const Image* im : {&hit, &hit2, &hit3}) {
        const Color c = meanColor(*im, 616, 300, 48, 24);
        tints.insert(c.r / 16 * 256 + c.g / 16 * 16 + c.b / 16);
    }
    EXPECT_GE(tints.size(), 2u);

    // The bat's death burst: red discs where it stood, none before.
    const long redBefore = countPixels(before, 570, 300, 70, 100, burstRed);
    const long redAfter = countPixels(burst, 570, 300, 70, 100, burstRed);
    EXPECT_GT(redAfter, redBefore + 800);

    for (Image* im : {&before, &hit, &hit2, &hit3, &burst}) UnloadImage(*im);
}

// A practice run at level 5: the state names the room's kinds, all of them
// kinds that level may hold, and the screen says "practice".
TEST(E2EEnemies, PracticeLevelFive) {
    const std::string state = e2e::out("enemies_practice5.json");
    const std::string shot = e2e::out("enemies_practice5.png");
    ASSERT_EQ(e2e::runGame("--seed 8 --practice 5 --windowed 1280x720 --frames 30 --screenshot 20:" + shot +
                           " --state-out " + state),
              0);
    const auto k = e2e::readJson(state);
    EXPECT_EQ(k["level"], 5);
    const std::set<std::string> allowed{"mushroom", "ghost", "slime", "rock", "spikehog", "bat", "rabbit1"};
    ASSERT_FALSE(k["enemies"].empty());
    for (const auto& e : k["enemies"]) {
        EXPECT_TRUE(allowed.count(e["kind"].get<std::string>())) << e["kind"];
        EXPECT_GT(e["hp"].get<int>(), 0);
    }
    Image img = LoadImage(shot.c_str());
    ASSERT_NE(img.data, nullptr);
    // The yellow label in the top-left corner.
    EXPECT_GT(countPixels(img, 0, 0, 140, 50, [](Color c) { return c.r > 150 && c.g > 150 && c.b < 90; }), 60);
    UnloadImage(img);
}
