#include "screens/options.hpp"

#include <cmath>
#include <cstdio>

#include "game/audio.hpp"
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

// raylib gamepad buttons of pad 0 the menu reads.
constexpr int padUp = 1, padRight = 2, padDown = 3, padLeft = 4, padFaceDown = 7, padTrigger2 = 12;

// A light push only: a full sideways push of the stick is taken for a slip
// while the thumb rests on it, so the dialogs ignore it. The band starts past
// the dead zone, where a resting stick never reaches.
constexpr float kLightPush = 0.5f;

bool lightPush(float v) { return v > kStickDeadZone && v < kLightPush; }

bool drawing() { return IsWindowReady(); }

void text(const std::string& s, int32_t x, int32_t y, int32_t size, Color col) {
    if (drawing()) DrawText(s.c_str(), x, y, size, col);
}

int32_t measure(const std::string& s, int32_t size) { return drawing() ? MeasureText(s.c_str(), size) : 0; }

void centred(const std::string& s, int32_t top, int32_t size, Color col) {
    text(s, static_cast<int32_t>(cnt.x) - measure(s, size) / 2, top, size, col);
}

void fillBlack() {
    if (drawing()) DrawRectangle(0, 0, scrW32, scrH32, BLACK);
}

bool confirmPressed() {
    return inKeyPressed(KEY_SPACE) || inPadPressed(padFaceDown) || inPadPressed(padTrigger2);
}

int32_t titleTop() { return static_cast<int32_t>(levY) + txU; }
int32_t labelX() { return static_cast<int32_t>(cnt.x - bsU7); }

// Help and credits share one layout: a title and lines from the top.
void drawLines(const char* title, const std::vector<std::string>& lines, size_t gapBefore) {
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
    const int32_t tw = measure(title, txU5);
    const int32_t titleY = static_cast<int32_t>(cnt.y) - txU8;
    text(title, static_cast<int32_t>(cnt.x) - tw / 2, titleY, txU5, WHITE);

    const float cellW = bsU3, cellH = bsU2;
    const float x0 = exitLayout ? static_cast<float>(static_cast<int32_t>(cnt.x) - tw / 2) : cnt.x - bsU3;
    const float y = static_cast<float>(static_cast<int32_t>(cnt.y) + txU6 - txU8);
    const Rectangle left{x0, y, cellW, cellH}, right{x0 + bsU3, y, cellW, cellH};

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

    const float sx = menuStickX();
    const bool leftOn = inKeyPressed(KEY_A) || (arrowsToo && inKeyPressed(KEY_LEFT)) || lightPush(-sx) ||
                        inPadDown(padLeft);
    const bool rightOn = !leftOn && (inKeyPressed(KEY_D) || (arrowsToo && inKeyPressed(KEY_RIGHT)) ||
                                     lightPush(sx) || inPadDown(padRight));
    if ((leftOn || rightOn) && optionT == 0) {
        optionT = fps / 5;
        exitLR = !exitLR;
    }

    if (inKeyPressed(KEY_Y)) {
        yes();
        return;
    }
    if (inKeyPressed(KEY_N)) flag = false;
}

void restartYes() {
    // The menu closes here without passing the key handler: keep what changed.
    if (optionsChange) savesettings();
    restartgame();
    closeMenuScreen();
    optionson = false;
}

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
        default: return nullptr;
    }
}

void moveSelection() {
    const float sy = menuStickY();
    const bool upOn = inKeyPressed(KEY_W) || inKeyPressed(KEY_UP) || sy < 0 || inPadDown(padUp);
    const bool downOn = inKeyPressed(KEY_S) || inKeyPressed(KEY_DOWN) || sy > 0 || inPadDown(padDown);
    if (!(upOn || downOn) || optionT != 0) return;
    optionT = fps / 5;
    if (upOn) optionnum = optionnum <= 0 ? optionCount - 1 : optionnum - 1;
    else optionnum = optionnum >= optionCount - 1 ? 0 : optionnum + 1;
}

void adjustSelection() {
    if (optionnum != 8 && optionnum != 9) return;
    const float sx = menuStickX();
    const bool rightOn = inKeyPressed(KEY_D) || inKeyPressed(KEY_RIGHT) || sx > 0 || inPadDown(padRight);
    const bool leftOn = !rightOn && (inKeyPressed(KEY_A) || inKeyPressed(KEY_LEFT) || sx < 0 || inPadDown(padLeft));
    if (!(rightOn || leftOn) || optionT != 0) return;
    optionT = fps / 5;
    optionAdjust(optionnum, rightOn ? 1 : -1);
    optionsChange = true;
}

void drawMenu() {
    moveSelection();

    const int32_t x = labelX();
    if (drawing()) {
        const Rectangle bar{static_cast<float>(x) - bsU / 2, static_cast<float>(optionRowTop(optionRow(optionnum))) - bsU / 4,
                            17 * bsU, bsU2 - bsU / 4};
        DrawRectangleRec(bar, Fade(picCol(), fadeblink2));
    }
    centred("options", titleTop(), txU5, WHITE);

    const auto& labels = optionLabels();
    const int32_t ox = optionControlX();
    const float siz = static_cast<float>(txtSize);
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

    const int32_t hintTop = optionRowTop(10);
    if (optionnum == 8 || optionnum == 9) text("use left / right to adjust", x, hintTop, txtSize, picCol());
    if (optionnum == 6 && !isController) text("no controller detected", x, hintTop, txtSize, picCol());
    // Beside its own row, right of the switch.
    if (optionnum == 15)
        text("more enemies > game will restart", ox + 2 * txtSize + txU, optionRowTop(optionRow(15)), txtSize,
             picCol());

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
    adjustSelection();
}

}  // namespace

const std::vector<std::string>& optionLabels() {
    static const std::vector<std::string> labels = {
        "hp bars",      "scan lines",  "pixel artifacts",   "bloom 'fuzzy'", "player atk range", "invincible",
        "use controller", "music",     "music track",       "volume - 0 is off", "restart game", "best times",
        "help",         "credits",     "reset times",       "hardcore",      "exit"};
    return labels;
}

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
        "leave this help: Space or " + keyname("options") + " (pad: " + padname("confirm") + ")",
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

int64_t optionRow(int64_t entry) { return entry < 10 ? entry : entry + 1; }

int32_t optionRowTop(int64_t row) {
    const int32_t u = txtSize + txtSize / 2;
    return titleTop() + txU7 + static_cast<int32_t>(row) * u;
}

int32_t optionControlX() { return labelX() + static_cast<int32_t>(levRec.width / 3) - 2 * txtSize; }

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
    if (numType == 1) upvolume();
    return value;
}

void optionAction(int64_t entry) {
    if (bool* v = switchOf(entry); v && entry <= 5) {
        *v = !*v;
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
            exiton = true;
            exitLR = false;
            break;
        default: break;
    }
}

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
    if (confirmPressed()) helpon = false;
}

void drawCredits() {
    drawLines("credits", creditLines(), creditLines().size());
    if (confirmPressed()) creditson = false;
}

void drawrestartconfirm() { dialog("restart", false, true, restartYes, restarton); }
void drawresettimes() { dialog("reset times", false, false, resetYes, resettimes); }
void drawExit() { dialog("exit", true, true, exitYes, exiton); }

void drawOptions() {
    fillBlack();
    if (creditson) drawCredits();
    else if (timeson) drawTimes();
    else if (helpon) drawHelp();
    else if (exiton) drawExit();
    else if (resettimes) drawresettimes();
    else if (restarton) drawrestartconfirm();
    else drawMenu();
}

bool closeMenuScreen() {
    const bool any = creditson || helpon || timeson || exiton || resettimes || restarton;
    creditson = helpon = timeson = exiton = resettimes = restarton = false;
    return any;
}

float menuStickX() { return useController ? inPadStick().x : 0; }
float menuStickY() { return useController ? inPadStick().y : 0; }

void upcursor() {
    if (!IsWindowReady()) return;
    if (optionson && IsCursorHidden()) ShowCursor();
    else if (!optionson && !IsCursorHidden()) HideCursor();
}

}  // namespace qh
