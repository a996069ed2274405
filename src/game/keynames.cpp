/*
 * Turns the current key and pad bindings into the words prompts show. readable reshapes a key's
 * name from keyName, boundKeys joins all keys of one action, and padButton gives the usual pad
 * labels. keyname and padname map each action to these, with some actions reading another's
 * binding or a fixed text, and controlname joins both into one phrase.
 */
#include "game/keynames.hpp"

#include <cctype>

#include "game/bindings.hpp"

namespace qh {

namespace {

// A key as a player reads it: "Space", "Right Ctrl", "W".
std::string readable(int key) {
    // A key keyName returns nothing for reads as an empty text.
    std::string raw = keyName(key);
    if (raw.empty()) return "";
    std::string out;
    bool start = true;
    // Each word keeps its first letter and lowercases the rest, an underscore starting a new word:
    // a name such as "RIGHT_CONTROL" becomes "Right Control", then "Right Ctrl" below.
    for (size_t i = 0; i < raw.size(); i++) {
        const char c = raw[i];
        if (c == '_') {
            out += ' ';
            start = true;
            continue;
        }
        out += start ? c : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        start = false;
    }
    // Only the first "Control" is shortened.
    const size_t ctl = out.find("Control");
    if (ctl != std::string::npos) out.replace(ctl, 7, "Ctrl");
    return out;
}

// The action's keys joined: "Space or Enter".
std::string boundKeys(const std::string& action) {
    std::string s;
    // An action with no keys gives an empty text; three keys read "A or B or C".
    for (int k : bindingOf(action).keys) s += (s.empty() ? "" : " or ") + readable(k);
    return s;
}

// The usual face-button names of a common pad.
std::string padButton(int button) {
    switch (button) {
        case GAMEPAD_BUTTON_LEFT_FACE_UP: return "d-pad up";
        case GAMEPAD_BUTTON_LEFT_FACE_RIGHT: return "d-pad right";
        case GAMEPAD_BUTTON_LEFT_FACE_DOWN: return "d-pad down";
        case GAMEPAD_BUTTON_LEFT_FACE_LEFT: return "d-pad left";
        case GAMEPAD_BUTTON_RIGHT_FACE_UP: return "Y";
        case GAMEPAD_BUTTON_RIGHT_FACE_RIGHT: return "B";
        case GAMEPAD_BUTTON_RIGHT_FACE_DOWN: return "A";
        case GAMEPAD_BUTTON_RIGHT_FACE_LEFT: return "X";
        case GAMEPAD_BUTTON_LEFT_TRIGGER_1: return "LB";
        case GAMEPAD_BUTTON_LEFT_TRIGGER_2: return "LT";
        case GAMEPAD_BUTTON_RIGHT_TRIGGER_1: return "RB";
        case GAMEPAD_BUTTON_RIGHT_TRIGGER_2: return "RT";
        case GAMEPAD_BUTTON_MIDDLE_LEFT: return "view";
        case GAMEPAD_BUTTON_MIDDLE: return "guide";
        case GAMEPAD_BUTTON_MIDDLE_RIGHT: return "menu";
        case GAMEPAD_BUTTON_LEFT_THUMB: return "left stick press";
        case GAMEPAD_BUTTON_RIGHT_THUMB: return "right stick press";
        default: return "";
    }
}

}  // namespace

std::string padButtonName(int button) {
    std::string s = padButton(button);
    if (!s.empty()) return s;
    // Buttons without a usual label fall back to buttonName, lowercased with underscores as
    // spaces.
    s = buttonName(button);
    for (char& c : s) c = c == '_' ? ' ' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string keyname(const std::string& action) {
    if (action == "move") {
        // The first key of each direction, in the order players say them.
        std::string s;
        // A direction with no key is skipped, so with W, A, S and D bound this reads "W A S D".
        for (const char* d : {"up", "left", "down", "right"}) {
            const auto& keys = bindingOf(d).keys;
            if (!keys.empty()) s += (s.empty() ? "" : " ") + readable(keys.front());
        }
        return s;
    }
    if (action == "attack" || action == "confirm" || action == "inventory" || action == "map") return boundKeys(action);
    // Options open on the back binding, and quit is always End, whatever is bound.
    if (action == "options") return boundKeys("back");
    if (action == "quit") return "End";
    // The bonus game jumps on the up keys.
    if (action == "jump") return boundKeys("up").empty() ? "" : readable(bindingOf("up").keys.front());
    // The title's choice of a new run over the saved one, like the dialogs' Y and N, is fixed.
    if (action == "new run") return "N";
    return "";
}

std::string padname(const std::string& action) {
    if (action == "move") return "left stick";
    // The pad jumps with the attack button, and new run is always the left face button. These use
    // padButton, so a button with no usual label gives an empty text here.
    if (action == "jump") return padButton(bindingOf("attack").button);
    if (action == "options") return padButton(bindingOf("back").button);
    if (action == "attack" || action == "confirm" || action == "inventory" || action == "map")
        return padButton(bindingOf(action).button);
    if (action == "new run") return padButton(GAMEPAD_BUTTON_RIGHT_FACE_LEFT);
    return "";
}

std::string controlname(const std::string& action) {
    const std::string key = keyname(action), pad = padname(action);
    // With no pad control the phrase is the key alone, possibly empty; with no key it is "pad: "
    // and the button.
    if (pad.empty()) return key;
    if (key.empty()) return "pad: " + pad;
    return key + " (pad: " + pad + ")";
}

}  // namespace qh
