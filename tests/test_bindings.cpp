#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>

#include "game/bindings.hpp"
#include "game/controls.hpp"
#include "game/files.hpp"
#include "game/frame.hpp"
#include "game/helpers.hpp"
#include "game/input.hpp"
#include "game/keynames.hpp"
#include "game/state.hpp"
#include "player/player.hpp"
#include "screens/options.hpp"
#include "screens/settings.hpp"
#include "world_fixture.hpp"

namespace qh {

namespace {

class Bindings : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("qh_bindings_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        settingsFile = (dir / "st.000").string();
        savedSettings = settingsPath;
        settingsPath = settingsFile.c_str();
        fresh();
    }
    // A world in play with today's keys, and no controls file.
    void fresh() {
        std::filesystem::remove((dir / "controls.cfg"));
        resetState();
        init();
        setScreenSize(1280, 720);
        seedRandom(29);
        makeplayer();
        upPlayerRec();
        pl.imgWalkX = 935;
        pl.imgAtkX = 735;
        level.assign(1, xroom{});
        intro = false;
        pause = false;
        inputUseScript(true);
    }
    void TearDown() override {
        inputReset();
        settingsPath = savedSettings;
        std::filesystem::remove_all(dir);
    }
    void frame(const InputFrame& f) { menuLoopFrame(f, n); }
    std::string cfg() {
        std::string text, err;
        return readWholeFile(controlsPath(), text, err) ? text : "";
    }
    std::filesystem::path dir;
    std::string settingsFile;
    const char* savedSettings = nullptr;
    int64_t n = 0;
};

InputFrame keyPress(int key) {
    InputFrame f;
    f.keysDown = {key};
    f.keysPressed = {key};
    return f;
}

InputFrame padPress(int button) {
    InputFrame f;
    f.padPresent = true;
    f.padDown = {button};
    f.padPressed = {button};
    return f;
}

// What one press of an action does in play, seen on the world.
struct Effect {
    const char* action;
    bool (*done)();
};
const Effect kEffects[] = {
    {"up", [] { return pl.cnt.y < cnt.y; }},
    {"down", [] { return pl.cnt.y > cnt.y; }},
    {"left", [] { return pl.cnt.x < cnt.x; }},
    {"right", [] { return pl.cnt.x > cnt.x; }},
    {"attack", [] { return pl.atk; }},
    {"inventory", [] { return invenon; }},
    {"map", [] { return levMapOn; }},
    {"back", [] { return optionson; }},
};

}  // namespace

// Each action rebound to a key and a button no default uses: the new ones
// act through the game's own input path, the old ones no longer do.
TEST_F(Bindings, EachActionActsThroughItsBoundKeyAndButtonOnly) {
    const int newKey[] = {KEY_I, KEY_K, KEY_J, KEY_L, KEY_F, KEY_Q, KEY_M, KEY_P};
    const int newButton[] = {GAMEPAD_BUTTON_LEFT_TRIGGER_1, GAMEPAD_BUTTON_LEFT_TRIGGER_2, GAMEPAD_BUTTON_LEFT_THUMB,
                             GAMEPAD_BUTTON_RIGHT_THUMB,    GAMEPAD_BUTTON_RIGHT_FACE_LEFT, GAMEPAD_BUTTON_MIDDLE,
                             GAMEPAD_BUTTON_RIGHT_TRIGGER_1, GAMEPAD_BUTTON_MIDDLE_LEFT};
    for (size_t i = 0; i < std::size(kEffects); i++) {
        const Effect& e = kEffects[i];
        for (int way = 0; way < 4; way++) {
            fresh();
            const xbinding old = bindingOf(e.action);
            ASSERT_EQ(bindKey(e.action, 0, newKey[i]), "") << e.action;
            ASSERT_EQ(bindButton(e.action, newButton[i]), "") << e.action;
            // The second default key (an arrow) stays; take it off so the old key is gone.
            if (bindingOf(e.action).keys.size() > 1) ASSERT_EQ(clearKey(e.action, 1), "");
            const bool expect = way == 0 || way == 2;
            InputFrame f = way == 0 ? keyPress(newKey[i])
                           : way == 1 ? keyPress(old.keys[0])
                           : way == 2 ? padPress(newButton[i])
                                      : padPress(old.button);
            frame(f);
            static const char* ways[] = {"new key", "old key", "new button", "old button"};
            EXPECT_EQ(e.done(), expect) << e.action << " by " << ways[way];
        }
    }
}

// Confirm on a screen, and the shop's moves, read the bindings too.
TEST_F(Bindings, ScreensConfirmWithTheBoundKey) {
    ASSERT_EQ(bindKey("confirm", 0, KEY_C), "");
    ASSERT_EQ(bindKey("confirm", 1, KEY_V), "");
    optionson = helpon = true;
    pause = true;
    frame(keyPress(KEY_SPACE));
    EXPECT_TRUE(helpon) << "space no longer confirms";
    frame(keyPress(KEY_C));
    EXPECT_FALSE(helpon);
    EXPECT_TRUE(optionson) << "only the help screen closed";
}

// A key of another action is refused with a reason and nothing changes; the
// sword and the screens' confirm may share; moving a key between an action's
// own slots swaps them.
TEST_F(Bindings, ConflictsAreRefusedNeverDoubled) {
    struct Case {
        const char* what;
        const char* action;
        size_t slot;
        int key;
        const char* refusal;  // "" when bound
    };
    const Case cases[] = {
        {"up takes left's A", "up", 0, KEY_A, "a is taken by left"},
        {"map takes back's Escape", "map", 0, KEY_ESCAPE, "escape is taken by back"},
        {"inventory takes attack's Space", "inventory", 0, KEY_SPACE, "space is taken by attack"},
        {"attack takes confirm's Enter", "attack", 1, KEY_ENTER, ""},
        {"END quits the game", "attack", 0, KEY_END, "end is kept by the game"},
        {"F11 switches the window", "up", 1, KEY_F11, "f11 is kept by the game"},
        {"a free key", "map", 1, KEY_M, ""},
    };
    for (const Case& c : cases) {
        resetBindings();
        const std::vector<xbinding> before = controlstate.binds;
        EXPECT_EQ(bindKey(c.action, c.slot, c.key), c.refusal) << c.what;
        if (*c.refusal) {
            for (size_t i = 0; i < before.size(); i++)
                EXPECT_EQ(controlstate.binds[i].keys, before[i].keys) << c.what << ": " << before[i].name;
        } else {
            EXPECT_EQ(bindingOf(c.action).keys[c.slot], c.key) << c.what;
        }
    }
    resetBindings();
    EXPECT_EQ(bindButton("inventory", GAMEPAD_BUTTON_RIGHT_FACE_RIGHT), "right face right is taken by map");
    EXPECT_EQ(bindButton("attack", GAMEPAD_BUTTON_RIGHT_TRIGGER_2), "right trigger 2 is kept by the game");
    EXPECT_EQ(bindingOf("inventory").button, GAMEPAD_BUTTON_RIGHT_FACE_UP);
    EXPECT_EQ(bindKey("up", 0, KEY_UP), "");
    EXPECT_EQ(bindingOf("up").keys, (std::vector<int>{KEY_UP, KEY_W})) << "own keys swap slots";
    EXPECT_EQ(clearKey("attack", 0), "attack keeps one key");
}

// What the file writes it reads back to the same bindings and options; a
// missing file means the defaults.
TEST_F(Bindings, FileRoundTripAndMissingFile) {
    ASSERT_EQ(bindKey("attack", 1, KEY_J), "");
    ASSERT_EQ(bindKey("up", 0, KEY_I), "");
    ASSERT_EQ(bindButton("map", GAMEPAD_BUTTON_LEFT_TRIGGER_1), "");
    holdToSwing = highContrast = true;
    savecontrols();
    const std::string text = cfg();
    EXPECT_NE(text.find("attack = SPACE, J\n"), std::string::npos) << text;
    EXPECT_NE(text.find("pad.map = LEFT_TRIGGER_1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("hold_to_swing = on\n"), std::string::npos) << text;
    EXPECT_TRUE(std::filesystem::exists(controlsPath()));
    EXPECT_EQ(std::filesystem::path(controlsPath()).parent_path(), std::filesystem::path(settingsFile).parent_path());
    const std::vector<xbinding> kept = controlstate.binds;

    resetState();
    settingsPath = settingsFile.c_str();
    makecontrols();
    ASSERT_EQ(controlstate.binds.size(), kept.size());
    for (size_t i = 0; i < kept.size(); i++) {
        EXPECT_EQ(controlstate.binds[i].keys, kept[i].keys) << kept[i].name;
        EXPECT_EQ(controlstate.binds[i].button, kept[i].button) << kept[i].name;
    }
    EXPECT_TRUE(holdToSwing && highContrast && !reduceFlashing);
    EXPECT_EQ(controlsText(), text);

    std::filesystem::remove(controlsPath());
    makecontrols();
    EXPECT_EQ(bindingOf("attack").keys, (std::vector<int>{KEY_SPACE}));
    EXPECT_FALSE(holdToSwing);
}

// Each bad line is skipped with its reason, and its action keeps the default
// while the good lines around it still count.
TEST_F(Bindings, BadLinesAreSkippedWithTheirReason) {
    struct Case {
        const char* line;
        const char* reason;
    };
    const Case cases[] = {
        {"jump = J", "unknown action 'jump'"},
        {"attack = SPACEBAR", "unknown key 'SPACEBAR'"},
        {"pad.attack = Z_BUTTON", "unknown button 'Z_BUTTON'"},
        {"attack = J, K, L", "at most two keys"},
        {"attack = J, j", "named twice"},
        {"attack =", "attack needs a key"},
        {"attack J", "no '='"},
        {"attack = END", "kept by the game"},
        {"pad.attack = RIGHT_TRIGGER_2", "kept by the game"},
        {"attack = W", "bound twice (with up)"},
        {"pad.attack = RIGHT_FACE_UP", "bound twice (with inventory)"},
        {"hold_to_swing = maybe", "takes on or off"},
        {"attack = J\nattack = K", "given twice"},
        {"attack = J, \xff\xfe", "unknown key"},
    };
    for (const Case& c : cases) {
        const std::string text = std::string("map = M\n") + c.line + "\n";
        std::vector<std::string> complaints;
        readControlsText(text, complaints);
        ASSERT_EQ(complaints.size(), 1u) << c.line;
        EXPECT_NE(complaints[0].find(c.reason), std::string::npos) << c.line << " -> " << complaints[0];
        EXPECT_EQ(bindingOf("map").keys, (std::vector<int>{KEY_M})) << c.line << ": the good line counts";
        if (std::string(c.line).rfind("attack = J\n", 0) == 0) continue;
        EXPECT_EQ(bindingOf("attack").keys, (std::vector<int>{KEY_SPACE})) << c.line;
        EXPECT_EQ(bindingOf("attack").button, GAMEPAD_BUTTON_RIGHT_FACE_DOWN) << c.line;
    }
    std::vector<std::string> complaints;
    readControlsText(std::string("attack = ") + std::string(300, 'J') + "\n", complaints);
    ASSERT_EQ(complaints.size(), 1u);
    EXPECT_NE(complaints[0].find("too long"), std::string::npos);
    // Names take any case, and blanks and comments are nothing.
    complaints.clear();
    readControlsText("# mine\n\n  Attack =  j , Space \r\nPAD.ATTACK = right_face_left\n", complaints);
    EXPECT_TRUE(complaints.empty());
    EXPECT_EQ(bindingOf("attack").keys, (std::vector<int>{KEY_J, KEY_SPACE}));
    EXPECT_EQ(bindingOf("attack").button, GAMEPAD_BUTTON_RIGHT_FACE_LEFT);
    // A swap written out in full reads back whole, whatever the line order.
    complaints.clear();
    readControlsText("up = A\nleft = W\n", complaints);
    EXPECT_TRUE(complaints.empty()) << complaints.front();
    EXPECT_EQ(bindingOf("up").keys, (std::vector<int>{KEY_A}));
    EXPECT_EQ(bindingOf("left").keys, (std::vector<int>{KEY_W}));
}

// Held attack swings again on the first frame the sword is ready; without
// the option only the press swings. The cooldown runs down as the world's
// update runs it, before the keys are read.
TEST_F(Bindings, HoldToSwingSwingsOnTheCooldownsFirstFreeFrame) {
    for (bool hold : {false, true}) {
        for (bool byPad : {false, true}) {
            fresh();
            holdToSwing = hold;
            contolleron = true;
            std::vector<int64_t> swings;
            for (int64_t i = 1; i <= 45; i++) {
                if (pl.atkTimer > 0) pl.atkTimer--;
                InputFrame f = byPad ? padPress(GAMEPAD_BUTTON_RIGHT_FACE_DOWN) : keyPress(KEY_SPACE);
                if (i > 1) f.keysPressed.clear(), f.padPressed.clear();
                const size_t before = sfxPlayed.size();
                frame(f);
                if (sfxPlayed.size() > before) swings.push_back(i);
            }
            const std::vector<int64_t> expected = hold ? std::vector<int64_t>{1, 21, 41} : std::vector<int64_t>{1};
            EXPECT_EQ(swings, expected) << (hold ? "hold" : "no hold") << (byPad ? ", pad" : ", key");
        }
    }
}

// The controls screen: choose a slot, press a key, it is bound; a taken key
// is refused with a message; reset brings today's keys; closing with a
// change writes the file.
TEST_F(Bindings, ControlsScreenBindsRefusesResetsAndSaves) {
    optionson = true;
    pause = true;
    optionnum = 16;
    frame(keyPress(KEY_SPACE));
    ASSERT_TRUE(controlson);
    // Down to attack (row 4), confirm, then J.
    for (int i = 0; i < 4; i++) {
        frame(keyPress(KEY_S));
        for (int k = 0; k < 12; k++) frame(InputFrame{});
    }
    ASSERT_EQ(controlstate.ctlRow, 4);
    frame(keyPress(KEY_SPACE));
    ASSERT_TRUE(controlstate.ctlWaiting);
    frame(keyPress(KEY_ESCAPE));
    EXPECT_EQ(bindingOf("attack").keys, (std::vector<int>{KEY_SPACE}));
    EXPECT_EQ(controlstate.ctlMessage, "escape is taken by back");
    EXPECT_TRUE(controlson) << "the Escape went to the binding, not to closing";
    frame(keyPress(KEY_SPACE));
    frame(keyPress(KEY_J));
    EXPECT_EQ(bindingOf("attack").keys, (std::vector<int>{KEY_J}));
    EXPECT_EQ(cfg(), "") << "nothing written before the screen closes";
    frame(keyPress(KEY_ESCAPE));
    EXPECT_FALSE(controlson);
    EXPECT_TRUE(optionson) << "back to the menu";
    EXPECT_NE(cfg().find("attack = J\n"), std::string::npos) << cfg();

    // A wait with no key ends by itself.
    optionAction(16);
    frame(keyPress(KEY_SPACE));
    ASSERT_TRUE(controlstate.ctlWaiting);
    for (int i = 0; i < 5 * 60 + 1; i++) frame(InputFrame{});
    EXPECT_FALSE(controlstate.ctlWaiting);

    // The reset row, reached upwards from the top: reset, back.
    controlstate.ctlRow = static_cast<int64_t>(actionNames().size()) + 3;
    frame(keyPress(KEY_SPACE));
    EXPECT_EQ(bindingOf("attack").keys, (std::vector<int>{KEY_SPACE}));
    frame(keyPress(KEY_ESCAPE));
    EXPECT_NE(cfg().find("attack = SPACE\n"), std::string::npos) << cfg();
}

// The screens' words for the controls follow the bindings: today's names by
// default, the new key once one is bound.
TEST_F(Bindings, ScreensNameTheBoundKeys) {
    struct Case {
        const char* action;
        const char* today;
        const char* rebound;
    };
    const Case cases[] = {
        {"move", "W A S D", "I A S D"},      {"attack", "Space", "J"},          {"confirm", "Space or Enter", "J or Enter"},
        {"inventory", "Tab", "J"},          {"map", "Right Ctrl", "J"},         {"options", "Escape", "J"},
        {"jump", "W", "I"},
    };
    for (const Case& c : cases) {
        fresh();
        EXPECT_EQ(keyname(c.action), c.today) << c.action;
        const std::string action = std::string(c.action) == "options" ? "back"
                                   : std::string(c.action) == "move" || std::string(c.action) == "jump" ? "up"
                                                                                                     : c.action;
        ASSERT_EQ(bindKey(action, 0, action == "up" ? KEY_I : KEY_J), "") << c.action;
        EXPECT_EQ(keyname(c.action), c.rebound) << c.action;
    }
    fresh();
    EXPECT_EQ(padname("inventory"), "Y");
    ASSERT_EQ(bindButton("inventory", GAMEPAD_BUTTON_LEFT_TRIGGER_1), "");
    EXPECT_EQ(controlname("inventory"), "Tab (pad: LB)");
}

// A replay's bindings lines read back as the bindings text; a file without
// them (recorded before there were bindings) means the defaults.
TEST_F(Bindings, ReplaysCarryTheBindingsInForce) {
    uint64_t seed = 0;
    xreplayinfo info;
    std::vector<xreplayspan> spans;
    std::string err;
    ASSERT_TRUE(parseReplay("quenthollow-replay 3\nseed 4\nctl attack = J\nctl pad.attack = MIDDLE\nf 1 k 74 p 74\n",
                            seed, spans, info, err))
        << err;
    std::vector<std::string> complaints;
    readControlsText(info.controls, complaints);
    EXPECT_TRUE(complaints.empty());
    EXPECT_EQ(bindingOf("attack").keys, (std::vector<int>{KEY_J}));
    EXPECT_EQ(bindingOf("attack").button, GAMEPAD_BUTTON_MIDDLE);
    ASSERT_TRUE(parseReplay("quenthollow-replay 2\nseed 4\nf 1 k 32 p 32\n", seed, spans, info, err)) << err;
    EXPECT_EQ(info.controls, "");
    EXPECT_FALSE(parseReplay("quenthollow-replay 2\nseed 4\nctl attack = J\n", seed, spans, info, err))
        << "bindings lines came with version 3";
}

// Keys changed in the menu during a run are written at the frame they take
// effect, and a playback takes them up at that frame, not before or after.
TEST_F(Bindings, KeysChangedDuringARunReplayFromTheirFrame) {
    inputKeepSession(4);
    inputRecordControls(controlsText());
    for (int64_t f = 1; f <= 3; f++) inputBeginFrame(f);
    optionson = true;  // the menu is open: the player rebinds during frame 4
    inputBeginFrame(4);
    ASSERT_EQ(bindKey("attack", 0, KEY_J), "");
    inputBeginFrame(5);
    optionson = false;
    inputBeginFrame(6);
    const std::string text = inputSessionText("");
    EXPECT_NE(text.find("\nctl attack = SPACE\n"), std::string::npos) << text;
    ASSERT_NE(text.find("\nrebind 5\n"), std::string::npos) << text;
    EXPECT_NE(text.find("ctl attack = J", text.find("\nrebind 5\n")), std::string::npos) << text;
    EXPECT_EQ(text.find("rebind 6"), std::string::npos) << "written once";

    // Played back from today's keys: Space until frame 5, J from it.
    inputReset();
    resetBindings();
    uint64_t seed = 0;
    xreplayinfo info;
    std::string err;
    ASSERT_TRUE(inputLoadReplayText(text, seed, info, err)) << err;
    ASSERT_EQ(info.rebinds.size(), 1u);
    std::vector<std::string> complaints;
    readControlsText(info.controls, complaints);
    for (int64_t f = 1; f <= 4; f++) {
        inputBeginFrame(f);
        EXPECT_EQ(bindingOf("attack").keys.front(), KEY_SPACE) << "frame " << f;
    }
    inputBeginFrame(5);
    EXPECT_EQ(bindingOf("attack").keys.front(), KEY_J);

    // A rebind line without its frame is a malformed file, named by its line.
    std::vector<xreplayspan> spans;
    EXPECT_FALSE(parseReplay("quenthollow-replay 3\nseed 4\nrebind x\n", seed, spans, info, err));
    EXPECT_NE(err.find("line 3"), std::string::npos) << err;
}

}  // namespace qh
