// The 35 items and the small world objects. Items are drawn in a square
// design box of unit 1, so one design serves sprites from 13 to 18 pixels.
#include <cmath>

#include "paint.hpp"

namespace art {
using namespace pal;

namespace {

// Maps the unit design box into the sprite, leaving room for the outline.
struct Box {
    // Paints the items, the chest's three frames and the world objects. Box maps a square unit
    // design into the sprite: d is the shorter side minus 2 and the box is centred, so X(0.5) is 9
    // on an 18x18 sprite and 6.5 on a 13x13 one. Its wrappers scale every coordinate and length,
    // rect keeping at least one pixel per side and thick at least half a pixel of radius, so thin
    // parts survive at small sizes. paintItem returns false and draws nothing for a name it
    // doesn't know.
    Spr& s;
    float ox, oy, d;
    // Only the shorter side sets the scale, so on a non-square sprite the design stays square and
    // the spare length is split evenly: 18x13 gives d 11, ox 3.5 and oy 1.
    explicit Box(Spr& sp) : s(sp) {
        d = float(std::min(sp.w, sp.h) - 2);
        ox = (sp.w - d) / 2, oy = (sp.h - d) / 2;
    }
    float X(float t) const { return ox + t * d; }
    float Y(float t) const { return oy + t * d; }
    float L(float t) const { return t * d; }
    void disc(float x, float y, float r, Col c) { s.disc(X(x), Y(y), L(r), c); }
    void ell(float x, float y, float rx, float ry, Col c) { s.ellipse(X(x), Y(y), L(rx), L(ry), c); }
    // Corner and size are rounded separately, so the far edge can land a pixel off round(X(x +
    // w)); max(1, ...) keeps widths such as 0.04 visible, which on a 13-pixel sprite scale to 0.44
    // and would otherwise round to 0.
    void rect(float x, float y, float w, float h, Col c) {
        s.rect(int(std::lround(X(x))), int(std::lround(Y(y))), std::max(1, int(std::lround(L(w)))),
               std::max(1, int(std::lround(L(h)))), c);
    }
    void tri(float ax, float ay, float bx, float by, float cx, float cy, Col c) {
        s.tri(X(ax), Y(ay), X(bx), Y(by), X(cx), Y(cy), c);
    }
    void thick(float ax, float ay, float bx, float by, float r, Col c) {
        s.thick(X(ax), Y(ay), X(bx), Y(by), std::max(0.5f, L(r)), c);
    }
    // line and dot truncate instead of rounding, so they can sit up to a pixel left of or above
    // the pixel rect would round the same point to.
    void line(float ax, float ay, float bx, float by, Col c) {
        s.line(int(X(ax)), int(Y(ay)), int(X(bx)), int(Y(by)), c);
    }
    void dot(float x, float y, Col c) { s.set(int(X(x)), int(Y(y)), c); }
};

// A teardrop in design units: an outer ellipse centred 0.3 sz below (x, y), a triangle tip rising
// to 0.6 sz above it and leaning slightly right, and an inner ellipse lower in the body.
void flame(Box& b, float x, float y, float sz, Col outer, Col inner) {
    b.ell(x, y + sz * 0.3f, sz * 0.45f, sz * 0.5f, outer);
    b.tri(x - sz * 0.42f, y + sz * 0.25f, x + sz * 0.42f, y + sz * 0.25f, x + sz * 0.05f, y - sz * 0.6f, outer);
    b.ell(x, y + sz * 0.4f, sz * 0.22f, sz * 0.3f, inner);
}

// The blade spans the whole length first; the guard 78% of the way along is a short stroke along
// the (1, 1) diagonal, and the handle covers the blade from there to (bx, by), so b is the hilt
// end.
void sword(Box& b, float ax, float ay, float bx, float by) {
    b.thick(ax, ay, bx, by, 0.07f, steel3);
    float mx = ax + (bx - ax) * 0.78f, my = ay + (by - ay) * 0.78f;
    b.thick(mx - 0.15f, my - 0.15f, mx + 0.15f, my + 0.15f, 0.06f, gold2);
    b.thick(mx, my, bx, by, 0.06f, brn2);
}

}  // namespace

// Matches n against each known name exactly; a match is drawn in design units through b, outlined,
// and returns true.
bool paintItem(Spr& s, std::string_view n) {
    Box b(s);
    if (n == "health potion") {
        b.disc(0.5f, 0.64f, 0.34f, n3), b.disc(0.46f, 0.6f, 0.28f, n4);
        b.rect(0.38f, 0.1f, 0.24f, 0.26f, n4), b.rect(0.34f, 0.04f, 0.32f, 0.12f, n2);
        b.disc(0.38f, 0.54f, 0.08f, n5), b.rect(0.2f, 0.62f, 0.6f, 0.06f, n3);
    } else if (n == "heart") {
        b.disc(0.3f, 0.36f, 0.24f, n4), b.disc(0.7f, 0.36f, 0.24f, n4);
        b.tri(0.06f, 0.42f, 0.94f, 0.42f, 0.5f, 0.94f, n4);
        b.tri(0.5f, 0.5f, 0.94f, 0.42f, 0.5f, 0.94f, n3);
        b.disc(0.28f, 0.3f, 0.09f, n5);
    } else if (n == "throwing axe") {
        b.thick(0.2f, 0.9f, 0.62f, 0.2f, 0.07f, n2);
        b.ell(0.68f, 0.32f, 0.3f, 0.24f, n4), b.ell(0.6f, 0.3f, 0.14f, 0.14f, n3);
        b.ell(0.82f, 0.3f, 0.08f, 0.18f, n5);
    } else if (n == "santa") {
        b.disc(0.5f, 0.58f, 0.26f, skin2);
        b.tri(0.18f, 0.4f, 0.82f, 0.4f, 0.72f, 0.02f, red2), b.rect(0.14f, 0.36f, 0.72f, 0.12f, n5);
        b.disc(0.78f, 0.06f, 0.09f, n5);
        b.ell(0.5f, 0.8f, 0.34f, 0.2f, n5), b.dot(0.4f, 0.56f, ink), b.dot(0.6f, 0.56f, ink);
        b.ell(0.5f, 0.66f, 0.1f, 0.05f, red3);
    } else if (n == "bounce") {
        b.disc(0.5f, 0.5f, 0.44f, n3), b.disc(0.44f, 0.44f, 0.34f, n4), b.disc(0.34f, 0.32f, 0.1f, n5);
        b.line(0.1f, 0.5f, 0.9f, 0.5f, n2);
    } else if (n == "vine") {
        // Six stem segments 0.17 tall zigzag down the centre, each crossing from one side of x 0.5
        // to the other, with a leaf on the side it ends on.
        for (int k = 0; k < 6; k++) {
            float y = 0.05f + k * 0.17f, x = 0.5f + ((k & 1) ? 0.12f : -0.12f);
            b.thick(0.5f - ((k & 1) ? 0.12f : -0.12f), y, x, y + 0.17f, 0.05f, n3);
            b.ell(x + ((k & 1) ? 0.16f : -0.16f), y + 0.1f, 0.14f, 0.08f, n4);
        }
    } else if (n == "key") {
        // Box has no ring wrapper, so rings call s.ring with X, Y and L applied by hand.
        b.s.ring(b.X(0.28f), b.Y(0.28f), b.L(0.12f), b.L(0.25f), gold2);
        b.thick(0.42f, 0.42f, 0.9f, 0.9f, 0.07f, gold2);
        b.thick(0.7f, 0.7f, 0.84f, 0.56f, 0.05f, gold1), b.thick(0.8f, 0.8f, 0.94f, 0.66f, 0.05f, gold1);
        b.dot(0.2f, 0.16f, gold3);
    } else if (n == "apple") {
        b.disc(0.34f, 0.58f, 0.3f, red2), b.disc(0.66f, 0.58f, 0.3f, red2);
        b.disc(0.5f, 0.72f, 0.26f, red1), b.disc(0.3f, 0.48f, 0.1f, red3);
        b.thick(0.5f, 0.3f, 0.56f, 0.06f, 0.04f, brn1), b.ell(0.7f, 0.14f, 0.16f, 0.07f, grn2);
    } else if (n == "mr planty") {
        b.rect(0.24f, 0.62f, 0.52f, 0.34f, brn2), b.rect(0.18f, 0.58f, 0.64f, 0.1f, brn3);
        b.disc(0.5f, 0.42f, 0.22f, grn2), b.ell(0.2f, 0.2f, 0.18f, 0.1f, grn3), b.ell(0.8f, 0.2f, 0.18f, 0.1f, grn3);
        b.dot(0.42f, 0.4f, ink), b.dot(0.58f, 0.4f, ink);
    } else if (n == "medi kit") {
        b.rect(0.06f, 0.2f, 0.88f, 0.72f, n5), b.rect(0.06f, 0.8f, 0.88f, 0.12f, n3);
        b.rect(0.34f, 0.06f, 0.32f, 0.14f, n2);
        b.rect(0.42f, 0.3f, 0.16f, 0.46f, red2), b.rect(0.27f, 0.45f, 0.46f, 0.16f, red2);
    } else if (n == "wallet") {
        b.rect(0.06f, 0.24f, 0.88f, 0.62f, n3), b.rect(0.06f, 0.24f, 0.88f, 0.3f, n4);
        b.rect(0.06f, 0.54f, 0.88f, 0.05f, n2), b.disc(0.72f, 0.54f, 0.08f, n5);
    } else if (n == "recharge") {
        b.tri(0.08f, 0.1f, 0.92f, 0.1f, 0.5f, 0.98f, blu2), b.rect(0.08f, 0.06f, 0.84f, 0.3f, blu2);
        b.tri(0.56f, 0.12f, 0.3f, 0.56f, 0.5f, 0.56f, gold3), b.tri(0.5f, 0.46f, 0.7f, 0.46f, 0.42f, 0.88f, gold3);
    } else if (n == "map") {
        b.rect(0.04f, 0.14f, 0.92f, 0.72f, n4);
        b.rect(0.34f, 0.14f, 0.04f, 0.72f, n3), b.rect(0.64f, 0.14f, 0.04f, 0.72f, n3);
        b.line(0.14f, 0.7f, 0.5f, 0.4f, n2), b.thick(0.74f, 0.3f, 0.86f, 0.44f, 0.03f, n1),
            b.thick(0.86f, 0.3f, 0.74f, 0.44f, 0.03f, n1);
    } else if (n == "firetrail") {
        flame(b, 0.62f, 0.38f, 0.6f, n4, n5);
        b.disc(0.2f, 0.84f, 0.08f, n3), b.disc(0.36f, 0.76f, 0.1f, n4);
    } else if (n == "invisible") {
        // One half-transparent colour (alpha 150) serves the whole ghost, its three triangles
        // making a ragged hem.
        Col c = withA(pur3, 150);
        b.disc(0.5f, 0.34f, 0.26f, c), b.rect(0.24f, 0.34f, 0.52f, 0.5f, c);
        for (int k = 0; k < 3; k++) b.tri(0.24f + k * 0.18f, 0.82f, 0.42f + k * 0.18f, 0.82f, 0.33f + k * 0.18f, 0.98f, c);
        b.dot(0.4f, 0.34f, ink), b.dot(0.6f, 0.34f, ink);
    } else if (n == "coffee") {
        b.rect(0.14f, 0.4f, 0.56f, 0.5f, n5), b.rect(0.14f, 0.4f, 0.56f, 0.1f, brn1);
        b.s.ring(b.X(0.74f), b.Y(0.62f), b.L(0.06f), b.L(0.16f), n5);
        b.rect(0.06f, 0.88f, 0.76f, 0.08f, n3);
        b.line(0.3f, 0.3f, 0.34f, 0.06f, n3), b.line(0.52f, 0.32f, 0.5f, 0.1f, n3);
    } else if (n == "teleport") {
        b.disc(0.5f, 0.5f, 0.46f, pur1), b.disc(0.5f, 0.5f, 0.34f, pur2), b.disc(0.5f, 0.5f, 0.22f, pur3),
            b.disc(0.5f, 0.5f, 0.1f, n5);
        b.thick(0.5f, 0.04f, 0.92f, 0.4f, 0.04f, pur3);
    } else if (n == "attack range") {
        sword(b, 0.16f, 0.84f, 0.84f, 0.16f);
        sword(b, 0.82f, 0.22f, 0.82f, 0.22f);
        b.tri(0.9f, 0.06f, 0.6f, 0.1f, 0.86f, 0.38f, blu3), b.tri(0.1f, 0.94f, 0.4f, 0.9f, 0.14f, 0.62f, blu3);
    } else if (n == "attack damage") {
        sword(b, 0.84f, 0.84f, 0.2f, 0.2f);
        b.rect(0.62f, 0.06f, 0.1f, 0.34f, red2), b.rect(0.5f, 0.18f, 0.34f, 0.1f, red2);
    } else if (n == "orbital") {
        b.disc(0.5f, 0.5f, 0.28f, blu2), b.disc(0.44f, 0.44f, 0.12f, blu3);
        b.s.ring(b.X(0.5f), b.Y(0.5f), b.L(0.4f), b.L(0.48f), gold2);
        b.disc(0.9f, 0.44f, 0.09f, gold3);
    } else if (n == "chain lightning") {
        b.tri(0.6f, 0.0f, 0.16f, 0.56f, 0.5f, 0.56f, gold3), b.tri(0.46f, 0.44f, 0.86f, 0.44f, 0.3f, 1.0f, gold3);
        b.tri(0.6f, 0.0f, 0.3f, 0.4f, 0.4f, 0.4f, n5);
    } else if (n == "health ring") {
        b.s.ring(b.X(0.5f), b.Y(0.58f), b.L(0.22f), b.L(0.38f), gold2);
        b.dot(0.3f, 0.4f, gold3);
        b.disc(0.42f, 0.14f, 0.1f, red2), b.disc(0.58f, 0.14f, 0.1f, red2), b.tri(0.32f, 0.16f, 0.68f, 0.16f, 0.5f, 0.36f, red2);
    } else if (n == "armor") {
        b.rect(0.1f, 0.06f, 0.8f, 0.44f, n4), b.tri(0.1f, 0.48f, 0.9f, 0.48f, 0.5f, 0.98f, n4);
        b.tri(0.5f, 0.06f, 0.9f, 0.06f, 0.5f, 0.98f, n3), b.rect(0.46f, 0.12f, 0.08f, 0.7f, n5);
    } else if (n == "anchor") {
        b.s.ring(b.X(0.5f), b.Y(0.14f), b.L(0.06f), b.L(0.14f), steel2);
        b.thick(0.5f, 0.26f, 0.5f, 0.9f, 0.06f, steel2), b.thick(0.28f, 0.36f, 0.72f, 0.36f, 0.05f, steel2);
        b.thick(0.1f, 0.62f, 0.5f, 0.92f, 0.06f, steel2), b.thick(0.9f, 0.62f, 0.5f, 0.92f, 0.06f, steel2);
        b.tri(0.02f, 0.56f, 0.2f, 0.6f, 0.08f, 0.74f, steel3), b.tri(0.98f, 0.56f, 0.8f, 0.6f, 0.92f, 0.74f, steel3);
    } else if (n == "umbrella") {
        b.ell(0.5f, 0.44f, 0.46f, 0.36f, red2);
        // The canopy is a full ellipse with everything from row Y(0.46) down then cut away,
        // leaving a dome; ribs, shaft and handle come after the cut so it doesn't remove them.
        b.s.cut(0, int(b.Y(0.46f)), b.s.w, b.s.h);
        for (int k = 0; k < 3; k++) b.ell(0.2f + k * 0.3f, 0.42f, 0.15f, 0.05f, red1);
        b.thick(0.5f, 0.1f, 0.5f, 0.86f, 0.04f, brn1), b.thick(0.5f, 0.86f, 0.36f, 0.9f, 0.04f, brn1);
        b.ell(0.36f, 0.24f, 0.12f, 0.08f, red3);
    } else if (n == "moldy socks") {
        b.rect(0.3f, 0.1f, 0.3f, 0.56f, hex(0x8e9a6a)), b.ell(0.5f, 0.76f, 0.34f, 0.18f, hex(0x8e9a6a));
        b.rect(0.3f, 0.1f, 0.3f, 0.12f, n5), b.disc(0.44f, 0.5f, 0.06f, grn1), b.disc(0.6f, 0.78f, 0.07f, grn1);
        b.line(0.78f, 0.1f, 0.84f, 0.3f, grn3), b.line(0.9f, 0.2f, 0.94f, 0.4f, grn3);
    } else if (n == "cherry") {
        b.disc(0.28f, 0.72f, 0.22f, red2), b.disc(0.72f, 0.76f, 0.22f, red2);
        b.dot(0.22f, 0.66f, red3), b.dot(0.66f, 0.7f, red3);
        b.thick(0.3f, 0.5f, 0.56f, 0.08f, 0.03f, grn1), b.thick(0.7f, 0.54f, 0.56f, 0.08f, 0.03f, grn1);
        b.ell(0.74f, 0.1f, 0.16f, 0.07f, grn2);
    } else if (n == "fish") {
        b.ell(0.44f, 0.5f, 0.36f, 0.24f, n4), b.tri(0.74f, 0.5f, 0.98f, 0.24f, 0.98f, 0.76f, n3);
        b.ell(0.44f, 0.58f, 0.3f, 0.1f, n3), b.dot(0.24f, 0.44f, ink);
    } else if (n == "birthday cake") {
        b.rect(0.1f, 0.5f, 0.8f, 0.44f, hex(0xf2a8c8)), b.rect(0.1f, 0.5f, 0.8f, 0.12f, n5);
        b.rect(0.1f, 0.72f, 0.8f, 0.06f, red2);
        b.rect(0.46f, 0.22f, 0.08f, 0.28f, blu3), flame(b, 0.5f, 0.1f, 0.16f, org2, gold3);
    } else if (n == "peace") {
        b.disc(0.5f, 0.5f, 0.46f, blu1);
        b.s.ring(b.X(0.5f), b.Y(0.5f), b.L(0.26f), b.L(0.38f), n5);
        b.thick(0.5f, 0.14f, 0.5f, 0.86f, 0.05f, n5);
        b.thick(0.5f, 0.5f, 0.26f, 0.76f, 0.05f, n5), b.thick(0.5f, 0.5f, 0.74f, 0.76f, 0.05f, n5);
    } else if (n == "mr alien") {
        b.ell(0.5f, 0.42f, 0.4f, 0.36f, grn2), b.ell(0.5f, 0.76f, 0.2f, 0.2f, grn2);
        b.ell(0.32f, 0.44f, 0.13f, 0.09f, ink), b.ell(0.68f, 0.44f, 0.13f, 0.09f, ink);
        b.dot(0.3f, 0.42f, n5), b.dot(0.66f, 0.42f, n5);
        // The antenna ends at -0.02, just past the unit box but inside the one-pixel margin Box
        // leaves around it.
        b.thick(0.5f, 0.06f, 0.62f, -0.02f, 0.03f, grn1);
    } else if (n == "air strike") {
        // A bomber seen from above, nose pointing up: the air strike turns it
        // from there to the way it flies.
        b.ell(0.5f, 0.5f, 0.12f, 0.46f, steel2), b.rect(0.04f, 0.44f, 0.92f, 0.18f, steel1);
        b.rect(0.26f, 0.84f, 0.48f, 0.1f, steel1), b.ell(0.5f, 0.24f, 0.06f, 0.1f, blu3);
        b.dot(0.08f, 0.56f, red2), b.dot(0.9f, 0.56f, red2);
    } else if (n == "fireworks") {
        // A rocket pointing up and to the right.
        b.thick(0.22f, 0.78f, 0.66f, 0.34f, 0.13f, red2), b.tri(0.62f, 0.2f, 0.94f, 0.06f, 0.8f, 0.38f, n5);
        b.thick(0.22f, 0.78f, 0.02f, 0.98f, 0.03f, brn2), b.disc(0.4f, 0.56f, 0.05f, gold3);
        b.tri(0.1f, 0.7f, 0.2f, 0.9f, 0.3f, 0.8f, gold2);
    } else if (n == "mr carrot") {
        b.tri(0.22f, 0.24f, 0.5f, 0.02f + 0.5f, 0.96f, 0.96f, org2);
        b.tri(0.22f, 0.24f, 0.56f, 0.32f, 0.96f, 0.96f, org1);
        b.ell(0.16f, 0.12f, 0.16f, 0.07f, grn2), b.ell(0.2f, 0.1f, 0.06f, 0.16f, grn3);
        b.dot(0.4f, 0.44f, ink), b.dot(0.52f, 0.48f, ink);
    } else if (n == "mario") {
        // A stack of coins: more coins from the bonus round.
        for (int k = 0; k < 4; k++) b.ell(0.42f, 0.84f - k * 0.16f, 0.34f, 0.12f, k & 1 ? gold1 : gold2);
        // Four coins stacked upward in 0.16 steps, alternating gold1 and gold2, with one larger
        // coin beside the stack.
        b.disc(0.72f, 0.34f, 0.24f, gold2), b.disc(0.72f, 0.34f, 0.16f, gold3), b.rect(0.69f, 0.22f, 0.06f, 0.24f, gold1);
    } else {
        return false;
    }
    s.outline(ink);
    return true;
}

// Frame 0 draws the closed chest, 1 the opening lid, and any other value the open chest.
void paintChest(Spr& s, int frame) {
    Box b(s);
    if (frame == 0) {
        // Closed: a domed lid with its lock.
        b.ell(0.5f, 0.36f, 0.46f, 0.28f, n4);
        b.rect(0.04f, 0.36f, 0.92f, 0.58f, n3), b.rect(0.04f, 0.36f, 0.92f, 0.08f, n2);
        b.rect(0.2f, 0.12f, 0.08f, 0.82f, n2), b.rect(0.72f, 0.12f, 0.08f, 0.82f, n2);
        // The lock plate is centred at x 0.5 with a dark keyhole dot in it.
        b.rect(0.42f, 0.38f, 0.16f, 0.2f, n5), b.dot(0.5f, 0.5f, n0);
    } else if (frame == 1) {
        // Opening: the lid lifts and a dark slit shows.
        b.rect(0.04f, 0.5f, 0.92f, 0.44f, n3), b.rect(0.2f, 0.5f, 0.08f, 0.44f, n2);
        b.rect(0.72f, 0.5f, 0.08f, 0.44f, n2);
        b.rect(0.08f, 0.4f, 0.84f, 0.1f, n0);
        b.rect(0.04f, 0.2f, 0.92f, 0.2f, n4), b.rect(0.04f, 0.2f, 0.92f, 0.05f, n2);
    } else {
        // Open: the lid stands back, its inside dark, and the chest is empty but for a glint.
        b.rect(0.04f, 0.5f, 0.92f, 0.44f, n3), b.rect(0.2f, 0.5f, 0.08f, 0.44f, n2);
        b.rect(0.72f, 0.5f, 0.08f, 0.44f, n2);
        b.rect(0.1f, 0.04f, 0.8f, 0.3f, n2), b.rect(0.16f, 0.1f, 0.68f, 0.2f, n1);
        b.rect(0.06f, 0.34f, 0.88f, 0.16f, n0);
        b.dot(0.34f, 0.42f, n5), b.dot(0.62f, 0.44f, n4);
    }
    s.outline(ink);
}

// A name that matches nothing still gets the outline pass over whatever s holds. Most objects use
// the unit box, but footprint, poison cloud and shop stall use fixed pixel coordinates, and the
// snow flakes and night light scale from s.w and s.h.
void paintWorldThing(Spr& s, std::string_view n) {
    Box b(s);
    bool outline = true;
    if (n == "turret") {
        b.rect(0.04f, 0.04f, 0.92f, 0.92f, steel0), b.rect(0.1f, 0.1f, 0.8f, 0.8f, steel1);
        // Four barrels run from the centre to the middle of each edge, under a central dome.
        b.thick(0.5f, 0.5f, 0.5f, 0.0f, 0.1f, steel3), b.thick(0.5f, 0.5f, 1.0f, 0.5f, 0.1f, steel3);
        b.thick(0.5f, 0.5f, 0.5f, 1.0f, 0.1f, steel3), b.thick(0.5f, 0.5f, 0.0f, 0.5f, 0.1f, steel3);
        b.disc(0.5f, 0.5f, 0.24f, steel2), b.disc(0.46f, 0.46f, 0.1f, red2);
    } else if (n == "ninja") {
        b.tri(0.5f, 0.0f, 0.38f, 0.5f, 0.62f, 0.5f, n4), b.tri(0.5f, 1.0f, 0.38f, 0.5f, 0.62f, 0.5f, n3);
        b.tri(0.0f, 0.5f, 0.5f, 0.38f, 0.5f, 0.62f, n4), b.tri(1.0f, 0.5f, 0.5f, 0.38f, 0.5f, 0.62f, n3);
        b.disc(0.5f, 0.5f, 0.1f, n1);
    } else if (n == "oil barrel") {
        b.rect(0.14f, 0.06f, 0.72f, 0.9f, n3), b.rect(0.14f, 0.06f, 0.24f, 0.9f, n4);
        b.rect(0.14f, 0.24f, 0.72f, 0.07f, n1), b.rect(0.14f, 0.7f, 0.72f, 0.07f, n1);
        b.disc(0.56f, 0.5f, 0.1f, n5), b.tri(0.48f, 0.5f, 0.64f, 0.5f, 0.56f, 0.34f, n5);
    } else if (n == "switch on" || n == "switch off") {
        bool on = n == "switch on";
        b.rect(0.1f, 0.64f, 0.8f, 0.32f, n2), b.rect(0.1f, 0.64f, 0.8f, 0.08f, n4);
        // The lever tip leans right when on and left when off, and the knob is drawn in n5 only
        // when on.
        float tx = on ? 0.82f : 0.18f;
        b.thick(0.5f, 0.7f, tx, 0.14f, 0.06f, n3), b.disc(tx, 0.14f, 0.13f, on ? n5 : n4);
        b.disc(0.5f, 0.72f, 0.08f, n1);
    } else if (n == "switcharrow") {
        // Points up and to the right; the game turns it to fall.
        b.thick(0.12f, 0.88f, 0.78f, 0.22f, 0.06f, n3);
        b.tri(0.98f, 0.02f, 0.56f, 0.16f, 0.84f, 0.44f, n5);
        b.tri(0.04f, 0.7f, 0.3f, 0.96f, 0.2f, 0.8f, n4);
    } else if (n == "night light") {
        // Clear where the player stands, darkening to the shade of the rest of the room.
        outline = false;
        // Each pixel's distance from the centre, divided by half the width, is eased by smoothstep
        // between 0.45 and 0.95 into up to 153 of black alpha. E.g. d = 0.7 gives t = 0.5 and
        // alpha 77 (76.5 rounded); d of 0.45 or less leaves the pixel untouched, and d of 0.95 or
        // more, corners included, gives the full 153.
        for (int y = 0; y < s.h; y++)
            for (int x = 0; x < s.w; x++) {
                float d = std::hypot(x + 0.5f - s.w / 2.f, y + 0.5f - s.h / 2.f) / (s.w / 2.f);
                float t = std::clamp((d - 0.45f) / 0.5f, 0.f, 1.f);
                int a = int(std::lround(t * t * (3 - 2 * t) * 153));
                if (a > 0) s.set(x, y, hex(0x000000, uint8_t(a)));
            }
    } else if (n == "gas trap") {
        b.disc(0.5f, 0.5f, 0.46f, n2), b.disc(0.5f, 0.5f, 0.38f, n3);
        for (int k = 0; k < 3; k++) b.rect(0.26f, 0.3f + k * 0.16f, 0.48f, 0.06f, n1);
        b.dot(0.2f, 0.3f, n5);
    } else if (n == "powerup block") {
        b.rect(0.0f, 0.0f, 1.0f, 1.0f, n3), b.rect(0.0f, 0.0f, 1.0f, 0.1f, n5), b.rect(0.0f, 0.0f, 0.1f, 1.0f, n4);
        b.rect(0.0f, 0.9f, 1.0f, 0.1f, n2), b.rect(0.9f, 0.0f, 0.1f, 1.0f, n2);
        b.thick(0.18f, 0.18f, 0.82f, 0.82f, 0.05f, n2);
        b.thick(0.82f, 0.18f, 0.18f, 0.82f, 0.05f, n2);
        b.disc(0.5f, 0.5f, 0.18f, n5);
    } else if (n == "footprint") {
        outline = false;
        for (int f = 0; f < 2; f++) {
            // Two prints at fixed pixel spots, the right one higher; the heel sits 16 rows below
            // the sole, and toe t is lowered by |t - 2|, so the middle toe is highest.
            float x = f ? 40 : 22, y = f ? 14 : 34;
            s.ellipse(x, y + 8, 7, 11, n4), s.ellipse(x, y + 24, 5, 6, n4);
            for (int t = 0; t < 5; t++) s.disc(x - 6 + t * 3, y - 5 + std::abs(t - 2), 1.8f, n5);
        }
    } else if (n == "exit") {
        b.rect(0.0f, 0.0f, 1.0f, 1.0f, n1);
        // Four nested bands, each 0.2 narrower and 0.2 lower than the one above, alternating n4
        // and n3 over the dark fill.
        for (int k = 0; k < 4; k++) b.rect(0.08f + k * 0.1f, 0.1f + k * 0.2f, 0.84f - k * 0.2f, 0.18f, k % 2 ? n3 : n4);
        b.rect(0.0f, 0.0f, 1.0f, 0.08f, n5);
    } else if (n == "boss3 shot") {
        b.disc(0.5f, 0.5f, 0.48f, withA(hex(0x2fb8b0), 200)), b.disc(0.5f, 0.5f, 0.34f, hex(0x9af2e6));
        b.disc(0.5f, 0.5f, 0.18f, n5), b.disc(0.5f, 0.5f, 0.08f, ink);
    } else if (n == "poison cloud") {
        outline = false;
        // Seed 77 makes the cloud the same every run; twelve puffs sit 0.5236 radians (π/6) apart
        // around (64, 64), under a larger central disc and an offset highlight.
        Rng r(77);
        for (int k = 0; k < 12; k++) {
            float a = k * 0.5236f, d = 30 + r.unit() * 10;
            s.disc(64 + std::cos(a) * d, 64 + std::sin(a) * d, 20 + r.unit() * 6, withA(n3, 170));
        }
        s.disc(64, 64, 40, withA(n4, 200)), s.disc(56, 56, 22, withA(n5, 200));
    } else if (n == "shop stall") {
        Spr& c = s;
        // c is s under another name; the stall uses fixed pixel coordinates spanning x 2..99:
        // planked back, counter, posts, an awning of 12-pixel stripes alternating red2 and n5 with
        // matching scallops, four goods and a sign lettered by text.
        c.rect(10, 40, 84, 56, brn2), c.rect(10, 40, 84, 4, brn3);
        for (int x = 14; x < 94; x += 10) c.rect(x, 44, 1, 52, brn1);
        c.rect(4, 70, 96, 10, brn1), c.rect(4, 70, 96, 3, brn3);
        c.rect(8, 10, 5, 60, brn1), c.rect(91, 10, 5, 60, brn1);
        for (int k = 0; k < 8; k++) c.rect(2 + k * 12, 8, 12, 20, k % 2 ? n5 : red2);
        for (int k = 0; k < 8; k++) c.disc(8 + k * 12, 28, 6, k % 2 ? n5 : red2);
        c.rect(2, 8, 96, 3, red1);
        // goods on the counter
        c.disc(24, 64, 5, red2), c.rect(22, 55, 4, 4, n3);
        c.disc(44, 64, 5, blu2), c.rect(42, 55, 4, 4, n3);
        c.disc(64, 64, 5, grn2), c.rect(62, 55, 4, 4, n3);
        c.disc(82, 64, 6, gold2), c.disc(82, 64, 3, gold3);
        c.rect(34, 84, 36, 12, gold1), c.rect(36, 86, 32, 8, brn0);
        text(c, 38, 86, "SHOP", 1, gold3);
    } else if (n.substr(0, 10) == "snow flake") {
        // Every name starting with snow flake shares this drawing: three strokes through the
        // centre, π/3 (1.0472) apart, make six arms. The name's last character minus '1' turns the
        // flake 0.3 radians per step, so a name ending in 3 is turned 0.6.
        float cx = s.w / 2.f, cy = s.h / 2.f, r = s.w / 2.f - 1.5f;
        for (int k = 0; k < 3; k++) {
            float a = k * 1.0472f + (n.back() - '1') * 0.3f;
            s.thick(cx - std::cos(a) * r, cy - std::sin(a) * r, cx + std::cos(a) * r, cy + std::sin(a) * r, 0.6f, n5);
        }
        s.disc(cx, cy, 1.8f, n4);
    }
    if (outline) s.outline(ink);
}

}  // namespace art
