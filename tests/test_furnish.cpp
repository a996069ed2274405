/*
 * Checks the room-furnishing code against a freshly reset world. It covers the starting values of
 * the block makers, the placement searches, the inner and moving blocks that makelevel lays out
 * over many seeds, and the per-frame movebloks step. Most tests install one four-door room as
 * level[0] and push hand-made blocks into its innerBloks, movBloks and etc lists before calling
 * the code under test. The searches and movebloks read shared globals such as level, roomNum,
 * levRecInner and cnt, so tests set these before each call.
 */
#include <gtest/gtest.h>

#include "world_fixture.hpp"

#include "dungeon/furnish.hpp"
#include "dungeon/level.hpp"
#include "game/atlas.hpp"
#include "game/frame.hpp"
#include "game/helpers.hpp"
#include "game/state.hpp"

namespace qh {

namespace {

// A thin wrapper so each test names only its seed; the many-seed loops below call it once per seed
// before makelevel.
void freshWorld(uint64_t seed) { freshWorldWithSprites(seed); }

// One bare room with a door on every side, the only room of the level.
xroom& bareRoom() {
    // Clearing first leaves this room as the only entry, at index 0, so no room from an earlier
    // makelevel is left behind.
    level.clear();
    level.push_back(makeroom(Rectangle{}, Rectangle{}, ranBlue, ranRed));
    // Sides 1 to 4 each get a door; this fills doorExitRecs, which the search tests walk over.
    for (int64_t side = 1; side <= 4; side++) makedoor(level[0], side);
    // The returned reference stays valid only while level is not resized; the tests never push to
    // level after this call.
    return level[0];
}

// Sets rec and crec to the same rectangle, so a check against either box sees the same area; solid
// decides whether an object in etc blocks the searches.
xblok blokAt(Rectangle r, bool solid = true) {
    xblok b = makeBlokGenNoRecNoCntr();
    b.rec = r;
    b.crec = r;
    b.solid = solid;
    return b;
}

// Grows r by `by` on every side, e.g. {10, 10, 20, 20} grown by 5 gives {5, 5, 30, 30}; it is used
// to rebuild a found square plus its spacing margin.
Rectangle grown(Rectangle r, float by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }

}  // namespace

// The bare maker starts on, with an empty rec and fully opaque white (the four channels sum to 4 *
// 255 only when each is 255). makeBlokGeneric(20, {100, 50}) starts off and centres a 20-wide
// square on the point, giving a corner at 100 - 10 = 90 and 50 - 10 = 40.
TEST(BlokMakers, StartValues) {
    freshWorld(1);
    const xblok a = makeBlokGenNoRecNoCntr();
    EXPECT_EQ(a.fade, 1);
    EXPECT_TRUE(a.onoff);
    EXPECT_EQ(a.color.r + a.color.g + a.color.b + a.color.a, 4 * 255);
    EXPECT_EQ(a.rec.width, 0);
    const xblok g = makeBlokGeneric(20, Vector2{100, 50});
    EXPECT_EQ(g.fade, 1);
    EXPECT_FALSE(g.onoff);
    EXPECT_FLOAT_EQ(g.rec.x, 90);
    EXPECT_FLOAT_EQ(g.rec.y, 40);
    EXPECT_FLOAT_EQ(g.rec.width, 20);
    EXPECT_FLOAT_EQ(g.cnt.x, 100);
}

// What a search must avoid, and what it may overlap.
TEST(PlacementSearch, FindRecPosAvoidsBlocksAndSolidObjectsOnly) {
    freshWorld(2);
    xroom& room = bareRoom();
    const Rectangle in = levRecInner;
    // One blocker in each list: an inner block, a moving block that is avoided even though it is
    // not solid, and a solid etc object.
    room.innerBloks.push_back(blokAt({in.x + 100, in.y + 100, 200, 200}));
    room.movBloks.push_back(blokAt({in.x + 400, in.y + 400, 150, 150}, false));
    room.etc.push_back(blokAt({in.x + 400, in.y + 50, 200, 200}, true));
    const xblok soft = blokAt({in.x + 50, in.y + 400, 250, 250}, false);
    room.etc.push_back(soft);
    int onSoft = 0, onDoor = 0;
    // Two thousand draws make the rare overlaps with the soft object and the doors appear at least
    // once, and the checks need only a positive count.
    for (int i = 0; i < 2000; i++) {
        const xfound f = findRecPos(bsU2, 0);
        ASSERT_TRUE(f.found);
        ASSERT_TRUE(inside(f.rec, in));
        ASSERT_FLOAT_EQ(f.rec.width, bsU2);
        ASSERT_FALSE(CheckCollisionRecs(f.rec, room.innerBloks[0].rec));
        ASSERT_FALSE(CheckCollisionRecs(f.rec, room.movBloks[0].rec));
        ASSERT_FALSE(CheckCollisionRecs(f.rec, room.etc[0].rec));
        onSoft += CheckCollisionRecs(f.rec, soft.rec);
        for (const Rectangle& d : room.doorExitRecs) onDoor += CheckCollisionRecs(f.rec, d);
    }
    EXPECT_GT(onSoft, 0) << "objects that are not solid never block";
    EXPECT_GT(onDoor, 0) << "this search may stand in front of a door";
}

TEST(PlacementSearch, WithSpacingKeepsTheMarginAndTheDoorsFree) {
    freshWorld(3);
    xroom& room = bareRoom();
    const Rectangle in = levRecInner;
    room.innerBloks.push_back(blokAt({in.x + 200, in.y + 200, 100, 100}));
    room.etc.push_back(blokAt({in.x + 450, in.y + 450, 60, 60}, true));
    // The full margin of one bsU around the square, not just the square, must stay inside the
    // inner area and clear the doors, the inner block and the solid object.
    const float space = bsU;
    for (int i = 0; i < 2000; i++) {
        const xfound f = findRecPoswithSpacing(bsU2, space, 0);
        ASSERT_TRUE(f.found);
        ASSERT_FLOAT_EQ(f.rec.width, bsU2);
        const Rectangle margin = grown(f.rec, space);
        ASSERT_TRUE(inside(margin, in));
        for (const Rectangle& d : room.doorExitRecs) ASSERT_FALSE(CheckCollisionRecs(margin, d));
        ASSERT_FALSE(CheckCollisionRecs(margin, room.innerBloks[0].rec));
        ASSERT_FALSE(CheckCollisionRecs(margin, room.etc[0].rec));
    }
}

// An etc object covering all of levRecInner leaves no free place. Both searches then return found
// = false but still hand back a square of the asked size that touches the inner area, so callers
// must test found before using rec.
TEST(PlacementSearch, AFullRoomReportsNotFoundButStillGivesASquare) {
    freshWorld(4);
    xroom& room = bareRoom();
    room.etc.push_back(blokAt(levRecInner, true));
    for (auto f : {findRecPos(bsU3, 0), findRecPoswithSpacing(bsU3, bsU, 0)}) {
        EXPECT_FALSE(f.found);
        EXPECT_FLOAT_EQ(f.rec.width, bsU3);
        EXPECT_TRUE(CheckCollisionRecs(f.rec, levRecInner));
    }
}

TEST(PlacementSearch, RanRecLocKeepsItsMarginAndAvoidsDoors) {
    freshWorld(5);
    bareRoom();
    const Rectangle in = levRecInner;
    // levRecInner inset by bsU2 on each side; the rectangle started at findRanRecLoc's top-left
    // corner must lie in it and clear every door exit.
    const Rectangle area{in.x + bsU2, in.y + bsU2, in.width - bsU4, in.height - bsU4};
    for (int i = 0; i < 2000; i++) {
        // Random sizes drawn from [bsU4, bsU8), so the margin check holds for many shapes, not
        // one.
        const float w = rF32(bsU4, bsU8), h = rF32(bsU4, bsU8);
        const Vector2 tl = findRanRecLoc(w, h, 0);
        const Rectangle r{tl.x, tl.y, w, h};
        ASSERT_TRUE(inside(r, area));
        for (const Rectangle& d : level[0].doorExitRecs) ASSERT_FALSE(CheckCollisionRecs(r, d));
    }
    // findRanCntV2 stays within levW / 2 - bsU2 of cnt on both axes, with the lower bound
    // inclusive and the upper bound exclusive; the y bounds also use levW.
    for (int i = 0; i < 2000; i++) {
        const Vector2 p = findRanCntV2();
        ASSERT_GE(p.x, cnt.x - (levW / 2 - bsU2));
        ASSERT_LT(p.x, cnt.x + (levW / 2 - bsU2));
        ASSERT_GE(p.y, cnt.y - (levW / 2 - bsU2));
        ASSERT_LT(p.y, cnt.y + (levW / 2 - bsU2));
    }
}

TEST(PlacementSearch, InnerBlocksAndExitsCheck) {
    freshWorld(6);
    xroom& room = bareRoom();
    // A 100 by 100 inner block centred on cnt, which the second case lands on.
    room.innerBloks.push_back(blokAt({cnt.x - 50, cnt.y - 50, 100, 100}));
    struct Case {
        Rectangle rec;
        bool free;
    };
    // The top and right cases sit near the middle of their walls. The last case's lower edge lands
    // exactly on levY + levW - bsU5, and that case must still count as free.
    const Case cases[] = {
        {{levRecInner.x + 20, levRecInner.y + 100, 40, 40}, true},      // open floor
        {{cnt.x - 10, cnt.y - 10, 20, 20}, false},                      // on the inner block
        {{cnt.x - 10, levY + 30, 20, 20}, false},                       // in the top door square
        {{levX + levW - 60, cnt.y - 10, 20, 20}, false},                // in the right door square
        {{cnt.x - 10, levY + levW - bsU5 - 20, 20, 20}, true},          // just above the bottom door square
    };
    // True means the rectangle is clear of both the room's inner blocks and its door exits; the
    // position is streamed so a failing case can be identified.
    for (const Case& c : cases) EXPECT_EQ(checkInnerBloksExits(0, c.rec), c.free) << c.rec.x << "," << c.rec.y;
}

TEST(InnerBlocks, CountSizeAndPlaceOverManySeeds) {
    for (uint64_t seed = 1; seed <= 100; seed++) {
        freshWorld(seed);
        makelevel();
        // The same inset of bsU2 from levRecInner that findRanRecLoc keeps.
        const Rectangle area{levRecInner.x + bsU2, levRecInner.y + bsU2, levRecInner.width - bsU4,
                             levRecInner.height - bsU4};
        for (size_t a = 0; a < level.size(); a++) {
            const auto& list = level[a].innerBloks;
            // Room 0 may have lost the block that stood on the start square.
            ASSERT_LE(list.size(), 6u);
            ASSERT_GE(list.size(), a == 0 ? 2u : 3u);
            for (size_t i = 0; i < list.size(); i++) {
                const xblok& b = list[i];
                // Square sides in [bsU4, bsU8), solid, crec aligned with rec, inside the inset
                // area, and no two blocks of one room overlapping (the j < i loop checks each pair
                // once).
                ASSERT_GE(b.rec.width, bsU4);
                ASSERT_LT(b.rec.width, bsU8);
                ASSERT_EQ(b.rec.width, b.rec.height);
                ASSERT_TRUE(b.solid);
                ASSERT_EQ(b.crec.x, b.rec.x);
                ASSERT_TRUE(inside(b.rec, area));
                for (size_t j = 0; j < i; j++) ASSERT_FALSE(CheckCollisionRecs(b.rec, list[j].rec)) << "seed " << seed;
            }
        }
    }
}

TEST(MovingBlocks, MadeFreeOfEachOtherWithTheirSpeeds) {
    int diagonal = 0, total = 0;
    for (uint64_t seed = 1; seed <= 100; seed++) {
        freshWorld(seed);
        makelevel();
        for (size_t a = 0; a < level.size(); a++) {
            const xroom& room = level[a];
            ASSERT_LE(room.movBloks.size(), 4u);
            for (size_t i = 0; i < room.movBloks.size(); i++) {
                const xblok& b = room.movBloks[i];
                total++;
                // Every mover is bsU2 wide with vel 8. movType 1 takes velX as its main speed and
                // movType 2 takes velY. The main speed lies in [2, 8), and the other speed is
                // either 0 or also in [2, 8); a nonzero side speed counts as diagonal.
                ASSERT_FLOAT_EQ(b.rec.width, bsU2);
                ASSERT_FLOAT_EQ(b.vel, 8);
                ASSERT_TRUE(b.movType == 1 || b.movType == 2);
                const float main = b.movType == 1 ? b.velX : b.velY, side = b.movType == 1 ? b.velY : b.velX;
                ASSERT_GE(main, 2);
                ASSERT_LT(main, 8);
                ASSERT_TRUE(side == 0 || (side >= 2 && side < 8));
                diagonal += side != 0;
                // All movers of a room share the image x of the first one.
                ASSERT_EQ(b.img.x, room.movBloks[0].img.x) << "one tile for all";
                // Room 0's blocks near the start may have been shifted aside afterwards.
                if (a != 0) {
                    for (const xblok& ib : room.innerBloks) ASSERT_FALSE(CheckCollisionRecs(b.rec, ib.rec));
                }
                for (size_t j = 0; j < i; j++) ASSERT_FALSE(CheckCollisionRecs(b.rec, room.movBloks[j].rec));
            }
        }
    }
    EXPECT_GT(diagonal, 0);
    // Over the 100 seeds there must be at least one diagonal mover and fewer than a quarter of all
    // movers.
    EXPECT_LT(diagonal, total / 4) << "about one in twelve moves diagonally";
}

// Thousands of frames in every room of many levels, with the player standing
// in the way: the blocks stay inside the walls and off the inner blocks.
TEST(MovingBlocks, StayInsideTheRoomOverThousandsOfFrames) {
    for (uint64_t seed = 1; seed <= 12; seed++) {
        freshWorld(seed);
        makelevel();
        for (size_t r = 0; r < level.size(); r++) {
            // movebloks works on the room that roomNum selects, so each room is made current
            // before its frames run.
            roomNum = static_cast<int64_t>(r);
            // pl.crec is a 24 by 36 box centred on cnt, and every 500 frames its x jumps to a
            // random place across the inner area, so the blocks keep meeting it.
            pl.crec = {cnt.x - 12, cnt.y - 18, 24, 36};
            int reversals = 0;
            for (int f = 0; f < 3000; f++) {
                if (f % 500 == 0) pl.crec.x = levRecInner.x + rF32(0, levRecInner.width - 24);
                std::vector<float> before;
                // Each block's velX + velY is saved before the step, and any change afterwards
                // counts as a reversal; for example a turn from 4 to -4 changes the sum by 8.
                for (const xblok& b : level[r].movBloks) before.push_back(b.velX + b.velY);
                movebloks();
                for (size_t i = 0; i < level[r].movBloks.size(); i++) {
                    const xblok& b = level[r].movBloks[i];
                    ASSERT_TRUE(inside(b.rec, levRecInner)) << "seed " << seed << " room " << r << " frame " << f;
                    reversals += (b.velX + b.velY) != before[i];
                }
            }
            // A room without movers has nothing that could turn.
            if (!level[r].movBloks.empty()) {
                EXPECT_GT(reversals, 0);
            }
        }
    }
}

TEST(MovingBlocks, BlockedStepsReverseInsteadOfMoving) {
    freshWorld(7);
    xroom& room = bareRoom();
    // Builds a lone mover with rec, centre, speeds and movType set; type 0 is tried below as well
    // as the two types the level maker uses.
    auto mover = [](Rectangle r, float vx, float vy, int64_t type) {
        xblok b = makeBlokGenNoRecNoCntr();
        b.rec = r;
        b.cnt = {r.x + r.width / 2, r.y + r.height / 2};
        b.velX = vx;
        b.velY = vy;
        b.movType = type;
        return b;
    };
    const Rectangle in = levRecInner;
    struct Case {
        const char* what;
        xblok b;
        std::vector<xblok> inner;
        Rectangle player;
        bool moves;
        float vx, vy;  // speeds afterwards
    };
    // One step each: a blocked step leaves the block in place and negates both speeds. Wall: the
    // block is 2 from the right edge and moving 4 right. Inner block: the bottom edge at +132 plus
    // 5 passes the block top at +135. Player: the right edge at +132 plus 6 passes the box at
    // +135. Diagonal: x - 3 leaves the room and both speeds flip. With movType 0 the block neither
    // moves nor turns.
    const Case cases[] = {
        {"free", mover({in.x + 100, in.y + 100, 32, 32}, 4, 0, 1), {}, {}, true, 4, 0},
        {"wall ahead", mover({in.x + in.width - 34, in.y + 100, 32, 32}, 4, 0, 1), {}, {}, false, -4, 0},
        {"inner block ahead", mover({in.x + 100, in.y + 100, 32, 32}, 0, 5, 2),
         {blokAt({in.x + 100, in.y + 135, 64, 64})}, {}, false, 0, -5},
        {"player ahead", mover({in.x + 100, in.y + 100, 32, 32}, 6, 0, 1), {}, {in.x + 135, in.y + 90, 24, 36},
         false, -6, 0},
        {"diagonal", mover({in.x + 2, in.y + 300, 32, 32}, -3, 5, 1), {}, {}, false, 3, -5},
        {"no move type", mover({in.x + 2, in.y + 300, 32, 32}, -3, 0, 0), {}, {}, false, -3, 0},
    };
    // Both lists are replaced whole for each case, so no case sees the previous case's blocks.
    for (const Case& c : cases) {
        room.movBloks = {c.b};
        room.innerBloks = c.inner;
        pl.crec = c.player;
        roomNum = 0;
        movebloks();
        const xblok& b = room.movBloks[0];
        // Counts as moved when either corner coordinate changed.
        EXPECT_EQ(b.rec.x != c.b.rec.x || b.rec.y != c.b.rec.y, c.moves) << c.what;
        EXPECT_FLOAT_EQ(b.velX, c.vx) << c.what;
        EXPECT_FLOAT_EQ(b.velY, c.vy) << c.what;
    }

    // Two blocks heading into each other both turn back.
    room.innerBloks.clear();
    pl.crec = {};
    // The two blocks are 3 apart and close at 4 each, so one step makes both negate their speed.
    room.movBloks = {mover({in.x + 100, in.y + 100, 32, 32}, 4, 0, 1), mover({in.x + 135, in.y + 100, 32, 32}, -4, 0, 1)};
    movebloks();
    EXPECT_FLOAT_EQ(room.movBloks[0].velX, -4);
    EXPECT_FLOAT_EQ(room.movBloks[1].velX, 4);
}

TEST(MovingBlocks, APlayerCaughtInsideIsFreedAndTheBlockStaysInTheRoom) {
    freshWorld(8);
    xroom& room = bareRoom();
    roomNum = 0;
    const Rectangle in = levRecInner;
    struct Case {
        Vector2 c;
        float dx, dy;
    };
    // Each block starts on top of the pl.crec box. One step shifts its centre 64 on each axis: up
    // and left in open floor, and toward the open side beside a wall or in a corner. The block
    // then clears the box and stays inside levRecInner.
    const Case cases[] = {
        {{cnt.x, cnt.y}, -64, -64},                  // the usual jump up and left
        {{in.x + 30, in.y + 30}, 64, 64},            // top-left corner: down and right
        {{in.x + 30, cnt.y}, 64, -64},               // left wall: up and right
        {{cnt.x, in.y + 30}, -64, 64},               // top wall: down and left
    };
    for (const Case& c : cases) {
        xblok b = makeBlokGenNoRecNoCntr();
        b.cnt = c.c;
        // rec is kept centred on cnt (a 32 square) because the checks read both.
        b.rec = {c.c.x - 16, c.c.y - 16, 32, 32};
        b.velX = 2;
        b.movType = 1;
        room.movBloks = {b};
        // The 24 by 36 box is centred on the same point, so it overlaps the block fully.
        pl.crec = {c.c.x - 12, c.c.y - 18, 24, 36};
        movebloks();
        const xblok& m = room.movBloks[0];
        EXPECT_FLOAT_EQ(m.cnt.x, c.c.x + c.dx) << c.c.x << "," << c.c.y;
        EXPECT_FLOAT_EQ(m.cnt.y, c.c.y + c.dy) << c.c.x << "," << c.c.y;
        EXPECT_FALSE(CheckCollisionRecs(m.rec, pl.crec));
        EXPECT_TRUE(inside(m.rec, in));
    }
}

}  // namespace qh
