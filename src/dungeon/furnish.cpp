/*
 * Furnishes every room of level with solid inner blocks and sliding moving blocks, and moves the
 * current room's moving blocks each frame. Placement uses bounded random draws: a candidate square
 * is tested against doors, inner blocks, moving blocks and solid etc objects, and xfound tells
 * whether a draw passed. makeInnerBloks ignores moving blocks, so it must run before makemovebloks
 * for the latter's searches to avoid them. movebloks reads roomNum and the player's crec, so it
 * only acts on the room being played.
 */
#include "dungeon/furnish.hpp"

#include "game/helpers.hpp"

namespace qh {

namespace {

bool overlaps(Rectangle a, Rectangle b) { return CheckCollisionRecs(a, b); }

bool overlapsAny(const std::vector<xblok>& list, Rectangle r) {
    for (const xblok& b : list)
        if (overlaps(b.rec, r)) return true;
    return false;
}

bool overlapsSolid(const std::vector<xblok>& list, Rectangle r) {
    for (const xblok& b : list)
        if (b.solid && overlaps(b.rec, r)) return true;
    return false;
}

// A uniform spot for a square of side `side` inside the inner room area.
Rectangle randomSquare(float side) {
    // Offsets run from 0 up to width minus side, so with width 100 and side 20 the square's left
    // edge lies 0 to 80 past the inner edge and never sticks out.
    const double rx = rUnit(), ry = rUnit();
    const float x = levRecInner.x + static_cast<float>(rx * (static_cast<double>(levRecInner.width) - side));
    const float y = levRecInner.y + static_cast<float>(ry * (static_cast<double>(levRecInner.width) - side));
    return Rectangle{x, y, side, side};
}

bool cornersInside(Rectangle r, Rectangle area) {
    return CheckCollisionPointRec({r.x, r.y}, area) && CheckCollisionPointRec({r.x + r.width, r.y}, area) &&
           CheckCollisionPointRec({r.x + r.width, r.y + r.height}, area) &&
           CheckCollisionPointRec({r.x, r.y + r.height}, area);
}

// Keeps r's size and moves its middle to c; moving blocks treat cnt as their position and rebuild
// rec from it.
Rectangle centredOn(Vector2 c, Rectangle r) {
    return Rectangle{c.x - r.width * 0.5f, c.y - r.height * 0.5f, r.width, r.height};
}

// Centred on cnt, where makenewlevel puts the player at the start of a level.
Rectangle startSquare(float side) { return Rectangle{cnt.x - side * 0.5f, cnt.y - side * 0.5f, side, side}; }

// A speed between a quarter of the base speed and the base speed.
float moveSpeed(float vel) { return vel / 4 + static_cast<float>(rUnit() * (vel - vel / 4)); }

}  // namespace

bool overlapsDoor(const xroom& room, Rectangle r) {
    for (const Rectangle& d : room.doorExitRecs)
        if (overlaps(d, r)) return true;
    return false;
}

xblok makeBlokGenNoRecNoCntr() {
    xblok b;
    b.fade = 1;
    b.color = WHITE;
    b.onoff = true;
    return b;
}

// A square of side siz centred on c, switched off; siz 30 at (100, 100) spans 85 to 115 on both
// axes.
xblok makeBlokGeneric(float siz, Vector2 c) {
    xblok b;
    b.fade = 1;
    b.color = ranCol();
    b.cnt = c;
    b.rec = Rectangle{c.x - siz / 2, c.y - siz / 2, siz, siz};
    b.onoff = false;
    return b;
}

Color innerBlokColor(int64_t levnum) {
    switch (levnum) {
        case 2: return ranBrown();
        case 3: return ranOrange();
        case 4: return ranDarkBlue();
        case 5: return ranCol();
        case 6: return ranOrange();
        default: return ranBlue();
    }
}

// Takes the first of kRecPosTries - 1 draws that clears every moving and inner block and the solid
// etc objects; doors and non-solid decorations are not tested.
xfound findRecPos(float wid, int64_t numRoom) {
    const xroom& room = level[numRoom];
    for (int i = 0; i < kRecPosTries - 1; i++) {
        const Rectangle r = randomSquare(wid);
        if (overlapsAny(room.movBloks, r) || overlapsAny(room.innerBloks, r) || overlapsSolid(room.etc, r)) continue;
        return {r, true};
    }
    return {randomSquare(wid), false};
}

// Tests a square grown by space on every side but returns the wid square in its middle, so an
// accepted spot keeps space clear around it: wid 40, space 10 tests a 60 square at (x, y) and
// returns the 40 square at (x + 10, y + 10).
xfound findRecPoswithSpacing(float wid, float space, int64_t numRoom) {
    const xroom& room = level[numRoom];
    const float side = wid + 2 * space;
    auto inner = [&](Rectangle r) { return Rectangle{r.x + space, r.y + space, wid, wid}; };
    for (int i = 0; i < kRecPosTries - 1; i++) {
        const Rectangle r = randomSquare(side);
        if (overlapsDoor(room, r) || overlapsAny(room.movBloks, r) || overlapsAny(room.innerBloks, r) ||
            overlapsSolid(room.etc, r))
            continue;
        return {inner(r), true};
    }
    return {inner(randomSquare(side)), false};
}

// x runs from inner x + bsU2 to inner x + width - bsU2 - w, keeping a margin from the walls. Only
// doors are avoided; after kRanRecLocTries draws the last one is returned even on a door.
Vector2 findRanRecLoc(float w, float h, int64_t numRoom) {
    const xroom& room = level[numRoom];
    Vector2 tl{};
    for (int i = 0; i < kRanRecLocTries; i++) {
        const double r1 = rUnit(), r2 = rUnit();
        tl.x = levRecInner.x + bsU2 + static_cast<float>(r1 * (static_cast<double>(levRecInner.width) - bsU4 - w));
        tl.y = levRecInner.y + bsU2 + static_cast<float>(r2 * (static_cast<double>(levRecInner.width) - bsU4 - h));
        if (!overlapsDoor(room, Rectangle{tl.x, tl.y, w, h})) break;
    }
    return tl;
}

Vector2 findRanCntV2() {
    const float m = levW / 2 - bsU2;
    const float u1 = rF32(-m, m);
    const float u2 = rF32(-m, m);
    return Vector2{cnt.x + u1, cnt.y + u2};
}

bool checkInnerBloksExits(int64_t roomN, Rectangle rec) {
    const xroom& room = level[roomN];
    return !overlapsDoor(room, rec) && !overlapsAny(room.innerBloks, rec);
}

// Each room gets 3 to 6 solid blocks of side bsU4 to bsU8. If none of kBlokTries draws clears the
// room's earlier blocks, the last draw is kept, so a crowded room may hold overlapping blocks.
void makeInnerBloks() {
    const Rectangle start = startSquare(bsU8);
    for (size_t a = 0; a < level.size(); a++) {
        xroom& room = level[a];
        const int64_t count = 3 + rInt(0, 4);
        for (int64_t n = 0; n < count; n++) {
            xblok b;
            for (int tries = 0; tries < kBlokTries; tries++) {
                const float s = bsU4 + static_cast<float>(rUnit() * (bsU8 - bsU4));
                const Vector2 tl = findRanRecLoc(s, s, static_cast<int64_t>(a));
                b = xblok{};
                b.rec = Rectangle{tl.x, tl.y, s, s};
                b.crec = b.rec;
                b.img = wallT;
                b.fade = 1;
                b.solid = true;
                b.color = innerBlokColor(levelnum);
                bool clash = false;
                for (const xblok& placed : room.innerBloks) {
                    // The start square is only guarded while comparing with a
                    // placed block, so room 0's first block may land on it;
                    // cleanlevel clears that one.
                    if (overlaps(placed.rec, b.rec) || (a == 0 && overlaps(b.rec, start))) {
                        clash = true;
                        break;
                    }
                }
                if (!clash) break;
            }
            room.innerBloks.push_back(b);
        }
    }
}

void makemovebloks() {
    // One tile picture serves every moving block of the level.
    const Rectangle tile = walltiles.empty() ? Rectangle{} : walltiles[rInt(0, static_cast<int64_t>(walltiles.size()))];
    for (size_t a = 0; a < level.size(); a++) {
        const int64_t count = rInt(0, 5);
        for (int64_t n = 0; n < count; n++) {
            bool accepted = false;
            xblok b;
            for (int tries = 0; tries < kBlokTries && !accepted; tries++) {
                b = makeBlokGenNoRecNoCntr();
                const xfound f = findRecPos(bsU2, static_cast<int64_t>(a));
                b.rec = f.rec;
                b.cnt = Vector2{f.rec.x + f.rec.width / 2, f.rec.y + f.rec.height / 2};
                b.color = ranPink();
                b.img = tile;
                b.velX = 0;
                b.velY = 0;
                b.vel = bsU * 0.5f;
                // A draw findRecPos could not place is retried; after kBlokTries failures this
                // block is left out.
                accepted = f.found && !overlapsAny(level[a].movBloks, b.rec);
            }
            if (!accepted) continue;
            // Half the blocks slide horizontally (movType 1), half vertically (movType 2); one in
            // twelve also drifts on the other axis, moving diagonally.
            if (rInt(0, 2) == 0) {
                b.movType = 1;
                // With vel bsU/2 the speed lies between bsU/8 and bsU/2 per step, and starts
                // positive.
                b.velX = moveSpeed(b.vel);
                if (roll12() == 12) b.velY = moveSpeed(b.vel);
            } else {
                b.movType = 2;
                b.velY = moveSpeed(b.vel);
                if (roll12() == 12) b.velX = moveSpeed(b.vel);
            }
            level[a].movBloks.push_back(b);
        }
    }
}

// The step is allowed only if the square one velocity ahead misses the player, every other moving
// block of roomNum's room and every inner block's crec, and keeps all corners inside levRecInner.
bool checkMoveBlok(int64_t blokNum) {
    const xroom& room = level[roomNum];
    const xblok& b = room.movBloks[blokNum];
    const Rectangle next{b.rec.x + b.velX, b.rec.y + b.velY, b.rec.width, b.rec.height};
    if (overlaps(next, pl.crec)) return false;
    if (room.movBloks.size() > 1) {
        for (size_t i = 0; i < room.movBloks.size(); i++) {
            if (static_cast<int64_t>(i) == blokNum) continue;
            if (overlaps(next, room.movBloks[i].rec)) return false;
        }
    }
    for (const xblok& ib : room.innerBloks)
        if (overlaps(next, ib.crec)) return false;
    return cornersInside(next, levRecInner);
}

bool movbloksfree(const xroom& room, Rectangle r, size_t self) {
    if (!cornersInside(r, levRecInner)) return false;
    for (const xblok& ib : room.innerBloks)
        if (overlaps(r, ib.crec)) return false;
    for (size_t i = 0; i < room.movBloks.size(); i++)
        if (i != self && overlaps(r, room.movBloks[i].rec)) return false;
    return true;
}

void movebloks() {
    if (roomNum < 0 || roomNum >= static_cast<int64_t>(level.size())) return;
    std::vector<xblok>& list = level[roomNum].movBloks;
    for (size_t i = 0; i < list.size(); i++) {
        xblok& b = list[i];
        // A free step moves cnt and rebuilds rec around it; a blocked one flips both velocity
        // signs so the block bounces back along its line.
        if (checkMoveBlok(static_cast<int64_t>(i))) {
            b.cnt.x += b.velX;
            b.cnt.y += b.velY;
            b.rec = centredOn(b.cnt, b.rec);
        } else if (b.movType == 1 || b.movType == 2) {
            b.velX = -b.velX;
            b.velY = -b.velY;
        }
        if (overlaps(pl.crec, b.rec)) {
            // Free a player caught inside: jump up and left by twice the
            // width. Where that spot is not free (a wall, an inner block,
            // another moving block: the block could never move again) the
            // mirrored jumps are tried, then straight ones, then the same
            // further out; with none free it takes the first that stays
            // inside the walls.
            const float d = 2 * b.rec.width;
            // Four diagonals, then up, right, down, left; reach 1 to 4 scales the jump, so width
            // 20 gives d 40 and jumps of 40, 80, 120 and 160.
            const Vector2 dirs[8] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {0, -1}, {1, 0}, {0, 1}, {-1, 0}};
            bool found = false;
            Vector2 chosen{-d, -d}, inside{0, 0};
            bool haveInside = false;
            for (int reach = 1; reach <= 4 && !found; reach++) {
                for (const Vector2& dir : dirs) {
                    const Vector2 j{dir.x * d * static_cast<float>(reach), dir.y * d * static_cast<float>(reach)};
                    const Rectangle r = centredOn({b.cnt.x + j.x, b.cnt.y + j.y}, b.rec);
                    if (!haveInside && cornersInside(r, levRecInner)) {
                        inside = j;
                        haveInside = true;
                    }
                    if (movbloksfree(level[roomNum], r, i) && !overlaps(r, pl.crec)) {
                        chosen = j;
                        found = true;
                        break;
                    }
                }
            }
            // With no candidate even inside the walls, the default up-left jump by d is taken.
            if (!found && haveInside) chosen = inside;
            // The block moves, not the player.
            b.cnt.x += chosen.x;
            b.cnt.y += chosen.y;
            b.rec = centredOn(b.cnt, b.rec);
        }
    }
}

}  // namespace qh
