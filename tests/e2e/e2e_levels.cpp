#include <gtest/gtest.h>

#include "e2e_util.hpp"

using e2e::countPixels;

namespace {

bool green(Color c) { return c.g > 150 && c.r < 100 && c.b < 150; }
bool bright(Color c) { return c.r + c.g + c.b > 150; }

}  // namespace

// Space skips both logos and starts the countdown; after it the first room
// of the level is played; Right Control opens the level map over it.
TEST(E2ELevels, IntroCountdownFirstRoomAndMap) {
    const std::string rpl = e2e::out("levels_start.rpl");
    std::ofstream(rpl) << "quenthollow-replay 1\nseed 3\nf 5 p 32\nf 10 p 32\nf 80 p 32\nf 300 p 345\n";
    const std::string title = e2e::out("levels_title.png"), count = e2e::out("levels_countdown.png"),
                      room = e2e::out("levels_room.png"), map = e2e::out("levels_map.png"),
                      state = e2e::out("levels_state.json");
    ASSERT_EQ(e2e::runGame("--replay " + rpl + " --windowed 1280x720 --frames 320 --screenshot 70:" + title +
                           " --screenshot 150:" + count + " --screenshot 290:" + room + " --screenshot 310:" + map +
                           " --state-out " + state),
              0);
    Image t = LoadImage(title.c_str()), c = LoadImage(count.c_str()), r = LoadImage(room.c_str()),
          m = LoadImage(map.c_str());
    ASSERT_TRUE(t.data && c.data && r.data && m.data);

    // The title picture fills the middle; nothing of the room is drawn yet.
    EXPECT_GT(e2e::litPixels(t, 400, 220, 480, 280), 20000);
    EXPECT_EQ(e2e::litPixels(t, 280, 0, 16, 16), 0);
    // A green digit at the centre.
    EXPECT_GT(countPixels(c, 540, 200, 200, 260, green), 5000);
    EXPECT_EQ(e2e::litPixels(c, 280, 0, 16, 16), 0);

    // The room square: the top-left wall corner and the floor are lit, the
    // screen beside the room stays black.
    EXPECT_GT(countPixels(r, 280, 0, 16, 16, bright), 100);
    EXPECT_GT(e2e::litPixels(r, 300, 20, 680, 680), 150000);
    EXPECT_LT(e2e::litPixels(r, 0, 0, 250, 720), 500);

    // The map pauses the world: the room goes, the squares and the legend come.
    EXPECT_GT(e2e::differingShare(r, m), 0.1);
    // Colours that only the map has: the start room's green square, and the
    // yellow "exit" of the legend. The room without the map has neither.
    auto mapGreen = [](Color c) { return c.g > c.r + 20 && c.g > c.b + 20; };
    auto yellow = [](Color c) { return c.r > 180 && c.g > 180 && c.b < 100; };
    // The squares are laid out to fit between the title and the legend, so
    // the start room's square is looked for in that whole band.
    const long mapHas = countPixels(m, 0, 60, 1280, 590, mapGreen), roomHas = countPixels(r, 0, 60, 1280, 590, mapGreen);
    EXPECT_GT(mapHas, 4000) << "the start room's square";
    EXPECT_GT(mapHas, 3 * roomHas) << "green of the map, not of the room's plants";
    EXPECT_GT(countPixels(m, 300, 660, 680, 50, yellow), 300) << "the legend";
    EXPECT_EQ(countPixels(r, 300, 660, 680, 50, yellow), 0);
    UnloadImage(t);
    UnloadImage(c);
    UnloadImage(r);
    UnloadImage(m);

    auto j = e2e::readJson(state);
    EXPECT_EQ(j["flags"]["pause"], true);
    EXPECT_EQ(j["flags"]["intro"], false);
    EXPECT_GE(j["rooms"].size(), 7u);
    EXPECT_LE(j["rooms"].size(), 12u);
}

TEST(E2ELevels, ASeedAlwaysBuildsTheSameLevel) {
    auto rooms = [](int seed, const std::string& name) {
        const std::string state = e2e::out(name);
        std::filesystem::remove(state);
        EXPECT_EQ(e2e::runGame("--seed " + std::to_string(seed) + " --windowed 1024x768 --frames 3 --state-out " + state),
                  0);
        return e2e::readJson(state)["rooms"];
    };
    const auto a = rooms(21, "levels_seed_a.json"), b = rooms(21, "levels_seed_b.json"),
               other = rooms(22, "levels_seed_c.json");
    ASSERT_GE(a.size(), 7u);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, other);
}
