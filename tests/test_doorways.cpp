#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "dungeon/furnish.hpp"
#include "dungeon/level.hpp"
#include "game/frame.hpp"
#include "game/helpers.hpp"
#include "game/input.hpp"
#include "game/state.hpp"
#include "player/player.hpp"
#include "world_fixture.hpp"

namespace qh {

namespace {

// One room with an opening on every side, each leading back into the room.
void roomWithFourDoors() {
    resetState();
    init();
    setScreenSize(1280, 720);
    seedRandom(1);
    const xlevelcolors cols = levelColors(1);
    level.assign(1, makeroom(Rectangle{}, Rectangle{}, cols.wall, cols.floor));
    for (int64_t side = 1; side <= 4; side++) {
        level[0].doorSides.push_back(side);
        level[0].nextRooms.push_back(0);
        makedoor(level[0], side);
    }
    roomNum = 0;
    makeplayer();
    intro = false;
    pause = false;
}

// Holds the key towards `side` from `across` (the hero's centre along the
// wall) for a second; true if he went through the opening.
bool walksThrough(int64_t side, float across) {
    roomWithFourDoors();
    const float in = 10;  // the box starts this far from the inner wall edge
    const float hw = pl.crec.width / 2, hh = pl.crec.height / 2;
    switch (side) {
        case 1: pl.cnt = {across, levRecInner.y + hh + in}; break;
        case 2: pl.cnt = {levRecInner.x + levRecInner.width - hw - in, across}; break;
        case 3: pl.cnt = {across, levRecInner.y + levRecInner.height - hh - in}; break;
        default: pl.cnt = {levRecInner.x + hw + in, across}; break;
    }
    upPlayerRec();
    const int key = side == 1 ? KEY_W : side == 2 ? KEY_D : side == 3 ? KEY_S : KEY_A;
    InputFrame f;
    f.keysDown = {key};
    inputUseScript(true);
    inputSetScriptFrame(f);
    bool through = false;
    for (int64_t n = 1; n <= 60 && !through; n++) {
        inputBeginFrame(n);
        up();
        through = roomChanged;
    }
    inputReset();
    return through;
}

}  // namespace

// The opening is 80 pixels wide; the hero's box (24 x 36) passes wherever it
// fits, and up to 8 pixels off it he is nudged in. Every position in that
// range passes, and none outside it.
TEST(Doorways, EachOpeningPassesTheHeroOverItsWholeWidth) {
    roomWithFourDoors();
    const float mid = levW / 2;
    for (int64_t side = 1; side <= 4; side++) {
        SCOPED_TRACE(side);
        const bool acrossX = side == 1 || side == 3;
        const float lo = (acrossX ? levX : levY) + mid - 2.5f * borderWallBlokSiz;
        const float hi = lo + 5 * borderWallBlokSiz;
        const float half = (acrossX ? 24.0f : 36.0f) / 2;
        std::vector<float> passed;
        for (float c = lo - 30; c <= hi + 30; c += 1)
            if (walksThrough(side, c)) passed.push_back(c);
        ASSERT_FALSE(passed.empty());
        EXPECT_EQ(passed.front(), lo + half - kDoorNudge);
        EXPECT_EQ(passed.back(), hi - 1 - half + kDoorNudge);
        EXPECT_EQ(passed.size(), static_cast<size_t>(passed.back() - passed.front() + 1)) << "no gaps in the range";
    }
}

// Through the left door and straight back: for the half second in which no
// second change can happen the hero waits in the doorway, inside the room's
// square, then passes.
TEST(Doorways, TurningStraightBackWaitsInTheDoorwayNotOutside) {
    roomWithFourDoors();
    pl.cnt = {levRecInner.x + pl.crec.width / 2 + 2, levY + levW / 2};
    upPlayerRec();
    inputUseScript(true);
    InputFrame left, right;
    left.keysDown = {KEY_A};
    right.keysDown = {KEY_D};
    int64_t n = 0;
    inputSetScriptFrame(left);
    while (!roomChanged && n < 60) {
        inputBeginFrame(++n);
        up();
    }
    ASSERT_TRUE(roomChanged) << "the hero went through the left door";
    const float arrivedX = pl.cnt.x;
    ASSERT_GT(arrivedX, levX + levW / 2) << "and came in on the right";
    inputSetScriptFrame(right);
    float furthest = pl.cnt.x;
    bool secondChange = false;
    for (int64_t i = 0; i < 90 && !secondChange; i++) {
        inputBeginFrame(++n);
        up();
        if (pl.cnt.x < levX + levW / 2) secondChange = true;
        else furthest = std::max(furthest, pl.cnt.x);
    }
    inputReset();
    EXPECT_LE(furthest, levX + levW) << "never outside the room's square";
    EXPECT_TRUE(secondChange) << "once the half second is over the door lets him through";
}

TEST(Doorways, NoNudgeAwayFromAnOpening) {
    // Against a plain wall, a refused step stays refused.
    roomWithFourDoors();
    pl.cnt = {levRecInner.x + 100, levRecInner.y + pl.crec.height / 2};
    upPlayerRec();
    const Vector2 before = pl.cnt;
    EXPECT_FALSE(checkplayermove(1));
    EXPECT_FALSE(nudgetowarddoor(1));
    EXPECT_EQ(pl.cnt.x, before.x);
    EXPECT_EQ(pl.cnt.y, before.y);
}

}  // namespace qh
