/*
 * Checks the player's damage rules through the global game state: hitPL with a projectile index
 * and a hit type, the poison contact poisonPL and its per-frame tick uppoison, and the flood check
 * updrown. Each test first rebuilds a one-room world with freshWorld. It then sets the player,
 * projectile list, inventory and mod flags directly before calling the function under test. Where
 * the player update would count down hppause and poisonCollisT, the tests do it by hand, so tick
 * timing can be counted in frames. Results are read back from the same globals, including the
 * blood splats left in a room's etc list.
 */
#include <gtest/gtest.h>

#include "game/frame.hpp"
#include "game/helpers.hpp"
#include "game/state.hpp"
#include "player/damage.hpp"

namespace qh {

namespace {

// A player in room 0 of a one-room level, vulnerable, 5 of 5 hit points.
void freshWorld(uint64_t seed) {
    // State is reset before init so nothing from the previous test carries over; the player's
    // rectangles below are then placed relative to cnt.
    resetState();
    init();
    setScreenSize(1280, 720);
    cams();
    // The seed fixes random choices, such as which of the three splats a hit leaves, so each test
    // repeats exactly.
    seedRandom(seed);
    level.assign(1, xroom{});
    roomNum = 0;
    // Three 32-pixel splat frames side by side; a blood splat's img is expected to be one of them.
    splats = {Rectangle{0, 0, 32, 32}, Rectangle{32, 0, 32, 32}, Rectangle{64, 0, 32, 32}};
    pl.hp = 5;
    pl.hpmax = 5;
    pl.cnt = cnt;
    pl.rec = Rectangle{cnt.x - 36, cnt.y - 36, 72, 72};
    pl.crec = Rectangle{cnt.x - 12, cnt.y - 12, 24, 36};
}

// Only dmg and onoff are set; a type 1 hit reads the damage of the enProj entry at the given
// index.
xproj projectile(int64_t dmg) {
    xproj p;
    p.dmg = dmg;
    p.onoff = true;
    return p;
}

// Counts splats by name in room 0 only, so a test that changes roomNum checks that room's etc
// itself.
size_t bloodCount() {
    size_t n = 0;
    for (const xblok& b : level[0].etc) n += b.name == "playerblood";
    return n;
}

xblok item(const char* name) {
    xblok b;
    b.name = name;
    return b;
}

}  // namespace

TEST(Damage, ArmourTakesWholeHitsBeforeHeartsDo) {
    freshWorld(1);
    pl.armor = 2;
    pl.armorMax = 2;
    enProj = {projectile(3)};
    struct Step {
        int64_t proj, type;
        int64_t armor, hp;
        bool armorHit;
        size_t blood;
    };
    // One hit per row, in order. With 2 armour, the 3-damage projectile takes just one armour
    // point, and a type 2 hit takes the last one. The next type 2 costs a heart and leaves the
    // first splat, and then the projectile's full 3 takes hp from 4 to 1.
    const Step steps[] = {
        {0, 1, 1, 5, true, 0},   // three points of projectile, one armour point
        {0, 2, 0, 5, true, 0},   // the last armour point
        {0, 2, 0, 4, false, 1},  // now the heart
        {0, 1, 0, 1, false, 2},  // a projectile's full damage
    };
    for (const auto& s : steps) {
        // hppause is cleared before each hit because a nonzero hppause makes hitPL ignore it;
        // hpHitY and hpHitF start elsewhere to show every hit, armour or heart, resets them to 0
        // and 1.
        pl.hppause = 0;
        hpHitY = 30;
        hpHitF = 0.2f;
        hitPL(s.proj, s.type);
        EXPECT_EQ(pl.armor, s.armor);
        EXPECT_EQ(pl.hp, s.hp);
        EXPECT_EQ(pl.armorHit, s.armorHit);
        EXPECT_EQ(bloodCount(), s.blood);
        // Each accepted hit grants 2 * fps frames of protection.
        EXPECT_EQ(pl.hppause, 2 * fps);
        EXPECT_EQ(hpHitY, 0);
        EXPECT_EQ(hpHitF, 1);
    }
    EXPECT_FALSE(died);
}

TEST(Damage, GracePeriodsIgnoreTheHitEntirely) {
    struct Case {
        const char* why;
        int32_t hppause, peaceT, startdmgT;
    };
    // Each row sets only one of the three grace timers, and hitPL is called twice to show that
    // neither hit changes hp, armour, the pause or the hit animation.
    const Case cases[] = {{"invulnerable", 5, 0, 0}, {"peace", 0, 1, 0}, {"start grace", 0, 0, 300}};
    for (const auto& c : cases) {
        freshWorld(2);
        pl.hp = 1;
        pl.armor = 1;
        pl.hppause = c.hppause;
        pl.peaceT = c.peaceT;
        startdmgT = c.startdmgT;
        hpHitY = 12;
        hitPL(0, 2);
        hitPL(0, 2);
        EXPECT_EQ(pl.hp, 1) << c.why;
        EXPECT_EQ(pl.armor, 1) << c.why;
        EXPECT_EQ(pl.hppause, c.hppause) << c.why;
        EXPECT_EQ(hpHitY, 12) << c.why;
        EXPECT_EQ(bloodCount(), 0u) << c.why;
        EXPECT_FALSE(died) << c.why;
    }
}

TEST(Damage, InvincibleUsesArmourAndBleedsButNeverLosesHitPoints) {
    freshWorld(3);
    invincible = true;
    pl.hp = 1;
    pl.armor = 1;
    // 50 damage would kill at hp 1. Even so, the first hit still removes the armour point, and
    // three more each leave a splat and reset hppause while hp stays put.
    enProj = {projectile(50)};
    hitPL(0, 1);
    EXPECT_EQ(pl.armor, 0);
    for (int i = 0; i < 3; i++) {
        pl.hppause = 0;
        hitPL(0, 1);
    }
    EXPECT_EQ(pl.hp, 1);
    EXPECT_EQ(bloodCount(), 3u);
    EXPECT_EQ(pl.hppause, 2 * fps);
    EXPECT_FALSE(died);
    EXPECT_FALSE(pause);
}

// The splat is left as an object of the room the player is in, at half
// strength; its fading is the room objects' own business.
TEST(Damage, BloodSplatIsLeftInTheCurrentRoomHalfFaded) {
    freshWorld(4);
    // Three rooms with the player in room 2 show that the splat goes to the current room, not to
    // room 0.
    level.assign(3, xroom{});
    roomNum = 2;
    hitPL(0, 2);
    ASSERT_EQ(level[2].etc.size(), 1u);
    EXPECT_TRUE(level[0].etc.empty());
    const xblok& b = level[2].etc[0];
    EXPECT_EQ(b.name, "playerblood");
    EXPECT_TRUE(b.onoff);
    EXPECT_FLOAT_EQ(b.fade, 0.5f);
    EXPECT_EQ(b.rec.x, pl.rec.x);
    EXPECT_EQ(b.rec.width, pl.rec.width);
    EXPECT_EQ(b.cnt.x, pl.cnt.x);
    EXPECT_TRUE(b.img.x == 0 || b.img.x == 32 || b.img.x == 64);
    EXPECT_EQ(b.img.width, 32);
}

TEST(Damage, AFatalHitWithoutMediKitEndsTheRun) {
    freshWorld(5);
    pl.hp = 2;
    // Index 1 picks the 9-damage projectile, not the first: 2 - 9 is clamped to 0. With no medi
    // kit the run ends with a death image centred on cnt for 3 * fps frames.
    enProj = {projectile(1), projectile(9)};
    hitPL(1, 1);
    EXPECT_EQ(pl.hp, 0);  // below zero for an instant, then 0
    EXPECT_TRUE(died);
    EXPECT_TRUE(pause);
    EXPECT_EQ(diedscrT, 3 * fps);
    EXPECT_EQ(diedRec.x, cnt.x - bsU);
    EXPECT_EQ(diedRec.y, cnt.y - bsU);
    EXPECT_EQ(diedRec.width, bsU2);
    EXPECT_EQ(diedRec.height, bsU2);
    EXPECT_EQ(diedIMG.width, 32);
    EXPECT_EQ(bloodCount(), 1u);
}

TEST(Damage, MediKitRevivesOnceToFullHealth) {
    freshWorld(6);
    pl.hp = 1;
    pl.hpmax = 8;
    mods.medikit = true;
    // Two kits are carried but only the last is removed, while mods.medikit is cleared, so the
    // next fatal hit is death even with a kit left.
    inven = {item("medi kit"), item("apple"), item("medi kit"), item("key")};
    reviveY = 40;
    reviveF = -1;
    hitPL(0, 2);
    EXPECT_FALSE(died);
    EXPECT_FALSE(pause);
    EXPECT_EQ(pl.hp, 8);
    EXPECT_TRUE(pl.revived);
    // The revival grants 3 * fps frames of protection, one second more than an ordinary hit.
    EXPECT_EQ(pl.hppause, 3 * fps);
    EXPECT_EQ(reviveY, 0);
    EXPECT_EQ(reviveF, 1);
    EXPECT_FALSE(mods.medikit);
    ASSERT_EQ(inven.size(), 3u);  // the last kit went, the first one stays
    EXPECT_EQ(inven[0].name, "medi kit");
    EXPECT_EQ(inven[1].name, "apple");
    EXPECT_EQ(inven[2].name, "key");

    // The next fatal hit, after the revival's grace, is death.
    pl.hppause = 0;
    pl.hp = 1;
    hitPL(0, 2);
    EXPECT_TRUE(died);
    EXPECT_FALSE(pl.revived);  // a later hit shows the heart, not an old "revived"
}

TEST(Damage, PoisonTicksTwiceThreeSecondsApartThenEnds) {
    freshWorld(7);
    // True means poisoning started: two ticks pending, the first due in 3 * fps frames, and
    // further contact blocked for the same time.
    ASSERT_TRUE(poisonPL());
    EXPECT_TRUE(pl.poison);
    EXPECT_EQ(pl.poisonCount, 2);
    EXPECT_EQ(pl.poisonT, 3 * fps);
    EXPECT_EQ(pl.poisonCollisT, 3 * fps);
    EXPECT_FALSE(poisonPL()) << "a second contact during poisoning does nothing";
    EXPECT_EQ(pl.poisonCount, 2);

    std::vector<int> hitFrames;
    // Ten seconds of frames: ticks land at 3 * fps and 6 * fps, taking hp 5 to 4 to 3. The first
    // tick's two-second protection has ended before the second.
    for (int frame = 1; frame <= 10 * fps; frame++) {
        // The player update's own countdowns, then the tick.
        if (pl.hppause > 0) pl.hppause--;
        if (pl.poisonCollisT > 0) pl.poisonCollisT--;
        const int64_t before = pl.hp;
        uppoison();
        if (pl.hp < before) hitFrames.push_back(frame);
    }
    EXPECT_EQ(hitFrames, (std::vector<int>{3 * fps, 6 * fps}));
    EXPECT_EQ(pl.hp, 3);
    EXPECT_FALSE(pl.poison);
    EXPECT_EQ(pl.poisonT, 0);
}

TEST(Damage, APoisonTickDuringInvulnerabilityIsLost) {
    freshWorld(8);
    poisonPL();
    // A ten-second pause covers both due ticks; they are spent without damage, so after seven
    // seconds the poison has ended with hp untouched.
    pl.hppause = 10 * fps;  // e.g. a potion
    for (int frame = 1; frame <= 7 * fps; frame++) uppoison();
    EXPECT_EQ(pl.hp, 5);
    EXPECT_FALSE(pl.poison);
}

TEST(Damage, ContactGuardAndApplesStopPoisoning) {
    freshWorld(9);
    // A pending contact guard makes poisonPL refuse.
    pl.poisonCollisT = 1;
    EXPECT_FALSE(poisonPL());
    EXPECT_FALSE(pl.poison);

    pl.poisonCollisT = 0;
    // With apples, contact eats one instead of poisoning and restarts the contact guard; after the
    // second, appleN is 0, mods.apple is false and the inventory apple is gone.
    mods.apple = true;
    mods.appleN = 2;
    inven = {item("apple"), item("key")};
    EXPECT_FALSE(poisonPL());
    EXPECT_FALSE(pl.poison);
    EXPECT_EQ(mods.appleN, 1);
    EXPECT_TRUE(mods.apple);
    EXPECT_EQ(pl.poisonCollisT, 3 * fps);

    pl.poisonCollisT = 0;
    EXPECT_FALSE(poisonPL());
    EXPECT_EQ(mods.appleN, 0);
    EXPECT_FALSE(mods.apple);
    ASSERT_EQ(inven.size(), 1u);
    EXPECT_EQ(inven[0].name, "key");

    pl.poisonCollisT = 0;
    EXPECT_TRUE(poisonPL());  // no apple left
}

TEST(Damage, DrowningCostsOnePointEveryThreeSecondsUnderWater) {
    freshWorld(10);
    mods.flood = true;
    floodRec.y = pl.crec.y - 50;  // the water line above the whole box
    for (int i = 0; i < 3 * fps - 1; i++) updrown();
    EXPECT_TRUE(pl.underWater);
    EXPECT_EQ(pl.hp, 5);
    updrown();
    EXPECT_EQ(pl.hp, 4);
    EXPECT_EQ(pl.waterT, 0);

    // One frame with the head above water starts the count over.
    pl.hppause = 0;
    for (int i = 0; i < 2 * fps; i++) updrown();
    floodRec.y = pl.crec.y + 5;
    waterY = 20;
    updrown();
    EXPECT_FALSE(pl.underWater);
    EXPECT_EQ(pl.waterT, 0);
    EXPECT_EQ(waterY, 0);
    floodRec.y = pl.crec.y - 50;
    for (int i = 0; i < 3 * fps - 1; i++) updrown();
    EXPECT_EQ(pl.hp, 4);
    updrown();
    EXPECT_EQ(pl.hp, 3);

    // Without the flood nothing happens at all.
    mods.flood = false;
    pl.hppause = 0;
    for (int i = 0; i < 4 * fps; i++) updrown();
    EXPECT_EQ(pl.hp, 3);
}

// With enProj empty, index 4 names no projectile and the type 1 hit costs a single point.
TEST(Damage, AStaleProjectileIndexCostsOnePoint) {
    freshWorld(11);
    enProj.clear();
    hitPL(4, 1);
    EXPECT_EQ(pl.hp, 4);
}

}  // namespace qh
