#include <gtest/gtest.h>

#include <algorithm>

#include "game/input.hpp"
#include "items/inventory.hpp"
#include "items/items.hpp"
#include "objects/mario.hpp"
#include "player/player.hpp"
#include "screens/world.hpp"
#include "world_fixture.hpp"

namespace qh {

namespace {

// A world at w x h with the hero made, and the bonus game started by its item.
void startgame(uint64_t seed, int64_t w = 1280, int64_t h = 720) {
    freshWorldWithSprites(seed, w, h);
    cams();
    level.assign(1, xroom{});
    roomNum = 0;
    makeplayer();
    upPlayerRec();
    inputReset();
    inputUseScript(true);
    xblok item;
    ASSERT_TRUE(makeitembyname("mario", pl.cnt, item));
    collectItem(item);
    sfxPlayed.clear();
}

int64_t frameNo = 0;

// One frame of the game with these keys held (and pressed when `pressed`).
void frame(std::vector<int> keys = {}, bool pressed = false) {
    InputFrame f;
    f.keysDown = keys;
    if (pressed) f.keysPressed = keys;
    inputSetScriptFrame(f);
    inputBeginFrame(++frameNo);
    frames++;
    drawscreens();
}

int64_t coinsLeft() { return std::count(mariocoinonoff.begin(), mariocoinonoff.end(), true); }

// Clears every coin but one, placed at r.
void onlycoinat(Rectangle r) {
    mariocoins = {r};
    mariocoinonoff = {true};
}

}  // namespace

// At every supported window height, with narrow and wide windows: every
// block and coin inside the view, the ground across its whole width, the
// hero standing on it in the middle.
TEST(Mario, GeometryInsideTheViewAtEverySize) {
    struct Size {
        int64_t w, h;
    };
    const Size sizes[] = {{800, 600}, {1024, 600}, {960, 720}, {1280, 720}, {1440, 1080},
                          {1920, 1080}, {2880, 2160}, {3840, 2160}};
    for (const Size& sz : sizes) {
        for (uint64_t seed = 1; seed <= 40; seed++) {
            SCOPED_TRACE(::testing::Message() << sz.w << "x" << sz.h << " seed " << seed);
            startgame(seed, sz.w, sz.h);
            ASSERT_TRUE(marioon);
            const Rectangle v = marioScreenRec;
            EXPECT_FLOAT_EQ(v.width, static_cast<float>(sz.w) / cam2.zoom);
            EXPECT_FLOAT_EQ(v.height, static_cast<float>(sz.h) / cam2.zoom);
            for (const Rectangle& r : mariocoins) ASSERT_TRUE(inside(r, v)) << r.x << "," << r.y;
            ASSERT_EQ(mariocoins.size(), mariocoinonoff.size());
            ASSERT_EQ(mariorecs.size(), marioCols.size());

            // The ground: a gapless row from the view's left edge to its right.
            const float g = marioground();
            std::vector<Rectangle> ground;
            for (const Rectangle& r : mariorecs)
                if (r.y == g) ground.push_back(r);
            ASSERT_FALSE(ground.empty());
            std::sort(ground.begin(), ground.end(), [](Rectangle a, Rectangle b) { return a.x < b.x; });
            EXPECT_LE(ground.front().x, v.x);
            for (size_t i = 1; i < ground.size(); i++) EXPECT_FLOAT_EQ(ground[i].x, ground[i - 1].x + bsU4);
            EXPECT_GE(ground.back().x + bsU4, v.x + v.width - 1);
            // The last ground block may reach past the edge; it still starts inside.
            EXPECT_LT(ground.back().x, v.x + v.width);
            for (const Rectangle& r : mariorecs)
                if (r.y != g) {
                    ASSERT_TRUE(inside(r, v)) << "platform block at " << r.x << "," << r.y;
                }

            // Four platforms of 5 to 8 blocks: two three blocks up, two six up.
            const size_t raised = mariorecs.size() - ground.size();
            EXPECT_GE(raised, 20u);
            EXPECT_LE(raised, 32u);
            for (const Rectangle& r : mariorecs)
                EXPECT_TRUE(r.y == g || r.y == g - 3 * bsU4 || r.y == g - 6 * bsU4) << r.y;

            EXPECT_FLOAT_EQ(marioPL.y + marioPL.height, g);
            EXPECT_FLOAT_EQ(marioPL.x, static_cast<float>(sz.w) / 2);
        }
    }
}

TEST(Mario, TheItemStartsTheGameAndTheWorldWaits) {
    startgame(2);
    EXPECT_TRUE(marioon);
    EXPECT_TRUE(pause);
    EXPECT_EQ(marioT, 5 * fps);
    // Given before play begins, the game waits for the intro to end.
    intro = true;
    frame();
    EXPECT_EQ(marioT, 5 * fps);
    intro = false;
    pause = false;  // what the intro's end does
    frame();
    EXPECT_EQ(marioT, 5 * fps - 1);
    EXPECT_TRUE(pause) << "the dungeon stays still under the bonus game";
}

// A jump rises 20 frames at 12 pixels; a second jump waits for the feet to
// touch a block; the hero falls back to where he stood.
TEST(Mario, JumpRisesThenFallsAndLands) {
    startgame(3);
    const float y0 = marioPL.y;
    frame({KEY_W}, true);
    for (int i = 1; i < 20; i++) frame({KEY_W});
    EXPECT_FLOAT_EQ(marioPL.y, y0 - 240);
    EXPECT_TRUE(mariojump);
    const float top = marioPL.y;
    frame({KEY_W}, true);  // in the air: no new jump
    EXPECT_FLOAT_EQ(marioPL.y, top + 8);
    for (int i = 0; i < 60; i++) frame();
    EXPECT_FALSE(mariojump);
    // Landed on the ground or on a low platform, feet on its top.
    const float feet = marioPL.y + marioPL.height;
    const float g = marioground();
    EXPECT_TRUE(feet == g || feet == g - 3 * bsU4) << feet;
    EXPECT_FLOAT_EQ(marioV2L.y, feet + 2);
}

TEST(Mario, RunBothWaysAndRightWinsATie) {
    startgame(4);
    const float x0 = marioPL.x;
    frame({KEY_D});
    EXPECT_FLOAT_EQ(marioPL.x, x0 + 8);
    EXPECT_FLOAT_EQ(marioV2R.x, marioPL.x + marioPL.width);
    frame({KEY_A});
    frame({KEY_A});
    EXPECT_FLOAT_EQ(marioPL.x, x0 - 8);
    EXPECT_FLOAT_EQ(marioImg.y, knight[2].y) << "facing left";
    frame({KEY_A, KEY_D});
    EXPECT_FLOAT_EQ(marioPL.x, x0);
    EXPECT_FLOAT_EQ(marioImg.y, knight[0].y) << "facing right";
}

// Coins are caught only on the sixth-frame ticks; each one caught adds a coin
// and its sound.
TEST(Mario, CoinsCaughtOnTheTickOnly) {
    startgame(5);
    pl.coins = 3;
    onlycoinat(Rectangle{marioPL.x + 8, marioPL.y + 8, 32, 32});
    marioT = 6 * 20 + 3;  // next frames count 122, 121, 120: the tick is the third
    frame();
    frame();
    EXPECT_EQ(coinsLeft(), 1);
    EXPECT_EQ(pl.coins, 3);
    frame();
    EXPECT_EQ(coinsLeft(), 0);
    EXPECT_EQ(pl.coins, 4);
    EXPECT_EQ(std::count(sfxPlayed.begin(), sfxPlayed.end(), int64_t{18}), 1);

    // The shared coin sprite turns once per coin still there on a tick.
    mariocoins = {Rectangle{0, 0, 32, 32}, Rectangle{40, 0, 32, 32}, Rectangle{80, 0, 32, 32}};
    mariocoinonoff = {true, false, true};
    coin.x = 1120;
    marioT = 7;  // counts 6 this frame
    frame();
    EXPECT_FLOAT_EQ(coin.x, 1152);
}

// Running off either side ends the game at once with the coins kept; so
// does the clock.
TEST(Mario, EndsOffEitherSideOrWhenTimeIsUp) {
    for (int key : {KEY_D, KEY_A}) {
        SCOPED_TRACE(key == KEY_D ? "right" : "left");
        startgame(6);
        pl.coins = 5;
        int n = 0;
        while (marioon && n < 200) {
            frame({key});
            n++;
        }
        EXPECT_FALSE(marioon);
        EXPECT_FALSE(pause);
        EXPECT_LT(n, 120) << "ended by leaving, not by the clock";
        EXPECT_GE(pl.coins, 5) << "coins caught stay in the purse";
        const Rectangle v = marioScreenRec;
        EXPECT_TRUE(marioPL.x + marioPL.width < v.x || marioPL.x > v.x + v.width);
    }
    startgame(7);
    int n = 0;
    while (marioon && n < 1000) {
        frame();
        n++;
    }
    EXPECT_EQ(n, 5 * fps);
    EXPECT_FALSE(pause);
}

// The ground reaches the edge of a view wider than the screen, so the hero
// runs along it until he leaves the view and never falls.
TEST(Mario, GroundHoldsTheHeroToTheEdgeWhenZoomedOut) {
    startgame(8, 800, 600);
    ASSERT_LT(cam2.zoom, 1.0f);
    const float y0 = marioPL.y;
    while (marioon) {
        frame({KEY_D});
        ASSERT_FLOAT_EQ(marioPL.y, y0) << "at x " << marioPL.x;
    }
    EXPECT_GT(marioPL.x, scrWF32) << "left the view, beyond the screen's own width";
}

}  // namespace qh
