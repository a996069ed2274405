// Short-lived visual effects: death bursts, block debris and fires; also the
// rain drops and scan-line rows the screen-space layer draws.
#pragma once

#include <cstdint>

#include "game/state.hpp"

namespace qh {

// Effect kinds for makeFX.
inline constexpr int64_t fxKindBarrel = 1;    // debris of a broken power-up block
inline constexpr int64_t fxKindEnemy = 2;     // an enemy's (or the boss's) death burst
inline constexpr int64_t fxKindBurnWood = 3;  // one to three fires along a random walk
inline constexpr int64_t fxKindBurnOil = 4;   // fires on a grid around the barrel

// Fills rain and scanlinev2 for the screen size of the moment.
void makefxinitial();
// Appends the effect of kind numType started at cnt; other kinds add nothing.
void makeFX(int64_t numType, Vector2 cnt);
// Draws, moves and ages every effect; fires hurt the player. Removes the ended ones.
void drawupfx();

}  // namespace qh
