// Testing aid: prepared scenes of world objects around the hero in room 0.
#pragma once

#include <cstdint>

namespace qh {

// A closed chest beside the hero (within his action square), an oil barrel
// and a power-up block within the sword's reach, and the exit further down.
void placeobjectscene();
// A switch of type 1 to 6 under the hero, switched on.
void placeswitchscene(int64_t type);

}  // namespace qh
