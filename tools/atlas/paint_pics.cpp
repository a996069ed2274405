// The three big pictures: the dungeon gate, the knight, and the title.
#include <cmath>

#include "paint.hpp"

namespace art {
using namespace pal;

namespace {

// Fills a vertical gradient from night0 at the top to night2 at the bottom, then scatters one star
// per 400 pixels over the top two thirds only. On the 565x300 title that is 169500 / 400 = 423
// stars, each n5 when r.chance(4) holds and n2 otherwise.
void sky(Spr& s, Rng& r) {
    for (int y = 0; y < s.h; y++) {
        Col c = mix(night0, night2, float(y) / s.h);
        for (int x = 0; x < s.w; x++) s.set(x, y, c);
    }
    for (int k = 0; k < s.w * s.h / 400; k++) {
        int x = r.range(0, s.w), y = r.range(0, s.h * 2 / 3);
        s.set(x, y, r.chance(4) ? n5 : n2);
    }
}

void torch(Spr& s, int x, int y) {
    s.rect(x - 2, y, 4, 14, brn1), s.rect(x - 4, y - 2, 8, 3, steel1);
    // Six translucent discs shrink from radius 26 to 6 while alpha rises from 10 to 35, so the
    // stacked glow brightens toward the flame. They are drawn before the flame ellipses so the
    // flame stays on top.
    for (int k = 0; k < 6; k++) s.disc(x, y - 6, 26.0f - k * 4, withA(org2, uint8_t(10 + k * 5)));
    s.ellipse(x, y - 6, 4, 6, org2), s.ellipse(x, y - 5, 2.5f, 4, gold3), s.disc(x, y - 4, 1.3f, n5);
}

// Rows are 8 pixels apart, and every odd row starts 8 pixels left of x0 so the joints stagger.
// Each brick fills only 15x7, leaving a one-pixel gap of whatever lay beneath as mortar. The
// std::max clamp keeps shifted bricks from drawing left of x0, and each brick's top row is
// lightened toward steel2.
void bricks(Spr& s, int x0, int y0, int w, int h, Rng& r) {
    for (int y = y0; y < y0 + h; y += 8)
        for (int x = x0 - ((y / 8) % 2) * 8; x < x0 + w; x += 16) {
            Col c = mix(steel0, steel1, r.unit() * 0.6f);
            for (int j = y; j < y + 7 && j < y0 + h; j++)
                for (int i = std::max(x, x0); i < x + 15 && i < x0 + w; i++) s.set(i, j, c);
            for (int i = std::max(x, x0); i < x + 15 && i < x0 + w; i++) s.set(i, y, mix(c, steel2, 0.5f));
        }
}

void gate(Spr& s) {
    // A fixed seed keeps the brick shading identical on every run.
    Rng r(41);
    s.rect(0, 0, 256, 256, ink);
    bricks(s, 0, 0, 256, 256, r);
    // arch
    s.ellipse(128, 110, 66, 66, steel1), s.rect(62, 110, 132, 146, steel1);
    // The inner cut is 10 pixels narrower than the outer shape, leaving a steel ring for the arch
    // stones.
    s.ellipse(128, 112, 56, 56, night0), s.rect(72, 112, 112, 144, night0);
    for (int k = 0; k < 11; k++) {
        // Angles run from pi to 2pi in ten steps, so 11 stones cover the upper half of the ring at
        // radius 61, midway through it.
        float a = 3.14159f + k * 3.14159f / 10;
        s.disc(128 + std::cos(a) * 61, 110 + std::sin(a) * 61, 5, steel2);
    }
    // portcullis
    for (int x = 80; x < 180; x += 12) s.rect(x, 70, 3, 186, steel0);
    for (int y = 90; y < 256; y += 20) s.rect(72, y, 112, 2, steel0);
    // glowing eyes in the dark
    s.rect(112, 150, 4, 2, red3), s.rect(124, 150, 4, 2, red3);
    // steps
    for (int k = 0; k < 3; k++) s.rect(50 - k * 12, 226 + k * 10, 156 + k * 24, 10, mix(steel1, steel2, k * 0.3f));
    torch(s, 36, 120), torch(s, 220, 120);
}

void portrait(Spr& s) {
    for (int y = 0; y < s.h; y++)
        for (int x = 0; x < s.w; x++) {
            // Distance from the centre is scaled by half the width and clamped, so corners stay
            // night1.
            float d = std::hypot(x - s.w / 2.f, y - s.h / 2.f) / (s.w / 2.f);
            s.set(x, y, mix(gold2, night1, std::clamp(d, 0.f, 1.f)));
        }
    Rng r(5);
    for (int k = 0; k < 24; k++) {
        // 0.2618 is about pi/12, so the 24 rays span the full circle around (154, 150).
        float a = k * 0.2618f;
        s.thick(154, 150, 154 + std::cos(a) * 220, 150 + std::sin(a) * 220, 2, withA(gold3, 40));
    }
    Spr k(32, 32);
    paintKnight(k, 3, false, 0);
    // At scale 8 the 32-pixel knight is 256 wide, and 154 - 128 centres it on the rays' origin.
    s.drawScaled(k, 154 - 128, 22, 8);
    s.frame(0, 0, s.w, s.h, gold1), s.frame(2, 2, s.w - 4, s.h - 4, gold2);
    for (int i = 0; i < 40; i++) s.set(r.range(4, s.w - 4), r.range(4, s.h - 4), gold3);
}

void title(Spr& s) {
    Rng r(17);
    sky(s, r);
    s.disc(500, 178, 26, hex(0xeae2c8)), s.disc(510, 171, 23, mix(night0, night2, 0.6f));
    // castle on the hill
    s.ellipse(282, 330, 360, 90, night0);
    Col dark = hex(0x08060c);
    s.rect(180, 200, 200, 60, dark);
    for (int k = 0; k < 5; k++) s.rect(170 + k * 50, 170 - (k % 2) * 30, 22, 90, dark);
    for (int k = 0; k < 5; k++) s.tri(166 + k * 50, 172 - (k % 2) * 30, 196 + k * 50, 172 - (k % 2) * 30, 181 + k * 50, 140 - (k % 2) * 30, dark);
    for (int k = 0; k < 9; k++) s.rect(190 + k * 20, 215 + (k % 3) * 9, 3, 5, gold3);
    s.rect(0, 262, 565, 38, dark);
    // the name, in our pixel font with a gold ramp and a hard shadow
    const std::string_view name = "QUENTHOLLOW";
    const int k = 8, w = textWidth(name, k) - k, x0 = (565 - w) / 2, y0 = 34;
    // The shadow goes down first, offset by (5, 6), so the gold letters cover all of it except the
    // offset edge.
    text(s, x0 + 5, y0 + 6, name, k, ink);
    // The letters are drawn into a separate sprite used only as an alpha mask for the ramp and the
    // outline.
    Spr letters(565, 300);
    text(letters, x0, y0, name, k, n5);
    for (int y = 0; y < 300; y++)
        for (int x = 0; x < 565; x++)
            if (letters.get(x, y).a) {
                // t runs from 0 to 1 over 7*k = 56 rows; at y0 + 28, t = 0.5 and the colour is
                // exactly gold2.
                float t = float(y - y0) / (7 * k);
                Col c = t < 0.5f ? mix(gold3, gold2, t * 2) : mix(gold2, gold1, (t - 0.5f) * 2);
                if ((y - y0) % k == 0) c = mix(c, n5, 0.35f);
                s.set(x, y, c);
            }
    // The bounds stop one pixel short of each edge, so every neighbour lookup stays inside the
    // mask. Any empty pixel next to a letter becomes ink.
    for (int y = 1; y < 299; y++)
        for (int x = 1; x < 564; x++)
            if (!letters.get(x, y).a && (letters.get(x - 1, y).a || letters.get(x + 1, y).a ||
                                          letters.get(x, y - 1).a || letters.get(x, y + 1).a))
                s.set(x, y, ink);
    const std::string_view sub = "A KNIGHT. FIVE DEPTHS. ONE WAY OUT.";
    // The subtitle sits 16 pixels below the 7*k-tall name.
    text(s, (565 - textWidth(sub, 2)) / 2, y0 + 7 * k + 16, sub, 2, n3);
}

}  // namespace

void paintPicture(Spr& s, std::string_view n) {
    // Any name other than the two intro names, unknown ones included, paints the title.
    if (n == "intro 1") gate(s);
    else if (n == "intro 2") portrait(s);
    else title(s);
}

}  // namespace art
