// Drawing one block or object from the atlas, with an optional drop shadow
// and a faint jittering copy that gives the world its soft look.
#pragma once

#include "game/state.hpp"

namespace qh {

// Into rec, rotated about its top-left corner.
void drawBlok(xblok blok, bool shadow, bool blur, float blurDist);
// Into drec, rotated about its centre.
void drawBlokDrec(xblok blok, bool shadow, bool blur, float blurDist);

}  // namespace qh
