// The options menu driven through recorded input: its screens on screen, and
// a change made there still set in the next run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "e2e_util.hpp"

namespace {

constexpr int kEscape = 256, kSpace = 32, kDown = 264, kUp = 265, kRight = 262, kD = 68, kN = 78;

// A replay of single key presses, each held for its one frame.
std::string replay(const std::vector<std::pair<int, int>>& presses) {
    std::ostringstream r;
    r << "quenthollow-replay 1\nseed 7\n";
    for (const auto& [frame, key] : presses) r << "f " << frame << " k " << key << " p " << key << "\n";
    return r.str();
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
}

// Each test starts from the shipped settings in the test's own user folder.
struct KeepSettings {
    std::string path = e2e::userFile("st.000");
    KeepSettings() { e2e::userFolder().reset(); }
};

long redPixels(const Image& img) {
    return e2e::countPixels(img, 0, 0, img.width, img.height,
                            [](Color c) { return c.r > 200 && c.g < 60 && c.b < 70; });
}
long greenPixels(const Image& img) {
    return e2e::countPixels(img, 0, 0, img.width, img.height,
                            [](Color c) { return c.g > 200 && c.r < 60 && c.b < 70; });
}

}  // namespace

// Walks the menu: the volume box with its hint, help, credits and the three
// dialogs, at two screen sizes.
TEST(OptionsMenu, MenuAndItsScreens) {
    KeepSettings keep;
    std::vector<std::pair<int, int>> in = {{10, kEscape}};
    int f = 20;
    for (int i = 0; i < 9; i++, f += 15) in.push_back({f, kDown});  // to "volume"
    in.push_back({160, kRight});                                     // 0.2 -> 0.3
    for (int fr : {175, 190, 205}) in.push_back({fr, kDown});       // to "help"
    in.push_back({220, kSpace});
    in.push_back({240, kSpace});
    in.push_back({255, kDown});                                      // "credits"
    in.push_back({270, kSpace});
    in.push_back({290, kSpace});
    for (int fr : {305, 320, 335}) in.push_back({fr, kUp});          // "restart game"
    in.push_back({350, kSpace});
    in.push_back({370, kD});                                         // "Y" selected
    in.push_back({390, kN});
    for (int fr : {405, 420, 435, 450}) in.push_back({fr, kDown});   // "reset times"
    in.push_back({465, kSpace});
    in.push_back({485, kN});
    for (int fr : {500, 515, 530, 545, 560, 575}) in.push_back({fr, kDown});  // past the controls' rows to "exit"
    in.push_back({590, kSpace});
    const std::string rp = e2e::out("options_walk.replay");
    writeFile(rp, replay(in));

    const std::map<std::string, int> shots = {{"menu", 165}, {"help", 230},    {"credits", 280}, {"restart", 360},
                                              {"restartY", 380}, {"reset", 475}, {"exit", 600}};
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{1280, 720}, {1920, 1080}}) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        std::string args = "--windowed " + size + " --seed 7 --frames 605 --replay " + rp + " --state-out " +
                           e2e::out("options_" + size + ".json");
        // Each run starts from the shipped defaults: the one before saved its change at the end.
        e2e::userFolder().reset();
        for (const auto& [name, frame] : shots)
            args += " --screenshot " + std::to_string(frame) + ":" + e2e::out("options_" + name + "_" + size + ".png");
        ASSERT_EQ(e2e::runGame(args, w, h + 80), 0) << size;

        const auto j = e2e::readJson(e2e::out("options_" + size + ".json"));
        EXPECT_TRUE(j["options"]["optionson"].get<bool>()) << size;
        EXPECT_TRUE(j["options"]["exiton"].get<bool>()) << size;
        EXPECT_FALSE(j["options"]["exitLR"].get<bool>()) << size << ": the exit dialog opens on N";
        EXPECT_EQ(j["options"]["optionnum"], 20) << size;
        EXPECT_NEAR(j["settings"]["volume"].get<double>(), 0.3, 1e-6) << size;
        EXPECT_TRUE(j["flags"]["intro"].get<bool>()) << size << ": the intro waits behind the menu";
        EXPECT_TRUE(j["options"]["pointer"].get<bool>()) << size << ": the mouse pointer shows in the menu";

        std::map<std::string, Image> img;
        // Each run starts from the shipped defaults: the one before saved its change at the end.
        e2e::userFolder().reset();
        for (const auto& [name, frame] : shots) {
            img[name] = LoadImage(e2e::out("options_" + name + "_" + size + ".png").c_str());
            ASSERT_GT(img[name].width, 0) << name << " " << size;
        }
        // The menu: switches show red (off) and green (on) halves; the screens differ.
        EXPECT_GT(redPixels(img["menu"]), 2000) << size;
        EXPECT_GT(greenPixels(img["menu"]), 300) << size;
        EXPECT_GT(e2e::differingShare(img["menu"], img["help"]), 0.005) << size;
        EXPECT_GT(e2e::differingShare(img["help"], img["credits"]), 0.002) << size;
        // Help and credits are text only: white letters, no switches.
        EXPECT_LT(redPixels(img["help"]), 50) << size;
        EXPECT_GT(e2e::litPixels(img["credits"], 0, 0, w, h), 2000) << size;
        // Dialogs: the selected cell is filled, red on "N", green on "Y". Each
        // opens on "N", reset times too though the restart dialog was left on "Y".
        for (const char* d : {"restart", "reset", "exit"}) {
            EXPECT_GT(redPixels(img[d]), 800) << d << " " << size;
            EXPECT_LT(greenPixels(img[d]), 50) << d << " " << size;
        }
        for (const char* d : {"restartY"}) {
            EXPECT_GT(greenPixels(img[d]), 800) << d << " " << size;
            EXPECT_LT(redPixels(img[d]), 50) << d << " " << size;
        }
        for (auto& [name, i] : img) UnloadImage(i);
    }
}

// A change made in the menu and closed with Escape is there in the next run.
TEST(OptionsMenu, ChangeKeptForTheNextRun) {
    KeepSettings keep;
    std::vector<std::pair<int, int>> in = {{10, kEscape}};
    int f = 20;
    for (int i = 0; i < 9; i++, f += 15) in.push_back({f, kDown});
    in.push_back({160, kRight});
    in.push_back({175, kRight});
    in.push_back({190, kEscape});
    const std::string rp = e2e::out("options_keep.replay");
    writeFile(rp, replay(in));
    const std::string first = e2e::out("options_keep1.json"), second = e2e::out("options_keep2.json");
    // Start from the shipped defaults, whatever an earlier run left.
    e2e::userFolder().reset();
    ASSERT_EQ(e2e::runGame("--windowed 1280x720 --seed 7 --frames 200 --replay " + rp + " --state-out " + first), 0);
    auto j = e2e::readJson(first);
    EXPECT_FALSE(j["options"]["optionson"].get<bool>());
    EXPECT_FALSE(j["options"]["pointer"].get<bool>()) << "the pointer hides again in play";
    EXPECT_NEAR(j["settings"]["volume"].get<double>(), 0.4, 1e-6);

    ASSERT_EQ(e2e::runGame("--windowed 1280x720 --seed 7 --frames 5 --state-out " + second), 0);
    j = e2e::readJson(second);
    EXPECT_NEAR(j["settings"]["volume"].get<double>(), 0.4, 1e-6);
    EXPECT_FALSE(j["options"]["optionson"].get<bool>());
}

// A pad in use pulled out during play stops the game in the menu, pointer shown.
TEST(OptionsMenu, UnpluggedPadOpensTheMenu) {
    KeepSettings keep;
    const std::string rp = e2e::out("options_unplug.replay"), st = e2e::out("options_unplug.json");
    writeFile(rp, "quenthollow-replay 1\nseed 3\nf 1-20 g 1\n");
    ASSERT_EQ(e2e::runGame("--windowed 1280x720 --seed 3 --fixture fight --frames 30 --replay " + rp +
                           " --state-out " + st),
              0);
    const auto j = e2e::readJson(st);
    EXPECT_FALSE(j["flags"]["intro"].get<bool>());
    EXPECT_TRUE(j["options"]["optionson"].get<bool>());
    EXPECT_TRUE(j["flags"]["pause"].get<bool>());
    EXPECT_TRUE(j["options"]["pointer"].get<bool>());
    EXPECT_FALSE(j["settings"]["contolleron"].get<bool>());
}

// End leaves at once and writes nothing, even with a change made in the open
// menu; confirming the exit dialog writes the change.
TEST(OptionsMenu, EndSavesNothingTheExitDialogSaves) {
    constexpr int kEnd = 269, kY = 89;
    const auto trimmed = [](std::string s) {
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
        return s;
    };
    {
        KeepSettings keep;
        const std::string shipped = e2e::readText(keep.path);
        const std::string rpl = e2e::out("options_end.rpl"), state = e2e::out("options_end.json");
        writeFile(rpl, replay({{10, kEscape}, {25, kSpace}, {40, kEnd}}));
        ASSERT_EQ(e2e::runGame("--replay " + rpl + " --windowed 1280x720 --frames 300 --state-out " + state), 0);
        auto j = e2e::readJson(state);
        EXPECT_EQ(j["frames"], 40) << "End ends the run on its frame";
        EXPECT_EQ(j["settings"]["hpBarsOn"], false) << "the change was made";
        EXPECT_EQ(e2e::readText(keep.path), shipped) << "and End did not write it";
    }
    {
        KeepSettings keep;
        ASSERT_EQ(trimmed(e2e::readText(keep.path)), "1,0,0,0,0,0,1,1,0,2,0") << "the shipped settings";
        const std::string rpl = e2e::out("options_exit.rpl"), state = e2e::out("options_exit.json");
        // Up from the first row wraps to "exit"; Y confirms the dialog.
        writeFile(rpl, replay({{10, kEscape}, {25, kSpace}, {40, kUp}, {55, kSpace}, {70, kY}}));
        ASSERT_EQ(e2e::runGame("--replay " + rpl + " --windowed 1280x720 --frames 300 --state-out " + state), 0);
        auto j = e2e::readJson(state);
        EXPECT_LT(j["frames"].get<int>(), 300) << "the dialog ended the game";
        // Hp bars off as chosen; the controller switch keeps the player's
        // choice though no pad is plugged in under the test; the rest as shipped.
        EXPECT_EQ(trimmed(e2e::readText(keep.path)), "0,0,0,0,0,0,1,1,0,2,0");
    }
}

namespace {
// The mean brightness (0 to 255) of a screenshot.
double meanBrightness(const std::string& path) {
    Image img = LoadImage(path.c_str());
    if (img.data == nullptr) return -1;
    double sum = 0;
    for (int y = 0; y < img.height; y++)
        for (int x = 0; x < img.width; x++) {
            const Color c = GetImageColor(img, x, y);
            sum += 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
        }
    UnloadImage(img);
    return sum / (static_cast<double>(img.width) * img.height);
}

// The largest change of mean brightness from one frame to the next over the
// death screen's first frames, with "reduce flashing" on or off.
double largestJump(bool reduce) {
    const std::string cfg = e2e::userFile("controls.cfg");
    if (reduce) writeFile(cfg, "reduce_flashing = on\n");
    else std::filesystem::remove(cfg);
    std::string args = "--seed 3 --fixture frail --windowed 640x360 --frames 322";
    std::vector<std::string> shots;
    for (int f = 305; f <= 320; f++) {
        shots.push_back(e2e::out("flash_" + std::string(reduce ? "on_" : "off_") + std::to_string(f) + ".png"));
        args += " --screenshot " + std::to_string(f) + ":" + shots.back();
    }
    const int rc = e2e::runGame(args);
    std::filesystem::remove(cfg);
    if (rc != 0) return -1;
    double worst = 0, last = -1;
    for (const std::string& s : shots) {
        const double b = meanBrightness(s);
        if (b < 0) return -1;
        if (last >= 0) worst = std::max(worst, std::abs(b - last));
        last = b;
    }
    return worst;
}
}  // namespace

// The death screen's splat flickers in a new red every frame; with "reduce
// flashing" it holds one colour, so the picture's brightness moves only as
// the splat grows.
TEST(OptionsMenu, ReduceFlashingCapsHowFastTheDeathScreenFlickers) {
    KeepSettings keep;
    const double off = largestJump(false), on = largestJump(true);
    ASSERT_GE(off, 0) << e2e::readText(e2e::out("last_run.log"));
    ASSERT_GE(on, 0) << e2e::readText(e2e::out("last_run.log"));
    std::printf("largest frame-to-frame brightness change: %.2f flickering, %.2f reduced\n", off, on);
    EXPECT_LT(on, 1.0);
    EXPECT_GT(off, 2 * on) << "the flicker this guards against is no longer there to measure";
}
