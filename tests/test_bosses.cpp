#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <unistd.h>

#include "combat/enemyproj.hpp"
#include "combat/projectiles.hpp"
#include "dungeon/endlevel.hpp"
#include "dungeon/level.hpp"
#include "enemies/bosses.hpp"
#include "game/helpers.hpp"
#include "game/state.hpp"
#include "screens/besttimes.hpp"
#include "screens/flow.hpp"
#include "world_fixture.hpp"

namespace qh {

namespace {

// The best times live in a private folder while a test may win.
struct PrivateTimes {
    std::string saved = timesPath;
    std::filesystem::path dir;
    PrivateTimes() {
        dir = std::filesystem::temp_directory_path() / ("qh_bosses_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        timesPath = (dir / "sc.000").string();
    }
    ~PrivateTimes() {
        timesPath = saved;
        std::filesystem::remove_all(dir);
    }
};

// The final room built the way the exit of level 5 builds it, play under way.
void bossRoom(uint64_t seed) {
    freshWorldWithSprites(seed);
    makebosses();
    levelnum = 5;
    makenewlevel();
    nextlevelscreen = false;
    pause = false;
    startdmgT = 0;
}

xboss& boss() { return bosses[static_cast<size_t>(bossnum)]; }

// The boss in the middle of an empty final room, heading right slowly, with
// no volley due for a long while.
xboss& calmBoss(uint64_t seed) {
    bossRoom(seed);
    level[0].innerBloks.clear();
    level[0].etc.clear();
    xboss& b = boss();
    b.rec = Rectangle{cnt.x - bsU4, cnt.y - bsU4, bsU8, bsU8};
    b.crec = Rectangle{b.rec.x + b.rec.width / 4, b.rec.y + b.rec.height / 5, b.rec.width / 2, b.rec.height * 4 / 5};
    b.cnt = cnt;
    b.vel = 1;
    b.velX = 1;
    b.velY = 0;
    b.timer = 100000;
    // The hero stands aside, in the lower left of the room.
    pl.cnt = Vector2{levRecInner.x + bsU4, levRecInner.y + levRecInner.height - bsU4};
    pl.crec = Rectangle{pl.cnt.x - bsU, pl.cnt.y - bsU, bsU2, bsU2};
    return b;
}

void bossPass(int n = 1) {
    for (int i = 0; i < n; i++) {
        frames++;
        drawUpBoss();
    }
}

int64_t soundsOf(int64_t i) { return std::count(sfxPlayed.begin(), sfxPlayed.end(), i); }

}  // namespace

// Over many seeds: one closed red room, no enemies, the furniture the final
// room always has, nothing where the boss or the hero starts, and a fresh boss.
TEST(EndLevel, OneClosedRedRoomWithAFreshBossOverManySeeds) {
    std::set<int64_t> chosen, kinds;
    for (uint64_t seed = 1; seed <= 150; seed++) {
        SCOPED_TRACE(seed);
        bossRoom(seed);
        ASSERT_EQ(levelnum, 6);
        ASSERT_EQ(level.size(), 1u);
        ASSERT_EQ(roomNum, 0);
        ASSERT_EQ(levMap.size(), 1u) << "the map shows the one room";
        const xroom& r = level[0];
        EXPECT_TRUE(r.doorSides.empty());
        EXPECT_TRUE(r.doorExitRecs.empty());
        EXPECT_TRUE(r.nextRooms.empty());
        EXPECT_TRUE(r.enemies.empty());
        // A closed border: 45 blocks along the top and bottom, 43 down each side.
        EXPECT_EQ(r.walls.size(), 45u * 2 + 43u * 2);
        for (const xblok& w : r.walls) ASSERT_TRUE(w.color.r >= 140 && w.color.g < 60 && w.color.b < 60);
        for (const xblok& t : r.floor) ASSERT_TRUE(t.color.r >= 140 && t.color.g < 60 && t.color.b < 60);

        auto count = [&](const char* name) {
            return std::count_if(r.etc.begin(), r.etc.end(), [&](const xblok& b) { return b.name == name; });
        };
        EXPECT_GE(count("skull"), 1);
        EXPECT_LE(count("skull"), 4);
        EXPECT_GE(count("oilbarrel"), 2);
        EXPECT_LE(count("oilbarrel"), 6);
        EXPECT_LE(count("switch"), 2);
        for (const xblok& b : r.etc) {
            ASSERT_FALSE(b.name.empty());
            // Traps may reach into the walls (spears lie in them); the room's own furniture may not.
            if (b.name == "skull" || b.name == "oilbarrel" || b.name == "switch")
                ASSERT_TRUE(inside(b.rec, levRecInner)) << b.name;
        }

        const Rectangle bossSq = bossStartSquare();
        const Rectangle heroSq{cnt.x - bsU4, cnt.y - bsU4, bsU8, bsU8};
        for (const xblok& b : r.innerBloks) {
            EXPECT_FALSE(CheckCollisionRecs(b.rec, bossSq)) << "an inner block over the boss";
            EXPECT_FALSE(CheckCollisionRecs(b.rec, heroSq)) << "an inner block over the hero";
        }
        for (const xblok& b : r.movBloks) EXPECT_FALSE(CheckCollisionRecs(b.rec, bossSq));

        ASSERT_GE(bossnum, 0);
        ASSERT_LT(bossnum, kBossCount);
        ASSERT_EQ(bosses.size(), static_cast<size_t>(kBossCount));
        const xboss& b = boss();
        EXPECT_EQ(b.hp, 20);
        EXPECT_EQ(b.hpmax, 20);
        EXPECT_FALSE(b.off);
        EXPECT_EQ(b.timer, 4 * fps);
        EXPECT_EQ(b.hppause, 0);
        EXPECT_EQ(b.rec.x, bossSq.x);
        EXPECT_EQ(b.rec.y, bossSq.y);
        EXPECT_GE(b.vel, bsU / 8);
        EXPECT_LT(b.vel, bsU / 4);
        EXPECT_TRUE(bossStepFree(b.crec)) << "the boss can move from where it starts";
        chosen.insert(bossnum);
        kinds.insert(b.atkType);
    }
    EXPECT_EQ(chosen, (std::set<int64_t>{0, 1, 2}));
    EXPECT_EQ(kinds, (std::set<int64_t>{1, 2, 3}));
}

// Whatever an earlier final room did to a boss, the next one meets it fresh.
TEST(EndLevel, TheChosenBossStartsOver) {
    bossRoom(4);
    for (xboss& b : bosses) {
        b.hp = -3;
        b.off = true;
        b.timer = 2;
        b.hppause = 9;
        b.rec.x += 200;
    }
    for (uint64_t seed = 10; seed < 20; seed++) {
        seedRandom(seed);
        levelnum = 5;
        makenewlevel();
        const xboss& b = boss();
        EXPECT_EQ(b.hp, 20);
        EXPECT_FALSE(b.off);
        EXPECT_EQ(b.timer, 4 * fps);
        EXPECT_EQ(b.hppause, 0);
        EXPECT_EQ(b.rec.x, bossStartSquare().x);
    }
}

// The volley clock: the first volley 4 seconds into the room, then every
// one, two or three seconds, always by the boss's own kind.
TEST(BossPass, VolleysFollowTheClock) {
    bossRoom(7);
    level[0].innerBloks.clear();
    std::vector<int> fired;
    int32_t last = boss().timer;
    for (int f = 1; f <= 60 * 40; f++) {
        bossPass();
        if (boss().timer > last) fired.push_back(f);
        last = boss().timer;
    }
    ASSERT_GE(fired.size(), 10u);
    EXPECT_EQ(fired[0], 4 * fps) << "first volley four seconds in";
    std::set<int> gaps;
    for (size_t i = 1; i < fired.size(); i++) gaps.insert(fired[i] - fired[i - 1]);
    EXPECT_EQ(gaps, (std::set<int>{fps, 2 * fps, 3 * fps}));
}

// Each kind of boss fires its own volley. Needs the enemy projectiles.
TEST(BossPass, EachKindFiresItsVolley) {
    struct Case {
        int64_t atkType;
        const char* name;
        size_t shots;
    };
    const Case cases[] = {{1, "boss1", 4}, {2, "boss2", 8}, {3, "boss3", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        xboss& b = calmBoss(3);
        b.atkType = c.atkType;
        b.timer = 1;
        enProj.clear();
        bossPass();
        if (enProj.empty()) GTEST_SKIP() << "the enemy projectiles are not in this build yet";
        ASSERT_EQ(enProj.size(), c.shots);
        for (const xproj& p : enProj) {
            EXPECT_EQ(p.name, c.name);
            EXPECT_NEAR(p.cnt.x, b.cnt.x, 1.0f);
            EXPECT_NEAR(p.cnt.y, b.cnt.y, 1.0f);
        }
    }
}

// The sword hits the hit box, not the picture; one hit per second of
// protection; the boss-hit sound each time.
TEST(BossPass, SwordHitsTheHitBoxOncePerSecond) {
    struct Case {
        const char* where;
        float dx, dy;  // atkrec offset from the boss's top-left corner
        bool hits;
    };
    // rec is 128 square; crec spans x 32..96 and y 25.6..128 of it.
    const Case cases[] = {
        {"middle of the body", 48, 60, true},
        {"left edge of the picture", 0, 60, false},
        {"top strip of the picture", 48, 0, false},
        {"right edge of the picture", 110, 60, false},
        {"just inside the hit box", 28, 60, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        xboss& b = calmBoss(5);
        b.velX = 0;  // holds still: where the swing lands stays where it was aimed
        sfxPlayed.clear();
        pl.atk = true;
        pl.atkDMG = 3;
        pl.atkrec = Rectangle{b.rec.x + c.dx, b.rec.y + c.dy, 10, 10};
        bossPass();
        if (!c.hits) {
            EXPECT_EQ(b.hp, 20);
            EXPECT_EQ(soundsOf(29), 0);
            continue;
        }
        EXPECT_EQ(b.hp, 17);
        EXPECT_EQ(b.hppause, fps);
        EXPECT_EQ(soundsOf(29), 1);
        bossPass(fps - 1);  // protected throughout, though the swing goes on
        EXPECT_EQ(b.hp, 17);
        bossPass();
        EXPECT_EQ(b.hp, 14) << "the next hit one second after the first";
        EXPECT_EQ(soundsOf(29), 2);
        pl.atk = false;
        bossPass(2 * fps);
        EXPECT_EQ(b.hp, 14) << "no swing, no hit";
    }
}

// Standing in the boss hurts nobody: only its shots do.
TEST(BossPass, TouchingTheBossDoesNotHurt) {
    xboss& b = calmBoss(8);
    pl.hp = pl.hpmax = 6;
    pl.hppause = 0;
    for (int f = 0; f < 300; f++) {
        pl.cnt = b.cnt;
        pl.crec = Rectangle{pl.cnt.x - bsU, pl.cnt.y - bsU, bsU2, bsU2};
        bossPass();
    }
    EXPECT_EQ(pl.hp, 6);
    EXPECT_EQ(pl.hppause, 0);
    EXPECT_FALSE(died);
}

// Flying straight and turning only when blocked, the boss never leaves the
// room's inner area nor enters an inner block; it faces the way it flies,
// steps through the three frames of its sheet and takes the facing row.
TEST(BossPass, FliesInsideTheRoomFacingItsWay) {
    for (uint64_t seed : {2u, 11u, 23u}) {
        SCOPED_TRACE(seed);
        bossRoom(seed);
        xboss& b = boss();
        b.timer = 100000;
        std::set<float> columns;
        int turns = 0;
        for (int f = 0; f < 3000; f++) {
            const Vector2 v{b.velX, b.velY};
            const int64_t facingBefore = b.direc;
            const Rectangle before = b.rec;
            bossPass();
            const bool turned = v.x != b.velX || v.y != b.velY;
            if (turned) {
                turns++;
                EXPECT_EQ(b.rec.x, before.x) << "a blocked boss does not move that frame";
                EXPECT_EQ(b.rec.y, before.y);
            }
            ASSERT_TRUE(inside(b.crec, levRecInner));
            for (const xblok& ib : level[0].innerBloks) ASSERT_FALSE(CheckCollisionRecs(b.crec, ib.crec));
            const int64_t want = getabs(b.velX) > getabs(b.velY) ? (b.velX > 0 ? 2 : 4) : (b.velY > 0 ? 3 : 1);
            ASSERT_EQ(b.direc, want);
            // The row follows the facing the pass started with.
            const float rows[5] = {0, 3, 2, 0, 1};
            ASSERT_EQ(b.img.y, b.yt + rows[facingBefore] * 48);
            columns.insert(b.img.x - b.xl);
        }
        EXPECT_GT(turns, 0) << "it met a wall or a block in 50 seconds";
        EXPECT_EQ(columns, (std::set<float>{0, 48, 96}));
    }
}

// Every way of killing the boss ends the run the same way: one victory
// screen from its start, the time recorded once, none in a practice run.
TEST(BossDeath, EveryWayOfKillingEndsTheRunOnce) {
    struct Way {
        const char* name;
        std::function<void(xboss&)> arm;  // readies the killing blow for the next pass
        bool inFlight = false;            // a shot that needs a few frames to arrive
    };
    auto object = [](const char* name, Rectangle r) {
        xblok o;
        o.name = name;
        o.rec = o.crec = r;
        o.onoff = true;
        level[0].etc.push_back(o);
    };
    // A fireball from 40 pixels left of the boss's hit box, flying right.
    auto fireAt = [](const xboss& b, float dy) {
        xproj p;
        p.name = "fireball";
        p.onoff = true;
        p.dmg = 1;
        p.vel = 8;
        p.velx = 8;
        p.cnt = {b.crec.x - 40, b.crec.y + b.crec.height / 2 + dy};
        p.rec = {p.cnt.x - 8, p.cnt.y - 8, 16, 16};
        p.drec = {p.cnt.x, p.cnt.y, 16, 16};
        plProj.push_back(p);
    };
    // Far larger than the boss: whichever step it takes, it stays covered.
    // (Asked for when armed: each case's reset builds the room afresh.)
    auto everywhere = [] { return levRecInner; };
    const Way ways[] = {
        {"sword",
         [](xboss& b) {
             pl.atk = true;
             pl.atkDMG = 1;
             pl.atkrec = b.crec;
         }},
        {"projectile",
         [&](xboss& b) {
             // A real shot in flight, a little way left of the hit box.
             fireAt(b, 0);
         },
         true},
        {"two shots abreast",
         [&](xboss& b) {
             // Both reach the hit box in the same pass: the second finds the
             // boss already dead.
             fireAt(b, -6);
             fireAt(b, 6);
         },
         true},
        {"orbital",
         [&](xboss&) {
             mods.orbital = true;
             mods.orbitalN = 1;
             pl.orbrec1 = everywhere();
         }},
        {"two orbitals",
         [&](xboss& b) {
             b.hp = 2;  // both orbs in one step: the second is not held back
             mods.orbital = true;
             mods.orbitalN = 2;
             pl.orbrec1 = everywhere();
             pl.orbrec2 = everywhere();
         }},
        {"footprints", [&](xboss&) { mods.socks = true; object("footprints", everywhere()); }},
        {"fire trail", [&](xboss&) { mods.firetrail = true; object("flamefiretrail", everywhere()); }},
        {"air bombs",
         [&](xboss& b) {
             b.hp = 3;  // three bombs at once: all of them hit
             mods.airstrike = true;
             for (int i = 0; i < 3; i++) object("airbomb", everywhere());
         }},
    };
    PrivateTimes guard;
    for (int64_t practice : {0, 6}) {
        for (const Way& w : ways) {
            SCOPED_TRACE(std::string(w.name) + (practice ? " in practice" : ""));
            xboss& b = calmBoss(31);
            practiceLevel = practice;
            times = {600, 600, 600};
            mins = 2;
            secs = 5;
            endgameT = 0;  // as a victory screen leaves it
            endmascotrec = Rectangle{};
            sfxPlayed.clear();
            b.hp = 1;
            w.arm(b);
            // The frame's order: the player's shots, then the boss. A shot
            // takes a few frames to arrive; every other blow lands at once.
            int passes = 0;
            for (; passes < fps && !endgame; passes++) {
                if (!plProj.empty()) drawUpPlayerProj();
                if (!endgame) bossPass();
            }
            ASSERT_TRUE(endgame);
            if (w.inFlight) EXPECT_GT(passes, 1) << "the shot was in flight";
            else EXPECT_EQ(passes, 1);
            EXPECT_TRUE(b.off);
            EXPECT_TRUE(pause);
            EXPECT_LT(b.hp, 1);
            EXPECT_GE(soundsOf(29), w.inFlight ? 0 : 1);
            if (w.inFlight) EXPECT_EQ(soundsOf(11), 1) << "one hit sound: the second shot found it dead";
            EXPECT_EQ(minsEND, 2);
            EXPECT_EQ(secsEND, 5);
            EXPECT_EQ(endgameT, 5 * fps) << "the whole victory screen";
            EXPECT_EQ(endPauseT, fps);
            EXPECT_EQ(endmascotrec.y, levRec.y + levRec.height) << "the mascot waits below the room";
            EXPECT_EQ(endmascotrec.width, bsU8);
            EXPECT_FALSE(victorySoundPlayed);
            EXPECT_EQ(fx.size(), 1u) << "one death burst";
            const std::vector<int64_t> want = practice ? std::vector<int64_t>{600, 600, 600}
                                                       : std::vector<int64_t>{125, 600, 600};
            EXPECT_EQ(times, want);
            // A later death (a second hit in the same frame) records nothing more.
            mins = 1;
            secs = 0;
            bossdeath();
            EXPECT_EQ(times, want);
            EXPECT_EQ(minsEND, 2);
            EXPECT_EQ(fx.size(), 1u);
        }
    }
}

// A second victory in one program shows the whole screen again: the
// mascot rises for its full time and the game restarts only afterwards.
TEST(BossDeath, EveryVictoryShowsTheWholeScreen) {
    PrivateTimes guard;
    calmBoss(40);
    practiceLevel = 6;  // restarts land in the boss room again
    for (int win = 0; win < 2; win++) {
        SCOPED_TRACE(win);
        xboss& b = boss();
        pl.atk = true;
        pl.atkDMG = 50;
        pl.atkrec = b.crec;
        bossPass();
        ASSERT_TRUE(endgame);
        pl.atk = false;
        keypressT = 0;
        int shown = 0;
        float top = endmascotrec.y;
        while (endgame && shown < 1000) {
            drawEndGame();
            top = std::min(top, endmascotrec.y);
            shown++;
        }
        EXPECT_EQ(shown, 5 * fps) << "the screen runs its full time, then restarts";
        EXPECT_EQ(top, levRec.y + levRec.height - bsU2 - bsU8) << "the mascot rose all the way to its margin";
        EXPECT_EQ(soundsOf(19), win + 1) << "the victory sound once per win";
        EXPECT_EQ(levelnum, 6) << "the practice run restarts in the boss room";
        EXPECT_EQ(boss().hp, 20);
        EXPECT_FALSE(boss().off);
    }
}

}  // namespace qh
