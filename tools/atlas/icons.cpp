// The desktop icon: the knight from the atlas on a dark stone tile, one PNG
// per hicolor size. Painted, like the atlas, at build time.
#include "icons.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "paint.hpp"
#include "raylib.h"

namespace art {

namespace {

struct Box {
    int x0, y0, x1, y1;  // inclusive
};

Box opaqueBox(const Spr& s) {
    Box b{s.w, s.h, -1, -1};
    for (int y = 0; y < s.h; y++)
        for (int x = 0; x < s.w; x++)
            if (s.get(x, y).a > 0) {
                b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x), b.y1 = std::max(b.y1, y);
            }
    return b;
}

// Scales to (w, h): whole-pixel blocks when growing (pixel art stays crisp),
// the average of the covered area when shrinking (16 px stays readable).
Spr resample(const Spr& s, int w, int h) {
    Spr o(w, h);
    const float fx = float(s.w) / w, fy = float(s.h) / h;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            if (fx <= 1 && fy <= 1) {
                o.set(x, y, s.get(int(x * fx), int(y * fy)));
                continue;
            }
            float r = 0, g = 0, b = 0, a = 0, n = 0;
            for (int j = int(y * fy); j < int(std::ceil((y + 1) * fy)); j++)
                for (int i = int(x * fx); i < int(std::ceil((x + 1) * fx)); i++) {
                    const Col c = s.get(i, j);
                    const float ca = c.a / 255.f;
                    r += c.r * ca, g += c.g * ca, b += c.b * ca, a += ca, n += 1;
                }
            if (a > 0)
                o.set(x, y, Col{uint8_t(std::lround(r / a)), uint8_t(std::lround(g / a)), uint8_t(std::lround(b / a)),
                                uint8_t(std::lround(255 * a / n))});
        }
    return o;
}

// A rounded tile with a lighter rim, lit from the top.
void tile(Spr& s) {
    const int n = s.w;
    const float r = n / 6.f, inset = n >= 32 ? 1.f : 0.f;
    for (int y = 0; y < n; y++)
        for (int x = 0; x < n; x++) {
            // Distance outside the rounded square (0 inside).
            const float cx = std::clamp(x + 0.5f, r, n - r), cy = std::clamp(y + 0.5f, r, n - r);
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) - r;
            if (d > 0.25f) continue;
            const float t = float(y) / n;
            Col c = mix(pal::night2, pal::night0, t);
            const float edge = std::max({d + r, 0.f});
            if (n >= 32 && (edge > r - 1.5f - inset || x < 1 + inset || y < 1 + inset || x >= n - 1 - inset ||
                            y >= n - 1 - inset))
                c = mix(pal::n1, pal::n0, t);
            c.a = d > -0.5f ? 128 : 255;
            s.set(x, y, c);
        }
}

}  // namespace

Spr iconImage(int size) {
    // The knight mid-swing, facing right: the game's hero and his sword.
    Spr knight(32, 32);
    paintKnight(knight, 0, true, 1);
    const Box b = opaqueBox(knight);
    const Spr fig = knight.crop(b.x0, b.y0, b.x1 - b.x0 + 1, b.y1 - b.y0 + 1);

    Spr out(size, size);
    tile(out);
    const float room = size * 0.8f, side = float(std::max(fig.w, fig.h));
    int w, h;
    if (room >= side) {
        const int k = int(room / side);
        w = fig.w * k, h = fig.h * k;
    } else {
        w = std::max(1, int(std::lround(fig.w * room / side)));
        h = std::max(1, int(std::lround(fig.h * room / side)));
    }
    const Spr scaled = resample(fig, w, h);
    // A soft shadow below and to the left, as the game draws its sprites.
    const int off = std::max(1, size / 32);
    const int ox = (size - w) / 2, oy = (size - h) / 2;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            if (scaled.get(x, y).a > 0) out.blend(ox + x - off, oy + y + off, Col{0, 0, 0, 150});
    out.draw(scaled, ox, oy);
    return out;
}

bool writeIcons(const std::string& dir, const std::string& name) {
    for (int size : kIconSizes) {
        const std::string n = std::to_string(size);
        const std::filesystem::path folder = std::filesystem::path(dir) / (n + "x" + n) / "apps";
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        Spr s = iconImage(size);
        Image img{s.px.data(), s.w, s.h, 1, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8};
        if (ec || !ExportImage(img, (folder / (name + ".png")).string().c_str())) return false;
    }
    return true;
}

}  // namespace art
