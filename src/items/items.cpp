/*
 * Builds a fixed table of 35 item kinds, where the position of each entry is the kind index used
 * everywhere else. Two helpers fill the entries and differ only in whether the counter and cap
 * member pointers into xmod and xmax are set or left null. Lookups scan the table for an exact
 * name and give the index or -1. makeitem turns an index into a fresh lying record, and
 * makeitembyname chains the lookup and makeitem.
 */
#include "items/items.hpp"

#include "dungeon/furnish.hpp"
#include "game/helpers.hpp"

namespace qh {

namespace {

// Default tint, and the tint passed for kinds whose colour comes from ranTint instead.
constexpr Color white{255, 255, 255, 255};

// Leaves counter and cap null, so the kind is held as a flag rather than counted up to a cap.
constexpr xitemkind flagKind(const char* name, const char* desc, const char* soldName, int64_t sprite,
                             Color tint = white, Color (*ranTint)() = nullptr) {
    return {name, desc, soldName, tint, ranTint, sprite, nullptr, nullptr};
}

// Stores member pointers, so the collecting code can raise mods.*counter and compare it with the
// cap without knowing the kind.
constexpr xitemkind countedKind(const char* name, const char* desc, const char* soldName, int64_t sprite,
                                int64_t xmod::* counter, int64_t xmax::* cap, Color tint = white,
                                Color (*ranTint)() = nullptr) {
    return {name, desc, soldName, tint, ranTint, sprite, counter, cap};
}

// Order matters: index k in makeitem is the position here, e.g. health potion is 0 and key is 5.
// Kinds given a ranTint pass white as tint, which makeitem then ignores. The fireball's sprite is
// -1.
const std::array<xitemkind, itemKindCount> kinds = {{
    countedKind("health potion", "automatically used when health < 2", "health potion", 1, &xmod::hppotionN,
                &xmax::hppotion, RED),
    countedKind("throwing axe", "fires at interval > collect more = faster fire rate", "axe", 3, &xmod::axeN,
                &xmax::axe, SKYBLUE),
    flagKind("santa", "snow when you don't need it", "santa", 4),
    countedKind("bounce", "projectiles bounce > collect more = more bounces", "bounce", 5, &xmod::bounceN,
                &xmax::bounce, YELLOW),
    flagKind("vine", "automatically escape room at low hp - destroyed on use", "vine", 6, DARKGREEN),
    countedKind("key", "open locked chests", "key", 7, &xmod::keyN, &xmax::key),
    countedKind("apple", "prevents poisoning - destroyed on use", "apple", 8, &xmod::appleN, &xmax::apple),
    flagKind("mr planty", "a companion to assist", "mr planty", 9),
    flagKind("medi kit", "resurrect from death - destroyed on use", "medi kit", 10),
    flagKind("wallet", "purchase one shop item free - destroyed on use", "wallet", 11, BROWN),
    flagKind("map", "reveals location of exit room", "map", 28, white, ranGrey),
    countedKind("fireball", "fires on attack - collect more = more fireballs", "fireball", -1, &xmod::fireballN,
                &xmax::fireball, white, ranOrange),
    countedKind("firetrail", "trail of fire - does not effect flying enemies", "firetrail", 29, &xmod::firetrailN,
                &xmax::firetrail, white, ranOrange),
    flagKind("invisible", "enemies will not follow you", "invisible", 30),
    countedKind("coffee", "move faster - collect more = faster movement", "coffee", 31, &xmod::coffeeN,
                &xmax::coffee),
    flagKind("teleport", "transport to another room - destroyed on use", "teleport", 32),
    countedKind("attack range", "increases range of sword swing", "attack range", 33, &xmod::atkrangeN,
                &xmax::atkrange),
    countedKind("attack damage", "increases damage of sword swing", "attack damage", 34, &xmod::atkdmgN,
                &xmax::atkdmg),
    countedKind("orbital", "erratic revolving orbs that damage enemies", "orbital", 35, &xmod::orbitalN,
                &xmax::orbital),
    flagKind("chain lightning", "chance to damage all enemies on screen", "chain lightning", 36),
    countedKind("health ring", "adds another hp heart", "health ring", 37, &xmod::hpringN, &xmax::hpring),
    countedKind("armor", "protection that can be recharged", "armor", 38, &xmod::armorN, &xmax::armor, white,
                ranCyan),
    flagKind("recharge", "only works with armor - recharges 1 armor every 2 rooms", "recharge", 12),
    flagKind("anchor", "enemies pause for 2 seconds on entering room", "anchor", 39),
    flagKind("umbrella", "rain when you don't need it", "umbrella", 40),
    flagKind("moldy socks", "leaves a trail of damaging footprints", "socks", 42),
    countedKind("cherry", "coin jackpot - random coin amount added", "cherry", 43, &xmod::cherryN, &xmax::cherry),
    flagKind("fish", "a not quite biblical flood", "fish", 44, white, ranCyan),
    countedKind("birthday cake", "get a random present", "birthday cake", 45, &xmod::cakeN, &xmax::cake),
    flagKind("peace", "take no damage for 2 seconds on entering room", "peace", 46),
    flagKind("mr alien", "a strange companion", "mr alien", 47),
    flagKind("air strike", "support from above at random intervals", "air strike", 48),
    flagKind("fireworks", "shoot fireworks when activating powerup block", "fireworks", 49),
    flagKind("mr carrot", "your friend the root vegetable", "mr carrot", 50),
    flagKind("mario", "collect extra coins", "mario", 51),
}};

}  // namespace

const std::array<xitemkind, itemKindCount>& itemkinds() { return kinds; }

// Linear scan with an exact, case-sensitive match: "Key" gives -1. Each name in the table is
// distinct, so the first match is the only one.
int64_t itemkindindex(const std::string& name) {
    for (size_t k = 0; k < kinds.size(); k++)
        if (name == kinds[k].name) return static_cast<int64_t>(k);
    return -1;
}

// A separator goes before every name but the first, giving "health potion, throwing axe, santa,
// ..." with no trailing comma.
std::string itemnames() {
    std::string s;
    for (const xitemkind& k : kinds) {
        if (!s.empty()) s += ", ";
        s += k.name;
    }
    return s;
}

// k indexes the table unchecked, so callers must pass 0 to 34; makeitembyname does this by
// rejecting -1.
xblok makeitem(int64_t k, Vector2 c) {
    const xitemkind& kind = kinds[static_cast<size_t>(k)];
    xblok b = makeBlokGeneric(bsU * 1.5f, c);
    // The collision box is made equal to the drawn box, so the item is picked up exactly where it
    // shows.
    b.crec = b.rec;
    b.onoff = true;
    b.numof = 1;
    b.name = kind.name;
    b.desc = kind.desc;
    // ranTint is called once here, so each record keeps the colour it drew at creation and does
    // not flicker.
    b.color = kind.ranTint ? kind.ranTint() : kind.tint;
    // Sprite -1 takes the fireball's first frame. A sprite index past the end of etc leaves img as
    // makeBlokGeneric set it.
    if (kind.sprite < 0) b.img = fireballPlayer.recTL;
    else if (kind.sprite < static_cast<int64_t>(etc.size())) b.img = etc[static_cast<size_t>(kind.sprite)];
    return b;
}

// out is written only on success, so on false the caller's record is untouched.
bool makeitembyname(const std::string& name, Vector2 c, xblok& out) {
    const int64_t k = itemkindindex(name);
    if (k < 0) return false;
    out = makeitem(k, c);
    return true;
}

}  // namespace qh
