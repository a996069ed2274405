// Projectiles, traps that animate, water, fire and the coin.
#include <cmath>

#include "paint.hpp"

namespace art {
using namespace pal;

namespace {
// Draws one frame of an animated effect: paintEffect picks the effect by name and f selects its
// phase, so the frame-indexed tables of spikes and spring need f within 0..12 and 0..2. The
// outline flag is cleared for soft, translucent effects and for sprites outlined before a rotate
// or mirror, so the closing ink outline runs at most once.
constexpr float kPi = 3.14159265f;

// Layers an outer teardrop (an ellipse plus a triangle tip), an inner one and a core ellipse, each
// overdrawing the last. sway flips sign with f's parity and the outer tip leans twice as far as
// the inner, so successive frames flicker left and right.
void flameUp(Spr& s, float cx, float base, float h, float w, int f, Col outer, Col inner, Col core) {
    float sway = (f % 2 ? 1 : -1) * 0.8f;
    s.ellipse(cx, base - h * 0.3f, w, h * 0.32f, outer);
    s.tri(cx - w, base - h * 0.3f, cx + w, base - h * 0.3f, cx + sway * 2, base - h, outer);
    s.ellipse(cx, base - h * 0.28f, w * 0.6f, h * 0.22f, inner);
    s.tri(cx - w * 0.6f, base - h * 0.3f, cx + w * 0.6f, base - h * 0.3f, cx + sway, base - h * 0.75f, inner);
    s.ellipse(cx, base - h * 0.22f, w * 0.3f, h * 0.12f, core);
}
}  // namespace

void paintEffect(Spr& s, std::string_view n, int entry, int f) {
    bool outline = true;
    if (n == "fireballPlayer") {
        // Head on the right, tail streaming left; the tint gives the colour.
        float flick = (f - 1) * 1.0f;
        // flick is f - 1, so frame 1 is centred and frames 0 and 2 move the two tail tips a pixel
        // in opposite directions.
        s.tri(1, 8 + flick, 9, 4, 9, 12, n3);
        s.tri(4, 5 - flick, 10, 5, 10, 9, n3);
        s.disc(10, 8, 4.5f, n4), s.disc(11, 8, 2.8f, n5);
    } else if (n == "burn") {
        flameUp(s, 8, 15, 14 - (f % 2) * 2, 5.5f, f, n3, n4, n5);
    } else if (n == "firetrailanim") {
        flameUp(s, 5, 15, 9 + f % 2 * 2, 3.5f, f, n3, n4, n5);
        flameUp(s, 11, 15, 12 - f % 3, 4, f + 1, n3, n4, n5);
    } else if (n == "plantBull") {
        float r = 4 + f * 0.5f;
        s.disc(8, 8, r + 1, n3), s.disc(8, 8, r, n4), s.disc(7, 7, r * 0.5f, n5);
        s.set(int(8 + r * 0.4f), int(8 + r * 0.4f), n2);
    } else if (n == "mushBull") {
        s.disc(8, 8, 5, n3), s.disc(7, 7, 3.5f, n4);
        for (int k = 0; k < 4; k++) {
            // Four sparks a quarter turn apart advance π/8 per frame, so frame 4 puts each where
            // the next began and the loop closes.
            float a = k * kPi / 2 + f * kPi / 8;
            s.disc(8 + std::cos(a) * 6, 8 + std::sin(a) * 6, 1.2f, n5);
        }
    } else if (n == "spikes") {
        // 0-2 holes, 3-5 rising, 6-8 up, 9-11 sinking, 12 holes
        const int h[13] = {0, 0, 0, 3, 6, 9, 11, 11, 11, 8, 5, 2, 0};
        s.rect(1, 1, 30, 30, n2), s.rect(2, 2, 28, 28, n3), s.rect(1, 1, 30, 1, n4);
        for (int k = 0; k < 9; k++) {
            float cx = 6.5f + (k % 3) * 9.5f, cy = 8 + (k / 3) * 9.5f;
            s.ellipse(cx, cy + 1, 3, 1.5f, n0);
            if (h[f] > 0) {
                s.tri(cx - 2.5f, cy + 1, cx + 2.5f, cy + 1, cx, cy + 1 - h[f] * 0.6f, n4);
                s.tri(cx, cy + 1, cx + 2.5f, cy + 1, cx, cy + 1 - h[f] * 0.6f, n5);
            }
        }
    } else if (n == "spring") {
        // Points up: base plate, coil, top pad. 0 at rest, 1 thrown, 2 coming back.
        const int top[3] = {8, 1, 4};
        int t = top[f];
        s.rect(1, 13, 14, 3, steel1), s.rect(1, 13, 14, 1, steel2);
        int coils = 4;
        for (int k = 0; k < coils; k++) {
            // Coil k sits at row 13 - (11 - t)(k + 1) / 5 in integer maths, spacing the four coils
            // between plate and pad: at rest (t = 8) they bunch at rows 13, 12, 12 and 11, thrown
            // (t = 1) they spread to 11, 9, 7 and 5.
            int y = 13 - (13 - t - 2) * (k + 1) / (coils + 1);
            s.line(3, y, 12, y - 1, steel3);
        }
        s.rect(2, t, 12, 3, red2), s.rect(2, t, 12, 1, red3);
    } else if (n == "posiongas") {
        // Rows 0-8 are left to the air-strike blasts above.
        outline = false;
        Rng r(500 + f);
        for (int k = 0; k < 10; k++) {
            float a = k * 0.628f + f * 0.3f, d = 26 + r.unit() * 10;
            s.disc(64 + std::cos(a) * d, 68 + std::sin(a) * d, 18 + r.unit() * 6, withA(n3, 160));
        }
        s.disc(64, 68, 36, withA(n4, 190)), s.disc(56 + f * 4, 60, 18, withA(n5, 190));
        s.cut(0, 0, 128, 9);
    } else if (n == "blades") {
        Spr b(32, 32);
        b.disc(16, 16, 11, steel2), b.disc(16, 16, 8, steel3);
        for (int k = 0; k < 8; k++) {
            float a = k * kPi / 4;
            b.tri(16 + std::cos(a) * 10, 16 + std::sin(a) * 10, 16 + std::cos(a + 0.5f) * 10,
                  16 + std::sin(a + 0.5f) * 10, 16 + std::cos(a + 0.1f) * 15.5f, 16 + std::sin(a + 0.1f) * 15.5f, steel3);
        }
        b.line(16, 9, 16, 23, steel1), b.line(9, 16, 23, 16, steel1);
        b.disc(16, 16, 3, steel0), b.disc(16, 16, 1.5f, red2);
        b.outline(ink);
        // The blade is drawn and outlined once in its own 32x32 sprite, then turned 11.25 degrees
        // per frame; its eight teeth repeat every 45 degrees, so frame 4 matches frame 0.
        s.draw(b.rotated(f * 45.0f / 8 * 2), 0, 0);
        outline = false;
    } else if (n == "spear") {
        // Points up; frame 0 is only the slot, each frame pushes it 8 pixels further out.
        s.rect(3, 59, 10, 4, n0), s.rect(3, 59, 10, 1, steel1);
        // Frame 2, for instance, gives len 16 and tip row 44: a 10-row shaft from row 50 and a
        // head whose point reaches row 43.
        int len = f * 8;
        if (len > 0) {
            int tip = 60 - len;
            s.rect(7, tip + 6, 2, len - 6 > 0 ? len - 6 : 1, brn2);
            s.tri(3.5f, tip + 7, 12.5f, tip + 7, 8, tip - 1, steel3);
            s.tri(8, tip + 7, 12.5f, tip + 7, 8, tip - 1, steel2);
            s.rect(6, tip + 7, 4, 1, gold2);
        }
    } else if (n == "orbitalanim") {
        float pulse = std::sin(f * 2 * kPi / 6);
        s.disc(8, 8, 6 + pulse * 0.6f, withA(blu2, 220)), s.disc(8, 8, 4, blu3), s.disc(7, 7, 2, n5);
        float a = f * 2 * kPi / 6;
        s.set(int(8 + std::cos(a) * 6), int(8 + std::sin(a) * 6), n5);
    } else if (n == "floodanim") {
        outline = false;
        for (int x = 0; x < 16; x++) {
            // The crest follows a 16-pixel sine of amplitude 2 about row 6, shifted 4 columns per
            // frame, so the wave repeats every 4 frames; each column fills from its crest down.
            int crest = 6 + int(std::lround(2 * std::sin((x + f * 4) * 2 * kPi / 16)));
            s.rect(x, crest, 1, 16 - crest, withA(n3, 200));
            s.set(x, crest, n5), s.set(x, crest + 1, n4);
        }
    } else if (n == "fishR" || n == "fishL") {
        float wag = (f % 2 ? 1.5f : -1.5f) * (f == 2 ? 0 : 1);
        s.ellipse(9, 8, 5.5f, 3.5f, n4), s.ellipse(9, 9.5f, 4.5f, 1.5f, n3);
        s.tri(4, 8, 0, 4 + wag, 0, 12 + wag, n3);
        s.tri(8, 5, 11, 5, 8, 2, n3);
        s.set(12, 7, ink);
        // The left fish is the right one outlined and then mirrored, which is why outline is
        // cleared afterwards.
        if (n == "fishL") s.outline(ink), s.mirrorX(), outline = false;
    } else if (n == "airstrikeanim") {
        // bomb, flash, fireball, smoke
        if (f == 0) {
            s.ellipse(16, 16, 5, 8, steel0), s.ellipse(15, 14, 2, 4, steel1);
            s.tri(11, 6, 21, 6, 16, 10, steel1), s.rect(14, 23, 4, 2, red2);
        } else if (f == 1) {
            s.disc(16, 16, 11, org2), s.disc(16, 16, 7, gold3), s.disc(16, 16, 3, n5);
        } else if (f == 2) {
            Rng r(9);
            for (int k = 0; k < 8; k++) s.disc(16 + r.range(-8, 9), 16 + r.range(-8, 9), 6, org1);
            s.disc(16, 16, 10, org2), s.disc(15, 14, 6, gold2), s.disc(14, 13, 3, gold3);
        } else {
            Rng r(11);
            for (int k = 0; k < 7; k++) s.disc(16 + r.range(-9, 10), 16 + r.range(-9, 10), 5, withA(n1, 200));
            s.disc(16, 16, 7, withA(n2, 210)), s.disc(14, 14, 3, withA(n3, 210));
        }
    } else if (n == "boss1anim") {
        float r = 5 + (f % 2);
        s.disc(8, 8, r + 1.5f, red1), s.disc(8, 8, r, org2), s.disc(7, 7, r * 0.5f, gold3);
    } else if (n == "boss2anim") {
        float a = f * kPi / 8;
        for (int k = 0; k < 4; k++) {
            float b = a + k * kPi / 2;
            s.tri(8, 8, 8 + std::cos(b - 0.4f) * 4, 8 + std::sin(b - 0.4f) * 4, 8 + std::cos(b) * 7.5f,
                  8 + std::sin(b) * 7.5f, pur2);
        }
        s.disc(8, 8, 3.5f, pur3), s.disc(8, 8, 1.5f, n5);
    } else if (n == "coin") {
        // The coin's width follows |cos(fπ/5)| like a spin: f = 0 is full width 6.5, f = 2 about
        // 2.0 and f = 5 full again; the emblem shows only while the coin is wider than 3.
        float rx = 6.5f * std::abs(std::cos(f * kPi / 5));
        rx = std::max(rx, 1.2f);
        s.ellipse(8, 8, rx, 6.5f, gold1), s.ellipse(8 - rx * 0.15f, 8, rx * 0.8f, 5.5f, gold2);
        if (rx > 3) s.rect(7, 5, 2, 6, gold1), s.set(int(8 - rx * 0.5f), 5, gold3);
    }
    if (outline) s.outline(ink);
}

}  // namespace art
