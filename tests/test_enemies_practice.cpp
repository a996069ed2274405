/*
 * Checks that startpractice, called after makelevel, begins a run at practiceLevel with that
 * level's enemy kinds: mushrooms only at level 5 and slimes from level 2 in these cases. It also
 * checks that without a practice level the run stays at level 1 on the level already built.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "dungeon/level.hpp"
#include "game/atlas.hpp"
#include "game/frame.hpp"
#include "game/helpers.hpp"
#include "game/practice.hpp"
#include "game/state.hpp"

namespace qh {

TEST(Practice, StartsAtTheChosenLevelWithItsKinds) {
    for (int64_t n : {int64_t(1), int64_t(3), int64_t(5)}) {
        resetState();
        init();
        setScreenSize(1280, 720);
        makeimgs();
        seedRandom(static_cast<uint64_t>(n));
        practiceLevel = n;
        makelevel();
        startpractice();
        EXPECT_EQ(levelnum, n);
        ASSERT_FALSE(level.empty());
        EXPECT_EQ(roomNum, 0);
        EXPECT_FALSE(nextlevelscreen);  // the intro is the start screen
        std::set<std::string> kinds;
        for (const xroom& r : level)
            for (const xenemy& e : r.enemies) kinds.insert(e.name);
        EXPECT_EQ(kinds.count("mushroom"), n == 5 ? 1u : 0u) << n;
        EXPECT_EQ(kinds.count("slime"), n >= 2 ? 1u : 0u) << n;
    }
    // An ordinary run keeps the level it built.
    resetState();
    init();
    setScreenSize(1280, 720);
    makeimgs();
    seedRandom(9);
    makelevel();
    const size_t rooms = level.size();
    startpractice();
    EXPECT_EQ(levelnum, 1);
    // The same room count, so the built level was kept and not rebuilt.
    EXPECT_EQ(level.size(), rooms);
}

}  // namespace qh
