#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/state.hpp"
#include "items/inventory.hpp"
#include "items/items.hpp"
#include "player/damage.hpp"
#include "player/mods.hpp"
#include "player/player.hpp"
#include "world_fixture.hpp"

namespace qh {

namespace {

void emptyRoom(uint64_t seed = 1) {
    freshWorldWithSprites(seed);
    level.assign(2, xroom{});
    roomNum = 0;
    makeplayer();  // the stack caps
    pl.cnt = cnt;
    levelnum = 1;
}

void give(const std::string& name, int copies = 1) {
    for (int i = 0; i < copies; i++) {
        xblok item;
        ASSERT_TRUE(makeitembyname(name, pl.cnt, item)) << name;
        collectItem(item);
    }
}

bool held(const std::string& name) {
    return std::any_of(inven.begin(), inven.end(), [&](const xblok& b) { return b.name == name; });
}

int64_t objects(const char* name) {
    const auto& e = level[0].etc;
    return std::count_if(e.begin(), e.end(), [&](const xblok& b) { return b.name == name; });
}

// Runs the power-up step for n frames; returns the frames on which the
// number of a kind of room object or projectile grew.
template <typename Count>
std::vector<int64_t> growthFrames(int64_t n, Count count) {
    std::vector<int64_t> at;
    for (int64_t f = 1; f <= n; f++) {
        frames = f;
        const int64_t before = count();
        upPlayerMods();
        if (count() > before) at.push_back(f);
    }
    return at;
}

}  // namespace

// The first axe flies at once; then one every axeT frames: nine seconds for
// one axe, a second less per axe, never below one second.
TEST(PowerupsEachFrame, AxesFlyAtTheirPeriod) {
    const struct {
        int copies;
        int64_t period;
    } cases[] = {{1, 540}, {2, 480}, {5, 300}, {9, 60}, {10, 60}, {12, 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.copies << " axes");
        emptyRoom();
        give("throwing axe", c.copies);
        auto axes = [] { return static_cast<int64_t>(plProj.size()); };
        const std::vector<int64_t> at = growthFrames(3 * c.period + 1, axes);
        ASSERT_EQ(at.size(), 4u);
        EXPECT_EQ(at[0], 1) << "the first axe flies at once";
        for (size_t i = 1; i < at.size(); i++) EXPECT_EQ(at[i] - at[i - 1], c.period);
        EXPECT_TRUE(std::all_of(plProj.begin(), plProj.end(), [](const xproj& p) { return p.name == "axe"; }));
    }
}

// Flames every 60 frames with one fire trail, 30 with two, 15 with three;
// each a two-unit square under the hero's centre line.
TEST(PowerupsEachFrame, FireTrailPeriods) {
    const struct {
        int copies;
        int64_t period;
    } cases[] = {{1, 60}, {2, 30}, {3, 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.copies << " fire trails");
        emptyRoom();
        give("firetrail", c.copies);
        EXPECT_EQ(firetrailperiod(mods.firetrailN), c.period);
        const std::vector<int64_t> at = growthFrames(240, [] { return objects("flamefiretrail"); });
        ASSERT_EQ(at.size(), static_cast<size_t>(240 / c.period));
        for (int64_t f : at) EXPECT_EQ(f % c.period, 0);
        const xblok& flame = level[0].etc.back();
        EXPECT_EQ(flame.rec.x, pl.cnt.x - bsU);
        EXPECT_EQ(flame.rec.y, pl.cnt.y);
        EXPECT_EQ(flame.rec.width, bsU2);
        EXPECT_TRUE(flame.onoff);
        EXPECT_EQ(flame.img.x, firetrailanim.xl);
    }
}

// Footprints every half second, standing still or not, turned to the facing;
// before the first step they face the way the hero starts.
TEST(PowerupsEachFrame, FootprintsEveryHalfSecondTurnedToTheFacing) {
    const struct {
        int64_t direc;
        float ro;
    } cases[] = {{1, 0}, {2, 90}, {3, 180}, {4, 270}, {0, 90}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "direc " << c.direc);
        emptyRoom();
        give("moldy socks");
        pl.direc = c.direc;
        const std::vector<int64_t> at = growthFrames(120, [] { return objects("footprints"); });
        EXPECT_EQ(at, (std::vector<int64_t>{30, 60, 90, 120}));
        const xblok& print = level[0].etc.back();
        EXPECT_FLOAT_EQ(print.ro, c.ro);
        EXPECT_FLOAT_EQ(print.fade, 0.7f);
        EXPECT_EQ(print.drec.x, print.rec.x + bsU);
        EXPECT_EQ(print.cnt.y, pl.cnt.y + bsU);
    }
}

// At one hit point with both a potion and a vine the potion heals and the
// vine is kept; the vine saves only without a potion and never on level 6.
TEST(PowerupsEachFrame, PotionBeforeVine) {
    emptyRoom();
    give("health potion");
    give("vine");
    pl.hp = 1;
    frames = 1;
    upPlayerMods();
    EXPECT_EQ(pl.hp, pl.hpmax);
    EXPECT_EQ(pl.hppause, 3 * fps);
    EXPECT_FALSE(mods.hppotion);
    EXPECT_FALSE(held("health potion"));
    EXPECT_TRUE(mods.vine);
    EXPECT_TRUE(held("vine"));
    EXPECT_FALSE(pl.escape);

    pl.hp = 1;
    upPlayerMods();
    EXPECT_TRUE(pl.escape) << "now the vine pulls him out";
    EXPECT_FALSE(mods.vine);
    EXPECT_FALSE(held("vine"));
    EXPECT_EQ(pl.hppause, 5 * fps);
    EXPECT_EQ(std::count(sfxPlayed.begin(), sfxPlayed.end(), int64_t{27}), 1);

    emptyRoom();
    levelnum = 6;
    give("vine");
    pl.hp = 1;
    upPlayerMods();
    EXPECT_FALSE(pl.escape) << "no way out of the boss room";
    EXPECT_TRUE(mods.vine);
}

TEST(PowerupsEachFrame, ASecondPotionWaitsASecond) {
    emptyRoom();
    give("health potion", 2);
    ASSERT_EQ(mods.hppotionN, 2);
    pl.hp = 2;
    upPlayerMods();
    EXPECT_EQ(pl.hp, 5);
    EXPECT_EQ(pl.hppotionT, fps);
    EXPECT_TRUE(mods.hppotion);
    pl.hp = 1;
    upPlayerMods();
    EXPECT_EQ(pl.hp, 1) << "within the second";
    pl.hppotionT = 0;
    upPlayerMods();
    EXPECT_EQ(pl.hp, 5);
    EXPECT_FALSE(mods.hppotion);
    EXPECT_EQ(pl.hp, 5);
    pl.hp = 3;
    pl.hppotionT = 0;
    upPlayerMods();
    EXPECT_EQ(pl.hp, 3) << "above two hit points no potion is drunk";
}

// Each potion drunk or apple eaten lowers the count the inventory shows along
// with the counter, and the last one takes the entry away.
TEST(PowerupsEachFrame, UsingAPotionOrAnAppleLowersTheShownCount) {
    struct Case {
        const char* name;
        int64_t xmod::*counter;
        void (*use)();
    };
    const Case cases[] = {
        {"health potion", &xmod::hppotionN,
         [] {
             pl.hp = 1;
             pl.hppotionT = 0;
             upPlayerMods();
         }},
        {"apple", &xmod::appleN,
         [] {
             pl.poisonCollisT = 0;
             EXPECT_FALSE(poisonPL()) << "the apple keeps the poison off";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        emptyRoom();
        give(c.name, 3);
        auto shown = [&]() -> int64_t {
            for (const xblok& b : inven)
                if (b.name == c.name) return b.numof;
            return 0;
        };
        ASSERT_EQ(shown(), 3);
        for (int64_t left = 2; left >= 0; left--) {
            c.use();
            EXPECT_EQ(mods.*(c.counter), left);
            EXPECT_EQ(shown(), left) << "the inventory shows what is left";
        }
        EXPECT_FALSE(held(c.name));
    }
}

// Santa toggles the snow: a snowfall starts on every second toggle, 7 to 20
// seconds apart.
TEST(PowerupsEachFrame, SantaTogglesTheSnow) {
    emptyRoom();
    give("santa");
    const int32_t first = mods.santaT;
    ASSERT_GE(first, 7 * fps);
    std::vector<int64_t> toggles;
    bool was = mods.snowon;
    for (int64_t f = 1; f <= 45 * fps; f++) {
        upPlayerMods();
        if (mods.snowon != was) {
            toggles.push_back(f);
            was = mods.snowon;
            if (was) {
                EXPECT_FALSE(snow.empty());
            }
            EXPECT_GE(mods.santaT, 7 * fps);
            EXPECT_LT(mods.santaT, 21 * fps);
        }
    }
    ASSERT_GE(toggles.size(), 2u);
    EXPECT_EQ(toggles[0], first);
    for (size_t i = 1; i < toggles.size(); i++) {
        EXPECT_GE(toggles[i] - toggles[i - 1], 7 * fps);
        EXPECT_LE(toggles[i] - toggles[i - 1], 20 * fps);
    }
}

// The water rises 4 screen pixels a frame to its line, then the fish swim;
// it stays below the screen during the bonus game and on level 6.
TEST(PowerupsEachFrame, TheFloodRisesThenTheFishSwim) {
    emptyRoom();
    cam2.target = cnt;
    cam2.offset = cnt;
    cam2.zoom = 1;
    give("fish");
    const float start = floodRec.y;
    const float line = levRecInner.y + bsU12;
    const Vector2 fish0 = fishV2;
    int64_t n = 0;
    while (floodRec.y > line && n < 1000) {
        upPlayerMods();
        n++;
        EXPECT_EQ(fishV2.x, fish0.x) << "no fish while the water rises";
    }
    EXPECT_EQ(n, static_cast<int64_t>(std::ceil((start - line) / 4)));
    const float water = floodRec.y;
    upPlayerMods();
    EXPECT_EQ(floodRec.y, water);
    EXPECT_EQ(fishV2.x, fish0.x + 7) << "fish 1 starts swimming right";
    // Fish 1 turns at the right edge with a new height in the lower two thirds.
    for (int i = 0; i < 1000 && !fishLR; i++) upPlayerMods();
    ASSERT_TRUE(fishLR);
    EXPECT_GE(fishV2.y, scrHF32 / 3);
    EXPECT_LT(fishV2.y, scrHF32);
    EXPECT_EQ(fish1.x, fishL.recTL.x);

    for (int64_t lev : {6, 1}) {
        emptyRoom();
        levelnum = lev;
        give("fish");
        marioon = lev == 1;
        const float below = floodRec.y;
        for (int i = 0; i < 50; i++) upPlayerMods();
        EXPECT_EQ(floodRec.y, lev == 6 ? below : scrHF32 + bsU);
    }
}

// Collecting the air strike sets a wait of 3 to 7 seconds; each strike sets the next.
TEST(PowerupsEachFrame, AirStrikesComeEveryThreeToSevenSeconds) {
    emptyRoom();
    give("air strike");
    std::vector<int64_t> starts;
    for (int64_t f = 1; f <= 40 * fps; f++) {
        const bool before = airstrikeOn;
        upPlayerMods();
        if (!before && airstrikeOn) starts.push_back(f);
        airstrikeOn = false;  // the world frame would fly it away
    }
    ASSERT_GE(starts.size(), 5u);
    EXPECT_GE(starts[0], 3 * fps);
    EXPECT_LE(starts[0], 7 * fps);
    for (size_t i = 1; i < starts.size(); i++) {
        const int64_t gap = starts[i] - starts[i - 1];
        EXPECT_EQ(gap % fps, 0);
        EXPECT_GE(gap, 3 * fps);
        EXPECT_LE(gap, 7 * fps);
    }
}

}  // namespace qh
