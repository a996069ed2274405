/*
 * Keeps two xoshiro256** generators side by side. The world's is seeded by seedRandom and saved or
 * restored whole through worldRngState and setWorldRngState. The picture's is seeded from the
 * complemented seed and is only ever advanced by the pic functions. World draws (rInt, rF32, dice,
 * ran colours, BlurRec) all go through rNext into rBelow or rUnit, while picture draws call
 * xoshiroNext on picState directly. Until seedRandom runs, both generators start from fixed small
 * states.
 */
#include "game/helpers.hpp"

#include "game/digest.hpp"

#include <cmath>
#include <random>

namespace qh {

namespace {
// rngSeed only records the last seed for currentSeed and saved states; draws never read it.
uint64_t rngState[4] = {1, 2, 3, 4};
uint64_t rngSeed = 0;
// The picture's generator: same algorithm, its own state.
uint64_t picState[4] = {5, 6, 7, 8};

// Callers here pass k of 7, 45, 16, 32 and 48; k of 0 would shift by 64, which C++ leaves
// undefined.
uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

uint64_t xoshiroNext(uint64_t* s) {
    // The output comes from s[1] before the state advances, so the first draw after seeding
    // depends only on the seeded s[1].
    const uint64_t result = rotl(s[1] * 5, 7) * 9;
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 45);
    return result;
}

// Keeps the top 53 bits and scales them by 2^-53, giving [0, 1); the largest result is 1 - 2^-53.
double unitOf(uint64_t bits) { return static_cast<double>(bits >> 11) * 0x1.0p-53; }

uint64_t splitmix64(uint64_t& x) {
    // Each call advances x by the constant, so four calls from one seed fill four different state
    // words.
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// Bounds are inclusive, so each draw's upper end is one past.
template <typename Draw>
Color colorFrom(Draw draw, int r0, int r1, int g0, int g1, int b0, int b1) {
    Color c;
    // For example, ranRed's red range of 140..255 becomes draw(140, 256), so 255 can be reached
    // and the value still fits the unsigned char.
    c.r = static_cast<unsigned char>(draw(r0, r1 + 1));
    c.g = static_cast<unsigned char>(draw(g0, g1 + 1));
    c.b = static_cast<unsigned char>(draw(b0, b1 + 1));
    c.a = 255;
    return c;
}

// The world's colours and the picture's, each from its own generator.
Color ranColor(int r0, int r1, int g0, int g1, int b0, int b1) {
    return colorFrom([](int64_t lo, int64_t hi) { return rInt(lo, hi); }, r0, r1, g0, g1, b0, b1);
}

Color picColor(int r0, int r1, int g0, int g1, int b0, int b1) {
    return colorFrom([](int64_t lo, int64_t hi) { return picInt(lo, hi); }, r0, r1, g0, g1, b0, b1);
}
}  // namespace

void seedRandom(uint64_t seed) {
    rngSeed = seed;
    uint64_t x = seed;
    for (auto& s : rngState) s = splitmix64(x);
    // The picture starts from the seed too, so a screenshot of a seeded run
    // is the same each time; from here on the two never meet.
    uint64_t y = ~seed;
    for (auto& s : picState) s = splitmix64(y);
}

uint64_t randomSeedFromOS() {
    std::random_device rd;
    // Two random_device results are joined into 64 bits, one shifted to the high half.
    return (static_cast<uint64_t>(rd()) << 32) ^ rd();
}

uint64_t currentSeed() { return rngSeed; }

xrngstate worldRngState() {
    xrngstate st;
    for (int i = 0; i < 4; i++) st.s[i] = rngState[i];
    st.seed = rngSeed;
    return st;
}

void setWorldRngState(const xrngstate& st) {
    for (int i = 0; i < 4; i++) rngState[i] = st.s[i];
    rngSeed = st.seed;
}

// Folds the four words into one, each rotated differently, without advancing the state.
uint64_t rStateMix() { return rngState[0] ^ rotl(rngState[1], 16) ^ rotl(rngState[2], 32) ^ rotl(rngState[3], 48); }

uint64_t rNext() { return xoshiroNext(rngState); }

uint64_t rBelow(uint64_t n) {
    // For n of 0 or 1 the result is 0 and no draw is used.
    if (n <= 1) return 0;
    // Rejection removes the modulo bias.
    const uint64_t limit = UINT64_MAX - (UINT64_MAX % n);
    uint64_t v;
    do v = rNext();
    while (v >= limit);
    return v % n;
}

double rUnit() { return unitOf(rNext()); }

int64_t rInt(int64_t min, int64_t max) {
    // max is exclusive, so rInt(1, 7) gives 1..6; an empty range returns min without a draw, which
    // keeps the draw count lower.
    if (max <= min) return min;
    return min + static_cast<int64_t>(rBelow(static_cast<uint64_t>(max - min)));
}

int32_t rI32(int64_t min, int64_t max) { return static_cast<int32_t>(rInt(min, max)); }

float rF32(float min, float max) {
    // Computed in double; the cast back to float can round up to max.
    double v = static_cast<double>(min) + rUnit() * (static_cast<double>(max) - min);
    return static_cast<float>(v);
}

int64_t roll6() { return rInt(1, 7); }
int64_t roll12() { return rInt(1, 13); }
int64_t roll18() { return rInt(1, 19); }
int64_t roll36() { return rInt(1, 37); }
// True for 50001..100000, which is 50000 of the 100001 outcomes.
bool flipcoin() { return rInt(0, 100001) > 50000; }

Color ranCol() { return ranColor(0, 255, 0, 255, 0, 255); }
Color ranRed() { return ranColor(140, 255, 0, 59, 0, 59); }
Color ranGreen() { return ranColor(0, 59, 140, 255, 0, 59); }
Color ranDarkGreen() { return ranColor(0, 29, 40, 89, 0, 39); }
Color ranBlue() { return ranColor(0, 59, 0, 59, 140, 255); }
Color ranDarkBlue() { return ranColor(0, 19, 0, 19, 100, 159); }
Color ranCyan() { return ranColor(0, 119, 200, 255, 150, 255); }
Color ranPink() { return ranColor(200, 255, 10, 109, 130, 179); }
Color ranYellow() { return ranColor(245, 255, 200, 255, 0, 99); }
Color ranOrange() { return ranColor(255, 255, 70, 169, 0, 49); }
Color ranBrown() { return ranColor(100, 149, 50, 119, 30, 89); }
Color ranGrey() { return ranColor(170, 219, 170, 219, 170, 219); }
Color ranDarkGrey() { return ranColor(90, 119, 90, 119, 90, 119); }

// Follows raylib's window state, not any flag of this program.
bool pictureOn() { return IsWindowReady(); }

double picUnit() { return unitOf(xoshiroNext(picState)); }

int64_t picInt(int64_t min, int64_t max) {
    if (max <= min) return min;
    // A picture can live with the modulo's tiny bias.
    return min + static_cast<int64_t>(xoshiroNext(picState) % static_cast<uint64_t>(max - min));
}

float picF32(float min, float max) {
    return static_cast<float>(static_cast<double>(min) + picUnit() * (static_cast<double>(max) - min));
}

// Uses the top bit of the draw.
bool picCoin() { return (xoshiroNext(picState) >> 63) != 0; }

Color picCol() { return picColor(0, 255, 0, 255, 0, 255); }
Color picRed() { return picColor(140, 255, 0, 59, 0, 59); }
Color picGreen() { return picColor(0, 59, 140, 255, 0, 59); }
Color picCyan() { return picColor(0, 119, 200, 255, 150, 255); }
Color picYellow() { return picColor(245, 255, 200, 255, 0, 99); }
Color picOrange() { return picColor(255, 255, 70, 169, 0, 49); }
Color picBrown() { return picColor(100, 149, 50, 119, 30, 89); }

Rectangle picBlurRec(Rectangle rec, float dist) {
    // The offset is uniform in [-dist, dist); each call uses two picture draws, and BlurRec uses
    // two world draws.
    rec.x += -dist + static_cast<float>(picUnit()) * 2 * dist;
    rec.y += -dist + static_cast<float>(picUnit()) * 2 * dist;
    return rec;
}

Rectangle BlurRec(Rectangle rec, float dist) {
    rec.x += -dist + static_cast<float>(rUnit()) * 2 * dist;
    rec.y += -dist + static_cast<float>(rUnit()) * 2 * dist;
    return rec;
}

Rectangle makeDrec(Rectangle rec) {
    // Moves the position to the centre and keeps the size, e.g. {10, 20, 4, 6} becomes {12, 23, 4,
    // 6}.
    return Rectangle{rec.x + rec.width * 0.5f, rec.y + rec.height * 0.5f, rec.width, rec.height};
}

Vector2 makeCnt(const xblok& blok) {
    return Vector2{blok.rec.x + blok.rec.width * 0.5f, blok.rec.y + blok.rec.height * 0.5f};
}

float getabs(float value) { return std::fabs(value); }

float absdiff(float num1, float num2) { return std::fabs(num1 - num2); }

}  // namespace qh
