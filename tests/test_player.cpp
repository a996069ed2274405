#include <gtest/gtest.h>

#include "game/frame.hpp"
#include "game/helpers.hpp"
#include "game/state.hpp"
#include "player/player.hpp"

namespace qh {

namespace {

// At 1280 x 720 the room is (280, 0, 720, 720); its inner square (296, 16, 688, 688).
void freshWorld(uint64_t seed) {
    resetState();
    init();
    setScreenSize(1280, 720);
    seedRandom(seed);
    makeplayer();
    upPlayerRec();
}

xblok blok(Rectangle r, bool solid = true, const std::string& name = "") {
    xblok b;
    b.name = name;
    b.rec = r;
    b.crec = r;
    b.cnt = Vector2{r.x + r.width / 2, r.y + r.height / 2};
    b.solid = solid;
    b.onoff = true;
    return b;
}

// Five rooms; room 0 has a door on every side, to rooms 1 (top), 2 (right),
// 3 (bottom) and 4 (left), listed in a shuffled order.
void fiveRooms() {
    level.assign(5, xroom{});
    level[0].doorSides = {3, 1, 4, 2};
    level[0].nextRooms = {3, 1, 4, 2};
    level[0].visited = true;
    roomNum = 0;
}

void placePlayer(float x, float y) {
    pl.cnt = Vector2{x, y};
    upPlayerRec();
}

}  // namespace

TEST(MakePlayer, StartValuesRectanglesAndCaps) {
    freshWorld(1);
    pl.coins = 7;
    pl.armor = 2;
    pl.hppause = 11;
    knight = {{935, 268, 32, 32}, {935, 300, 32, 32}, {935, 332, 32, 32}, {935, 364, 32, 32}};
    orbitalanim.recTL = Rectangle{800, 84, 16, 16};
    makeplayer();
    EXPECT_EQ(pl.coins, 7);
    EXPECT_EQ(pl.armor, 2);
    EXPECT_EQ(pl.hppause, 11);
    EXPECT_EQ(pl.hp, 5);
    EXPECT_EQ(pl.hpmax, 5);
    EXPECT_EQ(pl.atkDMG, 1);
    EXPECT_FLOAT_EQ(pl.vel, 4);
    EXPECT_FLOAT_EQ(pl.cnt.x, 640);
    EXPECT_FLOAT_EQ(pl.cnt.y, 360);
    EXPECT_FLOAT_EQ(pl.img.y, 268);
    EXPECT_FLOAT_EQ(pl.orbimg1.x, 800);
    EXPECT_FLOAT_EQ(pl.orbimg2.x, 800);
    EXPECT_FLOAT_EQ(pl.ori.x, 36);
    EXPECT_EQ(pl.framesWalk, 8);
    EXPECT_EQ(pl.framesAtk, 6);

    // Every rectangle is centred on cnt after re-centring, with its own size.
    pl.cnt = Vector2{500, 200};
    upPlayerRec();
    struct Case { Rectangle r; float w, h; };
    for (const Case& c : {Case{pl.rec, 72, 72}, Case{pl.crec, 24, 36}, Case{pl.arec, 72, 72}, Case{pl.atkrec, 104, 104}}) {
        EXPECT_FLOAT_EQ(c.r.width, c.w);
        EXPECT_FLOAT_EQ(c.r.height, c.h);
        EXPECT_FLOAT_EQ(c.r.x + c.r.width / 2, 500);
        EXPECT_FLOAT_EQ(c.r.y + c.r.height / 2, 200);
    }

    const int64_t caps[] = {max.axe, max.fireball, max.bounce, max.key, max.apple, max.firetrail, max.hppotion, max.coffee,
                            max.atkrange, max.atkdmg, max.orbital, max.hpring, max.armor, max.cherry, max.cake};
    const int64_t want[] = {10, 8, 4, 3, 3, 3, 3, 5, 3, 2, 2, 3, 3, 99, 99};
    for (size_t i = 0; i < 15; i++) EXPECT_EQ(caps[i], want[i]) << "cap " << i;
}

TEST(CheckPlayerMove, WallEdgesCountOnlyFromLeftAndAbove) {
    // The collision box is 24 x 36 at (628, 342); a step is 4 pixels.
    struct Case { const char* what; Rectangle wall; int64_t direc; bool free; };
    const Case cases[] = {
        {"from the left, box ends on the wall's left edge", {656, 300, 16, 100}, 2, false},
        {"from the right, box starts on the wall's right edge", {608, 300, 16, 100}, 4, true},
        {"from above, box ends on the wall's top edge", {600, 382, 100, 16}, 3, false},
        {"from below, box starts on the wall's bottom edge", {600, 322, 100, 16}, 1, true},
        {"one pixel further from the left stays free", {657, 300, 16, 100}, 2, true},
        {"overlap without any corner inside (thin post)", {638, 350, 4, 4}, 1, false},
        {"wall elsewhere", {300, 20, 16, 16}, 2, true},
    };
    for (const Case& c : cases) {
        freshWorld(2);
        level.assign(1, xroom{});
        level[0].walls.push_back(blok(c.wall));
        EXPECT_EQ(checkplayermove(c.direc), c.free) << c.what;
    }
}

TEST(CheckPlayerMove, BlocksObjectsAndInnerBlocks) {
    // A square just right of the player, reached by one step to the right.
    const Rectangle right{653, 340, 20, 20};
    struct Case { const char* what; int list; bool solid; bool crecOff; bool free; };
    const Case cases[] = {
        {"moving block, solid or not", 0, false, false, false},
        {"solid object", 1, true, false, false},
        {"object that is not solid", 1, false, false, true},
        {"solid inner block", 2, true, false, false},
        {"inner block that is not solid", 2, false, false, true},
        {"inner block whose collision box lies elsewhere", 2, true, true, true},
    };
    for (const Case& c : cases) {
        freshWorld(3);
        level.assign(1, xroom{});
        xblok b = blok(right, c.solid);
        if (c.crecOff) b.crec = Rectangle{900, 600, 20, 20};
        (c.list == 0 ? level[0].movBloks : c.list == 1 ? level[0].etc : level[0].innerBloks).push_back(b);
        EXPECT_EQ(checkplayermove(2), c.free) << c.what;
        EXPECT_TRUE(checkplayermove(4)) << c.what;  // the other way is open
    }
}

TEST(CheckNextMove, RoomBoundsBlocksAndBreakables) {
    freshWorld(4);
    level.assign(1, xroom{});
    // Inside the inner square (296..984): the corners decide.
    EXPECT_TRUE(checkNextMove(Rectangle{296, 16, 10, 10}, 0, 0, false));
    EXPECT_FALSE(checkNextMove(Rectangle{296, 16, 10, 10}, -1, 0, false));
    EXPECT_FALSE(checkNextMove(Rectangle{970, 690, 10, 10}, 0, 5, false));  // bottom edge is outside
    EXPECT_TRUE(checknextmoveV2innerRec(Vector2{296, 16}, 0, 0));
    EXPECT_FALSE(checknextmoveV2innerRec(Vector2{296, 16}, 0, -0.5f));
    EXPECT_FALSE(checknextmoveV2innerRec(Vector2{900, 700}, 0, 4));

    // A turret never blocks; a solid inner block blocks by its collision box.
    level[0].etc.push_back(blok(Rectangle{400, 400, 32, 32}, true, "turret"));
    EXPECT_TRUE(checkNextMove(Rectangle{380, 400, 16, 16}, 10, 0, true));
    xblok inner = blok(Rectangle{500, 400, 32, 32});
    inner.crec = Rectangle{500, 416, 32, 16};
    level[0].innerBloks.push_back(inner);
    EXPECT_TRUE(checkNextMove(Rectangle{500, 390, 16, 16}, 0, 0, false));
    EXPECT_FALSE(checkNextMove(Rectangle{500, 390, 16, 16}, 0, 20, false));
    level[0].movBloks.push_back(blok(Rectangle{700, 100, 32, 32}, false));
    EXPECT_FALSE(checkNextMove(Rectangle{690, 100, 16, 16}, 0, 0, false));

    // One move into a barrel and a power-up block: a companion breaks nothing,
    // an enemy shot breaks both and starts their fires.
    level[0].etc.push_back(blok(Rectangle{600, 200, 32, 32}, true, "oilbarrel"));
    level[0].etc.push_back(blok(Rectangle{620, 200, 32, 32}, true, "powerupBlok"));
    const Rectangle shot{610, 180, 20, 20};
    EXPECT_FALSE(checkNextMove(shot, 0, 10, false));
    EXPECT_TRUE(level[0].etc[1].onoff);
    EXPECT_TRUE(level[0].etc[2].onoff);
    EXPECT_TRUE(fx.empty());
    EXPECT_FALSE(checkNextMove(shot, 0, 10, true));
    EXPECT_FALSE(level[0].etc[1].onoff);
    EXPECT_FALSE(level[0].etc[2].onoff);
    EXPECT_FALSE(fx.empty());
    EXPECT_TRUE(level[0].etc[0].onoff);  // the turret was not touched
    // The block left its item, centred where it stood and free to walk on.
    ASSERT_EQ(level[0].etc.size(), 4u);
    EXPECT_FLOAT_EQ(level[0].etc[3].rec.x + level[0].etc[3].rec.width / 2, 636);
    EXPECT_FLOAT_EQ(level[0].etc[3].rec.y + level[0].etc[3].rec.height / 2, 216);
    EXPECT_FALSE(level[0].etc[3].solid);
}

TEST(RoomChange, EachDoorLandsAtItsPointInTheNeighbour) {
    // Leaving through a side puts the player inside the opposite side of the
    // room behind that door, with the companion a little further in.
    struct Case { const char* side; Vector2 out; int64_t room; Vector2 in; Vector2 companion; };
    const Case cases[] = {
        {"left", {279, 300}, 4, {968, 300}, {936, 300}},
        {"right", {1000, 300}, 2, {312, 300}, {344, 300}},
        {"top", {600, -1}, 1, {600, 688}, {600, 656}},
        {"bottom", {600, 720}, 3, {600, 32}, {600, 64}},
    };
    for (const Case& c : cases) {
        freshWorld(5);
        fiveRooms();
        mods.carrot = true;
        mrcarrot.rec = Rectangle{0, 0, 48, 48};
        plProj.push_back(xproj{});
        placePlayer(c.out.x, c.out.y);
        upplayer();
        EXPECT_EQ(roomNum, c.room) << c.side;
        EXPECT_TRUE(level[static_cast<size_t>(c.room)].visited) << c.side;
        EXPECT_FLOAT_EQ(pl.cnt.x, c.in.x) << c.side;
        EXPECT_FLOAT_EQ(pl.cnt.y, c.in.y) << c.side;
        EXPECT_FLOAT_EQ(mrcarrot.rec.x + 24, c.companion.x) << c.side;
        EXPECT_FLOAT_EQ(mrcarrot.rec.y + 24, c.companion.y) << c.side;
        EXPECT_TRUE(roomChanged) << c.side;
        EXPECT_EQ(roomChangedTimer, 30) << c.side;
        EXPECT_TRUE(plProj.empty()) << c.side << ": the room change step ran";
        for (size_t r = 1; r < 5; r++) {
            if (static_cast<int64_t>(r) == c.room) continue;
            EXPECT_FALSE(level[r].visited) << c.side;
        }
    }
}

TEST(RoomChange, NoSecondChangeWithinHalfASecond) {
    freshWorld(6);
    fiveRooms();
    level[2].doorSides = {4};
    level[2].nextRooms = {0};
    placePlayer(1001, 300);
    upplayer();
    timers();
    ASSERT_EQ(roomNum, 2);
    // Straight back out of the left door: nothing happens while the guard runs.
    int frame = 0;
    for (; frame < 60 && roomNum == 2; frame++) {
        placePlayer(279, 300);
        upplayer();
        timers();
    }
    EXPECT_EQ(roomNum, 0);
    // The guard clears on its step from 2 to 1: 28 frames refused, the 29th goes through.
    EXPECT_EQ(frame, 29);
}

TEST(RoomChange, SideWithoutDoorKeepsTheRoom) {
    freshWorld(7);
    fiveRooms();
    level[0].doorSides = {2};
    level[0].nextRooms = {2};
    placePlayer(279, 300);
    upplayer();
    EXPECT_EQ(roomNum, 0);
    EXPECT_FLOAT_EQ(pl.cnt.x, 968);
    // A door whose neighbour is not in the level leads nowhere either.
    freshWorld(7);
    fiveRooms();
    level[0].nextRooms = {3, 1, 9, 2};
    placePlayer(279, 300);
    upplayer();
    EXPECT_EQ(roomNum, 0);
}

TEST(UpPlayer, TimersStepFromTwoToOne) {
    freshWorld(8);
    pl.imgWalkX = 935;
    pl.imgAtkX = 735;
    // Invulnerability: the indicator flags clear on the step from 2 to 1, not before.
    pl.hppause = 3;
    pl.revived = pl.armorHit = true;
    upplayer();
    EXPECT_TRUE(pl.revived && pl.armorHit);
    upplayer();
    EXPECT_EQ(pl.hppause, 1);
    EXPECT_FALSE(pl.revived || pl.armorHit);
    upplayer();
    EXPECT_EQ(pl.hppause, 0);

    // A swing: shown for 19 frames, over on the step from 2 to 1.
    pl.atk = true;
    pl.atkTimer = 20;
    pl.img.x = 735;
    int shown = 0;
    while (pl.atk && shown < 40) {
        frames++;
        upplayer();
        shown++;
    }
    EXPECT_EQ(shown, 19);
    EXPECT_EQ(pl.atkTimer, 1);
    EXPECT_FLOAT_EQ(pl.img.x, 935);
    upplayer();
    EXPECT_EQ(pl.atkTimer, 0);

    pl.peaceT = 1;
    pl.hppotionT = 2;
    pl.poisonCollisT = 1;
    upplayer();
    upplayer();
    EXPECT_EQ(pl.peaceT, 0);
    EXPECT_EQ(pl.hppotionT, 0);
    EXPECT_EQ(pl.poisonCollisT, 0);
}

TEST(UpPlayer, SpriteRowsAndFrames) {
    freshWorld(9);
    knight = {{935, 268, 32, 32}, {935, 300, 32, 32}, {935, 332, 32, 32}, {935, 364, 32, 32}};
    pl.imgWalkX = 935;
    pl.imgAtkX = 735;
    const float rowFor[] = {0, 300, 268, 364, 332};  // up, right, down, left
    for (int64_t d = 1; d <= 4; d++) {
        pl.direc = d;
        upplayer();
        EXPECT_FLOAT_EQ(pl.img.y, rowFor[d]) << "direc " << d;
    }
    // Walking steps a frame every 4th frame and wraps after the eighth.
    pl.move = true;
    pl.img.x = 935;
    for (int i = 1; i <= 32; i++) {
        frames = i;
        upplayer();
    }
    EXPECT_FLOAT_EQ(pl.img.x, 935);  // 8 steps: back to the first frame
    frames = 36;
    upplayer();
    EXPECT_FLOAT_EQ(pl.img.x, 967);
    // Standing shows the first walk frame.
    pl.move = false;
    upplayer();
    EXPECT_FLOAT_EQ(pl.img.x, 935);
    // The attack strip wraps after six frames.
    pl.atk = true;
    pl.atkTimer = 100;
    pl.img.x = 735;
    for (int i = 1; i <= 24; i++) {
        frames = 100 + i;
        upplayer();
    }
    EXPECT_FLOAT_EQ(pl.img.x, 735);
}

TEST(UpPlayer, SlideMovesTwiceTheStepAndLastsHalfASecondAgainstAWall) {
    freshWorld(10);
    level.assign(1, xroom{});
    pl.slide = true;
    pl.slideDIR = 2;
    pl.slideT = fps / 2;
    upplayer();
    EXPECT_FLOAT_EQ(pl.cnt.x, 648);
    EXPECT_FLOAT_EQ(pl.crec.x + 12, 648);  // re-centred at once

    // Against a wall it stops moving, but the slide still runs out its time.
    freshWorld(10);
    level.assign(1, xroom{});
    level[0].walls.push_back(blok(Rectangle{656, 0, 16, 720}));
    pl.slide = true;
    pl.slideDIR = 2;
    pl.slideT = fps / 2;
    int frame = 0;
    while (pl.slide && frame < 100) {
        upplayer();
        frame++;
    }
    EXPECT_EQ(frame, 30);
    EXPECT_FLOAT_EQ(pl.cnt.x, 640);
}

TEST(EscapePlayer, ClimbsOutIntoAnotherRoomAndDownAgain) {
    freshWorld(11);
    level.assign(8, xroom{});
    roomNum = 3;
    placePlayer(700, 400);
    pl.escape = true;
    pl.hp = 5;
    int frame = 0;
    bool sawRoomChange = false;
    while (pl.escape && frame < 1000) {
        escapeplayer();
        if (escaped && !sawRoomChange) {
            sawRoomChange = true;
            // Out at the top, and already one step back in within the same frame.
            EXPECT_FLOAT_EQ(pl.cnt.y, levRecInner.y + bsU / 4);
            EXPECT_EQ(pl.hp, 2);
        }
        frame++;
    }
    EXPECT_FALSE(pl.escape);
    EXPECT_NE(roomNum, 3);
    EXPECT_FALSE(level[static_cast<size_t>(roomNum)].visited);
    EXPECT_FLOAT_EQ(pl.cnt.y, levRecInner.y + bsU3);
    // The walk drew it to the screen centre and kept it there, without jitter.
    EXPECT_FLOAT_EQ(pl.cnt.x, cnt.x);
    EXPECT_FLOAT_EQ(pl.crec.y + 18, pl.cnt.y);
}

TEST(EscapePlayer, EndsInTheBossRoomAndFromADoorGap) {
    // One room only: no other room to land in, but the walk still ends.
    freshWorld(12);
    level.assign(1, xroom{});
    placePlayer(640, 300);
    pl.escape = true;
    for (int i = 0; i < 1000 && pl.escape; i++) escapeplayer();
    EXPECT_FALSE(pl.escape);
    EXPECT_EQ(roomNum, 0);

    // Caught above the inner square, inside the top door gap.
    freshWorld(12);
    level.assign(3, xroom{});
    placePlayer(640, 10);
    pl.escape = true;
    for (int i = 0; i < 1000 && pl.escape; i++) escapeplayer();
    EXPECT_FALSE(pl.escape);
    EXPECT_TRUE(escaped);
}

}  // namespace qh
