/*
 * Tests for checkinvariants, which returns an empty string when the world keeps every rule and
 * otherwise a message naming the broken rule. Each case rebuilds a run, confirms it checks clean,
 * breaks one global value and looks for a phrase in the message. resetState at the end keeps a
 * broken world out of later tests.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "game/invariants.hpp"
#include "screens/flow.hpp"
#include "world_fixture.hpp"

namespace qh {

namespace {
// A run as it stands at the countdown: level 1 built, the hero in room 0.
void freshRun(uint64_t seed) {
    freshWorldWithSprites(seed);
    startrun();
}
}  // namespace

TEST(Invariants, AFreshRunKeepsEveryRule) {
    // Each seed must check clean straight after startrun.
    for (uint64_t seed : {1u, 2u, 3u}) {
        freshRun(seed);
        EXPECT_EQ(checkinvariants(), "") << "seed " << seed;
    }
}

// Each broken rule is named, so a soak that stops says what went wrong.
TEST(Invariants, EachBrokenRuleIsReportedByName) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        std::function<void()> breakIt;
        const char* says;
    };
    // Bound cases set a value just past its limit: a room index equal to the level size, one past
    // a cap, or bsU4 beyond an edge of the room rectangle.
    const Case cases[] = {
        {"room index past the level", [] { roomNum = static_cast<int64_t>(level.size()); }, "room index"},
        {"negative room index", [] { roomNum = -1; }, "room index"},
        {"NaN position", [&] { pl.cnt.x = nan; }, "not a finite number"},
        {"infinite position", [&] { pl.cnt.y = inf; }, "not a finite number"},
        {"hero through the left wall", [] { pl.cnt.x = levRec.x - bsU4; }, "hero outside the room"},
        {"hero below the room", [] { pl.cnt.y = levRec.y + levRec.height + bsU4; }, "hero outside the room"},
        {"hit points above the cap", [] { pl.hp = pl.hpmax + 1; }, "hero hp"},
        {"negative hit points", [] { pl.hp = -1; }, "hero hp"},
        {"armour above its cap", [] { pl.armor = pl.armorMax + 1; }, "hero armor"},
        {"runaway hp cap", [] { pl.hpmax = kMaxHeroHp + 1; }, "hero hpmax"},
        {"projectiles without end", [] { plProj.resize(kMaxProjectiles + 1); }, "plProj holds"},
        {"enemy projectiles without end", [] { enProj.resize(kMaxProjectiles + 1); }, "enProj holds"},
        {"effects without end", [] { fx.resize(kMaxEffects + 1); }, "fx holds"},
        {"texts without end", [] { gametxt.resize(kMaxTexts + 1); }, "gametxt holds"},
        {"room objects without end", [] { level[0].etc.resize(kMaxRoomObjects + 1); }, "room 0 etc holds"},
        {"room enemies without end", [] { level[0].enemies.resize(kMaxRoomEnemies + 1); }, "room 0 enemies holds"},
        {"enemy at NaN", [&] {
             // The bad entry is pushed onto an otherwise clean list, so it is the only thing that
             // can trip the check.
             level[0].enemies.push_back(xenemy{});
             level[0].enemies.back().cnt.x = nan;
         }, "enemy"},
        {"live projectile at infinity", [&] {
             plProj.push_back(xproj{});
             // The projectile is switched on so that it counts as live, which is the case this
             // entry tests.
             plProj.back().onoff = true;
             plProj.back().cnt.y = inf;
         }, "player projectile"},
        {"too many rooms", [] { level.resize(kMaxRooms + 1); }, "level holds"},
        {"clock past a minute", [] { secs = 60; }, "run clock"},
    };
    for (const Case& c : cases) {
        // The run is rebuilt for every case, so the break made by one case never leaks into the
        // next.
        freshRun(5);
        // ASSERT stops the test if the fresh run is already broken, because a match found
        // afterwards would then prove nothing.
        ASSERT_EQ(checkinvariants(), "");
        c.breakIt();
        const std::string got = checkinvariants();
        EXPECT_NE(got.find(c.says), std::string::npos) << c.what << ": got '" << got << "'";
    }
    resetState();
}

// A hero one step past the edge is a room change in progress, not a breach.
TEST(Invariants, OneStepPastTheEdgeIsARoomChangeInProgress) {
    freshRun(6);
    // The hero is moved exactly one step of pl.vel past the left edge, less than the bsU4 that the
    // earlier case expects to be reported.
    pl.cnt.x = levRec.x - pl.vel;
    EXPECT_EQ(checkinvariants(), "");
    resetState();
}

}  // namespace qh
