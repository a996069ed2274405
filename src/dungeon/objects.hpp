// The world objects a level is built with: props, chests, switches, barrels,
// power-up blocks and springs in every room, the level exit, and the gem an
// opened chest gives.
#pragma once

#include <cstdint>

namespace qh {

void makeetc();
// Chooses the exit room (never room 0 nor the shop room) and places the exit
// where the hero can walk to it.
void makeexit();
// A gem two units above chest `num` of the current room's objects.
void makechestitem(int64_t num);

// How far the repeated searches go before a room is taken as too full.
inline constexpr int kCountedTries = 200;  // per counted kind (skulls, candles ...)
inline constexpr int kSpringTries = 100;   // positions along a wall clear of the doors
inline constexpr int kExitTries = 20;      // exit searches before settling for any spot
inline constexpr int kExitRedraws = 30;    // exit rooms and spots tried before the walkable fallback

}  // namespace qh
