#include "game/keynames.hpp"

namespace qh {

std::string keyname(const std::string& action) {
    if (action == "move") return "W A S D";
    if (action == "attack") return "Space";
    if (action == "confirm") return "Space or Enter";
    if (action == "inventory") return "Tab";
    if (action == "map") return "Right Ctrl";
    if (action == "options") return "Escape";
    if (action == "quit") return "End";
    if (action == "jump") return "W";
    if (action == "new run") return "N";
    return "";
}

std::string padname(const std::string& action) {
    if (action == "move") return "left stick";
    if (action == "attack" || action == "confirm" || action == "jump") return "A";
    if (action == "inventory") return "Y";
    if (action == "map") return "B";
    if (action == "options") return "menu";
    if (action == "new run") return "X";
    return "";
}

std::string controlname(const std::string& action) {
    const std::string key = keyname(action), pad = padname(action);
    if (pad.empty()) return key;
    if (key.empty()) return "pad: " + pad;
    return key + " (pad: " + pad + ")";
}

}  // namespace qh
