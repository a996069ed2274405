#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "e2e_util.hpp"

using e2e::countPixels;

namespace {

std::string writeReplay(const std::string& name, const std::string& lines, int seed = 3) {
    const std::string path = e2e::out(name);
    std::ofstream(path) << "quenthollow-replay 1\nseed " << seed << "\n" << lines;
    return path;
}

bool reddish(Color c) { return c.r > 120 && c.g < 90 && c.b < 90; }
bool brownish(Color c) { return c.r > 60 && c.r > c.b + 20 && c.g > 30 && c.g < c.r; }
bool lit(Color c) { return c.r + c.g + c.b > 60; }

}  // namespace

// At 1280 x 720 the room is (280, 0, 720, 720): the shop's slots stand at
// x 480 and 680, y 96 and 256, 80 pixels square; the wallet at (490, 410).
TEST(E2EShop, WalletThenCoinsPayRefusalThenTheExitButton) {
    const std::string state = e2e::out("shop.json");
    const std::string before = e2e::out("shop_wallet.png"), after = e2e::out("shop_bought.png");
    for (const auto& f : {state, before, after}) std::filesystem::remove(f);
    // Space: the wallet buys slot 0; D, Space: coins buy slot 1; Space again:
    // refused (sold out); A, A: the exit button (moves 12 frames apart at
    // least, or the menu guard swallows the second); Space: out. Seed 7
    // puts no red item in slot 1, so red there means sold out.
    const std::string rpl = writeReplay("shop.rpl",
                                        "f 10 p 32\nf 20 p 68\nf 30 p 32\nf 40 p 32\n"
                                        "f 50 p 65\nf 64 p 65\nf 70 p 32\n",
                                        7);
    ASSERT_EQ(e2e::runGame("--replay " + rpl + " --windowed 1280x720 --practice 1 --fixture shop --give wallet"
                           " --frames 80 --screenshot 5:" + before + " --screenshot 45:" + after +
                           " --state-out " + state),
              0);

    const auto j = e2e::readJson(state);
    const auto& shop = j["shop"];
    ASSERT_EQ(shop["slots"].size(), 4u);
    EXPECT_TRUE(shop["slots"][0]["sold"].get<bool>());
    EXPECT_TRUE(shop["slots"][1]["sold"].get<bool>());
    EXPECT_FALSE(shop["slots"][2]["sold"].get<bool>());
    EXPECT_FALSE(shop["slots"][3]["sold"].get<bool>());
    const int price1 = shop["slots"][1]["price"];
    EXPECT_EQ(j["items"]["coins"], 12 - price1) << "the wallet paid for the first, coins for the second";
    EXPECT_FALSE(j["items"]["mods"]["wallet"].get<bool>());
    std::vector<std::string> names;
    for (const auto& it : j["items"]["inventory"]) names.push_back(it["name"]);
    EXPECT_EQ(names, (std::vector<std::string>{shop["slots"][0]["name"], shop["slots"][1]["name"]}));
    EXPECT_FALSE(shop["open"].get<bool>());
    EXPECT_FALSE(j["flags"]["pause"].get<bool>());
    EXPECT_GT(shop["exitT"].get<int>(), 100) << "no walking straight back in";
    EXPECT_EQ(j["room"], shop["room"]);

    Image a = LoadImage(before.c_str());
    ASSERT_GT(a.width, 0);
    EXPECT_GT(countPixels(a, 490, 410, 60, 60, brownish), 300) << "the wallet";
    EXPECT_LT(countPixels(a, 680, 96, 80, 80, reddish), 200) << "slot 1 on sale";
    UnloadImage(a);
    Image b = LoadImage(after.c_str());
    ASSERT_GT(b.width, 0);
    EXPECT_LT(countPixels(b, 490, 410, 60, 60, brownish), 50) << "the wallet is spent";
    EXPECT_GT(countPixels(b, 480, 96, 80, 80, reddish), 300) << "slot 0 sold out";
    EXPECT_GT(countPixels(b, 680, 96, 80, 80, reddish), 300) << "slot 1 sold out";
    EXPECT_GT(countPixels(b, 580, 20, 120, 40, lit), 300) << "the title";
    UnloadImage(b);
}

// The bonus game the item opens waits for the intro, then runs: the hero
// jumps, runs right and leaves the view, and the dungeon comes back.
TEST(E2EBonus, RunsAfterTheIntroAndEndsOffTheRightSide) {
    const std::string state = e2e::out("bonus.json"), shot = e2e::out("bonus.png");
    for (const auto& f : {state, shot}) std::filesystem::remove(f);
    // Space three times skips the intro (its countdown ends near frame 195).
    const std::string rpl = writeReplay("bonus.rpl",
                                        "f 5 p 32\nf 10 p 32\nf 15 p 32\n"
                                        "f 205 k 87 p 87\nf 206-224 k 87,68\nf 225-300 k 68\n");
    ASSERT_EQ(e2e::runGame("--replay " + rpl + " --windowed 1280x720 --practice 1 --give mario --frames 295"
                           " --screenshot 250:" + shot + " --state-out " + state),
              0);
    const auto j = e2e::readJson(state);
    const auto& bonus = j["bonus"];
    EXPECT_FALSE(bonus["on"].get<bool>());
    EXPECT_GT(bonus["T"].get<int>(), 150) << "ended by leaving, with time to spare";
    EXPECT_FALSE(j["flags"]["pause"].get<bool>());
    const int caught = bonus["coins"].get<int>() - bonus["coinsLeft"].get<int>();
    EXPECT_EQ(j["items"]["coins"], caught) << "every coin caught is in the purse";

    Image a = LoadImage(shot.c_str());
    ASSERT_GT(a.width, 0);
    EXPECT_GT(countPixels(a, 0, 660, 1280, 56, lit), 1280 * 56 / 2) << "the ground across the screen";
    EXPECT_GT(countPixels(a, 0, 0, 1280, 640, lit), 20000) << "backdrop, platforms, coins and the hero";
    UnloadImage(a);
}

// Zoomed out (a 600-pixel-high window), the view is wider than the screen's
// own width in world pixels: the ground still reaches both edges.
TEST(E2EBonus, GroundReachesBothEdgesZoomedOut) {
    const std::string shot = e2e::out("bonus_600.png");
    std::filesystem::remove(shot);
    const std::string rpl = writeReplay("bonus_600.rpl", "f 5 p 32\nf 10 p 32\nf 15 p 32\n");
    ASSERT_EQ(e2e::runGame("--replay " + rpl + " --windowed 800x600 --practice 1 --give mario --frames 210"
                           " --screenshot 205:" + shot,
                           800, 600),
              0);
    Image a = LoadImage(shot.c_str());
    ASSERT_GT(a.width, 0);
    // The ground lies from y 537 to 588 on screen at zoom 0.8.
    EXPECT_GT(countPixels(a, 0, 545, 40, 35, lit), 40 * 35 * 3 / 4) << "left end of the ground";
    EXPECT_GT(countPixels(a, 760, 545, 40, 35, lit), 40 * 35 * 3 / 4) << "right end of the ground";
    UnloadImage(a);
}
