#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <unistd.h>

#include "game/controls.hpp"
#include "game/frame.hpp"
#include "game/helpers.hpp"
#include "game/input.hpp"
#include "game/state.hpp"
#include "player/player.hpp"
#include "screens/settings.hpp"

namespace qh {

namespace {

const std::string kSettings = (std::filesystem::temp_directory_path() / ("qh_test_controls_" + std::to_string(::getpid()) + "_st.000")).string();

class Controls : public ::testing::Test {
protected:
    void SetUp() override {
        resetState();
        init();
        setScreenSize(1280, 720);
        seedRandom(21);
        makeplayer();
        upPlayerRec();
        pl.imgWalkX = 935;
        pl.imgAtkX = 735;
        level.assign(1, xroom{});
        inputUseScript(true);
        savedPath = settingsPath;
        settingsPath = kSettings.c_str();
        std::filesystem::remove(kSettings);
    }
    void TearDown() override {
        inputReset();
        settingsPath = savedPath;
        std::filesystem::remove(kSettings);
    }
    // One frame of input as the frame loop runs it: presence, then inp.
    void frame(const InputFrame& f) {
        inputSetScriptFrame(f);
        inputBeginFrame(++n);
        checkcontroller();
        inp();
    }
    const char* savedPath = nullptr;
    int64_t n = 0;
};

InputFrame keys(std::initializer_list<int> down, std::initializer_list<int> pressed = {}) {
    InputFrame f;
    f.keysDown = down;
    f.keysPressed = pressed;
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

// The overlay flags the Escape key and the buttons juggle.
struct Flags {
    bool options, exit, shop, map, inven, credits, help, times, paused;
    bool operator==(const Flags&) const = default;
};

Flags readFlags() { return {optionson, exiton, shopon, levMapOn, invenon, creditson, helpon, timeson, pause}; }

void setFlags(const Flags& f) {
    optionson = f.options, exiton = f.exit, shopon = f.shop, levMapOn = f.map, invenon = f.inven;
    creditson = f.credits, helpon = f.help, timeson = f.times, pause = f.paused;
}

std::ostream& operator<<(std::ostream& o, const Flags& f) {
    return o << "options " << f.options << " exit " << f.exit << " shop " << f.shop << " map " << f.map << " inven "
             << f.inven << " credits " << f.credits << " help " << f.help << " times " << f.times << " pause " << f.paused;
}

}  // namespace

// Switching away during play stops the game in the options menu; the menu
// stays until the player closes it, and a loss while something else already
// holds the game changes nothing.
TEST_F(Controls, FocusLossDuringPlayOpensTheOptions) {
    InputFrame lost;
    lost.focusLost = true;
    pause = false;
    frame(lost);
    EXPECT_TRUE(optionson);
    EXPECT_TRUE(pause);
    for (int i = 0; i < 120; i++) frame(keys({KEY_D}));
    EXPECT_TRUE(optionson) << "coming back does not close the menu";
    EXPECT_TRUE(pause);
    frame(keys({KEY_ESCAPE}, {KEY_ESCAPE}));
    EXPECT_FALSE(optionson);
    EXPECT_FALSE(pause);

    struct Case { const char* what; bool* flag; };
    for (const Case& c : {Case{"intro", &intro}, Case{"inventory", &invenon}, Case{"death screen", &died}}) {
        optionson = false;
        pause = true;
        *c.flag = true;
        frame(lost);
        EXPECT_FALSE(optionson) << c.what;
        *c.flag = false;
    }
}

TEST_F(Controls, WalkingByKeys) {
    // Keys held → movement of the centre and the facing left behind.
    struct Case { const char* what; std::initializer_list<int> held; float dx, dy; int64_t direc; };
    const Case cases[] = {
        {"W", {KEY_W}, 0, -4, 1},
        {"Up", {KEY_UP}, 0, -4, 1},
        {"S", {KEY_S}, 0, 4, 3},
        {"Down", {KEY_DOWN}, 0, 4, 3},
        {"A", {KEY_A}, -4, 0, 4},
        {"Left", {KEY_LEFT}, -4, 0, 4},
        {"D", {KEY_D}, 4, 0, 2},
        {"Right", {KEY_RIGHT}, 4, 0, 2},
        {"W+D diagonal", {KEY_W, KEY_D}, 4, -4, 2},
        {"S+A diagonal", {KEY_S, KEY_A}, -4, 4, 4},
        {"A+D cancel, right wins", {KEY_A, KEY_D}, 0, 0, 2},
        {"W+S cancel, down wins", {KEY_W, KEY_S}, 0, 0, 3},
        {"Up+S mix of arrows and letters", {KEY_UP, KEY_S}, 0, 0, 3},
    };
    for (const Case& c : cases) {
        pl.cnt = cnt;
        upPlayerRec();
        pl.direc = 0;
        frame(keys(c.held));
        EXPECT_FLOAT_EQ(pl.cnt.x, cnt.x + c.dx) << c.what;
        EXPECT_FLOAT_EQ(pl.cnt.y, cnt.y + c.dy) << c.what;
        EXPECT_EQ(pl.direc, c.direc) << c.what;
        EXPECT_TRUE(pl.move) << c.what;
        EXPECT_FLOAT_EQ(pl.crec.x + pl.crec.width / 2, pl.cnt.x) << c.what << ": rectangles follow";
    }
    frame(keys({}));
    EXPECT_FALSE(pl.move);
}

TEST_F(Controls, RefusedStepStillTurnsTheHero) {
    // A wall right against the collision box on the right.
    xblok wall;
    wall.rec = Rectangle{pl.crec.x + pl.crec.width + 2, 0, 16, 720};
    level[0].walls.push_back(wall);
    pl.direc = 1;
    frame(keys({KEY_D}));
    EXPECT_FLOAT_EQ(pl.cnt.x, cnt.x);
    EXPECT_EQ(pl.direc, 2);
    EXPECT_TRUE(pl.move);
    // Both diagonal steps are tested against the box of the frame's start.
    frame(keys({KEY_D, KEY_S}));
    EXPECT_FLOAT_EQ(pl.cnt.x, cnt.x);
    EXPECT_FLOAT_EQ(pl.cnt.y, cnt.y + 4);
    EXPECT_EQ(pl.direc, 2);
}

TEST_F(Controls, SwordSwing) {
    frame(keys({}, {KEY_SPACE}));
    EXPECT_TRUE(pl.atk);
    EXPECT_EQ(pl.atkTimer, 20);
    EXPECT_FLOAT_EQ(pl.img.x, 735);
    EXPECT_EQ(keypressT, 30);

    // Pressing again mid-swing does not restart it, but keypressT is set anew.
    pl.atkTimer = 9;
    keypressT = 0;
    pl.img.x = 799;
    frame(keys({KEY_D}, {KEY_SPACE}));
    EXPECT_EQ(pl.atkTimer, 9);
    EXPECT_FLOAT_EQ(pl.img.x, 799);
    EXPECT_EQ(keypressT, 30);
    // Walking during a swing moves but runs no walk animation.
    EXPECT_FLOAT_EQ(pl.cnt.x, cnt.x + 4);
    EXPECT_FALSE(pl.move);
}

TEST_F(Controls, NothingWhilePausedEscapingOrSliding) {
    struct Case { const char* what; bool paused, escape, slide; bool attacks; };
    const Case cases[] = {
        {"paused", true, false, false, false},
        {"escaping", false, true, false, false},
        {"sliding: attack yes, walk no", false, false, true, true},
    };
    for (const Case& c : cases) {
        pl.cnt = cnt;
        upPlayerRec();
        pl.atk = false;
        pl.atkTimer = 0;
        pause = c.paused;
        pl.escape = c.escape;
        pl.slide = c.slide;
        frame(keys({KEY_W, KEY_D}, {KEY_SPACE}));
        EXPECT_FLOAT_EQ(pl.cnt.x, cnt.x) << c.what;
        EXPECT_FLOAT_EQ(pl.cnt.y, cnt.y) << c.what;
        EXPECT_EQ(pl.atk, c.attacks) << c.what;
    }
}

TEST_F(Controls, GamepadWalksAndSwingsOnlyWhileAllowed) {
    struct Case { const char* what; InputFrame in; float dx, dy; bool attacks; };
    const Case cases[] = {
        {"stick right", pad({}, {}, 0.3f, 0), 4, 0, false},
        {"stick up-left", pad({}, {}, -1, -0.01f), -4, -4, false},
        // A radial dead zone of a quarter of full deflection: a worn stick at rest stays put.
        {"stick resting off centre", pad({}, {}, 0.2f, -0.1f), 0, 0, false},
        {"stick just inside the dead zone", pad({}, {}, 0.17f, 0.17f), 0, 0, false},
        {"stick just past the dead zone", pad({}, {}, 0.18f, 0.18f), 4, 4, false},
        {"d-pad down", pad({3}), 0, 4, false},
        {"d-pad up and right", pad({1, 2}), 4, -4, false},
        {"face down swings", pad({}, {7}), 0, 0, true},
        {"right trigger swings", pad({}, {12}), 0, 0, true},
    };
    for (bool allowed : {true, false}) {
        for (const Case& c : cases) {
            pl.cnt = cnt;
            upPlayerRec();
            pl.atk = false;
            pl.atkTimer = 0;
            contolleron = allowed;
            frame(c.in);
            EXPECT_EQ(useController, allowed) << c.what;
            EXPECT_FLOAT_EQ(pl.cnt.x, cnt.x + (allowed ? c.dx : 0)) << c.what << " allowed " << allowed;
            EXPECT_FLOAT_EQ(pl.cnt.y, cnt.y + (allowed ? c.dy : 0)) << c.what << " allowed " << allowed;
            EXPECT_EQ(pl.atk, allowed && c.attacks) << c.what << " allowed " << allowed;
        }
    }
    // With a pad in use the keyboard still walks and animates.
    contolleron = true;
    InputFrame both = pad({});
    both.keysDown = {KEY_A};
    frame(both);
    EXPECT_TRUE(pl.move);
    EXPECT_EQ(pl.direc, 4);
}

TEST_F(Controls, GamepadSwitchAndUnplugging) {
    // A switched-off pad stays off however long it stays plugged in.
    contolleron = false;
    for (int i = 0; i < 5; i++) frame(pad({}));
    EXPECT_FALSE(useController);
    EXPECT_FALSE(contolleron);
    // ...and unplugging it during play stops nothing: it was not in use.
    frame(InputFrame{});
    EXPECT_FALSE(pause);
    EXPECT_FALSE(optionson);

    // A pad in use, unplugged during play.
    contolleron = true;
    frame(pad({}));
    ASSERT_TRUE(useController);
    frame(InputFrame{});
    EXPECT_FALSE(useController);
    // The game stops in the options menu, the pad switched off there.
    EXPECT_TRUE(pause);
    EXPECT_TRUE(optionson);
    EXPECT_EQ(optionnum, 0);
    EXPECT_FALSE(contolleron);

    // Unplugged while paused: nothing until play resumes.
    setFlags({});
    optionson = false;
    contolleron = true;
    frame(pad({}));
    levMapOn = true;
    pause = true;
    frame(InputFrame{});
    EXPECT_FALSE(optionson);
    EXPECT_TRUE(controllerDisconnect);
    levMapOn = false;
    pause = false;
    frame(InputFrame{});
    EXPECT_TRUE(optionson);
    EXPECT_TRUE(pause);
}

TEST_F(Controls, EscapeRows) {
    //                              options exit  shop   map    inven  credit help   times  pause
    struct Case { const char* what; Flags before; Flags after; };
    const Case cases[] = {
        {"close the options", {true, false, false, false, false, false, false, false, true}, {}},
        {"close the exit dialog only", {true, true, false, false, false, false, false, false, true},
         {true, false, false, false, false, false, false, false, true}},
        {"leave the shop", {false, false, true, false, false, false, false, false, true}, {}},
        {"close the map", {false, false, false, true, false, false, false, false, true}, {}},
        {"close the inventory", {false, false, false, false, true, false, false, false, true}, {}},
        {"close the credits", {true, false, false, false, false, true, false, false, true},
         {true, false, false, false, false, false, false, false, true}},
        {"close the help", {true, false, false, false, false, false, true, false, true},
         {true, false, false, false, false, false, false, false, true}},
        // The restart lands in the intro; the same press must not open the menu there.
        {"close the best times", {false, false, false, false, false, false, false, true, true},
         {false, false, false, false, false, false, false, false, true}},
        {"open the options", {}, {true, false, false, false, false, false, false, false, true}},
        {"two overlays: nothing", {false, false, true, true, false, false, false, false, true},
         {false, false, true, true, false, false, false, false, true}},
        {"credits and help: back to the menu", {true, false, false, false, false, true, true, false, true},
         {true, false, false, false, false, false, false, false, true}},
        {"exit flag without options: nothing", {false, true, false, false, false, false, false, false, false},
         {false, true, false, false, false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        setFlags(c.before);
        intro = false;  // closing the best times restarts the run into the intro
        shopExitY = 500;
        pl.cnt = cnt;
        optionsChange = false;
        optionnum = 3;
        frame(keys({}, {KEY_ESCAPE}));
        EXPECT_EQ(readFlags(), c.after) << c.what;
        if (c.before.shop && !c.after.shop) {
            EXPECT_FLOAT_EQ(pl.cnt.y, 500) << c.what;
            EXPECT_FLOAT_EQ(pl.crec.y + pl.crec.height / 2, 500) << c.what;
        }
        if (c.after.options && !c.before.options) {
            EXPECT_EQ(optionnum, 0) << c.what;
        }
    }

    // Escape belongs to the flow screens and the bonus game while they run.
    for (bool* screen : {&died, &marioon, &nextlevelscreen}) {
        setFlags({false, false, false, true, false, false, false, false, true});
        *screen = true;
        frame(keys({}, {KEY_ESCAPE}));
        EXPECT_TRUE(levMapOn);
        *screen = false;
    }
}

TEST_F(Controls, ClosingTheOptionsSavesOnlyWhatChanged) {
    setFlags({true, false, false, false, false, false, false, false, true});
    optionsChange = false;
    frame(keys({}, {KEY_ESCAPE}));
    EXPECT_FALSE(std::filesystem::exists(kSettings));
    setFlags({true, false, false, false, false, false, false, false, true});
    optionsChange = true;
    frame(keys({}, {KEY_ESCAPE}));
    EXPECT_TRUE(std::filesystem::exists(kSettings));
}

TEST_F(Controls, IntroOptionsToggle) {
    intro = true;
    pause = true;
    frame(keys({KEY_D}, {KEY_ESCAPE}));
    EXPECT_TRUE(optionson);
    EXPECT_TRUE(pause);
    EXPECT_FLOAT_EQ(pl.cnt.x, cnt.x) << "no walking on the intro";

    // Open options close on Escape, saving a change; the intro stays paused.
    optionson = true;
    optionsChange = true;
    frame(keys({}, {KEY_ESCAPE}));
    EXPECT_FALSE(optionson);
    EXPECT_TRUE(pause);
    EXPECT_TRUE(std::filesystem::exists(kSettings));

    // The pad's right face button closes them too.
    optionson = true;
    optionsChange = false;
    frame(pad({}, {6}));
    EXPECT_FALSE(optionson);
    EXPECT_TRUE(pause);
    EXPECT_FALSE(levMapOn) << "the intro ends input before the map button";
}

TEST_F(Controls, OverlayKeysAndButtons) {
    // Tab and Right Control toggle with pause following; each needs the others
    // closed.
    frame(keys({}, {KEY_TAB}));
    EXPECT_TRUE(invenon && pause);
    frame(keys({}, {KEY_RIGHT_CONTROL}));
    EXPECT_FALSE(levMapOn);
    frame(keys({}, {KEY_TAB}));
    EXPECT_FALSE(invenon || pause);
    frame(keys({}, {KEY_RIGHT_CONTROL}));
    EXPECT_TRUE(levMapOn && pause);
    frame(keys({}, {KEY_RIGHT_CONTROL}));
    EXPECT_FALSE(levMapOn || pause);

    // The right face button, first matching row.
    struct Case { const char* what; Flags before; Flags after; };
    const Case cases[] = {
        {"open the map", {}, {false, false, false, true, false, false, false, false, true}},
        {"close the map", {false, false, false, true, false, false, false, false, true}, {}},
        {"close the options", {true, false, false, false, false, false, false, false, true}, {}},
        {"close the inventory", {false, false, false, false, true, false, false, false, true}, {}},
        {"close the best times", {true, false, false, false, false, false, false, true, true},
         {true, false, false, false, false, false, false, false, true}},
        {"close the help", {true, false, false, false, false, false, true, false, true},
         {true, false, false, false, false, false, false, false, true}},
        {"close the credits", {true, false, false, false, false, true, false, false, true},
         {true, false, false, false, false, false, false, false, true}},
        {"shop open: nothing", {false, false, true, false, false, false, false, false, true},
         {false, false, true, false, false, false, false, false, true}},
    };
    for (const Case& c : cases) {
        setFlags(c.before);
        frame(pad({}, {6}));
        EXPECT_EQ(readFlags(), c.after) << c.what;
    }

    // The top face button opens the inventory, but not over the map.
    setFlags({});
    frame(pad({}, {5}));
    EXPECT_TRUE(invenon && pause);
    setFlags({false, false, false, true, false, false, false, false, true});
    frame(pad({}, {5}));
    EXPECT_FALSE(invenon);

    // The menu button closes open options and opens closed ones.
    setFlags({true, false, false, false, false, false, false, false, true});
    frame(pad({}, {15}));
    EXPECT_FALSE(optionson || pause);
    optionnum = 5;
    optionsChange = true;
    frame(pad({}, {15}));
    EXPECT_TRUE(optionson && pause);
    EXPECT_EQ(optionnum, 0);
    EXPECT_FALSE(optionsChange);

    // Escape and the menu button in one frame toggle once: the options open.
    setFlags({});
    InputFrame both = pad({}, {15});
    both.keysPressed = {KEY_ESCAPE};
    frame(both);
    EXPECT_TRUE(optionson && pause);
}

}  // namespace qh
