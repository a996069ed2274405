/*
 * Puts picked-up items into the inventory and applies what each one does. collectItem looks for an
 * entry of the same name, and duplicateRule decides whether the copy stacks, is sold for one coin,
 * or is absorbed into the existing entry. applyEffect then applies the item's effect by name to
 * mods, the player and the world, except for a sold copy. Removal goes through delInven and
 * clearinven, which usekey uses for keys, and birthdaycake tries the five presents in a random
 * order.
 */
#include "items/inventory.hpp"

#include <array>
#include <utility>

#include "combat/companions.hpp"
#include "dungeon/ambient.hpp"
#include "dungeon/level.hpp"
#include "game/audio.hpp"
#include "game/helpers.hpp"
#include "items/items.hpp"
#include "items/texts.hpp"
#include "objects/mario.hpp"

namespace qh {

namespace {

// Stack raises the entry's count with a sound, Sell pays a coin and skips the effect, and Absorb
// leaves the count alone but still applies the effect.
enum class Duplicate { Stack, Sell, Absorb };

// What a copy of a kind already held does (the entry is `held`).
Duplicate duplicateRule(xblok& held, const xitemkind* kind) {
    const std::string& n = held.name;
    if (n == "mario") return Duplicate::Absorb;
    if (n == "armor") {
        // Below the cap, a copy also mends one point of damaged armour before the stack grows.
        if (mods.armorN < max.armor) {
            if (pl.armor < pl.armorMax) pl.armor += 1;
            return Duplicate::Stack;
        }
        // At the cap a copy still mends one point of damaged armour, silently.
        if (pl.armor < pl.armorMax) {
            pl.armor += 1;
            return Duplicate::Absorb;
        }
        return Duplicate::Sell;
    }
    if (!kind) return Duplicate::Stack;  // a kind the catalogue lacks just piles up
    // Kinds with a counter compare the mods field it points to with its cap in max; they stack
    // until the cap is reached, and after that each copy is sold.
    if (kind->counter) return mods.*(kind->counter) < max.*(kind->cap) ? Duplicate::Stack : Duplicate::Sell;
    return Duplicate::Sell;
}

// Raises a counter by one while it is below its cap.
void countUp(int64_t& counter, int64_t cap) {
    if (counter < cap) counter += 1;
}

bool companionPresent() { return mods.alien || mods.carrot || mods.planty; }

void placeBesideHero(xcompanion& c) { c.rec = companionspot(pl.cnt, c.rec.width); }

// One companion at a time: a second is refused with a note.
void joinCompanion(const std::string& name, bool& flag, xcompanion& c) {
    // Any companion already present refuses the newcomer, even one of the same kind.
    if (companionPresent()) {
        txtCompanion(name);
        return;
    }
    flag = true;
    placeBesideHero(c);
}

void applyEffect(const std::string& n) {
    if (n == "key") {
        mods.key = true;
        countUp(mods.keyN, max.key);
    } else if (n == "map") {
        mods.exitmap = true;
    } else if (n == "fish") {
        mods.flood = true;
        // The flood starts one block below the frame's bottom edge and is as wide and as tall as
        // the frame.
        floodRec = Rectangle{0, scrHF32 + bsU, scrWF32, scrHF32};
        makefish();
        txtHere("the flood is rising", pl.rec);
    } else if (n == "vine") {
        mods.vine = true;
    } else if (n == "mario") {
        makemario();
        pause = true;
        marioon = true;
    } else if (n == "peace") {
        mods.peace = true;
    } else if (n == "santa") {
        mods.santa = true;
        // The timer counts frames: fps times a number of seconds that is at least 7.
        mods.santaT = fps * static_cast<int32_t>(7 + rInt(0, 14));
    } else if (n == "moldy socks") {
        mods.socks = true;
    } else if (n == "apple") {
        mods.apple = true;
        countUp(mods.appleN, max.apple);
    } else if (n == "armor") {
        if (mods.armorN < max.armor) {
            mods.armorN += 1;
            pl.armorMax += 1;
            pl.armor += 1;
        }
    } else if (n == "cherry") {
        if (mods.cherryN < max.cherry) {
            mods.cherryN += 1;
            // The jackpot is 2 to 6 coins in all, the text's own coin among
            // them: the purse ends exactly there whatever the text pays.
            const int64_t paid = pl.coins + 1 + rInt(0, 5) + 1;
            txtAddCoinMulti();
            pl.coins = paid;
        }
    } else if (n == "coffee") {
        if (mods.coffeeN < max.coffee) {
            mods.coffeeN += 1;
            pl.vel += 1;
        }
    } else if (n == "wallet") {
        mods.wallet = true;
    } else if (n == "anchor") {
        mods.anchor = true;
    } else if (n == "bounce") {
        countUp(mods.bounceN, max.bounce);
    } else if (n == "orbital") {
        mods.orbital = true;
        if (mods.orbitalN < max.orbital) {
            const int64_t was = mods.orbitalN;
            mods.orbitalN += 1;
            // The first orbital appears below and right of the hero, the second above and left,
            // farther out.
            if (was == 0) pl.orbital1 = Vector2{pl.cnt.x + bsU4, pl.cnt.y + bsU4};
            if (mods.orbitalN == 2) pl.orbital2 = Vector2{pl.cnt.x - bsU7, pl.cnt.y - bsU7};
        }
    } else if (n == "recharge") {
        mods.recharge = true;
    } else if (n == "umbrella") {
        mods.umbrella = true;
    } else if (n == "fireball") {
        mods.fireball = true;
        countUp(mods.fireballN, max.fireball);
    } else if (n == "medi kit") {
        mods.medikit = true;
    } else if (n == "mr alien") {
        joinCompanion(n, mods.alien, mralien);
    } else if (n == "teleport") {
        maketeleport();
    } else if (n == "invisible") {
        mods.invisible = true;
    } else if (n == "mr carrot") {
        joinCompanion(n, mods.carrot, mrcarrot);
    } else if (n == "mr planty") {
        joinCompanion(n, mods.planty, mrplanty);
    } else if (n == "firetrail") {
        mods.firetrail = true;
        countUp(mods.firetrailN, max.firetrail);
    } else if (n == "fireworks") {
        mods.fireworks = true;
    } else if (n == "air strike") {
        mods.airstrike = true;
        airstrikeT = fps * static_cast<int32_t>(3 + rInt(0, 5));
    } else if (n == "health ring") {
        if (mods.hpringN < max.hpring) {
            mods.hpringN += 1;
            pl.hpmax += 1;
            // A new ring heals one point only if the hero is below the raised maximum.
            if (pl.hp < pl.hpmax) pl.hp += 1;
        }
    } else if (n == "attack range") {
        if (mods.atkrangeN < max.atkrange) {
            mods.atkrangeN += 1;
            // The attack box grows by one block on every side, keeping its centre.
            pl.atkrec = Rectangle{pl.atkrec.x - bsU, pl.atkrec.y - bsU, pl.atkrec.width + bsU2,
                                  pl.atkrec.height + bsU2};
        }
    } else if (n == "throwing axe") {
        mods.axe = true;
        if (mods.axeN < max.axe) {
            mods.axeN += 1;
            // Each axe shortens the throw timer by one second: with axeN 3 it is 7 seconds.
            mods.axeT = fps * static_cast<int32_t>(10 - mods.axeN);
        }
        // The timer never falls below one second, and this also holds for a copy taken at the cap.
        if (mods.axeT < fps) mods.axeT = fps;
    } else if (n == "attack damage") {
        if (mods.atkdmgN < max.atkdmg) {
            mods.atkdmgN += 1;
            pl.atkDMG += 1;
        }
    } else if (n == "birthday cake") {
        if (mods.cakeN < max.cake) {
            mods.cakeN += 1;
            birthdaycake();
        }
    } else if (n == "health potion") {
        mods.hppotion = true;
        countUp(mods.hppotionN, max.hppotion);
    } else if (n == "chain lightning") {
        mods.chainlightning = true;
    }
}

// The five presents; each answers whether it applied.
bool present(int64_t k) {
    switch (k) {
        case 0:
            // Full healing only helps a hurt hero.
            if (pl.hp >= pl.hpmax) return false;
            pl.hp = pl.hpmax;
            return true;
        case 1:
            // Maximum hit points stop growing at 10.
            if (pl.hpmax >= 10) return false;
            pl.hpmax += 1;
            return true;
        case 2:
            // The first armour point is given only if none is held and the cap allows any.
            if (mods.armorN != 0 || max.armor <= 0) return false;
            mods.armorN = 1;
            pl.armorMax += 1;
            pl.armor += 1;
            return true;
        case 3:
            // A further armour point needs armour started and room under the cap.
            if (mods.armorN <= 0 || mods.armorN >= max.armor) return false;
            mods.armorN += 1;
            pl.armorMax += 1;
            pl.armor += 1;
            return true;
        case 4:
            // Repair needs some armour left that is damaged: with none at all, or with full
            // armour, this present does not apply.
            if (pl.armor <= 0 || pl.armor >= pl.armorMax) return false;
            pl.armor = pl.armorMax;
            return true;
        default: return false;
    }
}

}  // namespace

void birthdaycake() {
    // Every present is tried at most once, in a random order: with all of
    // them out of reach the cake gives nothing rather than drawing for ever.
    std::array<int64_t, 5> order{0, 1, 2, 3, 4};
    // A Fisher-Yates shuffle: each position swaps with one at or below it, so every order of the
    // five is possible.
    for (size_t i = order.size() - 1; i > 0; i--)
        std::swap(order[i], order[static_cast<size_t>(rInt(0, static_cast<int64_t>(i) + 1))]);
    for (int64_t k : order)
        if (present(k)) return;
}

void collectItem(const xblok& item) {
    const std::string& n = item.name;
    const int64_t k = itemkindindex(n);
    // An unknown name gets no kind: it stacks as a duplicate, and its own name is used if it is
    // sold.
    const xitemkind* kind = k >= 0 ? &itemkinds()[static_cast<size_t>(k)] : nullptr;

    bool held = false;
    for (xblok& entry : inven) {
        if (entry.name != n) continue;
        held = true;
        switch (duplicateRule(entry, kind)) {
            case Duplicate::Stack:
                entry.numof += 1;
                playsfx(8);
                break;
            case Duplicate::Sell:
                pl.coins += 1;
                txtSold(kind ? kind->soldName : n);
                return;
            case Duplicate::Absorb: break;
        }
        // Only the first entry with the name is looked at.
        break;  // at most one entry per name
    }
    if (!held) {
        // A teleport is never kept in the inventory, though its effect still runs and the sound
        // still plays.
        if (n != "teleport") {
            inven.push_back(item);
            // The stored count is always reset to 1, whatever the picked-up copy carried.
            inven.back().numof = 1;
        }
        playsfx(8);
    }
    applyEffect(n);
}

void collectInven(int64_t blokNum) {
    const xroom* room = currentroom();
    // A missing room or an index out of range is ignored.
    if (!room || blokNum < 0 || blokNum >= static_cast<int64_t>(room->etc.size())) return;
    // A copy: the effects may append to this room's list.
    const xblok item = room->etc[static_cast<size_t>(blokNum)];
    collectItem(item);
}

void delInven(const std::string& name) {
    bool empty = false;
    for (xblok& entry : inven) {
        if (entry.name != name) continue;
        entry.numof -= 1;
        // Each entry with the name loses one, but clearinven removes only one of them, the last.
        if (entry.numof <= 0) empty = true;
    }
    if (empty) clearinven(name);
}

void clearinven(const std::string& name) {
    // Scans from the back and removes only the first match it finds.
    for (size_t i = inven.size(); i-- > 0;) {
        if (inven[i].name == name) {
            inven.erase(inven.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

void giveitems(const std::vector<std::string>& names) {
    // Giving items works only in a practice level; a name makeitembyname cannot build is skipped.
    if (practiceLevel <= 0) return;
    for (const std::string& n : names) {
        xblok item;
        if (makeitembyname(n, pl.cnt, item)) collectItem(item);
    }
}

bool usekey() {
    // Refuses without a key; taking the last one clears the key flag, and the key entry is counted
    // down with it.
    if (!mods.key || mods.keyN <= 0) return false;
    mods.keyN -= 1;
    if (mods.keyN == 0) mods.key = false;
    delInven("key");
    return true;
}

}  // namespace qh
