#include <gtest/gtest.h>

#include <map>
#include <queue>
#include <vector>

#include "e2e_util.hpp"

using e2e::countPixels;
using nlohmann::json;

namespace {

constexpr float kLevW = 720, kWall = 16, kStep = 4;  // room side, wall block, hero walking step
constexpr float kHalfW = 12, kHalfH = 18;           // half the hero's body box
constexpr float kMargin = 2;                        // kept clear of every obstacle
constexpr int kPlayFrom = 3;                        // the first frames of play, keys after them
constexpr int kScrW = 640, kScrH = 360;             // a small window keeps the runs quick

const int kKeys[5] = {0, 87, 68, 83, 65};  // W up, D right, S down, A left

bool white(Color c) { return c.r > 200 && c.g > 200 && c.b > 200; }

struct Box {
    float x, y, w, h;
};
bool overlap(Box a, Box b) { return a.x < b.x + b.w && a.x + a.w > b.x && a.y < b.y + b.h && a.y + a.h > b.y; }

// What stands in the way in the room the hero is in, from the game's state summary.
struct Room {
    float levX = 0, levY = 0;
    std::vector<Box> blocked;
    Box exit{0, 0, 0, 0};
};

Room readRoom(const json& j, float levX, float levY) {
    Room r;
    r.levX = levX;
    r.levY = levY;
    const json& here = j["rooms"][j["room"].get<size_t>()];
    std::vector<int> doors = here["doors"].get<std::vector<int>>();
    auto isDoor = [&](int side, float along) {
        for (int d : doors)
            if (d == side && along >= 320 && along < 400) return true;
        return false;
    };
    // The border walls, less the five blocks of each door gap.
    for (float a = 0; a < kLevW; a += kWall) {
        if (!isDoor(1, a)) r.blocked.push_back({levX + a, levY, kWall, kWall});
        if (!isDoor(3, a)) r.blocked.push_back({levX + a, levY + kLevW - kWall, kWall, kWall});
        if (!isDoor(4, a)) r.blocked.push_back({levX, levY + a, kWall, kWall});
        if (!isDoor(2, a)) r.blocked.push_back({levX + kLevW - kWall, levY + a, kWall, kWall});
    }
    for (const auto& b : j["innerBlokRecs"]) r.blocked.push_back({b[0], b[1], b[2], b[3]});
    for (const auto& b : j["movBlokRecs"]) r.blocked.push_back({b[0], b[1], b[2], b[3]});
    for (const auto& o : j["objects"]) {
        const std::string n = o["name"];
        const Box b{o["x"], o["y"], o["w"], o["h"]};
        if (n == "exit") r.exit = b;
        // Solid things, and things that throw, poison or switch the world about.
        else if (o["solid"].get<bool>() || n == "spring" || n == "gascloudtrap" || n == "switch")
            r.blocked.push_back({b.x - kStep, b.y - kStep, b.w + 2 * kStep, b.h + 2 * kStep});
    }
    return r;
}

// Breadth-first over the hero's own 4-pixel steps from where he stands; the
// goal is either leaving the room through door `side` or touching the exit.
std::vector<int> plan(const Room& r, float x0, float y0, int side) {
    const int span = 200;  // steps each way
    auto key = [&](int i, int j) { return (j + span) * (2 * span + 1) + (i + span); };
    std::map<int, std::pair<int, int>> from;  // cell -> (previous cell, direction)
    std::queue<std::pair<int, int>> todo;
    todo.push({0, 0});
    from[key(0, 0)] = {-1, 0};
    const int di[5] = {0, 0, 1, 0, -1}, dj[5] = {0, -1, 0, 1, 0};
    auto free = [&](float x, float y) {
        const Box body{x - kHalfW - kMargin, y - kHalfH - kMargin, 2 * (kHalfW + kMargin), 2 * (kHalfH + kMargin)};
        for (const Box& b : r.blocked)
            if (overlap(body, b)) return false;
        return true;
    };
    auto done = [&](float x, float y) {
        if (side == 0) return overlap({x - kHalfW + 4, y - kHalfH + 4, 2 * kHalfW - 8, 2 * kHalfH - 8}, r.exit);
        switch (side) {
            case 1: return y < r.levY;
            case 2: return x >= r.levX + kLevW;
            case 3: return y >= r.levY + kLevW;
            default: return x < r.levX;
        }
    };
    while (!todo.empty()) {
        auto [i, j] = todo.front();
        todo.pop();
        const float x = x0 + i * kStep, y = y0 + j * kStep;
        if (done(x, y)) {
            std::vector<int> path;
            for (int k = key(i, j); from[k].first >= 0; k = from[k].first) path.insert(path.begin(), from[k].second);
            return path;
        }
        for (int d = 1; d <= 4; d++) {
            const int ni = i + di[d], nj = j + dj[d];
            if (std::abs(ni) >= span || std::abs(nj) >= span || from.count(key(ni, nj))) continue;
            const float nx = x0 + ni * kStep, ny = y0 + nj * kStep;
            // Beyond the door the room is left: no walls to test there.
            const bool out = nx < r.levX || ny < r.levY || nx >= r.levX + kLevW || ny >= r.levY + kLevW;
            if (!out && !free(nx, ny)) continue;
            from[key(ni, nj)] = {key(i, j), d};
            todo.push({ni, nj});
        }
    }
    return {};
}

std::string replayText(int seed, const std::vector<int>& keys) {
    std::ostringstream s;
    s << "quenthollow-replay 1\nseed " << seed << "\n";
    for (size_t f = 0; f < keys.size(); f++)
        if (keys[f]) s << "f " << kPlayFrom + static_cast<int>(f) << " k " << kKeys[keys[f]] << "\n";
    return s.str();
}

json runTo(int seed, const std::vector<int>& keys, int frames, const std::string& extra = "") {
    const std::string rpl = e2e::out("objects_walk.rpl"), state = e2e::out("objects_walk.json");
    std::ofstream(rpl) << replayText(seed, keys);
    std::filesystem::remove(state);
    EXPECT_EQ(e2e::runGame("--replay " + rpl + " --fixture play --windowed " + std::to_string(kScrW) + "x" +
                               std::to_string(kScrH) + " --frames " + std::to_string(frames) + " --state-out " + state +
                               extra,
                           kScrW, kScrH),
              0);
    return e2e::readJson(state);
}

}  // namespace

// A level-1 walk on foot: out of the start room by the door towards the exit
// room, across it to the exit, and the next-level screen comes. The walk is
// planned from what the game reports (its blocks and objects), a short
// stretch at a time, and played back as a recorded replay of key presses.
TEST(E2EObjects, WalkFromTheStartRoomToTheExitOfLevelOne) {
    const float levX = (kScrW - kLevW) / 2, levY = (kScrH - kLevW) / 2;
    int seed = 0, side = 0;
    json now;
    for (int s = 1; s <= 30 && !seed; s++) {
        now = runTo(s, {}, kPlayFrom);
        const json& r0 = now["rooms"][0];
        const int exitRoom = now["exitRoom"];
        ASSERT_GT(exitRoom, 0);
        const auto next = r0["nextRooms"].get<std::vector<int>>();
        for (size_t d = 0; d < next.size(); d++)
            if (next[d] == exitRoom) {
                seed = s;
                side = r0["doors"][d];
            }
    }
    ASSERT_NE(seed, 0) << "no seed with the exit next to the start room";
    SCOPED_TRACE("seed " + std::to_string(seed));

    // Each round plans the whole way on in the room the hero stands in and
    // walks it; a moving block in the way only costs another round.
    std::vector<int> keys;
    const std::string shot = e2e::out("objects_nextlevel.png");
    for (int round = 0; round < 6 && now["level"] == 1; round++) {
        const int room = now["room"];
        const int exitRoom = now["exitRoom"];
        ASSERT_TRUE(room == 0 || room == exitRoom) << "the walk strayed into room " << room;
        const Room r = readRoom(now, levX, levY);
        const std::vector<int> path = plan(r, now["player"]["x"], now["player"]["y"], room == 0 ? side : 0);
        ASSERT_FALSE(path.empty()) << "no way on from (" << now["player"]["x"] << ", " << now["player"]["y"]
                                   << ") in room " << room;
        keys.insert(keys.end(), path.begin(), path.end());
        keys.insert(keys.end(), 10, 0);  // a short rest, as a player would after a door
        const int end = kPlayFrom + static_cast<int>(keys.size());
        now = runTo(seed, keys, end + 20, " --screenshot " + std::to_string(end + 10) + ":" + shot);
    }
    EXPECT_EQ(now["level"], 2);
    EXPECT_EQ(now["flags"]["nextlevelscreen"], true);
    EXPECT_EQ(now["room"], 0);
    EXPECT_GT(now["exitRoom"].get<int>(), 0) << "the new level has its own exit";
    Image s = LoadImage(shot.c_str());
    ASSERT_NE(s.data, nullptr);
    // "prepare for level 2" across the middle of a black screen.
    EXPECT_GT(countPixels(s, 100, 150, 440, 40, white), 300);
    EXPECT_LT(e2e::litPixels(s, 0, 0, 640, 100), 50);
    UnloadImage(s);
}
