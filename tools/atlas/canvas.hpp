// A small RGBA canvas with the drawing operations the sprite painters use.
// Everything is integer-exact and seeded, so the atlas comes out the same
// bytes on every build.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace art {

// Each channel runs from 0 to 255 and alpha defaults to 0, so a default Col is fully clear;
// Spr::get returns this for any pixel off the canvas.
struct Col {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

// Reads the colour as 0xRRGGBB and keeps the low byte of each shift, so bits above the low 24 are
// dropped; being constexpr lets the palette below be built at compile time.
constexpr Col hex(uint32_t rgb, uint8_t a = 255) {
    return {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), a};
}
inline Col withA(Col c, uint8_t a) { return {c.r, c.g, c.b, a}; }
// A linear blend of every channel, alpha included, rounded to the nearest value; for example,
// channels 0 and 255 at t = 0.5 give lround(127.5) = 128.
inline Col mix(Col a, Col b, float t) {
    auto l = [t](uint8_t x, uint8_t y) { return uint8_t(std::lround(x + (y - x) * t)); };
    return {l(a.r, b.r), l(a.g, b.g), l(a.b, b.b), l(a.a, b.a)};
}

// Deterministic noise: the same seed always gives the same sequence.
struct Rng {
    // The single 32-bit state of a xorshift generator; each value it returns is the new state.
    uint32_t s;
    // The seed is scrambled by a multiply and an add, and one number is drawn straight away, so
    // the first value a caller sees is the second step of the sequence.
    explicit Rng(uint32_t seed) : s(seed * 2654435761u + 12345u) { next(); }
    // Three shift-and-xor steps using shifts of 13, 17 and 5; a state of zero would stay zero for
    // good.
    uint32_t next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    // Uses modulo, so hi must be greater than lo; for example, range(2, 5) yields 2, 3 or 4.
    int range(int lo, int hi) { return lo + int(next() % uint32_t(hi - lo)); }  // [lo, hi)
    // The low 24 bits divided by 2^24 give a float in [0, 1), and every such value is exact in a
    // float's mantissa.
    float unit() { return (next() & 0xffffff) / float(0x1000000); }
    // True about once in every oneIn draws; chance(1) is always true.
    bool chance(int oneIn) { return next() % uint32_t(oneIn) == 0; }
};

// For each byte, xor and then multiply, both modulo 2^32; chars are read as unsigned bytes, so the
// result does not depend on whether char is signed, and hashStr(b, hashStr(a)) equals the hash of
// a followed by b.
inline uint32_t hashStr(std::string_view s, uint32_t h = 2166136261u) {
    for (char c : s) h = (h ^ uint8_t(c)) * 16777619u;
    return h;
}

// A palette for character-grid sprites: each char names a colour, '.' and ' ' are clear.
struct Pal {
    // Searched in order, so with a repeated key find returns the first entry.
    std::initializer_list<std::pair<char, Col>> entries;
    // Leaves out untouched when ch has no entry; grid relies on this to skip clear characters.
    bool find(char ch, Col& out) const {
        for (auto& [k, c] : entries)
            if (k == ch) {
                out = c;
                return true;
            }
        return false;
    }
};

// Pixels are stored row by row at index y * w + x, and the sized constructor makes all w * h of
// them clear.
struct Spr {
    int w = 0, h = 0;
    std::vector<Col> px;

    Spr() = default;
    Spr(int w_, int h_) : w(w_), h(h_), px(size_t(w_) * h_) {}

    // Every accessor checks bounds, so a shape drawn partly off the canvas is clipped instead of
    // writing out of range.
    bool in(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    Col get(int x, int y) const { return in(x, y) ? px[size_t(y) * w + x] : Col{}; }
    // Alpha of 128 or more counts as solid; outline uses this to find the edges of shapes.
    bool solid(int x, int y) const { return get(x, y).a >= 128; }
    void set(int x, int y, Col c) {
        if (in(x, y)) px[size_t(y) * w + x] = c;
    }
    // Paints over what is there, honouring the new colour's alpha.
    void blend(int x, int y, Col c) {
        // A fully clear source changes nothing; an opaque source, or any source on a clear pixel,
        // is a plain copy.
        if (!in(x, y) || c.a == 0) return;
        Col& d = px[size_t(y) * w + x];
        if (c.a == 255 || d.a == 0) {
            d = c;
            return;
        }
        // Source-over compositing in straight alpha: the output alpha is a + da(1 - a), and each
        // channel is weighted by its share of it. Half-clear red over opaque blue gives oa = 1 and
        // roughly equal parts red and blue.
        float a = c.a / 255.f, da = d.a / 255.f, oa = a + da * (1 - a);
        auto ch = [&](uint8_t s, uint8_t t) {
            return uint8_t(std::lround((s * a + t * da * (1 - a)) / oa));
        };
        d = {ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), uint8_t(std::lround(oa * 255))};
    }
    // Changes colour only where something is already painted.
    void recolour(int x, int y, Col c) {
        // Keeps each pixel's own alpha, so soft edges stay soft.
        if (in(x, y) && get(x, y).a > 0) set(x, y, withA(c, get(x, y).a));
    }

    void rect(int x, int y, int rw, int rh, Col c) {
        for (int j = y; j < y + rh; j++)
            for (int i = x; i < x + rw; i++) blend(i, j, c);
    }
    // Makes a rectangle transparent again (to cut shapes out).
    void cut(int x, int y, int rw, int rh) {
        // Writes a clear colour with set, because blending a clear colour would change nothing.
        for (int j = y; j < y + rh; j++)
            for (int i = x; i < x + rw; i++) set(i, j, Col{});
    }
    void frame(int x, int y, int rw, int rh, Col c) {
        // The top and bottom rows span the full width; the sides skip their end pixels so no
        // corner is blended twice.
        for (int i = x; i < x + rw; i++) blend(i, y, c), blend(i, y + rh - 1, c);
        for (int j = y + 1; j < y + rh - 1; j++) blend(x, j, c), blend(x + rw - 1, j, c);
    }
    // Filled ellipse centred on (cx, cy) in pixel-centre coordinates.
    void ellipse(float cx, float cy, float rx, float ry, Col c) {
        // A pixel is painted when its centre (x + 0.5, y + 0.5) falls inside the ellipse scaled to
        // a unit circle; the loop bounds are rounded outward so every such pixel is visited.
        for (int y = int(std::floor(cy - ry)); y <= int(std::ceil(cy + ry)); y++)
            for (int x = int(std::floor(cx - rx)); x <= int(std::ceil(cx + rx)); x++) {
                float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
                if (dx * dx + dy * dy <= 1.0f) blend(x, y, c);
            }
    }
    void disc(float cx, float cy, float r, Col c) { ellipse(cx, cy, r, r, c); }
    void ring(float cx, float cy, float r0, float r1, Col c) {
        // A pixel is painted when the distance of its centre from (cx, cy) lies in [r0, r1], both
        // ends included; r0 = 2 and r1 = 3 give a band about one pixel wide.
        for (int y = int(cy - r1 - 1); y <= int(cy + r1 + 1); y++)
            for (int x = int(cx - r1 - 1); x <= int(cx + r1 + 1); x++) {
                float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
                if (d >= r0 && d <= r1) blend(x, y, c);
            }
    }
    void line(int x0, int y0, int x1, int y1, Col c) {
        // Integer Bresenham stepping that paints both end points; the signs sx and sy let it run
        // in any direction.
        int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
        int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1, err = dx + dy;
        for (;;) {
            blend(x0, y0, c);
            if (x0 == x1 && y0 == y1) break;
            int e2 = 2 * err;
            if (e2 >= dy) err += dy, x0 += sx;
            if (e2 <= dx) err += dx, y0 += sy;
        }
    }
    void thick(float x0, float y0, float x1, float y1, float r, Col c) {
        // Stamps discs of radius r twice per unit of length so they overlap: a length of 10 gives
        // n = 20 and 21 discs, and a zero-length segment still draws one disc. A colour with alpha
        // below 255 builds up where stamps overlap.
        float len = std::hypot(x1 - x0, y1 - y0);
        int n = std::max(1, int(len * 2));
        for (int i = 0; i <= n; i++) {
            float t = float(i) / n;
            disc(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, r, c);
        }
    }
    void tri(float ax, float ay, float bx, float by, float cx, float cy, Col c) {
        int x0 = int(std::floor(std::min({ax, bx, cx}))), x1 = int(std::ceil(std::max({ax, bx, cx})));
        int y0 = int(std::floor(std::min({ay, by, cy}))), y1 = int(std::ceil(std::max({ay, by, cy})));
        // An edge function whose sign tells which side of the edge from p to q the point lies on.
        auto e = [](float px, float py, float qx, float qy, float x, float y) {
            return (qx - px) * (y - py) - (qy - py) * (x - px);
        };
        for (int y = y0; y <= y1; y++)
            for (int x = x0; x <= x1; x++) {
                float X = x + 0.5f, Y = y + 0.5f;
                float e0 = e(ax, ay, bx, by, X, Y), e1 = e(bx, by, cx, cy, X, Y),
                      e2 = e(cx, cy, ax, ay, X, Y);
                // A pixel centre on the same side of all three edges is inside, whichever way the
                // corners wind; points lying on an edge count as inside.
                if ((e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0))
                    blend(x, y, c);
            }
    }
    // Draws a character grid with its top-left at (ox, oy).
    void grid(int ox, int oy, std::initializer_list<const char*> rows, const Pal& pal) {
        // Uses set, not blend, so a palette colour replaces the pixel along with its alpha;
        // characters missing from the palette leave the pixel as it was.
        int y = oy;
        for (const char* row : rows) {
            for (int x = 0; row[x]; x++) {
                Col c;
                if (pal.find(row[x], c)) set(ox + x, y, c);
            }
            y++;
        }
    }
    // A one-pixel dark rim around every solid shape, so sprites read on any floor.
    void outline(Col c) {
        // Marks are gathered first and applied afterwards, so rim pixels added in this call do not
        // grow a further rim. Only non-solid pixels with a solid neighbour in the four main
        // directions are marked, and neighbours off the canvas count as empty.
        std::vector<uint8_t> mark(px.size());
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++)
                if (get(x, y).a < 128 &&
                    (solid(x - 1, y) || solid(x + 1, y) || solid(x, y - 1) || solid(x, y + 1)))
                    mark[size_t(y) * w + x] = 1;
        for (size_t i = 0; i < px.size(); i++)
            if (mark[i]) px[i] = c;
    }
    void mirrorX() {
        // Reverses each row in place, which flips the sprite horizontally.
        for (int y = 0; y < h; y++) std::reverse(px.begin() + size_t(y) * w, px.begin() + size_t(y + 1) * w);
    }
    // Copies `s` with its top-left at (ox, oy), blending.
    void draw(const Spr& s, int ox, int oy) {
        // Source pixels off s come back clear, and blend skips them.
        for (int y = 0; y < s.h; y++)
            for (int x = 0; x < s.w; x++) blend(ox + x, oy + y, s.get(x, y));
    }
    // Nearest-neighbour copy scaled by an integer factor.
    void drawScaled(const Spr& s, int ox, int oy, int k) {
        // Each output pixel reads the source pixel at (x / k, y / k) using integer division; k = 3
        // turns a 4 x 4 sprite into 12 x 12.
        for (int y = 0; y < s.h * k; y++)
            for (int x = 0; x < s.w * k; x++) blend(ox + x, oy + y, s.get(x / k, y / k));
    }
    Spr crop(int x, int y, int cw, int ch) const {
        // Any part of the region past this sprite's edge comes out clear.
        Spr o(cw, ch);
        for (int j = 0; j < ch; j++)
            for (int i = 0; i < cw; i++) o.set(i, j, get(x + i, y + j));
        return o;
    }
    // Rotates about the centre by `deg` degrees clockwise (nearest neighbour).
    Spr rotated(float deg) const {
        // Maps backwards: each output pixel centre is turned by the opposite angle to find its
        // source pixel, so the result has no holes. The size stays w x h, and corners whose source
        // lies off the sprite come out clear. Because y grows downward, a positive deg turns the
        // sprite clockwise.
        Spr o(w, h);
        float a = deg * 3.14159265f / 180, cs = std::cos(a), sn = std::sin(a);
        float cx = w / 2.f, cy = h / 2.f;
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) {
                float X = x + 0.5f - cx, Y = y + 0.5f - cy;
                float sx = X * cs + Y * sn + cx, sy = -X * sn + Y * cs + cy;
                o.set(x, y, get(int(std::floor(sx)), int(std::floor(sy))));
            }
        return o;
    }
};

// ------------------------------------------------------------------ palette
// One palette for the whole game: cold stone, warm gold and blood red.
namespace pal {
inline constexpr Col ink = hex(0x140f18);  // outline
inline constexpr Col n0 = hex(0x3c3a40), n1 = hex(0x6a6870), n2 = hex(0x9a98a0),
                     n3 = hex(0xc6c4ca), n4 = hex(0xe6e4e8), n5 = hex(0xffffff);
inline constexpr Col steel0 = hex(0x2e3448), steel1 = hex(0x56607c), steel2 = hex(0x8d9ab5),
                     steel3 = hex(0xc9d3e6);
inline constexpr Col gold0 = hex(0x6e4210), gold1 = hex(0xb07a1e), gold2 = hex(0xe6b43c),
                     gold3 = hex(0xfbe68a);
inline constexpr Col red0 = hex(0x4a1220), red1 = hex(0x8e2334), red2 = hex(0xcc3d3d),
                     red3 = hex(0xf07a62);
inline constexpr Col grn0 = hex(0x173224), grn1 = hex(0x2f6b38), grn2 = hex(0x5fa845),
                     grn3 = hex(0xa8dc6a);
inline constexpr Col blu0 = hex(0x1a2450), blu1 = hex(0x2e4f9a), blu2 = hex(0x4f8fd6),
                     blu3 = hex(0x9ad0f2);
inline constexpr Col pur0 = hex(0x2c1840), pur1 = hex(0x573080), pur2 = hex(0x8f5cc0),
                     pur3 = hex(0xc9a0e8);
inline constexpr Col brn0 = hex(0x2e1e16), brn1 = hex(0x5a3a24), brn2 = hex(0x8e6038),
                     brn3 = hex(0xc29260);
inline constexpr Col org1 = hex(0xc45a1a), org2 = hex(0xf08c2a), org3 = hex(0xffc850);
inline constexpr Col skin1 = hex(0xb8785a), skin2 = hex(0xe8b090);
inline constexpr Col night0 = hex(0x0c0a14), night1 = hex(0x1a1630), night2 = hex(0x2c2650);
}  // namespace pal

// ------------------------------------------------------------------ pixel font
// 5 x 7 capitals and digits for labels and the title lettering.
const char* const* glyph(char c);  // 7 rows of 5 chars, '#' set; nullptr if unknown
void text(Spr& s, int x, int y, std::string_view str, int scale, Col c);
int textWidth(std::string_view str, int scale);

}  // namespace art
