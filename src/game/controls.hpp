// The game's own keys and gamepad buttons: overlays, the sword and walking.
// Menus, dialogs and screens read their own keys elsewhere.
#pragma once

namespace qh {

// Follows gamepad 0's presence; stops the game in the options menu when a
// pad in use is unplugged during play.
void checkcontroller();

// One frame of input: overlay keys, then (unless paused) attack and walking.
void inp();

}  // namespace qh
