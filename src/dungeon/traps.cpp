#include "dungeon/traps.hpp"

#include <cmath>

#include "combat/enemyproj.hpp"
#include "dungeon/furnish.hpp"
#include "game/helpers.hpp"
#include "game/state.hpp"

namespace qh {

namespace {

// A spear pushed along its wall this many times without finding a clear
// spot has left the wall long before; the bound only guards a degenerate draw.
constexpr int kSpearSteps = 64;

Rectangle squareAround(Vector2 c, float side) { return Rectangle{c.x - side / 2, c.y - side / 2, side, side}; }

int64_t roomCount() { return static_cast<int64_t>(level.size()); }

bool validRoom(int64_t r) { return r >= 0 && r < roomCount(); }

// Velocity components for things that wander: each uniform in [-vel, vel).
float wander(float vel) { return static_cast<float>(-static_cast<double>(vel) + rUnit() * 2.0 * vel); }

}  // namespace

float bladecomponent(float v, float vel) {
    const float least = vel * kBladeLeastSpeed;
    if (std::abs(v) >= least) return v;
    return v < 0 ? -least : least;
}

bool istrap(std::string_view name) {
    for (std::string_view k : {"turret", "spear", "blades", "statue", "gascloudtrap", "gascloud"})
        if (name == k) return true;
    return false;
}

void makespikesroom(int64_t r) {
    if (!validRoom(r) || !flipcoin()) return;
    const float s = bsU2;
    xblok t;
    t.name = "spikes";
    t.fade = 1;
    t.img = spikes.recTL;
    Vector2 p = findRanCntV2();
    const int64_t steps = rInt(10, 30);
    for (int64_t i = 0; i < steps; i++) {
        t.color = ranBlue();
        t.rec = squareAround(p, s);
        const Vector2 corners[4] = {{t.rec.x, t.rec.y},
                                    {t.rec.x + t.rec.width, t.rec.y},
                                    {t.rec.x + t.rec.width, t.rec.y + t.rec.height},
                                    {t.rec.x, t.rec.y + t.rec.height}};
        bool inside = true;
        for (const Vector2& c : corners) inside = inside && CheckCollisionPointRec(c, levRecInner);
        if (inside) level[static_cast<size_t>(r)].spikes.push_back(t);
        // The walk goes on even from outside: it may come back in.
        switch (rInt(1, 5)) {
            case 1: p.y -= s; break;
            case 2: p.x += s; break;
            case 3: p.y += s; break;
            default: p.x -= s; break;
        }
    }
}

void maketurretsroom(int64_t r) {
    if (!validRoom(r) || !flipcoin()) return;
    const float s = bsU2;
    const int64_t n = rInt(1, 4);
    for (int64_t k = 0; k < n; k++) {
        // Bounded: a room crowded with blocks and doors may have no free
        // square for it, and then this turret is left out.
        bool found = false;
        Vector2 c{};
        Rectangle sq{};
        for (int tries = 0; tries < kTurretTries && !found; tries++) {
            c = findRanCntV2();
            sq = squareAround(c, s);
            found = checkInnerBloksExits(r, sq);
        }
        if (!found) continue;
        xblok t = makeBlokGenNoRecNoCntr();
        t.name = "turret";
        t.img = etc.size() > 18 ? etc[18] : Rectangle{};
        t.solid = true;
        t.rec = t.crec = sq;
        // Shots start here: the turret's own centre.
        t.cnt = c;
        t.drec = Rectangle{c.x, c.y, s, s};
        t.ori = Vector2{s / 2, s / 2};
        t.ro = rF32(0, 360);
        t.timer = fps * rI32(1, 3);
        level[static_cast<size_t>(r)].etc.push_back(t);
    }
}

void makespearroom(int64_t r) {
    if (!validRoom(r)) return;
    xblok t = makeBlokGenNoRecNoCntr();
    const int64_t w = rInt(1, 5);
    const float sw = spear.recTL.width, sh = spear.recTL.height;
    const Rectangle in = levRecInner;
    t.rec.width = 2 * sw;
    t.rec.height = 2 * sh;
    auto along = [&]() { return rF32(0, in.width - bsU2); };
    bool alongX = true;
    switch (w) {
        case 1:
            t.rec.x = in.x;
            t.rec.y = in.y;
            t.ro = 180;
            break;
        case 2:
            t.rec.x = in.x + in.width - bsU - sh;
            t.rec.y = in.y + bsU - sh;
            t.ro = 270;
            alongX = false;
            break;
        case 3:
            t.rec.x = in.x;
            t.rec.y = in.y + in.height - 2 * sh;
            t.ro = 0;
            break;
        default:
            t.rec.x = in.x + bsU3;
            t.rec.y = in.y + bsU - sh;
            t.ro = 90;
            alongX = false;
            break;
    }
    int steps = 0;
    do {
        (alongX ? t.rec.x : t.rec.y) += along();
        steps++;
    } while (!checkInnerBloksExits(r, t.rec) && steps < kSpearSteps);
    if (!checkInnerBloksExits(r, t.rec)) return;

    // The sideways spears are drawn turned about their centre, so they stab
    // in their turned footprint, against their wall.
    if (w == 2)
        t.crec = Rectangle{in.x + in.width - 2 * sh, t.rec.y + t.rec.height / 2 - bsU, 2 * sh, 2 * sw};
    else if (w == 4)
        t.crec = Rectangle{t.rec.x - bsU3, t.rec.y + t.rec.height / 2 - bsU, 2 * sh, 2 * sw};
    else
        t.crec = t.rec;
    t.drec = Rectangle{t.rec.x + t.rec.width / 2, t.rec.y + t.rec.height / 2, t.rec.width, t.rec.height};
    t.ori = Vector2{t.rec.width / 2, t.rec.height / 2};
    t.cnt = Vector2{t.drec.x, t.drec.y};
    t.img = spear.recTL;
    t.name = "spear";
    const bool inside = t.rec.x >= in.x && t.rec.x < in.x + in.width && t.rec.y >= in.y && t.rec.y < in.y + in.width;
    if (inside) level[static_cast<size_t>(r)].etc.push_back(t);
}

void makebladeroom(int64_t r) {
    if (!validRoom(r) || !flipcoin()) return;
    xblok t = makeBlokGenNoRecNoCntr();
    const float side = rF32(bsU2, bsU4);
    const xfound f = findRecPos(side, r);
    t.rec = f.rec;
    t.cnt = Vector2{t.rec.x + t.rec.width / 2, t.rec.y + t.rec.height / 2};
    t.img = blades.recTL;
    t.name = "blades";
    t.vel = bsU * 0.25f;
    t.velX = bladecomponent(wander(t.vel), t.vel);
    t.velY = bladecomponent(wander(t.vel), t.vel);
    if (f.found) level[static_cast<size_t>(r)].etc.push_back(t);
}

void makestatueroom(int64_t r) {
    if (!validRoom(r) || roll6() <= 4) return;
    xblok t = makeBlokGenNoRecNoCntr();
    const float side = rF32(bsU3, bsU5);
    const xfound f = findRecPoswithSpacing(side, bsU2, r);
    t.rec = f.rec;
    t.cnt = Vector2{t.rec.x + t.rec.width / 2, t.rec.y + t.rec.height / 2};
    if (!statues.empty()) t.img = statues[static_cast<size_t>(rInt(0, static_cast<int64_t>(statues.size())))];
    t.name = "statue";
    t.solid = true;
    if (f.found) level[static_cast<size_t>(r)].etc.push_back(t);
}

void makespikes() {
    for (int64_t r = 0; r < roomCount(); r++) makespikesroom(r);
}
void maketurrets() {
    for (int64_t r = 0; r < roomCount(); r++) maketurretsroom(r);
}
void makespears() {
    for (int64_t r = 0; r < roomCount(); r++) makespearroom(r);
}
void makeblades() {
    for (int64_t r = 0; r < roomCount(); r++) makebladeroom(r);
}
void makestatues() {
    for (int64_t r = 0; r < roomCount(); r++) makestatueroom(r);
}

void makegascloud(Vector2 c) {
    xroom* room = currentroom();
    if (!room) return;
    const float s = bsU10;
    xblok t;
    t.rec = squareAround(c, s);
    // Only the dense core poisons.
    t.crec = Rectangle{t.rec.x + s / 4, t.rec.y + s / 4, s / 2, s / 2};
    t.drec = Rectangle{c.x, c.y, s, s};
    t.ori = Vector2{s / 2, s / 2};
    t.cnt = c;
    t.fade = 1;
    t.onoff = true;
    t.name = "gascloud";
    t.color = ranGreen();
    t.img = posiongas.recTL;
    t.vel = bsU * 0.25f;
    t.velX = wander(t.vel);
    t.velY = wander(t.vel);
    // It drifts for a while, then thins out and goes: a trap stood on for
    // long must not pile up clouds without end.
    t.timer = fps * kGasCloudLifeSecs;
    room->etc.push_back(t);
}

void makeSwitchArrows() {
    const Rectangle in = levRecInner;
    const int64_t d = rInt(1, 5);
    // The running coordinate walks along the wall, the other stays at it.
    const bool alongX = d == 1 || d == 3;
    const float start = alongX ? in.x : in.y;
    // As many arrows as fit strictly inside the wall, the row centred on
    // it: an arrow whose box reaches the far wall would end where it starts.
    const float cells = std::floor((in.width - 1) / bsU2);
    float run = start + (in.width - cells * bsU2) / 2;
    float fixed = 0;
    int kind = 0;
    switch (d) {
        case 1: fixed = in.y; kind = 2; break;
        case 2: fixed = in.x + in.width - bsU2; kind = 5; break;
        case 3: fixed = in.y + in.width - bsU2; kind = 4; break;
        default: fixed = in.x; kind = 3; break;
    }
    do {
        const float x = alongX ? run : fixed;
        const float y = alongX ? fixed : run;
        makeProjectileEnemy(kind, Vector2{x + bsU, y + bsU});
        run += bsU2;
    } while (run + bsU2 < start + in.width);
}

}  // namespace qh
