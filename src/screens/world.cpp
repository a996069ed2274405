#include "screens/world.hpp"

#include "game/state.hpp"

namespace qh {

void drawcam() {
    // The world-space screens come first; then, unless paused, the room and
    // its families in their fixed order.
    if (pause) return;
}

}  // namespace qh
