// Power-up blocks: breaking one spills its reward into the room.
#pragma once

#include <cstdint>

namespace qh {

void destroyPowerupBlok(int64_t blokNum);  // index into the current room's etc; caller switches it off

}  // namespace qh
