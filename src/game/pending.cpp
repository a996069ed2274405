// Temporary stand-ins for functions whose real versions are being written in
// parallel. Each block is deleted by the change that brings the real one;
// this file must be empty of blocks (and then removed) before a release.
#include <string>

#include "dungeon/traps.hpp"
#include "game/state.hpp"
#include "items/inventory.hpp"
#include "items/texts.hpp"
#include "objects/hazards.hpp"
#include "objects/powerup.hpp"
#include "combat/enemyproj.hpp"
#include "enemies/bosses.hpp"

namespace qh {


// ---- bosses (pending)
void makebosses() {}
void drawUpBoss() {}
void moveboss() {}
void bossdeath() {}
// ---- end bosses

}  // namespace qh
