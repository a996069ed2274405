/*
 * Moves one enemy per call. checkEnemyStep tests the moved body against the room's inner area and
 * inner blocks. On success the enemy's boxes and centre follow, contact power-ups may hurt or kill
 * it, a ghost that sees the player re-aims with moveFollow, and kindAction lays slime, shoots
 * spores, turns spikehogs or splits rocks. On a blocked step the enemy stays put and its kind
 * picks a new velocity. Enemies are passed by index because a rock split appends to roomEnemies
 * and may move the vector's storage.
 */
#include "enemies/movement.hpp"

#include "combat/effects.hpp"
#include "enemies/enemies.hpp"
#include "enemies/spawn.hpp"
#include "game/helpers.hpp"

namespace qh {

std::vector<xenemy>& roomEnemies() { return currentroom()->enemies; }

namespace {


// Each component is drawn on its own between -vel and vel, so a diagonal speed can exceed vel.
void randomVelocity(xenemy& e) {
    e.velX = rF32(-e.vel, e.vel);
    e.velY = rF32(-e.vel, e.vel);
}

// Only one axis moves, at full speed: for example alongX with a negative sign gives (-vel, 0).
void spikehogTurn(xenemy& e) {
    e.velX = 0;
    e.velY = 0;
    const bool alongX = flipcoin();
    const float v = flipcoin() ? -e.vel : e.vel;
    (alongX ? e.velX : e.velY) = v;
}

// Bats and rabbits bounce: each moving component turns round with a new size.
float bounce(float v, float vel) {
    // A zero component stays zero, so a bat moving only along x never gains y speed from a bounce.
    if (v > 0) return rF32(-vel, 0);
    if (v < 0) return rF32(0, vel);
    return 0;
}

// Unlike enemyOnePointHit, this ignores protection and remaining hit points.
void killOutright(int64_t num) {
    xenemy& e = roomEnemies()[static_cast<size_t>(num)];
    e.hp = 0;
    addkill(num);
    e.off = true;
    makeFX(fxKindEnemy, e.cnt);
}

// The contact power-ups: footprints, orbitals, air bombs, fire trail.
void contactPowerUps(int64_t num) {
    xenemy& e = roomEnemies()[static_cast<size_t>(num)];
    const auto& objs = level[static_cast<size_t>(roomNum)].etc;
    // Protection is checked again inside the loop: the first footprint hit sets hppause, so
    // overlapping footprints cost one point, not several.
    if (mods.socks && !e.fly && e.hppause == 0) {
        for (const xblok& b : objs)
            if (b.name == "footprints" && e.hppause == 0 && CheckCollisionRecs(b.rec, e.crec)) enemyOnePointHit(num);
    }
    if (mods.orbital && e.hppause == 0) {
        if (CheckCollisionRecs(pl.orbrec1, e.crec)) enemyOnePointHit(num);
        // The second orb is not held back by the protection the first just gave.
        if (mods.orbitalN == 2 && CheckCollisionRecs(pl.orbrec2, e.crec)) enemyOnePointHit(num);
    }
    // Bombs ignore protection. The off check keeps a second overlapping bomb from killing again
    // and repeating the kill sound and burst.
    if (mods.airstrike) {
        for (const xblok& b : objs)
            if (b.name == "airbomb" && !e.off && CheckCollisionRecs(b.crec, e.crec)) killOutright(num);
    }
    if (mods.firetrail && !e.fly) {
        for (const xblok& b : objs)
            if (b.name == "flamefiretrail" && e.hppause == 0 && CheckCollisionRecs(b.rec, e.crec))
                enemyOnePointHit(num);
    }
}

void laySlime(const xenemy& e) {
    xblok t;
    t.name = "slimetrail";
    t.rec = e.rec;
    // The trail box is inset by an eighth of the body on each side: a 64-wide slime gives 8 in and
    // 48 across.
    t.crec = {e.rec.x + e.rec.width / 8, e.rec.y + e.rec.width / 8, e.rec.width * 0.75f, e.rec.height * 0.75f};
    t.cnt = e.cnt;
    if (!splats.empty()) t.img = splats[static_cast<size_t>(rInt(0, static_cast<int64_t>(splats.size())))];
    t.color = ranGreen();
    t.fade = 0.7f;
    t.onoff = true;
    level[static_cast<size_t>(roomNum)].etc.push_back(t);
}

void shootSpore(const xenemy& e) {
    xproj p;
    p.name = "mushbull";
    p.img = mushBull.recTL;
    p.onoff = true;
    p.cnt = e.cnt;
    p.vel = bsU / 5;
    p.rec = {e.cnt.x - bsU, e.cnt.y - bsU, bsU2, bsU2};
    // Aimed at the player even while the player is invisible.
    const Vector2 v = moveFollow(e.cnt, pl.cnt, bsU / 5);
    p.velx = v.x;
    p.vely = v.y;
    p.fade = 1;
    p.col = ranRed();
    enProj.push_back(p);
}

// The kind's own action after a successful step. May append a rock to the
// room's list, so it takes the index rather than a reference.
void kindAction(int64_t num) {
    xenemy& e = roomEnemies()[static_cast<size_t>(num)];
    if (e.name == "slime") {
        // T1 counts down in drawUpEnemies; at zero a trail is laid and the timer is redrawn.
        if (e.T1 == 0) {
            e.T1 = rI32(fps / 2, 2 * fps);
            laySlime(e);
        }
        if (rInt(0, 36) == 35) randomVelocity(e);
    } else if (e.name == "mushroom") {
        if (e.T1 == 0) {
            e.T1 = rI32(2 * fps, 5 * fps);
            shootSpore(e);
        }
    } else if (e.name == "spikehog") {
        if (rInt(0, 18) == 17) spikehogTurn(e);
    } else if (e.name == "rock") {
        bool split = false;
        xenemy small;
        // spawnN is the number of splits left. The split-off copies the template and takes the
        // parent's body and centre.
        if (e.T1 == 0 && e.spawnN > 0) {
            e.spawnN--;
            e.T1 = rI32(2 * fps, 5 * fps);
            // A split-off rock never splits itself.
            small = enRock;
            small.spawnN = 0;
            small.rec = e.rec;
            small.cnt = e.cnt;
            setEnemyBoxes(small);
            randomVelocity(small);
            split = true;
        }
        if (rInt(0, 18) == 17) randomVelocity(e);
        // The append comes last, after every use of e, because push_back may leave e dangling.
        if (split) roomEnemies().push_back(small);
    }
}

}  // namespace

bool checkEnemyStep(Rectangle rec, float velX, float velY) {
    const Rectangle t{rec.x + velX, rec.y + velY, rec.width, rec.height};
    // All four corners must be inside the inner area, and the whole moved box must clear each
    // block's crec.
    const Vector2 corners[4] = {{t.x, t.y}, {t.x + t.width, t.y}, {t.x + t.width, t.y + t.height}, {t.x, t.y + t.height}};
    for (const Vector2& c : corners)
        if (!CheckCollisionPointRec(c, levRecInner)) return false;
    for (const xblok& b : level[static_cast<size_t>(roomNum)].innerBloks)
        if (CheckCollisionRecs(t, b.crec)) return false;
    return true;
}

// Worked example: from (0,0) to (30,10) at vel 3, xdiff 30 beats ydiff 10, giving v = (3,
// 10/(30/3)) = (3,1). A tie takes the second branch, and both axes get vel.
Vector2 moveFollow(Vector2 v2, Vector2 targetV2, float vel) {
    const float xdiff = absdiff(v2.x, targetV2.x);
    const float ydiff = absdiff(v2.y, targetV2.y);
    // Already there: no direction to follow (the ratio below would be 0 / 0).
    if (xdiff == 0 && ydiff == 0) return {0, 0};
    Vector2 v{};
    if (xdiff > ydiff) {
        v.x = v2.x > targetV2.x ? -vel : vel;
        v.y = ydiff / (xdiff / vel);
        if (v2.y > targetV2.y) v.y = -v.y;
    } else {
        v.x = xdiff / (ydiff / vel);
        if (v2.x > targetV2.x) v.x = -v.x;
        v.y = v2.y > targetV2.y ? -vel : vel;
    }
    return v;
}

void moveenemy(int64_t num) {
    if (num < 0 || num >= static_cast<int64_t>(roomEnemies().size())) return;
    {
        xenemy& e = roomEnemies()[static_cast<size_t>(num)];
        // A blocked enemy does not move this frame; its new velocity is tested on the next one.
        if (checkEnemyStep(e.rec, e.velX, e.velY)) {
            e.rec.x += e.velX;
            e.rec.y += e.velY;
            setEnemyBoxes(e);
            e.cnt = {e.rec.x + e.rec.width / 2, e.rec.y + e.rec.height / 2};
            contactPowerUps(num);
            // The velocity is recomputed on each step while the player is inside arec, so the
            // ghost keeps re-aiming.
            if (!mods.invisible && e.name == "ghost" && CheckCollisionRecs(e.arec, pl.rec)) {
                const Vector2 v = moveFollow(e.cnt, pl.cnt, e.vel);
                e.velX = v.x;
                e.velY = v.y;
            }
            kindAction(num);
        } else if (e.name == "bat" || e.name == "rabbit1") {
            e.velX = bounce(e.velX, e.vel);
            e.velY = bounce(e.velY, e.vel);
        } else if (e.name == "spikehog") {
            spikehogTurn(e);
        } else {
            randomVelocity(e);
        }
    }
    // The list may have grown by a split-off rock: take the enemy afresh.
    xenemy& e = roomEnemies()[static_cast<size_t>(num)];
    // Codes are 1 up, 2 right, 3 down, 4 left. Ties, including zero velocity, fall to the vertical
    // axis, and (0,0) gives 1.
    if (getabs(e.velX) > getabs(e.velY)) e.direc = e.velX > 0 ? 2 : 4;
    else e.direc = e.velY > 0 ? 3 : 1;
}

}  // namespace qh
