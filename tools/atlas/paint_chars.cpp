// The knight, the enemies, the bosses and the companions, in full colour.
#include <cmath>

#include "paint.hpp"

namespace art {
using namespace pal;

namespace {
// Single-precision pi, shared by every angle and animation phase in this file.
constexpr float kPi = 3.14159265f;
// Angles are in degrees on screen axes, where y grows downward, so a positive angle turns
// clockwise.
float rad(float deg) { return deg * kPi / 180; }

// Sword from the hand outward at screen angle `deg` (0 right, 90 down).
void drawSword(Spr& s, float hx, float hy, float deg, float len) {
    // c and n are the cosine and sine of the blade direction. At deg 0, c = 1 and n = 0, so the
    // blade runs along +x.
    float c = std::cos(rad(deg)), n = std::sin(rad(deg));
    // The grip runs two pixels back from the hand, away from the blade.
    s.thick(hx - c * 2, hy - n * 2, hx, hy, 0.7f, brn1);                              // grip
    // The guard uses the perpendicular direction (-n, c) and is centred on the hand, 5 pixels
    // across. At deg 0 it runs from (hx, hy+2.5) to (hx, hy-2.5), a vertical crossbar.
    s.thick(hx - n * 2.5f, hy + c * 2.5f, hx + n * 2.5f, hy - c * 2.5f, 0.6f, gold2);  // guard
    // The blade starts one pixel past the hand, so the guard stays visible, and ends at len.
    s.thick(hx + c, hy + n, hx + c * len, hy + n * len, 0.8f, steel3);
    // A one-pixel highlight is drawn over the blade. It starts 2 px out and stops one pixel short
    // of the tip, so the tip keeps the steel colour.
    s.line(int(hx + c * 2), int(hy + n * 2), int(hx + c * (len - 1)), int(hy + n * (len - 1)), n5);
}

// The arc a swing leaves behind it.
void swoosh(Spr& s, float cx, float cy, float r, float from, float to) {
    // Takes one sample per 4 degrees. A 100-degree trail gives 100/4 + 1 = 26 steps, or 27 points
    // counting both ends. A zero-length arc still gets 2 points.
    int steps = int(std::abs(to - from) / 4) + 1;
    for (int i = 0; i <= steps; i++) {
        float a = rad(from + (to - from) * i / steps);
        // The outer ring at radius r and the inner ring at r-1 are both blended with partial
        // alpha, so the body shows through.
        s.blend(int(cx + std::cos(a) * r), int(cy + std::sin(a) * r), withA(n5, 200));
        s.blend(int(cx + std::cos(a) * (r - 1)), int(cy + std::sin(a) * (r - 1)), withA(blu3, 150));
    }
}
}  // namespace

// Figures sit in a 32-wide frame around cx = 16. Walking uses a phase over 8 frames. Attack frames
// index six-entry angle tables, so attack frames must be 0..5.
void paintKnight(Spr& s, int facing, bool attack, int frame) {
    // facing: 0 right, 1 up, 2 left (the right view mirrored), 3 down
    bool mirror = facing == 2;
    // Right and left share the side drawing. Mirroring happens only at the very end.
    bool side = facing == 0 || facing == 2;
    // Attacks ignore the walk phase, so p = 0, swing = 0 and the legs stay neutral. Walking frame
    // 2 gives p = π/2 and swing = 1.
    float p = attack ? 0 : frame * 2 * kPi / 8;
    float swing = std::sin(p);
    // While walking, every fourth frame rises one pixel. During an attack this is replaced: frames
    // 2–4 drop one pixel.
    int bob = (!attack && frame % 4 == 0) ? -1 : 0;
    if (attack) bob = frame >= 2 && frame <= 4 ? 1 : 0;  // leans into the cut
    // Body, shield, head and arm are all placed relative to top, so bob moves them together. Feet
    // stay at row 28.
    float cx = 16, top = 5 + bob;

    // Sword angles through the six attack frames, per facing.
    const float sideArc[6] = {-125, -85, -35, 15, 55, 80};
    // Each table sweeps about 200 degrees in six steps. The side arc runs from up-and-back (-125)
    // to down-and-forward (80).
    const float downArc[6] = {200, 165, 125, 80, 35, 0};
    const float upArc[6] = {20, -20, -65, -110, -155, -190};
    float deg = 0;
    // Up and down facings each use their own table. Both side facings use sideArc.
    if (attack) deg = side ? sideArc[frame] : facing == 3 ? downArc[frame] : upArc[frame];

    // Legs
    if (side) {
        // Feet move up to ±3.5 px in opposite directions. When fx > 1, the forward leg ends a
        // pixel higher, lifting that foot.
        float fx = 3.5f * swing;
        s.thick(cx - 1, 21 + bob, cx - 1 - fx, 28, 1.3f, steel1);
        s.thick(cx + 1, 21 + bob, cx + 1 + fx, 28 - (fx > 1 ? 1 : 0), 1.3f, steel2);
        // Boots are 4×2 blocks placed at each leg end, after truncation to whole pixels.
        s.rect(int(cx + 1 + fx) - 1, 28, 4, 2, steel0), s.rect(int(cx - 1 - fx) - 1, 28, 4, 2, steel0);
        // Attacks add a wide stance with a block on each side.
        if (attack) s.rect(int(cx) - 4, 27, 3, 3, steel0), s.rect(int(cx) + 3, 27, 3, 3, steel0);
    } else {
        // Front and back views lift one leg instead of swinging it; lift ranges over -2..2. With
        // swing = 1, lift = 2, so the left leg is 5 tall and its boot rises to row 25.
        int lift = int(std::lround(2 * swing));
        s.rect(int(cx) - 4, 21 + bob, 3, 7 - std::max(0, lift), steel2);
        s.rect(int(cx) + 1, 21 + bob, 3, 7 - std::max(0, -lift), steel2);
        s.rect(int(cx) - 5, 27 - std::max(0, lift), 4, 2, steel0);
        s.rect(int(cx) + 1, 27 - std::max(0, -lift), 4, 2, steel0);
    }
    // Body: steel with a blue tabard and a belt
    s.rect(int(cx) - 5, int(top) + 8, 10, 10, steel2);
    s.rect(int(cx) - 5, int(top) + 8, 2, 10, steel3);
    // For facing 1 (up), the else branch paints a single darker, wider panel instead.
    if (facing != 1) s.rect(int(cx) - 3, int(top) + 9, 6, 10, blu1), s.rect(int(cx) - 3, int(top) + 9, 2, 10, blu2);
    else s.rect(int(cx) - 4, int(top) + 9, 8, 9, blu0);
    // A belt with one buckle pixel at the centre column.
    s.rect(int(cx) - 5, int(top) + 15, 10, 2, brn1), s.set(int(cx), int(top) + 15, gold3);
    // Shield on the off arm
    if (side) {
        // The shield goes on the opposite side to the sword shoulder chosen at shx: left in side
        // view, viewer's right when facing down, viewer's left when facing up.
        s.ellipse(cx - 5, top + 13, 3, 4.5f, red1), s.rect(int(cx) - 6, int(top) + 12, 2, 2, gold2);
    } else if (facing == 3) {
        s.ellipse(cx + 6.5f, top + 13, 2.5f, 4, red1), s.set(int(cx) + 6, int(top) + 12, gold2);
    } else {
        s.ellipse(cx - 6.5f, top + 13, 2.5f, 4, red1);
    }
    // Head: helmet with a red plume
    s.disc(cx, top + 4, 5, steel2);
    s.ellipse(cx - 1.5f, top + 2.5f, 2.5f, 2, steel3);
    if (side) {
        // The slit sits toward the facing direction. The plume trails back to the left.
        s.rect(int(cx) + 1, int(top) + 3, 4, 1, ink);  // visor slit
        s.thick(cx - 1, top - 1, cx - 6, top + 2, 1.2f, red2);
        s.set(int(cx) - 6, int(top) + 3, red1);
    } else if (facing == 3) {
        // Facing down gives a T-shaped slit. The else branch (up) runs the plume down the back
        // over a neck guard.
        s.rect(int(cx) - 3, int(top) + 3, 7, 1, ink), s.rect(int(cx), int(top) + 3, 1, 4, ink);
        s.thick(cx, top - 2, cx, top + 1, 1.2f, red2);
    } else {
        s.thick(cx, top - 2, cx, top + 6, 1.3f, red2), s.rect(int(cx) - 4, int(top) + 6, 9, 2, steel1);
    }
    // Sword arm
    float shx = side ? cx + 1 : facing == 3 ? cx - 5 : cx + 5, shy = top + 11;
    if (attack) {
        // The hand lies 3 px from the shoulder along the blade angle, so arm and sword form one
        // straight line.
        float hx = shx + std::cos(rad(deg)) * 3, hy = shy + std::sin(rad(deg)) * 3;
        // The trail runs from the angle two frames earlier to the current one. Side frame 3 sweeps
        // from -85 to 15 at radius 14 around the shoulder. The trail is drawn before the arm, so
        // arm and sword cover it.
        if (frame >= 2 && frame <= 4) {
            const float* arc = side ? sideArc : facing == 3 ? downArc : upArc;
            swoosh(s, shx, shy, 14, arc[frame - 2], deg);
        }
        s.thick(shx, shy, hx, hy, 1.2f, steel3);
        drawSword(s, hx, hy, deg, 11);
    } else {
        // In side view the arm swings in antiphase to the legs (p + π) by ±2 px. Front and back
        // views keep it still.
        float armSwing = side ? 2 * std::sin(p + kPi) : 0;
        float hx = shx + armSwing, hy = shy + 4;
        s.thick(shx, shy, hx, hy, 1.2f, steel3);
        // Rest angles point the blade up: forward-up in side view, near vertical otherwise.
        // armSwing*4 rocks the blade ±8 degrees with the arm.
        float rest = side ? -60 : facing == 3 ? -100 : -80;
        drawSword(s, hx, hy, rest + armSwing * 4, 10);
    }
    // The outline is drawn before mirroring, so the left view is the right view flipped, outline
    // included.
    s.outline(ink);
    if (mirror) s.mirrorX();
}

// ------------------------------------------------------------------ enemies

namespace {
void eyes(Spr& s, float cx, float cy, float gap, float look, Col white, Col pupil, float r = 2) {
    s.disc(cx - gap + look, cy, r, white), s.disc(cx + gap + look, cy, r, white);
    s.disc(cx - gap + look * 1.6f, cy + 0.3f, r * 0.55f, pupil), s.disc(cx + gap + look * 1.6f, cy + 0.3f, r * 0.55f, pupil);
}

void spikehog(Spr& s, int f) {
    // A 16-frame breathing cycle.
    float p = f * 2 * kPi / 16, breathe = std::sin(p);
    // spikes around the back
    for (int k = 0; k < 11; k++) {
        // Eleven spikes fan from π to 2π in π/10 steps, which is the upper half since y grows
        // down. Odd spikes are 8+2b long and even ones 8-2b, so lengths stay within 6..10 and
        // neighbours move against each other.
        float a = kPi + k * kPi / 10, len = 8 + 2 * breathe * ((k & 1) ? 1 : -1);
        // Bases sit on a 13×10 ellipse around (22, 27). Tips extend further along the same angle.
        float bx = 22 + std::cos(a) * 13, by = 27 + std::sin(a) * 10;
        float tx = 22 + std::cos(a) * (13 + len), ty = 27 + std::sin(a) * (10 + len);
        // Each base is 6 px wide, perpendicular to its spoke.
        s.tri(bx - std::sin(a) * 3, by + std::cos(a) * 3, bx + std::sin(a) * 3, by - std::cos(a) * 3, tx, ty,
              (k & 1) ? n4 : n3);
    }
    // The body is painted after the spikes, so it hides their bases.
    s.ellipse(22, 29, 15, 11, brn2), s.ellipse(22, 26, 13, 7, brn1);
    s.ellipse(22, 32, 9, 6, brn3);  // face
    eyes(s, 22, 30, 4, 0, n5, ink, 1.8f);
    s.ellipse(22, 35, 2.5f, 1.8f, hex(0xe08a9a)), s.set(22, 34, ink);
    // Every two frames the feet swap: on frames 0 and 1, odd feet are one pixel lower and even
    // feet one higher.
    int step = f % 4 < 2 ? 1 : -1;
    for (int k = 0; k < 4; k++) s.rect(10 + k * 7, 38 + ((k & 1) ? step : -step), 4, 3, brn0);
    s.outline(ink);
}

void ghost(Spr& s, int f) {
    // A 10-frame hover; y swings between 1 and 5.
    float p = f * 2 * kPi / 10, y = 3 + 2 * std::sin(p);
    Col body = hex(0xdcd6f4, 235), shade = hex(0xa89ccc, 235);
    s.disc(22, y + 14, 12, body);
    s.rect(10, int(y) + 14, 24, 14, body);
    // Per column, the skirt hangs 4 + tail pixels, with tail in -3..3. The wave travels at twice
    // the hover rate.
    for (int x = 10; x < 34; x++) {
        int tail = int(std::lround(3 * std::sin(x * 0.6f + p * 2)));
        s.rect(x, int(y) + 28, 1, 4 + tail, body);
    }
    s.rect(10, int(y) + 14, 3, 16, shade);
    s.ellipse(8, y + 22, 3, 4, body), s.ellipse(36, y + 20, 3, 4, body);  // little arms
    s.ellipse(26, y + 13, 2, 3, ink), s.ellipse(33, y + 13, 2, 3, ink);  // eyes look right
    s.ellipse(30, y + 21, 2, 2.5f, hex(0x3a2050));
    // The outline reuses pur0 with alpha forced to 255.
    s.outline(withA(pur0, 255));
}

void slime(Spr& s, int f) {
    // The squash keeps the bottom at row 40. At sq = 1, rx = 19 and ry = 9.5 (flat and wide); at
    // sq = -1, rx = 13 and ry = 14.5.
    float p = f * 2 * kPi / 10, sq = std::sin(p);
    float rx = 16 + 3 * sq, ry = 12 - 2.5f * sq, base = 40;
    s.ellipse(22, base - ry, rx, ry, grn2);
    // This rectangle fills from the ellipse centre down to base, flattening the underside.
    s.rect(int(22 - rx), int(base - ry), int(2 * rx), int(ry), grn2);
    s.ellipse(22, base - 1, rx + 1, 2, grn1);
    s.ellipse(22 - rx * 0.4f, base - ry * 1.4f, rx * 0.3f, ry * 0.3f, grn3);
    s.set(int(22 - rx * 0.5f), int(base - ry * 1.5f), n5);
    eyes(s, 25, base - ry - 1, 4, 1.5f, n5, ink, 2.4f);
    s.rect(24, int(base - ry) + 4, 6, 1, grn0);
    s.outline(ink);
}

void rock(Spr& s, int f) {
    // A 14-frame cycle. The three cracks are spaced 2.1 rad apart and rotate together as a
    // advances.
    float a = f * 2 * kPi / 14;
    s.disc(11, 12, 9, steel1), s.disc(10, 11, 7.5f, n2), s.disc(8, 9, 3, n3);
    for (int k = 0; k < 3; k++) {
        float b = a + k * 2.1f;
        s.line(int(11 + std::cos(b) * 3), int(12 + std::sin(b) * 3), int(11 + std::cos(b) * 8),
               int(12 + std::sin(b) * 8), n1);
    }
    s.rect(12, 8, 3, 2, ink), s.rect(17, 8, 2, 2, ink);  // angry eyes, looking right
    s.set(12, 7, ink), s.set(18, 7, ink);
    s.rect(14, 14, 4, 1, ink);
    s.outline(ink);
}

void mushroomEnemy(Spr& s, int f) {
    float p = f * 2 * kPi / 14, w = std::sin(p);
    // The feet shift opposite ways by l, in -2..2.
    int l = int(std::lround(2 * w));
    s.rect(11 + l, 27, 4, 3, brn1), s.rect(18 - l, 27, 4, 3, brn1);  // walking feet
    s.rect(11, 15, 11, 13, hex(0xf0dcb8)), s.rect(11, 15, 3, 13, hex(0xd0b890));
    s.ellipse(16, 13, 14, 9, red2);
    s.rect(2, 13, 29, 4, Col{}), s.cut(0, 14, 32, 2);
    s.ellipse(16, 12, 14, 8.5f, red2), s.ellipse(13, 9, 8, 4, red3);
    s.disc(9, 9, 2, n5), s.disc(17, 6, 2.2f, n5), s.disc(24, 10, 1.8f, n5), s.disc(14, 12, 1.3f, n5);
    s.rect(2, 13, 28, 2, red1);
    s.rect(17, 18, 2, 3, ink), s.rect(21, 18, 2, 3, ink);  // eyes looking right
    s.rect(18, 23, 4, 1, brn1);
    s.outline(ink);
}
}  // namespace

void paintEnemy(Spr& s, std::string_view n, int f) {
    // Any name containing "left" is painted the same way, then mirrored. Only spikehog must match
    // exactly; the others match by prefix, and any remaining name gets the mushroom.
    bool left = n.find("left") != std::string_view::npos;
    if (n == "spikehog") spikehog(s, f);
    else if (n.substr(0, 5) == "ghost") ghost(s, f);
    else if (n.substr(0, 5) == "slime") slime(s, f);
    else if (n.substr(0, 4) == "rock") rock(s, f);
    else mushroomEnemy(s, f);
    if (left) s.mirrorX();
}

void paintBat(Spr& s, int kind, int f) {
    // kind indexes these three-entry palettes, and f indexes the four-entry lift table. kind must
    // be 0..2 and f must be 0..3.
    const Col body[3] = {pur1, brn1, hex(0x2a2230)}, wing[3] = {pur2, brn2, hex(0x4a3e58)};
    // Wing-tip height per frame: raised 5, level, lowered 4, level.
    const float lift[4] = {-5, 0, 4, 0};
    float wy = 7 + lift[f];
    // side = -1 and +1 build the same pair of triangles, mirrored about x = 8.
    for (int side = -1; side <= 1; side += 2) {
        s.tri(8, 7, 8 + side * 7.5f, wy - 1, 8 + side * 5, 11, wing[kind]);
        s.tri(8, 7, 8 + side * 7.5f, wy - 1, 8 + side * 3, wy + 2, wing[kind]);
    }
    s.ellipse(8, 8.5f, 2.8f, 3.5f, body[kind]);
    s.tri(6, 6, 7, 3, 8, 6, body[kind]), s.tri(9, 6, 10, 3, 11, 6, body[kind]);
    // Kind 2 gets red eyes; the others get gold.
    s.set(7, 8, kind == 2 ? red3 : gold3), s.set(9, 8, kind == 2 ? red3 : gold3);
    s.outline(ink);
}

void paintRabbit(Spr& s, int row, int f) {
    // rows: 0 down, 1 up, 2 right, 3 left (right mirrored); light so the tint colours it
    int hop = (f == 1 || f == 2) ? -2 : 0;
    // Rows 2 and 3 share one profile. Row 3 flips it.
    if (row == 2 || row == 3) {
        s.ellipse(7, 11 + hop, 5, 3.5f, n4), s.disc(11.5f, 7 + hop, 3, n4);
        s.ellipse(10, 2.5f + hop, 1, 3, n3), s.ellipse(12, 2.5f + hop, 1, 3, n4);
        s.disc(2.5f, 10 + hop, 1.5f, n5);
        s.set(12, 7 + hop, ink), s.set(14, 8 + hop, hex(0xd08090));
        s.rect(9, 14 + hop / 2, 3, 1, n3), s.rect(3, 14 + hop / 2, 3, 1, n3);
        if (row == 3) s.mirrorX();
    } else {
        s.ellipse(8, 11 + hop, 4.5f, 4, n4), s.disc(8, 6 + hop, 3.5f, n4);
        s.ellipse(6, 2 + hop, 1, 3, n4), s.ellipse(10, 2 + hop, 1, 3, n4);
        // Row 0 shows the face; row 1 shows the back with a tail.
        if (row == 0) {
            s.set(6, 6 + hop, ink), s.set(9, 6 + hop, ink), s.set(7, 8 + hop, hex(0xd08090)), s.set(8, 8 + hop, hex(0xd08090));
            s.ellipse(6, 2 + hop, 0.5f, 2, n3), s.ellipse(10, 2 + hop, 0.5f, 2, n3);
        } else {
            s.disc(8, 13 + hop, 1.6f, n5);
        }
        s.rect(5, 14 + hop / 2, 2, 1, n3), s.rect(9, 14 + hop / 2, 2, 1, n3);
    }
    s.outline(ink);
}

// ------------------------------------------------------------------ bosses
// Each 48 x 48 frame keeps its two outer columns clear: the sheets touch.

void paintBoss(Spr& s, int boss, int row, int f) {
    // rows: 0 down, 1 left, 2 right, 3 up
    Spr b(44, 48);
    // A 3-frame cycle, so p advances 120 degrees per frame.
    float p = f * 2 * kPi / 3;
    bool sideView = row == 1 || row == 2, back = row == 3;
    if (boss == 0) {  // horned demon with bat wings
        float flap = std::sin(p) * 6;
        for (int side = -1; side <= 1; side += 2) {
            // Wing tips reach 21 px either side of x = 22 and rise by up to 6 px with flap. A
            // lighter inner triangle overlays each wing.
            b.tri(22, 18, 22 + side * 21, 6 - flap, 22 + side * 18, 30 + flap * 0.3f, red0);
            b.tri(22, 20, 22 + side * 21, 6 - flap, 22 + side * 10, 28, red1);
        }
        b.ellipse(22, 30, 10, 12, red2), b.ellipse(19, 27, 4, 6, red3);
        b.disc(22, 15, 8, red2);
        b.tri(15, 12, 11, 0, 18, 9, n4), b.tri(29, 12, 33, 0, 26, 9, n4);
        b.rect(14, 40, 5, 7, red1), b.rect(25, 40, 5, 7, red1);
        if (!back) {
            // In side view the face shifts 3 px toward +x.
            float look = sideView ? 3 : 0;
            b.rect(int(17 + look), 14, 3, 2, gold3), b.rect(int(24 + look), 14, 3, 2, gold3);
            b.rect(int(18 + look), 19, 8, 1, ink), b.set(int(19 + look), 20, n5), b.set(int(24 + look), 20, n5);
        } else {
            b.thick(22, 20, 22, 40, 1, red1);  // spine
        }
    } else if (boss == 1) {  // lich in a purple robe with a staff
        float hover = std::sin(p) * 1.5f;
        b.tri(22, 12 + hover, 7, 46, 37, 46, pur1);
        b.tri(22, 14 + hover, 12, 46, 26, 46, pur2);
        // Hem points alternate between rows 47 and 45 by column and frame, so the zigzag shifts
        // every frame.
        for (int x = 8; x < 37; x += 4) b.tri(x, 44, x + 4, 44, x + 2, 47 - (f + x / 4) % 2 * 2, pur1);
        b.disc(22, 12 + hover, 7, n4);
        b.rect(16, int(4 + hover), 13, 3, gold2);
        // Three crown points, 5.5 px apart.
        for (int k = 0; k < 3; k++) b.tri(16 + k * 5.5f, 4 + hover, 18 + k * 5.5f, -1 + hover, 20 + k * 5.5f, 4 + hover, gold2);
        if (!back) {
            float look = sideView ? 2 : 0;
            b.disc(19 + look, 12 + hover, 1.8f, ink), b.disc(25 + look, 12 + hover, 1.8f, ink);
            b.set(int(19 + look), int(12 + hover), grn3), b.set(int(25 + look), int(12 + hover), grn3);
            b.rect(int(19 + look), int(16 + hover), 6, 1, n2);
        } else {
            b.ellipse(22, 12 + hover, 7, 7, pur1);  // hood from behind
        }
        float sx = row == 1 ? 8 : 37;
        b.thick(sx, 8 + hover, sx, 46, 1, brn2);
        // f == 1 adds one to the orb radius, a pulse on the middle frame.
        b.disc(sx, 7 + hover, 3.5f + (f == 1), grn2), b.disc(sx - 1, 6 + hover, 1.5f, grn3);
    } else {  // floating eye tyrant with stalks
        float bob = std::sin(p) * 1.5f;
        for (int k = 0; k < 6; k++) {
            // Six stalks spread from -π to 0 in π/5 steps. Each sways ±0.25 rad, with phase offset
            // k so the stalks don't move in unison.
            float a = -kPi + k * kPi / 5, w = std::sin(p + k) * 0.25f;
            float x1 = 22 + std::cos(a + w) * 19, y1 = 20 + bob + std::sin(a + w) * 17;
            b.thick(22 + std::cos(a) * 10, 22 + bob + std::sin(a) * 10, x1, y1, 1, hex(0x1f7a74));
            b.disc(x1, y1, 2.5f, hex(0x2fb8b0)), b.set(int(x1), int(y1), ink);
        }
        b.disc(22, 24 + bob, 15, hex(0x1f7a74)), b.disc(20, 22 + bob, 12, hex(0x2fb8b0));
        b.ellipse(17, 16 + bob, 5, 3, hex(0x9af2e6));
        if (!back) {
            float look = row == 1 ? -4 : row == 2 ? 4 : 0;
            b.ellipse(22 + look, 24 + bob, 7, 6, n5);
            // The iris and pupil shift 1.3 times look, past the white's own offset.
            b.disc(22 + look * 1.3f, 24 + bob, 3.5f, red1), b.disc(22 + look * 1.3f, 24 + bob, 1.5f, ink);
            b.rect(int(14 + look), int(33 + bob), 16, 2, ink);
            for (int t = 0; t < 4; t++) b.tri(15 + look + t * 4, 33 + bob, 18 + look + t * 4, 33 + bob, 16.5f + look + t * 4, 36 + bob, n5);
        } else {
            b.disc(22, 24 + bob, 5, hex(0x1f7a74));
        }
        b.cut(0, 46, 44, 2);
    }
    // The outline and flip apply to the 44-wide scratch sprite, so they can't spill into the
    // frame's margins.
    b.outline(ink);
    if (row == 1) b.mirrorX();
    // Offset 2 in a 48-wide frame leaves columns 0–1 and 46–47 untouched.
    s.draw(b, 2, 0);
}

// ------------------------------------------------------------------ companions

void paintCompanion(Spr& s, std::string_view n, int f) {
    // Same "left" rule as the enemies. Any name not starting with mrcarrot gets the flower
    // creature.
    bool left = n.find("left") != std::string_view::npos;
    if (n.substr(0, 8) == "mrcarrot") {
        // A 6-frame walk; feet swing ±2.5 px.
        float p = f * 2 * kPi / 6, step = std::sin(p) * 2.5f;
        s.thick(17, 28, 15 - step, 35, 1, org1), s.thick(21, 28, 23 + step, 35, 1, org1);
        s.tri(8, 10, 30, 10, 19, 33, org2), s.tri(19, 10, 30, 10, 19, 33, org1);
        // Four ridges, 4, 3, 2 and 1 px long, shrinking toward the tip.
        for (int k = 0; k < 4; k++) s.line(11 + k * 3, 15 + k * 4, 15 + k * 2, 15 + k * 4, org1);
        s.ellipse(14, 4 + std::sin(p) * 0.8f, 3, 6, grn2), s.ellipse(19, 3, 2.5f, 7, grn3), s.ellipse(24, 5 - std::sin(p) * 0.8f, 3, 6, grn2);
        s.disc(21, 15, 1.8f, n5), s.disc(26, 15, 1.8f, n5), s.set(22, 15, ink), s.set(27, 15, ink);
        s.rect(22, 20, 4, 1, ink);
    } else {
        // An 8-frame walk. The leaf arms bob opposite each other.
        float p = f * 2 * kPi / 8, step = std::sin(p) * 3;
        s.thick(18, 34, 16 - step, 41, 1.2f, brn2), s.thick(26, 34, 28 + step, 41, 1.2f, brn2);
        s.disc(22, 26, 11, grn2), s.disc(19, 23, 7, grn3);
        s.ellipse(9, 24 - step, 6, 3, grn1), s.ellipse(35, 24 + step, 6, 3, grn1);  // leaf arms
        s.thick(22, 15, 22, 8, 1, grn1);
        for (int k = 0; k < 5; k++) {
            // Five petals, 1.2566 rad (2π/5) apart. They turn at a quarter of the walk phase.
            float a = k * 1.2566f + p * 0.25f;
            s.disc(22 + std::cos(a) * 3.5f, 6 + std::sin(a) * 3.5f, 2.4f, hex(0xf2a8c8));
        }
        s.disc(22, 6, 2, gold3);
        s.disc(24, 25, 2, n5), s.disc(30, 25, 2, n5), s.set(25, 25, ink), s.set(31, 25, ink);
        s.rect(25, 30, 4, 1, grn0);
    }
    s.outline(ink);
    if (left) s.mirrorX();
}

void paintAlien(Spr& s, int row, int f) {
    // rows: 0 down, 1 left, 2 right, 3 up
    Spr a(64, 64);
    // A 3-frame cycle with a step of up to ±4.
    float p = f * 2 * kPi / 3, step = std::sin(p) * 4;
    bool side = row == 1 || row == 2;
    // In side view the feet swing horizontally. Otherwise the leg shortens instead: the left one
    // when step > 0, the right one when step < 0.
    a.thick(27, 44, 27 - (side ? step : 0), 56 - (side ? 0 : std::max(0.f, step)), 2.5f, steel2);
    a.thick(37, 44, 37 + (side ? step : 0), 56 - (side ? 0 : std::max(0.f, -step)), 2.5f, steel2);
    a.ellipse(32, 40, 9, 10, steel3), a.ellipse(29, 38, 3, 6, n5);
    a.thick(23, 34, 18, 44 + step * 0.5f, 2, grn2), a.thick(41, 34, 46, 44 - step * 0.5f, 2, grn2);
    a.ellipse(32, 20, 17, 15, grn2), a.ellipse(27, 14, 7, 5, grn3);
    a.thick(32, 6, 36, -2, 1, grn1), a.disc(36, 0, 2.5f, gold3);
    // Row 3 (up) gets no face.
    if (row == 0) {
        a.ellipse(24, 22, 6, 4, ink), a.ellipse(40, 22, 6, 4, ink);
        a.disc(22, 21, 1.5f, n5), a.disc(38, 21, 1.5f, n5), a.rect(29, 30, 6, 1, grn0);
    } else if (side) {
        a.ellipse(41, 21, 5, 4, ink), a.disc(40, 20, 1.5f, n5), a.rect(40, 29, 5, 1, grn0);
    }
    a.outline(ink);
    if (row == 1) a.mirrorX();
    // The scratch sprite is a fixed 64×64 and is drawn at the origin, whatever size s has.
    s.draw(a, 0, 0);
}

}  // namespace art
