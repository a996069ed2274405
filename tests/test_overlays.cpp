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

void freshWorld(uint64_t seed) { freshWorldWithSprites(seed); }

bool same(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// Runs one intro frame with Space pressed or not.
xintroview introFrame(int64_t n, bool space) {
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
    b.fade = 0.01f;
    c.txt = "c";
    gametxt = {a, b, c};
    upgametxt();
    ASSERT_EQ(gametxt.size(), 2u);
    EXPECT_EQ(gametxt[0].txt, "a");
    EXPECT_EQ(gametxt[1].txt, "c");
    EXPECT_EQ(gametxt[0].y, 299);
}

TEST(Spikes, StepThroughTheirStripAndWrap) {
    freshWorld(2);
    Rectangle img = spikes.recTL;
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
    v = introFrame(++n, true);
    EXPECT_TRUE(introcount) << "the countdown starts even before the prompts show";
    EXPECT_EQ(startdmgT, fps * 7);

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
    for (; n < 600; n++) {
        const xintroview v = introFrame(n + 1, false);
        frames[v.phase]++;
        if (v.phase == 1 && v.credit) {
            EXPECT_GT(introF1, 0.5f);
        }
    }
    EXPECT_EQ(frames[1], 120);
    EXPECT_EQ(frames[2], 120);
    EXPECT_EQ(frames[3], 360);
    EXPECT_TRUE(intro && pause && !introcount);
    EXPECT_GE(introF3, 1.0f);
    EXPECT_TRUE(introFrame(n + 1, false).prompts);
    inputReset();
}

TEST(Intro, ARestartShowsOnlyTheCountdown) {
    freshWorld(6);
    inputReset();
    inputUseScript(true);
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
    pl.cnt = cnt;
    upPlayerRec();
    roomNum = 0;
    maketeleport();
    teleportRoomNum = static_cast<int64_t>(level.size()) - 1;
    xroom& dest = level[teleportRoomNum];
    const Vector2 land{levRecInner.x + levRecInner.width / 2, levRecInner.y + bsU3};
    xblok block;
    block.rec = {land.x - 50, land.y - 20, 80, 80};
    dest.innerBloks.insert(dest.innerBloks.begin(), block);
    int steps = 0;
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
    for (frames = 1; frames <= 150; frames++) {
        upflood();
        if (frames % 3 == 0) surface.push_back(floodImg.x);
        if (frames % 10 == 0) fishA.push_back(fish1.x);
    }
    // Four surface pictures in turn: xl+W, xl+2W, xl+3W, then back to xl.
    EXPECT_FLOAT_EQ(surface[0], floodanim.xl + floodanim.W);
    EXPECT_FLOAT_EQ(surface[2], floodanim.xl + 3 * floodanim.W);
    EXPECT_FLOAT_EQ(surface[3], floodanim.xl);
    EXPECT_FLOAT_EQ(fishA[3], fishR.xl);
    for (float x : fishA) {
        EXPECT_GE(x, fishR.xl);
        EXPECT_LE(x, fishR.xl + fishR.W * fishR.frames);
    }
}

}  // namespace qh
