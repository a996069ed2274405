// Everything that hurts the player: the one hit entry, poison and drowning.
#pragma once

#include <cstdint>

namespace qh {

// One hit on the player. numType 1: hit by enemy projectile enProj[numEnProj],
// damage = its dmg; numType 2: one point of damage (numEnProj is ignored).
void hitPL(int64_t numEnProj, int64_t numType);

// Contact with poison gas or a slime trail. Returns true when a poisoning
// started (the gas cloud plays its own sound then); false when it was blocked
// by a running poisoning, the contact guard or an apple.
bool poisonPL();

// Player update steps, run each unpaused frame: the poison tick and drowning.
void uppoison();
void updrown();

}  // namespace qh
