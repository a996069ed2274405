// Everything shot at the hero: turret stars, switch arrows, spores, boss volleys.
#pragma once

#include "raylib.h"

namespace qh {

// Appends the shots of kind num (1-5, 7-9) centred on cnt to enProj; other
// numbers append nothing.
void makeProjectileEnemy(int num, Vector2 cnt);
// Flies, draws, hurts with and retires every enemy projectile once a frame.
void drawUpEnProj();

}  // namespace qh
