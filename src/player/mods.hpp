// The power-ups that act every frame: air strikes, the flood and its fish,
// footprints, the fire trail, the health potion, the vine, snow and axes.
#pragma once

#include <cstdint>

namespace qh {

// One frame of the lasting power-ups; part of the player update.
void upPlayerMods();

// The hero's facing, 1 up, 2 right, 3 down, 4 left; before his first step
// (pl.direc still 0) the facing he starts with.
int64_t plFacing();

// The period in frames of the fire trail's flames for this many fire trails.
int64_t firetrailperiod(int64_t firetrailN);

}  // namespace qh
