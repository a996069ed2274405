#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "e2e_util.hpp"

// The trap room of --fixture traps, run by the real game for 20 frames: the
// switch arrows fly as one row away from their wall, the mushroom's spore is
// in the air, and the state summary lists the room's traps and spikes.
TEST(E2ETraps, ArrowRowAndSporeFlyAndTrapsAreListed) {
    const std::string state = e2e::out("traps_room.json");
    const std::string shot = e2e::out("traps_room_20.png");
    ASSERT_EQ(e2e::runGame("--seed 9 --fixture traps --windowed 1280x720 --frames 20 --state-out " + state +
                           " --screenshot 20:" + shot),
              0);
    const auto j = e2e::readJson(state);

    std::map<std::string, int> kinds;
    for (const auto& t : j["traps"]["objects"]) kinds[t["kind"].get<std::string>()]++;
    EXPECT_EQ(kinds["turret"], 3);
    EXPECT_EQ(kinds["spear"], 1);
    EXPECT_EQ(kinds["blades"], 1);
    EXPECT_EQ(kinds["statue"], 1);
    EXPECT_EQ(kinds["gascloud"], 1);
    EXPECT_EQ(j["traps"]["spikes"], 9);

    // Room (1280 x 720 screen): levRecInner is x 296..984, y 16..704.
    const float inX = 296, inY = 16, inW = 688;
    int arrows = 0, spores = 0;
    std::set<float> xs, ys;
    for (const auto& p : j["enemyProjectiles"]) {
        const std::string kind = p["kind"];
        const float x = p["x"], y = p["y"];
        EXPECT_GE(x, inX);
        EXPECT_LT(x, inX + inW);
        EXPECT_GE(y, inY);
        EXPECT_LT(y, inY + inW);
        if (kind == "mushbull") spores++;
        if (kind != "switcharrow") continue;
        arrows++;
        xs.insert(x);
        ys.insert(y);
    }
    // 21 fired; the one at the far end of the row lies flush with the side
    // wall and ends on its first step.
    EXPECT_GE(arrows, 19);
    EXPECT_LE(arrows, 21);
    // One row: the whole row shares its distance from the wall it left,
    // which grew by 8 pixels a frame.
    ASSERT_TRUE(xs.size() == 1 || ys.size() == 1);
    const float at = xs.size() == 1 ? *xs.begin() : *ys.begin();
    const float fromWall = std::min(at - (xs.size() == 1 ? inX : inY), (xs.size() == 1 ? inX : inY) + inW - at);
    EXPECT_GT(fromWall, 16.f + 8 * 10) << "they flew away from their wall";
    EXPECT_EQ(spores, 1);

    Image img = LoadImage(shot.c_str());
    ASSERT_NE(img.data, nullptr);
    // The orange arrows show as a band along their row.
    auto orange = [](Color c) { return c.r > 200 && c.g >= 60 && c.g <= 180 && c.b < 70; };
    const bool rowAlongX = ys.size() == 1;
    const int band0 = static_cast<int>(at) - 48;
    const long inBand = rowAlongX ? e2e::countPixels(img, 296, band0, 688, 96, orange)
                                  : e2e::countPixels(img, band0, 16, 96, 688, orange);
    // Where the row started, against its wall, the band is now nearly bare.
    const float lo = rowAlongX ? inY : inX;
    const int wall0 = static_cast<int>(at - lo < lo + inW - at ? lo : lo + inW - 96);
    const long atWall = rowAlongX ? e2e::countPixels(img, 296, wall0, 688, 96, orange)
                                  : e2e::countPixels(img, wall0, 16, 96, 688, orange);
    EXPECT_GT(inBand, 15L * arrows) << "orange pixels along the row";
    EXPECT_LT(atWall, inBand / 2) << "the row has left its wall";
    UnloadImage(img);
}
