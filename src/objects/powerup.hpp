// Power-up blocks: breaking one spills its reward into the room.
#pragma once

#include <cstdint>

namespace qh {

void destroyPowerupBlok(int64_t blokNum);  // index into the current room's etc; caller switches it off

// A blow that is not the sword's (a projectile, the hero's step) breaks
// etc[i] of the current room when it is an oil barrel or a power-up block.
void breakobject(int64_t i);

}  // namespace qh
