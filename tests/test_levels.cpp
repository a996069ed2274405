/*
 * Checks the dungeon builder across many seeds and two screen sizes: room counts, the map squares,
 * doors that pair up both ways, wall rings with door gaps, exit squares, floor tiles, per-level
 * colours and the same layout from the same seed. Further tests cover the start-square clean-up in
 * room 0, moving to the next level, and the teleport setup. The file-local helpers turn rooms and
 * doors into plain positions and sets, so each rule becomes a set or count comparison. Each test
 * first rebuilds the world from a seed through freshWorld, because all the state under test is
 * global.
 */
#include <gtest/gtest.h>

#include "world_fixture.hpp"

#include <set>
#include <tuple>

#include "dungeon/furnish.hpp"
#include "dungeon/level.hpp"
#include "game/atlas.hpp"
#include "game/frame.hpp"
#include "game/helpers.hpp"
#include "game/state.hpp"

namespace qh {

namespace {

// Defaults to a 1280 x 720 screen, the first of the two shapes the layout test walks.
void freshWorld(uint64_t seed, int64_t w = 1280, int64_t h = 720) { freshWorldWithSprites(seed, w, h); }

// The side of b that a lies against, 0 if they do not touch along a side.
int64_t touchingSide(Rectangle a, Rectangle b) {
    // Works on centres, so the test holds only when b is the same size as a. Example: a =
    // {0,0,96,96} and b = {0,-96,96,96} give dx 0 and dy -96, which returns 1.
    const Vector2 ca = centreOf(a), cb = centreOf(b);
    const float dx = cb.x - ca.x, dy = cb.y - ca.y;
    // Sides are numbered 1 top, 2 right, 3 bottom, 4 left, the same order gapKeys uses for the
    // wall ring.
    if (dx == 0 && dy == -a.height) return 1;
    if (dy == 0 && dx == a.width) return 2;
    if (dx == 0 && dy == a.height) return 3;
    if (dy == 0 && dx == -a.width) return 4;
    return 0;
}

// Maps 1 to 3, 2 to 4, 3 to 1 and 4 to 2.
int64_t opposite(int64_t side) { return side <= 2 ? side + 2 : side - 2; }

using Key = std::tuple<float, float>;
// Keys on the top-left corner only, so two rooms compare equal when their blocks sit at the same
// places, whatever their other fields hold.
std::set<Key> wallKeys(const xroom& r) {
    std::set<Key> s;
    for (const xblok& b : r.walls) s.insert({b.rec.x, b.rec.y});
    return s;
}

// The five wall positions of a door gap: blocks 20 to 24 along that side.
std::set<Key> gapKeys(int64_t side) {
    std::set<Key> s;
    for (int k = 20; k <= 24; k++) {
        const float along = 16.f * k;
        switch (side) {
            // The bottom row sits at levW, not a height, because each room is a square of side
            // levW.
            case 1: s.insert({levX + along, levY}); break;
            case 2: s.insert({levX + levW - 16, levY + along}); break;
            case 3: s.insert({levX + along, levY + levW - 16}); break;
            default: s.insert({levX, levY + along}); break;
        }
    }
    return s;
}

struct Range {
    int r0, r1, g0, g1, b0, b1;
    // All bounds are inclusive on each channel; kAny passes every colour, so the level 5 walls go
    // unchecked.
    bool holds(Color c) const { return c.r >= r0 && c.r <= r1 && c.g >= g0 && c.g <= g1 && c.b >= b0 && c.b <= b1; }
};
const Range kBlue{0, 59, 0, 59, 140, 255}, kRed{140, 255, 0, 59, 0, 59}, kBrown{100, 149, 50, 119, 30, 89},
    kDarkGreen{0, 29, 40, 89, 0, 39}, kOrange{255, 255, 70, 169, 0, 49}, kDarkBlue{0, 19, 0, 19, 100, 159},
    kDarkGrey{90, 119, 90, 119, 90, 119}, kAny{0, 255, 0, 255, 0, 255};

}  // namespace

// Many seeds and two screen shapes: the layout rules hold for every level.
TEST(LevelLayout, RoomsMapDoorsAndGapsHoldOverManySeeds) {
    // Collects each distinct room count so the last check can ask that all six values from 7 to 12
    // turned up.
    std::set<size_t> roomCounts;
    for (auto [w, h] : {std::pair<int64_t, int64_t>{1280, 720}, {1366, 768}}) {
        for (uint64_t seed = 1; seed <= 150; seed++) {
            freshWorld(seed, w, h);
            makelevel();
            SCOPED_TRACE("seed " + std::to_string(seed) + " width " + std::to_string(w));
            ASSERT_GE(level.size(), 7u);
            ASSERT_LE(level.size(), 12u);
            ASSERT_EQ(levMap.size(), level.size());
            roomCounts.insert(level.size());
            // Room 0's map square is placed from the screen centre, 48 pixels up and to the left.
            EXPECT_EQ(levMap[0].x, cnt.x - 48);
            EXPECT_EQ(levMap[0].y, cnt.y - 48);

            for (size_t a = 0; a < level.size(); a++) {
                const xroom& room = level[a];
                // Straight after makelevel only the start room counts as visited.
                EXPECT_EQ(room.visited, a == 0);
                ASSERT_EQ(room.nextRooms.size(), room.doorSides.size());
                ASSERT_EQ(room.doorExitRecs.size(), room.doorSides.size());
                std::set<int64_t> sides(room.doorSides.begin(), room.doorSides.end());
                EXPECT_EQ(sides.size(), room.doorSides.size()) << "two doors on one side";

                // Every door leads to the square on that side, and back.
                for (size_t d = 0; d < room.doorSides.size(); d++) {
                    const int64_t side = room.doorSides[d], b = room.nextRooms[d];
                    ASSERT_GE(b, 0);
                    ASSERT_LT(b, static_cast<int64_t>(level.size()));
                    // The door's side has to match where the neighbour's map square actually lies.
                    EXPECT_EQ(touchingSide(levMap[a], levMap[b]), side);
                    const xroom& other = level[b];
                    bool back = false;
                    for (size_t e = 0; e < other.doorSides.size(); e++)
                        back |= other.nextRooms[e] == static_cast<int64_t>(a) && other.doorSides[e] == opposite(side);
                    EXPECT_TRUE(back) << "room " << a << " side " << side;
                }
                // Every touching pair has its door, walked between or not.
                for (size_t b = 0; b < level.size(); b++) {
                    if (b == a) continue;
                    const int64_t side = touchingSide(levMap[a], levMap[b]);
                    if (side == 0) continue;
                    EXPECT_TRUE(sides.count(side)) << "rooms " << a << " and " << b << " touch without a door";
                }

                // Walls: the full ring less exactly five blocks per door; corners stay.
                std::set<Key> expected;
                // The top and bottom rows take the corners; the side columns start and stop one
                // block in so that no corner is counted twice.
                for (float x = levX; x < levX + levW; x += 16) {
                    expected.insert({x, levY});
                    expected.insert({x, levY + levW - 16});
                }
                for (float y = levY + 16; y < levY + levW - 16; y += 16) {
                    expected.insert({levX, y});
                    expected.insert({levX + levW - 16, y});
                }
                // A ring of 4n - 4 blocks equal to 176 gives n = 45, so the room is 720 pixels
                // across, the same as 15 floor tiles of 48.
                ASSERT_EQ(expected.size(), 176u);
                for (int64_t side : room.doorSides)
                    for (const Key& k : gapKeys(side)) ASSERT_EQ(expected.erase(k), 1u);
                // Example: a room with three doors keeps 176 - 15 = 161 wall blocks.
                EXPECT_EQ(room.walls.size(), 176 - 5 * room.doorSides.size());
                EXPECT_EQ(wallKeys(room), expected);

                // The exit square covers the gap and the 80-pixel square inside it.
                for (size_t d = 0; d < room.doorSides.size(); d++) {
                    const Rectangle e = room.doorExitRecs[d];
                    // Only the area is fixed, so a square of 80 by 80 and any other shape of that
                    // area pass alike.
                    EXPECT_FLOAT_EQ(e.width * e.height, 80 * 80);
                    for (const Key& k : gapKeys(room.doorSides[d])) {
                        const Rectangle gap{std::get<0>(k), std::get<1>(k), 16, 16};
                        // Points one pixel inside opposite corners of each gap block show the
                        // whole block lies under the exit square.
                        EXPECT_TRUE(CheckCollisionPointRec({gap.x + 1, gap.y + 1}, e) &&
                                    CheckCollisionPointRec({gap.x + 15, gap.y + 15}, e));
                    }
                    EXPECT_TRUE(CheckCollisionRecs(e, levRecInner));
                }

                // The floor: 15 x 15 tiles of 48 covering the room.
                ASSERT_EQ(room.floor.size(), 225u);
                // The last tile sits at 14 x 48 on both axes, which puts the tiles in an order
                // that ends at the bottom-right.
                EXPECT_FLOAT_EQ(room.floor.back().rec.x, levX + 14 * 48);
                EXPECT_FLOAT_EQ(room.floor.back().rec.y, levY + 14 * 48);
                for (const xblok& t : room.floor) {
                    EXPECT_GE(t.fade, 0.1f);
                    EXPECT_LT(t.fade, 0.25f);
                }
            }
        }
    }
    EXPECT_EQ(roomCounts.size(), 6u) << "every count from 7 to 12 should turn up";
}

TEST(LevelLayout, ColoursFollowTheLevelTable) {
    struct Case {
        int64_t levnum;
        Range wall, floor, inner;
    };
    const Case cases[] = {
        {1, kBlue, kRed, kBlue},
        {2, kBrown, kDarkGreen, kBrown},
        {3, kOrange, kDarkBlue, kOrange},
        {4, kDarkBlue, kDarkGrey, kDarkBlue},
        {5, kAny, kDarkBlue, kAny},
    };
    for (const Case& c : cases) {
        // Each level number gets its own seed, 41 to 45, and levelnum is set before makelevel so
        // the colour table picks it up.
        freshWorld(40 + static_cast<uint64_t>(c.levnum));
        levelnum = c.levnum;
        makelevel();
        for (const xroom& room : level) {
            EXPECT_EQ(room.wallT.x, wallT.x);
            for (const xblok& b : room.walls) ASSERT_TRUE(c.wall.holds(b.color)) << "level " << c.levnum;
            for (const xblok& b : room.floor) ASSERT_TRUE(c.floor.holds(b.color)) << "level " << c.levnum;
            for (const xblok& b : room.innerBloks) ASSERT_TRUE(c.inner.holds(b.color)) << "level " << c.levnum;
        }
    }
}

TEST(LevelLayout, SameSeedSameLevelOtherSeedOtherLevel) {
    // Flattens counts, doors, links and block positions and speeds into one float vector, so a
    // single comparison covers the whole layout.
    auto snapshot = [](uint64_t seed) {
        freshWorld(seed);
        makelevel();
        std::vector<float> v;
        v.push_back(static_cast<float>(level.size()));
        for (const xroom& r : level) {
            for (int64_t s : r.doorSides) v.push_back(static_cast<float>(s));
            for (int64_t n : r.nextRooms) v.push_back(static_cast<float>(n));
            for (const xblok& b : r.innerBloks) v.insert(v.end(), {b.rec.x, b.rec.y, b.rec.width});
            for (const xblok& b : r.movBloks) v.insert(v.end(), {b.rec.x, b.rec.y, b.velX, b.velY});
            v.push_back(static_cast<float>(r.walls.size()));
        }
        return v;
    };
    // Building the same seed twice has to give identical vectors, and the pairs of neighbouring
    // seeds below have to give different ones.
    for (uint64_t seed : {1u, 7u, 123456u}) EXPECT_EQ(snapshot(seed), snapshot(seed)) << seed;
    EXPECT_NE(snapshot(1), snapshot(2));
    EXPECT_NE(snapshot(7), snapshot(8));
}

TEST(CleanLevel, FreesTheStartSquaresOfRoomZero) {
    for (uint64_t seed = 1; seed <= 200; seed++) {
        freshWorld(seed);
        makelevel();
        // A 128-pixel square centred on the screen centre, where the hero starts.
        const Rectangle start{cnt.x - 64, cnt.y - 64, 128, 128};
        for (const xblok& b : level[0].innerBloks)
            ASSERT_FALSE(CheckCollisionRecs(b.rec, start)) << "seed " << seed;
    }

    // A fixture with two blocks on the start square (the forced case) and
    // objects around it: both blocks go, the near objects are switched off,
    // the far one and nameless ones are handled as the rules say.
    freshWorld(3);
    makelevel();
    xroom& r0 = level[0];
    r0.innerBloks.clear();
    xblok far;
    far.rec = {levRecInner.x, levRecInner.y, 64, 64};
    xblok onStart1 = far, onStart2 = far;
    // Reaches from cnt.x - 70 to cnt.x - 6, overlapping the start square from its top-left.
    onStart1.rec = {cnt.x - 70, cnt.y - 70, 64, 64};
    onStart2.rec = {cnt.x + 10, cnt.y, 64, 64};
    r0.innerBloks = {far, onStart1, onStart2};
    r0.etc.clear();
    xblok nearObj = makeBlokGenNoRecNoCntr(), edgeObj = nearObj, farObj = nearObj, nameless = nearObj;
    nearObj.name = "skull";
    nearObj.rec = {cnt.x - 4, cnt.y - 4, 8, 8};
    edgeObj.name = "candle";
    edgeObj.rec = {cnt.x + 31, cnt.y + 31, 16, 16};  // just inside the 64 square
    farObj.name = "sign";
    // Starts 40 pixels right of and below the centre, outside the 64 square, so it has to stay
    // switched on.
    farObj.rec = {cnt.x + 40, cnt.y + 40, 16, 16};
    // A block with no name set, placed away from the start; the same block is put in room 1 so the
    // drop is seen in a room that is not room 0.
    nameless.rec = {levRecInner.x + 100, levRecInner.y + 100, 16, 16};
    r0.etc = {nearObj, edgeObj, farObj, nameless};
    xblok mover = makeBlokGenNoRecNoCntr();
    mover.rec = {cnt.x - 16, cnt.y - 16, 32, 32};
    mover.cnt = cnt;
    r0.movBloks = {mover};
    level[1].etc = {nameless};

    cleanlevel();
    // Only the far block survives; both blocks overlapping the start square are removed.
    ASSERT_EQ(r0.innerBloks.size(), 1u);
    EXPECT_FLOAT_EQ(r0.innerBloks[0].rec.x, far.rec.x);
    // Three objects remain in their first order, which lets the checks below read them by index.
    ASSERT_EQ(r0.etc.size(), 3u);
    EXPECT_FALSE(r0.etc[0].onoff);
    EXPECT_FALSE(r0.etc[1].onoff);
    EXPECT_TRUE(r0.etc[2].onoff);
    EXPECT_TRUE(level[1].etc.empty()) << "nameless objects are dropped in every room";
    // The mover is pushed 64 pixels left, off the start square, and both its rectangle and its
    // centre are shifted.
    EXPECT_FLOAT_EQ(r0.movBloks[0].rec.x, cnt.x - 16 - 64);
    EXPECT_FLOAT_EQ(r0.movBloks[0].cnt.x, cnt.x - 64) << "its centre moves with it, or its first step would undo this";
}

TEST(NewLevel, ClearsTheOldLevelAndBuildsTheNext) {
    freshWorld(11);
    makelevel();
    roomNum = 3;
    // Dirties the room, position, projectiles, effects, flood and companion so each reset below
    // can be seen.
    pl.cnt = {10, 10};
    plProj.push_back({});
    enProj.push_back({});
    fx.push_back({});
    floodRec.y = 100;
    mods.carrot = true;
    mrcarrot.rec = {0, 0, 38, 20};
    makenewlevel();
    EXPECT_EQ(levelnum, 2);
    EXPECT_TRUE(nextlevelscreen);
    // The next-level screen is shown and its timer holds fps frames.
    EXPECT_EQ(nextlevelT, fps);
    EXPECT_EQ(roomNum, 0);
    EXPECT_EQ(pl.cnt.x, cnt.x);
    EXPECT_EQ(pl.cnt.y, cnt.y);
    EXPECT_TRUE(plProj.empty() && enProj.empty() && fx.empty());
    // The flood goes back to one unit below the bottom of the screen.
    EXPECT_FLOAT_EQ(floodRec.y, scrHF32 + bsU);
    // The companion ends 38 tall with rec.x + 19 on the screen centre.
    EXPECT_FLOAT_EQ(mrcarrot.rec.height, 38);
    EXPECT_FLOAT_EQ(mrcarrot.rec.x + 19, cnt.x);
    ASSERT_GE(level.size(), 7u);
    EXPECT_TRUE(level[0].visited);
    // Level 2 uses brown walls, the same as its row in the colour table test.
    for (const xblok& b : level[0].walls) ASSERT_TRUE(kBrown.holds(b.color));
}

TEST(NewLevel, TheFinalLevelLeavesCompanionsAndTwoPowersBehind) {
    freshWorld(12);
    // Set before makelevel so the move goes from level 5 to the final level 6.
    levelnum = 5;
    makelevel();
    mods.planty = mods.carrot = mods.alien = mods.vine = mods.airstrike = true;
    mods.axe = true;
    makenewlevel();
    EXPECT_EQ(levelnum, 6);
    EXPECT_FALSE(mods.planty || mods.carrot || mods.alien || mods.vine || mods.airstrike);
    // The axe power is not among the ones cleared.
    EXPECT_TRUE(mods.axe);
}

TEST(Teleport, TenShrinkingRingsAndARandomRoom) {
    std::set<int64_t> seen;
    for (uint64_t seed = 1; seed <= 60; seed++) {
        freshWorld(seed);
        makelevel();
        maketeleport();
        ASSERT_EQ(teleportRadius.size(), 10u);
        // Ten rings from 640 pixels shrink by 64 each, so the smallest is 64.
        EXPECT_FLOAT_EQ(teleportRadius[0], 640);
        EXPECT_FLOAT_EQ(teleportRadius[9], 640 - 9 * 64);
        EXPECT_TRUE(teleporton);
        // Sets a five-second hit pause, counted in frames.
        EXPECT_EQ(pl.hppause, 5 * fps);
        ASSERT_GE(teleportRoomNum, 0);
        ASSERT_LT(teleportRoomNum, static_cast<int64_t>(level.size()));
        seen.insert(teleportRoomNum);
    }
    // Over 60 seeds the target has to include room 0, and more than five distinct rooms have to
    // appear.
    EXPECT_TRUE(seen.count(0)) << "the current room can be drawn";
    EXPECT_GT(seen.size(), 5u);
}

}  // namespace qh
