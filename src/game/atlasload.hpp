// The sprite atlas's picture: decoded while the window opens.
#pragma once

#include <string>

#include "raylib.h"

namespace qh {

// Starts decoding the atlas found in dataDir on a second thread; the next
// loadAtlas takes it from there (without this call it loads it itself).
void startAtlasDecode(const std::string& dataDir);
// Needs the window: uploads the atlas.
Texture2D loadAtlas();

}  // namespace qh
