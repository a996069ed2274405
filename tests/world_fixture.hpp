// The clean world most tests start from: start values, size units, a
// 1280 x 720 screen, the sprite lists and a fixed seed.
#pragma once

#include <cstdint>

#include "game/atlas.hpp"
#include "game/frame.hpp"
#include "game/helpers.hpp"
#include "game/state.hpp"

namespace qh {

inline void freshWorldWithSprites(uint64_t seed, int64_t w = 1280, int64_t h = 720) {
    resetState();
    init();
    setScreenSize(w, h);
    makeimgs();
    seedRandom(seed);
}

}  // namespace qh
