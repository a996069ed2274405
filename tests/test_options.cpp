#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <initializer_list>

#include "game/controls.hpp"
#include "game/files.hpp"
#include "game/frame.hpp"
#include "game/helpers.hpp"
#include "game/input.hpp"
#include "game/state.hpp"
#include "player/player.hpp"
#include "screens/besttimes.hpp"
#include "screens/options.hpp"
#include "screens/settings.hpp"
#include "world_fixture.hpp"

namespace qh {

namespace {

class OptionsMenu : public ::testing::Test {
public:
    // A fresh world, paused in the open menu, as Escape leaves it after the intro.
    static void fresh() {
        resetState();
        init();
        setScreenSize(1280, 720);
        seedRandom(5);
        makeplayer();
        upPlayerRec();
        level.assign(1, xroom{});
        intro = false;
        optionson = true;
        pause = true;
        inputUseScript(true);  // the reset hands input back to the devices
    }
    void SetUp() override {
        fresh();
        dir = std::filesystem::temp_directory_path() / ("qh_options_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        settingsFile = (dir / "st.000").string();
        savedSettings = settingsPath;
        settingsPath = settingsFile.c_str();
        savedTimes = timesPath;
        timesPath = (dir / "sc.000").string();
    }
    void TearDown() override {
        inputReset();
        settingsPath = savedSettings;
        timesPath = savedTimes;
        exitRequested = false;
        std::filesystem::remove_all(dir);
    }
    void frame(const InputFrame& f) { menuLoopFrame(f, n); }
    void idle(int count) {
        for (int i = 0; i < count; i++) frame(InputFrame{});
    }
    // The file's text, or "" when there is none.
    std::string saved() {
        std::string text, err;
        return readWholeFile(settingsFile, text, err) ? text : "";
    }
    std::filesystem::path dir;
    std::string settingsFile, savedTimes;
    const char* savedSettings = nullptr;
    int64_t n = 0;
};

InputFrame press(int key) {
    InputFrame f;
    f.keysPressed = {key};
    f.keysDown = {key};
    return f;
}

InputFrame pad(std::initializer_list<int> down, std::initializer_list<int> pressed = {}, float ax = 0, float ay = 0) {
    InputFrame f;
    f.padPresent = true;
    f.padDown = down;
    f.padPressed = pressed;
    f.axisX = ax;
    f.axisY = ay;
    return f;
}

InputFrame click() {
    InputFrame f;
    f.mousePressed = {MOUSE_BUTTON_LEFT};
    return f;
}

// The middle of entry i's switch, where a click lands.
Vector2 switchCentre(int64_t entry) {
    const float siz = static_cast<float>(txtSize);
    return Vector2{static_cast<float>(optionControlX()) + siz, static_cast<float>(optionRowTop(optionRow(entry))) + siz / 2};
}

}  // namespace

TEST_F(OptionsMenu, EveryWayOfChoosingASwitchFlipsItAndMarksTheChange) {
    struct Setting { int64_t entry; bool* value; };
    const Setting settings[] = {{0, &hpBarsOn},   {1, &scanlineson}, {2, &artifactson},
                                {3, &shaderon},   {4, &platkrecon},  {5, &invincible}, {7, &musicon}};
    struct Way { const char* what; std::function<InputFrame(int64_t)> input; };
    const Way ways[] = {
        {"space", [](int64_t) { return press(KEY_SPACE); }},
        {"pad face down", [](int64_t) { return pad({}, {7}); }},
        {"pad trigger", [](int64_t) { return pad({}, {12}); }},
        {"mouse on the switch", [](int64_t e) { mousev2cam = switchCentre(e); return click(); }},
    };
    for (const Way& w : ways) {
        for (const Setting& s : settings) {
            optionnum = s.entry;
            optionsChange = false;
            const bool before = *s.value;
            frame(w.input(s.entry));
            EXPECT_NE(*s.value, before) << w.what << " entry " << s.entry;
            EXPECT_TRUE(optionsChange) << w.what << " entry " << s.entry;
            EXPECT_TRUE(optionson) << w.what << " entry " << s.entry;
            mousev2cam = Vector2{-100, -100};
        }
    }
    // A click beside every switch changes nothing.
    optionsChange = false;
    mousev2cam = Vector2{switchCentre(0).x + 3 * txtSize, switchCentre(0).y};
    const bool bars = hpBarsOn;
    frame(click());
    EXPECT_EQ(hpBarsOn, bars);
    EXPECT_FALSE(optionsChange);
}

TEST_F(OptionsMenu, AdjustingTrackAndVolume) {
    struct Case { const char* what; InputFrame in; int64_t track; float vol; };
    const Case cases[] = {
        {"D", press(KEY_D), 1, 0.3f},
        {"Right", press(KEY_RIGHT), 1, 0.3f},
        {"stick right", pad({}, {}, 1, 0), 1, 0.3f},
        {"d-pad right", pad({2}), 1, 0.3f},
        {"A", press(KEY_A), 2, 0.1f},
        {"Left", press(KEY_LEFT), 2, 0.1f},
        {"stick left", pad({}, {}, -0.5f, 0), 2, 0.1f},
        {"d-pad left", pad({4}), 2, 0.1f},
    };
    useController = contolleron = true;
    for (const Case& c : cases) {
        for (int64_t entry : {8, 9}) {
            if (c.in.padPresent) frame(pad({}));  // the pad is in use before its stick counts
            bgMusicNum = 0;
            volume = 0.2f;
            optionT = 0;
            optionnum = entry;
            optionsChange = false;
            frame(c.in);
            EXPECT_EQ(bgMusicNum, entry == 8 ? c.track : 0) << c.what;
            EXPECT_FLOAT_EQ(volume, entry == 9 ? c.vol : 0.2f) << c.what;
            EXPECT_TRUE(optionsChange) << c.what;
        }
    }
    // Elsewhere left and right do nothing.
    bgMusicNum = 2;
    optionnum = 3;
    optionsChange = false;
    optionT = 0;
    frame(press(KEY_D));
    EXPECT_EQ(bgMusicNum, 2);
    EXPECT_FALSE(optionsChange);

    // The volume stops at both ends and lands on tenths the file can keep.
    optionnum = 9;
    volume = 0.3f;
    for (int i = 0; i < 15; i++) optionAdjust(9, -1);
    EXPECT_FLOAT_EQ(volume, 0);
    for (int i = 0; i < 15; i++) optionAdjust(9, 1);
    EXPECT_FLOAT_EQ(volume, 1);
    optionsChange = true;
    frame(press(KEY_ESCAPE));
    const std::string text = saved();
    ASSERT_GE(text.size(), 6u);
    EXPECT_EQ(text.substr(text.size() - 6), "2,10,0") << "track 2, volume 10, hardcore off";
}

TEST_F(OptionsMenu, SelectionWrapsAndRepeatsOnlyWhileHeld) {
    struct Case { const char* what; int64_t from; InputFrame in; int64_t to; };
    const Case cases[] = {
        {"W from the top", 0, press(KEY_W), kExitEntry},
        {"Up from the top", 0, press(KEY_UP), kExitEntry},
        {"S from exit", kExitEntry, press(KEY_S), 0},
        {"Down", 4, press(KEY_DOWN), 5},
        {"stick up", 4, pad({}, {}, 0, -1), 3},
        {"stick down", 4, pad({}, {}, 0, 0.5f), 5},
        {"d-pad up", 4, pad({1}), 3},
        {"up and down at once: up", 4, [] { InputFrame f = press(KEY_W); f.keysPressed.push_back(KEY_S); return f; }(), 3},
    };
    useController = contolleron = true;
    for (const Case& c : cases) {
        if (c.in.padPresent) frame(pad({}));  // the pad is in use before its stick counts
        optionT = 0;
        optionnum = c.from;
        frame(c.in);
        EXPECT_EQ(optionnum, c.to) << c.what;
    }

    // Held d-pad: a step every 12 frames. Held key: one step.
    optionT = 0;
    optionnum = 0;
    for (int i = 0; i < 36; i++) frame(pad({3}));
    EXPECT_EQ(optionnum, 3);
    optionT = 0;
    optionnum = 0;
    frame(press(KEY_S));
    InputFrame held;
    held.keysDown = {KEY_S};
    for (int i = 0; i < 35; i++) frame(held);
    EXPECT_EQ(optionnum, 1);
}

TEST_F(OptionsMenu, ControllerSwitchNeedsAPad) {
    optionnum = 6;
    useController = contolleron = true;
    frame(InputFrame{});
    frame(press(KEY_SPACE));  // no pad present
    EXPECT_FALSE(useController);
    EXPECT_FALSE(contolleron);
    frame(press(KEY_SPACE));
    EXPECT_FALSE(useController);

    // With a pad present it follows the switch, and stays as set.
    frame(pad({}));
    frame(pad({}, {7}));
    EXPECT_TRUE(useController && contolleron);
    frame(pad({}, {7}));
    EXPECT_FALSE(useController || contolleron);
    for (int i = 0; i < 5; i++) frame(pad({}));
    EXPECT_FALSE(useController);
}

TEST_F(OptionsMenu, EveryClosingPathKeepsTheChange) {
    struct Path { const char* what; std::function<void(OptionsMenu&)> close; bool closes = true; };
    const Path paths[] = {
        {"escape", [](OptionsMenu& t) { t.frame(press(KEY_ESCAPE)); }},
        {"menu button", [](OptionsMenu& t) { t.frame(pad({}, {15})); }},
        {"pad face right", [](OptionsMenu& t) { t.frame(pad({}, {6})); }},
        {"hardcore", [](OptionsMenu& t) { optionnum = 15; t.frame(press(KEY_SPACE)); }},
        {"restart yes",
         [](OptionsMenu& t) {
             optionnum = 10;
             t.frame(press(KEY_SPACE));
             t.frame(press(KEY_Y));
         }},
        {"exit yes",
         [](OptionsMenu& t) {
             optionnum = kExitEntry;
             t.frame(press(KEY_SPACE));
             t.frame(press(KEY_Y));
         },
         false},
    };
    for (bool byMouse : {false, true}) {
        for (const Path& p : paths) {
            std::filesystem::remove(settingsFile);
            fresh();
            useController = contolleron = true;
            // Reopened menu: the mark is cleared on opening, the change made now.
            optionsChange = false;
            optionnum = 1;
            if (byMouse) {
                mousev2cam = switchCentre(1);
                frame(click());
                mousev2cam = Vector2{-100, -100};
            } else {
                frame(press(KEY_SPACE));
            }
            ASSERT_TRUE(scanlineson) << p.what;
            InputFrame f = pad({});  // a pad stays present, so the menu button counts
            frame(f);
            p.close(*this);
            if (p.closes) {
                EXPECT_FALSE(optionson) << p.what;
            } else {
                EXPECT_TRUE(exitRequested) << p.what;
            }
            const std::string text = saved();
            ASSERT_FALSE(text.empty()) << p.what << (byMouse ? " (mouse)" : "");
            const bool hard = hardcore;
            resetState();
            readSettingsText(text);
            EXPECT_TRUE(scanlineson) << p.what << (byMouse ? " (mouse)" : "");
            EXPECT_EQ(hardcore, hard) << p.what;
        }
    }
}

TEST_F(OptionsMenu, HardcoreRestartsAtOnce) {
    optionnum = 15;
    pl.coins = 40;
    levelnum = 3;
    frame(press(KEY_SPACE));
    EXPECT_TRUE(hardcore);
    EXPECT_FALSE(optionson);
    EXPECT_TRUE(intro) << "a new run starts with its intro";
    EXPECT_EQ(levelnum, 1);
    EXPECT_EQ(pl.coins, 0);
    const std::string text = saved();
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '1');
}

TEST_F(OptionsMenu, DialogsMoveAnswerAndClose) {
    struct Move { const char* what; InputFrame in; bool moves; };
    const Move moves[] = {
        {"full push left", pad({}, {}, -1, 0), false},
        {"full push right", pad({}, {}, 1, 0), false},
        {"light push left", pad({}, {}, -0.35f, 0), true},
        {"light push right", pad({}, {}, 0.35f, 0), true},
        {"d-pad left", pad({4}), true},
        {"d-pad right", pad({2}), true},
        {"A", press(KEY_A), true},
        {"D", press(KEY_D), true},
    };
    struct Dialog { const char* what; bool* flag; bool arrows; };
    const Dialog dialogs[] = {{"restart", &restarton, true}, {"reset times", &resettimes, false}, {"exit", &exiton, true}};
    useController = contolleron = true;
    for (const Dialog& d : dialogs) {
        for (const Move& m : moves) {
            *d.flag = true;
            exitLR = false;
            optionT = 0;
            frame(m.in);
            EXPECT_EQ(exitLR, m.moves) << d.what << ": " << m.what;
            EXPECT_TRUE(*d.flag) << d.what << ": " << m.what;
        }
        exitLR = false;
        optionT = 0;
        frame(press(KEY_LEFT));
        EXPECT_EQ(exitLR, d.arrows) << d.what << ": the arrow keys";
        // N, or confirming on "N", closes without acting.
        frame(press(KEY_N));
        EXPECT_FALSE(*d.flag) << d.what;
        *d.flag = true;
        exitLR = false;
        frame(press(KEY_SPACE));
        EXPECT_FALSE(*d.flag) << d.what;
        EXPECT_TRUE(optionson) << d.what;
    }

    // Reset times, yes: every entry is ten minutes, and the file says so.
    times = {100, 200, 300};
    resettimes = true;
    exitLR = true;
    frame(pad({}, {7}));
    EXPECT_FALSE(resettimes);
    EXPECT_EQ(times, (std::vector<int64_t>{600, 600, 600}));
    std::string text, err;
    ASSERT_TRUE(readWholeFile(timesPath, text, err));
    EXPECT_EQ(parseTimes(text), times);
    EXPECT_FALSE(exitRequested);
    // Exit from the menu opens on "N".
    exitLR = true;
    optionnum = kExitEntry;
    frame(press(KEY_SPACE));
    EXPECT_TRUE(exiton);
    EXPECT_FALSE(exitLR);
}

TEST_F(OptionsMenu, EscapeAndKeysWhileSubScreensAreOpen) {
    // Every sub-screen and dialog goes back to the menu, and the menu's next
    // Escape closes it with nothing left open behind it.
    for (bool* screen : {&helpon, &creditson, &exiton, &restarton, &resettimes, &timeson}) {
        *screen = true;
        frame(press(KEY_ESCAPE));
        EXPECT_FALSE(*screen);
        EXPECT_TRUE(optionson && pause);
    }
    // Best times from the menu: its own key goes back too, without a new run.
    optionnum = 11;
    frame(press(KEY_SPACE));
    ASSERT_TRUE(timeson);
    frame(press(KEY_SPACE));
    EXPECT_FALSE(timeson);
    EXPECT_TRUE(optionson);
    EXPECT_FALSE(intro) << "no new run from the menu's best times";

    // The key that closes a sub-screen does not also choose the entry under it.
    for (int64_t entry : {12, 13}) {
        optionnum = entry;
        frame(press(KEY_SPACE));
        ASSERT_TRUE(helpon || creditson);
        frame(press(KEY_SPACE));
        EXPECT_FALSE(helpon || creditson) << entry << ": closed, and not opened again";
    }
}

namespace {

// A frame of keys with the pad still plugged in, so that the pad's presence
// stays steady while keys and buttons mix.
InputFrame padKey(int key) {
    InputFrame f = press(key);
    f.padPresent = true;
    return f;
}

}  // namespace

// Each sub-screen or dialog, each way of closing the menu, on the title and in
// play: afterwards nothing of the menu is left open, and in play Escape opens
// the options again and the pad's Y opens the inventory.
TEST_F(OptionsMenu, ClosingTheMenuClosesWhatItHolds) {
    struct Screen { const char* what; int64_t entry; bool* flag; };
    const Screen screens[] = {{"restart", 10, &restarton}, {"best times", 11, &timeson}, {"help", 12, &helpon},
                              {"credits", 13, &creditson}, {"reset times", 14, &resettimes}, {"exit", kExitEntry, &exiton}};
    struct Way { const char* what; InputFrame in; };
    const Way ways[] = {{"Escape", padKey(KEY_ESCAPE)}, {"B", pad({}, {6})}, {"menu button", pad({}, {15})}};
    for (bool title : {true, false}) {
        for (const Screen& sc : screens) {
            for (const Way& w : ways) {
                const std::string what = std::string(title ? "title, " : "play, ") + sc.what + ", " + w.what;
                fresh();
                useController = contolleron = true;
                intro = title;
                optionnum = sc.entry;
                frame(padKey(KEY_SPACE));
                ASSERT_TRUE(*sc.flag && optionson) << what;
                for (int i = 0; i < 3 && optionson; i++) frame(w.in);
                EXPECT_FALSE(optionson) << what;
                EXPECT_FALSE(creditson || helpon || timeson || exiton || resettimes || restarton) << what;
                if (title) {
                    // The countdown ends and play begins.
                    intro = false;
                    pause = false;
                }
                EXPECT_FALSE(pause) << what;
                frame(padKey(KEY_ESCAPE));
                EXPECT_TRUE(optionson && pause) << what << ": Escape opens the options in play";
                frame(padKey(KEY_ESCAPE));
                ASSERT_FALSE(optionson) << what;
                frame(pad({}, {5}));
                EXPECT_TRUE(invenon) << what << ": the pad's Y opens the inventory";
            }
        }
    }
}

// The pad's menu button over the best-times screens: from the menu it closes
// everything and play goes on; over the screen after a finished run it is
// refused, so neither a restart in play nor a dead hero in play can follow.
TEST_F(OptionsMenu, TheMenuButtonNeverCostsARun) {
    useController = contolleron = true;
    optionnum = 11;
    frame(padKey(KEY_SPACE));
    ASSERT_TRUE(timeson);
    frame(pad({}, {15}));
    EXPECT_FALSE(optionson || timeson || pause);
    frame(padKey(KEY_SPACE));
    EXPECT_FALSE(intro) << "the confirm swings the sword, it does not restart the run";

    // After a death: the best-times screen, the hero at 0 hit points.
    fresh();
    useController = contolleron = true;
    optionson = false;
    pause = true;
    pl.hp = 0;
    timeson = true;
    besttimesT = 0;
    frame(pad({}, {15}));
    EXPECT_FALSE(optionson) << "the menu does not open over the run's end";
    EXPECT_TRUE(timeson && pause);
    frame(pad({}, {15}));
    EXPECT_TRUE(pause) << "the dead hero never walks again";
    drawTimes();
    frame(pad({}, {7}));
    drawTimes();
    EXPECT_TRUE(intro) << "its own confirm starts the next run";
    EXPECT_GT(pl.hp, 0);
}

// A stick resting a little off centre, as worn sticks do, moves nothing: not
// the selection, not a value row, not a dialog's answer. Past the dead zone
// the menu follows it, and the dialogs take only a light push.
TEST_F(OptionsMenu, ADriftingStickMovesNothing) {
    struct Case { float v; bool menu, dialog; };
    const Case cases[] = {{0, false, false},     {0.03f, false, false}, {-0.03f, false, false},
                          {0.2f, false, false},  {-0.2f, false, false}, {0.3f, true, true},
                          {-0.3f, true, true},   {1, true, false},      {-1, true, false}};
    useController = contolleron = true;
    for (const Case& c : cases) {
        optionnum = 3;
        optionT = 0;
        frame(pad({}, {}, 0, c.v));
        EXPECT_EQ(optionnum != 3, c.menu) << "selection, stick y " << c.v;

        optionnum = 9;
        volume = 0.5f;
        optionT = 0;
        frame(pad({}, {}, c.v, 0));
        EXPECT_EQ(volume != 0.5f, c.menu) << "volume row, stick x " << c.v;

        for (bool* d : {&restarton, &resettimes, &exiton}) {
            *d = true;
            exitLR = false;
            optionT = 0;
            frame(pad({}, {}, c.v, 0));
            EXPECT_EQ(exitLR, c.dialog) << "dialog, stick x " << c.v;
            *d = false;
        }
    }
    // A switched-off pad moves nothing, even pushed all the way.
    contolleron = false;
    frame(pad({}));
    ASSERT_FALSE(useController);
    optionnum = 3;
    optionT = 0;
    frame(pad({}, {}, 0, 1));
    EXPECT_EQ(optionnum, 3);

    // Two seconds of drift in the reset-times dialog, then Space: nothing is wiped.
    contolleron = true;
    frame(pad({}));
    times = {100, 200, 300};
    optionnum = 14;
    frame(padKey(KEY_SPACE));
    ASSERT_TRUE(resettimes);
    for (int i = 0; i < 120; i++) frame(pad({}, {}, 0.03f, -0.03f));
    frame(padKey(KEY_SPACE));
    EXPECT_FALSE(resettimes);
    EXPECT_EQ(times, (std::vector<int64_t>{100, 200, 300}));
}

// The restart and reset-times dialogs open on "N" whatever an earlier dialog
// left selected, so one confirm press never restarts or wipes anything.
TEST_F(OptionsMenu, DestructiveDialogsOpenOnNo) {
    for (int64_t entry : {10, 14}) {
        times = {100, 200, 300};
        // An earlier exit dialog left on "Y".
        optionnum = kExitEntry;
        frame(press(KEY_SPACE));
        optionT = 0;
        frame(press(KEY_D));
        ASSERT_TRUE(exitLR);
        frame(press(KEY_ESCAPE));
        ASSERT_FALSE(exiton);
        optionnum = entry;
        frame(press(KEY_SPACE));
        EXPECT_FALSE(exitLR) << entry;
        frame(press(KEY_SPACE));
        EXPECT_FALSE(restarton || resettimes) << entry;
        EXPECT_EQ(times, (std::vector<int64_t>{100, 200, 300})) << entry;
        EXPECT_FALSE(intro) << entry << ": no restart";
        EXPECT_TRUE(optionson) << entry;
    }
}

}  // namespace qh
