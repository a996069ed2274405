#pragma once

namespace qh {

// ALSA writes a page of complaints to stderr when a machine has no sound card;
// the game says it once in its own words instead.
void quietAlsa();

}  // namespace qh
