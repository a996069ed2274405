#include <gtest/gtest.h>

#include "dungeon/level.hpp"
#include "game/helpers.hpp"
#include "game/state.hpp"
#include "player/player.hpp"
#include "screens/overlays.hpp"
#include "world_fixture.hpp"

namespace qh {

namespace {

void expectRectsOnCentre() {
    EXPECT_FLOAT_EQ(pl.rec.x, pl.cnt.x - pl.rec.width / 2);
    EXPECT_FLOAT_EQ(pl.rec.y, pl.cnt.y - pl.rec.width / 2);
    EXPECT_FLOAT_EQ(pl.crec.x, pl.cnt.x - pl.crec.width / 2);
    EXPECT_FLOAT_EQ(pl.crec.y, pl.cnt.y - pl.crec.height / 2);
    EXPECT_FLOAT_EQ(pl.atkrec.x, pl.cnt.x - pl.atkrec.width / 2);
}

}  // namespace

// The first frame of a new level draws and collides the hero where he now
// stands, and a teleport that was under way ends with the old level.
TEST(NewLevel, HeroIsWholeAtTheStartAndATeleportEnds) {
    freshWorldWithSprites(4);
    makelevel();
    makeplayer();
    pl.cnt = Vector2{levX + 100, levY + 100};
    upPlayerRec();
    teleporton = true;
    teleportRadius = {300, 200};
    teleportRoomNum = 11;
    makenewlevel();
    EXPECT_EQ(levelnum, 2);
    EXPECT_FLOAT_EQ(pl.cnt.x, cnt.x);
    expectRectsOnCentre();
    EXPECT_FALSE(teleporton);
    EXPECT_TRUE(teleportRadius.empty());
}

TEST(Teleport, LandsOnlyInARoomOfThisLevel) {
    struct Case { int64_t dest; bool lands; };
    freshWorldWithSprites(5);
    makelevel();
    const int64_t n = static_cast<int64_t>(level.size());
    const Case cases[] = {{-1, false}, {n, false}, {n + 7, false}, {n - 1, true}, {0, true}};
    for (const Case& c : cases) {
        makeplayer();
        roomNum = 1;
        pl.cnt = Vector2{levX + 200, levY + 300};
        upPlayerRec();
        teleporton = true;
        teleportRoomNum = c.dest;
        teleportarrive();
        EXPECT_FALSE(teleporton) << c.dest;
        EXPECT_EQ(roomNum, c.lands ? c.dest : 1) << c.dest;
        if (c.lands) {
            EXPECT_GE(pl.cnt.y, levRecInner.y) << c.dest;
            expectRectsOnCentre();
        } else {
            EXPECT_FLOAT_EQ(pl.cnt.x, levX + 200) << "no landing: the hero stays where he was";
        }
    }
}

// Until the shop and the exit are placed, no room is shown as either.
TEST(LevelMap, NoShopOrExitBeforeTheyArePlaced) {
    resetState();
    EXPECT_EQ(shopRoomNum, -1);
    EXPECT_EQ(exitRoomNum, -1);
    freshWorldWithSprites(6);
    shopRoomNum = 3;
    exitRoomNum = 4;
    makelevel();
    // A new level forgets the last one's rooms: what it holds now was placed on it.
    EXPECT_TRUE(shopRoomNum == -1 || (shopRoomNum >= 0 && shopRoomNum < static_cast<int64_t>(level.size())));
    EXPECT_TRUE(exitRoomNum == -1 || level[static_cast<size_t>(exitRoomNum)].exit);
    shopRoomNum = -1;
    exitRoomNum = -1;
    roomNum = 1;
    const xmapfill start = mapFill(0);
    EXPECT_FALSE(start.split);
    EXPECT_EQ(ColorToInt(start.left), ColorToInt(BLUE)) << "room 0: visited, neither shop nor exit";
    const xmapfill here = mapFill(1);
    EXPECT_EQ(ColorToInt(here.left), ColorToInt(GREEN));
}

}  // namespace qh
