/*
 * Tests for the in-game overlays: floating texts, the spike strip, level-map colours and layout,
 * the intro phases and countdown, the teleport landing and the flood animation. Each test rebuilds
 * the world from a seed with freshWorld, sets the shared globals it needs, calls the update
 * functions directly and checks the globals they change. The intro tests feed input through the
 * scripted path: a frame is queued, the frame is begun, then upintro runs. They call inputReset at
 * the end so later tests get device input back.
 */
#include <gtest/gtest.h>

#include "world_fixture.hpp"

#include <map>

#include "dungeon/level.hpp"
#include "game/atlas.hpp"
#include "game/frame.hpp"
#include "game/helpers.hpp"
#include "game/input.hpp"
#include "game/state.hpp"
#include "player/player.hpp"
#include "screens/overlays.hpp"
#include "screens/world.hpp"

namespace qh {

namespace {

// Builds the world with its sprites at a fixed seed, so sprite rectangles such as spikes.recTL and
// fishR are set before a test reads them.
void freshWorld(uint64_t seed) { freshWorldWithSprites(seed); }

// Compares colours channel by channel, alpha included.
bool same(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// Runs one intro frame with Space pressed or not.
xintroview introFrame(int64_t n, bool space) {
    // The scripted frame must be queued before inputBeginFrame reads it, so upintro sees Space as
    // pressed on frame n; callers pass a rising n on every call.
    InputFrame f;
    if (space) f.keysPressed = {KEY_SPACE};
    inputSetScriptFrame(f);
    inputBeginFrame(n);
    return upintro();
}

}  // namespace

TEST(FloatingText, LivesFiftyOneFramesAndRisesAsMany) {
    freshWorld(1);
    xtxt t;
    t.txt = "+5";
    t.y = 300;
    t.fade = 1;
    t.onoff = true;
    gametxt.push_back(t);
    int drawn = 0;
    // The cap of 100 ends the loop even if the text never goes off.
    while (!gametxt.empty() && drawn < 100) {
        if (gametxt[0].onoff) drawn++;  // drawgametxt draws exactly the texts that are on
        upgametxt();
    }
    EXPECT_EQ(drawn, 51);
    EXPECT_TRUE(gametxt.empty());

    // The sweep keeps the texts that are still on, in order.
    xtxt a = t, b = t, c = t;
    a.txt = "a";
    b.txt = "b";
    // A fade this small lets one update switch b off, so the same sweep drops it while a and c
    // keep their order.
    b.fade = 0.01f;
    c.txt = "c";
    gametxt = {a, b, c};
    upgametxt();
    ASSERT_EQ(gametxt.size(), 2u);
    EXPECT_EQ(gametxt[0].txt, "a");
    EXPECT_EQ(gametxt[1].txt, "c");
    // The survivors each rose by one pixel in that single update, from y 300 to 299.
    EXPECT_EQ(gametxt[0].y, 299);
}

TEST(Spikes, StepThroughTheirStripAndWrap) {
    freshWorld(2);
    Rectangle img = spikes.recTL;
    // Calls 1 to 12 each move the picture 32 pixels along the strip; the thirteenth call returns
    // it to xl.
    for (int i = 1; i < 13; i++) {
        upspikeimg(img);
        EXPECT_FLOAT_EQ(img.x, spikes.xl + i * 32);
    }
    upspikeimg(img);
    EXPECT_FLOAT_EQ(img.x, spikes.xl) << "the 13-frame strip starts over";
}

TEST(LevelMap, ColourTable) {
    freshWorld(3);
    makelevel();
    struct Case {
        const char* what;
        int64_t room, player, shop, exit;
        bool visited, exitmap;
        Color left, right;
        bool split;
    };
    // Only a player standing in the shop or exit room gives a split square: green on the left, the
    // room's own colour on the right.
    const Case cases[] = {
        {"shop and player", 2, 2, 2, 4, true, false, GREEN, MAGENTA, true},
        {"exit and player", 4, 4, 2, 4, true, false, GREEN, YELLOW, true},
        {"exit visited", 4, 1, 2, 4, true, false, YELLOW, YELLOW, false},
        {"exit with the map item", 4, 1, 2, 4, false, true, YELLOW, YELLOW, false},
        {"exit unknown", 4, 1, 2, 4, false, false, RED, RED, false},
        {"shop unvisited", 2, 1, 2, 4, false, false, MAGENTA, MAGENTA, false},
        {"shop visited", 2, 1, 2, 4, true, false, MAGENTA, MAGENTA, false},
        {"player", 1, 1, 2, 4, true, false, GREEN, GREEN, false},
        {"visited", 3, 1, 2, 4, true, false, BLUE, BLUE, false},
        {"unvisited", 3, 1, 2, 4, false, false, RED, RED, false},
    };
    for (const Case& c : cases) {
        roomNum = c.player;
        shopRoomNum = c.shop;
        exitRoomNum = c.exit;
        mods.exitmap = c.exitmap;
        level[c.room].visited = c.visited;
        const xmapfill f = mapFill(c.room);
        EXPECT_TRUE(same(f.left, c.left)) << c.what;
        EXPECT_TRUE(same(f.right, c.right)) << c.what;
        EXPECT_EQ(f.split, c.split) << c.what;
    }
    // Squares left over from an earlier level have no room behind them.
    level.resize(1);
    EXPECT_TRUE(same(mapFill(5).left, RED));
}

TEST(Intro, SpaceSkipsEachPhaseThenTheCountdownStartsTheRun) {
    freshWorld(4);
    inputReset();
    inputUseScript(true);
    pause = true;
    intro = true;
    shaderon = false;
    int64_t n = 0;
    // With no key pressed the first frame is in phase 1.
    xintroview v = introFrame(++n, false);
    EXPECT_EQ(v.phase, 1);
    EXPECT_FALSE(pictureGlow()) << "the logos are shown without bloom";
    v = introFrame(++n, true);
    EXPECT_EQ(v.phase, 1);
    v = introFrame(++n, false);
    EXPECT_EQ(v.phase, 2) << "the skip shows on the next frame";
    v = introFrame(++n, true);
    v = introFrame(++n, false);
    EXPECT_EQ(v.phase, 3);
    EXPECT_TRUE(pictureGlow()) << "bloom comes on with the title";
    EXPECT_FALSE(shaderon) << "the title's look is not the player's setting";
    EXPECT_FALSE(v.prompts) << "the prompts wait for the title to fade in";
    // Space during the title starts the countdown, which sets startdmgT to seven seconds of
    // frames.
    v = introFrame(++n, true);
    EXPECT_TRUE(introcount) << "the countdown starts even before the prompts show";
    EXPECT_EQ(startdmgT, fps * 7);

    // The frame that took the press is not tallied here, so digit 3 is counted 59 times while 2
    // and 1 get a full 60 each.
    std::map<int, int> shown;
    while (intro && n < 1000) {
        v = introFrame(++n, false);
        ASSERT_EQ(v.phase, 4);
        shown[v.digit]++;
    }
    EXPECT_EQ(shown[3], 59);
    EXPECT_EQ(shown[2], 60);
    EXPECT_EQ(shown[1], 60);
    EXPECT_FALSE(intro);
    EXPECT_FALSE(pause);
    // The run clock starts from zero once the countdown hands over to play.
    EXPECT_EQ(runT, 0);
    inputReset();
}

TEST(Intro, WithoutKeysThePhasesRunTheirTimeAndTheTitleWaits) {
    freshWorld(5);
    inputReset();
    inputUseScript(true);
    intro = true;
    pause = true;
    std::map<int, int> frames;
    int64_t n = 0;
    // Over 600 idle frames, phase 1 and phase 2 run 120 frames each, and the title takes the
    // remaining 360 without starting a countdown.
    for (; n < 600; n++) {
        const xintroview v = introFrame(n + 1, false);
        frames[v.phase]++;
        // While the credit shows in phase 1, its fade is already past half.
        if (v.phase == 1 && v.credit) {
            EXPECT_GT(introF1, 0.5f);
        }
    }
    EXPECT_EQ(frames[1], 120);
    EXPECT_EQ(frames[2], 120);
    EXPECT_EQ(frames[3], 360);
    EXPECT_TRUE(intro && pause && !introcount);
    EXPECT_GE(introF3, 1.0f);
    // Frame 601 is the first on which the prompts are shown.
    EXPECT_TRUE(introFrame(n + 1, false).prompts);
    inputReset();
}

TEST(Intro, ARestartShowsOnlyTheCountdown) {
    freshWorld(6);
    inputReset();
    inputUseScript(true);
    // Zeroing the first two timers and filling the third skips every phase before the countdown,
    // so the first frame shows 3.
    introT1 = 0;
    introT2 = 0;
    introT3 = fps * 3;
    intro = true;
    introcount = true;
    pause = true;
    EXPECT_EQ(introFrame(1, false).digit, 3);
    inputReset();
}

TEST(Teleport, LandsAtTheTopMiddleOfTheDrawnRoomClearOfABlock) {
    freshWorld(7);
    makelevel();
    makeplayer();
    // Putting the player at the screen centre before upPlayerRec gives it a rectangle to carry
    // through the teleport.
    pl.cnt = cnt;
    upPlayerRec();
    roomNum = 0;
    maketeleport();
    teleportRoomNum = static_cast<int64_t>(level.size()) - 1;
    xroom& dest = level[teleportRoomNum];
    // The landing point is the horizontal middle of the inner room, bsU3 below its top edge.
    const Vector2 land{levRecInner.x + levRecInner.width / 2, levRecInner.y + bsU3};
    xblok block;
    // The block starts 50 pixels left of the landing point and is 80 wide, so it covers that
    // point; the player is expected to end up bsU/4 to the right of the block.
    block.rec = {land.x - 50, land.y - 20, 80, 80};
    dest.innerBloks.insert(dest.innerBloks.begin(), block);
    int steps = 0;
    // The cap of 100 steps ends the loop if the teleport never finishes.
    while (teleporton && steps < 100) {
        upteleport();
        steps++;
    }
    EXPECT_EQ(steps, 4) << "the smallest ring, 64 pixels, closes after four frames";
    EXPECT_EQ(roomNum, teleportRoomNum);
    EXPECT_FLOAT_EQ(pl.cnt.y, land.y);
    EXPECT_FLOAT_EQ(pl.rec.x, block.rec.x + block.rec.width + bsU / 4);
    EXPECT_FALSE(CheckCollisionRecs(pl.crec, block.rec));

    // Without a block in the way the player lands exactly there.
    level[0].innerBloks.clear();
    maketeleport();
    teleportRoomNum = 0;
    roomNum = 2;
    while (teleporton) upteleport();
    EXPECT_EQ(roomNum, 0);
    EXPECT_FLOAT_EQ(pl.cnt.x, land.x);
}

TEST(Flood, SurfaceAndFishFramesWrap) {
    freshWorld(8);
    fish1 = fishR.recTL;
    fish2 = fishL.recTL;
    floodImg = floodanim.recTL;
    std::vector<float> surface, fishA;
    // frames is the shared counter that upflood reads. The surface is sampled every third frame
    // and the fish every tenth.
    for (frames = 1; frames <= 150; frames++) {
        upflood();
        if (frames % 3 == 0) surface.push_back(floodImg.x);
        if (frames % 10 == 0) fishA.push_back(fish1.x);
    }
    // Four surface pictures in turn: xl+W, xl+2W, xl+3W, then back to xl.
    EXPECT_FLOAT_EQ(surface[0], floodanim.xl + floodanim.W);
    EXPECT_FLOAT_EQ(surface[2], floodanim.xl + 3 * floodanim.W);
    EXPECT_FLOAT_EQ(surface[3], floodanim.xl);
    // The fourth sample, taken at frame 40, has the fish strip back at its start.
    EXPECT_FLOAT_EQ(fishA[3], fishR.xl);
    for (float x : fishA) {
        EXPECT_GE(x, fishR.xl);
        EXPECT_LE(x, fishR.xl + fishR.W * fishR.frames);
    }
}

}  // namespace qh

namespace qh {

// The level map at every window size: the whole level sits between the
// title and the legend, inside the window, squares side by side as built.
TEST(LevelMap, FitsBetweenTitleAndLegendAtEveryWindowSize) {
    // Sizes run from 640x360 to 3840x2160, with one 4:3 window among the 16:9 ones.
    const int64_t sizes[][2] = {{640, 360}, {800, 600}, {1280, 720}, {1920, 1080}, {2560, 1440}, {3840, 2160}};
    // Levels as the random walk can lay them: a tall column, a wide row, a
    // small square, one room (the final level), and an L.
    auto column = [](int n, float side, Vector2 c) {
        std::vector<Rectangle> v;
        for (int i = 0; i < n; i++) v.push_back({c.x - side / 2, c.y - side / 2 - i * side, side, side});
        return v;
    };
    auto row = [](int n, float side, Vector2 c) {
        std::vector<Rectangle> v;
        for (int i = 0; i < n; i++) v.push_back({c.x - side / 2 + i * side, c.y - side / 2, side, side});
        return v;
    };
    for (const auto& s : sizes) {
        freshWorldWithSprites(1, s[0], s[1]);
        const float side = bsU6;
        std::vector<Rectangle> l = column(6, side, cnt);
        const std::vector<Rectangle> arm = row(6, side, cnt);
        // The row's first square is the column's bottom square, so it is skipped: the L has 6 + 5
        // = 11 squares.
        l.insert(l.end(), arm.begin() + 1, arm.end());
        const std::pair<const char*, std::vector<Rectangle>> levels[] = {
            {"tall", column(12, side, cnt)}, {"wide", row(12, side, cnt)}, {"small", column(2, side, cnt)},
            {"one room", column(1, side, cnt)}, {"L", l}};
        for (const auto& [name, squares] : levels) {
            SCOPED_TRACE(std::to_string(s[0]) + "x" + std::to_string(s[1]) + " " + name);
            // maplayout fits the squares into the window size; mapsquare then places one level
            // square inside that layout.
            const xmaplayout m = maplayout(squares, squares.size(), scrWF32, scrHF32);
            const float titleBottom = static_cast<float>(m.titleY + m.textSize);
            EXPECT_GE(m.titleY, 0);
            EXPECT_LE(m.legendY + m.textSize, s[1]) << "the legend inside the window";
            EXPECT_GE(m.textSize, txU2) << "readable";
            for (size_t i = 0; i < squares.size(); i++) {
                const Rectangle q = mapsquare(m, squares[i]);
                EXPECT_GT(q.y, titleBottom) << "square " << i << " clear of the title";
                EXPECT_LT(q.y + q.height, static_cast<float>(m.legendY)) << "square " << i << " clear of the legend";
                EXPECT_GE(q.x, 0) << i;
                EXPECT_LE(q.x + q.width, scrWF32) << i;
                EXPECT_GE(q.width, 8) << "a square stays big enough to see";
                // The level keeps its shape: one scale for all squares and the gaps between them.
                EXPECT_FLOAT_EQ(q.width, side * m.scale);
                if (i > 0) {
                    const Rectangle p = mapsquare(m, squares[i - 1]);
                    EXPECT_NEAR(q.x - p.x, (squares[i].x - squares[i - 1].x) * m.scale, 0.01);
                    EXPECT_NEAR(q.y - p.y, (squares[i].y - squares[i - 1].y) * m.scale, 0.01);
                }
            }
            // Small levels do not balloon past the window's own growth.
            EXPECT_LE(m.scale, std::max(scrHF32 / 720.0f, 0.5f) + 1e-5f);
        }
    }
}

}  // namespace qh
