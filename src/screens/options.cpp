/*
 * The options menu and every screen it leads to: a list of switches and two adjusters, the
 * controls screen for rebinding keys and pad buttons, help and credits pages, and yes/no dialogs
 * for restart, reset times and exit. Each frame drawOptions blacks out the screen and draws one of
 * them, picked by a chain of flags in fixed order, with the plain menu last. Choosing a row goes
 * through optionAction, which either flips a switch or raises the flag of a sub-screen;
 * closeMenuScreen lowers all those flags and writes changed bindings. Movement steps only while
 * optionT is zero and then sets it to fps/5, so a held key repeats five times a second. Every draw
 * call is skipped when no window is ready, so the menu's logic also runs without one.
 */
#include "screens/options.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "game/access.hpp"
#include "game/audio.hpp"
#include "game/bindings.hpp"
#include "game/frame.hpp"
#include "game/helpers.hpp"
#include "game/input.hpp"
#include "game/keynames.hpp"
#include "game/state.hpp"
#include "screens/besttimes.hpp"
#include "screens/flow.hpp"
#include "screens/settings.hpp"

namespace qh {

namespace {

// The right trigger confirms whatever the bindings say.
constexpr int padTrigger2 = GAMEPAD_BUTTON_RIGHT_TRIGGER_2;

// A light push only: a full sideways push of the stick is taken for a slip
// while the thumb rests on it, so the dialogs ignore it. The band starts past
// the dead zone, where a resting stick never reaches.
constexpr float kLightPush = 0.5f;

// Both bounds are strict: with the 0.5 limit a push of 0.3 counts and 0.8 does not; callers pass
// the negated stick value to test a push to the left.
bool lightPush(float v) { return v > kStickDeadZone && v < kLightPush; }

bool drawing() { return IsWindowReady(); }

void text(const std::string& s, int32_t x, int32_t y, int32_t size, Color col) {
    if (drawing()) DrawText(s.c_str(), x, y, size, col);
}

// Without a window every width is 0, so centred text starts at cnt.x.
int32_t measure(const std::string& s, int32_t size) { return drawing() ? MeasureText(s.c_str(), size) : 0; }

void centred(const std::string& s, int32_t top, int32_t size, Color col) {
    text(s, static_cast<int32_t>(cnt.x) - measure(s, size) / 2, top, size, col);
}

void fillBlack() {
    if (drawing()) DrawRectangle(0, 0, scrW32, scrH32, BLACK);
}

// Only reads the presses; whether they are consumed is up to each caller.
bool confirmPressed() {
    return actKeyPressed("confirm") || actPadPressed("confirm") || inPadPressed(padTrigger2);
}

int32_t titleTop() { return static_cast<int32_t>(levY) + txU; }
int32_t labelX() { return static_cast<int32_t>(cnt.x - bsU7); }

// Help and credits share one layout: a title and lines from the top.
void drawLines(const char* title, const std::vector<std::string>& lines, size_t gapBefore) {
    // gapBefore adds one empty step before that line's index; a value of lines.size() never
    // matches, so no gap is added. Help passes 7, which puts the gap before the "move:" line.
    centred(title, titleTop(), txU5, WHITE);
    const int32_t x = static_cast<int32_t>(cnt.x - bsU9);
    const int32_t step = txtSize + txU / 4;
    int32_t y = titleTop() + txU7;
    for (size_t i = 0; i < lines.size(); i++) {
        if (i == gapBefore) y += step;
        text(lines[i], x, y, txtSize, WHITE);
        y += step;
    }
}

// A yes/no dialog: "N" in the left cell, "Y" in the right. Returns after the
// first thing that acts so one key press does one thing.
void dialog(const char* title, bool exitLayout, bool arrowsToo, void (*yes)(), bool& flag) {
    // exitLR true means the Y cell is chosen. exitLayout puts the left cell under the title's left
    // edge; otherwise the pair starts bsU3 left of centre and so straddles it.
    const int32_t tw = measure(title, txU5);
    const int32_t titleY = static_cast<int32_t>(cnt.y) - txU8;
    text(title, static_cast<int32_t>(cnt.x) - tw / 2, titleY, txU5, WHITE);

    const float cellW = bsU3, cellH = bsU2;
    const float x0 = exitLayout ? static_cast<float>(static_cast<int32_t>(cnt.x) - tw / 2) : cnt.x - bsU3;
    const float y = static_cast<float>(static_cast<int32_t>(cnt.y) + txU6 - txU8);
    const Rectangle left{x0, y, cellW, cellH}, right{x0 + bsU3, y, cellW, cellH};

    // Confirm acts on the chosen cell and returns before the cells are drawn: Y runs the dialog's
    // action, N lowers its flag, which closes it.
    if (confirmPressed()) {
        if (exitLR) yes();
        else flag = false;
        return;
    }
    if (drawing()) DrawRectangleRec(exitLR ? right : left, exitLR ? GREEN : RED);
    for (const auto& [letter, cell] : {std::pair{"Y", right}, std::pair{"N", left}}) {
        const int32_t lx = static_cast<int32_t>(cell.x + cell.width / 2) - measure(letter, txU3) / 2;
        const int32_t ly = static_cast<int32_t>(cell.y);
        text(letter, lx - 2, ly + 4, txU3, BLACK);
        text(letter, lx, ly + 2, txU3, WHITE);
    }

    // arrowsToo false restricts the keys to each direction's first binding; the stick and pad
    // still count.
    const float sx = menuStickX();
    // The reset dialog takes only each direction's first key.
    auto key = [&](const char* action) {
        return arrowsToo ? actKeyPressed(action) : actFirstKeyPressed(action);
    };
    // Left wins over right in the same frame, and either one flips exitLR rather than setting it,
    // so any sideways step swaps the choice.
    const bool leftOn = key("left") || lightPush(-sx) || actPadDown("left");
    const bool rightOn = !leftOn && (key("right") || lightPush(sx) || actPadDown("right"));
    if ((leftOn || rightOn) && optionT == 0) {
        optionT = fps / 5;
        exitLR = !exitLR;
    }

    // Y and N act whatever cell is chosen; Y runs the action even while N is highlighted.
    if (inKeyPressed(KEY_Y)) {
        yes();
        return;
    }
    if (inKeyPressed(KEY_N)) flag = false;
}

// Options close entirely after the restart, not just this dialog.
void restartYes() {
    // The menu closes here without passing the key handler: keep what changed.
    if (optionsChange) savesettings();
    restartgame();
    closeMenuScreen();
    optionson = false;
}

// Lowering the flag closes the dialog once the times are reset and saved.
void resetYes() {
    resetalltimes();
    resettimes = false;
}

void exitYes() {
    exitgame();
    exiton = false;
}

// The on/off value each switch row shows, or null for rows without one.
bool* switchOf(int64_t entry) {
    switch (entry) {
        case 0: return &hpBarsOn;
        case 1: return &scanlineson;
        case 2: return &artifactson;
        case 3: return &shaderon;
        case 4: return &platkrecon;
        case 5: return &invincible;
        case 6: return &useController;
        case 7: return &musicon;
        case 15: return &hardcore;
        case 17: return &holdToSwing;
        case 18: return &reduceFlashing;
        case 19: return &highContrast;
        default: return nullptr;
    }
}

// Both directions wrap: up from entry 0 goes to the last entry, down from the last goes to 0. Up
// wins when both are pressed.
void moveSelection() {
    const float sy = menuStickY();
    const bool upOn = actKeyPressed("up") || sy < 0 || actPadDown("up");
    const bool downOn = actKeyPressed("down") || sy > 0 || actPadDown("down");
    if (!(upOn || downOn) || optionT != 0) return;
    optionT = fps / 5;
    if (upOn) optionnum = optionnum <= 0 ? optionCount - 1 : optionnum - 1;
    else optionnum = optionnum >= optionCount - 1 ? 0 : optionnum + 1;
}

// Only entry 8 (music track) and entry 9 (volume) take left and right; right wins when both are
// pressed.
void adjustSelection() {
    if (optionnum != 8 && optionnum != 9) return;
    const float sx = menuStickX();
    const bool rightOn = actKeyPressed("right") || sx > 0 || actPadDown("right");
    const bool leftOn = !rightOn && (actKeyPressed("left") || sx < 0 || actPadDown("left"));
    if (!(rightOn || leftOn) || optionT != 0) return;
    optionT = fps / 5;
    optionAdjust(optionnum, rightOn ? 1 : -1);
    optionsChange = true;
}

// The selection moves first, so the highlight bar is drawn on this frame's new row.
void drawMenu() {
    moveSelection();

    const int32_t x = labelX();
    if (drawing()) {
        // optionRow is used so the bar skips the hint row like the labels do.
        const Rectangle bar{static_cast<float>(x) - bsU / 2, static_cast<float>(optionRowTop(optionRow(optionnum))) - bsU / 4,
                            17 * bsU, bsU2 - bsU / 4};
        DrawRectangleRec(bar, Fade(calmCol(), fadeblink2));
    }
    centred("options", titleTop(), txU5, WHITE);

    const auto& labels = optionLabels();
    const int32_t ox = optionControlX();
    const float siz = static_cast<float>(txtSize);
    // onoff never writes the switch; a click is remembered here and applied once after the loop
    // through optionAction, so the row's own rules (saving, restart) still run.
    int64_t clicked = -1;
    for (int64_t i = 0; i < optionCount; i++) {
        const int32_t top = optionRowTop(optionRow(i));
        text(labels[static_cast<size_t>(i)], x, top, txtSize, WHITE);
        if (bool* v = switchOf(i)) {
            if (onoff(ox, top, siz, *v) != *v) clicked = i;
        } else if (i == 8) {
            updownswitch(ox, top, siz, static_cast<float>(bgMusicNum), 2);
        } else if (i == 9) {
            updownswitch(ox, top, siz, volume, 1);
        }
    }

    // Row 10 is kept for these hints; no entry is drawn there.
    const int32_t hintTop = optionRowTop(10);
    if (optionnum == 8 || optionnum == 9) text("use left / right to adjust", x, hintTop, txtSize, calmCol());
    if (optionnum == 6 && !isController) text("no controller detected", x, hintTop, txtSize, calmCol());
    // Beside its own row, right of the switch.
    if (optionnum == 15)
        text("more enemies > game will restart", ox + 2 * txtSize + txU, optionRowTop(optionRow(15)), txtSize,
             calmCol());
    if (optionnum == 16) text("choose your keys and buttons", x, hintTop, txtSize, calmCol());
    if (optionnum == 17) text("hold attack to keep swinging", x, hintTop, txtSize, calmCol());
    if (optionnum == 18) text("softer, slower flashes", x, hintTop, txtSize, calmCol());
    if (optionnum == 19) text("hero and enemies outlined", x, hintTop, txtSize, calmCol());

    // A click on a switch does what choosing its row does, and is kept like it.
    if (clicked >= 0) {
        optionsChange = true;
        optionAction(clicked);
        return;
    }
    if (confirmPressed()) {
        const int64_t entry = optionnum;
        // Set first: the hardcore entry saves and closes within its action.
        optionsChange = true;
        optionAction(entry);
        return;
    }
    // Adjusting runs only when neither a click nor confirm acted this frame.
    adjustSelection();
}


// ---- the controls screen

// Rows: the actions, then the switches kept with them, then "reset to defaults" and "back".
constexpr int64_t kCtlSwitches = 3;
// Same order as ctlSwitch's cases: index 0 is holdToSwing, 1 reduceFlashing, 2 highContrast.
const char* const kCtlSwitchNames[kCtlSwitches] = {"hold to swing", "reduce flashing", "high-contrast hero"};
// A wait for a key ends by itself after this long, so the screen never traps the player.
constexpr int32_t kCtlWaitSeconds = 5;

int64_t ctlActionRows() { return static_cast<int64_t>(actionNames().size()); }
// With N actions: rows 0 to N-1 are actions, N to N+2 the switches, N+3 reset, N+4 back, N+5 rows
// in all.
int64_t ctlRowCount() { return ctlActionRows() + kCtlSwitches + 2; }
int64_t ctlResetRow() { return ctlActionRows() + kCtlSwitches; }
int64_t ctlBackRow() { return ctlResetRow() + 1; }

// Null for action rows, the reset row and the back row, which lets callers tell switch rows apart.
bool* ctlSwitch(int64_t row) {
    switch (row - ctlActionRows()) {
        case 0: return &holdToSwing;
        case 1: return &reduceFlashing;
        case 2: return &highContrast;
        default: return nullptr;
    }
}

int32_t ctlRowTop(int64_t row) { return titleTop() + txU7 + static_cast<int32_t>(row) * (txtSize + txtSize / 2); }
int32_t ctlLabelX() { return static_cast<int32_t>(cnt.x) - bsU10i32 * 2; }
// Key 1, key 2 and the pad button, left to right.
Rectangle ctlCell(int64_t row, int64_t column) {
    const float w = column == 2 ? bsU11 : bsU9;
    const float x = cnt.x - bsU10 + static_cast<float>(column) * (bsU9 + bsU / 2);
    return Rectangle{x, static_cast<float>(ctlRowTop(row)) - 2, w, static_cast<float>(txtSize) + 4};
}

// Underscores become spaces and letters go lower case: "A_B" gives "a b".
std::string lowerName(std::string n) {
    for (char& c : n) {
        if (c == '_') c = ' ';
        else c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return n;
}

// Columns 0 and 1 show the first and second bound key, column 2 the pad button; "-" marks a
// missing key or a button of 0.
std::string ctlCellText(int64_t row, int64_t column) {
    const xbinding& b = bindingOf(actionNames()[static_cast<size_t>(row)]);
    if (column == 2) return b.button ? padButtonName(b.button) : "-";
    const size_t k = static_cast<size_t>(column);
    return k < b.keys.size() ? lowerName(keyName(b.keys[k])) : "-";
}

// The message stays for three seconds; drawControls counts ctlMessageT down.
void ctlSay(const std::string& m) {
    controlstate.ctlMessage = m;
    controlstate.ctlMessageT = fps * 3;
}

// Every press of this frame is the wait's: none acts anywhere else.
void consumeAllPresses() {
    // Takes every key and pad press of this frame out of the input, not only confirm.
    const InputFrame f = inputCurrent();
    for (int k : f.keysPressed) inConsumeKey(k);
    for (int b : f.padPressed) inConsumePad(b);
}

void ctlStartWait(int64_t row, int64_t column) {
    controlstate.ctlRow = row;
    controlstate.ctlColumn = column;
    controlstate.ctlWaiting = true;
    // The wait lasts fps * kCtlWaitSeconds frames unless a press ends it first.
    controlstate.ctlWaitT = fps * kCtlWaitSeconds;
    ctlSay(column == 2 ? "press a pad button" : "press a key");
}

// The cases are tried in order. A key column takes the first key pressed; the pad column needs a
// pad and takes its first button. Any other press, or a left click, ends the wait with nothing
// bound: a key pressed while a pad button is awaited, for example. The countdown only runs on
// frames with no press.
void ctlWait() {
    const std::string& action = actionNames()[static_cast<size_t>(controlstate.ctlRow)];
    const InputFrame& f = inputCurrent();
    std::string said;
    bool done = false;
    if (controlstate.ctlColumn < 2 && !f.keysPressed.empty()) {
        const std::string why = bindKey(action, static_cast<size_t>(controlstate.ctlColumn), f.keysPressed.front());
        // The bind functions return an empty string on success and otherwise a message, which is
        // shown instead.
        said = why.empty() ? action + " bound" : why;
        done = true;
    } else if (controlstate.ctlColumn == 2 && f.padPresent && !f.padPressed.empty()) {
        const std::string why = bindButton(action, f.padPressed.front());
        said = why.empty() ? action + " bound" : why;
        done = true;
    } else if (!f.keysPressed.empty() || !f.padPressed.empty() || inMousePressed(MOUSE_BUTTON_LEFT)) {
        said = "nothing bound";
        done = true;
    } else if (--controlstate.ctlWaitT <= 0) {
        said = "nothing bound";
        done = true;
    }
    if (!done) return;
    controlstate.ctlWaiting = false;
    // The press that ended the wait must not also move the selection or confirm this same frame.
    consumeAllPresses();
    ctlSay(said);
}

// Action rows start a wait in the current column. A switch flip sets controlsChange so closing the
// screen writes the file.
void ctlChoose(int64_t row) {
    if (row < ctlActionRows()) {
        ctlStartWait(row, controlstate.ctlColumn);
    } else if (bool* v = ctlSwitch(row)) {
        *v = !*v;
        controlsChange = true;
    } else if (row == ctlResetRow()) {
        resetBindings();
        ctlSay("today's keys are back");
    } else if (row == ctlBackRow()) {
        closeMenuScreen();
    }
}

// One step per frame: up or down wins over left or right, and left over right. Rows wrap over all
// rows, columns over 0 to 2; the column is kept on rows without cells.
void ctlMove() {
    const float sx = menuStickX(), sy = menuStickY();
    const bool upOn = actKeyPressed("up") || sy < 0 || actPadDown("up");
    const bool downOn = actKeyPressed("down") || sy > 0 || actPadDown("down");
    const bool leftOn = actKeyPressed("left") || sx < 0 || actPadDown("left");
    const bool rightOn = !leftOn && (actKeyPressed("right") || sx > 0 || actPadDown("right"));
    if (!(upOn || downOn || leftOn || rightOn) || optionT != 0) return;
    optionT = fps / 5;
    int64_t& row = controlstate.ctlRow;
    int64_t& col = controlstate.ctlColumn;
    if (upOn) row = row <= 0 ? ctlRowCount() - 1 : row - 1;
    else if (downOn) row = row >= ctlRowCount() - 1 ? 0 : row + 1;
    else if (leftOn) col = col <= 0 ? 2 : col - 1;
    else col = col >= 2 ? 0 : col + 1;
}

// The mouse position through the camera is tested, as the cells are laid out in world space.
bool clicked(Rectangle r) { return CheckCollisionPointRec(mousev2cam, r) && inMousePressed(MOUSE_BUTTON_LEFT); }

}  // namespace

// The rows are drawn first and a mouse choice is only noted; then one thing acts, tried in order:
// an open wait, a mouse choice, confirm, delete, movement. Each returns, so a frame does at most
// one of them.
void drawControls() {
    if (controlstate.ctlMessageT > 0) controlstate.ctlMessageT--;
    centred("controls", titleTop(), txU5, WHITE);
    const int32_t x = ctlLabelX();
    const int64_t sel = controlstate.ctlRow;
    if (drawing()) {
        const float barW = bsU10 * 4 + bsU3;
        const Rectangle bar{static_cast<float>(x) - bsU / 2, static_cast<float>(ctlRowTop(sel)) - bsU / 4, barW,
                            bsU2 - bsU / 4};
        DrawRectangleRec(bar, Fade(calmCol(), fadeblink2 * 0.6f));
    }
    int64_t chosenByMouse = -1;
    for (int64_t row = 0; row < ctlRowCount(); row++) {
        const int32_t top = ctlRowTop(row);
        if (row < ctlActionRows()) {
            text(actionNames()[static_cast<size_t>(row)], x, top, txtSize, WHITE);
            for (int64_t c = 0; c < 3; c++) {
                const Rectangle cell = ctlCell(row, c);
                const bool here = row == sel && c == controlstate.ctlColumn;
                if (drawing()) {
                    // The cell being waited on turns maroon and shows "..." in place of its
                    // binding.
                    DrawRectangleRec(cell, here && controlstate.ctlWaiting ? MAROON : BLACK);
                    DrawRectangleLinesEx(cell, here ? 2 : 1, here ? YELLOW : GRAY);
                }
                text(here && controlstate.ctlWaiting ? "..." : ctlCellText(row, c), static_cast<int32_t>(cell.x) + 4, top,
                     txtSize, WHITE);
                // While a wait is open clicks are ignored, so a click cannot choose another cell
                // mid-wait.
                if (!controlstate.ctlWaiting && clicked(cell)) {
                    controlstate.ctlColumn = c;
                    chosenByMouse = row;
                }
            }
        } else if (bool* v = ctlSwitch(row)) {
            text(kCtlSwitchNames[row - ctlActionRows()], x, top, txtSize, WHITE);
            const int32_t sx = static_cast<int32_t>(ctlCell(row, 1).x);
            if (onoff(sx, top, static_cast<float>(txtSize), *v) != *v && !controlstate.ctlWaiting) chosenByMouse = row;
        } else {
            const char* label = row == ctlResetRow() ? "reset to defaults" : "back";
            text(label, x, top, txtSize, WHITE);
            const Rectangle r{static_cast<float>(x), static_cast<float>(top), bsU10, static_cast<float>(txtSize)};
            if (!controlstate.ctlWaiting && clicked(r)) chosenByMouse = row;
        }
    }
    // The message line sits one text unit below the last row.
    const int32_t hintTop = ctlRowTop(ctlRowCount()) + txU;
    if (controlstate.ctlMessageT > 0 || controlstate.ctlWaiting)
        text(controlstate.ctlMessage, x, hintTop, txtSize, controlstate.ctlWaiting ? YELLOW : calmCol());
    else if (sel < ctlActionRows())
        text("confirm: rebind   delete: clear a key", x, hintTop, txtSize, GRAY);

    if (controlstate.ctlWaiting) {
        ctlWait();
        return;
    }
    if (chosenByMouse >= 0) {
        controlstate.ctlRow = chosenByMouse;
        ctlChoose(chosenByMouse);
        return;
    }
    if (confirmPressed()) {
        consumeConfirm();
        ctlChoose(sel);
        return;
    }
    // Delete clears a key unless the player has bound it to an action.
    for (int k : {KEY_DELETE, KEY_BACKSPACE}) {
        // A delete or backspace key bound to any action is left to that action. Otherwise the
        // first of the two pressed clears the selected key column of an action row; the pad column
        // cannot be cleared this way.
        bool bound = false;
        for (const xbinding& b : controlstate.binds)
            bound = bound || std::find(b.keys.begin(), b.keys.end(), k) != b.keys.end();
        if (!bound && inKeyPressed(k) && sel < ctlActionRows() && controlstate.ctlColumn < 2) {
            const std::string why = clearKey(actionNames()[static_cast<size_t>(sel)],
                                             static_cast<size_t>(controlstate.ctlColumn));
            ctlSay(why.empty() ? "key cleared" : why);
            return;
        }
    }
    ctlMove();
}

namespace {
}  // namespace

// Each label's index is its entry number, as used by switchOf, optionAction, moveSelection and
// drawMenu.
const std::vector<std::string>& optionLabels() {
    static const std::vector<std::string> labels = {
        "hp bars",      "scan lines",  "pixel artifacts",   "bloom 'fuzzy'", "player atk range", "invincible",
        "use controller", "music",     "music track",       "volume - 0 is off", "restart game", "best times",
        "help",         "credits",     "reset times",       "hardcore",      "controls",  "hold to swing",
        "reduce flashing", "high-contrast hero", "exit"};
    return labels;
}

// The returned vector is the same object on every call; its contents are replaced, so an earlier
// reference sees the new text.
const std::vector<std::string>& helpLines() {
    // Rebuilt on every call: the controls are named by keynames.
    static std::vector<std::string> lines;
    lines = {
        "five levels, then a boss: fight, avoid traps,",
        "break blocks for power ups",
        "one room of each level holds the exit, marked",
        "by a flashing 'exit': walk onto it to go on",
        "the map: green you, blue visited, magenta shop,",
        "yellow exit (once found, or with the map item),",
        "red not visited yet",
        "move: " + controlname("move"),
        "attack: " + controlname("attack"),
        "inventory: " + controlname("inventory"),
        "map: " + controlname("map"),
        "options: " + controlname("options"),
        "quit at once: " + controlname("quit"),
        "leave this help: " + keyname("confirm") + " or " + keyname("options") + " (pad: " + padname("confirm") + ")",
    };
    return lines;
}

const std::vector<std::string>& creditLines() {
    static const std::vector<std::string> lines = {
        "quenthollow",
        "design, code, art and sound",
        "by the quenthollow developers",
        "sprites and sounds made by our own tools",
        "",
        "built on open-source software:",
        "raylib - zlib licence",
        "SDL2 - zlib licence",
        "libogg and libvorbis - BSD-3-Clause",
        "nlohmann/json - MIT licence",
        "",
        "tested and measured with:",
        "GoogleTest - BSD-3-Clause",
        "Google Benchmark - Apache-2.0",
        "",
        "thank you to everyone",
        "who builds and shares these",
        "thank you for playing",
    };
    return lines;
}

// Entries 0 to 9 use rows 0 to 9; from entry 10 on each entry moves down one row to leave row 10
// for hints: entry 15 draws on row 16.
int64_t optionRow(int64_t entry) { return entry < 10 ? entry : entry + 1; }

int32_t optionRowTop(int64_t row) {
    // Twenty-two rows (the hint row among them) fit a 720-pixel screen.
    const int32_t u = txtSize + txtSize / 3;
    return titleTop() + txU7 + static_cast<int32_t>(row) * u;
}

// Switch and adjuster column: a third of the room's width right of the labels, pulled back two
// text sizes.
int32_t optionControlX() { return labelX() + static_cast<int32_t>(levRec.width / 3) - 2 * txtSize; }

// Draws a two-cell switch: green in the right cell when on, red in the left when off. A click
// inside returns the flipped value without changing anything; otherwise the value comes back as
// given.
bool onoff(int32_t x32, int32_t y32, float siz, bool name) {
    const Rectangle r{static_cast<float>(x32), static_cast<float>(y32), 2 * siz, siz};
    if (drawing()) {
        DrawRectangleRec(r, BLACK);
        if (name) DrawRectangleRec(Rectangle{r.x + siz, r.y, siz, siz}, GREEN);
        else DrawRectangleRec(Rectangle{r.x, r.y, siz, siz}, RED);
        DrawRectangleLinesEx(r, 1, WHITE);
    }
    if (CheckCollisionPointRec(mousev2cam, r) && inMousePressed(MOUSE_BUTTON_LEFT)) return !name;
    return name;
}

// Type 1 shows the value in tenths: a volume of 0.7 prints "7". Other types print with %g: track 2
// prints "2". The value is returned as given.
float updownswitch(int32_t x32, int32_t y32, float siz, float value, int numType) {
    const Rectangle r{static_cast<float>(x32), static_cast<float>(y32), 3 * siz, siz};
    char buf[32];
    if (numType == 1) std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(value) * 10);
    else std::snprintf(buf, sizeof buf, "%g", static_cast<double>(value));
    if (drawing()) {
        DrawRectangleRec(r, BLACK);
        DrawRectangleRec(Rectangle{r.x, r.y, siz - 2, siz}, RED);
        DrawRectangleRec(Rectangle{r.x + 2 * siz + 2, r.y, siz - 2, siz}, GREEN);
        DrawRectangleLinesEx(r, 1, WHITE);
        const int32_t w = MeasureText(buf, txtSize);
        DrawText(buf, x32 + static_cast<int32_t>(3 * siz) / 2 - w / 2, y32 + 1, txtSize, WHITE);
    }
    // For the volume row upvolume runs on each frame the row is drawn.
    if (numType == 1) upvolume();
    return value;
}

void optionAction(int64_t entry) {
    // Entries 0 to 5 are plain switches that live with the settings.
    if (bool* v = switchOf(entry); v && entry <= 5) {
        *v = !*v;
        return;
    }
    // Kept in controls.cfg with the bindings.
    if (bool* v = switchOf(entry); v && entry >= 17 && entry <= 19) {
        *v = !*v;
        controlsChange = true;
        return;
    }
    switch (entry) {
        case 6:
            // Without a pad there is nothing to switch on.
            if (isController) {
                useController = !useController;
                contolleron = useController;
            } else {
                useController = contolleron = false;
            }
            break;
        case 7:
            if (musicon) turnmusicoff();
            else turnmusicon();
            break;
        // The destructive dialogs always open on "N": a Y chosen in an
        // earlier dialog must not carry over to a single confirm press.
        case 10:
            restarton = true;
            exitLR = false;
            break;
        case 11: timeson = true; break;
        case 12: helpon = true; break;
        case 13: creditson = true; break;
        case 14:
            resettimes = true;
            exitLR = false;
            break;
        // The hardcore switch takes effect at once: the flag flips, settings are written, a new
        // run starts and the options close.
        case 15:
            hardcore = !hardcore;
            // The restart closes the menu behind the key handler's back: save now.
            optionsChange = true;
            savesettings();
            restartgame();
            closeMenuScreen();
            optionson = false;
            break;
        case 16:
            // The controls screen opens on the first action's first key column with no wait and no
            // message.
            controlson = true;
            controlstate.ctlRow = controlstate.ctlColumn = 0;
            controlstate.ctlWaiting = false;
            controlstate.ctlMessage.clear();
            break;
        case kExitEntry:
            exiton = true;
            exitLR = false;
            break;
        default: break;
    }
}

// Volume moves in tenths and is rounded after each step, so 0.3 plus 0.1 lands on 0.4 exactly. It
// rises only while below 1 and is clamped at 0 going down.
void optionAdjust(int64_t entry, int direction) {
    if (entry == 8) {
        changetrack(direction);
    } else if (entry == 9) {
        // Whole tenths, so that repeated steps land on the values the file keeps.
        if (direction > 0) {
            if (volume < 1) volume = std::round((volume + 0.1f) * 10) / 10;
        } else {
            if (volume > 0) volume = std::round((volume - 0.1f) * 10) / 10;
            if (volume < 0) volume = 0;
        }
        upvolume();
    }
}

void drawHelp() {
    drawLines("help", helpLines(), 7);
    // Confirm is the only way out handled here.
    if (confirmPressed()) helpon = false;
}

void drawCredits() {
    drawLines("credits", creditLines(), creditLines().size());
    if (confirmPressed()) creditson = false;
}

// Restart and exit take any key of each direction; reset times only the first ones, and only exit
// aligns its cells under the title.
void drawrestartconfirm() { dialog("restart", false, true, restartYes, restarton); }
void drawresettimes() { dialog("reset times", false, false, resetYes, resettimes); }
void drawExit() { dialog("exit", true, true, exitYes, exiton); }

// The flags are checked in this order, so if several are raised the earliest one's screen is
// drawn.
void drawOptions() {
    fillBlack();
    if (controlson) drawControls();
    else if (creditson) drawCredits();
    else if (timeson) drawTimes();
    else if (helpon) drawHelp();
    else if (exiton) drawExit();
    else if (resettimes) drawresettimes();
    else if (restarton) drawrestartconfirm();
    else drawMenu();
}

bool menuScreenOpen() { return creditson || helpon || timeson || exiton || resettimes || restarton || controlson; }

// Returns whether any sub-screen was open, so a caller can tell a closed screen from a press that
// had nothing to close.
bool closeMenuScreen() {
    const bool any = menuScreenOpen();
    // The bindings are written when their screen closes with a change.
    if (controlson && controlsChange) savecontrols();
    // An open wait for a key is dropped with the screen.
    controlstate.ctlWaiting = false;
    creditson = helpon = timeson = exiton = resettimes = restarton = controlson = false;
    return any;
}

// With the controller switched off the stick reads 0 and moves nothing.
float menuStickX() { return useController ? inPadStick().x : 0; }
float menuStickY() { return useController ? inPadStick().y : 0; }

// The cursor shows while the options are open and hides otherwise; it is only switched when its
// state differs.
void upcursor() {
    if (!IsWindowReady()) return;
    if (optionson && IsCursorHidden()) ShowCursor();
    else if (!optionson && !IsCursorHidden()) HideCursor();
}

}  // namespace qh
