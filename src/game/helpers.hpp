// Random draws, dice, random colours, small geometry and list removal.
#pragma once

#include <cstdint>
#include <vector>

#include "game/state.hpp"

namespace qh {

// One process-wide generator (xoshiro256**). Seeded from the OS at start so
// every run differs; --seed and the tests set it for reproducible runs.
void seedRandom(uint64_t seed);
uint64_t randomSeedFromOS();
uint64_t currentSeed();
// The world generator's whole state and the seed it started from: a saved
// run carries it, so a continued run draws exactly what it would have.
struct xrngstate {
    uint64_t s[4]{};
    uint64_t seed = 0;
};
xrngstate worldRngState();
void setWorldRngState(const xrngstate& st);
uint64_t rNext();        // raw 64 bits
uint64_t rBelow(uint64_t n);  // uniform in [0, n), n > 0
double rUnit();          // uniform in [0, 1)

int64_t rInt(int64_t min, int64_t max);
int32_t rI32(int64_t min, int64_t max);
float rF32(float min, float max);
int64_t roll6();
int64_t roll12();
int64_t roll18();
int64_t roll36();
bool flipcoin();

Color ranCol();
Color ranRed();
Color ranGreen();
Color ranDarkGreen();
Color ranBlue();
Color ranDarkBlue();
Color ranCyan();
Color ranPink();
Color ranYellow();
Color ranOrange();
Color ranBrown();
Color ranGrey();
Color ranDarkGrey();

Rectangle BlurRec(Rectangle rec, float dist);

// Whether frames are drawn: false with no window (--headless, tests). The
// world's update never depends on it; only the drawing is skipped.
bool pictureOn();

// The picture's own generator: film grain, flicker, shimmer, random tints
// while drawing, and which of two sounds is heard. It never moves the world's, so the picture options, the
// window's size and whether a frame is drawn at all cannot change a run.
// Nothing in the world may read it.
double picUnit();
int64_t picInt(int64_t min, int64_t max);  // [min, max)
float picF32(float min, float max);
bool picCoin();
Color picCol();
Color picRed();
Color picGreen();
Color picCyan();
Color picYellow();
Color picOrange();
Color picBrown();
Rectangle picBlurRec(Rectangle rec, float dist);
Rectangle makeDrec(Rectangle rec);
Vector2 makeCnt(const xblok& blok);
float getabs(float value);
float absdiff(float num1, float num2);

// The room the player is in, or nullptr while the level does not hold it
// (between levels, or on a level that has no rooms yet).
inline xroom* currentroom() {
    return roomNum >= 0 && roomNum < static_cast<int64_t>(level.size()) ? &level[static_cast<size_t>(roomNum)]
                                                                       : nullptr;
}

// Removes entry s; the rest keep their order. Out-of-range s leaves the list as is.
template <typename T>
std::vector<T> remEntry(std::vector<T> list, int64_t s) {
    if (s >= 0 && s < static_cast<int64_t>(list.size())) list.erase(list.begin() + s);
    return list;
}
inline std::vector<xblok> remBlok(std::vector<xblok> l, int64_t s) { return remEntry(std::move(l), s); }
inline std::vector<xenemy> remEnemy(std::vector<xenemy> l, int64_t s) { return remEntry(std::move(l), s); }
inline std::vector<xproj> remProj(std::vector<xproj> l, int64_t s) { return remEntry(std::move(l), s); }
inline std::vector<xfx> remFX(std::vector<xfx> l, int64_t s) { return remEntry(std::move(l), s); }
inline std::vector<ximg> remImg(std::vector<ximg> l, int64_t s) { return remEntry(std::move(l), s); }
inline std::vector<xtxt> remTxt(std::vector<xtxt> l, int64_t s) { return remEntry(std::move(l), s); }

// The two-pass removal the per-frame families share: walk up from 0 and drop
// every dead entry met, going on with the next index after a removal (an entry
// that slides into the index just handled waits for the next frame).
template <typename T, typename Dead>
void removeDead(std::vector<T>& list, Dead dead) {
    for (size_t i = 0; i < list.size(); i++) {
        if (dead(list[i])) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

}  // namespace qh
