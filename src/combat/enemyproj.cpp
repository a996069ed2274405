/*
 * Builds and runs the shots aimed at the hero, all kept in enProj. makeProjectileEnemy turns a
 * kind number into one shot, one arrow or a boss volley, each made by shot as a square around the
 * given centre. Once a frame, drawUpEnProj draws each live shot and lets stepKind apply its name's
 * extras: spin, growth, re-aiming or animation. It then moves the shot while checkNextMove allows,
 * retires it on a refused move or once its centre leaves the inner room, and hurts the hero on
 * overlap. Retired shots are removed in one pass at the end.
 */
#include "combat/enemyproj.hpp"

#include "enemies/movement.hpp"
#include "game/helpers.hpp"
#include "game/state.hpp"
#include "player/damage.hpp"
#include "player/player.hpp"

namespace qh {

namespace {

Rectangle squareAround(Vector2 c, float side) { return Rectangle{c.x - side / 2, c.y - side / 2, side, side}; }

// The middle half on each axis: a 40 by 40 rectangle at (0, 0) gives 20 by 20 at (10, 10). boss1
// shots hit with this box.
Rectangle centredHalf(Rectangle r) { return Rectangle{r.x + r.width / 4, r.y + r.height / 4, r.width / 2, r.height / 2}; }

Vector2 recCentre(Rectangle r) { return Vector2{r.x + r.width / 2, r.y + r.height / 2}; }

// A speed from -vel to vel: rUnit() of 0 gives -vel and 0.5 gives 0.
float wander(float vel) { return static_cast<float>(-static_cast<double>(vel) + rUnit() * 2.0 * vel); }

// An index past the end of etc gives an empty rectangle.
Rectangle etcImg(size_t i) { return i < etc.size() ? etc[i] : Rectangle{}; }

xproj shot(const char* name, Vector2 c, float side, float vel) {
    xproj p;
    p.name = name;
    p.cnt = c;
    p.rec = squareAround(c, side);
    p.vel = vel;
    p.onoff = true;
    p.dmg = 1;
    return p;
}

// Speed is bsU * 0.5 along the one axis that vx or vy names; ro turns the sprite to match.
void arrow(Vector2 c, float vx, float vy, float ro) {
    xproj p = shot("switcharrow", c, bsU2, bsU * 0.5f);
    p.velx = vx * p.vel;
    p.vely = vy * p.vel;
    p.img = etcImg(24);
    p.col = ranOrange();
    p.ro = ro;
    enProj.push_back(p);
}

// A volley of `n` boss shots, each flying its own random way.
void volley(int n, const char* name, Vector2 c) {
    for (int i = 0; i < n; i++) {
        xproj p = shot(name, c, bsU3, bsU * 0.5f);
        p.velx = wander(p.vel);
        p.vely = wander(p.vel);
        p.col = WHITE;
        if (p.name == "boss1") {
            p.img = boss1anim.recTL;
            p.crec = centredHalf(p.rec);
        } else if (p.name == "boss2") {
            p.img = boss2anim.recTL;
        } else {
            p.img = etcImg(57);
            // boss3 rotates about its middle; stepKind moves ori to the new middle as the shot
            // grows.
            p.ori = Vector2{bsU3 / 2, bsU3 / 2};
        }
        enProj.push_back(p);
    }
}

// One step along a strip that wraps back to its first frame one frame late.
void stepFrame(Rectangle& img, const xanim& a) {
    img.x += img.width;
    if (img.x > a.xl + a.frames * img.width) img.x = a.xl;
}

// True only when the draw lands on n - 1, one value of the range.
bool chance(int64_t n) { return rInt(0, n) == n - 1; }

void aimAtPlayer(xproj& p) {
    const Vector2 v = moveFollow(p.cnt, pl.cnt, p.vel);
    p.velx = v.x;
    p.vely = v.y;
}

// mushbull, boss3 and ninja are placed by their centre with an origin at their middle, so they
// spin in place; other names are drawn from the corner of rec.
void drawShot(const xproj& p) {
    const Vector2 c = recCentre(p.rec);
    const Rectangle centred{c.x, c.y, p.rec.width, p.rec.height};
    const Vector2 mid{p.rec.width / 2, p.rec.height / 2};
    if (p.name == "mushbull") {
        DrawTexturePro(imgs, p.img, Rectangle{c.x - 5, c.y + 5, p.rec.width, p.rec.height}, mid, p.ro,
                       Fade(BLACK, 0.7f));
        DrawTexturePro(imgs, p.img, centred, mid, p.ro, picCoin() ? picCyan() : picRed());
    } else if (p.name == "boss3") {
        DrawTexturePro(imgs, p.img, centred, p.ori, p.ro, p.col);
    } else if (p.name == "ninja") {
        DrawTexturePro(imgs, p.img, centred, mid, p.ro, p.col);
    } else {
        DrawTexturePro(imgs, p.img, p.rec, Vector2{0, 0}, p.ro, p.col);
        if (p.name == "boss2") DrawTexturePro(imgs, p.img, picBlurRec(p.rec, 7), Vector2{0, 0}, p.ro, Fade(p.col, 0.5f));
    }
}

void stepKind(xproj& p) {
    if (p.name == "boss3") {
        p.ro += 12;
        // Grows 8 pixels every fourth frame until it is bsU8 wide, moving the corner back 4 so the
        // centre stays put.
        if (frames % 4 == 0 && p.rec.width < bsU8) {
            p.rec.x -= 4;
            p.rec.y -= 4;
            p.rec.width += 8;
            p.rec.height += 8;
            p.ori = Vector2{p.rec.width / 2, p.rec.height / 2};
        }
        // Re-aims only when chance hits, so between turns it flies straight.
        if (chance(18)) aimAtPlayer(p);
    } else if (p.name == "ninja") {
        p.ro += bsU * 0.5f;
    } else if (p.name == "boss1") {
        if (chance(12)) aimAtPlayer(p);
        if (frames % 3 == 0) stepFrame(p.img, boss1anim);
    } else if (p.name == "boss2") {
        if (frames % 4 == 0) stepFrame(p.img, boss2anim);
    } else if (p.name == "mushbull") {
        if (frames % 2 == 0) stepFrame(p.img, mushBull);
        if (chance(18)) aimAtPlayer(p);
    }
}

}  // namespace

void makeProjectileEnemy(int num, Vector2 c) {
    switch (num) {
        case 1: {
            xproj p = shot("ninja", c, bsU, bsU * 0.25f);
            p.velx = wander(p.vel);
            p.vely = wander(p.vel);
            p.img = etcImg(19);
            p.col = ranCyan();
            enProj.push_back(p);
            break;
        }
        case 2: arrow(c, 0, 1, 135); break;
        case 3: arrow(c, 1, 0, 45); break;
        case 4: arrow(c, 0, -1, -45); break;
        case 5: arrow(c, -1, 0, -135); break;
        case 7: volley(4, "boss1", c); break;
        case 8: volley(8, "boss2", c); break;
        case 9: volley(1, "boss3", c); break;
        default: break;
    }
}

void drawUpEnProj() {
    bool anyOff = false;
    // By index and without holding a reference across calls: a broken
    // power-up block or the hero's death may run code that touches the list.
    for (size_t a = 0; a < enProj.size(); a++) {
        if (!enProj[a].onoff) {
            anyOff = true;
            continue;
        }
        // Drawn before the move, so the picture lags the hit box by one step.
        drawShot(enProj[a]);
        stepKind(enProj[a]);

        // Passed as a copy so checkNextMove gets no reference into enProj; the shot is fetched
        // again after the call.
        const xproj before = enProj[a];
        if (checkNextMove(before.rec, before.velx, before.vely, true)) {
            xproj& p = enProj[a];
            p.cnt.x += p.velx;
            p.cnt.y += p.vely;
            // cnt moves and rec follows it, so the box stays centred on the shot.
            p.rec.x = p.cnt.x - p.rec.width / 2;
            p.rec.y = p.cnt.y - p.rec.height / 2;
            if (p.name == "boss1") p.crec = centredHalf(p.rec);
        } else {
            enProj[a].onoff = false;
        }
        // Even a shot that moved is retired once its centre leaves the inner room.
        if (!CheckCollisionPointRec(enProj[a].cnt, levRecInner)) enProj[a].onoff = false;

        const xproj& p = enProj[a];
        const Rectangle hit = p.name == "boss1" ? p.crec : p.rec;
        // It flies on after a hit; the hero's grace period keeps one pass to one hit.
        if (CheckCollisionRecs(hit, pl.crec)) hitPL(static_cast<int64_t>(a), 1);
    }
    if (anyOff) removeDead(enProj, [](const xproj& p) { return !p.onoff; });
}

}  // namespace qh
