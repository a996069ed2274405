// The game as players get it: the .deb built, checked by lintian, unpacked into
// a scratch root and started from there; a plain install into a prefix; the
// desktop files checked by their validators; the manual page; the player's
// files in a folder that cannot be written; F11, Alt+Enter and focus loss.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <cctype>
#include <sstream>
#include <unistd.h>
#include <vector>

#include "e2e_util.hpp"

namespace fs = std::filesystem;

namespace {

constexpr int kEscape = 256, kSpace = 32, kDown = 264, kRight = 262, kD = 68, kF11 = 300, kEnter = 257,
              kLeftAlt = 342;
const char* const kAppId = "games.quenthollow.Quenthollow";

// Runs a shell command; its exit code, and its output in `out`.
int sh(const std::string& cmd, std::string* out = nullptr) {
    const std::string log = e2e::out("install_cmd.log");
    const int rc = std::system((cmd + " > " + log + " 2>&1").c_str());
    if (out) *out = e2e::readText(log);
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

bool have(const std::string& tool) { return sh("command -v " + tool) == 0; }

// The lines of `text` that start with `prefix`.
std::vector<std::string> linesStarting(const std::string& text, const std::string& prefix) {
    std::istringstream in(text);
    std::vector<std::string> found;
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) found.push_back(line);
    return found;
}

// The value of the first `key=` line of a desktop entry.
std::string desktopValue(const std::string& entry, const std::string& key) {
    const auto lines = linesStarting(entry, key + "=");
    return lines.empty() ? "" : lines.front().substr(key.size() + 1);
}

// Every option the game's --help names, such as "--seed".
std::vector<std::string> helpOptions(const std::string& help) {
    std::vector<std::string> opts;
    for (size_t i = help.find("--"); i != std::string::npos; i = help.find("--", i + 2)) {
        size_t e = i + 2;
        while (e < help.size() && (std::isalnum(static_cast<unsigned char>(help[e])) || help[e] == '-')) e++;
        const std::string o = help.substr(i, e - i);
        if (o.size() > 2 && std::find(opts.begin(), opts.end(), o) == opts.end()) opts.push_back(o);
    }
    return opts;
}

// A replay of single key presses; `extra` lines as they are.
std::string replay(const std::vector<std::pair<int, int>>& presses, const std::string& extra = "") {
    std::ostringstream r;
    r << "quenthollow-replay 1\nseed 7\n";
    for (const auto& [frame, key] : presses) r << "f " << frame << " k " << key << " p " << key << "\n";
    r << extra;
    return r.str();
}

// Escape, down to "volume", one step right, Escape: a change the menu saves on closing.
std::vector<std::pair<int, int>> volumeUp(int from) {
    std::vector<std::pair<int, int>> in = {{from, kEscape}};
    // The menu takes a key every 12 frames.
    int f = from + 13;
    for (int i = 0; i < 9; i++, f += 13) in.push_back({f, kDown});
    in.push_back({f, kRight});
    in.push_back({f + 13, kEscape});
    return in;
}

long linesWith(const std::string& text, const std::string& what) {
    std::istringstream in(text);
    std::string line;
    long n = 0;
    while (std::getline(in, line)) n += line.find(what) != std::string::npos;
    return n;
}

}  // namespace

// Builds the package, unpacks it and plays from it: everything the game needs
// is in the package, it finds its data under share/, and it keeps the
// player's files in the XDG folders, never in the package's tree.
TEST(E2EInstall, PackageBuildsUnpacksAndRuns) {
    if (!have("cpack") || !have("dpkg-deb")) GTEST_SKIP() << "cpack or dpkg-deb missing";
    const fs::path work = fs::path(e2e::outDir()) / "package";
    fs::remove_all(work);
    fs::create_directories(work);
    std::string out;
    ASSERT_EQ(sh("cd " + std::string(QH_BUILD_DIR) + " && cpack -G DEB -B " + work.string(), &out), 0) << out;
    fs::path deb;
    for (const auto& e : fs::directory_iterator(work))
        if (e.path().extension() == ".deb") deb = e.path();
    ASSERT_FALSE(deb.empty()) << out;

    // Debian's own checks: not one error or warning.
    ASSERT_TRUE(have("lintian")) << "lintian is missing (scripts/deps.sh installs it)";
    const int lintianRc = sh("lintian " + deb.string(), &out);
    EXPECT_EQ(linesStarting(out, "E:"), std::vector<std::string>{}) << out;
    EXPECT_EQ(linesStarting(out, "W:"), std::vector<std::string>{}) << out;
    EXPECT_EQ(lintianRc, 0) << out;

    ASSERT_EQ(sh("dpkg-deb -f " + deb.string() + " Depends", &out), 0);
    for (const char* lib : {"libsdl2", "libgl1", "libasound2", "libc6"}) EXPECT_NE(out.find(lib), std::string::npos) << lib << " in " << out;

    const fs::path root = work / "root";
    ASSERT_EQ(sh("dpkg-deb -x " + deb.string() + " " + root.string(), &out), 0) << out;
    const fs::path usr = root / "usr", data = usr / "share/quenthollow";
    std::vector<fs::path> want = {usr / "games/quenthollow",
                                  usr / "share/man/man6/quenthollow.6.gz",
                                  usr / "share/doc/quenthollow/copyright",
                                  usr / "share/doc/quenthollow/changelog.gz",
                                  data / "img/imgs.png",
                                  data / "etc/st.000",
                                  data / "etc/sc.000",
                                  usr / "share/applications" / (std::string(kAppId) + ".desktop"),
                                  usr / "share/metainfo" / (std::string(kAppId) + ".metainfo.xml")};
    for (const char* s : {"bloom", "grayscale", "sobel"}) want.push_back(data / "shaders" / (std::string(s) + ".fs"));
    for (int i = 1; i <= 34; i++) want.push_back(data / "audio" / (std::to_string(i) + ".ogg"));
    for (int n : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const std::string size = std::to_string(n) + "x" + std::to_string(n);
        want.push_back(usr / "share/icons/hicolor" / size / "apps" / (std::string(kAppId) + ".png"));
    }
    for (const auto& p : want) EXPECT_TRUE(fs::is_regular_file(p)) << p << " is not in the package";
    EXPECT_FALSE(fs::exists(usr / "bin")) << "a game's program goes in /usr/games";
    EXPECT_EQ(e2e::readText((data / "etc/st.000").string()), e2e::readText(e2e::shippedFile("st.000")));

    // The menu entry starts the program the package installs.
    const std::string entry =
        e2e::readText((usr / "share/applications" / (std::string(kAppId) + ".desktop")).string());
    EXPECT_EQ(desktopValue(entry, "Exec"), "/usr/games/quenthollow");
    EXPECT_TRUE(fs::is_regular_file(root.string() + desktopValue(entry, "Exec")));

    // The changelog's latest entry is this version, and the licence the
    // copyright file gives the game is the one the metainfo states.
    ASSERT_EQ(sh("zcat " + (usr / "share/doc/quenthollow/changelog.gz").string() + " | head -n 1", &out), 0);
    EXPECT_EQ(out.rfind("quenthollow (" + std::string(QH_VERSION) + ") ", 0), 0u) << out;
    const std::string copyright = e2e::readText((usr / "share/doc/quenthollow/copyright").string());
    const size_t all = copyright.find("\nFiles: *\n");
    ASSERT_NE(all, std::string::npos) << copyright;
    const auto licences = linesStarting(copyright.substr(all + 1), "License: ");
    ASSERT_FALSE(licences.empty());
    const std::string metainfo =
        e2e::readText((usr / "share/metainfo" / (std::string(kAppId) + ".metainfo.xml")).string());
    EXPECT_NE(metainfo.find("<project_license>" + licences.front().substr(9) + "</project_license>"),
              std::string::npos)
        << licences.front();

    const std::string game = (usr / "games/quenthollow").string();
    ASSERT_EQ(sh(game + " --version", &out), 0);
    EXPECT_EQ(out, "quenthollow " + std::string(QH_VERSION) + "\n");

    // A player's first start: folders of its own, nothing there yet.
    const fs::path cfg = work / "xdg-config", dat = work / "xdg-data";
    const std::string env = "env -u QUENTHOLLOW_USER_DIR XDG_CONFIG_HOME=" + cfg.string() +
                            " XDG_DATA_HOME=" + dat.string();
    const std::string rp = e2e::out("package.rpl"), state = e2e::out("package.json"),
                      title = e2e::out("package_title.png");
    std::ofstream(rp) << replay(
        [] {
            std::vector<std::pair<int, int>> in = {{5, kSpace}, {10, kSpace}};  // past the first two pictures
            for (auto p : volumeUp(140)) in.push_back(p);  // closed by frame 283
            return in;
        }());
    ASSERT_EQ(e2e::runGame("--windowed 1280x720 --frames 290 --replay " + rp + " --screenshot 130:" + title +
                               " --state-out " + state,
                           1280, 800, game, env),
              0)
        << e2e::readText(e2e::out("last_run.log"));
    const auto j = e2e::readJson(state);
    EXPECT_EQ(fs::path(j["data"]["dir"].get<std::string>()), fs::canonical(data));
    EXPECT_TRUE(j["data"]["atlas"].get<bool>());
    EXPECT_EQ(j["data"]["shaders"], 3);
    if (j["data"]["audioDevice"].get<bool>()) {
        EXPECT_EQ(j["data"]["sounds"].get<int>() + j["data"]["music"].get<int>(), 34);
    }
    EXPECT_EQ(j["files"]["place"], "xdg");
    EXPECT_EQ(j["files"]["settings"], (cfg / "quenthollow/st.000").string());
    EXPECT_EQ(j["files"]["times"], (dat / "quenthollow/sc.000").string());
    // The shipped settings were read (music on), the change saved in the player's folder.
    EXPECT_TRUE(j["settings"]["musicon"].get<bool>());
    const std::string saved = e2e::readText((cfg / "quenthollow/st.000").string());
    ASSERT_EQ(std::count(saved.begin(), saved.end(), ','), 10) << saved;
    EXPECT_EQ(saved.substr(saved.size() - 7), "1,0,3,0") << saved << ": music on, track 0, volume 3";
    EXPECT_EQ(e2e::readText((data / "etc/st.000").string()), e2e::readText(e2e::shippedFile("st.000")))
        << "the package's own copy is never written";

    // The title picture with its prompts, drawn from the unpacked atlas.
    Image img = LoadImage(title.c_str());
    ASSERT_NE(img.data, nullptr);
    EXPECT_GT(e2e::litPixels(img, 640 - 280, 360 - 150, 560, 300), 40000);
    EXPECT_GT(e2e::countPixels(img, 0, 0, 1280, 720, [](Color c) { return c.g > 200 && c.r < 80 && c.b < 80; }), 500)
        << "the green prompts";
    UnloadImage(img);
}

// `cmake --install` into a prefix of one's own: the program in bin/ (on a
// user's PATH, unlike games/), found data under share/, the manual page and
// the documents beside the package's.
TEST(E2EInstall, PlainInstallIntoAPrefix) {
    const fs::path prefix = fs::path(e2e::outDir()) / "prefix";
    fs::remove_all(prefix);
    std::string out;
    ASSERT_EQ(sh("cmake --install " + std::string(QH_BUILD_DIR) + " --prefix " + prefix.string(), &out), 0) << out;
    const fs::path share = prefix / "share";
    for (const auto& p : {prefix / "bin/quenthollow", share / "quenthollow/img/imgs.png", share / "quenthollow/etc/st.000",
                          share / "man/man6/quenthollow.6.gz", share / "doc/quenthollow/copyright",
                          share / "doc/quenthollow/changelog.gz",
                          share / "applications" / (std::string(kAppId) + ".desktop")})
        EXPECT_TRUE(fs::is_regular_file(p)) << p << " is not installed";
    EXPECT_FALSE(fs::exists(prefix / "games")) << "only the package puts the program in games/";
    EXPECT_EQ(desktopValue(e2e::readText((share / "applications" / (std::string(kAppId) + ".desktop")).string()), "Exec"),
              "quenthollow");

    const std::string state = e2e::out("prefix.json");
    ASSERT_EQ(e2e::runGame("--windowed 640x480 --frames 5 --state-out " + state, 640, 480,
                           (prefix / "bin/quenthollow").string()),
              0)
        << e2e::readText(e2e::out("last_run.log"));
    const auto j = e2e::readJson(state);
    EXPECT_EQ(fs::path(j["data"]["dir"].get<std::string>()), fs::canonical(share / "quenthollow"));
    EXPECT_TRUE(j["data"]["atlas"].get<bool>());
}

// The manual page as installed renders without a warning and gives every
// option the program's --help lists an entry of its own.
TEST(E2EInstall, ManualPageCoversEveryOption) {
    if (!have("man")) GTEST_SKIP() << "man is missing";
    const std::string page = std::string(QH_BUILD_DIR) + "/doc/quenthollow.6.gz";
    ASSERT_TRUE(fs::is_regular_file(page));
    std::string help, text, warnings;
    ASSERT_EQ(sh(std::string(QH_GAME_BIN) + " --help", &help), 0) << help;
    const auto options = helpOptions(help);
    ASSERT_GE(options.size(), 15u) << help;
    // Warnings only: the page rendered and thrown away.
    ASSERT_EQ(sh("(MANWIDTH=100 man --warnings -E UTF-8 -l -Tutf8 -Z " + page + " 2>&1 >/dev/null)", &warnings), 0);
    EXPECT_EQ(warnings, "") << "man reports problems in the page";
    ASSERT_EQ(sh("MANWIDTH=100 MAN_KEEP_FORMATTING=0 man -l " + page + " | col -b", &text), 0) << text;
    for (const char* section : {"OPTIONS", "CONTROLS", "FILES", "EXIT STATUS"})
        EXPECT_EQ(linesStarting(text, section).size(), 1u) << section << " in\n" << text;
    // Each option heads an entry of its own in OPTIONS, not only a place in the synopsis.
    const size_t from = text.find("\nOPTIONS\n"), to = text.find("\nCONTROLS\n");
    ASSERT_LT(from, to) << text;
    std::vector<std::string> heads;
    for (const auto& line : linesStarting(text.substr(from, to - from), " ")) {
        const size_t start = line.find_first_not_of(" \t");
        if (start != std::string::npos && line.compare(start, 2, "--") == 0) heads.push_back(line.substr(start));
    }
    for (const auto& o : options) {
        const bool found = std::any_of(heads.begin(), heads.end(), [&](const std::string& h) {
            return h.rfind(o, 0) == 0 && (h.size() == o.size() || h[o.size()] == ' ' || h[o.size()] == ',');
        });
        EXPECT_TRUE(found) << o << " has no entry under OPTIONS in the manual page";
    }
}

// The desktop entry and the metainfo as installed, checked by the tools
// distributions use; the icons at their sizes, drawn.
TEST(E2EInstall, DesktopFilesValidateAndIconsHaveTheirSizes) {
    const fs::path built = fs::path(QH_BUILD_DIR);
    // A plain install's entry finds the program on the PATH; the package's names it in full.
    const std::string desktop = (built / "desktop" / (std::string(kAppId) + ".desktop")).string();
    const std::string debDesktop = (built / "desktop/deb" / (std::string(kAppId) + ".desktop")).string();
    const std::string metainfo = (built / "desktop" / (std::string(kAppId) + ".metainfo.xml")).string();
    std::string out;
    for (const auto& d : {desktop, debDesktop}) {
        if (!have("desktop-file-validate")) break;
        EXPECT_EQ(sh("desktop-file-validate " + d, &out), 0) << d << ": " << out;
        EXPECT_EQ(out, "") << d << ": no warnings either";
    }
    EXPECT_EQ(desktopValue(e2e::readText(desktop), "Exec"), "quenthollow");
    EXPECT_EQ(desktopValue(e2e::readText(debDesktop), "Exec"), "/usr/games/quenthollow");
    if (have("appstreamcli")) {
        EXPECT_EQ(sh("appstreamcli validate --no-net " + metainfo, &out), 0) << out;
        EXPECT_EQ(out.find("W:"), std::string::npos) << out;
        EXPECT_EQ(out.find("E:"), std::string::npos) << out;
    }
    const std::string text = e2e::readText(metainfo);
    EXPECT_NE(text.find("<release version=\"" + std::string(QH_VERSION) + "\""), std::string::npos);
    EXPECT_NE(e2e::readText(desktop).find("Categories=Game;ActionGame;"), std::string::npos);
    for (int n : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const std::string size = std::to_string(n) + "x" + std::to_string(n);
        Image icon = LoadImage((built / "icons" / size / "apps" / (std::string(kAppId) + ".png")).string().c_str());
        ASSERT_NE(icon.data, nullptr) << size;
        EXPECT_EQ(icon.width, n);
        EXPECT_EQ(icon.height, n);
        // Opaque in the middle (the knight on his tile), clear in the corner.
        EXPECT_EQ(GetImageColor(icon, n / 2, n / 2).a, 255) << size;
        EXPECT_EQ(GetImageColor(icon, 0, 0).a, 0) << size;
        UnloadImage(icon);
    }
}

// The player's folder cannot be written: the game starts, plays and exits,
// says once which file it could not save and why, and the file is as it was.
TEST(E2EInstall, ReadOnlyUserFolder) {
    const fs::path dir = fs::path(e2e::outDir()) / "readonly_user";
    std::error_code ec;
    fs::permissions(dir, fs::perms::owner_all, ec);  // left read-only by an earlier run
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string before = "1,0,0,0,0,0,1,0,0,2,0";
    std::ofstream(dir / "st.000") << before;
    std::ofstream(dir / "sc.000") << "500,600";
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    // Root writes through permission bits: run the game without that power.
    std::string wrap;
    if (::geteuid() == 0) {
        if (!have("setpriv")) GTEST_SKIP() << "running as root without setpriv";
        wrap = "setpriv --bounding-set -dac_override,-dac_read_search";
    }
    const std::string rp = e2e::out("readonly.rpl"), state = e2e::out("readonly.json");
    std::string walk = "f 200-260 k " + std::to_string(kD) + "\n";  // after the menu closes at 163
    std::ofstream(rp) << replay(volumeUp(20), walk);
    const int rc = e2e::runGame("--windowed 1280x720 --fixture fight --frames 380 --user-dir " + dir.string() +
                                    " --replay " + rp + " --state-out " + state,
                                1280, 800, QH_GAME_BIN, wrap);
    const std::string log = e2e::readText(e2e::out("last_run.log"));
    fs::permissions(dir, fs::perms::owner_all);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_EQ(linesWith(log, "could not save"), 1) << log;
    EXPECT_EQ(linesWith(log, "could not save " + (dir / "st.000").string() + ": Permission denied"), 1) << log;
    EXPECT_EQ(e2e::readText((dir / "st.000").string()), before);
    EXPECT_EQ(e2e::readText((dir / "sc.000").string()), "500,600");
    for (const auto& e : fs::directory_iterator(dir)) EXPECT_NE(e.path().extension(), ".tmp") << e.path();
    const auto j = e2e::readJson(state);
    EXPECT_NEAR(j["settings"]["volume"].get<double>(), 0.3, 1e-6) << "the change holds for this run";
    EXPECT_FALSE(j["options"]["optionson"].get<bool>());
    EXPECT_FALSE(j["flags"]["pause"].get<bool>()) << "the game went on";
    // Under a second of play before the menu: the rest was played after the failed save.
    EXPECT_GE(j["clock"]["secs"].get<int>(), 3);
}

// F11 and Alt+Enter switch between a window and full screen, the window comes
// back at its size, the room stays centred with the zoom of the height.
TEST(E2EWindow, F11AndAltEnterSwitchFullScreen) {
    const std::string rp = e2e::out("window.rpl"), state = e2e::out("window.json");
    const std::string full = e2e::out("window_full.png"), back = e2e::out("window_back.png"),
                      alt = e2e::out("window_altenter.png");
    std::ostringstream r;
    r << "quenthollow-replay 1\nseed 5\n"
      << "f 30 k " << kF11 << " p " << kF11 << "\n"
      << "f 90 k " << kF11 << " p " << kF11 << "\n"
      << "f 149 k " << kLeftAlt << "\n"
      << "f 150 k " << kLeftAlt << "," << kEnter << " p " << kEnter << "\n";
    std::ofstream(rp) << r.str();
    ASSERT_EQ(e2e::runGame("--windowed 1280x720 --seed 5 --fixture fight --frames 200 --replay " + rp +
                               " --screenshot 80:" + full + " --screenshot 140:" + back + " --screenshot 190:" + alt +
                               " --state-out " + state,
                           1920, 1080),
              0);
    const auto j = e2e::readJson(state);
    EXPECT_TRUE(j["window"]["fullscreen"].get<bool>());
    EXPECT_EQ(j["window"]["width"], 1920);
    EXPECT_EQ(j["window"]["height"], 1080);
    EXPECT_FLOAT_EQ(j["window"]["zoom"].get<float>(), 1.5f);
    EXPECT_FALSE(j["options"]["optionson"].get<bool>()) << "Alt+Enter is not a confirm";
    EXPECT_FALSE(j["flags"]["pause"].get<bool>());

    struct Shot {
        std::string path;
        int w, h;
        float roomSide;  // 720 x the zoom of the height
    };
    for (const Shot& s : {Shot{full, 1920, 1080, 1080}, Shot{back, 1280, 720, 720}, Shot{alt, 1920, 1080, 1080}}) {
        Image img = LoadImage(s.path.c_str());
        ASSERT_NE(img.data, nullptr) << s.path;
        EXPECT_EQ(img.width, s.w) << s.path;
        EXPECT_EQ(img.height, s.h) << s.path;
        // The room fills the height and sits in the middle; the HUD right of it.
        const float room0 = (s.w - s.roomSide) / 2;
        EXPECT_GT(e2e::litPixels(img, int(room0) + 8, 8, 60, 60), 900) << s.path << ": top-left of the room";
        EXPECT_GT(e2e::litPixels(img, int(room0 + s.roomSide) - 68, s.h - 68, 60, 60), 900)
            << s.path << ": bottom-right of the room";
        EXPECT_EQ(e2e::litPixels(img, 0, 0, int(room0) - 4, s.h), 0) << s.path << ": black left of the room";
        UnloadImage(img);
    }
}

// Switching to another window during play opens the options menu, and
// nothing closes it but the player.
TEST(E2EWindow, FocusLossPausesInTheOptionsMenu) {
    const std::string rp = e2e::out("focus.rpl"), state = e2e::out("focus.json");
    std::ofstream(rp) << "quenthollow-replay 1\nseed 5\nf 40 u 1\nf 60-200 k " << kD << "\n";
    ASSERT_EQ(e2e::runGame("--windowed 1280x720 --seed 5 --fixture fight --frames 240 --replay " + rp +
                               " --state-out " + state),
              0);
    const auto j = e2e::readJson(state);
    EXPECT_TRUE(j["options"]["optionson"].get<bool>());
    EXPECT_TRUE(j["flags"]["pause"].get<bool>());
    EXPECT_LE(j["clock"]["secs"].get<int>(), 1) << "the run clock stopped with the menu";
}
