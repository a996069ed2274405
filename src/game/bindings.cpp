/*
 * Links named actions to up to kKeysPerAction keyboard keys and one gamepad button, and moves
 * those bindings between the live controlstate, the options screen and controls.cfg. The input
 * queries look an action up by name in controlstate.binds and pass its keys or button to the input
 * layer. bindKey, bindButton and clearKey edit the live list after checking for reserved and
 * already-owned inputs, and set controlsChange so that savecontrols knows there is something to
 * write. readControlsText parses into a scratch copy of the defaults, undoes clashing lines, and
 * only then replaces controlstate; controlsText writes the same format back out.
 */
#include "game/bindings.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <utility>

#include "game/files.hpp"
#include "game/input.hpp"
#include "screens/settings.hpp"

namespace qh {

namespace {

// One name/code pair, used by both tables; lookups scan them linearly in either direction.
struct xname {
    const char* name;
    int code;
};

// The names are the words controls.cfg uses. A key missing from this table cannot be bound or
// saved: keyName gives it an empty name, and bindKey refuses it.
const xname kKeyNames[] = {
    {"SPACE", 32},
    {"APOSTROPHE", 39},
    {"COMMA", 44},
    {"MINUS", 45},
    {"PERIOD", 46},
    {"SLASH", 47},
    {"ZERO", 48},
    {"ONE", 49},
    {"TWO", 50},
    {"THREE", 51},
    {"FOUR", 52},
    {"FIVE", 53},
    {"SIX", 54},
    {"SEVEN", 55},
    {"EIGHT", 56},
    {"NINE", 57},
    {"SEMICOLON", 59},
    {"EQUAL", 61},
    {"A", 65},
    {"B", 66},
    {"C", 67},
    {"D", 68},
    {"E", 69},
    {"F", 70},
    {"G", 71},
    {"H", 72},
    {"I", 73},
    {"J", 74},
    {"K", 75},
    {"L", 76},
    {"M", 77},
    {"N", 78},
    {"O", 79},
    {"P", 80},
    {"Q", 81},
    {"R", 82},
    {"S", 83},
    {"T", 84},
    {"U", 85},
    {"V", 86},
    {"W", 87},
    {"X", 88},
    {"Y", 89},
    {"Z", 90},
    {"LEFT_BRACKET", 91},
    {"BACKSLASH", 92},
    {"RIGHT_BRACKET", 93},
    {"GRAVE", 96},
    {"ESCAPE", 256},
    {"ENTER", 257},
    {"TAB", 258},
    {"BACKSPACE", 259},
    {"INSERT", 260},
    {"DELETE", 261},
    {"RIGHT", 262},
    {"LEFT", 263},
    {"DOWN", 264},
    {"UP", 265},
    {"PAGE_UP", 266},
    {"PAGE_DOWN", 267},
    {"HOME", 268},
    {"END", 269},
    {"CAPS_LOCK", 280},
    {"SCROLL_LOCK", 281},
    {"NUM_LOCK", 282},
    {"PRINT_SCREEN", 283},
    {"PAUSE", 284},
    {"F1", 290},
    {"F2", 291},
    {"F3", 292},
    {"F4", 293},
    {"F5", 294},
    {"F6", 295},
    {"F7", 296},
    {"F8", 297},
    {"F9", 298},
    {"F10", 299},
    {"F11", 300},
    {"F12", 301},
    {"KP_0", 320},
    {"KP_1", 321},
    {"KP_2", 322},
    {"KP_3", 323},
    {"KP_4", 324},
    {"KP_5", 325},
    {"KP_6", 326},
    {"KP_7", 327},
    {"KP_8", 328},
    {"KP_9", 329},
    {"KP_DECIMAL", 330},
    {"KP_DIVIDE", 331},
    {"KP_MULTIPLY", 332},
    {"KP_SUBTRACT", 333},
    {"KP_ADD", 334},
    {"KP_ENTER", 335},
    {"KP_EQUAL", 336},
    {"LEFT_SHIFT", 340},
    {"LEFT_CONTROL", 341},
    {"LEFT_ALT", 342},
    {"LEFT_SUPER", 343},
    {"RIGHT_SHIFT", 344},
    {"RIGHT_CONTROL", 345},
    {"RIGHT_ALT", 346},
    {"RIGHT_SUPER", 347},
    {"KB_MENU", 348},
};

// The NONE entry lets a file write pad.action = NONE. Code 0 means "no button" throughout:
// buttonOwner, actPadPressed and consumeAction all skip it.
const xname kButtonNames[] = {
    {"NONE", 0},
    {"LEFT_FACE_UP", 1},
    {"LEFT_FACE_RIGHT", 2},
    {"LEFT_FACE_DOWN", 3},
    {"LEFT_FACE_LEFT", 4},
    {"RIGHT_FACE_UP", 5},
    {"RIGHT_FACE_RIGHT", 6},
    {"RIGHT_FACE_DOWN", 7},
    {"RIGHT_FACE_LEFT", 8},
    {"LEFT_TRIGGER_1", 9},
    {"LEFT_TRIGGER_2", 10},
    {"RIGHT_TRIGGER_1", 11},
    {"RIGHT_TRIGGER_2", 12},
    {"MIDDLE_LEFT", 13},
    {"MIDDLE", 14},
    {"MIDDLE_RIGHT", 15},
    {"LEFT_THUMB", 16},
    {"RIGHT_THUMB", 17},
};

// A line longer than any real binding is not read at all.
constexpr size_t kMaxLine = 200;

// Returned by reference for an unknown action, so callers always get a real object whose key list
// is empty.
const xbinding kNothing{};

// The unsigned char cast keeps bytes above 127 within the range that toupper and tolower accept.
std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// An all-blank string gives an empty one; otherwise the text between the first and last non-blank
// character is kept, so "  jump = A \r" becomes "jump = A".
std::string trim(const std::string& s) {
    const char* blank = " \t\r\n";
    const size_t a = s.find_first_not_of(blank);
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(blank) - a + 1);
}

// A mutable lookup by exact name, returning null when the action is unknown.
xbinding* find(std::vector<xbinding>& binds, const std::string& action) {
    for (xbinding& b : binds)
        if (b.name == action) return &b;
    return nullptr;
}

// The sword and the screens' confirm never act at the same time, so they may share.
bool mayShare(const std::string& a, const std::string& b) {
    return (a == "attack" && b == "confirm") || (a == "confirm" && b == "attack");
}

// Kept by the game: END quits, F11 and Alt+Enter switch the window, the
// keypad's Enter is Enter, and the right trigger always attacks and confirms.
bool reservedKey(int key) { return key == KEY_END || key == KEY_F11 || key == KEY_KP_ENTER; }
// The only reserved button is the right trigger, which attack and confirm both answer to.
bool reservedButton(int button) { return button == GAMEPAD_BUTTON_RIGHT_TRIGGER_2; }

// The other action in binds holding this key (or button), or null.
const xbinding* keyOwner(const std::vector<xbinding>& binds, const std::string& action, int key) {
    // The first other action holding the key is reported. Pairs that mayShare allows are skipped,
    // so giving confirm the attack key returns null.
    for (const xbinding& b : binds)
        if (b.name != action && !mayShare(action, b.name) &&
            std::find(b.keys.begin(), b.keys.end(), key) != b.keys.end())
            return &b;
    return nullptr;
}

const xbinding* buttonOwner(const std::vector<xbinding>& binds, const std::string& action, int button) {
    // Actions without a button (0) never clash with one another.
    if (button == 0) return nullptr;
    for (const xbinding& b : binds)
        if (b.name != action && !mayShare(action, b.name) && b.button == button) return &b;
    return nullptr;
}

// A binding of ENTER also answers to keypad Enter. `read` is inKeyPressed or inKeyDown, so one
// loop serves both queries.
bool keyHit(const std::vector<int>& keys, bool (*read)(int)) {
    for (int k : keys)
        if (read(k) || (k == KEY_ENTER && read(KEY_KP_ENTER))) return true;
    return false;
}

// Words are matched case-insensitively. For any other word it returns false and leaves `out`
// unchanged, so the flag keeps its earlier value.
bool onOff(const std::string& v, bool& out) {
    const std::string s = lower(v);
    if (s == "on" || s == "1" || s == "yes" || s == "true") out = true;
    else if (s == "off" || s == "0" || s == "no" || s == "false") out = false;
    else return false;
    return true;
}

// The member pointer lets one table drive the parsing, writing and copying of all three flags.
struct xoptionline {
    const char* name;
    bool xcontrolstate::*flag;
};
const xoptionline kOptionLines[] = {
    {"hold_to_swing", &xcontrolstate::holdToSwing},
    {"reduce_flashing", &xcontrolstate::reduceFlashing},
    {"high_contrast_hero", &xcontrolstate::highContrast},
};

}  // namespace

// Names in default binding order, taken once from a default xcontrolstate; bindings only change
// keys and buttons, never names.
const std::vector<std::string>& actionNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const xbinding& b : xcontrolstate{}.binds) v.push_back(b.name);
        return v;
    }();
    return names;
}

// Searches the live bindings, so edits take effect on the next query.
const xbinding& bindingOf(const std::string& action) {
    for (const xbinding& b : controlstate.binds)
        if (b.name == action) return b;
    return kNothing;
}

bool actKeyPressed(const std::string& action) { return keyHit(bindingOf(action).keys, inKeyPressed); }
bool actKeyDown(const std::string& action) { return keyHit(bindingOf(action).keys, inKeyDown); }
// Reads only the first key slot; an action with no keys gives false.
bool actFirstKeyPressed(const std::string& action) {
    const auto& keys = bindingOf(action).keys;
    return !keys.empty() && keyHit({keys.front()}, inKeyPressed);
}
bool actFirstKeyDown(const std::string& action) {
    const auto& keys = bindingOf(action).keys;
    return !keys.empty() && keyHit({keys.front()}, inKeyDown);
}
bool actPadPressed(const std::string& action) {
    const int b = bindingOf(action).button;
    return b != 0 && inPadPressed(b);
}
bool actPadDown(const std::string& action) {
    const int b = bindingOf(action).button;
    return b != 0 && inPadDown(b);
}

// Keypad Enter is consumed along with Enter, to match how keyHit reads them.
void consumeAction(const std::string& action) {
    const xbinding& b = bindingOf(action);
    for (int k : b.keys) {
        inConsumeKey(k);
        if (k == KEY_ENTER) inConsumeKey(KEY_KP_ENTER);
    }
    if (b.button != 0) inConsumePad(b.button);
}

// Attack and confirm share inputs, and the right trigger answers to both, so all three are
// consumed together.
void consumeConfirm() {
    consumeAction("confirm");
    consumeAction("attack");
    inConsumePad(GAMEPAD_BUTTON_RIGHT_TRIGGER_2);
}

// Returns an empty string for a code missing from the table; bindKey treats that as "not a key".
std::string keyName(int key) {
    for (const xname& n : kKeyNames)
        if (n.code == key) return n.name;
    return {};
}

// Case-insensitive. No table entry has code 0, so 0 clearly means "no such key".
int keyByName(const std::string& name) {
    const std::string u = upper(name);
    for (const xname& n : kKeyNames)
        if (u == n.name) return n.code;
    return 0;
}

std::string buttonName(int button) {
    for (const xname& n : kButtonNames)
        if (n.code == button) return n.name;
    return {};
}

// Returns 0 both for NONE and for an unknown name, so readControlsText checks for the word NONE
// itself.
int buttonByName(const std::string& name) {
    const std::string u = upper(name);
    for (const xname& n : kButtonNames)
        if (u == n.name) return n.code;
    return 0;
}

// Keys A and LEFT_SHIFT give "a / left shift".
std::string actionKeysText(const std::string& action) {
    std::string s;
    for (int k : bindingOf(action).keys) {
        if (!s.empty()) s += " / ";
        std::string n = lower(keyName(k));
        std::replace(n.begin(), n.end(), '_', ' ');
        s += n;
    }
    return s;
}

// "right face right": names as the screen's messages say them.
static std::string spoken(const std::string& name) {
    std::string s = lower(name);
    std::replace(s.begin(), s.end(), '_', ' ');
    return s;
}

// Returns an empty string on success, otherwise the message to show. A slot equal to the current
// key count appends the key, for example slot 1 of a one-key action. The checks run in order: a
// valid action and key, then not reserved, then not owned by another action.
std::string bindKey(const std::string& action, size_t slot, int key) {
    xbinding* b = find(controlstate.binds, action);
    if (!b || slot >= kKeysPerAction || keyName(key).empty()) return "not a key";
    if (reservedKey(key)) return spoken(keyName(key)) + " is kept by the game";
    if (const xbinding* o = keyOwner(controlstate.binds, action, key))
        return spoken(keyName(key)) + " is taken by " + o->name;
    auto same = std::find(b->keys.begin(), b->keys.end(), key);
    if (same != b->keys.end()) {
        // Already this action's: moving it to the other slot swaps the two.
        const size_t at = static_cast<size_t>(same - b->keys.begin());
        // When the slot is past the end, the key stays where it is; controlsChange is set either
        // way.
        if (slot < b->keys.size() && at != slot) std::swap(b->keys[at], b->keys[slot]);
        controlsChange = true;
        return {};
    }
    if (slot < b->keys.size()) b->keys[slot] = key;
    else b->keys.push_back(key);
    controlsChange = true;
    return {};
}

std::string bindButton(const std::string& action, int button) {
    xbinding* b = find(controlstate.binds, action);
    // button <= 0 rejects NONE as well, so a button cannot be removed here.
    if (!b || button <= 0 || buttonName(button).empty()) return "not a button";
    if (reservedButton(button)) return spoken(buttonName(button)) + " is kept by the game";
    if (const xbinding* o = buttonOwner(controlstate.binds, action, button))
        return spoken(buttonName(button)) + " is taken by " + o->name;
    b->button = button;
    controlsChange = true;
    return {};
}

std::string clearKey(const std::string& action, size_t slot) {
    xbinding* b = find(controlstate.binds, action);
    // An unknown action or an empty slot returns no message and changes nothing.
    if (!b || slot >= b->keys.size()) return {};
    if (b->keys.size() == 1) return action + " keeps one key";
    // Erasing slot 0 moves the second key forward, and actFirstKeyPressed then reads that key.
    b->keys.erase(b->keys.begin() + static_cast<std::ptrdiff_t>(slot));
    controlsChange = true;
    return {};
}

// Only the bindings return to their defaults; the three option flags keep their values.
void resetBindings() {
    controlstate.binds = xcontrolstate{}.binds;
    controlsChange = true;
}

// All work is done in local copies, and controlstate changes only at the end. The flags start from
// their defaults (fresh), so an option missing from the text returns to default. Empty text gives
// the defaults with no complaints.
void readControlsText(const std::string& text, std::vector<std::string>& complaints) {
    std::vector<xbinding> defaults = xcontrolstate{}.binds;
    std::vector<xbinding> binds = defaults;
    xcontrolstate fresh;
    // "pad.jump" and "jump" are tracked as separate entries, so each action may have one key line
    // and one pad line; a second line of either kind is skipped.
    std::vector<std::pair<std::string, int>> fromFile;  // action (pad. for buttons) and its line
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    auto skip = [&](int n, const std::string& why) {
        complaints.push_back("controls.cfg line " + std::to_string(n) + ": " + why + ", skipped");
    };
    while (std::getline(in, line)) {
        lineNo++;
        // The length is checked before trimming, so padding counts towards the limit.
        if (line.size() > kMaxLine) {
            skip(lineNo, "too long");
            continue;
        }
        line = trim(line);
        if (line.empty() || line[0] == '#') continue;
        const size_t eq = line.find('=');
        if (eq == std::string::npos) {
            skip(lineNo, "no '='");
            continue;
        }
        // The name is lowercased, so "Jump" matches; values are matched case-insensitively by
        // keyByName, buttonByName and onOff.
        std::string what = lower(trim(line.substr(0, eq)));
        const std::string value = trim(line.substr(eq + 1));
        bool known = false;
        for (const xoptionline& o : kOptionLines) {
            if (what != o.name) continue;
            known = true;
            // An option with a bad value still counts as known, so it is not also reported as an
            // unknown action; its flag keeps the default.
            if (!onOff(value, fresh.*o.flag)) skip(lineNo, what + " takes on or off");
        }
        if (known) continue;
        // rfind at position 0 tests for a prefix only.
        const bool pad = what.rfind("pad.", 0) == 0;
        const std::string action = pad ? what.substr(4) : what;
        xbinding* b = find(binds, action);
        if (!b) {
            skip(lineNo, "unknown action '" + what + "'");
            continue;
        }
        if (std::any_of(fromFile.begin(), fromFile.end(), [&](const auto& p) { return p.first == what; })) {
            skip(lineNo, what + " given twice");
            continue;
        }
        if (pad) {
            const int button = buttonByName(value);
            if (button == 0 && upper(value) != "NONE") {
                skip(lineNo, "unknown button '" + value + "'");
                continue;
            }
            if (reservedButton(button)) {
                skip(lineNo, value + " is kept by the game");
                continue;
            }
            b->button = button;
        } else {
            std::vector<int> keys;
            std::string why;
            std::stringstream names(value);
            std::string n;
            // Stops at the first bad name and skips the whole line, so the action keeps its
            // default. "A, Z, A" gives "A is named twice". An empty value reads no names and ends
            // at "needs a key".
            while (why.empty() && std::getline(names, n, ',')) {
                n = trim(n);
                const int k = keyByName(n);
                if (k == 0) why = "unknown key '" + n + "'";
                else if (reservedKey(k)) why = n + " is kept by the game";
                else if (std::find(keys.begin(), keys.end(), k) != keys.end()) why = n + " is named twice";
                else keys.push_back(k);
            }
            if (why.empty() && keys.empty()) why = what + " needs a key";
            if (why.empty() && keys.size() > kKeysPerAction) why = what + " takes at most two keys";
            if (!why.empty()) {
                skip(lineNo, why);
                continue;
            }
            b->keys = keys;
        }
        fromFile.emplace_back(what, lineNo);
    }
    // A key or button bound to two actions: the line that bound it goes back
    // to its default, until nothing is doubled. The defaults double nothing,
    // so this ends.
    for (bool again = true; again;) {
        again = false;
        // erase invalidates the iterator, so each undo ends the scan and starts over. If both jump
        // = X and attack = X come from the file, the jump line (the earlier one) is undone first,
        // and then attack no longer clashes. A file line that clashes with another action's
        // default is undone in the same way.
        for (auto it = fromFile.begin(); it != fromFile.end(); ++it) {
            const bool pad = it->first.rfind("pad.", 0) == 0;
            const std::string action = pad ? it->first.substr(4) : it->first;
            xbinding* b = find(binds, action);
            const xbinding* def = find(defaults, action);
            std::string clash;
            if (pad) {
                if (const xbinding* o = buttonOwner(binds, action, b->button)) clash = o->name;
            } else {
                // Only one clashing owner is named in the message, even when several keys clash.
                for (int k : b->keys)
                    if (const xbinding* o = keyOwner(binds, action, k)) clash = o->name;
            }
            if (clash.empty()) continue;
            skip(it->second, "bound twice (with " + clash + ")");
            if (pad) b->button = def->button;
            else b->keys = def->keys;
            fromFile.erase(it);
            again = true;
            break;
        }
    }
    // The bindings and the flags are set together, after every check has passed.
    controlstate.binds = binds;
    for (const xoptionline& o : kOptionLines) controlstate.*o.flag = fresh.*o.flag;
    controlsChange = false;
}

// Every action is written out. Keys are joined with ", " to match the parser's split on ',', and a
// button of 0 is written as NONE, which reads back as 0.
std::string controlsText() {
    std::string s = "# quenthollow controls: action = key, key / pad.action = button\n";
    for (const xbinding& b : controlstate.binds) {
        s += b.name + " = ";
        for (size_t i = 0; i < b.keys.size(); i++) s += (i ? ", " : "") + keyName(b.keys[i]);
        s += "\npad." + b.name + " = " + buttonName(b.button) + "\n";
    }
    for (const xoptionline& o : kOptionLines) s += std::string(o.name) + " = " + (controlstate.*o.flag ? "on" : "off") + "\n";
    return s;
}

std::string controlsPath() {
    // controls.cfg sits in the same folder as the settings file.
    return (std::filesystem::path(settingsPath).parent_path() / "controls.cfg").string();
}

void makecontrols() {
    const std::string path = controlsPath();
    std::string text, err;
    std::vector<std::string> complaints;
    // No file yet: the defaults, and nothing to say.
    if (std::filesystem::exists(path) && !readWholeFile(path, text, err))
        std::fprintf(stderr, "quenthollow: cannot read %s: %s\n", path.c_str(), err.c_str());
    readControlsText(text, complaints);
    for (const std::string& c : complaints) std::fprintf(stderr, "quenthollow: %s\n", c.c_str());
}

void savecontrols() {
    // controlsChange stays set when the write fails, so a later call tries again.
    if (saveUserFile(controlsPath(), controlsText())) controlsChange = false;
}

}  // namespace qh
