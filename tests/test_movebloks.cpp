#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dungeon/furnish.hpp"
#include "dungeon/level.hpp"
#include "game/helpers.hpp"
#include "game/state.hpp"
#include "player/player.hpp"
#include "world_fixture.hpp"

namespace qh {

namespace {

bool centredOnItsCentre(const xblok& b) {
    return b.rec.x + b.rec.width / 2 == b.cnt.x && b.rec.y + b.rec.height / 2 == b.cnt.y;
}

// Which rule the room breaks, or "" when every moving block stands free.
std::string overlapIn(const xroom& room) {
    for (size_t i = 0; i < room.movBloks.size(); i++) {
        const Rectangle r = room.movBloks[i].rec;
        for (const xblok& ib : room.innerBloks)
            if (CheckCollisionRecs(r, ib.crec)) return "moving block " + std::to_string(i) + " on an inner block";
        for (size_t j = i + 1; j < room.movBloks.size(); j++)
            if (CheckCollisionRecs(r, room.movBloks[j].rec))
                return "moving blocks " + std::to_string(i) + " and " + std::to_string(j) + " overlap";
    }
    return "";
}

}  // namespace

// After the start square is cleared, no moving block of room 0 stands on it,
// and each block's square is still centred on its centre (so its first step
// does not jump back).
TEST(MovingBlocks, StartSquareClearedWithoutAJumpBack) {
    for (uint64_t seed = 1; seed <= 300; seed++) {
        freshWorldWithSprites(seed);
        makelevel();
        const Rectangle near{cnt.x - bsU4 / 2, cnt.y - bsU4 / 2, bsU4, bsU4};
        for (const xblok& b : level[0].movBloks) {
            EXPECT_FALSE(CheckCollisionRecs(b.rec, near)) << seed;
            EXPECT_TRUE(centredOnItsCentre(b)) << seed;
        }
        EXPECT_EQ(overlapIn(level[0]), "") << seed;
        // The same step on a block put there by hand.
        xroom room;
        xblok b;
        b.rec = Rectangle{cnt.x - bsU, cnt.y - bsU, bsU2, bsU2};
        b.cnt = cnt;
        room.movBloks.push_back(b);
        clearstartofmovebloks(room, near);
        ASSERT_EQ(room.movBloks.size(), 1u);
        EXPECT_EQ(room.movBloks[0].rec.x, cnt.x - bsU - bsU4) << "left first";
        EXPECT_TRUE(centredOnItsCentre(room.movBloks[0]));
    }
}

TEST(MovingBlocks, AStartSquareBlockWithLeftTakenGoesElsewhere) {
    freshWorldWithSprites(2);
    xroom room;
    xblok ib;
    ib.rec = ib.crec = Rectangle{cnt.x - bsU - bsU4 - 8, cnt.y - bsU, bsU2, bsU2};
    ib.solid = true;
    room.innerBloks.push_back(ib);
    xblok b;
    b.rec = Rectangle{cnt.x - bsU, cnt.y - bsU, bsU2, bsU2};
    b.cnt = cnt;
    room.movBloks.push_back(b);
    const Rectangle near{cnt.x - bsU4 / 2, cnt.y - bsU4 / 2, bsU4, bsU4};
    clearstartofmovebloks(room, near);
    ASSERT_EQ(room.movBloks.size(), 1u);
    EXPECT_EQ(room.movBloks[0].rec.x, cnt.x - bsU + bsU4) << "the left spot is taken: right";
    EXPECT_EQ(overlapIn(room), "");
}

// Heroes arriving at random spots make blocks jump out from under them; over
// many rooms and 3,000 frames no block ever lands on an inner block or on
// another moving block.
TEST(MovingBlocks, NeverOverlapInnerBlocksOrEachOther) {
    int jumps = 0;
    for (uint64_t seed = 1; seed <= 12; seed++) {
        freshWorldWithSprites(seed);
        makelevel();
        makeplayer();
        for (size_t r = 0; r < level.size(); r++) {
            roomNum = static_cast<int64_t>(r);
            for (int f = 0; f < 3000; f++) {
                if (f % 25 == 0) {
                    pl.cnt = Vector2{rF32(levRecInner.x + bsU, levRecInner.x + levRecInner.width - bsU),
                                     rF32(levRecInner.y + bsU, levRecInner.y + levRecInner.height - bsU)};
                    upPlayerRec();
                }
                std::vector<Vector2> before;
                for (const xblok& b : level[r].movBloks) before.push_back(b.cnt);
                movebloks();
                for (size_t i = 0; i < before.size(); i++) {
                    const Vector2 c = level[r].movBloks[i].cnt;
                    if (std::abs(c.x - before[i].x) > bsU || std::abs(c.y - before[i].y) > bsU) jumps++;
                }
                const std::string bad = overlapIn(level[r]);
                ASSERT_EQ(bad, "") << "seed " << seed << " room " << r << " frame " << f;
            }
        }
    }
    EXPECT_GT(jumps, 100) << "the heroes did get caught inside blocks";
}

}  // namespace qh
