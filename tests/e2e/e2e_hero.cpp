#include <algorithm>
#include <gtest/gtest.h>

#include "e2e_util.hpp"

namespace {

// Share of clearly differing pixels inside one rectangle of two screenshots.
double areaDiff(const Image& a, const Image& b, Rectangle r) {
    Image ca = ImageCopy(a), cb = ImageCopy(b);
    ImageCrop(&ca, r);
    ImageCrop(&cb, r);
    const double d = e2e::differingShare(ca, cb);
    UnloadImage(ca);
    UnloadImage(cb);
    return d;
}

// Space three times skips the intro; its countdown is over near frame 195.
// A swing at 215, then the walk from 240.
std::string replay(int key, int lastHeld) {
    return "quenthollow-replay 1\nseed 3\nf 5 p 32\nf 10 p 32\nf 15 p 32\nf 215 p 32\nf 240-" +
           std::to_string(lastHeld) + " k " + std::to_string(key) + "\n";
}

std::string writeReplay(const std::string& name, const std::string& text) {
    const std::string path = e2e::out(name);
    std::ofstream(path) << text;
    return path;
}

}  // namespace

// The layout of a seed follows every random draw the level makes, so the test
// reads the start room's doors first, walks to one that lets the hero through,
// and replays that walk once more, stopping three steps after the door, with
// screenshots around it. At 1280 x 720 the room is (280, 0, 720, 720) and the
// hero starts at its centre (640, 360), in line with every door gap.
TEST(E2EHero, WalksSwingsAndLeavesThroughADoor) {
    const std::string first = e2e::out("hero_doors.json");
    std::filesystem::remove(first);
    ASSERT_EQ(e2e::runGame("--replay " + writeReplay("hero_doors.rpl", replay(0, 240)) +
                           " --windowed 1280x720 --frames 230 --state-out " + first),
              0);
    auto j0 = e2e::readJson(first);
    EXPECT_FALSE(j0["flags"]["intro"].get<bool>()) << "the intro's countdown is over before the walk";
    const auto doors = j0["rooms"][0]["doors"].get<std::vector<int>>();
    ASSERT_FALSE(doors.empty());

    // Side → key towards it, and where the hero lands in the room behind it.
    const int keyFor[5] = {0, KEY_W, KEY_D, KEY_S, KEY_A};
    const Vector2 landFor[5] = {{}, {640, 688}, {312, 360}, {640, 32}, {968, 360}};
    const Vector2 stepFor[5] = {{}, {0, -4}, {4, 0}, {0, 4}, {-4, 0}};
    int side = 0;
    int64_t changeFrame = 0;
    for (int d : doors) {
        const std::string walk = e2e::out("hero_walk.json");
        std::filesystem::remove(walk);
        ASSERT_EQ(e2e::runGame("--replay " + writeReplay("hero_walk.rpl", replay(keyFor[d], 600)) +
                               " --windowed 1280x720 --frames 600 --state-out " + walk),
                  0);
        auto jw = e2e::readJson(walk);
        if (jw["roomChange"]["from"] == 0 && jw["roomChange"]["side"] == d) {
            side = d;
            changeFrame = jw["roomChange"]["frame"];
            break;
        }
    }
    ASSERT_NE(side, 0) << "no door of the start room let the hero through";
    ASSERT_GT(changeFrame, 240);

    // The same walk, released two frames after the door.
    const std::string state = e2e::out("hero.json");
    const std::string standing = e2e::out("hero_standing.png"), swing = e2e::out("hero_swing.png");
    const std::string earlier = e2e::out("hero_earlier.png"), before = e2e::out("hero_before.png");
    const std::string after = e2e::out("hero_after.png");
    for (const auto& f : {state, standing, swing, earlier, before, after}) std::filesystem::remove(f);
    const auto c = changeFrame;
    ASSERT_EQ(e2e::runGame("--replay " + writeReplay("hero.rpl", replay(keyFor[side], static_cast<int>(c + 2))) +
                           " --windowed 1280x720 --frames " + std::to_string(c + 4) + " --screenshot 213:" + standing +
                           " --screenshot 218:" + swing + " --screenshot " + std::to_string(c - 6) + ":" + earlier +
                           " --screenshot " + std::to_string(c - 1) + ":" + before + " --screenshot " +
                           std::to_string(c + 3) + ":" + after + " --state-out " + state),
              0);

    auto j = e2e::readJson(state);
    EXPECT_FALSE(j["flags"]["pause"].get<bool>());
    const int64_t room = j["room"];
    EXPECT_NE(room, 0);
    EXPECT_EQ(j["roomChange"]["to"], room);
    EXPECT_EQ(j["roomChange"]["frame"], c);
    EXPECT_TRUE(j["rooms"][room]["visited"].get<bool>());
    // Behind the door is a door back on the opposite side, where the hero came in.
    const int back = side > 2 ? side - 2 : side + 2;
    const auto doorsThere = j["rooms"][room]["doors"].get<std::vector<int>>();
    EXPECT_NE(std::find(doorsThere.begin(), doorsThere.end(), back), doorsThere.end());
    EXPECT_FLOAT_EQ(j["roomChange"]["x"].get<float>(), landFor[side].x);
    EXPECT_FLOAT_EQ(j["roomChange"]["y"].get<float>(), landFor[side].y);
    // Three more frames of walking, then the key was let go: still by the
    // entry door. The first of those steps is tested with the collision box
    // still at the door just left (the box follows at the end of that input),
    // so the new room's wall there may refuse it: two or three steps.
    const float x = j["player"]["x"].get<float>(), y = j["player"]["y"].get<float>();
    const float steps = (stepFor[side].x != 0) ? (x - landFor[side].x) / stepFor[side].x
                                               : (y - landFor[side].y) / stepFor[side].y;
    EXPECT_TRUE(steps == 2 || steps == 3) << steps;
    if (stepFor[side].x != 0) {
        EXPECT_FLOAT_EQ(y, landFor[side].y);
    } else {
        EXPECT_FLOAT_EQ(x, landFor[side].x);
    }
    EXPECT_EQ(j["player"]["direc"], side);

    Image s0 = LoadImage(standing.c_str()), s1 = LoadImage(swing.c_str());
    Image e = LoadImage(earlier.c_str()), b = LoadImage(before.c_str()), a = LoadImage(after.c_str());
    for (Image* i : {&s0, &s1, &e, &b, &a}) ASSERT_NE(i->data, nullptr);
    // The hero stands lit in the middle of the room, and the swing changes its picture.
    // The knight's steel is the only near-white on this floor: count it where
    // he stands and in a box of bare floor near him, which must hold none of it.
    auto steel = [](Color c) { return std::min({c.r, c.g, c.b}) > 140; };
    EXPECT_GT(e2e::countPixels(s0, 610, 325, 60, 70, steel), 300);
    EXPECT_LT(e2e::countPixels(s0, 680, 490, 50, 60, steel), 10);
    const double swingDiff = areaDiff(s0, s1, Rectangle{590, 310, 100, 100});
    EXPECT_GT(swingDiff, 0.05) << swingDiff;
    // Another room: the room square changes far more across the door than
    // over the last steps before it.
    const Rectangle roomSq{280, 0, 720, 720};
    const double sameRoom = areaDiff(e, b, roomSq), newRoom = areaDiff(b, a, roomSq);
    EXPECT_GT(newRoom, 0.01) << newRoom;
    EXPECT_GT(newRoom, 3 * sameRoom) << newRoom << " vs " << sameRoom;
    // In the new room the hero is drawn where the state says, by the door.
    const int hx = static_cast<int>(x) - 30, hy = static_cast<int>(y) - 35;
    EXPECT_GT(e2e::countPixels(a, hx, hy, 60, 70, steel), 300);
    EXPECT_LT(e2e::countPixels(b, hx, hy, 60, 70, steel), 10) << "the same place in the room before";
    for (Image* i : {&s0, &s1, &e, &b, &a}) UnloadImage(*i);
}
