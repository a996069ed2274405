// The player's bindings: which keys and which gamepad button stand for each
// action, read from and saved to controls.cfg beside the settings file. Every
// key the game reads (apart from the fixed window keys END, F11 and Alt+Enter,
// and the dialogs' Y and N) goes through here.
#pragma once

#include <string>
#include <vector>

#include "game/state.hpp"

namespace qh {

// The actions, in the controls screen's order.
const std::vector<std::string>& actionNames();
inline constexpr size_t kKeysPerAction = 2;

// The action's binding; an unknown name has none (nothing bound).
const xbinding& bindingOf(const std::string& action);

// Through the current input snapshot. A binding of ENTER answers to the
// keypad's Enter too. The pad's button reads only while a pad is present.
bool actKeyPressed(const std::string& action);
bool actKeyDown(const std::string& action);
// The action's first key only: the shop, the bonus game and the reset
// dialog read the letters (W A S D by default) and not the arrows.
bool actFirstKeyPressed(const std::string& action);
bool actFirstKeyDown(const std::string& action);
bool actPadPressed(const std::string& action);
bool actPadDown(const std::string& action);
// Uses up the action's key and button presses for the rest of the frame.
void consumeAction(const std::string& action);

// Uses up every press that confirms or swings: the confirm and attack
// bindings and the right trigger, so a screen closing does not swing the sword.
void consumeConfirm();

// raylib's names without their prefix ("SPACE", "RIGHT_FACE_DOWN"); the
// lookups take any case. 0 (no key, no button) for an unknown name.
std::string keyName(int key);
int keyByName(const std::string& name);
std::string buttonName(int button);
int buttonByName(const std::string& name);
// What the screens print for an action: its keys joined ("w / up"), lower case.
std::string actionKeysText(const std::string& action);

// Binding from the controls screen. Returns "" when bound, else why not
// (the key belongs to another action, or is one the game keeps for itself);
// nothing changes then.
std::string bindKey(const std::string& action, size_t slot, int key);
std::string bindButton(const std::string& action, int button);
// Takes the key in slot away; refused when it is the action's last key.
std::string clearKey(const std::string& action, size_t slot);
void resetBindings();

// controls.cfg: one action a line ("attack = SPACE, J", "pad.attack =
// RIGHT_FACE_DOWN") and the options kept with them ("hold_to_swing = on").
// Reading starts from the defaults; each bad line is skipped and its reason
// added to complaints, and that action keeps its default.
void readControlsText(const std::string& text, std::vector<std::string>& complaints);
std::string controlsText();
// The file beside the settings file.
std::string controlsPath();
// Reads the file (a missing one means the defaults), one line on stderr per bad line.
void makecontrols();
void savecontrols();

}  // namespace qh
