/*
 * Defines the one instance of each state aggregate and the two resets. Each reset assigns a
 * default-built value, so every object keeps its address and the header's reference names stay
 * bound to it.
 */
#include "game/state.hpp"

#include "game/audio.hpp"
#include "game/files.hpp"
#include "game/frame.hpp"
#include "game/input.hpp"
#include "game/runs.hpp"

namespace qh {

xunits units;
xscreen screen;
xlevelstate levelstate;
xplayerstate playerstate;
xenemystate enemystate;
xcombatstate combatstate;
xtextstate textstate;
xshopstate shopstate;
xbonusstate bonusstate;
xrunstate runstate;
xoptionstate optionstate;
xinputstate inputstate;
xcontrolstate controlstate;
xaudiostate audiostate;
xspritestate spritestate;

void resetWorldState() {
    units = {};
    levelstate = {};
    playerstate = {};
    enemystate = {};
    combatstate = {};
    textstate = {};
    shopstate = {};
    bonusstate = {};
    runstate = {};
    optionstate = {};
    inputstate = {};
    spritestate = {};
    // Module state kept outside the aggregates.
    exitRequested = false;
    forgetappliedlevels();
}

// Adds what the world reset keeps: the screen, control and audio aggregates, the input layer,
// watch and the rename hook.
void resetState() {
    resetWorldState();
    screen = {};
    controlstate = {};
    audiostate = {};
    inputReset();
    watch = {};
    beforeRenameHook = nullptr;
}

}  // namespace qh
