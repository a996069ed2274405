// The soak: the real game loop driven by a seeded random player for many
// frames, with the world's rules checked after every frame. It stops at the
// first breach (or crash) and prints the seed and frame that reproduce it.
//
//   xvfb-run -a qh_soak --seeds 1-4 --frames 100000
//
// The player walks with a bias toward doors and objects, swings, opens the
// inventory, map and options and presses keys on every screen it meets.
// Each seed plays a normal run or a practice run (cycling through the levels
// a practice run can start at) with a random handful of items given.

#include <algorithm>
#include <chrono>
#include <csignal>
#include <dlfcn.h>
#include <link.h>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "enemies/bosses.hpp"
#include "game/digest.hpp"
#include "game/frame.hpp"
#include "game/helpers.hpp"
#include "game/input.hpp"
#include "game/invariants.hpp"
#include "game/practice.hpp"
#include "screens/options.hpp"
#include "game/quietalsa.hpp"
#include "game/state.hpp"
#include "items/inventory.hpp"
#include "items/items.hpp"
#include "raylib.h"
#include "game/bindings.hpp"
#include "screens/besttimes.hpp"
#include "screens/fixture.hpp"
#include "screens/settings.hpp"
#include "screens.hpp"

// In a sanitizer build the report is followed by where the soak was.
#if defined(__SANITIZE_ADDRESS__)
#define QH_HAVE_SANITIZER_API 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QH_HAVE_SANITIZER_API 1
#endif
#endif
#ifdef QH_HAVE_SANITIZER_API
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

using namespace qh;

// ---------------------------------------------------------------- where we are, for crash reports

volatile uint64_t nowSeed = 0;
volatile int64_t nowFrame = 0;

void writeNum(int fd, uint64_t v) {
    char b[24];
    int n = 0;
    do {
        b[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v && n < 24);
    while (n) {
        const char c = b[--n];
        if (::write(fd, &c, 1) != 1) return;
    }
}

void sayWhere(const char* what) {
    const char a[] = "\nsoak: ";
    if (::write(2, a, sizeof a - 1) < 0) return;
    if (::write(2, what, std::strlen(what)) < 0) return;
    const char b[] = " at seed ";
    if (::write(2, b, sizeof b - 1) < 0) return;
    writeNum(2, nowSeed);
    const char c[] = ", frame ";
    if (::write(2, c, sizeof c - 1) < 0) return;
    writeNum(2, static_cast<uint64_t>(nowFrame));
    if (::write(2, "\n", 1) < 0) return;
}

void onCrash(int sig) {
    sayWhere(sig == SIGSEGV ? "crashed (SIGSEGV)" : sig == SIGFPE ? "crashed (SIGFPE)" : "crashed (SIGABRT)");
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

#ifdef QH_HAVE_SANITIZER_API
void onSanitizerDeath() { sayWhere("sanitizer report"); }
#endif

// ---------------------------------------------------------------- options

struct SoakOptions {
    uint64_t firstSeed = 1, lastSeed = 1;
    int64_t frames = 10000;
    int practice = -1;  // -1: cycle through a normal run and every practice level
    bool giveRandom = true;
    std::vector<std::string> give;
    std::string fixture;
    // A small window: the rules do not depend on it, and drawing a large one
    // in software under a virtual X server costs twenty times as much.
    int winW = 200, winH = 150;
    std::string recordPath;
    bool headless = false;  // no window, picture or sound: the world alone
    int64_t trace = 0;  // print where the player is every this many frames
    bool screens = false;  // press through every screen and check the screens' rules
};

const char* usage =
    "usage: qh_soak [options]   (needs a display, under xvfb-run, unless --headless)\n"
    "  --seeds A-B        play seeds A to B, one run each (default 1-1)\n"
    "  --seed N           play seed N only\n"
    "  --frames N         frames per seed (default 10000)\n"
    "  --practice N       every seed starts at level N (0: a normal run); default: seeds cycle through\n"
    "                     a normal run, practice at levels 1-6, the shop fixture and the bonus game\n"
    "  --give LIST|none   items given at the start of every practice run; default: a random handful\n"
    "  --fixture NAME     start every run in a prepared scene (frail, exit, win, fight, shop, boss...)\n"
    "  --windowed WxH     window size (default 200x150)\n"
    "  --record FILE      write the first seed's input as a replay the game can play\n"
    "  --trace N          print the player's whereabouts every N frames\n"
    "  --screens          a player who presses through every screen (menu, its sub-screens and dialogs,\n"
    "                     overlays, shop, flow screens) with keys, pad buttons, a drifting stick and focus\n"
    "                     loss, and now and then tries to get back to play with Escape, Space and Enter\n"
    "  --headless         no window, picture or sound: the world alone, the way --headless plays it\n";

bool parseU64(const std::string& s, uint64_t& v) {
    try {
        size_t used = 0;
        v = std::stoull(s, &used);
        return used == s.size() && !s.empty() && s[0] != '-';
    } catch (...) {
        return false;
    }
}

bool parseArgs(int argc, char** argv, SoakOptions& o) {
    for (int i = 1; i < argc; i++) {
        const std::string a = argv[i];
        auto next = [&](std::string& v) {
            if (i + 1 >= argc) return false;
            v = argv[++i];
            return true;
        };
        std::string v;
        uint64_t n = 0;
        if (a == "--seeds") {
            const size_t d = next(v) ? v.find('-') : std::string::npos;
            if (d == std::string::npos || !parseU64(v.substr(0, d), o.firstSeed) ||
                !parseU64(v.substr(d + 1), o.lastSeed) || o.lastSeed < o.firstSeed)
                return false;
        } else if (a == "--seed") {
            if (!next(v) || !parseU64(v, o.firstSeed)) return false;
            o.lastSeed = o.firstSeed;
        } else if (a == "--frames") {
            if (!next(v) || !parseU64(v, n) || n == 0) return false;
            o.frames = static_cast<int64_t>(n);
        } else if (a == "--practice") {
            if (!next(v) || !parseU64(v, n) || static_cast<int64_t>(n) > kLastPracticeLevel) return false;
            o.practice = static_cast<int>(n);
        } else if (a == "--give") {
            if (!next(v)) return false;
            o.giveRandom = false;
            o.give.clear();
            if (v != "none") {
                size_t start = 0;
                while (true) {
                    const size_t c = v.find(',', start);
                    const std::string name = v.substr(start, c == std::string::npos ? std::string::npos : c - start);
                    if (itemkindindex(name) < 0) {
                        std::fprintf(stderr, "qh_soak: unknown item '%s'\n", name.c_str());
                        return false;
                    }
                    o.give.push_back(name);
                    if (c == std::string::npos) break;
                    start = c + 1;
                }
            }
        } else if (a == "--fixture") {
            if (!next(v) || !isfixture(v)) return false;
            o.fixture = v;
        } else if (a == "--windowed") {
            const size_t x = next(v) ? v.find('x') : std::string::npos;
            uint64_t w = 0, h = 0;
            if (x == std::string::npos || !parseU64(v.substr(0, x), w) || !parseU64(v.substr(x + 1), h) || w < 64 ||
                h < 64 || w > 8192 || h > 8192)
                return false;
            o.winW = static_cast<int>(w);
            o.winH = static_cast<int>(h);
        } else if (a == "--trace") {
            if (!next(v) || !parseU64(v, n) || n == 0) return false;
            o.trace = static_cast<int64_t>(n);
        } else if (a == "--screens") {
            o.screens = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--record") {
            if (!next(v)) return false;
            o.recordPath = std::filesystem::absolute(v).string();
        } else {
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------- the random player

struct Bot {
    std::mt19937_64 rng;
    std::set<int> held;           // keys held last frame
    std::set<int> padHeld;        // pad buttons held last frame
    std::vector<int> walk;        // the walking keys of the current intent
    Vector2 target{};
    bool seeking = false;
    int64_t intentT = 0;
    int64_t stuckT = 0;
    Vector2 lastPos{};
    bool pad = false;
    Vector2 mouse{100, 75};
    int64_t lastRoom = -1, lastLevel = -1;
    // The screens player: where its stick rests, and its tries to get back to play.
    bool screens = false;
    float driftX = 0, driftY = 0;
    int64_t probeIn = 0;     // frames until the next try
    int64_t probePress = -1;  // presses made in the current try; -1 when none runs
    int64_t probeT = 0;
    std::string probeFrom;
    std::string probeFailed;
    int64_t menuTarget = -1, menuStepT = 0, subDwell = -1;

    explicit Bot(uint64_t seed, bool screensMode = false)
        : rng(seed * 0x9e3779b97f4a7c15ULL + 12345), screens(screensMode) {
        if (screens) {
            pad = true;
            // A worn stick rests off centre, inside the dead zone.
            driftX = static_cast<float>(below(31) - 15) / 100.0f;
            driftY = static_cast<float>(below(31) - 15) / 100.0f;
            probeIn = 300 + below(1500);
        }
    }

    int64_t below(int64_t n) { return static_cast<int64_t>(rng() % static_cast<uint64_t>(n)); }
    bool chance(int64_t n) { return below(n) == 0; }

    // A point just beyond a door of the room, or an object in it, or nothing.
    bool pickTarget() {
        const xroom* room = (roomNum >= 0 && roomNum < static_cast<int64_t>(level.size()))
                                ? &level[static_cast<size_t>(roomNum)]
                                : nullptr;
        if (!room) return false;
        const int64_t roll = below(100);
        if (roll < 70 && !room->doorExitRecs.empty()) {
            const size_t i = static_cast<size_t>(below(static_cast<int64_t>(room->doorExitRecs.size())));
            const Rectangle& r = room->doorExitRecs[i];
            target = {r.x + r.width / 2, r.y + r.height / 2};
            const int64_t side = i < room->doorSides.size() ? room->doorSides[i] : 0;
            const float out = bsU4;
            if (side == 1) target.y -= out;
            if (side == 2) target.x += out;
            if (side == 3) target.y += out;
            if (side == 4) target.x -= out;
            return true;
        }
        if (roll < 90 && !room->etc.empty()) {
            const xblok& b = room->etc[static_cast<size_t>(below(static_cast<int64_t>(room->etc.size())))];
            target = {b.rec.x + b.rec.width / 2, b.rec.y + b.rec.height / 2};
            return true;
        }
        return false;
    }

    void randomWalk() {
        static const int dirs[8][2] = {{KEY_W, 0}, {KEY_D, 0}, {KEY_S, 0}, {KEY_A, 0},
                                       {KEY_W, KEY_D}, {KEY_S, KEY_D}, {KEY_S, KEY_A}, {KEY_W, KEY_A}};
        const auto& d = dirs[below(8)];
        walk.clear();
        walk.push_back(d[0]);
        if (d[1]) walk.push_back(d[1]);
        // Arrow keys sometimes, so both key sets are played.
        if (chance(3))
            for (int& k : walk)
                k = k == KEY_W ? KEY_UP : k == KEY_S ? KEY_DOWN : k == KEY_A ? KEY_LEFT : KEY_RIGHT;
    }

    void steer() {
        walk.clear();
        const float dx = target.x - pl.cnt.x, dy = target.y - pl.cnt.y;
        if (dx > 3) walk.push_back(KEY_D);
        if (dx < -3) walk.push_back(KEY_A);
        if (dy > 3) walk.push_back(KEY_S);
        if (dy < -3) walk.push_back(KEY_W);
    }

    bool onScreen() const {
        return intro || died || nextlevelscreen || timeson || endgame || optionson || invenon || levMapOn || shopon ||
               marioon;
    }

    // A few presses of Escape, Space or Enter, one every few frames, must lead
    // from any screen back to play or the title. False while a try runs.
    bool probe(std::set<int>& down) {
        if (probePress < 0) {
            if (--probeIn > 0 || playOrTitle()) return false;
            probePress = 0;
            probeT = 0;
            probeFrom = screenName();
        }
        if (playOrTitle()) {
            probePress = -1;
            probeIn = 300 + below(1500);
            return false;
        }
        // Some screens ignore keys for a while (the best times after a run,
        // the next-level screen): a press every eight frames, forty at most.
        constexpr int64_t kPresses = 40, kEvery = 8;
        if (probeT++ % kEvery == 0) {
            if (probePress >= kPresses) {
                probeFailed = "from " + probeFrom + ", " + std::to_string(kPresses) +
                              " presses of Escape, Space and Enter did not get back to play or the title (now: " +
                              screenName() + ")";
                probePress = -1;
                probeIn = 300 + below(1500);
                return false;
            }
            // Each press one of the three at random: a fixed cycle could keep
            // reopening the same menu entry (Escape out of help, Space into it).
            // The player may have moved them on the controls screen: the bound ones.
            const auto& back = bindingOf("back").keys;
            const auto& confirm = bindingOf("confirm").keys;
            const int way[] = {back.front(), confirm.front(), confirm.back()};
            down.insert(way[below(3)]);
            probePress++;
        }
        return true;
    }

    // What the screens player presses on a screen: more of the menu's own
    // keys, so that every entry, sub-screen and dialog is reached.
    void screenKeys(std::set<int>& down, std::set<int>& padDown, InputFrame& f) {
        // In the menu itself: walk to an entry picked at random and choose it,
        // so that every sub-screen and dialog is reached, not just the top rows.
        const bool subScreen = optionson && menuScreenOpen();
        const bool menuOnly = optionson && !subScreen;
        // On a sub-screen or dialog: a moment's look, then one way out, chosen
        // among every key and button that may close it or the whole menu.
        if (subScreen) {
            if (subDwell < 0) subDwell = 10 + below(40);
            if (--subDwell > 0) return;
            subDwell = -1;
            const int64_t way = below(16);
            if (way == 0) down.insert(KEY_Y);
            else if (way < 4) down.insert(KEY_ESCAPE);
            else if (way < 6) down.insert(KEY_SPACE);
            else if (way < 7) down.insert(KEY_ENTER);
            else if (way < 8) down.insert(KEY_N);
            else if (way < 10) padDown.insert(6);
            else if (way < 13) padDown.insert(15);
            else if (way < 15) padDown.insert(7);
            else f.focusLost = true;
            if (!pad && way >= 8 && way < 15) pad = true;  // the pad comes in for its button
            return;
        }
        if (menuOnly && !chance(6)) {
            if (menuTarget < 0) menuTarget = below(17);
            if (menuStepT > 0) {
                menuStepT--;
                return;
            }
            menuStepT = 14;
            if (optionnum != menuTarget) {
                if (pad && chance(2)) padDown.insert(3);
                else down.insert(KEY_DOWN);
            } else {
                if (pad && chance(2)) padDown.insert(7);
                else down.insert(KEY_SPACE);
                menuTarget = -1;
            }
            return;
        }
        static const int keys[] = {KEY_SPACE, KEY_ENTER, KEY_UP, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_LEFT, KEY_RIGHT,
                                   KEY_W,     KEY_S,     KEY_A,  KEY_D,    KEY_Y,    KEY_N,    KEY_ESCAPE, KEY_TAB,
                                   KEY_RIGHT_CONTROL};
        if (chance(4)) down.insert(keys[below(sizeof keys / sizeof keys[0])]);
        if (pad && chance(12)) {
            static const int buttons[] = {1, 2, 3, 4, 5, 6, 7, 12, 15, 3, 3, 7};
            padDown.insert(buttons[below(12)]);
        }
        if (chance(40)) {
            mouse = {static_cast<float>(below(scrW32 > 0 ? scrW32 : 1)), static_cast<float>(below(scrH32 > 0 ? scrH32 : 1))};
            if (chance(2)) f.mousePressed.push_back(MOUSE_BUTTON_LEFT);
        }
    }

    InputFrame next() {
        std::set<int> down;
        std::set<int> padDown;
        InputFrame f;

        // Now and then a gamepad comes and goes (its loss mid-play opens the menu).
        if (chance(screens ? 8000 : 4000)) pad = !pad;
        if (screens) {
            if (chance(2500)) f.focusLost = true;
            f.axisX = driftX;
            f.axisY = driftY;
        }

        if (screens && probe(down)) {
            // A try to get back to play: nothing else is pressed meanwhile.
        } else if (screens && onScreen()) {
            screenKeys(down, padDown, f);
            seeking = false;
            intentT = 0;
        } else if (onScreen()) {
            // Menus, flow screens, the shop and the bonus game read their own
            // keys: press one now and then, hold arrows in the bonus game.
            static const int keys[] = {KEY_SPACE, KEY_ENTER, KEY_UP,   KEY_DOWN, KEY_LEFT,
                                       KEY_RIGHT, KEY_W,     KEY_S,    KEY_A,    KEY_D,
                                       KEY_SPACE, KEY_ENTER, KEY_DOWN, KEY_ESCAPE, KEY_TAB};
            if (chance(marioon ? 2 : 5)) down.insert(keys[below(sizeof keys / sizeof keys[0])]);
            if (marioon && chance(2)) down.insert(chance(2) ? KEY_RIGHT : KEY_LEFT);
            // The overlays opened in play close again soon, so most frames are play.
            if ((levMapOn || invenon) && chance(30)) down.insert(levMapOn ? KEY_RIGHT_CONTROL : KEY_TAB);
            if (optionson && chance(30)) down.insert(KEY_ESCAPE);
            if (pad && chance(30)) {
                static const int buttons[] = {1, 2, 3, 4, 5, 6, 7, 12, 15};
                padDown.insert(buttons[below(9)]);
            }
            if (optionson && chance(60)) {
                mouse = {static_cast<float>(below(scrW32 > 0 ? scrW32 : 1)),
                         static_cast<float>(below(scrH32 > 0 ? scrH32 : 1))};
                if (chance(3)) f.mousePressed.push_back(MOUSE_BUTTON_LEFT);
            }
            seeking = false;
            intentT = 0;
        } else {
            // A new room: the old target lies in the room left behind.
            if (roomNum != lastRoom || levelnum != lastLevel) intentT = 0;
            lastRoom = roomNum;
            lastLevel = levelnum;
            if (--intentT <= 0) {
                seeking = pickTarget();
                if (!seeking) randomWalk();
                intentT = 30 + below(240);
                stuckT = 0;
            }
            if (seeking) steer();
            // Blocked by a wall or a block: wander a little, then seek again.
            if (std::abs(pl.cnt.x - lastPos.x) + std::abs(pl.cnt.y - lastPos.y) < 0.01f && !walk.empty()) {
                if (++stuckT > 20) {
                    seeking = false;
                    randomWalk();
                    intentT = 15 + below(60);
                    stuckT = 0;
                }
            } else {
                stuckT = 0;
            }
            lastPos = pl.cnt;
            for (int k : walk) down.insert(k);
            if (chance(8)) down.insert(KEY_SPACE);
            if (chance(screens ? 300 : 900)) down.insert(KEY_TAB);
            if (chance(screens ? 300 : 900)) down.insert(KEY_RIGHT_CONTROL);
            if (chance(screens ? 150 : 1500)) down.insert(KEY_ESCAPE);
            if (screens && pad && chance(400)) padDown.insert(chance(3) ? 15 : chance(2) ? 5 : 6);
            if (pad && chance(3)) {
                // The stick instead of the keys, with a little noise.
                f.axisX = static_cast<float>(below(201) - 100) / 100.0f;
                f.axisY = static_cast<float>(below(201) - 100) / 100.0f;
                if (chance(10)) padDown.insert(chance(2) ? 7 : 12);
                if (chance(1000)) padDown.insert(chance(2) ? 5 : 6);
                if (chance(2000)) padDown.insert(15);
            }
        }
        // A key pressed two frames running would be a hold; release first.
        for (int k : down) {
            f.keysDown.push_back(k);
            if (!held.count(k)) f.keysPressed.push_back(k);
        }
        f.padPresent = pad;
        if (pad) {
            for (int b : padDown) {
                f.padDown.push_back(b);
                if (!padHeld.count(b)) f.padPressed.push_back(b);
            }
        }
        f.mouse = mouse;
        // Presses need a release in between, so a key held for a swing lets go.
        held = down;
        if (held.count(KEY_SPACE) && chance(2)) held.erase(KEY_SPACE);
        padHeld = padDown;
        return f;
    }
};

// The graphics driver (Mesa's *_dri.so) is unloaded when the window closes,
// before the leak check runs at exit, so what it leaks shows up as an unknown
// module that no suppression can name. Pinning it keeps its name in the report
// for tests/lsan.supp to match; nothing of ours is hidden by this.
void keepGraphicsDriverLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const std::string name = info->dlpi_name ? info->dlpi_name : "";
            if (name.size() > 7 && name.find("_dri.so") != std::string::npos)
                dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

// ---------------------------------------------------------------- one program, as the game starts it

// How the recorded run ended, so --verify can check the recording.
void recordEnd() { inputRecordEnd(died ? "died" : endgame ? "won" : "quit", levelnum, mins, secs, frames); }

struct Coverage {
    int64_t maxLevel = 0, rooms = 0, deaths = 0, levelsLeft = 0, wins = 0, quits = 0, playFrames = 0;
    bool shop = false, bonus = false, options = false, map = false, inventory = false, boss = false;
};

void startProgram(const SoakOptions& o, uint64_t seed, int practice, const std::string& fixture,
                  const std::vector<std::string>& give, bool first) {
    if (!first) {
        // A fresh launch: what the game loaded is released, every value is
        // put back, and start-up runs again.
        unload();
        resetState();
    }
    inputReset();
    exitRequested = false;
    init();
    setScreenSize(o.winW, o.winH);
    seedRandom(seed);
    practiceLevel = practice;
    initialWindow();
    if (!fixture.empty()) applyfixture(fixture);
    giveitems(give);
    inputUseScript(true);
}

}  // namespace

int main(int argc, char** argv) {
    SoakOptions o;
    if (!parseArgs(argc, argv, o)) {
        std::fputs(usage, stderr);
        return 2;
    }
    std::signal(SIGSEGV, onCrash);
    std::signal(SIGFPE, onCrash);
    std::signal(SIGABRT, onCrash);
#ifdef QH_HAVE_SANITIZER_API
    __sanitizer_set_death_callback(onSanitizerDeath);
#endif

    // The soak's own settings and best times: the player it plays presses
    // every option and must not change the files beside the game.
    const auto dir = std::filesystem::temp_directory_path() / ("qh_soak_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string settingsFile = (dir / "st.000").string();
    timesPath = (dir / "sc.000").string();
    settingsPath = settingsFile.c_str();

    SetTraceLogLevel(LOG_ERROR);
    if (!o.headless) {
        InitWindow(o.winW, o.winH, "QUENTHOLLOW - soak");
        if (!IsWindowReady()) {
            std::fprintf(stderr, "qh_soak: could not open a window (run it under xvfb-run, or give --headless)\n");
            return 2;
        }
        keepGraphicsDriverLoaded();
    }
    ChangeDirectory(GetApplicationDirectory());
    if (!o.headless) {
        quietAlsa();
        InitAudioDevice();
        SetTargetFPS(0);
    }

    const auto t0 = std::chrono::steady_clock::now();
    int64_t total = 0;
    bool first = true;
    for (uint64_t seed = o.firstSeed; seed <= o.lastSeed; seed++) {
        nowSeed = seed;
        Bot bot(seed, o.screens);
        // Unless told otherwise, seeds cycle through the places a random
        // walk seldom reaches by itself: a normal run, a practice run at every
        // level (the last is the boss room), the shop, and the bonus game.
        int practice = 0;
        std::string fixture = o.fixture;
        std::vector<std::string> give = o.give;
        if (o.practice >= 0) {
            practice = o.practice;
        } else if (!o.fixture.empty()) {
            practice = static_cast<int>(seed % (kLastPracticeLevel + 1));
        } else {
            // The screens player also starts at the level exit, at the victory
            // and one hit from death, to reach the screens that end a level or a run.
            static const char* const endings[] = {"exit", "win", "frail"};
            const int scenes = kLastPracticeLevel + 3 + (o.screens ? 3 : 0);
            const int scene = static_cast<int>(seed % static_cast<uint64_t>(scenes));
            if (scene <= kLastPracticeLevel) {
                practice = scene;
            } else if (scene == kLastPracticeLevel + 1) {
                fixture = "shop";
            } else if (scene == kLastPracticeLevel + 2) {
                practice = 2;
                give.push_back("mario");
            } else {
                fixture = endings[scene - (kLastPracticeLevel + 3)];
            }
        }
        if (o.giveRandom && practice > 0) {
            // Items are a practice aid only: a normal run gets none.
            const int64_t n = bot.below(9);
            for (int64_t i = 0; i < n; i++) give.push_back(itemkinds()[static_cast<size_t>(bot.below(itemKindCount))].name);
        }
        // Each seed starts from no files of the player's, so that
        // "--seed S --frames F" reproduces a breach whatever seeds ran before.
        std::filesystem::remove(settingsFile);
        std::filesystem::remove(timesPath);
        startProgram(o, seed, practice, fixture, give, first);
        if (first && !o.recordPath.empty()) {
            std::string err;
            if (!inputStartRecording(o.recordPath, seed, err)) {
                std::fprintf(stderr, "qh_soak: %s\n", err.c_str());
                return 2;
            }
            inputRecordRun(o.winW, o.winH, practice, fixture, give);
        }
        first = false;

        Coverage cov;
        std::set<int64_t> roomsSeen;
        std::set<std::string> screensSeen;
        xscreenwatch watch;
        screenwatchStart(watch, timesPath);
        bool wasDied = false, wasNext = false, wasEnd = false;
        for (int64_t n = 1; n <= o.frames; n++) {
            nowFrame = n;
            const InputFrame in = bot.next();
            if (o.screens) screenwatchBefore(watch, in);
            inputSetScriptFrame(in);
            stepframe();
            if (!o.headless) EndDrawing();
            if (digestDue(frames)) inputDigest(frames, statedigest());

            std::string broken = checkinvariants();
            if (broken.empty() && o.screens) {
                broken = screenwatchAfter(watch);
                if (broken.empty()) broken = bot.probeFailed;
                screensSeen.insert(screenName());
            }
            if (!broken.empty()) {
                std::fprintf(stderr,
                             "soak: invariant broken at seed %llu, frame %lld (level %lld, room %lld, game frame "
                             "%lld): %s\n",
                             static_cast<unsigned long long>(seed), static_cast<long long>(n),
                             static_cast<long long>(levelnum), static_cast<long long>(roomNum),
                             static_cast<long long>(frames), broken.c_str());
                std::fprintf(stderr, "soak: reproduce with: qh_soak --seed %llu --frames %lld\n",
                             static_cast<unsigned long long>(seed), static_cast<long long>(n));
                return 1;
            }
            if (o.trace > 0 && n % o.trace == 0)
                std::printf("soak: frame %lld level %lld room %lld hero %.0f,%.0f hp %lld%s%s%s%s%s%s%s%s seeking %d "
                            "target %.0f,%.0f\n",
                            static_cast<long long>(n), static_cast<long long>(levelnum),
                            static_cast<long long>(roomNum), static_cast<double>(pl.cnt.x),
                            static_cast<double>(pl.cnt.y), static_cast<long long>(pl.hp), qh::pause ? " pause" : "",
                            intro ? " intro" : "", optionson ? " options" : "", invenon ? " inventory" : "",
                            levMapOn ? " map" : "", died ? " died" : "", timeson ? " times" : "",
                            nextlevelscreen ? " next" : "", bot.seeking ? 1 : 0, static_cast<double>(bot.target.x),
                            static_cast<double>(bot.target.y));
            if (n % 10000 == 0) {
                std::printf("soak: seed %llu frame %lld, every rule held so far\n", static_cast<unsigned long long>(seed),
                            static_cast<long long>(n));
                std::fflush(stdout);
            }
            cov.maxLevel = std::max(cov.maxLevel, levelnum);
            roomsSeen.insert(levelnum * 100 + roomNum);
            cov.deaths += died && !wasDied;
            cov.levelsLeft += nextlevelscreen && !wasNext;
            cov.wins += endgame && !wasEnd;
            wasDied = died, wasNext = nextlevelscreen, wasEnd = endgame;
            cov.shop |= shopon, cov.bonus |= marioon, cov.options |= optionson, cov.map |= levMapOn;
            cov.inventory |= invenon, cov.boss |= levelnum == 6 && currentboss() != nullptr;
            cov.playFrames += !qh::pause;
            if (exitRequested) {
                // The player confirmed "exit" in the menu: launch the game again.
                cov.quits++;
                recordEnd();
                inputFinishRecording();
                startProgram(o, seed * 1000003 + static_cast<uint64_t>(n), practice, fixture, give, false);
                screenwatchStart(watch, timesPath);
            }
        }
        recordEnd();
        inputFinishRecording();
        total += o.frames;
        cov.rooms = static_cast<int64_t>(roomsSeen.size());
        std::printf("soak: seed %llu (%s%d%s%s): %lld frames (%lld in play), no breach; reached level %lld, %lld rooms, %lld deaths, "
                    "%lld levels left, %lld wins, %lld quits; seen:%s%s%s%s%s%s\n",
                    static_cast<unsigned long long>(seed), practice ? "practice " : "normal run ", practice,
                    fixture.empty() ? "" : ", fixture ", fixture.c_str(), static_cast<long long>(o.frames), static_cast<long long>(cov.playFrames),
                    static_cast<long long>(cov.maxLevel),
                    static_cast<long long>(cov.rooms), static_cast<long long>(cov.deaths),
                    static_cast<long long>(cov.levelsLeft), static_cast<long long>(cov.wins),
                    static_cast<long long>(cov.quits), cov.options ? " options" : "", cov.map ? " map" : "",
                    cov.inventory ? " inventory" : "", cov.shop ? " shop" : "", cov.bonus ? " bonus" : "",
                    cov.boss ? " boss" : "");
        if (o.screens) {
            std::string seen;
            for (const std::string& name : screensSeen) seen += (seen.empty() ? "" : ", ") + name;
            std::printf("soak: seed %llu screens reached (%zu): %s\n", static_cast<unsigned long long>(seed),
                        screensSeen.size(), seen.c_str());
        }
        std::fflush(stdout);
    }
    const double secs =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("soak: %lld frames over %llu seeds in %.1f s (%.0f frames/s), every rule held\n",
                static_cast<long long>(total), static_cast<unsigned long long>(o.lastSeed - o.firstSeed + 1), secs,
                static_cast<double>(total) / (secs > 0 ? secs : 1));
    unload();
    if (!o.headless) {
        CloseAudioDevice();
        CloseWindow();
    }
    std::filesystem::remove_all(dir);
    return 0;
}
