// The moving and harmful world objects' steps inside the world-object walk.
#pragma once

#include <cstdint>

namespace qh {

// Runs the kind step of etc[a] of the current room when it is a hazard kind
// (turret, spring, gas trap, gas cloud, slime trail, player blood, footprints,
// blades, spear, flame trail, air bomb) and says whether it was one.
bool drawUpHazard(int64_t a);

}  // namespace qh
