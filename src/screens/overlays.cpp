#include "screens/overlays.hpp"

#include "game/state.hpp"

namespace qh {

void drawnocam() {}

}  // namespace qh
