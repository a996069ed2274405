#include <gtest/gtest.h>

#include "world_fixture.hpp"

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "combat/enemyproj.hpp"
#include "dungeon/furnish.hpp"
#include "dungeon/level.hpp"
#include "dungeon/traps.hpp"
#include "game/helpers.hpp"
#include "game/state.hpp"
#include "player/player.hpp"
#include "screens/world.hpp"

namespace qh {

namespace {

// One bare room (border only, no doors or blocks) as the current room.
void bareRoom(uint64_t seed) {
    freshWorldWithSprites(seed);
    level.assign(1, xroom{});
    roomNum = 0;
}

size_t countNamed(const xroom& r, const char* name) {
    return static_cast<size_t>(std::count_if(r.etc.begin(), r.etc.end(), [&](const xblok& b) { return b.name == name; }));
}

}  // namespace

// Level tables: which kinds each level number brings, and the per-room caps,
// over many generated levels.
TEST(TrapPlacement, EachLevelAddsItsKindsWithinThePerRoomCaps) {
    struct Want {
        int64_t level;
        bool spikes, spears, blades, turrets;
    };
    const Want table[] = {
        {1, false, false, false, false}, {2, true, false, false, false}, {3, true, true, false, false},
        {4, true, true, true, true},     {5, true, true, true, true},
    };
    for (const Want& w : table) {
        std::map<std::string, size_t> seen;
        for (uint64_t seed = 1; seed <= 30; seed++) {
            freshWorldWithSprites(seed * 7 + static_cast<uint64_t>(w.level));
            levelnum = w.level;
            makelevel();
            SCOPED_TRACE("level " + std::to_string(w.level) + " seed " + std::to_string(seed));
            for (size_t r = 0; r < level.size(); r++) {
                const xroom& room = level[r];
                EXPECT_LE(countNamed(room, "spear"), 1u);
                EXPECT_LE(countNamed(room, "turret"), 3u);
                EXPECT_LE(countNamed(room, "blades"), 1u);
                EXPECT_LE(countNamed(room, "statue"), 1u);
                seen["spikes"] += room.spikes.size();
                for (const char* k : {"spear", "turret", "blades", "statue"}) seen[k] += countNamed(room, k);
                for (const xblok& s : room.spikes) EXPECT_TRUE(inside(s.rec, levRecInner));
                for (const xblok& b : room.etc) {
                    if (b.name == "turret") {
                        // Shots leave from the turret's middle, never from (0, 0).
                        EXPECT_EQ(b.cnt.x, centreOf(b.rec).x);
                        EXPECT_EQ(b.cnt.y, centreOf(b.rec).y);
                        EXPECT_TRUE(checkInnerBloksExits(static_cast<int64_t>(r), b.rec));
                        EXPECT_TRUE(b.solid);
                    } else if (b.name == "spear") {
                        EXPECT_TRUE(CheckCollisionPointRec({b.rec.x, b.rec.y}, levRecInner));
                    }
                }
            }
        }
        EXPECT_EQ(seen["spikes"] > 0, w.spikes) << "level " << w.level;
        EXPECT_EQ(seen["spear"] > 0, w.spears) << "level " << w.level;
        EXPECT_EQ(seen["blades"] > 0, w.blades) << "level " << w.level;
        EXPECT_EQ(seen["turret"] > 0, w.turrets) << "level " << w.level;
        EXPECT_GT(seen["statue"], 0u) << "statues stand on every level";
    }
}

// The turret search gives up in a room with no free square instead of
// drawing for ever, and places nothing there.
TEST(TrapPlacement, TurretSearchIsBoundedInAFullRoom) {
    bareRoom(3);
    xblok wall;
    wall.rec = wall.crec = levRecInner;
    wall.solid = true;
    level[0].innerBloks.push_back(wall);
    for (int i = 0; i < 40; i++) maketurretsroom(0);
    EXPECT_EQ(countNamed(level[0], "turret"), 0u);
}

// Spears: every wall is used; the upright ones stab where they lie, the
// sideways ones in their footprint turned by 90 degrees, against their wall.
TEST(TrapPlacement, SpearStabZoneIsItsDrawnFootprintAgainstItsWall) {
    std::set<float> walls;
    for (uint64_t seed = 1; seed <= 120; seed++) {
        bareRoom(seed);
        makespearroom(0);
        if (level[0].etc.empty()) continue;
        const xblok& s = level[0].etc[0];
        SCOPED_TRACE("seed " + std::to_string(seed) + " ro " + std::to_string(s.ro));
        walls.insert(s.ro);
        EXPECT_EQ(s.rec.width, 32);
        EXPECT_EQ(s.rec.height, 128);
        EXPECT_EQ(s.drec.x, centreOf(s.rec).x);
        EXPECT_EQ(s.drec.y, centreOf(s.rec).y);
        const Rectangle in = levRecInner;
        if (s.ro == 90 || s.ro == 270) {
            EXPECT_FLOAT_EQ(centreOf(s.crec).x, s.drec.x);
            EXPECT_FLOAT_EQ(centreOf(s.crec).y, s.drec.y);
            EXPECT_EQ(s.crec.width, s.rec.height);
            EXPECT_EQ(s.crec.height, s.rec.width);
            const float wallGap = s.ro == 270 ? in.x + in.width - (s.crec.x + s.crec.width) : s.crec.x - in.x;
            EXPECT_EQ(wallGap, 0);
        } else {
            EXPECT_EQ(s.crec.x, s.rec.x);
            EXPECT_EQ(s.crec.y, s.rec.y);
            EXPECT_EQ(s.crec.width, s.rec.width);
            EXPECT_EQ(s.crec.height, s.rec.height);
            const float wallGap = s.ro == 180 ? s.rec.y - in.y : in.y + in.height - (s.rec.y + s.rec.height);
            EXPECT_EQ(wallGap, 0);
        }
    }
    EXPECT_EQ(walls, (std::set<float>{0, 90, 180, 270}));
}

// A row of 21 arrows covers its wall, doors included, one every 32 pixels,
// centred on the wall, all flying away from it; the last one flies too.
TEST(SwitchArrows, ARowCoversTheWholeWall) {
    std::set<std::pair<float, float>> directions;
    for (uint64_t seed = 1; seed <= 40; seed++) {
        bareRoom(seed);
        for (int64_t side = 1; side <= 4; side++) makedoor(level[0], side);
        makeSwitchArrows();
        ASSERT_EQ(enProj.size(), 21u);
        const xproj& first = enProj.front();
        directions.insert({first.velx, first.vely});
        const bool alongX = first.vely != 0;
        const Rectangle in = levRecInner;
        for (size_t i = 0; i < enProj.size(); i++) {
            const xproj& p = enProj[i];
            EXPECT_EQ(p.name, "switcharrow");
            EXPECT_EQ(p.velx, first.velx);
            EXPECT_EQ(p.vely, first.vely);
            EXPECT_EQ(p.dmg, 1);
            EXPECT_EQ(p.rec.width, 32);
            const float along = alongX ? p.cnt.x - in.x : p.cnt.y - in.y;
            // Equal room left at both ends of the row, none of it a box.
            EXPECT_EQ(along, (in.width - 21 * 32.f) / 2 + 16.f + 32.f * static_cast<float>(i));
            // The box lies flat against the wall it leaves.
            const float wallGap = first.vely > 0   ? p.rec.y - in.y
                                  : first.vely < 0 ? in.y + in.height - (p.rec.y + p.rec.height)
                                  : first.velx > 0 ? p.rec.x - in.x
                                                   : in.x + in.width - (p.rec.x + p.rec.width);
            EXPECT_EQ(wallGap, 0);
        }
        // Every arrow leaves its wall, the one at the far end as well.
        for (int f = 0; f < 4; f++) drawUpEnProj();
        EXPECT_EQ(enProj.size(), 21u);
        for (const xproj& p : enProj) EXPECT_TRUE(p.onoff) << "arrow at " << p.cnt.x << ", " << p.cnt.y;
    }
    EXPECT_EQ(directions, (std::set<std::pair<float, float>>{{0, 8}, {0, -8}, {8, 0}, {-8, 0}}));
}

// The cloud is 160 pixels across and only its central quarter poisons; it is
// added to the room the hero is in.
TEST(GasCloud, OnlyTheCentralQuarterIsThePoisonZone) {
    bareRoom(5);
    level.resize(2);
    roomNum = 1;
    const Vector2 c{cnt.x + 40, cnt.y - 30};
    makegascloud(c);
    ASSERT_TRUE(level[0].etc.empty());
    ASSERT_EQ(level[1].etc.size(), 1u);
    const xblok& g = level[1].etc[0];
    EXPECT_EQ(g.name, "gascloud");
    EXPECT_EQ(g.rec.width, 160);
    EXPECT_FLOAT_EQ(centreOf(g.rec).x, c.x);
    EXPECT_FLOAT_EQ(centreOf(g.crec).x, c.x);
    EXPECT_FLOAT_EQ(centreOf(g.crec).y, c.y);
    EXPECT_EQ(g.crec.width, 80);
    EXPECT_EQ(g.crec.height, 80);
    EXPECT_LT(std::abs(g.velX), 4.f);
    EXPECT_LT(std::abs(g.velY), 4.f);
}

// In the world frame, floor spikes hurt the hero through his grace period,
// and enemy shots fly in the room pass; a paused frame moves nothing.
TEST(WorldFrame, SpikesHurtAndEnemyShotsFly) {
    bareRoom(12);
    makeplayer();
    pause = false;
    xblok s;
    s.name = "spikes";
    s.img = spikes.recTL;
    s.rec = {cnt.x - 16, cnt.y - 16, 32, 32};
    s.fade = 1;
    level[0].spikes.push_back(s);
    const Vector2 from{levRecInner.x + 16, levRecInner.y + 100};
    makeProjectileEnemy(3, from);
    drawcam();
    EXPECT_EQ(pl.hp, 4);
    ASSERT_EQ(enProj.size(), 1u);
    EXPECT_EQ(enProj[0].cnt.x, from.x + 8);
    drawcam();
    EXPECT_EQ(pl.hp, 4) << "the grace period holds";
    EXPECT_EQ(enProj[0].cnt.x, from.x + 16);
    pause = true;
    drawcam();
    EXPECT_EQ(enProj[0].cnt.x, from.x + 16);
}

}  // namespace qh
