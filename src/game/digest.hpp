// A 64-bit digest of the game state that replays record at intervals and
// compare on playback, so a run that plays out differently is caught at the
// first frame it shows.
#pragma once

#include <cstdint>

namespace qh {

uint64_t statedigest();

// The random generator's whole state folded into one number: two runs that
// drew differently have different values. Lives beside the generator.
uint64_t rStateMix();

}  // namespace qh
