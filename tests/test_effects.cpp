/*
 * Checks the particle and fire effects. makeFX appends bursts and fires to the global fx list by
 * kind, and drawupfx advances and removes them each pass and lets fires hurt the player.
 * makefxinitial fills the rain and scan-line lists. Each test rebuilds the world with sprites from
 * a seed, so random sizes, velocities and fire placement repeat. Timing is driven by setting the
 * global frames counter and calling drawupfx once per frame.
 */
#include <gtest/gtest.h>

#include "world_fixture.hpp"

#include <cmath>

#include "combat/effects.hpp"
#include "game/atlas.hpp"
#include "game/frame.hpp"
#include "game/helpers.hpp"
#include "game/state.hpp"

namespace qh {

namespace {

void freshWorld(uint64_t seed) { freshWorldWithSprites(seed); }

// True when v lies a whole number of bsU2 steps from origin, allowing 1e-3 of a step for float
// error.
bool onGrid(float v, float origin) {
    const float k = (v - origin) / bsU2;
    return std::fabs(k - std::round(k)) < 1e-3f;
}

}  // namespace

TEST(MakeFX, BurstsHaveTwentyParticlesOfTheirKind) {
    freshWorld(3);
    const Vector2 at{640, 360};
    // Each call appends one entry, so index 0 is the barrel debris and index 1 the enemy burst.
    makeFX(fxKindBarrel, at);
    makeFX(fxKindEnemy, at);
    ASSERT_EQ(fx.size(), 2u);

    const xfx& debris = fx[0];
    EXPECT_EQ(debris.name, "fxBarrel");
    EXPECT_TRUE(debris.onoff);
    // Bursts last 2 * fps frames, and each particle's velocity components lie in [-bsU, bsU).
    EXPECT_EQ(debris.timer, 2 * fps);
    ASSERT_EQ(debris.recs.size(), 20u);
    for (const xrec& p : debris.recs) {
        EXPECT_FLOAT_EQ(p.rec.x, at.x);  // top-left corner at the point
        EXPECT_FLOAT_EQ(p.rec.y, at.y);
        EXPECT_FLOAT_EQ(p.rec.width, bsU / 2);
        EXPECT_FLOAT_EQ(p.fade, 0.8f);
        EXPECT_GE(p.velX, -bsU);
        EXPECT_LT(p.velX, bsU);
        EXPECT_GE(p.velY, -bsU);
        EXPECT_LT(p.velY, bsU);
    }

    const xfx& burst = fx[1];
    EXPECT_EQ(burst.name, "fxEnemy");
    EXPECT_EQ(burst.timer, 2 * fps);
    ASSERT_EQ(burst.recs.size(), 20u);
    for (const xrec& p : burst.recs) {
        // Enemy-burst particles are centred on the point with widths in [bsU, bsU3), unlike
        // debris, which starts at the point's corner with width bsU / 2.
        EXPECT_GE(p.rec.width, bsU);
        EXPECT_LT(p.rec.width, bsU3);
        EXPECT_NEAR(centreOf(p.rec).x, at.x, 1e-3);  // centred on the point
        EXPECT_NEAR(centreOf(p.rec).y, at.y, 1e-3);
        EXPECT_GE(p.fade, 0.7f);
        EXPECT_LT(p.fade, 1.1f);
        EXPECT_GT(p.col.r, 100);  // red
    }
}

TEST(MakeFX, UnknownKindsMakeNothing) {
    freshWorld(1);
    // Kinds outside the known ones, including 0 and negatives, add no entry.
    for (int64_t kind : {int64_t(0), int64_t(5), int64_t(-1), int64_t(99)}) makeFX(kind, {640, 360});
    EXPECT_TRUE(fx.empty());
}

TEST(MakeFX, OilFiresStayOnTheGridAndInsideTheRoom) {
    // Near a corner most grid points lie outside; none may burn there.
    for (uint64_t seed = 1; seed <= 40; seed++) {
        freshWorld(seed);
        // One bsU inside the top-left inner corner. Fire cells lie on a bsU2 grid around the
        // point, at most two cells away in x, with at most 32 fires.
        const Vector2 at{levRecInner.x + bsU, levRecInner.y + bsU};
        makeFX(fxKindBurnOil, at);
        EXPECT_LE(fx.size(), 32u);
        for (const xfx& f : fx) {
            EXPECT_EQ(f.name, "fxBurnOilBarrel");
            EXPECT_EQ(f.timer, 4 * fps);
            EXPECT_FLOAT_EQ(f.cnt.x, at.x);
            EXPECT_FLOAT_EQ(f.rec.width, bsU2);
            const Vector2 c = centreOf(f.rec);
            EXPECT_TRUE(CheckCollisionPointRec(c, levRecInner)) << c.x << "," << c.y;
            EXPECT_TRUE(onGrid(c.x, at.x) && onGrid(c.y, at.y));
            EXPECT_FALSE(c.x == at.x && c.y == at.y);  // the centre never burns
            EXPECT_LE(std::fabs(c.x - at.x), 2 * bsU2 + 1e-3f);
            EXPECT_FLOAT_EQ(f.img.x, burn.xl);
            EXPECT_GE(f.fade, 0.7f);
            EXPECT_LT(f.fade, 1.1f);
        }
    }
    // In the open, about half of the 32 tries burn.
    size_t total = 0;
    // At the screen centre nearly every grid point is inside, so the mean count over 40 seeds is
    // expected near 16 of 32.
    for (uint64_t seed = 1; seed <= 40; seed++) {
        freshWorld(seed);
        makeFX(fxKindBurnOil, cnt);
        total += fx.size();
    }
    EXPECT_NEAR(double(total) / 40, 16, 3);
}

TEST(MakeFX, WoodFiresFollowAWalkThatEndsInsideOrAfterTwentyOneSteps) {
    for (uint64_t seed = 1; seed <= 40; seed++) {
        freshWorld(seed);
        makeFX(fxKindBurnWood, cnt);
        ASSERT_GE(fx.size(), 1u);
        ASSERT_LE(fx.size(), 3u);
        // from follows the walk: each fire is one straight or diagonal bsU2 step from the previous
        // fire, or from the start for the first.
        Vector2 from = cnt;
        for (const xfx& f : fx) {
            EXPECT_EQ(f.name, "fxBurnWoodBarrel");
            EXPECT_EQ(f.timer, 4 * fps);
            const Vector2 c = centreOf(f.rec);
            // From inside the room the first step already lands inside.
            EXPECT_TRUE(CheckCollisionPointRec(c, levRecInner));
            // One step to one of the eight neighbours.
            const float dx = std::fabs(c.x - from.x), dy = std::fabs(c.y - from.y);
            EXPECT_TRUE(dx < 1e-3f || std::fabs(dx - bsU2) < 1e-3f) << dx;
            EXPECT_TRUE(dy < 1e-3f || std::fabs(dy - bsU2) < 1e-3f) << dy;
            EXPECT_FALSE(c.x == from.x && c.y == from.y);
            from = c;
        }
    }
    // Far outside, 21 steps can never reach the room: the fire is laid anyway.
    freshWorld(7);
    // From (-5000, -5000) a 21-step walk cannot reach the room, so the fire lies outside it but
    // within 21 steps of the start.
    const Vector2 far{-5000, -5000};
    makeFX(fxKindBurnWood, far);
    ASSERT_GE(fx.size(), 1u);
    const Vector2 c = centreOf(fx[0].rec);
    EXPECT_FALSE(CheckCollisionPointRec(c, levRecInner));
    EXPECT_LE(std::fabs(c.x - far.x), 21 * bsU2 + 1e-3f);
    EXPECT_LE(std::fabs(c.y - far.y), 21 * bsU2 + 1e-3f);
}

TEST(DrawUpFX, BurstsAndFiresLiveTheirTimeAndAreThenRemoved) {
    freshWorld(2);
    makeFX(fxKindEnemy, cnt);
    makeFX(fxKindBarrel, cnt);
    makeFX(fxKindBurnOil, cnt);
    ASSERT_GT(fx.size(), 2u);
    const size_t fires = fx.size() - 2;

    const xrec before0 = fx[0].recs[0];
    const xrec before1 = fx[1].recs[0];
    frames = 1;
    drawupfx();
    // One pass moves, fades and resizes every particle.
    EXPECT_FLOAT_EQ(fx[0].recs[0].rec.x, before0.rec.x + before0.velX);
    EXPECT_FLOAT_EQ(fx[0].recs[0].fade, before0.fade - 0.05f);
    EXPECT_FLOAT_EQ(fx[0].recs[0].rec.width, before0.rec.width + 0.1f);
    EXPECT_FLOAT_EQ(fx[1].recs[0].rec.y, before1.rec.y + before1.velY);
    EXPECT_FLOAT_EQ(fx[1].recs[0].rec.width, before1.rec.width - 0.05f);

    for (int i = 1; i < 2 * fps; i++) drawupfx();
    // After 120 passes both bursts have ended but wait for the next pass.
    ASSERT_EQ(fx.size(), fires + 2);
    EXPECT_FALSE(fx[0].onoff);
    EXPECT_FALSE(fx[1].onoff);
    drawupfx();
    EXPECT_EQ(fx.size(), fires);
    for (const xfx& f : fx) EXPECT_NE(f.name, "fxEnemy");

    // Fires last 4 * fps passes and follow the same off-then-erased order.
    for (int i = 2 * fps + 1; i < 4 * fps; i++) drawupfx();
    EXPECT_EQ(fx.size(), fires);
    drawupfx();
    EXPECT_TRUE(fx.empty());
}

TEST(DrawUpFX, FireFramesCycleEveryThirdFrame) {
    freshWorld(4);
    makeFX(fxKindBurnWood, cnt);
    ASSERT_FALSE(fx.empty());
    std::vector<float> seen;
    // img.x holds until frames is a multiple of 3, then moves 17 pixels right and wraps after the
    // third frame; frame 12 is the second cycle's second frame.
    for (int64_t f = 1; f <= 12; f++) {
        frames = f;
        drawupfx();
        seen.push_back(fx[0].img.x);
    }
    // Frames 3, 6, 9, 12 step: three frames 17 apart, then back to the first.
    const float xl = burn.xl;
    const std::vector<float> want{xl, xl, xl + 17, xl + 17, xl + 17, xl + 34,
                                  xl + 34, xl + 34, xl, xl, xl, xl + 17};
    EXPECT_EQ(seen, want);
}

TEST(DrawUpFX, FiresHurtThePlayerOncePerProtection) {
    freshWorld(6);
    makeFX(fxKindBurnWood, cnt);
    ASSERT_FALSE(fx.empty());
    pl.hp = pl.hpmax = 3;
    // An 8 x 8 box just inside the first fire's rectangle keeps the player in the fire on every
    // pass.
    pl.crec = {fx[0].rec.x + 4, fx[0].rec.y + 4, 8, 8};
    for (int i = 0; i < 30; i++) drawupfx();
    // The first hit's protection covers the rest of the thirty passes, so only one point is lost.
    EXPECT_EQ(pl.hp, 2) << "thirty frames in the fire, one protection: one point";
    EXPECT_GT(pl.hppause, 0);
    // The protection over, the same fire hurts again, once more.
    pl.hppause = 0;
    for (int i = 0; i < 30; i++) drawupfx();
    EXPECT_EQ(pl.hp, 1);
    // Bursts never hurt.
    fx.clear();
    pl.hppause = 0;
    // A burst at the player's box corner still costs nothing.
    makeFX(fxKindEnemy, {pl.crec.x, pl.crec.y});
    drawupfx();
    EXPECT_EQ(pl.hp, 1);
}

TEST(MakeFXInitial, RainAboveTheScreenAndScanLinesEveryThreePixels) {
    freshWorld(5);
    makefxinitial();
    // 300 square drops, 2 to under 5 wide, spread across the screen width and above its top,
    // between -scrHF32 and -bsU.
    ASSERT_EQ(rain.size(), 300u);
    for (const Rectangle& d : rain) {
        EXPECT_GE(d.width, 2);
        EXPECT_LT(d.width, 5);
        EXPECT_FLOAT_EQ(d.width, d.height);
        EXPECT_GE(d.x, 0);
        EXPECT_LT(d.x, scrWF32);
        EXPECT_GE(d.y, -scrHF32);
        EXPECT_LT(d.y, -bsU);
    }
    ASSERT_FALSE(scanlinev2.empty());
    EXPECT_FLOAT_EQ(scanlinev2.front().y, -2);
    // Scan lines start at y = -2 and step 3 pixels down; the list ends at the last y below scrHF32
    // + 1.
    for (size_t i = 1; i < scanlinev2.size(); i++) EXPECT_FLOAT_EQ(scanlinev2[i].y - scanlinev2[i - 1].y, 3);
    EXPECT_LT(scanlinev2.back().y, scrHF32 + 1);
    EXPECT_GE(scanlinev2.back().y + 3, scrHF32 + 1);
    for (const Vector2& p : scanlinev2) EXPECT_FLOAT_EQ(p.x, 0);
}

}  // namespace qh
