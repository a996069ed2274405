#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <unistd.h>

#include "e2e_util.hpp"

namespace {

namespace fs = std::filesystem;

bool yellow(Color c) { return c.r > 200 && c.g > 200 && c.b < 80; }
bool white(Color c) { return c.r > 200 && c.g > 200 && c.b > 200; }

// A player's data folder of its own, removed afterwards.
struct Folder {
    fs::path dir;
    explicit Folder(const std::string& name) {
        dir = fs::temp_directory_path() / ("qh-e2e-watch-" + name + "-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "runs");
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::vector<std::string> runs() const {
        std::vector<std::string> n;
        for (const auto& e : fs::directory_iterator(dir / "runs")) n.push_back(e.path().filename().string());
        std::sort(n.begin(), n.end());
        return n;
    }
};

const char* kTimes = "95,130,185,240,301,362,425,480,540,599";
const char* kKeptName = "run-20260101-000000-f400-won-130s.rpl";

// A run the game keeps: the title passed, some walking, 400 frames. It is
// placed as the win behind the list's second time (2:10).
std::string keepARun(const Folder& into) {
    Folder rec("rec");
    const std::string drive = e2e::out("watch_drive.rpl");
    std::ofstream(drive) << "quenthollow-replay 1\nseed 5\nf 20 p 32 k 32\nf 40 p 32 k 32\nf 60 p 32 k 32\n"
                            "f 200-260 k 68\nf 300-340 k 83\n";
    EXPECT_EQ(e2e::runGame("--user-dir " + rec.dir.string() + " --replay " + drive +
                           " --windowed 1280x720 --frames 400 --screenshot 250:" + e2e::out("watch_original.png")),
              0);
    const std::vector<std::string> kept = rec.runs();
    EXPECT_EQ(kept.size(), 1u);
    if (kept.size() != 1) return "";
    fs::copy_file(rec.dir / "runs" / kept[0], into.dir / "runs" / kKeptName);
    std::ofstream(into.dir / "sc.000") << kTimes;
    return e2e::readText((into.dir / "runs" / kKeptName).string());
}

// The last frame the file holds a digest for.
long lastDigest(const std::string& text) {
    long last = 0;
    std::smatch m;
    const std::regex h("\nh ([0-9]+) ");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), h); it != std::sregex_iterator(); ++it)
        last = std::max(last, std::stol((*it)[1]));
    return last;
}

// The frail hero dies at once; the best times follow (frame 380 shows them).
// Down picks the one time with a kept run, Enter watches it.
std::string watchScript(const std::string& more) {
    const std::string path = e2e::out("watch_keys.rpl");
    std::ofstream(path) << "quenthollow-replay 1\nseed 3\nf 380 p 264 k 264\nf 400 p 257 k 257\n" << more;
    return path;
}

}  // namespace

// The list marks the time whose run is kept; the picked run plays to its end
// with every recorded digest matching, and the list comes back over a fresh
// world. Nothing of the player's changes: the times, and no run kept of it.
TEST(E2EWatch, APickedRunPlaysToItsEndAndTheListComesBack) {
    Folder b("watch");
    const std::string text = keepARun(b);
    ASSERT_FALSE(text.empty());
    const long last = lastDigest(text);
    ASSERT_GT(last, 300);
    const std::string list = e2e::out("watch_list.png"), playing = e2e::out("watch_playing.png"),
                      back = e2e::out("watch_back.png"), state = e2e::out("watch_back.json");
    // Watching starts after frame 400: its frame 250 is the game's 650.
    ASSERT_EQ(e2e::runGame("--user-dir " + b.dir.string() + " --fixture frail --replay " + watchScript("") +
                           " --windowed 1280x720 --frames 830 --screenshot 390:" + list + " --screenshot 650:" +
                           playing + " --screenshot 820:" + back + " --state-out " + state),
              0);
    const std::string log = e2e::readText(e2e::out("last_run.log"));
    EXPECT_NE(log.find("watched 400 frames, digests matched to frame " + std::to_string(last) + "\n"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("diverges"), std::string::npos) << log;

    Image l = LoadImage(list.c_str()), p = LoadImage(playing.c_str()), o = LoadImage(e2e::out("watch_original.png").c_str()),
          k = LoadImage(back.c_str());
    ASSERT_TRUE(l.data && p.data && o.data && k.data);
    // The one time with a kept run is picked: yellow, framed, with its mark; the rest of the list is white.
    EXPECT_GT(e2e::countPixels(l, 560, 60, 180, 560, yellow), 500);
    EXPECT_GT(e2e::countPixels(l, 560, 60, 180, 560, white), 4000);
    // The hint line at the foot of the room.
    EXPECT_GT(e2e::countPixels(l, 300, 640, 680, 40, [](Color c) { return c.b > 200 && c.r < 150; }), 300);
    // The watched run shows what the original showed at the same frame of it.
    EXPECT_LT(e2e::differingShare(p, o), 0.02);
    EXPECT_GT(e2e::litPixels(p, 280, 0, 100, 100), 2000);
    // The list again.
    EXPECT_GT(e2e::countPixels(k, 560, 60, 180, 560, white), 4000);
    UnloadImage(l);
    UnloadImage(p);
    UnloadImage(o);
    UnloadImage(k);

    auto j = e2e::readJson(state);
    EXPECT_EQ(j["flags"]["timeson"], true);
    EXPECT_EQ(j["flags"]["died"], false);
    EXPECT_EQ(j["level"], 1);
    EXPECT_EQ(e2e::readText((b.dir / "sc.000").string()), kTimes);
    // The frail run's death is kept; the watched run is not kept again.
    const std::vector<std::string> runs = b.runs();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0], kKeptName);
    EXPECT_NE(runs[1].find("-f180-died.rpl"), std::string::npos) << runs[1];
}

// Escape leaves a run being watched at once, back to the list; the player's
// other keys do nothing to it meanwhile.
TEST(E2EWatch, EscapeLeavesAndOtherKeysAreIgnored) {
    Folder b("leave");
    ASSERT_FALSE(keepARun(b).empty());
    const std::string state = e2e::out("watch_left.json");
    // While watching: Space, the arrows and a click; then Escape at the watched frame 150.
    ASSERT_EQ(e2e::runGame("--user-dir " + b.dir.string() + " --fixture frail --replay " +
                           watchScript("f 430 p 32 k 32\nf 460-480 k 263\nf 500 p 69 k 69\nf 550 p 256 k 256\n") +
                           " --windowed 1280x720 --frames 570 --state-out " + state),
              0);
    const std::string log = e2e::readText(e2e::out("last_run.log"));
    EXPECT_NE(log.find("watched 150 frames, digests matched to frame 150\n"), std::string::npos) << log;
    auto j = e2e::readJson(state);
    EXPECT_EQ(j["flags"]["timeson"], true);
}
