// Bloom on the real picture: light spreads around bright sprites, a dark
// floor far from them stays as it was, and bright sprites keep their detail
// instead of turning white.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "e2e_util.hpp"

namespace {

float lum(Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

// City-block distance from every pixel to the nearest pixel of the mask.
std::vector<int> distanceTo(const std::vector<char>& mask, int w, int h) {
    const int far = w + h;
    std::vector<int> d(mask.size());
    for (size_t i = 0; i < mask.size(); i++) d[i] = mask[i] ? 0 : far;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            int& v = d[y * w + x];
            if (x > 0) v = std::min(v, d[y * w + x - 1] + 1);
            if (y > 0) v = std::min(v, d[(y - 1) * w + x] + 1);
        }
    for (int y = h - 1; y >= 0; y--)
        for (int x = w - 1; x >= 0; x--) {
            int& v = d[y * w + x];
            if (x < w - 1) v = std::min(v, d[y * w + x + 1] + 1);
            if (y < h - 1) v = std::min(v, d[(y + 1) * w + x] + 1);
        }
    return d;
}

struct GlowFigures {
    long halo = 0, far = 0, sprite = 0;
    double haloGain = 0;      // mean brightening of dark pixels just outside bright ones
    double farChange = 0;     // mean change of dark pixels far from anything bright
    long farChanged = 0;      // of those, how many changed by more than 3 levels
    long spriteWhite = 0;     // bright-but-not-white pixels that turned white
    double detailOff = 0, detailOn = 0;  // summed steps between neighbours inside lit sprites
};

GlowFigures compare(const Image& off, const Image& on) {
    const int w = off.width, h = off.height;
    std::vector<float> a(static_cast<size_t>(w) * h), b(a.size());
    std::vector<char> bright(a.size()), lit(a.size());
    std::vector<Color> onc(a.size());
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            const size_t i = static_cast<size_t>(y) * w + x;
            a[i] = lum(GetImageColor(off, x, y));
            onc[i] = GetImageColor(on, x, y);
            b[i] = lum(onc[i]);
            bright[i] = a[i] >= 200;
            lit[i] = a[i] >= 100;  // anything the glow could start from
        }
    const std::vector<int> dBright = distanceTo(bright, w, h), dLit = distanceTo(lit, w, h);
    GlowFigures f;
    for (size_t i = 0; i < a.size(); i++) {
        if (a[i] < 60 && dBright[i] >= 2 && dBright[i] <= 8) {
            f.halo++;
            f.haloGain += b[i] - a[i];
        }
        if (a[i] < 60 && dLit[i] > 64) {
            f.far++;
            f.farChange += std::fabs(b[i] - a[i]);
            f.farChanged += std::fabs(b[i] - a[i]) > 3;
        }
        if (a[i] >= 120 && a[i] <= 220) {
            f.sprite++;
            f.spriteWhite += onc[i].r >= 245 && onc[i].g >= 245 && onc[i].b >= 245;
        }
        // The drawing inside a sprite: brightness steps between lit neighbours.
        const size_t x = i % w;
        for (size_t j : {i + 1, i + w}) {
            if (j >= a.size() || (j == i + 1 && x + 1 >= static_cast<size_t>(w))) continue;
            if (!lit[i] || !lit[j]) continue;
            f.detailOff += std::fabs(a[i] - a[j]);
            f.detailOn += std::fabs(b[i] - b[j]);
        }
    }
    if (f.halo) f.haloGain /= f.halo;
    if (f.far) f.farChange /= f.far;
    return f;
}

}  // namespace

TEST(Bloom, GlowsAroundBrightSpritesOnly) {
    // The settings of the test's own user folder, written for each run.
    const std::string settings = e2e::userFile("st.000");
    // The fight on level 5: the knight, three enemies, the clock and hearts.
    for (int size : {720, 1080}) {
        Image shots[2];
        for (int bloom : {0, 1}) {
            std::ofstream(settings) << "1,0,0," << bloom << ",0,1,1,0,0,2,0";
            const std::string png = e2e::out("bloom" + std::to_string(bloom) + "_" + std::to_string(size) + ".png");
            std::filesystem::remove(png);
            const std::string win = size == 720 ? "1280x720" : "1920x1080";
            ASSERT_EQ(e2e::runGame("--windowed " + win + " --seed 7 --practice 5 --fixture fight --frames 5 --screenshot 5:" +
                                       png,
                                   1920, 1080),
                      0);
            shots[bloom] = LoadImage(png.c_str());
            ASSERT_GT(shots[bloom].width, 0) << png;
        }
        const GlowFigures f = compare(shots[0], shots[1]);
        SCOPED_TRACE("height " + std::to_string(size));
        ASSERT_GT(f.halo, 500);
        ASSERT_GT(f.far, 20000);
        ASSERT_GT(f.sprite, 500);
        EXPECT_GT(f.haloGain, 6.0) << "no light around the bright sprites";
        EXPECT_LT(f.farChange, 0.5) << "the dark floor was lit";
        EXPECT_LT(f.farChanged, f.far / 200) << "the dark floor was lit";
        EXPECT_LT(f.spriteWhite, f.sprite / 100) << "bright sprites washed out to white";
        EXPECT_GT(f.detailOn, 0.8 * f.detailOff) << "the drawing inside bright sprites faded";
        for (Image& im : shots) UnloadImage(im);
    }
}

// The outline switch on the real picture: where the plain picture has a
// strong edge the outlined one is lit, and where it is flat (even if bright)
// the outlined one is dark. The switch under the hero turns the outline on at
// the first frame and off again two seconds later, so the two pictures are of
// the same still room a few frames apart. With the glow on, the outline still
// sees the edges through it.
TEST(Outline, LightsEdgesAndDarkensFlatAreas) {
    const std::string settings = e2e::userFile("st.000");
    for (int bloom : {0, 1}) {
        SCOPED_TRACE("bloom " + std::to_string(bloom));
        std::ofstream(settings) << "1,0,0," << bloom << ",0,1,1,0,0,2,0";
        const std::string on = e2e::out("outline_on" + std::to_string(bloom) + ".png");
        const std::string off = e2e::out("outline_off" + std::to_string(bloom) + ".png");
        std::filesystem::remove(on);
        std::filesystem::remove(off);
        ASSERT_EQ(e2e::runGame("--windowed 1280x720 --seed 7 --practice 5 --fixture switch5 --frames 126 --screenshot 116:" +
                                   on + " --screenshot 126:" + off,
                               1280, 720),
                  0);
        Image o = LoadImage(on.c_str()), p = LoadImage(off.c_str());
        ASSERT_GT(o.width, 0);
        ASSERT_EQ(o.width, p.width);
        const int w = p.width, h = p.height;
        std::vector<float> l(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) l[static_cast<size_t>(y) * w + x] = lum(GetImageColor(p, x, y)) / 255.0f;
        auto at = [&](int x, int y) { return l[static_cast<size_t>(y) * w + x]; };
        long edges = 0, edgesLit = 0, flat = 0, flatDark = 0;
        for (int y = 2; y < h - 2; y++)
            for (int x = 2; x < w - 2; x++) {
                const float gx = at(x + 1, y - 1) + 2 * at(x + 1, y) + at(x + 1, y + 1) - at(x - 1, y - 1) -
                                 2 * at(x - 1, y) - at(x - 1, y + 1);
                const float gy = at(x - 1, y + 1) + 2 * at(x, y + 1) + at(x + 1, y + 1) - at(x - 1, y - 1) -
                                 2 * at(x, y - 1) - at(x + 1, y - 1);
                const float g = std::sqrt(gx * gx + gy * gy);
                // Flat: the whole 5 x 5 block around it is one brightness.
                bool still = true;
                for (int dy = -2; dy <= 2 && still; dy++)
                    for (int dx = -2; dx <= 2 && still; dx++) still = std::fabs(at(x + dx, y + dy) - at(x, y)) < 0.01f;
                const float lo = lum(GetImageColor(o, x, y));
                if (g >= 0.8f) {
                    edges++;
                    edgesLit += lo >= 60;
                } else if (still && at(x, y) >= 0.15f) {
                    flat++;
                    flatDark += lo <= 12;
                }
            }
        ASSERT_GT(edges, 2000);
        ASSERT_GT(flat, 2000);
        EXPECT_GT(edgesLit, edges * 8 / 10) << "strong edges are not outlined";
        EXPECT_GT(flatDark, flat * 9 / 10) << "flat areas are not dark: no outline pass";
        UnloadImage(o);
        UnloadImage(p);
    }
}
