#include <gtest/gtest.h>

#include "world_fixture.hpp"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "combat/enemyproj.hpp"
#include "dungeon/traps.hpp"
#include "game/helpers.hpp"
#include "game/state.hpp"
#include "objects/hazards.hpp"
#include "player/player.hpp"

namespace qh {

namespace {

// A bare current room and a hero of 5 hit points standing `off` from the
// screen centre (given as an offset: the centre is known only after the reset).
void bareRoom(uint64_t seed, Vector2 off) {
    freshWorldWithSprites(seed);
    level.assign(1, xroom{});
    roomNum = 0;
    makeplayer();
    pl.cnt = {cnt.x + off.x, cnt.y + off.y};
    upPlayerRec();
}

xroom& room() { return level[0]; }

// What the world-object walk does around a kind step: count the timers down
// first, run the step, then drop what was switched off; and the hero's grace
// period runs down as his own update would.
void walk(int64_t n = 1) {
    for (int64_t f = 0; f < n; f++) {
        frames++;
        for (size_t a = 0; a < room().etc.size(); a++) {
            xblok& b = room().etc[a];
            if (!b.onoff) continue;
            if (b.timer > 0) b.timer--;
            drawUpHazard(static_cast<int64_t>(a));
        }
        std::erase_if(room().etc, [](const xblok& b) { return !b.onoff; });
        if (pl.hppause > 0) pl.hppause--;
    }
}

xblok object(const char* name, Rectangle r) {
    xblok b;
    b.name = name;
    b.rec = b.crec = r;
    b.drec = {r.x + r.width / 2, r.y + r.height / 2, r.width, r.height};
    b.ori = {r.width / 2, r.height / 2};
    b.cnt = {r.x + r.width / 2, r.y + r.height / 2};
    b.fade = 1;
    b.onoff = true;
    return b;
}

Rectangle around(Vector2 c, float side) { return {c.x - side / 2, c.y - side / 2, side, side}; }

int64_t played(int64_t i) { return std::count(sfxPlayed.begin(), sfxPlayed.end(), i); }

}  // namespace

TEST(Hazards, OnlyHazardKindsAreHandled) {
    bareRoom(1, {0, 0});
    room().etc.push_back(object("chest", {400, 300, 32, 32}));
    room().etc.push_back(object("turret", {500, 300, 32, 32}));
    EXPECT_FALSE(drawUpHazard(0));
    EXPECT_TRUE(drawUpHazard(1));
    EXPECT_FALSE(drawUpHazard(2)) << "past the end of the list";
    EXPECT_FALSE(drawUpHazard(-1));
}

// A placed turret turns, and its first shot leaves from its centre as a
// throwing star flying a random way no faster than a quarter block a frame.
TEST(Hazards, TurretFirstShotStartsAtItsCentre) {
    for (uint64_t seed = 1; seed <= 20; seed++) {
        bareRoom(seed, {-300, -300});
        while (room().etc.empty()) maketurretsroom(0);
        room().etc.resize(1);  // one turret is watched
        const xblok t = room().etc[0];
        ASSERT_EQ(t.name, "turret");
        const float ro0 = t.ro;
        int64_t f = 0;
        while (enProj.empty() && f < 3 * fps) {
            walk();
            f++;
        }
        ASSERT_EQ(enProj.size(), 1u);
        EXPECT_EQ(f, t.timer) << "fires when its timer runs out";
        const xproj& s = enProj[0];
        EXPECT_EQ(s.name, "ninja");
        EXPECT_EQ(s.cnt.x, t.cnt.x);
        EXPECT_EQ(s.cnt.y, t.cnt.y);
        EXPECT_FLOAT_EQ(s.rec.x + s.rec.width / 2, t.cnt.x);
        EXPECT_LT(std::abs(s.velx), bsU / 4 + 1e-4f);
        EXPECT_LT(std::abs(s.vely), bsU / 4 + 1e-4f);
        EXPECT_FLOAT_EQ(room().etc[0].ro, ro0 + static_cast<float>(f));
        const int32_t next = room().etc[0].timer;
        EXPECT_TRUE(next == fps || next == 2 * fps) << next;
        // Its first step is along that velocity, from the centre.
        const xproj before = enProj[0];
        drawUpEnProj();
        if (!enProj.empty() && enProj[0].onoff) {
            EXPECT_FLOAT_EQ(enProj[0].cnt.x, before.cnt.x + before.velx);
            EXPECT_FLOAT_EQ(enProj[0].cnt.y, before.cnt.y + before.vely);
        }
    }
}

// A spring throws the hero its own way, whatever way the hero faces, at
// most once per three seconds, and plays its spring sound.
TEST(Hazards, SpringThrowsTheHeroInItsOwnDirection) {
    for (int64_t dir = 1; dir <= 4; dir++) {
        SCOPED_TRACE("slideDIR " + std::to_string(dir));
        bareRoom(2, {0, 0});
        pl.direc = dir % 4 + 1;
        xblok s = object("spring", around(cnt, bsU2));
        s.img = spring.recTL;
        s.slideDIR = dir;
        room().etc.push_back(s);
        const Vector2 start = pl.cnt;
        walk();
        EXPECT_TRUE(pl.slide);
        EXPECT_EQ(pl.slideDIR, dir);
        EXPECT_EQ(pl.slideT, fps / 2);
        EXPECT_TRUE(room().etc[0].onoffswitch);
        EXPECT_EQ(room().etc[0].timer, 3 * fps);
        EXPECT_EQ(played(3), 1);
        upplayer();
        const float dx = pl.cnt.x - start.x, dy = pl.cnt.y - start.y;
        const float wantX[] = {0, 0, 1, 0, -1}, wantY[] = {0, -1, 0, 1, 0};
        EXPECT_EQ(dx > 0, wantX[dir] > 0);
        EXPECT_EQ(dx < 0, wantX[dir] < 0);
        EXPECT_EQ(dy > 0, wantY[dir] > 0);
        EXPECT_EQ(dy < 0, wantY[dir] < 0);
        // Back on it before three seconds: no second throw.
        pl.cnt = start;
        upPlayerRec();
        pl.slide = false;
        walk(3 * fps - 2);
        EXPECT_FALSE(pl.slide);
        EXPECT_EQ(played(3), 1);
        walk(2);
        EXPECT_TRUE(pl.slide);
        EXPECT_EQ(played(3), 2);
    }
}

// The released spring plays its strip once and is ready again; the strip
// stops on its first frame.
TEST(Hazards, SpringStripPlaysOnceAndSettles) {
    bareRoom(3, {-300, 0});
    xblok s = object("spring", around(cnt, bsU2));
    s.img = spring.recTL;
    s.onoffswitch = true;
    room().etc.push_back(s);
    frames = 0;
    std::vector<float> xs;
    for (int i = 0; i < 40; i++) {
        walk();
        xs.push_back(room().etc[0].img.x);
    }
    EXPECT_FALSE(room().etc[0].onoffswitch);
    EXPECT_EQ(room().etc[0].img.x, spring.xl);
    EXPECT_EQ(*std::max_element(xs.begin(), xs.end()), spring.xl + spring.frames * spring.W)
        << "the strip's last painted frame is shown";
}

// A gas trap releases a cloud when stood on, then waits three seconds; only
// the cloud's dense core poisons, with the poison sound.
TEST(Hazards, GasTrapReleasesCloudAndOnlyItsCorePoisons) {
    bareRoom(4, {0, 0});
    xblok t = object("gascloudtrap", around(cnt, bsU2));
    room().etc.push_back(t);
    walk();
    ASSERT_EQ(room().etc.size(), 2u);
    EXPECT_EQ(room().etc[1].name, "gascloud");
    EXPECT_EQ(played(20), 1);
    walk(3 * fps - 1);
    EXPECT_EQ(played(20), 1) << "no second cloud within three seconds";
    walk(1);
    EXPECT_EQ(played(20), 2);

    // A still cloud: the hero in its outer ring is not poisoned, at the core he is.
    bareRoom(4, {0, 0});
    makegascloud(cnt);
    room().etc[0].velX = room().etc[0].velY = 0;
    pl.cnt = {cnt.x + 70, cnt.y + 70};
    upPlayerRec();
    ASSERT_TRUE(CheckCollisionRecs(pl.crec, room().etc[0].rec));
    ASSERT_FALSE(CheckCollisionRecs(pl.crec, room().etc[0].crec));
    walk(10);
    EXPECT_FALSE(pl.poison);
    pl.cnt = cnt;
    upPlayerRec();
    walk();
    EXPECT_TRUE(pl.poison);
    EXPECT_EQ(played(23), 1);
    walk(10);
    EXPECT_EQ(played(23), 1) << "a running poisoning is not started again";
}

// A cloud drifts with its boxes together and never leaves the room.
TEST(Hazards, GasCloudDriftsInsideTheRoom) {
    bareRoom(6, {-300, -300});
    makegascloud({levRecInner.x + 20, levRecInner.y + 20});
    for (int i = 0; i < 600; i++) {
        walk();
        const xblok& g = room().etc[0];
        ASSERT_TRUE(CheckCollisionPointRec(g.cnt, levRecInner));
        // Moved together (each box keeps its own rounding).
        ASSERT_NEAR(g.crec.x + g.crec.width / 2, g.cnt.x, 1e-2);
        ASSERT_NEAR(g.rec.y + g.rec.height / 2, g.cnt.y, 1e-2);
        ASSERT_NEAR(g.drec.x, g.cnt.x, 1e-2);
    }
    EXPECT_EQ(room().etc[0].onoff, true) << "still there after ten seconds";
}

// A hero who stands on a gas trap (invincible, so for ever) does not fill the
// room with clouds: each thins out after its time and goes, so their number
// stays bounded however long he stands there.
TEST(Hazards, GasCloudsThinOutAndStayFew) {
    bareRoom(12, {0, 0});
    invincible = true;
    room().etc.push_back(object("gascloudtrap", around(cnt, bsU2)));
    makegascloud(cnt);
    const float firstFade = room().etc[1].fade;
    walk(fps * kGasCloudLifeSecs - 1);
    EXPECT_EQ(room().etc[1].fade, firstFade) << "full strength for its whole life";
    walk(fps * kGasCloudFadeSecs / 2);
    EXPECT_LT(room().etc[1].fade, 0.6f) << "then thinning";
    EXPECT_GT(room().etc[1].fade, 0.4f);
    size_t most = 0;
    for (int i = 0; i < 10 * 60 * fps; i++) {
        walk();
        most = std::max(most, room().etc.size() - 1);
    }
    // One cloud every three seconds, each gone after its life and fading.
    const size_t bound = (kGasCloudLifeSecs + kGasCloudFadeSecs) / 3 + 1;
    EXPECT_LE(most, bound);
    EXPECT_GE(most, bound - 1) << "the trap kept releasing";
    EXPECT_GE(played(20), 10 * 60 / 3) << "a cloud every three seconds";
}

// Bounces may slow a blade but never below half its top speed on either
// axis: over ten minutes in a room with a few blocks no blade stalls.
TEST(Hazards, BladesNeverStall) {
    for (uint64_t seed = 1; seed <= 6; seed++) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        bareRoom(seed, {-300, -300});
        pl.hp = pl.hpmax = 1000000;
        for (float x : {cnt.x - 150, cnt.x + 120})
            room().etc.push_back([&] {
                xblok o = object("statue", around({x, cnt.y + 40}, 64));
                o.solid = true;
                return o;
            }());
        xblok b = object("blades", {cnt.x, cnt.y - 150, 48, 48});
        b.img = blades.recTL;
        b.vel = bsU * 0.25f;
        b.velX = 3.9f;
        b.velY = -3.7f;
        room().etc.push_back(b);
        Vector2 last = room().etc[2].cnt;
        float travelled = 0;
        for (int i = 0; i < 10 * 60 * fps; i++) {
            walk();
            const xblok& now = room().etc[2];
            ASSERT_GE(std::abs(now.velX), b.vel * kBladeLeastSpeed - 1e-4f) << "frame " << i;
            ASSERT_GE(std::abs(now.velY), b.vel * kBladeLeastSpeed - 1e-4f) << "frame " << i;
            if (i >= 9 * 60 * fps) travelled += std::hypot(now.cnt.x - last.x, now.cnt.y - last.y);
            last = now.cnt;
        }
        EXPECT_GT(travelled, 60 * fps * 1.0f) << "still flying in the tenth minute";
    }
}

// Trails fade at their own rate and are gone when the fade runs out.
TEST(Hazards, TrailsFadeOutAndGo) {
    struct Case {
        const char* name;
        float fade;
        int frames;
    };
    const Case cases[] = {{"slimetrail", 0.3f, 60}, {"playerblood", 0.3f, 60}, {"flamefiretrail", 0.3f, 60},
                          {"footprints", 0.3f, 30}, {"airbomb", 0.3f, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bareRoom(7, {-300, -300});
        xblok b = object(c.name, around(cnt, bsU2));
        b.fade = c.fade;
        room().etc.push_back(b);
        walk(c.frames - 2);
        ASSERT_EQ(room().etc.size(), 1u);
        walk(3);
        EXPECT_TRUE(room().etc.empty());
    }
}

// Standing on slime poisons without a sound; blood does not poison.
TEST(Hazards, SlimeTrailPoisonsSilently) {
    for (const char* name : {"slimetrail", "playerblood"}) {
        bareRoom(8, {0, 0});
        room().etc.push_back(object(name, around(cnt, bsU2)));
        walk();
        EXPECT_EQ(pl.poison, std::string(name) == "slimetrail") << name;
        EXPECT_EQ(played(23), 0);
    }
}

// Standing on a spear hurts as often as the grace period allows and keeps
// the stab cycling; stepping off draws it back a frame every fourth frame.
TEST(Hazards, SpearStabsWhileStoodOnAndDrawsBack) {
    bareRoom(9, {0, 0});
    pl.hp = pl.hpmax = 50;
    xblok s = object("spear", {cnt.x - 16, cnt.y - 64, 32, 128});
    s.img = spear.recTL;
    room().etc.push_back(s);
    frames = 0;
    std::set<float> shown;
    for (int i = 0; i < 8 * fps; i++) {
        walk();
        shown.insert(room().etc[0].img.x);
    }
    // A hit, then one every two seconds of protection.
    EXPECT_EQ(pl.hp, 50 - 4);
    EXPECT_EQ(shown.size(), static_cast<size_t>(spear.frames) + 1);
    EXPECT_GE(played(26), 2) << "each stab starts with its sound";
    // Off the spear: one frame back every fourth frame until drawn in.
    while (room().etc[0].img.x == spear.xl) walk();
    const float out = room().etc[0].img.x;
    pl.cnt = {cnt.x - 300, cnt.y};
    upPlayerRec();
    while (frames % 4 != 3) walk();
    walk();
    EXPECT_EQ(room().etc[0].img.x, out - spear.W);
    walk(3);
    EXPECT_EQ(room().etc[0].img.x, out - spear.W);
    walk(4 * static_cast<int64_t>(spear.frames));
    EXPECT_EQ(room().etc[0].img.x, spear.xl);
}

// A blade bounces off the walls without ever speeding up, and cuts the hero
// on contact, through his grace period.
TEST(Hazards, BladesBounceNoFasterAndCut) {
    bareRoom(10, {-300, -300});
    xblok b = object("blades", {cnt.x, cnt.y, 48, 48});
    b.img = blades.recTL;
    b.vel = 4;
    b.velX = 3.5f;
    b.velY = -2.5f;
    room().etc.push_back(b);
    float speed = std::hypot(b.velX, b.velY);
    for (int i = 0; i < 1200; i++) {
        walk();
        const xblok& now = room().etc[0];
        const float s = std::hypot(now.velX, now.velY);
        ASSERT_LE(std::abs(now.velX), 3.5f);
        ASSERT_LE(std::abs(now.velY), 2.5f);
        ASSERT_LE(s, speed + 1e-4f);
        ASSERT_TRUE(CheckCollisionPointRec(now.cnt, levRecInner));
        speed = std::max(s, 0.f);
    }
    bareRoom(10, {0, 0});
    xblok c = object("blades", around(cnt, 48));
    c.img = blades.recTL;
    room().etc.push_back(c);
    walk();
    EXPECT_EQ(pl.hp, 4);
    EXPECT_EQ(played(30), 1);
    walk();
    EXPECT_EQ(pl.hp, 4) << "the grace period holds";
}

// A blade flying into an oil barrel breaks it and turns back.
TEST(Hazards, BladeBreaksABarrelInItsWay) {
    bareRoom(11, {-300, -300});
    xblok barrel = object("oilbarrel", {cnt.x + 60, cnt.y, 32, 32});
    barrel.solid = true;
    room().etc.push_back(barrel);
    xblok b = object("blades", {cnt.x, cnt.y, 48, 48});
    b.img = blades.recTL;
    b.velX = 4;
    b.velY = 0;
    room().etc.push_back(b);
    walk(4);
    const auto it = std::find_if(room().etc.begin(), room().etc.end(), [](const xblok& o) { return o.name == "oilbarrel"; });
    EXPECT_EQ(it, room().etc.end()) << "the barrel is gone";
    const auto bl = std::find_if(room().etc.begin(), room().etc.end(), [](const xblok& o) { return o.name == "blades"; });
    ASSERT_NE(bl, room().etc.end());
    EXPECT_FALSE(fx.empty()) << "it burns";
    EXPECT_LT(bl->rec.x + bl->rec.width, cnt.x + 64) << "the blade did not pass through";
}

}  // namespace qh
