/*
 * Checks how makeProjectile creates player shots and how drawUpPlayerProj moves, bounces, animates
 * and resolves them against enemies, blocks, objects and bosses, working directly on the global
 * game state. Each test starts from oneEmptyRoom and then sets the globals that shape a volley,
 * such as the facing, the mods counts and the companion rectangles, before it creates shots. The
 * helpers count recorded sound ids and effect entries so that side effects can be asserted. The
 * helper parked pins one motionless shot at a chosen point, so a test decides exactly what that
 * shot overlaps. Tests that step motion set frames before each update.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "combat/lightning.hpp"
#include "combat/projectiles.hpp"
#include "enemies/spawn.hpp"
#include "game/controls.hpp"
#include "game/input.hpp"
#include "game/state.hpp"
#include "world_fixture.hpp"

namespace qh {

namespace {

// Counts entries in sfxPlayed equal to 1 or 2, the two ids these tests accept as a hit sound. The
// total covers everything played so far in the test, so each expectation is cumulative.
int64_t hitSounds() {
    return std::count_if(sfxPlayed.begin(), sfxPlayed.end(), [](int64_t i) { return i == 1 || i == 2; });
}
// Counts effects named fxEnemy, the burst left by a kill of an enemy or a boss. Like hitSounds,
// the total is cumulative within a test.
int64_t bursts() {
    return std::count_if(fx.begin(), fx.end(), [](const xfx& f) { return f.name == "fxEnemy"; });
}

// A projectile of the kind that stands still at c (so tests choose what it touches).
xproj& parked(const char* name, Vector2 c) {
    // Clearing first means that resize(1) below keeps only the shot just made, even for kinds that
    // spawn several (mralien makes eight, fireworks four).
    plProj.clear();
    // A count of 1 keeps a fireball to a single shot.
    mods.fireballN = 1;
    // Fireworks start at fireworksCnt, fireballs at pl.cnt, and companion shots at their
    // companion's rectangle, so pointing all of these at c makes every kind start there.
    fireworksCnt = c;
    pl.cnt = c;
    // Each companion square is centred on c: its left edge is c.x - bsU3/2 and its width is bsU3.
    for (xcompanion* m : {&mrcarrot, &mralien, &mrplanty}) m->rec = Rectangle{c.x - bsU3 / 2, c.y - bsU3 / 2, bsU3, bsU3};
    makeProjectile(name);
    // This uses EXPECT because ASSERT cannot return from a function that returns a reference. An
    // empty list still reaches resize(1), which then yields a default-constructed shot.
    EXPECT_FALSE(plProj.empty());
    plProj.resize(1);
    // Zero velocity keeps the shot on c across updates, so only what overlaps c is ever touched.
    plProj[0].velx = plProj[0].vely = 0;
    return plProj[0];
}

// Unit direction of a velocity, each axis -1, 0 or 1.
std::pair<int, int> dirOf(const xproj& p) {
    // An exact zero maps to 0, so a shot moving purely sideways reads as (1, 0) or (-1, 0).
    auto sgn = [](float v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); };
    return {sgn(p.velx), sgn(p.vely)};
}

}  // namespace

// The volley for every facing and every count: first n of ahead, back, the
// quarter turn clockwise, its opposite, the eighth turn clockwise, its
// opposite, three eighths clockwise, its opposite; each drawn pointing the
// way it flies, at vel on each moving axis.
TEST(PlayerProjectiles, FireballVolleysFollowTheFacing) {
    using D = std::pair<int, int>;
    // These are screen coordinates with y growing downward, so up is (0, -1) and down is (0, 1).
    const D R{1, 0}, L{-1, 0}, U{0, -1}, Dn{0, 1}, UR{1, -1}, DR{1, 1}, DL{-1, 1}, UL{-1, -1};
    struct Case {
        int64_t direc;
        std::vector<D> volley;  // for 8 fireballs, in order
    };
    // From the first entry of each row, direc 1 to 4 face up, right, down and left. Every row
    // applies the same sequence of turns to its own facing. For direc 2 (right), back is L, the
    // quarter turn clockwise on screen is Dn, and the eighth turn is DR.
    const Case cases[] = {
        {1, {U, Dn, R, L, UR, DL, DR, UL}},
        {2, {R, L, Dn, U, DR, UL, DL, UR}},
        {3, {Dn, U, L, R, DL, UR, UL, DR}},
        {4, {L, R, U, Dn, UL, DR, UR, DL}},
        // Before the first step: the facing he is drawn with at the start, right.
        {0, {R, L, Dn, U, DR, UL, DL, UR}},
    };
    // Gives degrees in [0, 360), measured from +x towards +y. With y pointing down, DR (1,1) gives
    // 45, and U (0,-1) gives atan2 = -90, which becomes 270.
    auto angleOf = [](D d) {
        float a = std::atan2(static_cast<float>(d.second), static_cast<float>(d.first)) * 180.0f / PI;
        return a < 0 ? a + 360 : a;
    };
    for (const Case& c : cases) {
        for (int64_t n = 1; n <= 8; n++) {
            SCOPED_TRACE(::testing::Message() << "direc " << c.direc << " fireballs " << n);
            // A fresh room for each count, so plProj holds only this volley.
            oneEmptyRoom();
            pl.direc = c.direc;
            mods.fireballN = n;
            makeProjectile("fireball");
            ASSERT_EQ(plProj.size(), static_cast<size_t>(n));
            for (int64_t i = 0; i < n; i++) {
                const xproj& p = plProj[static_cast<size_t>(i)];
                const D want = c.volley[static_cast<size_t>(i)];
                EXPECT_EQ(dirOf(p), want) << "fireball " << i;
                EXPECT_NEAR(p.ro, angleOf(want), 0.01f) << "fireball " << i;
                // Diagonal shots keep the full speed on each axis instead of being normalised, so
                // the larger component is bsU/2 in every direction.
                EXPECT_FLOAT_EQ(std::max(std::fabs(p.velx), std::fabs(p.vely)), bsU / 2);
                EXPECT_EQ(p.cnt.x, pl.cnt.x);
                EXPECT_EQ(p.cnt.y, pl.cnt.y);
                EXPECT_FLOAT_EQ(p.rec.width, bsU * 1.5f);
                EXPECT_EQ(p.img.x, fireballPlayer.xl);
            }
        }
    }
    // A count above the cap still throws eight.
    oneEmptyRoom();
    mods.fireballN = 12;
    makeProjectile("fireball");
    EXPECT_EQ(plProj.size(), 8u);
}

// Drives one scripted input frame with Space pressed and down through inp(). The swing starts in
// both cases, but a volley of fireballN shots appears only when mods.fireball is set.
TEST(PlayerProjectiles, TheSwingThrowsAVolleyOnlyWithTheFireball) {
    for (bool owned : {false, true}) {
        oneEmptyRoom();
        pl.direc = 2;
        mods.fireball = owned;
        mods.fireballN = owned ? 3 : 0;
        InputFrame f;
        f.keysPressed = {KEY_SPACE};
        f.keysDown = {KEY_SPACE};
        // The input state is reset before switching to scripted input, so no key state from the
        // previous iteration carries into this frame.
        inputReset();
        inputUseScript(true);
        inputSetScriptFrame(f);
        inputBeginFrame(1);
        pause = false;
        inp();
        EXPECT_TRUE(pl.atk);
        EXPECT_EQ(plProj.size(), owned ? 3u : 0u);
        // Input is left cleared for the next iteration and for later tests.
        inputReset();
    }
}

// With k bounces a shot towards the wall comes back k times, then ends at
// the edge; each bounce sends it straight back along its path.
TEST(PlayerProjectiles, BouncesOffTheRoomEdgeAsOftenAsBounceN) {
    for (int64_t bounces = 0; bounces <= 4; bounces++) {
        SCOPED_TRACE(::testing::Message() << "bounceN " << bounces);
        oneEmptyRoom();
        mods.bounceN = bounces;
        pl.direc = 2;
        // The hero stands bsU4 short of the right inner edge and faces right, so the shot reaches
        // the wall within a few frames.
        pl.cnt = Vector2{levRecInner.x + levRecInner.width - bsU4, cnt.y};
        mods.fireballN = 1;
        makeProjectile("fireball");
        plProj[0].vely = 2;  // a slant: both components turn at a bounce
        int64_t reversals = 0;
        float lastVx = plProj[0].velx;
        int64_t frame = 0;
        // The 2000-frame cap stops a stuck shot from looping forever. This first phase ends either
        // when the shot is removed or at the first sign change of velx.
        while (!plProj.empty() && frame < 2000) {
            frames = ++frame;
            drawUpPlayerProj();
            if (plProj.empty()) break;
            const xproj& p = plProj[0];
            // A reversal is a sign change of velx between two updates. vely must then be negative,
            // because it was set to +2 before the bounce.
            if ((p.velx > 0) != (lastVx > 0)) {
                reversals++;
                EXPECT_LT(p.vely, 0) << "the slant reverses too";
                // The fireball was thrown facing right (ro 0), so a half turn gives 180. fmod
                // folds away any whole turns.
                EXPECT_NEAR(std::fmod(p.ro, 360.0f), 180.0f, 0.01f) << "a fireball turns round";
            }
            lastVx = p.velx;
            if (reversals > 0) break;
        }
        // With no bounces, the loop ended because the shot was removed at the wall, not because it
        // reversed.
        if (bounces == 0) {
            EXPECT_TRUE(plProj.empty()) << "no bounce: gone at the edge";
            continue;
        }
        ASSERT_EQ(reversals, 1);
        // Keep it going across the room and back until it ends.
        while (!plProj.empty() && frame < 4000) {
            frames = ++frame;
            // velx is read before the update, so each sign change is seen across exactly one step.
            const float vx = plProj[0].velx;
            drawUpPlayerProj();
            if (!plProj.empty() && (plProj[0].velx > 0) != (vx > 0)) reversals++;
        }
        EXPECT_TRUE(plProj.empty());
        EXPECT_EQ(reversals, bounces);
    }
}

// Two inner blocks met in one frame use two bounces and leave the direction
// as it was; one block with no bounce left ends the shot.
TEST(PlayerProjectiles, InnerBlocksUseOneBounceEach) {
    oneEmptyRoom();
    mods.bounceN = 3;
    const Vector2 c{cnt.x, cnt.y};
    xproj& p = parked("axe", c);
    p.velx = 4;
    p.vely = 0;
    xblok b;
    // The block starts 2 pixels right of c and spans c.y - 20 to c.y + 20, so the parked shot,
    // moving at velx 4, overlaps it.
    b.rec = Rectangle{c.x + 2, c.y - 20, 32, 40};
    // Two copies of the same block are met in one frame. Each overlap costs one bounce, leaving 3
    // - 2 = 1, and the two reversals cancel so velx stays positive.
    level[0].innerBloks = {b, b};
    drawUpPlayerProj();
    ASSERT_EQ(plProj.size(), 1u);
    EXPECT_EQ(plProj[0].bounceN, 1);
    EXPECT_GT(plProj[0].velx, 0);

    level[0].innerBloks = {b};
    // With no bounce left, touching the single block removes the shot.
    plProj[0].bounceN = 0;
    drawUpPlayerProj();
    EXPECT_TRUE(plProj.empty());
}

TEST(PlayerProjectiles, AxesCompanionShotsAndFireworksFlyAsTheirKindSays) {
    oneEmptyRoom(7);
    const float vel = bsU / 2;
    // The axe's direction is random, so 300 throws sample it. Each throw must move faster than
    // vel/2 on at least one axis and must never exceed vel on either axis.
    for (int i = 0; i < 300; i++) {
        plProj.clear();
        makeProjectile("axe");
        ASSERT_EQ(plProj.size(), 1u);
        const xproj& a = plProj[0];
        EXPECT_TRUE(std::fabs(a.velx) > vel / 2 || std::fabs(a.vely) > vel / 2) << a.velx << "," << a.vely;
        EXPECT_LE(std::fabs(a.velx), vel);
        EXPECT_LE(std::fabs(a.vely), vel);
    }

    // The alien's shots must all start at the centre of its rectangle, x = 500 + bsU3/2.
    mralien.rec = Rectangle{500, 300, bsU3, bsU3};
    plProj.clear();
    makeProjectile("mralien");
    ASSERT_EQ(plProj.size(), 8u);
    // The set holds sign pairs, so eight distinct entries mean one shot in each of the eight
    // directions.
    std::set<std::pair<int, int>> dirs;
    for (const xproj& p : plProj) {
        dirs.insert(dirOf(p));
        EXPECT_FLOAT_EQ(std::max(std::fabs(p.velx), std::fabs(p.vely)), bsU / 4);
        EXPECT_FLOAT_EQ(p.cnt.x, 500 + bsU3 / 2);
    }
    EXPECT_EQ(dirs.size(), 8u) << "every direction once";

    mrcarrot.rec = Rectangle{400, 200, bsU3, bsU3};
    // The carrot picks its two directions at random. Over 100 tries they must always differ, and
    // neither may be (0,0).
    for (int i = 0; i < 100; i++) {
        plProj.clear();
        makeProjectile("mrcarrot");
        ASSERT_EQ(plProj.size(), 2u);
        EXPECT_NE(dirOf(plProj[0]), dirOf(plProj[1])) << "two different directions";
        for (const xproj& p : plProj) {
            EXPECT_NE(dirOf(p), std::make_pair(0, 0));
            EXPECT_FLOAT_EQ(std::max(std::fabs(p.velx), std::fabs(p.vely)), bsU / 4);
        }
    }

    // The plant's bullet flies flat at bsU/4 and follows the sign of mrplanty.velx.
    for (float vx : {1.0f, -1.0f}) {
        mrplanty.velx = vx;
        plProj.clear();
        makeProjectile("plantbull");
        ASSERT_EQ(plProj.size(), 1u);
        EXPECT_FLOAT_EQ(plProj[0].velx, vx > 0 ? bsU / 4 : -bsU / 4);
        EXPECT_EQ(plProj[0].vely, 0);
    }

    fireworksCnt = Vector2{700, 300};
    plProj.clear();
    makeProjectile("fireworks");
    ASSERT_EQ(plProj.size(), 4u);
    // Fireworks make four shots from fireworksCnt, each moving bsU/2 on both axes, so every one of
    // them flies diagonally.
    for (const xproj& p : plProj) {
        EXPECT_EQ(p.cnt.x, 700);
        EXPECT_EQ(p.cnt.y, 300);
        EXPECT_FLOAT_EQ(std::fabs(p.velx), bsU / 2);
        EXPECT_FLOAT_EQ(std::fabs(p.vely), bsU / 2);
    }

    plProj.clear();
    makeProjectile("boomerang");
    EXPECT_TRUE(plProj.empty()) << "an unknown kind throws nothing";
}

// A shot is not used up by a hit: it hurts each enemy it passes once per
// protection, plays a hit and at the end the kill, and leaves the dead alone.
TEST(PlayerProjectiles, HitEnemiesOncePerProtectionAndNeverACorpse) {
    oneEmptyRoom();
    const Vector2 c{cnt.x, cnt.y};
    standing("slime", c, 2);
    // The shot is parked on the slime's centre, so the very first update overlaps it.
    parked("fireball", c);
    drawUpPlayerProj();
    ASSERT_EQ(plProj.size(), 1u) << "the shot flies on";
    EXPECT_EQ(level[0].enemies[0].hp, 1);
    // A hit gives the enemy fps/2 frames of protection, during which further overlaps do no
    // damage.
    EXPECT_EQ(level[0].enemies[0].hppause, fps / 2);
    EXPECT_EQ(hitSounds(), 1);
    drawUpPlayerProj();
    EXPECT_EQ(level[0].enemies[0].hp, 1) << "protected";

    // Ending the protection by hand lets the next update land the killing hit.
    level[0].enemies[0].hppause = 0;
    drawUpPlayerProj();
    EXPECT_TRUE(level[0].enemies[0].off);
    EXPECT_EQ(hitSounds(), 2);
    EXPECT_EQ(countSfx(7), 1);
    EXPECT_EQ(sfxPlayed.back(), 7) << "the kill sound follows the hit sound";
    EXPECT_EQ(bursts(), 1);

    // The corpse waits for the enemy pass; more shots do nothing to it.
    level[0].enemies[0].hppause = 0;
    makeProjectile("fireball");
    drawUpPlayerProj();
    EXPECT_EQ(level[0].enemies[0].hp, 0);
    EXPECT_EQ(countSfx(7), 1);
    EXPECT_EQ(bursts(), 1);
}

// A corpse is killed once whatever reaches it in the same frame: a shot
// and the chain lightning's strike, in the world frame's order.
TEST(PlayerProjectiles, ACorpseIsNeverKilledTwiceInOneFrame) {
    oneEmptyRoom();
    const Vector2 c{cnt.x, cnt.y};
    standing("slime", c, 1);
    // A second enemy 200 pixels away, at the far end of the chain, shows that the strike still
    // lands on the living one.
    standing("bat", Vector2{c.x + 200, c.y}, 3);
    parked("fireball", c);
    chainLightOn = true;
    // Timer 1, with chainV2 linking both enemies, makes this drawChainLight call strike and then
    // switch the chain off.
    chainLightTimer = 1;
    chainV2 = {level[0].enemies[0].cnt, level[0].enemies[1].cnt};
    // The shot runs first and then the strike, the order of the world frame. The shot kills the
    // slime, so the strike must skip the corpse.
    drawUpPlayerProj();
    drawChainLight();
    EXPECT_FALSE(chainLightOn);
    EXPECT_TRUE(level[0].enemies[0].off);
    EXPECT_EQ(level[0].enemies[0].hp, 0) << "the strike passed the corpse by";
    EXPECT_EQ(countSfx(7), 1);
    EXPECT_EQ(bursts(), 1);
    EXPECT_EQ(level[0].enemies[1].hp, 2) << "the living one took the strike";
}

TEST(PlayerProjectiles, BreakBarrelsAndPowerupBlocks) {
    oneEmptyRoom(3);
    const Vector2 c{cnt.x, cnt.y};
    xblok barrel;
    barrel.name = "oilbarrel";
    barrel.rec = Rectangle{c.x - 10, c.y - 10, 20, 20};
    barrel.cnt = c;
    barrel.onoff = true;
    // Copies of the barrel that differ only in name, all centred on c and all overlapping the
    // parked axe.
    xblok crate = barrel;
    crate.name = "powerupBlok";
    xblok chest = barrel;
    chest.name = "chest";
    level[0].etc = {barrel, crate, chest};
    parked("axe", c);
    drawUpPlayerProj();
    // etc grows from three entries to at least four because the broken powerup block adds an item
    // at the end.
    ASSERT_GE(level[0].etc.size(), 4u) << "the crate spilt an item";
    EXPECT_FALSE(level[0].etc[0].onoff);
    EXPECT_FALSE(level[0].etc[1].onoff);
    EXPECT_TRUE(level[0].etc[2].onoff) << "other objects are left alone";
    EXPECT_TRUE(level[0].etc[3].onoff);
    // Sound ids 10 and 6 each play exactly once for the two breaks.
    EXPECT_EQ(countSfx(10), 1);
    EXPECT_EQ(countSfx(6), 1);
    EXPECT_TRUE(std::any_of(fx.begin(), fx.end(), [](const xfx& f) { return f.name == "fxBurnOilBarrel"; }));
    EXPECT_EQ(plProj.size(), 1u) << "the shot flies on";
}

TEST(PlayerProjectiles, HurtTheBossOnlyOnTheFinalLevel) {
    // Level 5 against level 6: only on level 6 do shots touch a boss.
    for (int64_t lev : {5, 6}) {
        oneEmptyRoom();
        levelnum = lev;
        xboss boss;
        boss.hp = boss.hpmax = 2;
        boss.crec = Rectangle{cnt.x - 20, cnt.y - 20, 40, 40};
        boss.cnt = cnt;
        // Two identical bosses sit at the same spot, and only bosses[bossnum] may take the hit.
        bosses = {boss, boss};
        bossnum = 1;
        parked("fireball", cnt);
        drawUpPlayerProj();
        if (lev == 5) {
            EXPECT_EQ(bosses[1].hp, 2);
            continue;
        }
        EXPECT_EQ(bosses[1].hp, 1);
        // A boss gets fps frames of protection, twice the fps/2 an enemy gets.
        EXPECT_EQ(bosses[1].hppause, fps);
        EXPECT_EQ(bosses[0].hp, 2) << "only the chosen boss";
        EXPECT_EQ(countSfx(11), 1);
        drawUpPlayerProj();
        EXPECT_EQ(bosses[1].hp, 1) << "a second of protection";
        bosses[1].hppause = 0;
        drawUpPlayerProj();
        EXPECT_TRUE(bosses[1].off);
        EXPECT_EQ(bursts(), 1);
        bosses[1].hppause = 0;
        drawUpPlayerProj();
        EXPECT_EQ(bosses[1].hp, 0) << "a fallen boss is not hit again";
        EXPECT_EQ(countSfx(11), 2);
    }
}

TEST(PlayerProjectiles, AnimateAndSpinByKind) {
    oneEmptyRoom();
    parked("fireball", cnt);
    // x0 is the frame the shot was created with, which must still be among the frames cycled
    // through.
    const float x0 = plProj[0].img.x;
    std::set<float> seen;
    for (int f = 1; f <= 30; f++) {
        frames = f;
        drawUpPlayerProj();
        seen.insert(plProj[0].img.x);
        EXPECT_GE(plProj[0].img.x, fireballPlayer.xl);
        // The strip begins at fireballPlayer.xl and holds fireballPlayer.frames cells, each 17
        // pixels wide.
        EXPECT_LT(plProj[0].img.x, fireballPlayer.xl + fireballPlayer.frames * 17);
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(fireballPlayer.frames)) << "17-pixel steps through the strip";
    EXPECT_TRUE(seen.count(x0));

    // Axe and carrot shots spin, so each update adds 8 to ro.
    for (const char* kind : {"axe", "mrcarrot"}) {
        parked(kind, cnt);
        const float ro = plProj[0].ro;
        drawUpPlayerProj();
        EXPECT_FLOAT_EQ(plProj[0].ro, ro + 8) << kind;
    }
    parked("mralien", cnt);
    const Rectangle img = plProj[0].img;
    // Eight updates with an advancing frames value would move a fireball's image, but the alien
    // shot's image must stay where it started.
    for (int f = 1; f <= 8; f++) {
        frames = f;
        drawUpPlayerProj();
    }
    EXPECT_EQ(plProj[0].img.x, img.x) << "alien shots keep their first frame";
}

}  // namespace qh
