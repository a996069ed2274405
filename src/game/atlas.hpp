// The sprite lists and animation descriptors through which the game
// addresses img/imgs.png.
#pragma once

namespace qh {

// Fills the rectangle lists, the animation descriptors, floodImg and the
// knight's strip origins from the atlas manifest. Run once, after the atlas
// texture is loaded and before any level is built.
void makeimgs();

}  // namespace qh
