// The words the screens use for the controls. Every prompt and help line
// names a control through these, and they name the keys and buttons bound
// now, so a player who moved the sword to J reads "J".
#pragma once

#include <string>

namespace qh {

// The keyboard's control for an action, as a player reads it ("Space").
// Actions: "move", "attack", "confirm", "inventory", "map", "options", "quit",
// "jump"; an unknown action gives an empty text.
std::string keyname(const std::string& action);
// The pad's control for an action ("A"); empty where the pad has none.
std::string padname(const std::string& action);
// A pad button as the pad shows it ("A", "d-pad up", "menu"); raylib's
// name in lower case for a button without a usual one.
std::string padButtonName(int button);
// Both in one phrase: "Space or Enter (pad: A)".
std::string controlname(const std::string& action);

}  // namespace qh
