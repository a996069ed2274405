// Where every sprite lives in img/imgs.png. The game (makeimgs), the atlas
// generator and the tests all read this one table, so the positions cannot
// drift apart. No raylib types here: the generator is built without the game.
#pragma once

#include <string_view>
#include <vector>

namespace qh::atlas {

// Just the area the sprites cover: every pixel is decoded and held at start,
// so unused space costs start-up time and memory (a test checks the fit).
inline constexpr int kAtlasW = 1200;
inline constexpr int kAtlasH = 1788;

struct ARect {
    float x, y, w, h;
};

// One run of sprites. `count` entries (list entries, or facing rows) step by
// (cx, cy) from `first`; from each of them the game can show `frames` frames
// stepping fx to the right. `animFrames` is the frame count an animation
// descriptor declares (0 when the strip is not a descriptor); several
// stepping rules wrap one frame late, so `frames` can be animFrames + 1.
struct Strip {
    std::string_view list;  // the global it feeds, or a family name
    std::string_view name;  // unique key, also what the generator paints
    ARect first;
    int count;
    float cx, cy;
    int frames;
    float fx;
    int animFrames;
    bool tinted;  // painted in light neutrals because the game tints it
    bool drawn;   // false: the game never shows it, it may stay empty
    std::string_view shows;
};

// One frame of one strip: the unit the generator paints and the tests check.
struct Region {
    const Strip* strip;
    int entry;
    int frame;
    ARect r;
};

const std::vector<Strip>& strips();
std::vector<Region> regions();
const Strip* findStrip(std::string_view name);

// Strips whose pixels the fixed positions make overlap. Each pair is painted
// so the shared pixels belong to one of them (see the .cpp for the reasons).
struct SharedPixels {
    std::string_view a, b;
};
const std::vector<SharedPixels>& sharedPixels();
bool mayShare(std::string_view a, std::string_view b);

}  // namespace qh::atlas
