/*
 * Tests enemy movement in a single room: the moveFollow steering rule, one moveenemy step for a
 * given enemy index, and whole frames run through drawUpEnemies. Each test rebuilds the global
 * game state with freshRoom and puts enemies into level[0] with place. It then sets velocities and
 * timers by hand and checks what the step leaves behind: position, boxes, velocity and facing,
 * plus slime trails, mushroom shots, rock splits and contact damage. Walls come from levRecInner,
 * inner blocks from level[0].innerBloks, and a running anchorT holds every enemy in place. Results
 * depend on the seed given to seedRandom, so tests that hinge on random turns loop over several
 * seeds.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>

#include "enemies/enemies.hpp"
#include "enemies/movement.hpp"
#include "enemies/spawn.hpp"
#include "game/atlas.hpp"
#include "game/frame.hpp"
#include "game/helpers.hpp"
#include "game/state.hpp"

namespace qh {

namespace {

// Rebuilds the global game state for one room. It clears state, sets a 1280 x 720 screen, loads
// images and seeds the random source with seed so that turns and timers repeat. It then builds the
// enemy templates and makes room 0 current.
void freshRoom(uint64_t seed) {
    resetState();
    init();
    setScreenSize(1280, 720);
    makeimgs();
    seedRandom(seed);
    makeEnemyTypes();
    level.resize(1);
    roomNum = 0;
}

// The sounds played so far: enemy hits (either of the two hit sounds) and kills.
int64_t hitSounds() { return std::count_if(sfxPlayed.begin(), sfxPlayed.end(), [](int64_t i) { return i == 1 || i == 2; }); }
int64_t killSounds() { return std::count(sfxPlayed.begin(), sfxPlayed.end(), int64_t{7}); }

// Builds a square enemy at the kind's own size with its top-left at (x, y) and appends it to room
// 0. The returned reference points into the vector, so it is valid only until the next enemy is
// pushed there.
xenemy& place(const char* kind, float x, float y) {
    const float s = enemySize(kind);
    level[0].enemies.push_back(makeEnemyAt(kind, {x, y, s, s}));
    return level[0].enemies.back();
}

// A solid square obstacle whose drawn and collision rectangles are the same, for room 0's inner
// blocks.
xblok innerBlock(float x, float y, float side) {
    xblok b;
    b.name = "inner";
    b.rec = b.crec = {x, y, side, side};
    b.solid = true;
    return b;
}

// A switched-on room object that fills r with both rectangles; the tests tell footprints, trails
// and bombs apart only by name.
xblok roomObject(const char* name, Rectangle r) {
    xblok b;
    b.name = name;
    b.rec = b.crec = r;
    b.onoff = true;
    return b;
}

// The far edges use strict comparisons, so a box that exactly touches the right or bottom wall
// counts as outside.
bool insideRoom(Rectangle r) {
    return r.x >= levRecInner.x && r.y >= levRecInner.y && r.x + r.width < levRecInner.x + levRecInner.width &&
           r.y + r.height < levRecInner.y + levRecInner.height;
}

}  // namespace

// The cases expect the axis with the larger distance to move at full vel and the other axis scaled
// by its share. From (0, 0) to (10, 5) at 2 gives x = 2 and y = 2 * 5 / 10 = 1. From (0, 0) to (3,
// 12) at 4 gives y = 4 and x = 4 * 3 / 12 = 1.
TEST(MoveFollow, DominantAxisAtFullSpeedOtherInProportion) {
    struct Case { Vector2 from, to; float vel; Vector2 want; };
    const Case cases[] = {
        {{0, 0}, {10, 5}, 2, {2, 1}},
        {{10, 5}, {0, 0}, 2, {-2, -1}},
        {{0, 10}, {10, 5}, 2, {2, -1}},
        {{0, 0}, {3, 12}, 4, {1, 4}},
        {{3, 12}, {0, 0}, 4, {-1, -4}},
        {{3, 0}, {0, 12}, 4, {-1, 4}},
        {{0, 0}, {5, 5}, 2, {2, 2}},   // equal distances: both at full speed
        {{0, 0}, {0, 7}, 3, {0, 3}},
        {{0, 0}, {-7, 0}, 3, {-3, 0}},
        {{4, 4}, {4, 4}, 3, {0, 0}},   // already there: no direction, no 0 / 0
    };
    // Finiteness is checked on its own so that a NaN from the zero-distance case is reported as
    // such and not only as a value mismatch.
    for (const Case& c : cases) {
        const Vector2 v = moveFollow(c.from, c.to, c.vel);
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
        EXPECT_FLOAT_EQ(v.x, c.want.x) << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
        EXPECT_FLOAT_EQ(v.y, c.want.y) << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
    }
}

// A ghost at (500, 300) stepping by (2, -1) lands at (502, 299), and its centre, collision box and
// awareness box must all follow in the same step.
TEST(MoveEnemy, StepMovesTheBodyAndItsBoxes) {
    freshRoom(1);
    xenemy& g = place("ghost", 500, 300);
    g.velX = 2;
    g.velY = -1;
    moveenemy(0);
    const xenemy& e = level[0].enemies[0];
    EXPECT_FLOAT_EQ(e.rec.x, 502);
    EXPECT_FLOAT_EQ(e.rec.y, 299);
    // cnt is the body's centre, half of the 64-pixel ghost along each axis: (534, 331).
    EXPECT_FLOAT_EQ(e.cnt.x, 502 + 32);
    EXPECT_FLOAT_EQ(e.cnt.y, 299 + 32);
    // The ghost's collision box is inset by an eighth of its width: 502 + 8 = 510.
    EXPECT_FLOAT_EQ(e.crec.x, 502 + 64 * 0.125f);
    // The awareness box starts two collision-box widths left of the collision box; with a 48-wide
    // box that is 510 - 96 = 414.
    EXPECT_FLOAT_EQ(e.arec.x, e.crec.x - 2 * e.crec.width);
    // x dominates (2 against 1) and is positive, which the facing cases below map to 2.
    EXPECT_EQ(e.direc, 2);
}

// Every kind is pressed against the right wall and must keep its place when the step would cross
// it. How its velocity changes then depends on the kind, and fifty seeds cover the random turns.
TEST(MoveEnemy, BlockedStepsKeepThePlaceAndTurnByKind) {
    for (uint64_t seed = 1; seed <= 50; seed++) {
        freshRoom(seed);
        const float right = levRecInner.x + levRecInner.width;
        // Every kind pressed against the right wall, moving right and down.
        for (const char* kind : {"bat", "rabbit1", "rock", "ghost", "slime", "mushroom", "spikehog"}) {
            const float s = enemySize(kind);
            // Half a pixel from the wall, so a rightward step of a full vel leaves the room.
            xenemy& e = place(kind, right - s - 0.5f, 300);
            e.velX = e.vel;
            // The spikehog moves along one axis only, so it gets no vertical part.
            e.velY = kind == std::string("spikehog") ? 0 : e.vel / 2;
        }
        // A copy taken before any step, so each enemy is compared with its own starting state.
        const auto before = level[0].enemies;
        for (size_t i = 0; i < before.size(); i++) moveenemy(int64_t(i));
        for (size_t i = 0; i < before.size(); i++) {
            const xenemy& b = before[i];
            const xenemy& e = level[0].enemies[i];
            SCOPED_TRACE(e.name);
            // A blocked step leaves both coordinates as they were, not just the blocked one.
            EXPECT_FLOAT_EQ(e.rec.x, b.rec.x);
            EXPECT_FLOAT_EQ(e.rec.y, b.rec.y);
            if (e.name == "bat" || e.name == "rabbit1") {
                // Both components turn round, whichever side blocked.
                EXPECT_LT(e.velX, 0);
                // The downward part, vel / 2 before the step, must not stay positive.
                EXPECT_LE(e.velY, 0);
                EXPECT_GE(e.velX, -e.vel);
            } else if (e.name == "spikehog") {
                // The spikehog takes a new single axis at full speed: one component is zero and
                // the other is plus or minus vel.
                EXPECT_TRUE((e.velX == 0) != (e.velY == 0));
                EXPECT_FLOAT_EQ(std::fabs(e.velX + e.velY), e.vel);
            } else {
                // Other kinds may take any new horizontal velocity in [-vel, vel).
                EXPECT_GE(e.velX, -e.vel);
                EXPECT_LT(e.velX, e.vel);
            }
        }
    }
}

// Inner blocks stop flying kinds as well as walking ones.
TEST(MoveEnemy, InnerBlocksStopEveryKindFlyersToo) {
    freshRoom(2);
    level[0].innerBloks.push_back(innerBlock(600, 300, 64));
    // The 32-wide bat ends at 599, one pixel short of the block at 600, so a step of vel would
    // enter it.
    xenemy& bat = place("bat", 600 - 32 - 1, 310);
    bat.velX = bat.vel;
    bat.velY = 0;
    moveenemy(0);
    // It stays at 567 and turns back.
    EXPECT_FLOAT_EQ(level[0].enemies[0].rec.x, 600 - 33);
    EXPECT_LT(level[0].enemies[0].velX, 0);
}

// Facing follows the larger velocity component. The cases expect 2 for larger positive x, 4 for
// larger negative x, 3 for larger positive y and 1 for larger negative y. Ties go to y, and no
// motion gives 1.
TEST(MoveEnemy, FacingFollowsTheLargerComponent) {
    struct Case { float vx, vy; int64_t direc; };
    const Case cases[] = {{2, 1, 2}, {-2, 1, 4}, {1, 2, 3}, {1, -2, 1}, {1, 1, 3}, {0, 0, 1}, {-1, -1, 1}};
    for (const Case& c : cases) {
        // Each case rebuilds the room, so the bat is always at index 0 and starts fresh.
        freshRoom(3);
        xenemy& b = place("bat", 600, 300);
        b.velX = c.vx;
        b.velY = c.vy;
        moveenemy(0);
        EXPECT_EQ(level[0].enemies[0].direc, c.direc) << c.vx << "," << c.vy;
    }
}

// A slime whose T1 is 0 is due to lay a trail, and the trail appears only when the step actually
// moves it.
TEST(MoveEnemy, SlimeLaysATrailOnlyOnASuccessfulStep) {
    freshRoom(4);
    xenemy& s = place("slime", 600, 300);
    s.velX = 1;
    s.velY = 0;
    s.T1 = 0;
    moveenemy(0);
    ASSERT_EQ(level[0].etc.size(), 1u);
    const xblok& t = level[0].etc[0];
    const xenemy& e = level[0].enemies[0];
    EXPECT_EQ(t.name, "slimetrail");
    EXPECT_TRUE(t.onoff);
    // A new trail starts at 0.7 fade under the slime's body. Its collision box is inset by an
    // eighth and is three quarters wide: for a 64-wide slime, x + 8 and width 48.
    EXPECT_FLOAT_EQ(t.fade, 0.7f);
    EXPECT_FLOAT_EQ(t.rec.x, e.rec.x);
    EXPECT_FLOAT_EQ(t.crec.x, e.rec.x + e.rec.width / 8);
    EXPECT_FLOAT_EQ(t.crec.width, e.rec.width * 0.75f);
    EXPECT_FLOAT_EQ(t.img.width, splats[0].width);
    EXPECT_GT(t.color.g, t.color.r);
    // Laying the trail rewinds T1 to between half a second and two seconds of frames.
    EXPECT_GE(e.T1, fps / 2);
    EXPECT_LT(e.T1, 2 * fps);

    // Against the wall the due trail waits.
    level[0].etc.clear();
    xenemy& w = level[0].enemies[0];
    // Half a pixel from the right wall, so the step of 2 is blocked.
    w.rec.x = levRecInner.x + levRecInner.width - w.rec.width - 0.5f;
    w.velX = 2;
    w.T1 = 0;
    moveenemy(0);
    EXPECT_TRUE(level[0].etc.empty());
    // T1 is left at 0 and not rewound when no trail is laid.
    EXPECT_EQ(level[0].enemies[0].T1, 0);
}

// With T1 at 0, a mushroom fires one shot with dmg 0 from its centre straight at the player's
// centre, and mods.invisible does not stop it.
TEST(MoveEnemy, MushroomShootsAtThePlayerEvenWhenInvisible) {
    for (bool invisible : {false, true}) {
        freshRoom(5);
        mods.invisible = invisible;
        pl.cnt = {900, 500};
        xenemy& m = place("mushroom", 600, 300);
        m.velX = 0.5f;
        m.velY = 0;
        m.T1 = 0;
        moveenemy(0);
        // Exactly one shot in each pass of the loop, since freshRoom rebuilds the state between
        // them.
        ASSERT_EQ(enProj.size(), 1u);
        const xproj& p = enProj[0];
        const xenemy& e = level[0].enemies[0];
        EXPECT_EQ(p.name, "mushbull");
        EXPECT_TRUE(p.onoff);
        EXPECT_EQ(p.dmg, 0);
        EXPECT_FLOAT_EQ(p.cnt.x, e.cnt.x);
        // The shot is bsU2 wide and centred on the mushroom horizontally.
        EXPECT_FLOAT_EQ(p.rec.width, bsU2);
        EXPECT_FLOAT_EQ(p.rec.x + p.rec.width / 2, e.cnt.x);
        // The aim uses moveFollow at speed bsU / 5. The player at (900, 500) lies to the right, so
        // velx is positive.
        const Vector2 aim = moveFollow(e.cnt, pl.cnt, bsU / 5);
        EXPECT_FLOAT_EQ(p.velx, aim.x);
        EXPECT_FLOAT_EQ(p.vely, aim.y);
        EXPECT_GT(p.velx, 0);
        EXPECT_FLOAT_EQ(p.img.x, mushBull.xl);
        // After firing, T1 is reset to at least two seconds of frames.
        EXPECT_GE(e.T1, 2 * fps);
    }
}

// A ghost switches to chasing the player only when the player's rectangle meets its awareness box
// arec and the player is not invisible; otherwise it keeps its own course.
TEST(MoveEnemy, GhostsChaseAPlayerInTheirAwarenessUnlessInvisible) {
    struct Case {
        const char* what;
        bool invisible;
        Vector2 player;  // the player's top-left corner
        bool chases;
    };
    const Case cases[] = {
        {"near and seen", false, {700, 330}, true},
        {"near but invisible", true, {700, 330}, false},
        {"seen but outside the awareness box", false, {1100, 600}, false},
    };
    for (const Case& c : cases) {
        freshRoom(6);
        mods.invisible = c.invisible;
        // With the ghost at x 600, its awareness box spans about x 512 to 752, so a player at 700
        // is inside and one at 1100 is not.
        xenemy& g = place("ghost", 600, 300);
        g.velX = -1;
        g.velY = 0;
        pl.rec = {c.player.x, c.player.y, 32, 32};
        pl.cnt = {c.player.x + 16, c.player.y + 16};
        moveenemy(0);
        const xenemy& e = level[0].enemies[0];
        // This checks the case table, not the behaviour: the overlap must match the near or far
        // placement each case intends.
        ASSERT_EQ(CheckCollisionRecs(e.arec, pl.rec), c.player.x < 1000) << c.what << ": the box as the case assumes";
        // The player's centre (716, 346) against the ghost's centre near (632, 332): x dominates
        // by about 84 to 14, so the chase runs at full vel in x.
        if (c.chases) {
            const Vector2 v = moveFollow(e.cnt, pl.cnt, e.vel);
            EXPECT_FLOAT_EQ(e.velX, v.x) << c.what;
            EXPECT_FLOAT_EQ(e.velY, v.y) << c.what;
            EXPECT_FLOAT_EQ(e.velX, e.vel) << c.what;
        } else {
            // Without a chase, the velocity set before the step is left untouched.
            EXPECT_FLOAT_EQ(e.velX, -1) << c.what;
            EXPECT_FLOAT_EQ(e.velY, 0) << c.what;
        }
    }
}

// A rock with spawnN set splits off new rocks over time and uses up one count per split. After
// 6000 frames a count of 3 gives exactly three new rocks, and none of these split again.
TEST(MoveEnemy, RocksSplitAtMostSpawnNTimesAndSplitOffsNever) {
    for (uint64_t seed = 1; seed <= 5; seed++) {
        freshRoom(seed);
        xenemy& r = place("rock", 700, 350);
        r.spawnN = 3;
        // The loop runs far longer than three splits need, so a fourth split would show.
        for (int64_t f = 1; f <= 6000; f++) {
            frames = f;
            drawUpEnemies();
        }
        const auto& list = level[0].enemies;
        // The original rock and its three split-offs.
        EXPECT_EQ(list.size(), 4u);
        EXPECT_EQ(list[0].spawnN, 0);
        for (size_t i = 1; i < list.size(); i++) {
            EXPECT_EQ(list[i].name, "rock");
            EXPECT_EQ(list[i].spawnN, 0);
            // Split-offs start at the rock template's full health of 3.
            EXPECT_EQ(list[i].hp, 3);
        }
    }
}

// One moveenemy step against each power-up that can touch an enemy. It checks hit points lost,
// kill state, sounds and effects for several kinds, with and without hppause protection.
TEST(MoveEnemy, ContactPowerUps) {
    struct Case {
        const char* what;
        const char* kind;
        int32_t hppause;
        int64_t lost;  // hit points lost
        bool off;
    };
    // Flying kinds (bat, ghost) escape ground effects. A positive hppause blocks footprints, fire
    // trail and orbs but not an air bomb, which kills outright: the slime loses all 5 hit points
    // and the bat its 2.
    const Case cases[] = {
        {"footprints", "slime", 0, 1, false},
        {"footprints", "bat", 0, 0, false},     // flyers float over footprints
        {"footprints", "slime", 10, 0, false},  // protected
        {"flamefiretrail", "spikehog", 0, 1, false},
        {"flamefiretrail", "ghost", 0, 0, false},
        {"flamefiretrail", "slime", 10, 0, false},
        {"airbomb", "slime", 10, 5, true},      // protection does not stop a bomb
        {"airbomb", "bat", 0, 2, true},
        {"orb1", "slime", 0, 1, false},
        {"orb2", "slime", 0, 2, false},         // both orbs hit in the same frame
        {"orb1", "slime", 10, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " on " + c.kind);
        freshRoom(7);
        xenemy& e = place(c.kind, 600, 300);
        // A small velocity so the enemy takes a step; the 160-pixel area around (600, 300) covers
        // the enemy before and after it.
        e.velX = e.velY = 0.5f;
        e.hppause = c.hppause;
        const Rectangle area{560, 260, 160, 160};
        const std::string w = c.what;
        if (w == "footprints") {
            mods.socks = true;
            level[0].etc.push_back(roomObject("footprints", area));
            level[0].etc.push_back(roomObject("footprints", area));  // one hit, not two
        } else if (w == "flamefiretrail") {
            mods.firetrail = true;
            level[0].etc.push_back(roomObject("flamefiretrail", area));
        } else if (w == "airbomb") {
            mods.airstrike = true;
            level[0].etc.push_back(roomObject("airbomb", area));
            level[0].etc.push_back(roomObject("airbomb", area));  // killed once, not twice
        } else {
            mods.orbital = true;
            mods.orbitalN = w == "orb2" ? 2 : 1;
            // Both orb rectangles sit on the enemy, and orbitalN decides whether the second one
            // counts.
            pl.orbrec1 = area;
            pl.orbrec2 = area;
        }
        moveenemy(0);
        const xenemy& a = level[0].enemies[0];
        EXPECT_EQ(a.hp, a.hpmax - c.lost);
        EXPECT_EQ(a.off, c.off);
        EXPECT_EQ(killSounds(), c.off ? 1 : 0);
        // A kill plays the kill sound and no hit sound; each non-lethal point lost plays one hit
        // sound.
        EXPECT_EQ(hitSounds(), c.off ? 0 : c.lost);
        // The one effect added is the death effect, and it appears only on a kill.
        EXPECT_EQ(fx.size(), c.off ? 1u : 0u);
        if (c.lost > 0 && !c.off) {
            // A hit the enemy survives leaves half a second of protection.
            EXPECT_EQ(a.hppause, fps / 2);
        }
    }
}

// Long random runs at level 5 hardcore with six inner blocks: over 5000 frames, no enemy may leave
// the room or overlap a block.
TEST(MoveEnemy, LongRunsStayInsideTheRoomAndOutOfInnerBlocks) {
    for (uint64_t seed = 1; seed <= 4; seed++) {
        freshRoom(seed);
        levelnum = 5;
        hardcore = true;
        for (float x : {500.f, 700.f, 850.f})
            for (float y : {150.f, 400.f}) level[0].innerBloks.push_back(innerBlock(x, y, 64));
        // Placement search for makeroomenemies: it tries up to 500 random squares of side wid
        // inside the room and returns the first that is clear of every inner block, or a not-found
        // result.
        const auto freeSpot = [](float wid, int64_t) {
            for (int i = 0; i < 500; i++) {
                const Rectangle r{levRecInner.x + rF32(0, 1) * (levRecInner.width - wid),
                                  levRecInner.y + rF32(0, 1) * (levRecInner.height - wid), wid, wid};
                bool clear = true;
                for (const xblok& b : level[0].innerBloks) clear &= !CheckCollisionRecs(r, b.crec);
                if (clear) return xfound{r, true};
            }
            return xfound{{}, false};
        };
        // Three calls add three rounds of enemies, more than ten in all.
        for (int i = 0; i < 3; i++) makeroomenemies(0, freeSpot);
        ASSERT_GT(level[0].enemies.size(), 10u);
        pl.rec = {640, 330, 32, 32};
        pl.cnt = {656, 346};
        for (int64_t f = 1; f <= 5000; f++) {
            frames = f;
            drawUpEnemies();
            // Mushroom shots are dropped every frame; only the enemy bodies are checked here.
            enProj.clear();
            for (const xenemy& e : level[0].enemies) {
                // ASSERT stops at the first escape, so a stuck enemy does not report one failure
                // per frame.
                ASSERT_TRUE(insideRoom(e.rec)) << e.name << " frame " << f;
                for (const xblok& b : level[0].innerBloks)
                    ASSERT_FALSE(CheckCollisionRecs(e.rec, b.crec)) << e.name << " frame " << f;
            }
        }
        EXPECT_GT(level[0].etc.size(), 10u);  // the slimes kept laying trails
    }
}

// With anchorT running, 50 frames of drawUpEnemies must leave every enemy where it was. That means
// no step, no damage from the footprints under the slime, no rock split and no slime trail, even
// though both timers are due.
TEST(MoveEnemy, AnchorHoldsEveryEnemy) {
    freshRoom(8);
    mods.socks = true;
    level[0].etc.push_back(roomObject("footprints", {560, 260, 160, 160}));
    xenemy& s = place("slime", 600, 300);
    s.velX = 1;
    s.T1 = 0;
    // T1 at 0 makes the rock's split due at once, so only the anchor holds it back.
    place("rock", 620, 320).T1 = 0;
    // 100 frames of anchor outlast the 50-frame loop.
    anchorT = 100;
    const auto before = level[0].enemies;
    for (int64_t f = 1; f <= 50; f++) {
        frames = f;
        drawUpEnemies();
    }
    ASSERT_EQ(level[0].enemies.size(), before.size());  // no split
    for (size_t i = 0; i < before.size(); i++) {
        EXPECT_FLOAT_EQ(level[0].enemies[i].rec.x, before[i].rec.x);
        EXPECT_EQ(level[0].enemies[i].hp, before[i].hp);
    }
    EXPECT_EQ(level[0].etc.size(), 1u);  // no slime trail
}

// The anchor holds for its time only: the frame's timers run it down and the
// enemies move again once it is out.
TEST(MoveEnemy, AnchorRunsOutAndEnemiesMoveAgain) {
    freshRoom(9);
    xenemy& b = place("bat", 600, 300);
    b.velX = b.velY = b.vel;
    // Two seconds of anchor; the loop below runs exactly that many frames, with timers() counting
    // it down once per frame.
    anchorT = 2 * fps;
    const float x0 = b.rec.x;
    int64_t f = 0;
    for (; f < 2 * fps; f++) {
        frames = f + 1;
        drawUpEnemies();
        timers();
    }
    // Each timers() call took one frame off, so it ends at exactly 0.
    EXPECT_EQ(anchorT, 0);
    EXPECT_FLOAT_EQ(level[0].enemies[0].rec.x, x0) << "held while the anchor lasts";
    // Five more frames let a bat moving at full speed on both axes shift its x.
    for (; f < 2 * fps + 5; f++) {
        frames = f + 1;
        drawUpEnemies();
        timers();
    }
    EXPECT_NE(level[0].enemies[0].rec.x, x0) << "moves again once it is out";
}

}  // namespace qh
