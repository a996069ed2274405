// The world frame: everything drawn through the camera.
#pragma once

namespace qh {

void drawcam();

}  // namespace qh
