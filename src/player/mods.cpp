/*
 * Applies, once per call, the ongoing effects of the mods the hero holds, each on its own
 * countdown or frame period. These cover air strikes, the rising flood with its two fish,
 * footprints and fire trails, the emergency potion, the escape vine, snow and axe throws.
 * Footprints and flames are appended to the current room's object list as faded objects.
 */
#include "player/mods.hpp"

#include "combat/lightning.hpp"
#include "combat/projectiles.hpp"
#include "dungeon/ambient.hpp"
#include "game/audio.hpp"
#include "game/helpers.hpp"
#include "game/state.hpp"
#include "items/inventory.hpp"

namespace qh {

namespace {

// The hero starts drawn with the knight's first sprite row, which faces right.
constexpr int64_t kStartFacing = 2;

// A blank room object: white, fully opaque, live.
xblok blankObject(const char* name) {
    xblok b;
    b.name = name;
    b.color = WHITE;
    b.fade = 1;
    b.onoff = true;
    return b;
}

void upairstrike() {
    airstrikeT -= 1;
    if (airstrikeT > 0) return;
    // The next strike comes 3 to 7 seconds later.
    airstrikeT = fps * static_cast<int32_t>(3 + rInt(0, 5));
    makeairstrike();
}

// A height in the lower two thirds of the screen. With a screen 720 px high the range is 240 to
// 720.
float fishHeight() { return scrHF32 / 3 + static_cast<float>(rUnit()) * (scrHF32 - scrHF32 / 3); }

// Each fish swims at its own speed in each direction. On leaving the screen it turns, takes the
// sprite facing its new way and picks a new height.
void swimfish() {
    if (fishLR) {
        fishV2.x -= 5;
        if (fishV2.x < -fishSiz) {
            fishLR = false;
            fish1 = fishR.recTL;
            fishV2.y = fishHeight();
        }
    } else {
        fishV2.x += 7;
        if (fishV2.x > scrWF32) {
            fishLR = true;
            fish1 = fishL.recTL;
            fishV2.y = fishHeight();
        }
    }
    if (fish2LR) {
        fish2V2.x += 4;
        if (fish2V2.x > scrWF32) {
            fish2LR = false;
            fish2 = fishL.recTL;
            fish2V2.y = fishHeight();
        }
    } else {
        fish2V2.x -= 7;
        if (fish2V2.x <= 0) {
            fish2LR = true;
            fish2 = fishR.recTL;
            fish2V2.y = fishHeight();
        }
    }
}

void risewater() {
    if (marioon) {
        // During the bonus game the water is held just below the screen.
        floodRec.y = scrHF32 + bsU;
        return;
    }
    // The boss room stays dry.
    if (levelnum == 6) return;
    const float target = GetWorldToScreen2D(Vector2{levRecInner.x, levRecInner.y}, cam2).y + bsU12;
    // The surface rises 4 px per frame until it reaches bsU12 below the room's inner top on
    // screen. Only then do the fish swim.
    if (floodRec.y > target) floodRec.y -= 4;
    else swimfish();
}

void addToRoom(const xblok& b) {
    if (xroom* room = currentroom()) room->etc.push_back(b);
}

void footprints() {
    xblok b = blankObject("footprints");
    b.fade = 0.7f;
    b.color = ranGreen();
    b.rec = Rectangle{pl.cnt.x - bsU, pl.cnt.y, bsU2, bsU2};
    b.cnt = Vector2{b.rec.x + b.rec.width / 2, b.rec.y + b.rec.height / 2};
    b.drec = Rectangle{b.rec.x + bsU, b.rec.y + bsU, bsU2, bsU2};
    if (etc.size() > 52) b.img = etc[52];
    // Facings 1 to 4 give turns of 0, 90, 180 and 270 degrees.
    b.ro = 90.0f * static_cast<float>(plFacing() - 1);
    addToRoom(b);
}

void flame() {
    xblok b = blankObject("flamefiretrail");
    b.color = ranOrange();
    b.cnt = pl.cnt;
    b.rec = Rectangle{pl.cnt.x - bsU, pl.cnt.y, bsU2, bsU2};
    b.img = firetrailanim.recTL;
    addToRoom(b);
}

// hppotionT blocks a second drink for one second.
void drinkpotion() {
    pl.hppotionT = fps;
    pl.hp = pl.hpmax;
    mods.hppotionN -= 1;
    pl.hppause = 3 * fps;
    // The inventory shows the potions left, not the potions found.
    delInven("health potion");
    if (mods.hppotionN < 1) {
        mods.hppotion = false;
        clearinven("health potion");
    }
}

// The vine is used up, and escape mode starts with five seconds of immunity.
void climbvine() {
    playsfx(27);
    mods.vine = false;
    clearinven("vine");
    escaped = false;
    escapeRoomFound = false;
    pl.escape = true;
    pl.hppause = 5 * fps;
}

void upsanta() {
    mods.santaT -= 1;
    if (mods.santaT > 0) return;
    if (mods.snowon) {
        // The flakes already falling finish their fall.
        mods.snowon = false;
    } else {
        makesnow();
        mods.snowon = true;
    }
    // Snow switches on or off every 7 to 20 seconds.
    mods.santaT = fps * static_cast<int32_t>(7 + rInt(0, 14));
}

}  // namespace

// A direction outside 1 to 4 falls back to the starting facing.
int64_t plFacing() { return pl.direc >= 1 && pl.direc <= 4 ? pl.direc : kStartFacing; }

// The frame period between flames. Levels 2 and 3 shorten it, and any other level gives 60.
int64_t firetrailperiod(int64_t firetrailN) {
    if (firetrailN == 2) return 30;
    if (firetrailN == 3) return 15;
    return 60;
}

void upPlayerMods() {
    if (mods.airstrike) upairstrike();
    if (mods.flood) risewater();
    if (mods.socks && frames % 30 == 0) footprints();
    if (mods.firetrail && frames % firetrailperiod(mods.firetrailN) == 0) flame();
    // The potion comes first: at one hit point with both, the vine is kept.
    if (mods.hppotion && pl.hppotionT == 0 && pl.hp <= 2) drinkpotion();
    // Only at exactly one hit point, and never on level 6.
    if (pl.hp == 1 && mods.vine && levelnum != 6) climbvine();
    if (mods.santa) upsanta();
    if (mods.axe) {
        mods.axeT2 -= 1;
        if (mods.axeT2 <= 0) {
            // An axe is thrown every axeT frames.
            mods.axeT2 = mods.axeT;
            makeProjectile("axe");
        }
    }
}

}  // namespace qh
