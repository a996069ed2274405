/*
 * Builds and runs the hero's and companions' shots, all kept in plProj. makeProjectile maps a name
 * to a builder that starts each shot from blankProjectile and sets its speed, sprite and turn.
 * Once a frame, drawUpPlayerProj draws each live shot with a shadow, moves and animates it, and
 * breaks the room objects it touches. It also bounces the shot back or ends it at the room edge or
 * an inner block, while its bounceN lasts. After ended shots are removed, hitEnemies and hitBoss
 * test the rest, so a shot that hits keeps flying.
 */
#include "combat/projectiles.hpp"

#include <array>

#include "combat/effects.hpp"
#include "enemies/bosses.hpp"
#include "enemies/enemies.hpp"
#include "game/audio.hpp"
#include "game/helpers.hpp"
#include "game/state.hpp"
#include "objects/powerup.hpp"
#include "player/mods.hpp"

namespace qh {

namespace {

// The eight flight directions, clockwise from right; index k is drawn at 45 × k degrees.
constexpr std::array<Vector2, 8> kCompass = {Vector2{1, 0},  Vector2{1, 1},   Vector2{0, 1},  Vector2{-1, 1},
                                             Vector2{-1, 0}, Vector2{-1, -1}, Vector2{0, -1}, Vector2{1, -1}};

// A volley's fireballs, as eighth turns clockwise from straight ahead: ahead,
// back, the quarter turn and its opposite, the eighth and its opposite, the
// three eighths and its opposite.
constexpr std::array<int, 8> kVolleyTurns = {0, 4, 2, 6, 1, 5, 3, 7};

bool drawing() { return IsWindowReady(); }

// Straight ahead for the hero's facing, as a compass index.
int compassAhead() {
    // Facing 1 gives (0, -1), 3 gives (0, 1), 4 gives (-1, 0), and any other facing gives (1, 0).
    switch (plFacing()) {
        case 1: return 6;
        case 3: return 2;
        case 4: return 4;
        default: return 0;
    }
}

// rec is centred on at for hits, while drec has its corner at at and ori at half the side, so the
// sprite is drawn rotated about the same centre. Bounces are copied from mods.bounceN at the
// moment of firing.
xproj blankProjectile(const std::string& name, Vector2 at, float side) {
    xproj p;
    p.name = name;
    p.cnt = at;
    p.onoff = true;
    p.vel = bsU / 2;
    p.fade = 1;
    p.dmg = 1;
    p.bounceN = mods.bounceN;
    p.rec = Rectangle{at.x - side / 2, at.y - side / 2, side, side};
    p.drec = Rectangle{at.x, at.y, side, side};
    p.ori = Vector2{side / 2, side / 2};
    return p;
}

Vector2 companionCentre(const xcompanion& c) {
    return Vector2{c.rec.x + c.rec.width / 2, c.rec.y + c.rec.height / 2};
}

Rectangle etcSprite(size_t i) { return i < etc.size() ? etc[i] : Rectangle{}; }

void fireballVolley() {
    int64_t n = mods.fireballN;
    // At most eight, one per entry of kVolleyTurns.
    if (n > 8) n = 8;
    const int ahead = compassAhead();
    const float side = bsU * 1.5f;
    for (int64_t i = 0; i < n; i++) {
        // Example: ahead 2 with three fireballs gives indexes 2, 6 and 4.
        const int k = (ahead + kVolleyTurns[static_cast<size_t>(i)]) % 8;
        xproj p = blankProjectile("fireball", pl.cnt, side);
        p.img = fireballPlayer.recTL;
        p.col = ranOrange();
        // Diagonals get the full speed on both axes, so they cover more ground per frame than
        // straight shots.
        p.velx = kCompass[static_cast<size_t>(k)].x * p.vel;
        p.vely = kCompass[static_cast<size_t>(k)].y * p.vel;
        p.ro = 45.0f * static_cast<float>(k);
        plProj.push_back(p);
    }
}

void throwAxe() {
    xproj p = blankProjectile("axe", pl.cnt, bsU * 1.5f);
    p.img = etcSprite(3);
    p.col = SKYBLUE;
    // Too slow on both axes looks like a dropped axe: draw again.
    do {
        p.velx = rF32(-p.vel, p.vel);
        p.vely = rF32(-p.vel, p.vel);
    } while (getabs(p.velx) <= p.vel / 2 && getabs(p.vely) <= p.vel / 2);
    plProj.push_back(p);
}

void launchFireworks() {
    const float h = bsU / 2;
    const struct {
        float x, y, ro;
    } rockets[4] = {{h, -h, 0}, {h, h, 90}, {-h, -h, 270}, {-h, h, 180}};
    for (const auto& r : rockets) {
        xproj p = blankProjectile("fireworks", fireworksCnt, bsU2);
        p.img = etcSprite(49);
        p.col = WHITE;
        p.velx = r.x;
        p.vely = r.y;
        p.ro = r.ro;
        plProj.push_back(p);
    }
}

void plantyShot() {
    xproj p = blankProjectile("plantbull", companionCentre(mrplanty), bsU);
    p.img = plantBull.recTL;
    p.col = ranGreen();
    // Flies straight along x, the way mrplanty is moving; a velx of zero sends it left.
    p.velx = mrplanty.velx > 0 ? bsU / 4 : -bsU / 4;
    p.vely = 0;
    plProj.push_back(p);
}

void alienShots() {
    const float q = bsU / 4;
    const Vector2 dirs[8] = {{q, 0}, {-q, 0}, {0, q}, {0, -q}, {q, -q}, {q, q}, {-q, -q}, {-q, q}};
    for (const Vector2& d : dirs) {
        xproj p = blankProjectile("mralien", companionCentre(mralien), bsU);
        p.img = plantBull.recTL;
        p.col = ranGreen();
        p.velx = d.x;
        p.vely = d.y;
        plProj.push_back(p);
    }
}

void carrotShots() {
    // Up-left, up, up-right, right, down-right, down, down-left, left.
    const Vector2 dirs[8] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}};
    const int64_t first = rInt(0, 8);
    int64_t second = rInt(0, 8);
    while (second == first) second = rInt(0, 8);
    for (int64_t k : {first, second}) {
        xproj p = blankProjectile("mrcarrot", companionCentre(mrcarrot), bsU2);
        p.img = etcSprite(50);
        p.col = WHITE;
        p.vel = bsU / 4;
        p.velx = dirs[k].x * p.vel;
        p.vely = dirs[k].y * p.vel;
        plProj.push_back(p);
    }
}

void animate(xproj& p) {
    if (p.name == "fireball") {
        if (frames % 3 == 0) {
            p.img.x += 17;
            // Fireball cells are 17 pixels wide and step every third frame.
            if (p.img.x >= fireballPlayer.xl + fireballPlayer.frames * 17) p.img.x = fireballPlayer.xl;
        }
    } else if (p.name == "plantbull") {
        if (frames % 4 == 0) {
            const float w = plantBull.recTL.width;
            p.img.x += w;
            if (p.img.x >= plantBull.xl + plantBull.frames * w) p.img.x = plantBull.xl;
        }
    } else if (p.name == "mrcarrot") {
        p.ro += 8;
    }
}

// The room edge or an inner block: the end, or one bounce straight back.
void bounceOrEnd(xproj& p) {
    // A bounceN of 0 ends the shot at its first edge or block.
    if (p.bounceN < 1) {
        p.onoff = false;
        return;
    }
    p.bounceN -= 1;
    // Both axes reverse whatever was struck, so the shot goes back along its path rather than
    // glancing off.
    p.velx = -p.velx;
    p.vely = -p.vely;
    if (p.name == "fireball" || p.name == "fireworks") p.ro += 180;
}

void hitObjects(xroom& room, size_t a) {
    // By index: a broken power-up block appends its reward to this list.
    for (size_t i = 0; i < room.etc.size(); i++) {
        const xblok& o = room.etc[i];
        // Every overlapping live object breaks; the shot itself flies on.
        if (!o.onoff || !CheckCollisionRecs(o.rec, plProj[a].rec)) continue;
        breakobject(static_cast<int64_t>(i));
    }
}

void hitEnemies() {
    xroom* room = currentroom();
    if (!room || room->enemies.empty()) return;
    for (const xproj& p : plProj) {
        if (!p.onoff) continue;
        for (size_t b = 0; b < room->enemies.size(); b++) {
            xenemy& e = room->enemies[b];
            // A dead enemy waits for the enemy pass to remove it: no second kill.
            if (e.off || e.hppause != 0 || !CheckCollisionRecs(e.rec, p.rec)) continue;
            // The enemy is skipped while hppause is nonzero, but one shot can still hit several
            // enemies in the same frame.
            e.hppause = fps / 2;
            e.hp -= p.dmg;
            playenemyhit();
            if (e.hp < 1) {
                e.off = true;
                addkill(static_cast<int64_t>(b));
                makeFX(fxKindEnemy, e.cnt);
            }
        }
    }
}

void hitBoss() {
    // Only on level 6, and only when bossnum indexes bosses.
    if (levelnum != 6 || bossnum < 0 || bossnum >= static_cast<int64_t>(bosses.size())) return;
    for (const xproj& p : plProj) {
        xboss& boss = bosses[static_cast<size_t>(bossnum)];
        if (!p.onoff || boss.off || boss.hppause != 0 || !CheckCollisionRecs(p.rec, boss.crec)) continue;
        boss.hppause = fps;
        boss.hp -= p.dmg;
        playsfx(11);
        if (boss.hp < 1) {
            boss.off = true;
            makeFX(fxKindEnemy, boss.cnt);
            // bossdeath is skipped once endgame is set.
            if (!endgame) bossdeath();
        }
    }
}

}  // namespace

void makeProjectile(const std::string& name) {
    if (name == "fireball") fireballVolley();
    else if (name == "axe") throwAxe();
    else if (name == "fireworks") launchFireworks();
    else if (name == "plantbull") plantyShot();
    else if (name == "mralien") alienShots();
    else if (name == "mrcarrot") carrotShots();
}

void drawUpPlayerProj() {
    xroom* room = currentroom();
    const bool draw = drawing();
    bool clear = false;
    for (size_t a = 0; a < plProj.size(); a++) {
        if (!plProj[a].onoff) {
            clear = true;
            continue;
        }
        {
            xproj& p = plProj[a];
            if (draw) {
                DrawTexturePro(imgs, p.img, Rectangle{p.drec.x - 5, p.drec.y + 5, p.drec.width, p.drec.height},
                               p.ori, p.ro, Fade(BLACK, 0.8f));
                DrawTexturePro(imgs, p.img, p.drec, p.ori, p.ro, Fade(p.col, p.fade));
            }
            p.cnt.x += p.velx;
            p.cnt.y += p.vely;
            p.rec.x = p.cnt.x - p.rec.width / 2;
            p.rec.y = p.cnt.y - p.rec.height / 2;
            p.drec = Rectangle{p.cnt.x, p.cnt.y, p.rec.width, p.rec.height};
            animate(p);
        }
        if (room) hitObjects(*room, a);
        xproj& p = plProj[a];
        // The centre leaving the inner room counts as reaching the edge.
        if (!CheckCollisionPointRec(p.cnt, levRecInner)) bounceOrEnd(p);
        if (p.onoff && room) {
            for (const xblok& b : room->innerBloks) {
                if (!CheckCollisionRecs(b.rec, p.rec)) continue;
                bounceOrEnd(p);
                // While bounces remain, each overlapping block reverses the shot again: two
                // overlapping blocks reverse it twice and use two bounces.
                if (!p.onoff) break;
            }
        }
        if (p.name == "axe") p.ro += 8;
        if (!p.onoff) clear = true;
    }
    // Removal comes before the hit tests, so shots that ended this frame hit nothing.
    if (clear) removeDead(plProj, [](const xproj& p) { return !p.onoff; });
    hitEnemies();
    hitBoss();
}

}  // namespace qh
