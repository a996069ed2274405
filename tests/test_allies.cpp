// Companions, chain lightning and the air strike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "combat/companions.hpp"
#include "combat/lightning.hpp"
#include "enemies/enemies.hpp"
#include "enemies/spawn.hpp"
#include "game/state.hpp"
#include "items/inventory.hpp"
#include "items/items.hpp"
#include "player/player.hpp"
#include "world_fixture.hpp"

namespace qh {

namespace {


}  // namespace

// Planty shoots every half second; carrot every one to four seconds, alien
// every three to seven; none of them ever leaves the room's inner square.
TEST(Companions, FireAtTheirPeriodsAndStayInTheRoom) {
    const struct {
        const char* shot;
        bool xmod::*flag;
        xcompanion* who;
        std::set<int64_t> gaps;  // allowed frames between volleys
    } cases[] = {
        {"plantbull", &xmod::planty, &mrplanty, {30}},
        {"mrcarrot", &xmod::carrot, &mrcarrot, {60, 120, 180, 240}},
        {"mralien", &xmod::alien, &mralien, {180, 240, 300, 360, 420}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shot);
        oneEmptyRoom(11);
        // Some blocks to bump into.
        for (float x : {400.f, 700.f}) {
            xblok b;
            b.rec = b.crec = Rectangle{x, 300, 64, 64};
            b.solid = true;
            level[0].innerBloks.push_back(b);
        }
        makecompanions();
        mods.*(c.flag) = true;
        std::vector<int64_t> volleys;
        std::set<int64_t> seenGaps;
        for (int64_t f = 1; f <= 80 * fps; f++) {
            frames = f;
            const size_t before = plProj.size();
            drawUpCompanions();
            if (plProj.size() > before) {
                volleys.push_back(f);
                for (size_t i = before; i < plProj.size(); i++) EXPECT_EQ(plProj[i].name, c.shot);
            }
            plProj.clear();
            ASSERT_TRUE(inside(c.who->rec, levRecInner)) << "frame " << f;
        }
        ASSERT_GE(volleys.size(), 8u);
        for (size_t i = 1; i < volleys.size(); i++) {
            const int64_t gap = volleys[i] - volleys[i - 1];
            EXPECT_TRUE(c.gaps.count(gap)) << "gap " << gap;
            seenGaps.insert(gap);
        }
        if (c.gaps.size() > 1) {
            EXPECT_GT(seenGaps.size(), 1u) << "the wait is drawn anew each time";
        }
    }
}

TEST(Companions, OnlyThoseOwnedActAndAWalledInOneStaysPut) {
    oneEmptyRoom(5);
    makecompanions();
    const Rectangle carrotAt = mrcarrot.rec;
    const Rectangle alienAt = mralien.rec;
    mods.planty = true;
    // Planty in a box of blocks: every step is refused.
    mrplanty.rec = Rectangle{600, 300, bsU3, bsU3};
    // Each wall just touches the body, so any step runs into one.
    for (Rectangle r : {Rectangle{590, 290, 70, 10}, Rectangle{590, 348, 70, 10}, Rectangle{590, 290, 10, 70},
                        Rectangle{648, 290, 10, 70}}) {
        xblok b;
        b.rec = b.crec = r;
        b.solid = true;
        level[0].innerBloks.push_back(b);
    }
    std::set<float> velocities;
    for (int64_t f = 1; f <= 120; f++) {
        frames = f;
        drawUpCompanions();
        velocities.insert(mrplanty.velx);
        EXPECT_EQ(mrplanty.rec.x, 600);
        EXPECT_EQ(mrplanty.rec.y, 300);
        EXPECT_LT(std::fabs(mrplanty.velx), mrplanty.vel + 0.001f);
    }
    EXPECT_GT(velocities.size(), 100u) << "a new way every frame";
    EXPECT_EQ(mrcarrot.rec.x, carrotAt.x) << "not owned: does not move";
    EXPECT_EQ(mralien.rec.y, alienAt.y);
}

// A companion that joins, or is put back by a teleport, beside a hero who
// stands against a wall (or in a corner) starts wholly inside the room, off
// the hero's blocks, and walks away; its box never sticks out of the room.
TEST(Companions, JoiningAgainstAWallStartsInsideAndMoves) {
    struct Wall {
        const char* what;
        float x, y;  // the hero's centre, as fractions across the inner room
    };
    const Wall walls[] = {{"top", 0.5f, 0}, {"right", 1, 0.5f}, {"bottom", 0.5f, 1},
                          {"left", 0, 0.5f}, {"top left corner", 0, 0}};
    const struct {
        const char* item;
        bool xmod::*flag;
        xcompanion* who;
    } kinds[] = {{"mr carrot", &xmod::carrot, &mrcarrot}, {"mr planty", &xmod::planty, &mrplanty}};
    for (const Wall& w : walls) {
        for (const auto& k : kinds) {
            for (bool teleport : {false, true}) {
                SCOPED_TRACE(std::string(w.what) + ", " + k.item + (teleport ? ", put back by a teleport" : ", joining"));
                oneEmptyRoom(8);
                makeplayer();
                makecompanions();
                // Standing against the wall, as far out as his own box allows.
                const Rectangle in = levRecInner;
                pl.cnt = {in.x + bsU + w.x * (in.width - bsU2), in.y + bsU + w.y * (in.height - bsU2)};
                upPlayerRec();
                if (teleport) {
                    mods.*(k.flag) = true;
                    placeCompanions(pl.cnt);
                } else {
                    xblok item;
                    ASSERT_TRUE(makeitembyname(k.item, pl.cnt, item));
                    collectItem(item);
                    ASSERT_TRUE(mods.*(k.flag));
                }
                xcompanion& c = *k.who;
                EXPECT_TRUE(inside(c.rec, in)) << "starts in the room";
                EXPECT_LT(std::hypot(centreOf(c.rec).x - pl.cnt.x, centreOf(c.rec).y - pl.cnt.y), bsU3)
                    << "beside the hero";
                const Rectangle start = c.rec;
                for (int64_t f = 1; f <= 60; f++) {
                    frames = f;
                    drawUpCompanions();
                    ASSERT_TRUE(inside(c.rec, in)) << "frame " << f;
                }
                EXPECT_TRUE(c.rec.x != start.x || c.rec.y != start.y) << "it walks";
            }
        }
    }
}

TEST(Companions, StripsFollowTheWayTheyGo) {
    oneEmptyRoom(2);
    makecompanions();
    mods.alien = true;
    const struct {
        float vx, vy, row;
    } rows[] = {{1, 0.2f, 898}, {-1, 0.2f, 834}, {0.2f, 1, 770}, {0.2f, -1, 962}};
    for (const auto& r : rows) {
        mralien.rec = Rectangle{cnt.x, cnt.y, bsU3, bsU3};
        mralien.velx = r.vx;
        mralien.vely = r.vy;
        drawUpCompanions();
        EXPECT_EQ(mralien.img.y, r.row);
    }
    std::set<float> columns;
    for (int64_t f = 1; f <= 60; f++) {
        frames = f;
        drawUpCompanions();
        columns.insert(mralien.img.x);
        EXPECT_GE(mralien.img.x, 1008);
        EXPECT_LT(mralien.img.x, 1200);
    }
    EXPECT_EQ(columns.size(), 3u);

    mods.alien = false;
    mods.carrot = true;
    std::set<float> left, right;
    for (int64_t f = 1; f <= 120; f++) {
        frames = f;
        drawUpCompanions();
        left.insert(mrcarrot.imgl.x);
        right.insert(mrcarrot.imgr.x);
    }
    EXPECT_EQ(left.size(), 6u) << "a strip of frames + 1 frames";
    EXPECT_EQ(*left.begin(), 0);
    EXPECT_EQ(*right.begin(), 228);
    EXPECT_EQ(right.size(), 6u);
}

// The line joins only the living enemies and follows them; the strike takes
// one point from every living enemy, protected or not, and leaves the dead.
TEST(ChainLightning, JoinsAndStrikesOnlyTheLiving) {
    oneEmptyRoom();
    standing("slime", {500, 300}, 3).hppause = 20;
    standing("bat", {700, 300}, 1);
    standing("rock", {600, 500}, 4).off = true;
    standing("ghost", {800, 500}, 2);
    makeChainLightning();
    ASSERT_TRUE(chainLightOn);
    EXPECT_EQ(chainLightTimer, fps / 3);
    EXPECT_EQ(countSfx(11), 1);
    EXPECT_EQ(chainV2.size(), 3u) << "the dead rock is left out";

    level[0].enemies[0].cnt = Vector2{520, 310};
    int64_t drawn = 0;
    while (chainLightOn && drawn < 100) {
        drawChainLight();
        drawn++;
        if (chainLightOn) {
            EXPECT_EQ(chainV2[0].x, 520) << "the line follows the enemy";
        }
    }
    EXPECT_EQ(drawn, fps / 3);
    const auto& e = level[0].enemies;
    EXPECT_EQ(e[0].hp, 2) << "protection does not stop the strike";
    EXPECT_TRUE(e[1].off) << "the bat had one point";
    EXPECT_EQ(e[2].hp, 4) << "the dead are not struck";
    EXPECT_EQ(e[3].hp, 1);
    EXPECT_EQ(e[3].hppause, fps / 2);
    EXPECT_EQ(countSfx(7), 1) << "one kill";
}

TEST(ChainLightning, NeedsTwoEnemies) {
    for (int n : {0, 1}) {
        oneEmptyRoom();
        for (int i = 0; i < n; i++) standing("bat", {500, 300}, 2);
        makeChainLightning();
        EXPECT_FALSE(chainLightOn);
        EXPECT_EQ(countSfx(11), 0);
    }
}

// Each swing has one chance, on the first enemy it hurts: over many swings
// the lightning comes for some and not for others, and never twice a swing.
TEST(ChainLightning, OneChancePerSwing) {
    int64_t started = 0, swings = 0;
    for (uint64_t seed = 1; seed <= 60; seed++) {
        oneEmptyRoom(seed);
        mods.chainlightning = true;
        for (float x : {cnt.x - 30, cnt.x, cnt.x + 30}) standing("slime", {x, cnt.y}, 5);
        chainLightingSwingOnOff = false;  // a new swing
        pl.atk = true;
        pl.atkDMG = 1;
        pl.atkrec = Rectangle{cnt.x - 100, cnt.y - 100, 200, 200};
        frames = 1;
        drawUpEnemies();
        swings++;
        EXPECT_TRUE(chainLightingSwingOnOff);
        EXPECT_LE(countSfx(11), 1);
        started += countSfx(11);
        // The same swing reaching more enemies later brings no new chance.
        for (xenemy& e : level[0].enemies) e.hppause = 0;
        chainLightOn = false;
        drawUpEnemies();
        EXPECT_FALSE(chainLightOn);
    }
    EXPECT_GT(started, 0);
    EXPECT_LT(started, swings);

    oneEmptyRoom();
    for (float x : {cnt.x - 30, cnt.x + 30}) standing("slime", {x, cnt.y}, 5);
    pl.atk = true;
    pl.atkDMG = 1;
    pl.atkrec = Rectangle{cnt.x - 100, cnt.y - 100, 200, 200};
    drawUpEnemies();
    EXPECT_FALSE(chainLightingSwingOnOff) << "without the item no chance is taken";
}

// The formation: a V that starts outside the room on its side, flies 7 pixels
// a frame, drops salvos only while its lead is over the room, and is gone when
// the first wing has crossed the far side.
TEST(AirStrike, FormationFliesAcrossAndBombs) {
    std::set<int64_t> directions;
    size_t salvoes = 0;
    for (uint64_t seed = 1; seed <= 40; seed++) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        oneEmptyRoom(seed);
        makeairstrike();
        ASSERT_TRUE(airstrikeOn);
        ASSERT_EQ(airstrikeV2.size(), 3u);
        directions.insert(airstrikeDir);
        const Vector2 lead = airstrikeV2[0];
        const bool vertical = airstrikeDir == 1 || airstrikeDir == 3;
        const float along = vertical ? lead.x : lead.y;
        const float edge = vertical ? levRecInner.x : levRecInner.y;
        EXPECT_GE(along, edge + bsU4);
        EXPECT_LE(along, edge + levRecInner.width - bsU8);
        EXPECT_FALSE(CheckCollisionPointRec(lead, levRecInner)) << "starts outside";
        // Wings one unit-4 behind and to either side.
        for (size_t w : {1u, 2u}) {
            const Vector2 d{airstrikeV2[w].x - lead.x, airstrikeV2[w].y - lead.y};
            EXPECT_NEAR(std::fabs(vertical ? d.x : d.y), bsU4, 0.01f);
            EXPECT_NEAR(std::fabs(vertical ? d.y : d.x), bsU4, 0.01f);
        }
        EXPECT_GE(airstrikebombT, fps / 4);
        EXPECT_LT(airstrikebombT, 2 * fps);
        // The lead is over the room from about frame 10 to frame 107: a first
        // wait much shorter than that must drop a salvo.
        const bool mustBomb = airstrikebombT < 90;

        int64_t n = 0;
        size_t bombs = 0;
        while (airstrikeOn && n < 1000) {
            const Vector2 before = airstrikeV2[0];
            const int32_t timer = airstrikebombT;
            drawUpAirStrike();
            n++;
            EXPECT_FLOAT_EQ(std::fabs(airstrikeV2[0].x - before.x) + std::fabs(airstrikeV2[0].y - before.y), 7);
            const size_t now = level[0].etc.size();
            if (now > bombs) {
                EXPECT_EQ(now - bombs, 3u) << "one bomb under each plane";
                EXPECT_LE(timer, 1);
                EXPECT_TRUE(CheckCollisionPointRec(airstrikeV2[0], levRecInner)) << "only over the room";
                for (size_t i = bombs; i < now; i++) {
                    const xblok& b = level[0].etc[i];
                    EXPECT_EQ(b.name, "airbomb");
                    EXPECT_TRUE(b.onoff);
                    EXPECT_EQ(b.rec.width, bsU8);
                    EXPECT_EQ(b.crec.width, bsU4);
                    EXPECT_FLOAT_EQ(b.crec.x + bsU2, b.cnt.x);
                    EXPECT_EQ(b.img.x, airstrikeanim.xl);
                }
                bombs = now;
            }
        }
        EXPECT_FALSE(airstrikeOn);
        if (mustBomb) {
            EXPECT_GT(bombs, 0u);
        }
        salvoes += bombs / 3;
        // Gone after crossing the room (about 720 pixels and a bit at 7 a frame).
        EXPECT_GT(n, 100);
        EXPECT_LT(n, 130);
    }
    EXPECT_EQ(directions.size(), 4u);
    EXPECT_GT(salvoes, 40u) << "most strikes drop more than one salvo";
}

}  // namespace qh
