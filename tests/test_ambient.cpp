/*
 * Tests snowfall, fish start positions and the room-change step, each starting from a freshly
 * seeded world with sprites. Snow is created, then stepped frame by frame until a flake leaves the
 * screen. The room-change tests call upRoomChange with different mods set and check what it
 * clears, resets and recharges. The recharge table repeats room changes in order and checks the
 * counter and armour after each one.
 */
#include <gtest/gtest.h>

#include "world_fixture.hpp"

#include "dungeon/ambient.hpp"
#include "game/atlas.hpp"
#include "game/frame.hpp"
#include "game/helpers.hpp"
#include "game/state.hpp"
#include "screens/world.hpp"

namespace qh {

namespace {

// Every test starts here, so the globals it checks come from the same seeded world.
void freshWorld(uint64_t seed) { freshWorldWithSprites(seed); }

}  // namespace

TEST(Snow, AFallStartsAboveTheRoomAndLeavesBelowTheScreen) {
    freshWorld(1);
    makesnow();
    ASSERT_GE(snow.size(), 50u);
    ASSERT_LE(snow.size(), 99u);
    for (const ximg& f : snow) {
        EXPECT_LE(f.rec.y, levY - bsU);
        EXPECT_GE(f.rec.width, bsU);
        EXPECT_LT(f.rec.width, bsU3);
        EXPECT_FLOAT_EQ(f.ori.x, f.rec.width / 2);
        EXPECT_GE(f.fade, 0.3f);
        EXPECT_LT(f.fade, 0.7f);
        EXPECT_TRUE(f.img.x == etc[15].x || f.img.x == etc[16].x || f.img.x == etc[17].x);
        EXPECT_FALSE(f.off);
    }
    const size_t first = snow.size();
    makesnow();
    EXPECT_GT(snow.size(), first) << "a second fall adds to the first";

    // One flake placed by hand: it falls 2 and turns 2 a frame, and is gone
    // once its top passes the screen height, not the room's bottom.
    snow.clear();
    ximg f;
    // Ten pixels above the screen height. Five updates of 2 each put y at exactly scrHF32 and turn
    // it 5 × 2 = 10.
    f.rec = {100, scrHF32 - 10, 20, 20};
    snow.push_back(f);
    for (int i = 0; i < 5; i++) upsnow();
    ASSERT_EQ(snow.size(), 1u);
    EXPECT_FLOAT_EQ(snow[0].rec.y, scrHF32);
    EXPECT_FLOAT_EQ(snow[0].ro, 10);
    // The sixth update carries its top past the screen height. The flake is then either removed or
    // marked off, and the seventh update must have removed it.
    upsnow();
    EXPECT_TRUE(snow.empty() || snow[0].off);
    upsnow();
    EXPECT_TRUE(snow.empty());
}

TEST(Fish, StartOffTheTwoEdgesInTheLowerTwoThirds) {
    // Sizes and heights are random, so the bounds are checked over fifty seeds.
    for (uint64_t seed = 1; seed <= 50; seed++) {
        freshWorld(seed);
        makefish();
        EXPECT_GE(fishSiz, bsU4);
        EXPECT_LT(fishSiz, bsU7);
        // One fish starts a full size left of the screen. The other starts a full size past the
        // right edge.
        EXPECT_FLOAT_EQ(fishV2.x, -fishSiz);
        EXPECT_FLOAT_EQ(fish2V2.x, scrWF32 + fishSiz2);
        EXPECT_GE(fishV2.y, scrHF32 / 3);
        EXPECT_LT(fish2V2.y, scrHF32);
        EXPECT_FLOAT_EQ(fish1.x, fishR.xl);
        EXPECT_FLOAT_EQ(fish2.x, fishL.xl);
    }
}

TEST(RoomChange, ClearsWhatFliesAndAppliesTheEntryPowers) {
    freshWorld(2);
    plProj.resize(3);
    enProj.resize(2);
    fx.resize(4);
    // With no mods set, a change only empties the flying lists and leaves both timers at zero.
    upRoomChange();
    EXPECT_TRUE(plProj.empty() && enProj.empty() && fx.empty());
    EXPECT_EQ(pl.peaceT, 0);
    EXPECT_EQ(anchorT, 0);

    mods.peace = true;
    mods.anchor = true;
    mods.flood = true;
    pl.underWater = true;
    // The flood starts at y 100. The change moves it one bsU below the screen and keeps the full
    // width.
    floodRec = {0, 100, scrWF32, scrHF32};
    // The fish are mid-swim in the old room: both away from their edges.
    fishSiz = bsU5;
    fishSiz2 = bsU5;
    fishV2 = {scrWF32 / 2, scrHF32 / 2};
    fish2V2 = {scrWF32 / 3, scrHF32 / 2};
    upRoomChange();
    EXPECT_EQ(pl.peaceT, 2 * fps);
    EXPECT_EQ(anchorT, 2 * fps);
    EXPECT_FALSE(pl.underWater);
    EXPECT_FLOAT_EQ(floodRec.y, scrHF32 + bsU);
    EXPECT_FLOAT_EQ(floodRec.width, scrWF32);
    EXPECT_FLOAT_EQ(fishV2.x, -fishSiz) << "the fish start again";
    EXPECT_FLOAT_EQ(fish2V2.x, scrWF32 + fishSiz2) << "the fish start again";
}

// One armour point comes back on every second room change.
TEST(RoomChange, RechargeTable) {
    struct Case {
        const char* what;
        bool recharge;
        int64_t armorN, armor, armorMax;
        std::vector<std::pair<int64_t, int64_t>> after;  // (rechargeN, armor) after each change
    };
    // In the first case rechargeN alternates 1, 0. Each return to 0 adds a point, 1→2→3, and once
    // at armorMax 3 a return adds nothing.
    const Case cases[] = {
        {"gives back a point", true, 1, 1, 3, {{1, 1}, {0, 2}, {1, 2}, {0, 3}, {1, 3}, {0, 3}}},
        {"full armour loses the point", true, 2, 3, 3, {{1, 3}, {0, 3}}},
        {"no armour item", true, 0, 0, 3, {{0, 0}, {0, 0}, {0, 0}}},
        {"no recharge", false, 1, 0, 3, {{0, 0}, {0, 0}}},
    };
    for (const Case& c : cases) {
        freshWorld(3);
        mods.recharge = c.recharge;
        mods.armorN = c.armorN;
        pl.armor = c.armor;
        pl.armorMax = c.armorMax;
        // State carries over between changes, so each row checks the result of that many
        // successive calls.
        for (size_t i = 0; i < c.after.size(); i++) {
            upRoomChange();
            EXPECT_EQ(pl.rechargeN, c.after[i].first) << c.what << " change " << i + 1;
            EXPECT_EQ(pl.armor, c.after[i].second) << c.what << " change " << i + 1;
        }
    }
}

}  // namespace qh
