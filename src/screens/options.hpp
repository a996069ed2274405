// The options menu (21 entries) and the screens it opens: help, credits,
// best times, the controls and the three yes/no dialogs. Opening and closing the menu
// itself belongs to the game's key handling; this is what runs while it is open.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qh {

inline constexpr int64_t optionCount = 21;
// "exit" stays the last entry.
inline constexpr int64_t kExitEntry = optionCount - 1;

// Drawn in world space every frame while optionson is set; reads its own input.
void drawOptions();

// An on/off switch; returns the value, flipped when clicked this frame.
bool onoff(int32_t x32, int32_t y32, float siz, bool name);
// A value box; returns value unchanged. numType 1 shows a volume (0..10) and
// applies it, numType 2 shows a whole number.
float updownswitch(int32_t x32, int32_t y32, float siz, float value, int numType);

void drawHelp();
void drawCredits();
void drawresettimes();
void drawrestartconfirm();
void drawExit();
// The controls screen: each action's two keys and pad button, the switches
// kept with them, "reset to defaults" and "back".
void drawControls();

// What the screens say, for drawing and for checking.
const std::vector<std::string>& optionLabels();
const std::vector<std::string>& helpLines();
const std::vector<std::string>& creditLines();

// The menu's row for entry i (row 10 is kept for hints) and that row's top.
int64_t optionRow(int64_t entry);
int32_t optionRowTop(int64_t row);
// Left edge of the switches and value boxes.
int32_t optionControlX();

// Runs entry i's action as the confirm key does (nothing for 8 and 9).
void optionAction(int64_t entry);
// Moves entry 8 or 9 one step (direction +1 right, -1 left).
void optionAdjust(int64_t entry, int direction);

// Closes whichever sub-screen or dialog of the menu is up (help, credits,
// best times, restart, reset times, exit); false when none was. Every way of
// closing the menu goes through this too (the controls screen saves its file
// here when something changed), so no sub-screen or dialog outlives
// the menu and blocks the keys afterwards.
bool closeMenuScreen();
// Whether a screen or dialog of the menu's is open (help, credits, best
// times, controls, or the exit, reset or restart question).
bool menuScreenOpen();

// The stick as the menu and its dialogs read it: through the walking dead
// zone, and only while the pad is in use.
float menuStickX();
float menuStickY();

// Shows the mouse pointer while the menu is open, hides it in play.
void upcursor();

}  // namespace qh
