/*
 * Routes all harm to the hero through hitPL. Each accepted hit opens two seconds of immunity.
 * Armour absorbs a hit outright. Any other hit leaves a blood splat in the room and either revives
 * the hero through a medikit or starts death at zero hit points. Poison and drowning deal their
 * damage by calling hitPL on three-second cycles, so they obey the same immunity and armour rules.
 */
#include "player/damage.hpp"

#include "game/audio.hpp"
#include "game/helpers.hpp"
#include "game/state.hpp"
#include "items/inventory.hpp"
#include "items/texts.hpp"
#include "screens/flow.hpp"

namespace qh {

namespace {

Rectangle randomSplat() {
    if (splats.empty()) return Rectangle{};
    return splats[static_cast<size_t>(rInt(0, static_cast<int64_t>(splats.size())))];
}

void leaveBlood() {
    xroom* room = currentroom();
    if (!room) return;
    xblok b;
    b.name = "playerblood";
    b.rec = pl.rec;
    b.cnt = pl.cnt;
    b.img = randomSplat();
    b.color = ranRed();
    b.fade = 0.5f;
    b.onoff = true;
    room->etc.push_back(b);
}

}  // namespace

void hitPL(int64_t numEnProj, int64_t numType) {
    // A hit during immunity, peace time or the start delay is dropped entirely, with no sound and
    // no blood.
    if (pl.hppause > 0 || pl.peaceT > 0 || startdmgT > 0) return;

    pl.hppause = fps * 2;
    hpHitY = 0;
    hpHitF = 1;
    // Each hit picks its own indicator: an earlier armour hit or revival must
    // not leave a later hit showing the shield or an already faded text.
    pl.armorHit = false;
    pl.revived = false;

    // An armour hit costs one armour point and returns before the blood splat and the hit sound.
    if (pl.armor > 0) {
        pl.armor--;
        pl.armorHit = true;
        return;
    }

    if (!invincible) {
        if (numType == 1) {
            // A stale index (the projectile list changed under the caller)
            // still hurts, by one point, rather than reading past the list.
            if (numEnProj >= 0 && numEnProj < static_cast<int64_t>(enProj.size()))
                pl.hp -= enProj[static_cast<size_t>(numEnProj)].dmg;
            else
                pl.hp -= 1;
        } else {
            pl.hp -= 1;
        }
    }

    // The splat is left even when the hero is invincible.
    leaveBlood();

    if (pl.hp <= 0 && !invincible) {
        pl.hp = 0;
        // The medikit restores full hit points, grants three seconds of immunity and is used up.
        if (mods.medikit) {
            pl.hp = pl.hpmax;
            pl.revived = true;
            pl.hppause = fps * 3;
            reviveY = 0;
            reviveF = 1;
            mods.medikit = false;
            clearinven("medi kit");
        } else {
            startdeath();
        }
    }

    playsfx(14);
}

bool poisonPL() {
    // The three-second contact guard is set even when an apple then blocks the poison, so one
    // apple covers a whole contact window.
    if (pl.poison || pl.poisonCollisT != 0) return false;
    pl.poisonCollisT = fps * 3;
    if (mods.apple) {
        mods.appleN--;
        // The inventory shows the apples left.
        delInven("apple");
        if (mods.appleN <= 0) {
            mods.appleN = 0;
            mods.apple = false;
            clearinven("apple");
        }
        return false;
    }
    pl.poison = true;
    pl.poisonCount = 2;
    pl.poisonT = fps * 3;
    txtHere("poisoned", pl.rec);
    return true;
}

// With poisonCount 2, the first hit comes after three seconds and the count drops to 1. The second
// hit comes after another three seconds, and then the poison ends: two hits over six seconds.
void uppoison() {
    if (!pl.poison) return;
    pl.poisonT--;
    if (pl.poisonT > 0) return;
    hitPL(0, 2);
    const int64_t before = pl.poisonCount;
    pl.poisonCount--;
    if (before <= 1) {
        pl.poison = false;
        pl.poisonT = 0;
        pl.poisonCount = 0;
    } else {
        pl.poisonT = fps * 3;
    }
}

void updrown() {
    if (!mods.flood) return;
    const float waterLine = GetScreenToWorld2D(Vector2{floodRec.y, floodRec.y}, cam2).y;
    // World y grows downward, so the water line lying above the top of the hero's collision square
    // means he is fully under water.
    if (waterLine < pl.crec.y) {
        pl.underWater = true;
        pl.waterT++;
        // One hit for every three seconds spent continuously under water. Surfacing resets the
        // count.
        if (pl.waterT == fps * 3) {
            hitPL(0, 2);
            pl.waterT = 0;
        }
    } else {
        pl.waterT = 0;
        pl.underWater = false;
        waterY = 0;
    }
}

}  // namespace qh
