#include "combat/companions.hpp"

#include <algorithm>

#include "combat/projectiles.hpp"
#include "game/helpers.hpp"
#include "game/state.hpp"
#include "player/player.hpp"

namespace qh {

namespace {

xcompanion blankCompanion() {
    xcompanion c;
    c.rec = Rectangle{cnt.x, cnt.y, bsU3, bsU3};
    c.vel = bsU / 5;
    c.velx = rF32(-c.vel, c.vel);
    c.vely = rF32(-c.vel, c.vel);
    c.hp = 5;
    c.hpmax = 5;
    return c;
}

// A step if the way is free; otherwise stay and pick a new way for next time.
void roam(xcompanion& c) {
    if (checkNextMove(c.rec, c.velx, c.vely, false)) {
        c.rec.x += c.velx;
        c.rec.y += c.vely;
    } else {
        c.velx = rF32(-c.vel, c.vel);
        c.vely = rF32(-c.vel, c.vel);
    }
}

void drawBody(Rectangle img, Rectangle rec) {
    if (!IsWindowReady()) return;
    DrawTexturePro(imgs, img, Rectangle{rec.x - 5, rec.y + 5, rec.width, rec.height}, Vector2{0, 0}, 0,
                   Fade(BLACK, 0.8f));
    DrawTexturePro(imgs, img, rec, Vector2{0, 0}, 0, WHITE);
}

// Both strips one frame on, each back to its first frame after the last.
void stepStrips(xcompanion& c, float firstR) {
    const float last = static_cast<float>(c.frames);
    c.imgl.x += c.imgl.width;
    if (c.imgl.x > last * c.imgl.width) c.imgl.x = 0;
    c.imgr.x += c.imgr.width;
    if (c.imgr.x > firstR + last * c.imgr.width) c.imgr.x = firstR;
}

// Counts the volley timer down; true on the frame a volley is due.
bool volleyDue(xcompanion& c, int64_t minSecs, int64_t spread) {
    c.timer -= 1;
    if (c.timer > 0) return false;
    c.timer = fps * static_cast<int32_t>(minSecs + rInt(0, spread));
    return true;
}

void upcarrot() {
    if (volleyDue(mrcarrot, 1, 4)) makeProjectile("mrcarrot");
    roam(mrcarrot);
    drawBody(mrcarrot.velx > 0 ? mrcarrot.imgr : mrcarrot.imgl, mrcarrot.rec);
    if (frames % 6 == 0) stepStrips(mrcarrot, 228);
}

void upalien() {
    if (volleyDue(mralien, 3, 5)) makeProjectile("mralien");
    roam(mralien);
    drawBody(mralien.img, mralien.rec);
    // Rows by the way it goes: down, left, right, up.
    if (getabs(mralien.velx) > getabs(mralien.vely)) mralien.img.y = mralien.velx > 0 ? 898 : 834;
    else mralien.img.y = mralien.vely > 0 ? 770 : 962;
    if (frames % 3 == 0) {
        mralien.img.x += mralien.img.width;
        if (mralien.img.x >= 1200) mralien.img.x = 1008;
    }
}

void upplanty() {
    roam(mrplanty);
    drawBody(mrplanty.velx > 0 ? mrplanty.imgr : mrplanty.imgl, mrplanty.rec);
    if (frames % 6 == 0) stepStrips(mrplanty, 352);
    if (frames % 30 == 0) makeProjectile("plantbull");
}

// Rings of candidate spots around the hero, one unit apart, before giving up.
constexpr int kSpotRings = 12;

}  // namespace

Rectangle companionspot(Vector2 centre, float side) {
    const Rectangle in = levRecInner;
    // A point on the room's far edges is not inside it: keep a pixel off
    // every side, so a companion pulled in is free to move.
    auto pulledIn = [&](Vector2 c) {
        const float half = side / 2 + 1;
        const float x = std::clamp(c.x, in.x + half, std::max(in.x + half, in.x + in.width - half));
        const float y = std::clamp(c.y, in.y + half, std::max(in.y + half, in.y + in.height - half));
        return Rectangle{x - side / 2, y - side / 2, side, side};
    };
    const Rectangle first = pulledIn(centre);
    if (checkNextMove(first, 0, 0, false)) return first;
    for (int ring = 1; ring <= kSpotRings; ring++) {
        const float d = static_cast<float>(ring) * bsU;
        for (int i = -ring; i <= ring; i++) {
            const float t = static_cast<float>(i) * bsU;
            // The four sides of the ring, its corners included once each way.
            for (const Vector2 off : {Vector2{t, -d}, Vector2{t, d}, Vector2{-d, t}, Vector2{d, t}}) {
                const Rectangle r = pulledIn(Vector2{centre.x + off.x, centre.y + off.y});
                if (checkNextMove(r, 0, 0, false)) return r;
            }
        }
    }
    return first;
}

void makecompanions() {
    mrcarrot = blankCompanion();
    mrcarrot.imgl = Rectangle{0, 248, 38, 38};
    mrcarrot.imgr = Rectangle{228, 248, 38, 38};
    mrcarrot.frames = 5;
    mrcarrot.timer = fps * static_cast<int32_t>(1 + rInt(0, 4));

    mrplanty = blankCompanion();
    mrplanty.imgl = Rectangle{0, 454, 44, 44};
    mrplanty.imgr = Rectangle{352, 454, 44, 44};
    mrplanty.frames = 7;

    mralien = blankCompanion();
    mralien.img = alien.empty() ? Rectangle{} : alien[0];
    mralien.timer = fps * static_cast<int32_t>(3 + rInt(0, 5));
}

void drawUpCompanions() {
    if (mods.carrot) upcarrot();
    if (mods.alien) upalien();
    if (mods.planty) upplanty();
}

}  // namespace qh
