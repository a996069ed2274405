// The game's own keys and gamepad buttons: overlays, the sword and walking.
// Menus, dialogs and screens read their own keys elsewhere.
#pragma once

namespace qh {

// Follows gamepad 0's presence; stops the game in the options menu when a
// pad in use is unplugged during play.
void checkcontroller();

// One frame of input: overlay keys, then (unless paused) attack and walking.
void inp();

// Whether the options menu is drawn and reads its keys. Until it is, the keys
// that would open it do nothing, so the game never pauses behind nothing.
bool optionsMenuExists();

}  // namespace qh
