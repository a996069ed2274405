#pragma once

namespace qh {

// Opens one hidden window and builds the world once for all benchmarks; then
// restores the game's start state for each.
void benchSetup();

}  // namespace qh
