// Screen-space drawing: intro, weather, map and other overlays.
#pragma once

namespace qh {

void drawnocam();

}  // namespace qh
