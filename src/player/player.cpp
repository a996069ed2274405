/*
 * Sets up the hero, runs his per-frame update, tests his steps against the room's geometry and
 * carries him from room to room. upplayer ticks the timers, runs the slide and the vine's escape
 * walk and the power-ups, picks the sprite row and frame, and calls changeroom once pl.cnt has
 * left levRec. changeroom puts him just inside the opposite edge, follows the door on that side to
 * its neighbour, records lastChange and gathers the companions around him. The shared roomChanged
 * flag, which changeroom sets, blocks a second change and makes checkplayermove refuse steps whose
 * centre lands outside the room. checkNextMove and checknextmoveV2innerRec serve other moving
 * things, and nudgetowarddoor eases the hero into doorways.
 */
#include "player/player.hpp"

#include <algorithm>

#include "combat/companions.hpp"
#include "combat/effects.hpp"
#include "dungeon/ambient.hpp"
#include "game/audio.hpp"
#include "game/helpers.hpp"
#include "game/state.hpp"
#include "items/texts.hpp"
#include "objects/powerup.hpp"
#include "player/damage.hpp"
#include "player/mods.hpp"

namespace qh {

namespace {

// Until the first room change it holds the struct defaults, from -1 and to -1; lastroomchange
// hands out a reference to it.
xroomchange lastChange;

// Moves value by step towards target without passing it.
float stepTowards(float value, float target, float step) {
    // Example: value 10, target 12, step 4 gives 12 rather than 14, so the target is reached
    // exactly and then held.
    if (value < target) return value + step < target ? value + step : target;
    if (value > target) return value - step > target ? value - step : target;
    return value;
}

Rectangle centredOn(Vector2 c, float w, float h) { return Rectangle{c.x - w / 2, c.y - h / 2, w, h}; }


// The player's centre has left the room square: only a door gap allows that.
void changeroom() {
    roomChanged = true;
    // fps / 2 frames is half a second.
    roomChangedTimer = fps / 2;
    upRoomChange();

    const int64_t from = roomNum;
    int64_t side = 0;
    Vector2 companion = pl.cnt;
    // Edges are tested left, right, top, bottom, and a corner exit takes the first that matches.
    // Side uses the direction codes, and the companions' point lies bsU2 further into the new
    // room.
    if (pl.cnt.x <= levX) {
        side = 4;
        pl.cnt.x = levRecInner.x + levRecInner.width - bsU;
        companion = Vector2{pl.cnt.x - bsU2, pl.cnt.y};
    } else if (pl.cnt.x >= levX + levW) {
        side = 2;
        pl.cnt.x = levRecInner.x + bsU;
        companion = Vector2{pl.cnt.x + bsU2, pl.cnt.y};
    } else if (pl.cnt.y <= levY) {
        side = 1;
        pl.cnt.y = levRecInner.y + levRecInner.width - bsU;
        companion = Vector2{pl.cnt.x, pl.cnt.y - bsU2};
    } else if (pl.cnt.y >= levY + levW) {
        side = 3;
        pl.cnt.y = levRecInner.y + bsU;
        companion = Vector2{pl.cnt.x, pl.cnt.y + bsU2};
    }

    // Only the first door on that side is followed. With side 0 or a bad neighbour index the hero
    // keeps roomNum but has still been moved to the opposite edge.
    if (side != 0 && currentroom()) {
        const xroom& here = level[static_cast<size_t>(roomNum)];
        for (size_t i = 0; i < here.doorSides.size(); i++) {
            if (here.doorSides[i] != side) continue;
            // A door whose neighbour is missing leads nowhere: stay in this room.
            if (i < here.nextRooms.size() && here.nextRooms[i] >= 0 &&
                here.nextRooms[i] < static_cast<int64_t>(level.size())) {
                roomNum = here.nextRooms[i];
                level[static_cast<size_t>(roomNum)].visited = true;
            }
            break;
        }
    }

    // Recorded even when no door was followed, so from can equal to.
    lastChange = xroomchange{frames, from, roomNum, side, pl.cnt};

    placeCompanions(companion);
}

void advanceFrame(float firstX, int64_t count) {
    // Example: firstX 0, sizImg 32, count 8: the cell steps right every 4th frame, the last is at
    // 224, and at 256 it wraps to 0.
    if (frames % 4 == 0) pl.img.x += pl.sizImg;
    if (pl.img.x > firstX + static_cast<float>(count - 1) * pl.sizImg) pl.img.x = firstX;
}

}  // namespace

void placeCompanions(Vector2 centre) {
    // Each companion keeps its width and gets a fresh spot from companionspot around the centre.
    auto place = [&](xcompanion& c) { c.rec = companionspot(centre, c.rec.width); };
    if (mods.carrot) place(mrcarrot);
    if (mods.alien) place(mralien);
    if (mods.planty) place(mrplanty);
}

const xroomchange& lastroomchange() { return lastChange; }

void makeplayer() {
    pl.atkDMG = 1;
    pl.cnt = cnt;
    pl.hp = 5;
    pl.hpmax = 5;
    pl.vel = 4;
    pl.siz = 72;

    // A 72-pixel square centred on pl.cnt, half side 36.
    pl.rec = Rectangle{pl.cnt.x - 36, pl.cnt.y - 36, 72, 72};
    pl.crec = pl.rec;
    pl.arec = pl.rec;
    pl.atkrec = Rectangle{pl.rec.x - bsU, pl.rec.y - bsU, pl.rec.width + bsU2, pl.rec.height + bsU2};
    // For 72: x and y shift by 24, 24 wide and 36 tall, so the collision box is the middle third
    // across and starts a third of the way down.
    pl.crec = Rectangle{pl.crec.x + pl.crec.width / 3, pl.crec.y + pl.crec.height / 3, pl.crec.width / 3,
                        pl.crec.height / 2};

    pl.framesAtk = 6;
    pl.framesWalk = 8;
    pl.sizImg = 32;
    pl.img = knight.empty() ? Rectangle{} : knight[0];
    pl.ori = Vector2{pl.rec.width / 2, pl.rec.height / 2};
    pl.orbimg1 = orbitalanim.recTL;
    pl.orbimg2 = orbitalanim.recTL;

    max.axe = 10;
    max.fireball = 8;
    max.bounce = 4;
    max.key = 3;
    max.apple = 3;
    max.firetrail = 3;
    max.hppotion = 3;
    max.coffee = 5;
    max.atkrange = 3;
    max.atkdmg = 2;
    max.orbital = 2;
    max.hpring = 3;
    max.armor = 3;
    max.cherry = 99;
    max.cake = 99;
}

void upPlayerRec() {
    const float w = pl.rec.width;
    // Width serves as both sides, so rec stays square; the other boxes keep their sizes.
    pl.rec = Rectangle{pl.cnt.x - w / 2, pl.cnt.y - w / 2, w, w};
    pl.crec = centredOn(pl.cnt, pl.crec.width, pl.crec.height);
    pl.arec = centredOn(pl.cnt, pl.arec.width, pl.arec.height);
    pl.atkrec = centredOn(pl.cnt, pl.atkrec.width, pl.atkrec.height);
}

void upplayer() {
    updrown();

    if (pl.peaceT > 0) pl.peaceT--;
    if (pl.hppotionT > 0) pl.hppotionT--;
    if (pl.hppause > 0) {
        const int32_t before = pl.hppause;
        pl.hppause--;
        // The step from 2 to 1 clears revived and armorHit, ending those marks one frame before
        // the pause ends.
        if (before == 2) {
            pl.revived = false;
            pl.armorHit = false;
        }
    }
    if (pl.poisonCollisT > 0) pl.poisonCollisT--;
    uppoison();

    if (pl.escape) escapeplayer();

    if (pl.slide) {
        if (checkplayermove(pl.slideDIR)) {
            // A slide moves twice the walking speed, but only when a normal walking step that way
            // is free. Its timer runs down even while blocked.
            const float d = pl.vel * 2;
            switch (pl.slideDIR) {
                case 1: pl.cnt.y -= d; break;
                case 2: pl.cnt.x += d; break;
                case 3: pl.cnt.y += d; break;
                case 4: pl.cnt.x -= d; break;
                default: break;
            }
        }
        upPlayerRec();
        pl.slideT--;
        if (pl.slideT <= 0) pl.slide = false;
    }

    upPlayerMods();

    // Facing 2 uses row 0, 1 uses row 1, 4 uses row 2 and 3 uses row 3; with fewer than 4 rows the
    // row stays.
    if (knight.size() >= 4) {
        switch (pl.direc) {
            case 1: pl.img.y = knight[1].y; break;
            case 2: pl.img.y = knight[0].y; break;
            case 3: pl.img.y = knight[3].y; break;
            case 4: pl.img.y = knight[2].y; break;
            default: break;
        }
    }

    // Moving and attacking at once leaves the frame where it is.
    if (!pl.move && !pl.atk) pl.img.x = pl.imgWalkX;
    else if (pl.move && !pl.atk) advanceFrame(pl.imgWalkX, pl.framesWalk);
    else if (pl.atk && !pl.move) advanceFrame(pl.imgAtkX, pl.framesAtk);

    if (!roomChanged && !CheckCollisionPointRec(pl.cnt, levRec)) changeroom();

    if (pl.atkTimer > 0) {
        const int32_t before = pl.atkTimer;
        pl.atkTimer--;
        // The step from 2 to 1 ends the attack and returns to the first walking cell.
        if (before == 2) {
            pl.img.x = pl.imgWalkX;
            pl.atk = false;
        }
    }
}

bool playerboxfree(Rectangle c) {
    if (!currentroom()) return true;
    const xroom& room = level[static_cast<size_t>(roomNum)];

    // Walls are tested both by the box's corners and by overlap; inner blocks are tested against
    // their crec.
    const Vector2 corners[4] = {{c.x, c.y}, {c.x + c.width, c.y}, {c.x + c.width, c.y + c.height}, {c.x, c.y + c.height}};
    for (const xblok& w : room.walls) {
        for (const Vector2& p : corners)
            if (CheckCollisionPointRec(p, w.rec)) return false;
        if (CheckCollisionRecs(c, w.rec)) return false;
    }
    for (const xblok& b : room.movBloks)
        if (CheckCollisionRecs(c, b.rec)) return false;
    for (const xblok& o : room.etc)
        if (o.solid && CheckCollisionRecs(c, o.rec)) return false;
    for (const xblok& b : room.innerBloks)
        if (b.solid && CheckCollisionRecs(c, b.crec)) return false;
    return true;
}

bool checkplayermove(int64_t direc) {
    Rectangle c = pl.crec;
    switch (direc) {
        case 1: c.y -= pl.vel; break;
        case 2: c.x += pl.vel; break;
        case 3: c.y += pl.vel; break;
        case 4: c.x -= pl.vel; break;
        default: break;
    }
    // In the half second after a room change no second change can happen:
    // a hero turning straight back waits in the doorway instead of walking
    // out of the room into the dark.
    if (roomChanged) {
        // The centre of the moved box, not the hero's own centre, decides.
        const Vector2 next{c.x + c.width / 2, c.y + c.height / 2};
        if (!CheckCollisionPointRec(next, levRec)) return false;
    }
    return playerboxfree(c);
}

bool nudgetowarddoor(int64_t direc) {
    const xroom* room = currentroom();
    if (!room) return false;
    const Rectangle* door = nullptr;
    // No break: with two doors on one side, the last one listed wins.
    for (size_t i = 0; i < room->doorSides.size() && i < room->doorExitRecs.size(); i++)
        if (room->doorSides[i] == direc) door = &room->doorExitRecs[i];
    if (!door) return false;

    Rectangle ahead = pl.crec;
    switch (direc) {
        case 1: ahead.y -= pl.vel; break;
        case 2: ahead.x += pl.vel; break;
        case 3: ahead.y += pl.vel; break;
        case 4: ahead.x -= pl.vel; break;
        default: return false;
    }
    if (!CheckCollisionRecs(ahead, *door)) return false;

    // The opening runs across the walk: x for the top and bottom doors, y for the sides.
    const bool across = direc == 1 || direc == 3;
    const float lo = across ? door->x : door->y;
    const float hi = lo + (across ? door->width : door->height);
    const float pos = across ? pl.crec.x : pl.crec.y;
    const float size = across ? pl.crec.width : pl.crec.height;
    // A box edge exactly on the far jamb counts as touching the wall, so the
    // box must end a pixel short of it.
    float need = 0;
    // Example, direc 2 with a door at y 100 of height 100: lo 100, hi 200. A box at y 95, 36 tall,
    // needs 5 and steps min(5, 4) = 4. One at y 170 ends at 206, needs (199 - 36) - 170 = -7 and
    // steps -4.
    if (pos < lo) need = lo - pos;
    else if (pos + size >= hi) need = (hi - 1 - size) - pos;
    // Already fully inside the opening, or more than kDoorNudge off, means no nudge.
    if (need == 0 || need > kDoorNudge || need < -kDoorNudge) return false;

    const float stepLen = need > 0 ? std::min(need, pl.vel) : std::max(need, -pl.vel);
    Rectangle side = pl.crec;
    (across ? side.x : side.y) += stepLen;
    // The sideways shift must itself be free of walls and blocks, otherwise he stays put.
    if (!playerboxfree(side)) return false;
    (across ? pl.cnt.x : pl.cnt.y) += stepLen;
    return true;
}

bool checkNextMove(Rectangle rec, float velx, float vely, bool destroyEtc) {
    const Rectangle c{rec.x + velx, rec.y + vely, rec.width, rec.height};
    const Vector2 corners[4] = {{c.x, c.y}, {c.x + c.width, c.y}, {c.x + c.width, c.y + c.height}, {c.x, c.y + c.height}};
    // All four corners must lie inside levRecInner before any block is checked.
    for (const Vector2& p : corners)
        if (!CheckCollisionPointRec(p, levRecInner)) return false;
    if (!currentroom()) return true;
    xroom& room = level[static_cast<size_t>(roomNum)];

    for (const xblok& b : room.movBloks)
        if (CheckCollisionRecs(c, b.rec)) return false;

    bool free = true;
    // By index: a broken power-up block appends its item to this list.
    for (size_t i = 0; i < room.etc.size(); i++) {
        const xblok& o = room.etc[i];
        // A broken object is gone, though it waits in the list for the walk's tidy-up.
        if (!o.onoff || !o.solid || o.name == "turret" || !CheckCollisionRecs(c, o.rec)) continue;
        free = false;
        if (!destroyEtc) continue;
        // The loop goes on after a hit, so one call breaks every object the box touches, yet the
        // move is still refused this frame.
        breakobject(static_cast<int64_t>(i));
    }
    if (!free) return false;

    for (const xblok& b : room.innerBloks)
        if (b.solid && CheckCollisionRecs(c, b.crec)) return false;
    return true;
}

bool checknextmoveV2innerRec(Vector2 c, float velx, float velxy) {
    // A bare point test against the inner square; blocks and objects are not considered.
    return CheckCollisionPointRec(Vector2{c.x + velx, c.y + velxy}, levRecInner);
}

void escapeplayer() {
    // The walk moves a quarter of bsU per frame, both up and down.
    const float step = bsU / 4;
    if (!escaped) {
        if (pl.cnt.y > levRecInner.y) {
            pl.cnt.y -= step;
            // While rising he drifts sideways toward the room's centre cnt.x.
            pl.cnt.x = stepTowards(pl.cnt.x, cnt.x, step);
            upPlayerRec();
        }
        // Also when the vine catches the player already at the top, inside a
        // door gap: otherwise the walk would never end.
        if (pl.cnt.y <= levRecInner.y) {
            escaped = true;
            upRoomChange();
            // Reaching the top leaves the hero with 2 hp.
            pl.hp = 2;
        }
    }
    if (escaped && !escapeRoomFound) {
        // A level of one room (the boss room) has nowhere else to go.
        const int64_t n = static_cast<int64_t>(level.size());
        if (n > 1) {
            // Draws again until the room differs from the current one.
            int64_t r = rInt(0, n);
            while (r == roomNum) r = rInt(0, n);
            roomNum = r;
            // Under the hero: he arrives at the room's top edge and walks
            // down into it, and the words rise to meet him.
            txtHere("the vine carried you off",
                    Rectangle{pl.rec.x, levRecInner.y + bsU8 + bsU2, pl.rec.width, pl.rec.height});
        }
        // Set even for a one-room level, so the room is picked only once per escape.
        escapeRoomFound = true;
    }
    if (escaped) {
        // He walks down until bsU3 below the inner top edge; only then does the escape end and
        // normal control return.
        if (pl.cnt.y < levRecInner.y + bsU3) {
            pl.cnt.y += step;
            pl.cnt.x = stepTowards(pl.cnt.x, cnt.x, step);
            upPlayerRec();
        }
        if (pl.cnt.y >= levRecInner.y + bsU3) pl.escape = false;
    }
}

}  // namespace qh
