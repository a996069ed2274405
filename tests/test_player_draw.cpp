#include <gtest/gtest.h>

#include <cmath>

#include "game/frame.hpp"
#include "game/helpers.hpp"
#include "game/state.hpp"
#include "player/player.hpp"
#include "player/playerdraw.hpp"

namespace qh {

namespace {

void freshWorld() {
    resetState();
    init();
    setScreenSize(1280, 720);
    seedRandom(31);
    orbitalanim.xl = 800;
    orbitalanim.W = 16;
    orbitalanim.frames = 5;
    orbitalanim.recTL = Rectangle{800, 84, 16, 16};
    makeplayer();
    upPlayerRec();
}

float turn(Vector2 from, Vector2 to) {
    const float a = std::atan2(from.y - pl.cnt.y, from.x - pl.cnt.x);
    const float b = std::atan2(to.y - pl.cnt.y, to.x - pl.cnt.x);
    float d = b - a;
    if (d < -3.14159265f) d += 2 * 3.14159265f;
    return d;
}

}  // namespace

TEST(Orbitals, AngleSettlesAtTheRatesOfOneAndTwo) {
    const float k = 3.14159265f / 180;
    struct Case { int64_t n; float used1, used2; };
    // Angles actually turned per frame once settled, in radians.
    const Case cases[] = {{1, 4 / (1 - k) * k, 0}, {2, 6.07f * k, 4.11f * k}};
    for (const Case& c : cases) {
        freshWorld();
        mods.orbital = true;
        mods.orbitalN = c.n;
        roomChanged = true;
        drawUpOrbitals(false);  // both start at their points
        roomChanged = false;
        for (int i = 0; i < 200; i++) drawUpOrbitals(false);
        const Vector2 before1 = pl.orbital1, before2 = pl.orbital2;
        const Rectangle rec1 = pl.orbrec1;
        drawUpOrbitals(false);
        // The turn is measured before the pull-in, so compare with a tolerance
        // of the pull-in's bsU/8 step seen from the orbit's radius.
        const float r1 = std::hypot(before1.x - pl.cnt.x, before1.y - pl.cnt.y);
        EXPECT_NEAR(turn(before1, pl.orbital1), c.used1, 3.0f / r1) << c.n;
        if (c.n == 2) {
            const float r2 = std::hypot(before2.x - pl.cnt.x, before2.y - pl.cnt.y);
            EXPECT_NEAR(turn(before2, pl.orbital2), c.used2, 3.0f / r2);
            // The inner one circles faster than the outer one.
            EXPECT_GT(turn(before1, pl.orbital1), turn(before2, pl.orbital2));
            EXPECT_NEAR(pl.angle - 6, 4.11f * k, 0.0005f);
        } else {
            EXPECT_NEAR(pl.angle - 4, c.used1, 0.0005f);
        }
        // The hit square is 1.5 units, centred on the orbital.
        EXPECT_FLOAT_EQ(rec1.width, 24);
        EXPECT_FLOAT_EQ(rec1.x + 12, before1.x);
        // Kept close to its square about the player.
        EXPECT_LE(std::fabs(pl.orbital1.x - pl.cnt.x), bsU4 * 1.5f);
        EXPECT_LE(std::fabs(pl.orbital1.y - pl.cnt.y), bsU4 * 1.5f);
    }
}

TEST(Orbitals, StartPointsAfterRoomChangeAndLagBehindTheHero) {
    freshWorld();
    mods.orbital = true;
    mods.orbitalN = 2;
    pl.angle = 17;
    roomChanged = true;
    drawUpOrbitals(false);
    EXPECT_FLOAT_EQ(pl.orbital1.x, pl.cnt.x + 64);
    EXPECT_FLOAT_EQ(pl.orbital1.y, pl.cnt.y + 64);
    EXPECT_FLOAT_EQ(pl.orbital2.x, pl.cnt.x - 112);
    EXPECT_FLOAT_EQ(pl.orbital2.y, pl.cnt.y - 112);
    EXPECT_FLOAT_EQ(pl.angle, 17) << "no turning while the room change guard runs";

    // The hero jumps far away: the orbitals follow by bsU/8 per axis per frame.
    roomChanged = false;
    pl.angle = 0;
    mods.orbitalN = 1;
    pl.cnt.x += 300;
    const float x0 = pl.orbital1.x;
    drawUpOrbitals(false);  // angle 0: no turn on this frame, only the pull-in
    EXPECT_FLOAT_EQ(pl.orbital1.x, x0 + 2);

    // No orbital power-up: nothing moves.
    mods.orbital = false;
    const Vector2 still = pl.orbital1;
    drawUpOrbitals(false);
    EXPECT_FLOAT_EQ(pl.orbital1.x, still.x);
}

TEST(Orbitals, FramesStepEveryThirdFrameAndWrap) {
    freshWorld();
    mods.orbital = true;
    mods.orbitalN = 1;
    std::vector<float> seen;
    for (int64_t f = 1; f <= 21; f++) {
        frames = f;
        drawUpOrbitals(false);
        if (f % 3 == 0) seen.push_back(pl.orbimg1.x);
    }
    // The strip wraps one frame late, as the atlas paints it.
    const std::vector<float> want = {816, 832, 848, 864, 880, 800, 816};
    EXPECT_EQ(seen, want);
    EXPECT_FLOAT_EQ(pl.orbimg2.x, 800) << "the second orbital is not on";
}

TEST(Night, DarknessCoversTheRoomAroundTheLight) {
    freshWorld();
    struct Case { const char* what; Rectangle disc; };
    const Case cases[] = {
        {"middle", {540, 260, 200, 200}},
        {"near the top-left corner", {250, -40, 200, 200}},
        {"near the bottom-right corner", {900, 600, 200, 200}},
    };
    for (const Case& c : cases) {
        const Rectangle lit = GetCollisionRec(c.disc, levRec);
        float dark = 0;
        for (const Rectangle& r : nightRects(c.disc)) {
            EXPECT_GE(r.width, 0) << c.what;
            EXPECT_GE(r.height, 0) << c.what;
            if (r.width <= 0 || r.height <= 0) continue;
            EXPECT_GE(r.x, levRec.x) << c.what;
            EXPECT_GE(r.y, levRec.y) << c.what;
            EXPECT_LE(r.x + r.width, levRec.x + levRec.width) << c.what;
            EXPECT_LE(r.y + r.height, levRec.y + levRec.height) << c.what;
            EXPECT_FALSE(CheckCollisionRecs(r, lit)) << c.what;
            dark += r.width * r.height;
        }
        // The bands and the lit square tile the room exactly.
        EXPECT_FLOAT_EQ(dark + lit.width * lit.height, levRec.width * levRec.height) << c.what;
    }
}

}  // namespace qh
