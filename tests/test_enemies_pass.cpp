/*
 * Checks what one drawUpEnemies pass does to the current room's enemy list. It covers sword hits
 * and their protection window, and kills that leave the enemy marked off for one pass before it is
 * removed. It also covers contact damage to the player, removal that keeps order, rooms other than
 * roomNum left frozen, and sprite animation. Enemies are placed with still so random steering
 * cannot move them, swingOver arms the player's attack, and pass raises the frame counter before
 * each drawUpEnemies call.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "combat/effects.hpp"
#include "enemies/enemies.hpp"
#include "enemies/spawn.hpp"
#include "game/atlas.hpp"
#include "game/frame.hpp"
#include "game/helpers.hpp"
#include "game/state.hpp"

namespace qh {

namespace {

// Rebuilds global state as the movement tests do, but with a chosen number of rooms so inactive
// rooms can be tested.
void freshRoom(uint64_t seed, size_t rooms = 1) {
    resetState();
    init();
    setScreenSize(1280, 720);
    makeimgs();
    seedRandom(seed);
    makeEnemyTypes();
    level.resize(rooms);
    roomNum = 0;
}

// The sounds played so far: enemy hits (either of the two hit sounds) and kills.
int64_t hitSounds() { return std::count_if(sfxPlayed.begin(), sfxPlayed.end(), [](int64_t i) { return i == 1 || i == 2; }); }
int64_t killSounds() { return std::count(sfxPlayed.begin(), sfxPlayed.end(), int64_t{7}); }

// An enemy that stands still: no speed, so no random turn can move it.
xenemy& still(const char* kind, float x, float y, size_t room = 0) {
    const float s = enemySize(kind);
    xenemy e = makeEnemyAt(kind, {x, y, s, s});
    e.vel = e.velX = e.velY = 0;
    // No splits, so a rock stays a single entry in the list.
    e.spawnN = 0;
    level[room].enemies.push_back(e);
    return level[room].enemies.back();
}

// Puts the player mid-attack with damage dmg over rectangle r; it stays armed until a test clears
// pl.atk.
void swingOver(Rectangle r, int64_t dmg) {
    pl.atk = true;
    pl.atkDMG = dmg;
    pl.atkrec = r;
}

// frames is raised before each call, so a test starting from 0 sees frames 1, 2, 3 and so on.
void pass(int64_t n = 1) {
    for (int64_t i = 0; i < n; i++) {
        frames++;
        drawUpEnemies();
    }
}

}  // namespace

TEST(EnemyPass, SwordHitsOncePerProtectionUntilTheKill) {
    freshRoom(1);
    xenemy& e = still("slime", 600, 300);  // 5 hit points
    swingOver(e.rec, 1);
    std::vector<int64_t> hitFrames;
    int64_t hp = 5;
    for (int64_t f = 1; f <= 200 && !level[0].enemies.empty(); f++) {
        pass();
        if (level[0].enemies.empty()) break;
        if (level[0].enemies[0].hp != hp) {
            hp = level[0].enemies[0].hp;
            // Records the pass on which hp changed. The first swing lands on pass 1, and each
            // later one lands 30 passes on, once the last protection has run out.
            hitFrames.push_back(f);
        }
    }
    // Half a second of protection between hits.
    EXPECT_EQ(hitFrames, (std::vector<int64_t>{1, 31, 61, 91, 121}));
    // Four hit sounds, then the kill sound, as played.
    ASSERT_EQ(sfxPlayed.size(), 5u);
    EXPECT_EQ(hitSounds(), 4);
    EXPECT_EQ(sfxPlayed.back(), 7);
    EXPECT_TRUE(level[0].enemies.empty());  // gone on the pass after the kill
    ASSERT_EQ(fx.size(), 1u);
    EXPECT_EQ(fx[0].name, "fxEnemy");
    // The effect is centred on the dead slime: 600 + 64 / 2.
    EXPECT_FLOAT_EQ(fx[0].cnt.x, 600 + 32);
}

TEST(EnemyPass, KilledEnemyStaysUntilTheNextPassThenGoes) {
    freshRoom(2);
    xenemy& e = still("bat", 600, 300);
    swingOver(e.rec, 3);  // 2 hit points: one blow kills
    pass();
    ASSERT_EQ(level[0].enemies.size(), 1u);
    EXPECT_TRUE(level[0].enemies[0].off);
    // 2 - 3 leaves -1, so hp is not clamped at zero.
    EXPECT_EQ(level[0].enemies[0].hp, -1);
    pass();
    EXPECT_TRUE(level[0].enemies.empty());
    EXPECT_EQ(killSounds(), 1);
}

TEST(EnemyPass, OneSwingHurtsEveryEnemyUnderItAndOnlyWhileAttacking) {
    freshRoom(3);
    still("rock", 600, 300);
    still("spikehog", 640, 300);
    still("ghost", 900, 500);  // out of reach
    // The swing covers x 590 to 710 and y 290 to 370. The rock at 600 and the spikehog at 640 lie
    // under it; the ghost at 900 does not.
    swingOver({590, 290, 120, 80}, 1);
    pl.atk = false;
    pass();
    for (const xenemy& e : level[0].enemies) EXPECT_EQ(e.hp, e.hpmax) << e.name;
    pl.atk = true;
    pass();
    // Each loses one point: the rock 3 to 2 and the spikehog 5 to 4, while the ghost keeps its 4.
    EXPECT_EQ(level[0].enemies[0].hp, 2);
    EXPECT_EQ(level[0].enemies[1].hp, 4);
    EXPECT_EQ(level[0].enemies[2].hp, 4);
    EXPECT_EQ(level[0].enemies[0].hppause, fps / 2);
}

TEST(EnemyPass, ContactHurtsThePlayerThroughTheCollisionBoxesEvenWhenAnchored) {
    struct Case { Rectangle plcrec; bool anchored; int64_t hpAfter; };
    // A mushroom at (600, 300): body 64 x 64, collision box its lower half.
    const Case cases[] = {
        {{610, 340, 20, 20}, false, 2},
        {{610, 340, 20, 20}, true, 2},
        {{610, 302, 20, 20}, false, 3},  // over the cap only: no contact
        {{800, 500, 20, 20}, false, 3},
    };
    for (const Case& c : cases) {
        freshRoom(9);
        still("mushroom", 600, 300);
        pl.hp = pl.hpmax = 3;
        // The mushroom's collision box runs from y 332 to 364, so a player box at y 340 overlaps
        // it and one from 302 to 322 does not.
        pl.crec = c.plcrec;
        // A long anchor freezes the mushroom, yet touching it still hurts.
        anchorT = c.anchored ? 500 : 0;
        pass(10);  // the player's protection after the first hit holds the rest
        EXPECT_EQ(pl.hp, c.hpAfter) << c.plcrec.y << (c.anchored ? " anchored" : "");
    }
}

TEST(EnemyPass, SwordReachesTheBodyNotJustTheCollisionBox) {
    freshRoom(4);
    xenemy& e = still("mushroom", 600, 300);
    // Only the top half of the body, above the collision box.
    swingOver({600, 300, 64, 20}, 1);
    // The swing misses the collision box, which starts at y 332, so any damage must come from the
    // body rectangle.
    ASSERT_FALSE(CheckCollisionRecs(pl.atkrec, e.crec));
    pass();
    EXPECT_EQ(level[0].enemies[0].hp, 4);
}

TEST(EnemyPass, RemovalKeepsTheOrderOfTheSurvivors) {
    freshRoom(5);
    const char* kinds[] = {"rock", "bat", "slime", "ghost", "spikehog", "rabbit1"};
    float x = 450;
    for (const char* k : kinds) {
        still(k, x, 300);
        x += 80;
    }
    // Two dead neighbours and the last one.
    level[0].enemies[1].off = true;
    level[0].enemies[2].off = true;
    level[0].enemies[5].off = true;
    // One pass drops the three marked entries.
    pass();
    std::vector<std::string> names;
    for (const xenemy& e : level[0].enemies) names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"rock", "ghost", "spikehog"}));
}

TEST(EnemyPass, OtherRoomsWaitUnchangedAndKeepTheirSurvivors) {
    freshRoom(6, 2);
    for (size_t r = 0; r < 2; r++) {
        for (float x : {500.f, 700.f}) {
            xenemy e = makeEnemyAt("slime", {x, 300, 64, 64});
            e.T1 = 50;
            level[r].enemies.push_back(e);
        }
    }
    swingOver(level[0].enemies[0].rec, 5);
    pass(2);  // kills the first slime of room 0, then removes it
    ASSERT_EQ(level[0].enemies.size(), 1u);
    const auto waiting = level[1].enemies;
    const auto survivors = level[0].enemies;
    pl.atk = false;
    roomNum = 1;
    // While room 1 is current, room 0's survivor must neither move nor count down its timer for
    // 100 passes.
    pass(100);
    EXPECT_EQ(level[0].enemies.size(), 1u);
    EXPECT_FLOAT_EQ(level[0].enemies[0].rec.x, survivors[0].rec.x);
    EXPECT_EQ(level[0].enemies[0].T1, survivors[0].T1);
    roomNum = 0;
    pass();
    EXPECT_EQ(level[0].enemies.size(), 1u);
    // Back in room 0, one pass takes one frame off T1.
    EXPECT_EQ(level[0].enemies[0].T1, survivors[0].T1 - 1);
    // The copy of room 1 taken earlier held both of its slimes, so the kill in room 0 touched only
    // room 0.
    EXPECT_EQ(waiting.size(), 2u);
}

TEST(EnemyPass, AnchoredEnemiesHoldStillButAnimateAndCanBeHit) {
    freshRoom(7);
    xenemy b = makeEnemyAt("bat", {600, 300, 32, 32});
    b.velX = b.velY = 1;
    level[0].enemies.push_back(b);
    anchorT = 1000;
    frames = 0;
    std::vector<float> strip;
    for (int i = 0; i < 40; i++) {
        pass();
        // Samples the sprite x on frames 8, 16 and so on up to 40; the strip advances 16 pixels
        // every 8 frames and wraps after four.
        if (frames % 8 == 0) strip.push_back(level[0].enemies[0].img.x);
    }
    const float x0 = b.xImg;
    // Four frames, then back to the first.
    EXPECT_EQ(strip, (std::vector<float>{x0 + 16, x0 + 32, x0 + 48, x0, x0 + 16}));
    // Still at its start despite a velocity of 1 on both axes.
    EXPECT_FLOAT_EQ(level[0].enemies[0].rec.x, 600);
    swingOver(level[0].enemies[0].rec, 1);
    pass();
    // Anchored enemies can still be hit: the bat's 2 becomes 1.
    EXPECT_EQ(level[0].enemies[0].hp, 1);
}

TEST(EnemyPass, AnimationPicksTheStripByKindAndFacing) {
    freshRoom(8);
    anchorT = 1000;  // keep the facings as set
    struct RabbitCase { int64_t direc; int row; };
    // Facings 3, 1, 2 and 4 select rabbit rows 0 to 3, each rabbit1.W pixels below the last.
    const RabbitCase rows[] = {{3, 0}, {1, 1}, {2, 2}, {4, 3}};
    for (const RabbitCase& c : rows) {
        level[0].enemies.clear();
        xenemy& r = still("rabbit1", 600, 300);
        r.direc = c.direc;
        pass();
        EXPECT_FLOAT_EQ(level[0].enemies[0].img.y, rabbit1.yt + c.row * rabbit1.W) << c.direc;
    }
    for (float vx : {1.f, -1.f, 0.f}) {
        level[0].enemies.clear();
        xenemy& g = still("ghost", 600, 300);
        g.velX = vx;
        pass();
        const xenemy& e = level[0].enemies[0];
        // Ghosts use their right-facing frame only for a positive velX; zero counts as left.
        EXPECT_FLOAT_EQ(e.img.y, vx > 0 ? e.imgr.y : e.imgl.y);
        EXPECT_FLOAT_EQ(e.img.x, vx > 0 ? e.imgr.x : e.imgl.x);
    }
}

}  // namespace qh
