/*
 * Tests enemy creation: the per-kind templates from makeEnemyTypes, the per-kind setup in
 * makeEnemyAt, and the kinds and counts makeroomenemies picks for each levelnum and hardcore
 * setting. It also checks where full levels from makelevel put their enemies. makeroomenemies
 * takes a placement search that returns an xfound, a rectangle and a found flag. The tests pass
 * fixed searches to control placement and use many seeds to cover the random draws.
 */
#include <gtest/gtest.h>

#include "world_fixture.hpp"

#include <cmath>
#include <map>
#include <set>
#include <string>

#include "dungeon/level.hpp"
#include "enemies/spawn.hpp"
#include "game/atlas.hpp"
#include "game/frame.hpp"
#include "game/helpers.hpp"
#include "game/state.hpp"

namespace qh {

namespace {

// Delegates to freshWorldWithSprites.
void freshWorld(uint64_t seed) { freshWorldWithSprites(seed); }

// A search that always finds a square well inside the room.
xfound findOpen(float wid, int64_t) { return {{levRecInner.x + 100, levRecInner.y + 120, wid, wid}, true}; }
// A search whose square touches the room's left edge.
xfound findAtLeftEdge(float wid, int64_t) { return {{levRecInner.x, levRecInner.y + 120, wid, wid}, true}; }
// A search that always reports failure; its rectangle must be ignored.
xfound findNothing(float wid, int64_t) { return {{levRecInner.x + 100, levRecInner.y + 100, wid, wid}, false}; }

// Counts enemies by name; kinds missing from the list get no entry.
std::map<std::string, int> countKinds(const std::vector<xenemy>& list) {
    std::map<std::string, int> n;
    for (const xenemy& e : list) n[e.name]++;
    return n;
}

}  // namespace

// The template table gives size, health, speed, sprite rectangles and frame counts for each kind.
// Every template starts at x 0 with full white tint, full fade, no motion, zero timers and no
// splits.
TEST(EnemyTypes, TemplatesAsTabled) {
    freshWorld(1);
    makeEnemyTypes();
    struct Case {
        const xenemy* t;
        const char* name;
        float size;
        int64_t hp;
        float vel;
        Rectangle img, imgl, imgr;
        float xImg, xImg2;
        int64_t frameNum;
    };
    const Case cases[] = {
        {&enSpikes, "spikehog", 64, 5, 16.f / 5, {0, 404, 44, 44}, {}, {}, 0, 0, 15},
        {&enGhost, "ghost", 64, 4, 16.f / 5, {454, 506, 44, 44}, {4, 506, 44, 44}, {454, 506, 44, 44}, 4, 454, 9},
        {&enSlime, "slime", 64, 5, 16.f / 5, {458, 556, 44, 44}, {4, 556, 44, 44}, {458, 556, 44, 44}, 4, 458, 9},
        {&enRock, "rock", 48, 3, 4, {318, 608, 22, 22}, {4, 608, 22, 22}, {318, 608, 22, 22}, 4, 318, 13},
        {&enMushroom, "mushroom", 64, 5, 16.f / 5, {4, 668, 32, 32}, {4, 634, 32, 32}, {4, 668, 32, 32}, 4, 4, 13},
    };
    auto same = [](Rectangle a, Rectangle b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    };
    for (const Case& c : cases) {
        const xenemy& t = *c.t;
        SCOPED_TRACE(c.name);
        EXPECT_EQ(t.name, c.name);
        EXPECT_FLOAT_EQ(t.rec.width, c.size);
        EXPECT_FLOAT_EQ(t.rec.height, c.size);
        EXPECT_FLOAT_EQ(t.rec.x, 0);
        EXPECT_EQ(t.hp, c.hp);
        EXPECT_EQ(t.hpmax, c.hp);
        EXPECT_FLOAT_EQ(t.vel, c.vel);
        EXPECT_TRUE(same(t.img, c.img));
        EXPECT_TRUE(same(t.imgl, c.imgl));
        EXPECT_TRUE(same(t.imgr, c.imgr));
        EXPECT_FLOAT_EQ(t.xImg, c.xImg);
        EXPECT_FLOAT_EQ(t.xImg2, c.xImg2);
        EXPECT_EQ(t.frameNum, c.frameNum);
        // A sum of 4 * 255 means every channel is 255.
        EXPECT_EQ(t.col.r + t.col.g + t.col.b + t.col.a, 4 * 255);
        EXPECT_FLOAT_EQ(t.fade, 1);
        EXPECT_FLOAT_EQ(t.velX, 0);
        EXPECT_EQ(t.T1, 0);
        EXPECT_EQ(t.spawnN, 0);
        // Templates never fly; flying is set when makeEnemyAt builds a ghost or bat.
        EXPECT_FALSE(t.fly);
    }
}

// Over 300 seeds per case, records which kinds appear and the most of each in one room. Slimes
// come from level 2, ghosts from 4 and mushrooms from 5; hardcore raises their maximum to 3 and
// the rock-or-spikehog count to 2.
TEST(MakeEnemies, KindsAndCountsPerLevelAndHardcore) {
    struct Case {
        int64_t levelnum;
        bool hardcore;
        std::set<std::string> kinds;
        int maxMushroom, maxGhost, maxSlime, rockOrSpikehog;
    };
    const std::set<std::string> base{"rock", "spikehog", "bat", "rabbit1"};
    auto with = [&](std::initializer_list<const char*> more) {
        std::set<std::string> s = base;
        for (const char* k : more) s.insert(k);
        return s;
    };
    const Case cases[] = {
        {1, false, base, 0, 0, 0, 1},
        {1, true, base, 0, 0, 0, 2},
        {2, false, with({"slime"}), 0, 0, 1, 1},
        {3, true, with({"slime"}), 0, 0, 3, 2},
        {4, false, with({"slime", "ghost"}), 0, 1, 1, 1},
        {4, true, with({"slime", "ghost"}), 0, 3, 3, 2},
        {5, false, with({"slime", "ghost", "mushroom"}), 1, 1, 1, 1},
        {5, true, with({"slime", "ghost", "mushroom"}), 3, 3, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.levelnum) + (c.hardcore ? " hardcore" : ""));
        std::set<std::string> seen;
        std::map<std::string, int> most;
        for (uint64_t seed = 1; seed <= 300; seed++) {
            freshWorld(seed);
            levelnum = c.levelnum;
            hardcore = c.hardcore;
            makeEnemyTypes();
            level.resize(1);
            makeroomenemies(0, findOpen);
            const auto n = countKinds(level[0].enemies);
            for (const auto& [k, v] : n) {
                seen.insert(k);
                most[k] = std::max(most[k], v);
            }
            // The rock-or-spikehog step always makes one when there is room.
            const int rs = (n.count("rock") ? n.at("rock") : 0) + (n.count("spikehog") ? n.at("spikehog") : 0);
            // rs must be exact for every seed, not just a maximum.
            EXPECT_EQ(rs, c.rockOrSpikehog);
        }
        EXPECT_EQ(seen, c.kinds);
        EXPECT_EQ(most["mushroom"], c.maxMushroom);
        EXPECT_EQ(most["ghost"], c.maxGhost);
        EXPECT_EQ(most["slime"], c.maxSlime);
        // Bats and rabbits reach two per room at every level.
        EXPECT_EQ(most["bat"], 2);
        EXPECT_EQ(most["rabbit1"], 2);
    }
}

TEST(MakeEnemies, BatsAndRabbitsComeInPairsOnlyAfterAFirstCoin) {
    std::map<int, int> bats, rabbits;
    const int rooms = 4000;
    freshWorld(11);
    makeEnemyTypes();
    level.resize(1);
    // 4000 rooms from a single seed, each cleared before it is refilled.
    for (int r = 0; r < rooms; r++) {
        level[0].enemies.clear();
        makeroomenemies(0, findOpen);
        const auto n = countKinds(level[0].enemies);
        bats[n.count("bat") ? n.at("bat") : 0]++;
        rabbits[n.count("rabbit1") ? n.at("rabbit1") : 0]++;
    }
    for (auto* m : {&bats, &rabbits}) {
        // Expected shares: half the rooms have none, a quarter have one and a quarter have two,
        // each within 3 percentage points.
        EXPECT_NEAR(double((*m)[0]) / rooms, 0.50, 0.03);
        EXPECT_NEAR(double((*m)[1]) / rooms, 0.25, 0.03);
        EXPECT_NEAR(double((*m)[2]) / rooms, 0.25, 0.03);
    }
}

TEST(MakeEnemies, RabbitsStayOffTheTopAndLeftEdgesAndFailedSearchesAddNothing) {
    for (uint64_t seed = 1; seed <= 100; seed++) {
        freshWorld(seed);
        levelnum = 5;
        hardcore = true;
        makeEnemyTypes();
        level.resize(2);
        // Every candidate lies on the left edge, so no rabbit may be placed; room 1, with a search
        // that always fails, must stay empty.
        makeroomenemies(0, findAtLeftEdge);
        EXPECT_EQ(countKinds(level[0].enemies).count("rabbit1"), 0u);
        EXPECT_FALSE(level[0].enemies.empty());  // the other kinds do not mind the edge
        makeroomenemies(1, findNothing);
        EXPECT_TRUE(level[1].enemies.empty());
    }
}

TEST(MakeEnemies, PerKindSetUp) {
    freshWorld(21);
    makeEnemyTypes();
    const Rectangle at{400, 200, 0, 0};
    std::set<int64_t> spawnNs;
    std::set<unsigned> rabbitReds;
    // 400 draws per kind cover the random ranges widely: velocities within [-vel, vel], rock
    // spawnN and rabbit tint.
    for (int i = 0; i < 400; i++) {
        for (const char* kind : {"mushroom", "ghost", "slime", "rock", "spikehog", "bat", "rabbit1"}) {
            SCOPED_TRACE(kind);
            const float s = enemySize(kind);
            const xenemy e = makeEnemyAt(kind, {at.x, at.y, s, s});
            const Rectangle& r = e.rec;
            EXPECT_EQ(e.name, kind);
            EXPECT_EQ(e.hp, e.hpmax);
            EXPECT_FLOAT_EQ(e.fade, 1);
            EXPECT_FALSE(e.off);
            EXPECT_GE(e.velX, -e.vel);
            EXPECT_LT(e.velX, e.vel + 1e-6f);
            EXPECT_GE(e.velY, -e.vel);
            EXPECT_LT(e.velY, e.vel + 1e-6f);
            const std::string k = kind;
            EXPECT_EQ(e.fly, k == "ghost" || k == "bat");
            // Collision boxes by kind: the lower half for mushroom and spikehog, and the lower two
            // thirds for slime and rock. The ghost's box is inset by an eighth, and its awareness
            // box starts two box widths up and left and is five box sizes across, 240 for a
            // 64-wide ghost. The other kinds use the whole body.
            if (k == "mushroom" || k == "spikehog") {
                EXPECT_FLOAT_EQ(e.crec.y, r.y + r.height / 2);
                EXPECT_FLOAT_EQ(e.crec.height, r.height / 2);
            } else if (k == "slime" || k == "rock") {
                EXPECT_FLOAT_EQ(e.crec.y, r.y + r.height / 3);
                EXPECT_NEAR(e.crec.height, r.height * 2 / 3, 1e-3);
            } else if (k == "ghost") {
                EXPECT_FLOAT_EQ(e.crec.x, r.x + r.width * 0.125f);
                EXPECT_FLOAT_EQ(e.crec.width, r.width * 0.75f);
                EXPECT_FLOAT_EQ(e.arec.x, e.crec.x - 2 * e.crec.width);
                EXPECT_FLOAT_EQ(e.arec.y, e.crec.y - 2 * e.crec.width);
                EXPECT_FLOAT_EQ(e.arec.width, 5 * e.crec.width);
                EXPECT_FLOAT_EQ(e.arec.height, 5 * e.crec.height);
            } else {
                EXPECT_FLOAT_EQ(e.crec.x, r.x);
                EXPECT_FLOAT_EQ(e.crec.height, r.height);
            }
            if (k == "mushroom" || k == "rock") {
                EXPECT_GE(e.T1, 2 * fps);
                EXPECT_LT(e.T1, 5 * fps);
            }
            if (k == "slime") {
                EXPECT_GE(e.T1, fps / 2);
                EXPECT_LT(e.T1, 2 * fps);
            }
            if (k == "rock") spawnNs.insert(e.spawnN);
            else EXPECT_EQ(e.spawnN, 0);
            if (k == "spikehog") {
                // One axis only, at full speed.
                EXPECT_TRUE((e.velX == 0) != (e.velY == 0));
                EXPECT_FLOAT_EQ(std::fabs(e.velX + e.velY), e.vel);
            }
            if (k == "bat") {
                bool inList = false;
                // bats holds sprite rectangles, and every bat starts on one of them.
                for (const Rectangle& b : bats) inList |= b.x == e.img.x && b.y == e.img.y;
                EXPECT_TRUE(inList);
                EXPECT_FLOAT_EQ(e.xImg, e.img.x);
                EXPECT_EQ(e.frameNum, 3);
            }
            if (k == "rabbit1") {
                EXPECT_FLOAT_EQ(e.img.x, rabbit1.xl);
                EXPECT_FLOAT_EQ(e.img.y, rabbit1.yt);
                rabbitReds.insert(e.col.r);
            } else {
                EXPECT_EQ(e.col.r + e.col.g + e.col.b, 3 * 255);  // untinted
            }
        }
    }
    // Every rock draws spawnN from 2 to 10, and over 400 draws all nine values occur.
    EXPECT_EQ(spawnNs, (std::set<int64_t>{2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // Rabbits get a random red tint, with more than 20 distinct values over 400 draws.
    EXPECT_GT(rabbitReds.size(), 20u);
}

TEST(MakeEnemies, EveryRoomOfABuiltLevelIsPopulatedOnFreeGround) {
    for (int64_t lev : {int64_t(1), int64_t(5)}) {
        for (uint64_t seed = 1; seed <= 10; seed++) {
            freshWorld(seed);
            levelnum = lev;
            makelevel();
            ASSERT_FALSE(level.empty());
            for (size_t a = 0; a < level.size(); a++) {
                const xroom& room = level[a];
                // Every room has its rock or spikehog: the search rarely fails in an open room.
                int rs = 0;
                for (const xenemy& e : room.enemies) {
                    rs += e.name == "rock" || e.name == "spikehog";
                    if (lev == 1) {
                        EXPECT_TRUE(e.name != "slime" && e.name != "ghost" && e.name != "mushroom");
                    }
                    // The top-left lies inside levRecInner, and the far edges go no further than
                    // its right and bottom.
                    EXPECT_TRUE(CheckCollisionPointRec({e.rec.x, e.rec.y}, levRecInner));
                    EXPECT_LE(e.rec.x + e.rec.width, levRecInner.x + levRecInner.width);
                    EXPECT_LE(e.rec.y + e.rec.height, levRecInner.y + levRecInner.height);
                    // Checked against each block's drawn rectangle b.rec.
                    for (const xblok& b : room.innerBloks) EXPECT_FALSE(CheckCollisionRecs(e.rec, b.rec)) << e.name;
                }
                EXPECT_EQ(rs, 1) << "room " << a;
            }
        }
    }
}

}  // namespace qh

namespace qh {

// No enemy starts on or next to the hero: over many seeds and every level,
// room 0's enemies keep off the start square and one enemy square around it.
TEST(MakeEnemies, NoneStartsOnOrNextToTheHero) {
    for (bool hard : {false, true}) {
        for (int64_t lev = 1; lev <= 5; lev++) {
            for (uint64_t seed = 1; seed <= 40; seed++) {
                freshWorld(seed);
                hardcore = hard;
                levelnum = lev;
                makelevel();
                ASSERT_FALSE(level.empty());
                // The guard holds the hero's 72-pixel square with a square of room to spare.
                const Rectangle hero{cnt.x - 36, cnt.y - 36, 72, 72};
                // Only the guard's horizontal margins are checked against the hero square; the
                // enemy check below uses the whole guard.
                const Rectangle g = startguard();
                EXPECT_LE(g.x, hero.x - bsU4);
                EXPECT_GE(g.x + g.width, hero.x + hero.width + bsU4);
                for (const xenemy& e : level[0].enemies)
                    EXPECT_FALSE(CheckCollisionRecs(e.rec, g))
                        << e.name << " at " << e.rec.x << "," << e.rec.y << " level " << lev << " seed " << seed;
            }
        }
    }
}

}  // namespace qh
