#include "dungeon/level.hpp"

#include <algorithm>

#include "dungeon/endlevel.hpp"
#include "dungeon/furnish.hpp"
#include "dungeon/objects.hpp"
#include "dungeon/traps.hpp"
#include "enemies/spawn.hpp"
#include "game/audio.hpp"
#include "game/helpers.hpp"
#include "items/shop.hpp"
#include "player/player.hpp"

namespace qh {

namespace {

constexpr int kMapFailures = 1000;

Rectangle pick(const std::vector<Rectangle>& list) {
    // The atlas fills these lists at start; tests may build a level without it.
    if (list.empty()) return Rectangle{};
    return list[rInt(0, static_cast<int64_t>(list.size()))];
}

Vector2 centre(Rectangle r) { return Vector2{r.x + r.width / 2, r.y + r.height / 2}; }

// One square side away from c in direction d (1 up, 2 right, 3 down, 4 left).
Vector2 step(Vector2 c, int64_t d, float dist) {
    switch (d) {
        case 1: return {c.x, c.y - dist};
        case 2: return {c.x + dist, c.y};
        case 3: return {c.x, c.y + dist};
        default: return {c.x - dist, c.y};
    }
}

bool mapHolds(Vector2 p) {
    for (const Rectangle& r : levMap)
        if (CheckCollisionPointRec(p, r)) return true;
    return false;
}

// The random walk that lays the rooms next to each other.
void makemap(int64_t squares) {
    const float side = bsU6;
    levMap.clear();
    levMap.push_back(Rectangle{cnt.x - side / 2, cnt.y - side / 2, side, side});
    int64_t placed = 0, failures = 0;
    while (placed < squares - 1 && failures < kMapFailures) {
        const Rectangle base =
            levMap.size() == 1 ? levMap[0] : levMap[rInt(0, static_cast<int64_t>(levMap.size()))];
        const int64_t d = rInt(1, 5);
        const Vector2 p = step(centre(base), d, side);
        if (mapHolds(p)) {
            failures++;
            continue;
        }
        const Vector2 tl = step(Vector2{base.x, base.y}, d, side);
        levMap.push_back(Rectangle{tl.x, tl.y, base.width, base.height});
        placed++;
    }
}

// Every pair of touching squares gets a door in both rooms.
void makedoors() {
    for (size_t a = 0; a < levMap.size(); a++) {
        const Vector2 c = centre(levMap[a]);
        for (int64_t side = 1; side <= 4; side++) {
            const Vector2 p = step(c, side, levMap[a].width);
            for (size_t b = 0; b < levMap.size(); b++) {
                if (b == a || !CheckCollisionPointRec(p, levMap[b])) continue;
                level[a].doorSides.push_back(side);
                level[a].nextRooms.push_back(static_cast<int64_t>(b));
            }
        }
    }
}

}  // namespace

xlevelcolors levelColors(int64_t levnum) {
    switch (levnum) {
        case 2: return {ranBrown, ranDarkGreen};
        case 3: return {ranOrange, ranDarkBlue};
        case 4: return {ranDarkBlue, ranDarkGrey};
        case 5: return {ranCol, ranDarkBlue};
        default: return {ranBlue, ranRed};
    }
}

xroom makeroom(Rectangle floorT, Rectangle wallTile, Color (*wallCol)(), Color (*floorCol)()) {
    xroom room;
    room.floorT = floorT;
    room.wallT = wallTile;
    const float w = borderWallBlokSiz;
    auto wall = [&](float x, float y) {
        xblok b;
        b.rec = Rectangle{x, y, w, w};
        b.img = wallTile;
        b.fade = 1;
        b.color = wallCol();
        room.walls.push_back(b);
    };
    for (float x = levX; x < levX + levW; x += w) {
        wall(x, levY);
        wall(x, levY + levW - w);
    }
    for (float y = levY + w; y < levY + levW - w; y += w) {
        wall(levX, y);
        wall(levX + levW - w, y);
    }
    float x = levX, y = levY;
    while (y < levY + levW) {
        xblok t;
        t.rec = Rectangle{x, y, bsU3, bsU3};
        t.img = floorT;
        t.color = floorCol();
        t.fade = static_cast<float>(0.1 + 0.15 * rUnit());
        room.floor.push_back(t);
        if (x + bsU3 < levX + levW) {
            x += bsU3;
        } else {
            x = levX;
            y += bsU3;
        }
    }
    return room;
}

void makedoor(xroom& room, int64_t side) {
    const float w = borderWallBlokSiz;
    const float mid = levW / 2, half = w / 2;
    Rectangle exitRec{};
    Vector2 first{}, along{};
    switch (side) {
        case 1:
            exitRec = {levX + mid - 2.5f * w, levY, 5 * w, bsU5};
            first = {levX + mid, levY + half};
            along = {1, 0};
            break;
        case 2:
            exitRec = {levX + levW - bsU5, levY + mid - 2.5f * w, bsU5, 5 * w};
            first = {levX + levW - half, levY + mid};
            along = {0, 1};
            break;
        case 3:
            exitRec = {levX + mid - 2.5f * w, levY + levW - bsU5, 5 * w, bsU5};
            first = {levX + mid, levY + levW - half};
            along = {1, 0};
            break;
        default:
            exitRec = {levX, levY + mid - 2.5f * w, bsU5, 5 * w};
            first = {levX + half, levY + mid};
            along = {0, 1};
            break;
    }
    room.doorExitRecs.push_back(exitRec);
    for (float k : {0.f, -1.f, -2.f, 1.f, 2.f}) {
        const Vector2 p{first.x + along.x * k * w, first.y + along.y * k * w};
        std::erase_if(room.walls, [&](const xblok& b) { return CheckCollisionPointRec(p, b.rec); });
    }
}

void makelevel() {
    level.clear();
    // Until the shop and the exit are placed on this level, no room holds them.
    shopRoomNum = -1;
    exitRoomNum = -1;
    const int64_t extra = rInt(0, 6);
    const int64_t rooms = 7 + extra;
    const Rectangle floorT = pick(floortiles);
    wallT = pick(walltiles);
    const xlevelcolors cols = levelColors(levelnum);
    for (int64_t i = 0; i < rooms; i++) level.push_back(makeroom(floorT, wallT, cols.wall, cols.floor));

    makemap(rooms);
    // The walk cannot realistically fail on an open grid, but a room without
    // a map square would have no door: keep only rooms that got one.
    if (level.size() > levMap.size()) level.resize(levMap.size());
    makedoors();
    for (xroom& room : level)
        for (int64_t side : room.doorSides) makedoor(room, side);
    level[0].visited = true;

    // Each placement looks at what the room already holds, so this order
    // decides who avoids whom.
    makeInnerBloks();
    makemovebloks();
    makestatues();
    makeshop();
    makeetc();
    // Traps grow with the level number.
    if (levelnum > 3) {
        makeblades();
        maketurrets();
    }
    if (levelnum > 2) makespears();
    if (levelnum > 1) makespikes();
    makeenemies();
    makeexit();
    cleanlevel();
}

void cleanlevel() {
    for (xroom& room : level) std::erase_if(room.etc, [](const xblok& b) { return b.name.empty(); });
    if (level.empty()) return;
    xroom& start = level[0];
    const Rectangle startSq{cnt.x - bsU8 / 2, cnt.y - bsU8 / 2, bsU8, bsU8};
    // Normally at most one block (the room's first) stands here; a block
    // forced in after its tries ran out could make a second, and the player
    // must never start inside one, so remove from the back until none is left.
    for (;;) {
        auto it = std::find_if(start.innerBloks.rbegin(), start.innerBloks.rend(),
                               [&](const xblok& b) { return CheckCollisionRecs(b.rec, startSq); });
        if (it == start.innerBloks.rend()) break;
        start.innerBloks.erase(std::next(it).base());
    }
    const Rectangle near{cnt.x - bsU4 / 2, cnt.y - bsU4 / 2, bsU4, bsU4};
    for (xblok& b : start.etc)
        if (CheckCollisionRecs(b.rec, near)) b.onoff = false;
    clearstartofmovebloks(start, near);
}

void clearstartofmovebloks(xroom& room, Rectangle near) {
    // A moving block on the start square steps aside: its centre moves with
    // its square, or the first step would put it back. Left as usual; if that
    // spot is taken (a wall, an inner block, another moving block), the other
    // sides are tried, and a block with nowhere to go is left out of the room.
    for (size_t i = 0; i < room.movBloks.size();) {
        xblok& b = room.movBloks[i];
        if (!CheckCollisionRecs(b.rec, near)) {
            i++;
            continue;
        }
        const Vector2 shifts[4] = {{-bsU4, 0}, {bsU4, 0}, {0, -bsU4}, {0, bsU4}};
        bool placed = false;
        for (const Vector2& d : shifts) {
            const Rectangle r{b.rec.x + d.x, b.rec.y + d.y, b.rec.width, b.rec.height};
            if (CheckCollisionRecs(r, near) || !movbloksfree(room, r, i)) continue;
            b.rec = r;
            b.cnt = Vector2{b.cnt.x + d.x, b.cnt.y + d.y};
            placed = true;
            break;
        }
        if (placed) {
            i++;
        } else {
            room.movBloks.erase(room.movBloks.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void emptyrooms() {
    for (xroom& room : level) {
        room.etc.clear();
        room.enemies.clear();
        room.doorExitRecs.clear();
        room.doorSides.clear();
        room.floor.clear();
        room.innerBloks.clear();
        room.movBloks.clear();
        room.nextRooms.clear();
        room.spikes.clear();
        room.walls.clear();
        room.visited = false;
    }
}

void makenewlevel() {
    nextlevelscreen = true;
    levelnum += 1;
    emptyrooms();
    level.clear();
    fx.clear();
    plProj.clear();
    enProj.clear();
    floodRec.y = scrHF32 + bsU;
    if (levelnum == 6) {
        mods.planty = false;
        mods.carrot = false;
        mods.alien = false;
        mods.vine = false;
        mods.airstrike = false;
        makeendlevel();
    } else {
        makelevel();
    }
    nextlevelT = fps;
    pl.cnt = cnt;
    // Draw and collide at the new place from the level's first frame on.
    upPlayerRec();
    roomNum = 0;
    placeCompanions(pl.cnt);
    // A teleport under way belongs to the level left behind.
    teleporton = false;
    teleportRadius.clear();
}

void maketeleport() {
    pl.hppause = 5 * fps;
    teleportRadius.clear();
    for (int i = 0; i < 10; i++) teleportRadius.push_back(scrWF32 / 2 - static_cast<float>(i) * bsU4);
    teleportRoomNum = rInt(0, static_cast<int64_t>(level.size()));
    teleporton = true;
    playsfx(9);
}

}  // namespace qh
