#include "enemies/spawn.hpp"

#include <algorithm>
#include <iterator>

#include "game/helpers.hpp"

namespace qh {

namespace {

xenemy makeTemplate(const char* name, float size, int64_t hp, float vel, Rectangle img, Rectangle imgl,
                    Rectangle imgr, float xImg, float xImg2, int64_t frameNum) {
    xenemy e;
    e.name = name;
    e.rec = {0, 0, size, size};
    e.hp = hp;
    e.hpmax = hp;
    e.vel = vel;
    e.img = img;
    e.imgl = imgl;
    e.imgr = imgr;
    e.xImg = xImg;
    e.xImg2 = xImg2;
    e.frameNum = frameNum;
    e.col = WHITE;
    e.fade = 1;
    return e;
}

void randomVelocity(xenemy& e) {
    e.velX = rF32(-e.vel, e.vel);
    e.velY = rF32(-e.vel, e.vel);
}

Rectangle pick(const std::vector<Rectangle>& list) {
    if (list.empty()) return {};
    return list[static_cast<size_t>(rInt(0, static_cast<int64_t>(list.size())))];
}

// One placement attempt: a coin, then a search; appended only when found and
// the extra condition on the square (if any) holds. Returns the coin.
bool attempt(int64_t numRoom, const std::string& name, const EnemySpotSearch& find,
             bool (*extra)(Rectangle) = nullptr) {
    if (!flipcoin()) return false;
    const xfound s = find(enemySize(name), numRoom);
    if (s.found && (!extra || extra(s.rec)))
        level[static_cast<size_t>(numRoom)].enemies.push_back(makeEnemyAt(name, s.rec));
    return true;
}

// A rabbit is only kept off the room's top and left edges.
bool rabbitSpotOk(Rectangle r) { return r.x > levRecInner.x && r.y > levRecInner.y; }

}  // namespace

void makeEnemyTypes() {
    enSpikes = makeTemplate("spikehog", bsU4, 5, bsU / 5, {0, 404, 44, 44}, {}, {}, 0, 0, 15);
    enGhost = makeTemplate("ghost", bsU4, 4, bsU / 5, {454, 506, 44, 44}, {4, 506, 44, 44}, {454, 506, 44, 44}, 4,
                           454, 9);
    enSlime = makeTemplate("slime", bsU4, 5, bsU / 5, {458, 556, 44, 44}, {4, 556, 44, 44}, {458, 556, 44, 44}, 4,
                           458, 9);
    enRock = makeTemplate("rock", bsU3, 3, bsU * 0.25f, {318, 608, 22, 22}, {4, 608, 22, 22}, {318, 608, 22, 22}, 4,
                          318, 13);
    enMushroom = makeTemplate("mushroom", bsU4, 5, bsU / 5, {4, 668, 32, 32}, {4, 634, 32, 32}, {4, 668, 32, 32}, 4,
                              4, 13);
}

float enemySize(const std::string& name) {
    if (name == "rock") return bsU3;
    if (name == "bat" || name == "rabbit1") return bsU2;
    return bsU4;
}

void setEnemyBoxes(xenemy& e) {
    const Rectangle& r = e.rec;
    if (e.name == "rock" || e.name == "slime") {
        e.crec = {r.x, r.y + r.height / 3, r.width, r.height - r.height / 3};
    } else if (e.name == "ghost") {
        e.crec = {r.x + r.width * 0.125f, r.y + r.height / 3, r.width * 0.75f, r.height - r.height / 3};
        const Rectangle& c = e.crec;
        // The awareness box's vertical offset is taken from the width on purpose.
        e.arec = {c.x - 2 * c.width, c.y - 2 * c.width, 5 * c.width, 5 * c.height};
    } else if (e.name == "mushroom" || e.name == "spikehog") {
        e.crec = {r.x, r.y + r.height / 2, r.width, r.height / 2};
    } else {
        e.crec = r;
    }
}

xenemy makeEnemyAt(const std::string& name, Rectangle rec) {
    xenemy e;
    if (name == "mushroom") {
        e = enMushroom;
        e.T1 = rI32(2 * fps, 5 * fps);
        randomVelocity(e);
    } else if (name == "ghost") {
        e = enGhost;
        e.fly = true;
        randomVelocity(e);
    } else if (name == "slime") {
        e = enSlime;
        e.T1 = rI32(fps / 2, 2 * fps);
        randomVelocity(e);
    } else if (name == "rock") {
        e = enRock;
        e.spawnN = rInt(2, 11);
        e.T1 = rI32(2 * fps, 5 * fps);
        randomVelocity(e);
    } else if (name == "spikehog") {
        e = enSpikes;
        // One axis at a time: the coin picks it, a second coin the sign.
        const bool alongX = flipcoin();
        const float v = flipcoin() ? -e.vel : e.vel;
        (alongX ? e.velX : e.velY) = v;
    } else if (name == "bat") {
        e.name = "bat";
        e.hp = e.hpmax = 2;
        e.vel = bsU / 3;
        e.img = pick(bats);
        e.xImg = e.img.x;
        e.frameNum = 3;
        e.fly = true;
        randomVelocity(e);
    } else if (name == "rabbit1") {
        e.name = "rabbit1";
        e.hp = e.hpmax = 3;
        e.vel = bsU * 0.25f;
        e.img = rabbit1.recTL;
        e.anim = true;
        e.col = ranCol();
        randomVelocity(e);
    }
    e.fade = 1;
    e.rec = rec;
    // The centre is set from the start, so a kill before the first step
    // still bursts where the enemy stands.
    e.cnt = {rec.x + rec.width / 2, rec.y + rec.height / 2};
    setEnemyBoxes(e);
    return e;
}

void makeroomenemies(int64_t numRoom, const EnemySpotSearch& find) {
    const int64_t extra = hardcore ? 2 : 0;
    if (levelnum > 4)
        for (int64_t i = 0; i <= extra; i++) attempt(numRoom, "mushroom", find);
    if (levelnum > 3)
        for (int64_t i = 0; i <= extra; i++) attempt(numRoom, "ghost", find);
    if (levelnum > 1)
        for (int64_t i = 0; i <= extra; i++) attempt(numRoom, "slime", find);
    // Every room gets a rock or a spikehog; hardcore rooms a second one.
    for (int64_t i = 0; i < (hardcore ? 2 : 1); i++) {
        const std::string kind = flipcoin() ? "rock" : "spikehog";
        const xfound s = find(enemySize(kind), numRoom);
        if (s.found) level[static_cast<size_t>(numRoom)].enemies.push_back(makeEnemyAt(kind, s.rec));
    }
    // Bats and rabbits: a second one only follows a first coin that came up.
    if (attempt(numRoom, "bat", find)) attempt(numRoom, "bat", find);
    if (attempt(numRoom, "rabbit1", find, rabbitSpotOk)) attempt(numRoom, "rabbit1", find, rabbitSpotOk);
}

Rectangle startguard() {
    // The start square the level keeps clear (128 px about the centre), and
    // one enemy square more on every side.
    const float side = bsU8 + 2 * bsU4;
    return Rectangle{cnt.x - side / 2, cnt.y - side / 2, side, side};
}

xfound findoffstart(float wid, int64_t numRoom) {
    xfound s = findRecPos(wid, numRoom);
    const Rectangle g = startguard();
    if (numRoom != 0 || !s.found || !CheckCollisionRecs(s.rec, g)) return s;
    // Room 0 is where the hero starts: a spot on or next to his square is
    // pushed out of the guard the shortest free way. Nothing more is drawn,
    // so the level of a seed stays as it was but for this enemy.
    const Rectangle r = s.rec;
    struct Push {
        Rectangle to;
        float by;
    };
    Push pushes[] = {{{g.x - wid - 1, r.y, wid, wid}, r.x - (g.x - wid - 1)},
                     {{g.x + g.width + 1, r.y, wid, wid}, g.x + g.width + 1 - r.x},
                     {{r.x, g.y - wid - 1, wid, wid}, r.y - (g.y - wid - 1)},
                     {{r.x, g.y + g.height + 1, wid, wid}, g.y + g.height + 1 - r.y}};
    std::sort(std::begin(pushes), std::end(pushes), [](const Push& a, const Push& b) { return a.by < b.by; });
    const xroom& room = level[static_cast<size_t>(numRoom)];
    auto clear = [&](const std::vector<xblok>& list, Rectangle q, bool solidOnly) {
        for (const xblok& b : list)
            if ((!solidOnly || b.solid) && CheckCollisionRecs(b.rec, q)) return false;
        return true;
    };
    for (const Push& p : pushes) {
        const Rectangle q = p.to;
        const bool inside = q.x >= levRecInner.x && q.y >= levRecInner.y &&
                            q.x + q.width <= levRecInner.x + levRecInner.width &&
                            q.y + q.height <= levRecInner.y + levRecInner.height;
        if (inside && clear(room.movBloks, q, false) && clear(room.innerBloks, q, false) && clear(room.etc, q, true))
            return {q, true};
    }
    return {r, false};
}

void makeenemies() {
    makeEnemyTypes();
    for (size_t a = 0; a < level.size(); a++) makeroomenemies(static_cast<int64_t>(a), findoffstart);
}

}  // namespace qh
