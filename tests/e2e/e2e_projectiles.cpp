#include <gtest/gtest.h>

#include <map>
#include <string>

#include "e2e_util.hpp"

using e2e::countPixels;

namespace {

// Space three times skips the intro (its countdown ends near frame 195); a
// step right at 200 turns the hero, and the swing at 230 throws the volley.
std::string writeReplay() {
    const std::string path = e2e::out("projectiles.rpl");
    std::ofstream(path) << "quenthollow-replay 1\nseed 3\nf 5 p 32\nf 10 p 32\nf 15 p 32\nf 200-202 k 68\n"
                           "f 230 k 32 p 32\n";
    return path;
}

bool orange(Color c) { return c.r > 180 && c.g > 60 && c.g < 190 && c.b < 80; }

}  // namespace

// Two fireballs, a bounce, an axe, an orbital and the alien: after the swing
// the state lists the volley (ahead and straight back) with the axe in flight
// and the alien beside the hero; the screenshot shows the fireballs.
TEST(E2EProjectiles, AVolleyAnAxeAndTheAlienInFlight) {
    const std::string state = e2e::out("projectiles.json"), shot = e2e::out("projectiles.png");
    for (const auto& f : {state, shot}) std::filesystem::remove(f);
    ASSERT_EQ(e2e::runGame("--replay " + writeReplay() + " --windowed 1280x720 --practice 3 --give "
                           "'fireball,fireball,bounce,throwing axe,orbital,mr alien' --frames 236 --screenshot 236:" +
                           shot + " --state-out " + state),
              0);
    const auto j = e2e::readJson(state);
    EXPECT_EQ(j["player"]["direc"], 2);
    std::map<std::string, int> kinds;
    for (const auto& p : j["projectiles"]) kinds[p["name"].get<std::string>()]++;
    EXPECT_GE(kinds["axe"], 1) << j["projectiles"].dump();
    EXPECT_GE(kinds["fireball"], 2) << j["projectiles"].dump();
    // The newest two are the volley: one ahead of the hero, one behind, level with him.
    const float px = j["player"]["x"], py = j["player"]["y"];
    bool ahead = false, behind = false;
    for (const auto& p : j["projectiles"]) {
        if (p["name"] != "fireball" || std::abs(p["y"].get<float>() - py) > 1) continue;
        ahead = ahead || p["x"].get<float>() > px + 20;
        behind = behind || p["x"].get<float>() < px - 20;
    }
    EXPECT_TRUE(ahead && behind) << j["projectiles"].dump();
    ASSERT_TRUE(j["companion"].is_object());
    EXPECT_EQ(j["companion"]["name"], "mr alien");

    Image img = LoadImage(shot.c_str());
    ASSERT_GT(img.width, 0);
    // Fireballs are orange and fly level with the hero, left and right of him.
    const int y = static_cast<int>(py) - 16;
    EXPECT_GT(countPixels(img, static_cast<int>(px) + 24, y, 120, 32, orange), 20) << "the fireball ahead";
    EXPECT_GT(countPixels(img, static_cast<int>(px) - 144, y, 120, 32, orange), 20) << "the fireball behind";
    UnloadImage(img);
}
