// The player's side's projectiles: fireballs, axes, fireworks, companion shots.
#pragma once

#include <string>

namespace qh {

// Appends one volley of this kind to plProj: "fireball", "axe", "fireworks",
// "plantbull", "mralien" or "mrcarrot"; any other name appends nothing.
void makeProjectile(const std::string& name);
// Flies, draws, bounces and retires plProj, then lets the living ones hurt
// the room's enemies and, on the final level, the boss.
void drawUpPlayerProj();

}  // namespace qh
