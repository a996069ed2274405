#include <gtest/gtest.h>

#include "world_fixture.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "combat/enemyproj.hpp"
#include "enemies/movement.hpp"
#include "game/helpers.hpp"
#include "game/state.hpp"
#include "player/player.hpp"

namespace qh {

namespace {

// A bare current room and a hero of 5 hit points far from its centre.
// (The place is asked for after the reset, which clears the room's geometry.)
void bareRoom(uint64_t seed, Vector2 (*where)()) {
    freshWorldWithSprites(seed);
    level.assign(1, xroom{});
    roomNum = 0;
    makeplayer();
    pl.cnt = where();
    upPlayerRec();
}

Vector2 farCorner() { return {levRecInner.x + 60, levRecInner.y + 60}; }

void pass(int64_t n = 1) {
    for (int64_t i = 0; i < n; i++) {
        frames++;
        drawUpEnProj();
        if (pl.hppause > 0) pl.hppause--;
    }
}

xproj still(const char* name, Vector2 c, float side, int64_t dmg = 1) {
    xproj p;
    p.name = name;
    p.cnt = c;
    p.rec = {c.x - side / 2, c.y - side / 2, side, side};
    p.onoff = true;
    p.dmg = dmg;
    return p;
}

}  // namespace

// What each kind number makes: names, volley sizes, boxes, speeds, pictures.
TEST(EnemyShots, EachKindMakesItsVolley) {
    struct Case {
        int num;
        const char* name;
        size_t shots;
        float side, vel;
        float vx, vy, ro;  // fixed flight (arrows); vel 0 here means random
    };
    const Case cases[] = {
        {1, "ninja", 1, 16, 4, 0, 0, 0},          {2, "switcharrow", 1, 32, 8, 0, 8, 135},
        {3, "switcharrow", 1, 32, 8, 8, 0, 45},   {4, "switcharrow", 1, 32, 8, 0, -8, -45},
        {5, "switcharrow", 1, 32, 8, -8, 0, -135}, {7, "boss1", 4, 48, 8, 0, 0, 0},
        {8, "boss2", 8, 48, 8, 0, 0, 0},          {9, "boss3", 1, 48, 8, 0, 0, 0},
    };
    const Vector2 c{cnt.x + 10, cnt.y - 20};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name + std::string(" ") + std::to_string(k.num));
        bareRoom(static_cast<uint64_t>(k.num), farCorner);
        makeProjectileEnemy(k.num, c);
        ASSERT_EQ(enProj.size(), k.shots);
        for (const xproj& p : enProj) {
            EXPECT_EQ(p.name, k.name);
            EXPECT_TRUE(p.onoff);
            EXPECT_EQ(p.dmg, 1);
            EXPECT_EQ(p.vel, k.vel);
            EXPECT_EQ(p.rec.width, k.side);
            EXPECT_EQ(p.rec.height, k.side);
            EXPECT_FLOAT_EQ(p.rec.x + k.side / 2, c.x);
            EXPECT_FLOAT_EQ(p.rec.y + k.side / 2, c.y);
            EXPECT_GT(p.img.width, 0) << "drawn from a real picture";
            if (k.vx != 0 || k.vy != 0) {
                EXPECT_EQ(p.velx, k.vx);
                EXPECT_EQ(p.vely, k.vy);
                EXPECT_EQ(p.ro, k.ro);
            } else {
                EXPECT_GE(p.velx, -k.vel);
                EXPECT_LT(p.velx, k.vel);
                EXPECT_GE(p.vely, -k.vel);
                EXPECT_LT(p.vely, k.vel);
            }
        }
        if (k.num == 7) {
            const xproj& p = enProj[0];
            EXPECT_FLOAT_EQ(p.crec.width, 24);
            EXPECT_FLOAT_EQ(p.crec.x + 12, c.x);
        }
        if (k.shots > 1) {
            // Every shot of a volley draws its own way.
            EXPECT_NE(enProj[0].velx, enProj[1].velx);
        }
    }
    for (int bad : {-1, 0, 6, 10, 99}) {
        bareRoom(1, farCorner);
        makeProjectileEnemy(bad, c);
        EXPECT_TRUE(enProj.empty()) << bad;
    }
}

// Arrows fly straight until a wall ends them; the pass then removes them.
TEST(EnemyShots, ArrowsFlyStraightAndEndAtTheWall) {
    bareRoom(2, farCorner);
    const Vector2 start{cnt.x, levRecInner.y + 16};
    makeProjectileEnemy(2, start);
    pass();
    ASSERT_EQ(enProj.size(), 1u);
    EXPECT_EQ(enProj[0].cnt.x, start.x);
    EXPECT_EQ(enProj[0].cnt.y, start.y + 8);
    int64_t n = 1;
    while (!enProj.empty() && n < 200) {
        pass();
        n++;
    }
    EXPECT_TRUE(enProj.empty());
    // 688 - 32 pixels to fly at 8 a frame, one frame to end, one to be swept.
    EXPECT_NEAR(static_cast<double>(n), 656.0 / 8 + 2, 1.0);
}

// A shot passing through the hero hurts once: his grace period covers the
// rest of its way and any other shot.
TEST(EnemyShots, OnePassOneHit) {
    bareRoom(3, [] { return cnt; });
    makeProjectileEnemy(3, {levRecInner.x + 16, cnt.y});
    makeProjectileEnemy(5, {levRecInner.x + levRecInner.width - 16, cnt.y});
    for (int i = 0; i < 120; i++) pass();
    EXPECT_EQ(pl.hp, 4);
    EXPECT_EQ(std::count(sfxPlayed.begin(), sfxPlayed.end(), int64_t{14}), 1);
}

// The first boss's shots hurt only with their inner half; every other kind
// with its whole box.
TEST(EnemyShots, FirstBossShotHurtsWithItsCoreOnly) {
    for (const char* kind : {"boss1", "boss2"}) {
        bareRoom(8, [] { return cnt; });
        // Box edge 8 pixels into the hero's body box, core well clear of it.
        const Vector2 c{pl.crec.x + pl.crec.width + 24 - 8, pl.cnt.y};
        xproj p = still(kind, c, 48);
        p.crec = {p.rec.x + 12, p.rec.y + 12, 24, 24};
        enProj.push_back(p);
        pass();
        EXPECT_EQ(pl.hp, std::string(kind) == "boss1" ? 5 : 4) << kind;
    }
}

// A spore takes no hit points but still counts as a hit: protection and blood.
TEST(EnemyShots, SporeHitCostsNothingButCounts) {
    bareRoom(4, [] { return cnt; });
    enProj.push_back(still("mushbull", cnt, 32, 0));
    enProj[0].img = mushBull.recTL;
    pass();
    EXPECT_EQ(pl.hp, 5);
    EXPECT_GT(pl.hppause, 0);
    EXPECT_EQ(level[0].etc.size(), 1u);
    EXPECT_EQ(level[0].etc[0].name, "playerblood");
}

// A shot breaks an oil barrel in its way and ends there; it passes a turret.
TEST(EnemyShots, BarrelsStopShotsAndTurretsDoNot) {
    bareRoom(5, farCorner);
    xblok barrel;
    barrel.name = "oilbarrel";
    barrel.solid = true;
    barrel.onoff = true;
    barrel.rec = {cnt.x + 40, cnt.y - 16, 32, 32};
    barrel.cnt = {cnt.x + 56, cnt.y};
    xblok turret = barrel;
    turret.name = "turret";
    turret.rec = {cnt.x - 72, cnt.y - 16, 32, 32};
    level[0].etc = {barrel, turret};
    makeProjectileEnemy(3, cnt);  // right, into the barrel
    makeProjectileEnemy(5, cnt);  // left, through the turret
    pass(12);
    EXPECT_FALSE(level[0].etc[0].onoff) << "the barrel blew up";
    EXPECT_TRUE(level[0].etc[1].onoff);
    ASSERT_EQ(enProj.size(), 1u);
    EXPECT_LT(enProj[0].velx, 0) << "only the shot to the left flies on";
    EXPECT_LT(enProj[0].cnt.x, turret.rec.x);
}

// The third boss's shot grows by 8 every fourth frame to 128 and stays.
TEST(EnemyShots, BigShotGrowsToItsFullSize) {
    bareRoom(6, farCorner);
    enProj.push_back(still("boss3", cnt, 48));
    enProj[0].ori = {24, 24};
    frames = 0;
    std::vector<float> sizes;
    for (int i = 0; i < 80; i++) {
        pass();
        enProj[0].cnt = cnt;  // held in place: only its growth is looked at
        enProj[0].onoff = true;
        sizes.push_back(enProj[0].rec.width);
    }
    for (size_t i = 1; i < sizes.size(); i++) {
        const float step = sizes[i] - sizes[i - 1];
        EXPECT_TRUE(step == 0 || step == 8) << step;
    }
    EXPECT_EQ(sizes.back(), 128);
    EXPECT_EQ(enProj[0].ori.x, 64);
    EXPECT_FLOAT_EQ(enProj[0].rec.x + 64, cnt.x);
}

// The first boss's shots re-aim at the hero now and then; the second's never
// change their heading.
TEST(EnemyShots, OnlySomeKindsReaim) {
    bareRoom(7, farCorner);
    makeProjectileEnemy(7, cnt);
    makeProjectileEnemy(8, cnt);
    int boss1Aimed = 0, boss2Aimed = 0;
    for (int i = 0; i < 30; i++) {
        std::vector<xproj> before = enProj;
        pass();
        ASSERT_EQ(enProj.size(), before.size()) << "none reached a wall yet";
        for (size_t k = 0; k < enProj.size(); k++) {
            const xproj& p = enProj[k];
            if (p.velx == before[k].velx && p.vely == before[k].vely) continue;
            const Vector2 aim = moveFollow(before[k].cnt, pl.cnt, p.vel);
            EXPECT_FLOAT_EQ(p.velx, aim.x);
            EXPECT_FLOAT_EQ(p.vely, aim.y);
            (p.name == "boss1" ? boss1Aimed : boss2Aimed)++;
        }
    }
    EXPECT_GT(boss1Aimed, 0);
    EXPECT_EQ(boss2Aimed, 0);
}

}  // namespace qh
