#include "player/playerdraw.hpp"
#include "game/access.hpp"

#include <cmath>

#include "combat/companions.hpp"
#include "game/audio.hpp"
#include "game/helpers.hpp"
#include "game/state.hpp"

namespace qh {

namespace {

// Sprite lists are empty until the atlas is read; draw nothing rather than index past them.
bool etcAt(size_t i, Rectangle& out) {
    if (i >= etc.size()) return false;
    out = etc[i];
    return true;
}

void drawSprite(Rectangle img, Rectangle dest, Color tint) {
    DrawTexturePro(imgs, img, dest, Vector2{0, 0}, 0, tint);
}

float crecCentreX() { return pl.crec.x + pl.crec.width / 2; }

void drawVine() {
    plVineRec = Rectangle{pl.cnt.x - bsU2 / 2, levRec.y, bsU2, pl.rec.y - levRec.y};
    Rectangle seg;
    if (!etcAt(6, seg)) return;
    // At least one segment, the last may hang below the player's top.
    float y = plVineRec.y;
    do {
        drawSprite(seg, Rectangle{plVineRec.x, y, bsU2, bsU2}, DARKGREEN);
        y += bsU2;
    } while (y <= plVineRec.y + plVineRec.height);
}

void drawBubbles() {
    const float x1 = crecCentreX() - bsU / 2, y1 = pl.crec.y - waterY;
    drawSprite(plantBull.recTL, Rectangle{x1, y1, bsU, bsU}, Fade(picCyan(), waterF));
    const float r = static_cast<float>(picUnit());
    const float s = bsU - (2 + r * (bsU / 2 - 2));
    const float x2 = x1 + (waterLR ? bsU : -bsU), y2 = y1 + (waterUP ? bsU : -bsU);
    drawSprite(plantBull.recTL, Rectangle{x2, y2, s, s}, Fade(picCyan(), waterF));
    picUnit();
    const float r2 = static_cast<float>(picUnit());
    waterY += 2 + 3 * r2;
    waterF -= 0.02f;
    if (waterY > bsU10) {
        waterY = 0;
        waterF = 1;
        waterLR = picCoin();
        waterUP = picCoin();
    }
    if (picInt(0, 18) == 17) playsfx(24);
}

void drawHitMarks(float px) {
    if (!pl.revived) {
        Rectangle img;
        const bool shield = pl.armorHit;
        if (etcAt(shield ? 38 : 2, img)) {
            const Rectangle dest{crecCentreX() - bsU / 2, pl.crec.y - hpHitY, bsU, bsU};
            drawSprite(img, dest, shield ? Fade(picCyan(), hpHitF) : Fade(RED, hpHitF));
        }
        hpHitY += 2;
        hpHitF -= 0.05f;
    } else {
        const char* text = "revived";
        const int x = static_cast<int>(px) - MeasureText(text, txU2) / 2;
        const int y = static_cast<int>(pl.rec.y - reviveY) - txU2;
        DrawText(text, x, y, txU2, Fade(WHITE, reviveF));
        reviveY += 2;
        reviveF -= 0.05f;
    }
}

// One orbital's move about the player: jump to its start point during the
// half second after a room change, otherwise turn by the scaled angle and get
// pulled back towards a square of half side `pull` around the player.
void moveOrbital(Vector2& orb, Rectangle& orbrec, Vector2 start, float pull, float add) {
    const float cx = pl.cnt.x, cy = pl.cnt.y;
    if (roomChanged) {
        orb = start;
    } else {
        pl.angle = pl.angle * 0.017453292f;
        const float c = std::cos(pl.angle), s = std::sin(pl.angle);
        const float dx = orb.x - cx, dy = orb.y - cy;
        orb.x = dx * c - dy * s + cx;
        orb.y = cy + dy * c + dx * s;
        pl.angle += add;
        const float step = bsU / 8;
        if (std::fabs(orb.x - cx) > pull) orb.x += orb.x > cx ? -step : step;
        if (std::fabs(orb.y - cy) > pull) orb.y += orb.y > cy ? -step : step;
    }
    const float side = bsU * 1.5f;
    orbrec = Rectangle{orb.x - side / 2, orb.y - side / 2, side, side};
}

void stepOrbitalFrame(Rectangle& img) {
    if (frames % 3 != 0) return;
    img.x += orbitalanim.W;
    if (img.x > orbitalanim.xl + orbitalanim.W * orbitalanim.frames) img.x = orbitalanim.xl;
}

void drawNight() {
    Rectangle light;
    if (!etcAt(25, light)) return;
    const Rectangle disc{pl.cnt.x - light.width / 2, pl.cnt.y - light.height / 2, light.width, light.height};
    // The light is clipped to the room like the darkness; the source is cut
    // the same way since the disc is drawn at its atlas size.
    const Rectangle lit = GetCollisionRec(disc, levRec);
    if (lit.width > 0 && lit.height > 0) {
        const Rectangle src{light.x + (lit.x - disc.x), light.y + (lit.y - disc.y), lit.width, lit.height};
        drawSprite(src, lit, WHITE);
    }
    for (const Rectangle& r : nightRects(disc))
        if (r.width > 0 && r.height > 0) DrawRectangleRec(r, Fade(BLACK, 0.6f));
}

}  // namespace

std::array<Rectangle, 4> nightRects(Rectangle disc) {
    const Rectangle room = levRec;
    Rectangle lit = GetCollisionRec(disc, room);
    // A disc outside the room lights nothing: the whole room is one dark band.
    if (lit.width <= 0 || lit.height <= 0) lit = Rectangle{room.x, room.y + room.height, 0, 0};
    const float right = room.x + room.width, bottom = room.y + room.height;
    return {Rectangle{room.x, room.y, room.width, lit.y - room.y},
            Rectangle{room.x, lit.y + lit.height, room.width, bottom - (lit.y + lit.height)},
            Rectangle{room.x, lit.y, lit.x - room.x, lit.height},
            Rectangle{lit.x + lit.width, lit.y, right - (lit.x + lit.width), lit.height}};
}

void drawUpOrbitals(bool draw) {
    if (!mods.orbital) return;
    if (mods.orbitalN > 0) {
        moveOrbital(pl.orbital1, pl.orbrec1, Vector2{pl.cnt.x + bsU4, pl.cnt.y + bsU4}, bsU4, 4);
        if (draw) drawSprite(pl.orbimg1, pl.orbrec1, WHITE);
        stepOrbitalFrame(pl.orbimg1);
    }
    if (mods.orbitalN == 2) {
        moveOrbital(pl.orbital2, pl.orbrec2, Vector2{pl.cnt.x - bsU7, pl.cnt.y - bsU7}, bsU7, 6);
        if (draw) drawSprite(pl.orbimg2, pl.orbrec2, WHITE);
        stepOrbitalFrame(pl.orbimg2);
    }
}

void drawPlayer() {
    const float W = pl.rec.width, H = pl.rec.height;
    const float px = pl.rec.x + W / 2, py = pl.rec.y + H / 2;

    const float bob = (!pl.move && !pl.atk && picInt(0, 18) == 17) ? 2 : 0;

    const bool pic = pictureOn();
    if (pic && platkrecon && pl.atkTimer > 0) DrawRectangleRec(pl.atkrec, Fade(Color{139, 0, 0, 255}, 0.3f));
    if (pl.escape) drawVine();
    if (mods.flood && pl.underWater) drawBubbles();
    if (pl.hppause != 0) drawHitMarks(px);
    if (pl.peaceT > 0) {
        Rectangle peace;
        if (etcAt(46, peace)) drawSprite(peace, Rectangle{crecCentreX() - bsU / 2, pl.crec.y - bsU, bsU, bsU}, WHITE);
    }

    DrawTexturePro(imgs, pl.img, Rectangle{px - 7, py + 7 - bob, W, H}, pl.ori, pl.ro, Fade(BLACK, 0.7f));
    if (highContrast) drawOutline(pl.img, Rectangle{px, py - bob, W, H}, pl.ori, pl.ro);
    // A hit flickers in random colours, or holds one soft red.
    const Color hit = pl.hppause > 0 ? calm(picCol(), Color{230, 120, 120, 255}) : WHITE;
    DrawTexturePro(imgs, pl.img, Rectangle{px, py - bob, W, H}, pl.ori, pl.ro, hit);

    drawUpOrbitals(true);

    if (mods.carrot || mods.alien || mods.planty) drawUpCompanions();

    if (pic && night) drawNight();
}

}  // namespace qh
