#include "game/practice.hpp"

#include "dungeon/level.hpp"
#include "game/state.hpp"

namespace qh {

void startpractice() {
    if (practiceLevel <= 1 || practiceLevel > kLastPracticeLevel) return;
    // The exit's own level change builds level N (the final room for 6) and
    // puts the player in its first room; the start screen stays the intro.
    levelnum = practiceLevel - 1;
    makenewlevel();
    nextlevelscreen = false;
    nextlevelT = 0;
}

void drawpracticelabel() {
    if (practiceLevel <= 0) return;
    DrawText("practice", txU, txU, txtSize, Fade(YELLOW, 0.8f));
}

}  // namespace qh
