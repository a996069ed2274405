#include <gtest/gtest.h>

#include <string>

#include "e2e_util.hpp"

using e2e::countPixels;

namespace {

// Every kind but the teleport (which is never held), some more than once.
const char* kGive =
    "key,key,apple,health potion,health potion,throwing axe,throwing axe,throwing axe,santa,bounce,vine,"
    "mr planty,medi kit,wallet,map,fireball,fireball,firetrail,invisible,coffee,attack range,attack damage,"
    "orbital,chain lightning,health ring,armor,armor,recharge,anchor,umbrella,moldy socks,cherry,fish,"
    "birthday cake,peace,mr alien,air strike,fireworks,mr carrot,mario";

// Space three times skips the intro (its countdown ends near frame 195);
// Tab at 230 opens the inventory detail.
std::string writeReplay() {
    const std::string path = e2e::out("items_tab.rpl");
    std::ofstream(path) << "quenthollow-replay 1\nseed 3\nf 5 p 32\nf 10 p 32\nf 15 p 32\nf 230 k 258 p 258\n";
    return path;
}

// The same, with the bonus game the last given item opens after the intro:
// the hero runs right off its screen (about frame 280), then Tab at 300.
std::string writeBonusReplay() {
    const std::string path = e2e::out("items_bonus_tab.rpl");
    std::ofstream(path) << "quenthollow-replay 1\nseed 3\nf 5 p 32\nf 10 p 32\nf 15 p 32\nf 200-282 k 68\n"
                           "f 300 k 258 p 258\n";
    return path;
}

bool heartRed(Color c) { return c.r > 140 && c.g < 60 && c.b < 70; }  // the heart sprite tinted RED
bool shieldCyan(Color c) { return c.r < 130 && c.g > 140 && c.b > 140; }
bool white(Color c) { return c.r > 230 && c.g > 230 && c.b > 230; }
bool lit(Color c) { return c.r + c.g + c.b > 60; }

}  // namespace

TEST(E2EItems, GiveIsRefusedOutsidePracticeAndForUnknownNames) {
    EXPECT_EQ(e2e::runGame("--give key --frames 5"), 2);
    EXPECT_EQ(e2e::runGame("--practice 1 --give 'key,sword' --frames 5"), 2);
    std::ifstream log(e2e::out("last_run.log"));
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("'sword'"), std::string::npos) << text;
    EXPECT_NE(text.find("health potion, throwing axe"), std::string::npos) << "lists the valid names: " << text;
}

// At 1280 x 720 the room is (280, 0, 720, 720): the item column stands left
// of it (two columns for 34 kinds), hearts, shields and coins right of it.
TEST(E2EItems, HudWithEveryKindAndTheInventoryDetail) {
    const std::string state = e2e::out("items_full.json");
    const std::string hud = e2e::out("items_hud.png"), detail = e2e::out("items_detail.png");
    for (const auto& f : {state, hud, detail}) std::filesystem::remove(f);
    ASSERT_EQ(e2e::runGame("--replay " + writeBonusReplay() + " --windowed 1280x720 --practice 1 --give '" + kGive +
                           "' --frames 315 --screenshot 295:" + hud + " --screenshot 310:" + detail +
                           " --state-out " + state),
              0);

    const auto j = e2e::readJson(state);
    const auto& items = j["items"];
    ASSERT_EQ(items["inventory"].size(), 34u);
    EXPECT_EQ(items["inventory"][0]["name"], "key");
    EXPECT_EQ(items["inventory"][0]["numof"], 2);
    EXPECT_EQ(items["inventory"][3]["name"], "throwing axe");
    EXPECT_EQ(items["inventory"][3]["numof"], 3);
    EXPECT_EQ(items["inventory"][33]["name"], "mario");
    EXPECT_EQ(items["mods"]["keyN"], 2);
    EXPECT_EQ(items["mods"]["axeN"], 3);
    EXPECT_EQ(items["mods"]["axeT"], 7 * 60);
    EXPECT_TRUE(items["mods"]["planty"].get<bool>());
    EXPECT_FALSE(items["mods"]["alien"].get<bool>()) << "one companion at a time";
    EXPECT_FALSE(items["mods"]["carrot"].get<bool>()) << "one companion at a time";
    EXPECT_TRUE(items["mods"]["flood"].get<bool>());
    EXPECT_FALSE(j["bonus"]["on"].get<bool>()) << "the bonus game is over";
    // The cherry's jackpot, nothing sold, and the coins the hero caught in the bonus game.
    const int coins = items["coins"].get<int>() - (j["bonus"]["coins"].get<int>() - j["bonus"]["coinsLeft"].get<int>());
    EXPECT_GE(coins, 2);
    EXPECT_LE(coins, 6);
    // The health ring's heart, and one more when the cake's random present is a heart.
    EXPECT_GE(j["player"]["hpmax"].get<int>(), 6);
    EXPECT_LE(j["player"]["hpmax"].get<int>(), 7);
    EXPECT_TRUE(j["flags"]["pause"].get<bool>()) << "the detail stops the world";

    Image a = LoadImage(hud.c_str());
    ASSERT_GT(a.width, 0);
    EXPECT_GT(countPixels(a, 244, 0, 36, 700, lit), 4000) << "the first item column";
    EXPECT_GT(countPixels(a, 212, 0, 32, 260, lit), 1500) << "the second item column";
    // Down to the risen flood, which spans the whole screen below 650.
    EXPECT_LT(countPixels(a, 212, 270, 32, 370, lit), 200) << "the second column holds only the rest";
    EXPECT_GT(countPixels(a, 1008, 40, 30, 150, heartRed), 600) << "six red hearts";
    EXPECT_GT(countPixels(a, 1008, 190, 30, 80, shieldCyan), 200) << "three shields";
    EXPECT_GT(countPixels(a, 1008, 0, 80, 32, white), 150) << "the clock";
    UnloadImage(a);

    Image b = LoadImage(detail.c_str());
    ASSERT_GT(b.width, 0);
    // The first page: each kind's name in white at the HUD's figure size, its
    // description under it, all inside the window.
    EXPECT_GT(countPixels(b, 200, 0, 880, 690, white), 6000) << "the names of the first page";
    EXPECT_GT(countPixels(b, 200, 0, 880, 690, [](Color c) { return c.r > 180 && c.r < 230 && c.g > 180 && c.g < 230; }),
              6000)
        << "their descriptions";
    EXPECT_LT(countPixels(b, 1008, 40, 30, 150, heartRed), 20) << "the world and the HUD are hidden";
    UnloadImage(b);
}

TEST(E2EItems, EmptyInventoryShowsItsMessageAndNoColumn) {
    const std::string hud = e2e::out("items_empty_hud.png"), detail = e2e::out("items_empty_detail.png");
    for (const auto& f : {hud, detail}) std::filesystem::remove(f);
    ASSERT_EQ(e2e::runGame("--replay " + writeReplay() + " --windowed 1280x720 --frames 245 --screenshot 225:" + hud +
                           " --screenshot 240:" + detail),
              0);
    Image a = LoadImage(hud.c_str());
    ASSERT_GT(a.width, 0);
    EXPECT_LT(countPixels(a, 200, 0, 80, 720, lit), 100) << "no column without items";
    EXPECT_GT(countPixels(a, 1008, 40, 30, 120, heartRed), 500) << "five hearts";
    EXPECT_GT(countPixels(a, 1008, 660, 100, 50, white), 100) << "the coin count";
    UnloadImage(a);
    Image b = LoadImage(detail.c_str());
    ASSERT_GT(b.width, 0);
    EXPECT_GT(countPixels(b, 200, 270, 880, 190, white), 10000) << "the two large lines";
    UnloadImage(b);
}
