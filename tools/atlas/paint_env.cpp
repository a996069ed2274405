// Tiles, props, traps and the other furniture of the dungeon. Everything the
// game tints is painted in light neutrals so the tint gives the colour.
#include <cmath>

#include "paint.hpp"

namespace art {
using namespace pal;

namespace {

// Paints environment sprites: floor and wall tiles, props, statues, gems, splats and large
// patterns, each picked by an index or list name and drawn straight into the given Spr. The tile
// painters split the index into a style (index modulo the style count) and a variation (index
// divided by it). They seed their Rng from a fixed base plus the index, so an index yields the
// same pixels on every run. Grey levels go through shade, which clamps any level outside 0..5, so
// bevel can step one level either side of its base without checks.
Col shade(int v) {  // 0 darkest .. 5 white, neutrals
    const Col n[] = {n0, n1, n2, n3, n4, n5};
    return n[std::clamp(v, 0, 5)];
}

// Speckle that repeats every tile, so tiles stay seamless.
void grain(Spr& s, Rng& r, int base, int amount) {
    // Gives every pixel the base level, and where r.chance(amount) hits, moves it one level up or
    // down on the low bit of r.next(); the shade clamp keeps a step past 0 or 5 in range.
    // paintFloor passes 5 + v as the amount.
    for (int y = 0; y < s.h; y++)
        for (int x = 0; x < s.w; x++) {
            int v = base;
            if (r.chance(amount)) v += (r.next() & 1) ? 1 : -1;
            s.set(x, y, shade(v));
        }
}

// A raised block with light from the top-left.
void bevel(Spr& s, int x, int y, int w, int h, int base) {
    // Fills the block at the base level, paints the top row and left column one level higher, then
    // the bottom row and right column one level lower. The lower edges go last, so they take the
    // top-right and bottom-left corners as well as the bottom-right.
    s.rect(x, y, w, h, shade(base));
    s.rect(x, y, w, 1, shade(base + 1));
    s.rect(x, y, 1, h, shade(base + 1));
    s.rect(x, y + h - 1, w, 1, shade(base - 1));
    s.rect(x + w - 1, y, 1, h, shade(base - 1));
}

}  // namespace

// Grains the whole sprite at level 3, then draws on a 16-pixel grid: i % 8 picks the style and i /
// 8 the variation, so indices 0..55 give v 0..6. E.g. i = 13 is worn stone (style 5) with v = 1,
// seeded Rng(1013), grained with amount 6, with four moss patches (3 + v % 3).
void paintFloor(Spr& s, int i) {
    Rng r(1000 + i);
    int style = i % 8, v = i / 8;  // eight styles, seven variations each
    grain(s, r, 3, 5 + v);
    switch (style) {
        case 0:  // large slabs, one joint on the top and left edge
            s.rect(0, 0, 16, 1, n2), s.rect(0, 0, 1, 16, n2);
            s.rect(1, 1, 15, 1, n4);
            if (v & 1) s.rect(0, 8, 16, 1, n2), s.rect(8, 0, 1, 8, n2), s.rect(4, 8, 1, 8, n2);
            break;
        case 1:  // running-bond bricks
            for (int row = 0; row < 4; row++) {
                int y = row * 4, off = (row & 1) ? 4 : 0;
                s.rect(0, y, 16, 1, n2);
                s.rect(off, y, 1, 4, n2), s.rect(off + 8, y, 1, 4, n2);
                if (v > 3) s.rect(off + 1, y + 1, 6, 1, n4);
            }
            break;
        case 2:  // cobbles
            for (int k = 0; k < 6; k++) {
                float cx = (k % 3) * 5.5f + 3 + (k / 3) * 2.5f, cy = (k / 3) * 8 + 4;
                s.ellipse(cx, cy, 2.6f + (v % 3) * 0.3f, 3.0f, n2);
                s.ellipse(cx - 0.4f, cy - 0.5f, 2.0f, 2.3f, (k + v) % 3 ? n3 : n4);
            }
            break;
        case 3:  // planks with nails
            for (int p = 0; p < 4; p++) {
                s.rect(0, p * 4, 16, 1, n1);
                // The seam moves 5 pixels per plank and 3 per variation, wrapping at 16 (p = 1, v
                // = 2 puts it at column 11), so no two planks of a tile share a seam column; the
                // nail sits two pixels right of it.
                int seam = (p * 5 + v * 3) % 16;
                s.rect(seam, p * 4, 1, 4, n1);
                s.set((seam + 2) % 16, p * 4 + 2, n0);
                for (int x = 0; x < 16; x += 3) s.set((x + p + v) % 16, p * 4 + 2, n2);
            }
            break;
        case 4: {  // cracked slab
            s.rect(0, 0, 16, 1, n2), s.rect(0, 0, 1, 16, n2);
            int x = 3 + v, y = 1;
            while (y < 15) {
                s.set(x % 16, y, n1);
                if (r.chance(2)) x += r.range(-1, 2);
                y++;
            }
            s.line(x % 16, 9, (x + 4) % 16, 12, n1);
            break;
        }
        case 5:  // worn stone with moss patches (the patches darken under any tint)
            s.rect(0, 0, 16, 1, n2), s.rect(0, 0, 1, 16, n2);
            for (int k = 0; k < 3 + v % 3; k++) {
                int cx = r.range(2, 14), cy = r.range(2, 14);
                s.disc(cx + 0.5f, cy + 0.5f, 1.6f, n2);
                s.set(cx, cy, n1);
            }
            break;
        case 6:  // parquet
            for (int q = 0; q < 4; q++) {
                // Four 8x8 quadrants, q's low bit choosing the column and its high bit the row.
                // Strips run vertically when q + v is odd, so diagonal quadrants match, neighbours
                // alternate and each variation swaps the two.
                int qx = (q & 1) * 8, qy = (q >> 1) * 8;
                bool vert = ((q + v) & 1) != 0;
                for (int k = 0; k < 8; k += 3)
                    vert ? s.rect(qx + k, qy, 1, 8, n2) : s.rect(qx, qy + k, 8, 1, n2);
            }
            break;
        default: {  // inlaid diamonds and checks
            // Odd variations inlay a diamond (Manhattan distance under 7 from (8, 8)), even ones a
            // checkerboard of 8-pixel squares. The joints are drawn after the loop because the
            // checker squares reach row 0 and column 0.
            bool diamond = v & 1;
            for (int y = 0; y < 16; y++)
                for (int x = 0; x < 16; x++) {
                    bool on = diamond ? (std::abs(x - 8) + std::abs(y - 8) < 7)
                                      : (((x / 8) + (y / 8)) & 1);
                    if (on) s.set(x, y, (x + y + v) % 5 ? n4 : n3);
                }
            s.rect(0, 0, 16, 1, n2), s.rect(0, 0, 1, 16, n2);
        }
    }
}

// Lays an n1 fill first, so any pixel no block covers, as can happen between rubble blocks, keeps
// it. i % 4 picks squared blocks, bricks, one dressed stone or rubble; e.g. i = 6 is the dressed
// stone with v = 1, its inner panel at level 3. Every style ends with ten random n2 specks from
// the same Rng.
void paintWall(Spr& s, int i) {
    Rng r(2000 + i);
    int style = i % 4, v = i / 4;
    s.rect(0, 0, 16, 16, n1);
    switch (style) {
        case 0:  // squared blocks
            bevel(s, 0, 0, 8, 8, 3), bevel(s, 8, 0, 8, 8, 2 + (v & 1));
            bevel(s, 0, 8, 8, 8, 2 + (v >> 1 & 1)), bevel(s, 8, 8, 8, 8, 3);
            break;
        case 1:  // bricks
            for (int row = 0; row < 4; row++) {
                // Odd courses start at x = -4, so their bricks straddle the tile's left and right
                // edges. A brick's level is 2 plus the bool (row + b + v) % 3 == 0, so one brick
                // in three is raised by one.
                int off = (row & 1) ? -4 : 0;
                for (int b = 0; b < 3; b++) bevel(s, off + b * 8, row * 4, 8, 4, 2 + ((row + b + v) % 3 == 0));
            }
            break;
        case 2:  // one big dressed stone
            bevel(s, 0, 0, 16, 16, 3);
            bevel(s, 3, 3, 10, 10, 2 + (v & 1));
            if (v > 1) s.line(4, 12, 8, 7, n1);
            break;
        default:  // rubble
            for (int k = 0; k < 7; k++) {
                int x = r.range(0, 12), y = r.range(0, 12), w = r.range(4, 8), h = r.range(3, 6);
                bevel(s, x, y, w, h, 2 + r.range(0, 2));
            }
            bevel(s, 0, 0, 16, 2, 3);
    }
    for (int k = 0; k < 10; k++) s.set(r.range(0, 16), r.range(0, 16), n2);
}

// list names the family and i the variant; any list other than skulls, candles, signs or mushrooms
// draws a plant. Only plants scale to s.w and s.h, the other families using fixed coordinates on a
// 16-pixel grid.
void paintProp(Spr& s, std::string_view list, int i) {
    if (list == "skulls") {
        float cx = 8, cy = 7 - (i % 2);
        if (i == 6) {  // a pile of bones
            s.thick(3, 12, 13, 9, 1.0f, n4), s.thick(4, 8, 12, 13, 1.0f, n3);
            s.disc(4, 11, 2, n5), s.disc(12, 10, 2, n5);
        } else {
            s.disc(cx, cy, 5.5f - (i % 3) * 0.5f, n4);
            s.rect(5, int(cy) + 3, 7, 4, n3);
            s.ellipse(cx, cy - 2, 4, 2, n5);
            s.disc(cx - 2.3f, cy + 0.5f, 1.5f, n0), s.disc(cx + 2.3f, cy + 0.5f, 1.5f, n0);
            s.set(8, int(cy) + 3, n1);
            for (int t = 6; t < 11; t += 2) s.set(t, int(cy) + 6, n1);
            if (i >= 3) s.thick(2, 14, 14, 14, 0.8f, n3);  // lying on a bone
            if (i == 5) s.line(6, 1, 8, 5, n1);           // cracked
        }
    } else if (list == "candles") {
        // i + 1 candles, 5 pixels apart and centred on column 8: x truncates 8 + (k - (n - 1) / 2)
        // * 5 - 1 to a left edge, so three candles start at columns 2, 7 and 12. Every second
        // candle's top is two rows lower, and each reaches row 14, where the tray is drawn.
        int n = i + 1;
        for (int k = 0; k < n; k++) {
            int x = 8 + (k - (n - 1) / 2.0f) * 5 - 1, top = 6 + (k % 2) * 2;
            s.rect(x, top, 3, 14 - top, n4);
            s.rect(x + 2, top, 1, 14 - top, n3);
            s.rect(x, top, 3, 1, n5);
            s.set(x + 1, top - 1, n1);
            s.ellipse(x + 1.5f, top - 3, 1.3f, 2.2f, n5);
        }
        s.rect(2, 14, 12, 2, n2);
    } else if (list == "signs") {
        s.rect(7, 8, 2, 8, n2);
        if (i == 4) {  // arrow sign
            s.rect(2, 3, 10, 5, n4), s.tri(11, 1, 11, 9, 15, 5, n4);
            s.rect(2, 7, 10, 1, n3);
        } else {
            bevel(s, 1, 2 + (i & 1), 14, 8, 4);
            for (int l = 0; l < 2; l++) s.rect(3, 4 + (i & 1) + l * 3, 6 + ((i + l) % 3) * 2, 1, n2);
            if (i == 3) s.line(2, 9, 14, 3, n2);
        }
    } else if (list == "mushrooms") {
        int caps = i == 3 ? 2 : 1;
        for (int k = 0; k < caps; k++) {
            float cx = caps == 1 ? 8 : 5 + k * 6, cap = caps == 1 ? 6.5f : 4.f;
            float top = caps == 1 ? 6 : 7 + k * 2;
            s.rect(int(cx) - 1, int(top), 3, 15 - int(top), n4);
            s.ellipse(cx, top, cap, cap * (i == 1 ? 0.5f : 0.75f), n3);
            s.ellipse(cx - 1, top - 1, cap * 0.6f, cap * 0.35f, n4);
            s.set(int(cx) - 2, int(top) - 1, n5), s.set(int(cx) + 2, int(top), n5);
        }
    } else {  // plants: ten small weeds, ferns and flowers, sized to their rectangles
        float w = s.w, h = s.h, cx = w / 2;
        switch (i % 5) {
            case 0:  // tuft of grass
                // Five blades fan out from the bottom centre; blade k ends at column cx + k * w /
                // 5 and row 1 + 2|k|, so the outer blades are shorter. On a 16-wide sprite the
                // tips fall at columns 1, 4, 8, 11 and 14.
                for (int k = -2; k <= 2; k++) s.line(int(cx), int(h) - 1, int(cx + k * w / 5), 1 + std::abs(k) * 2, k & 1 ? n3 : n4);
                break;
            case 1:  // fern
                s.line(int(cx), int(h) - 1, int(cx), 1, n3);
                for (int y = 2; y < h - 1; y += 2) {
                    s.line(int(cx), y + 1, int(cx - w / 3), y, n4), s.line(int(cx), y + 1, int(cx + w / 3), y, n4);
                }
                break;
            case 2:  // round bush
                s.disc(cx, h * 0.55f, w * 0.45f, n3);
                s.disc(cx - 1, h * 0.45f, w * 0.3f, n4);
                s.set(int(cx) + 2, int(h * 0.6f), n5);
                break;
            case 3:  // flower
                s.line(int(cx), int(h) - 1, int(cx), int(h * 0.4f), n3);
                s.ellipse(cx - 2, h * 0.7f, 2, 1, n3);
                for (int p = 0; p < 5; p++) {
                    float a = p * 1.2566f;
                    s.disc(cx + std::cos(a) * 2.5f, h * 0.3f + std::sin(a) * 2.5f, 1.5f, n5);
                }
                s.disc(cx, h * 0.3f, 1.2f, n2);
                break;
            default:  // broad leaves
                s.ellipse(cx - w * 0.2f, h * 0.55f, w * 0.22f, h * 0.38f, n3);
                s.ellipse(cx + w * 0.2f, h * 0.5f, w * 0.22f, h * 0.4f, n4);
                s.line(int(cx), int(h) - 1, int(cx), int(h * 0.3f), n2);
        }
        if (i >= 5) {  // the second five are lusher: a bud on top
            s.disc(cx, 2.5f, 1.5f, n5);
        }
    }
    s.outline(ink);
}

// i % 8 picks the figure and i >= 8 adds the cracks and plinth chip, so i and i + 8 share a
// figure. The plinth is a level-2 bevel across columns 8..39 and rows 38..45, with a step in l on
// rows 36..37; d, m, l and h alias n1..n4 as the stone's four tones.
void paintStatue(Spr& s, int i) {
    // Grey stone; sixteen figures on plinths.
    Col d = n1, m = n2, l = n3, h = n4;
    bevel(s, 8, 38, 32, 8, 2);
    s.rect(10, 36, 28, 2, l);
    int kind = i % 8;
    bool cracked = i >= 8;
    switch (kind) {
        case 0:  // knight with sword
            s.disc(24, 9, 5, m), s.rect(19, 8, 10, 2, d);
            s.rect(18, 14, 12, 16, m), s.rect(18, 14, 3, 16, l);
            s.rect(19, 30, 4, 6, m), s.rect(25, 30, 4, 6, m);
            s.thick(33, 6, 33, 30, 1.0f, h), s.rect(30, 26, 7, 2, l);
            break;
        case 1:  // gargoyle
            s.ellipse(24, 26, 9, 10, m), s.disc(24, 14, 6, m);
            s.tri(19, 10, 20, 3, 23, 9, m), s.tri(29, 10, 28, 3, 25, 9, m);
            s.tri(14, 20, 3, 10, 14, 30, l), s.tri(34, 20, 45, 10, 34, 30, l);
            s.set(22, 14, hex(0x000000)), s.set(26, 14, hex(0x000000));
            break;
        case 2:  // obelisk
            s.tri(24, 2, 17, 10, 31, 10, l), s.rect(17, 10, 14, 26, m), s.rect(17, 10, 4, 26, l);
            for (int y = 14; y < 32; y += 5) s.rect(23, y, 3, 2, d);
            break;
        case 3:  // angel
            s.disc(24, 8, 4, h), s.ring(24, 3, 3, 4.2f, l);
            s.tri(24, 12, 16, 36, 32, 36, m);
            s.tri(20, 14, 6, 6, 12, 28, l), s.tri(28, 14, 42, 6, 36, 28, l);
            break;
        case 4:  // urn
            s.ellipse(24, 24, 10, 11, m), s.ellipse(21, 20, 4, 6, l);
            s.rect(18, 10, 12, 3, l), s.rect(20, 33, 8, 3, m);
            s.ring(13, 22, 2, 3.5f, d), s.ring(35, 22, 2, 3.5f, d);
            break;
        case 5:  // hooded monk
            s.tri(24, 4, 13, 36, 35, 36, m), s.disc(24, 12, 6, m);
            s.ellipse(24, 13, 3, 4, d), s.rect(22, 22, 4, 8, l);
            break;
        case 6:  // lion
            s.disc(20, 16, 9, l), s.disc(20, 16, 5, m);
            s.ellipse(30, 28, 10, 7, m), s.rect(22, 30, 4, 6, m), s.rect(34, 30, 4, 6, m);
            s.set(18, 15, d), s.set(22, 15, d);
            break;
        default:  // column
            s.rect(17, 4, 14, 4, l), s.rect(19, 8, 10, 28, m);
            for (int x = 20; x < 29; x += 3) s.rect(x, 8, 1, 28, d);
            s.rect(17, 32, 14, 4, l);
    }
    if (cracked) {
        s.line(14, 30, 22, 18, d), s.line(22, 18, 20, 12, d);
        s.rect(36, 40, 3, 2, n0);
    }
    s.outline(ink);
}

// i must be 0..7 because it indexes the eight-row colour table directly, while i % 4 picks the
// cut, so gems i and i + 4 share a cut in different colours. Every cut gets the same three-pixel
// n5 glint at (11, 9) before the outline.
void paintGem(Spr& s, int i) {
    const Col c[8][3] = {{red0, red2, red3},   {grn0, grn2, grn3},   {blu0, blu2, blu3},
                         {pur0, pur2, pur3},   {gold0, gold2, gold3}, {hex(0x0e4a4a), hex(0x2fb8b0), hex(0x9af2e6)},
                         {hex(0x5a1040), hex(0xd0408a), hex(0xf8a0d0)}, {n1, n4, n5}};
    auto& g = c[i];
    switch (i % 4) {
        case 0:  // cut diamond
            s.tri(4, 12, 28, 12, 16, 29, g[1]), s.rect(8, 5, 16, 7, g[1]);
            s.tri(8, 5, 4, 12, 8, 12, g[1]), s.tri(24, 5, 28, 12, 24, 12, g[1]);
            s.rect(8, 5, 16, 2, g[2]), s.tri(4, 12, 16, 12, 16, 29, g[2]);
            s.tri(16, 12, 28, 12, 16, 29, g[0]);
            break;
        case 1:  // round
            s.disc(16, 16, 11, g[0]), s.disc(15, 15, 9, g[1]), s.disc(12, 12, 3.5f, g[2]);
            break;
        case 2:  // emerald cut
            s.rect(7, 6, 18, 20, g[1]), s.rect(10, 9, 12, 14, g[2]);
            s.rect(7, 23, 18, 3, g[0]), s.rect(22, 6, 3, 20, g[0]);
            break;
        default:  // crystal shard
            s.tri(16, 2, 8, 22, 24, 22, g[1]), s.tri(8, 22, 24, 22, 16, 30, g[0]);
            s.tri(16, 2, 8, 22, 16, 22, g[2]);
    }
    s.set(11, 9, n5), s.set(12, 9, n5), s.set(11, 10, n5);
    s.outline(ink);
}

// Centred at (64, 64): a core of radius 22 + 2i and 14 + 2i blobs, so i = 3 gives radius 28 and 20
// blobs. Each blob's angle is r.unit() times a full turn (6.2832) and its distance 18 plus 34
// times unit(); a thick stroke from 40% of that distance out ties it to the core. No outline is
// drawn.
void paintSplat(Spr& s, int i) {
    Rng r(3000 + i);
    float cx = 64, cy = 64;
    s.disc(cx, cy, 22 + i * 2, n3);
    for (int k = 0; k < 14 + i * 2; k++) {
        float a = r.unit() * 6.2832f, d = 18 + r.unit() * 34, rad = 2 + r.unit() * 7;
        float x = cx + std::cos(a) * d, y = cy + std::sin(a) * d;
        s.thick(cx + std::cos(a) * d * 0.4f, cy + std::sin(a) * d * 0.4f, x, y, rad * 0.5f, n3);
        s.disc(x, y, rad, n3);
    }
    for (int k = 0; k < 10; k++) s.disc(r.range(12, 116), r.range(12, 116), 1.5f + r.unit() * 2, n4);
    s.disc(cx - 6, cy - 6, 10, n4);
}

void paintPattern(Spr& s, int i) {
    for (int y = 0; y < 128; y++)
        for (int x = 0; x < 128; x++) {
            bool on = false;
            switch (i) {
                case 0: on = ((x / 16) + (y / 16)) & 1; break;
                case 1: on = (std::abs(x % 32 - 16) + std::abs(y % 32 - 16)) < 10; break;
                case 2: on = ((x + y) / 8) & 1; break;
                case 3: on = std::hypot(x % 32 - 16, y % 32 - 16) < 8; break;
                case 4: on = (x % 16 < 2) || (y % 16 < 2); break;
                case 5: on = ((x / 8) & 1) != ((y / 32) & 1); break;
                case 6: on = int(std::hypot(x - 64, y - 64)) / 8 % 2; break;
                case 7: on = (std::abs(x % 32 - 16) < 3) != (std::abs(y % 32 - 16) < 3); break;
                // The + 128 keeps x - y positive for x and y in 0..127; without it, integer
                // division would truncate -11..11 all to 0 and the stripe along the diagonal would
                // be 23 pixels wide instead of 12.
                case 8: on = ((x - y + 128) / 12) & 1; break;
                case 9: on = (x % 24 < 12) == (y % 24 < 12) && (x + y) % 3 == 0; break;
                // Bands every 32 rows, bent by a sine of amplitude 6 and period 6 × 2π ≈ 37.7
                // pixels, each 5 rows thick since the offset must be under 3 either way.
                case 10: on = std::abs(y % 32 - 16 - int(6 * std::sin(x / 6.0f))) < 3; break;
                default: on = (x * 7 + y * 13) % 29 < 4;
            }
            s.set(x, y, on ? n5 : n3);
        }
}

}  // namespace art
