/*
 * Tests for collecting, stacking, selling and using items. freshHero builds one empty room with a
 * new hero, and collect makes an item by name at the hero's centre and hands it to collectItem.
 * entry and names read back the inventory list inven. The kKinds table lists every kind in
 * itemkinds order, with member pointers to the mods flag and counter each kind raises, so a single
 * loop can check every kind. The tests work on shared globals such as pl, mods, inven and level,
 * so each test starts from freshHero.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "items/inventory.hpp"
#include "items/items.hpp"
#include "objects/powerup.hpp"
#include "player/player.hpp"
#include "world_fixture.hpp"

namespace qh {

namespace {

// One empty room, the hero at the screen centre with his start values and caps.
void freshHero(uint64_t seed) {
    freshWorldWithSprites(seed);
    cams();
    // Replaces the fixture's level with one empty room, so destroyPowerupBlok and collectInven see
    // only what a test puts in level[0].
    level.assign(1, xroom{});
    roomNum = 0;
    makeplayer();
    upPlayerRec();
}

// An ASSERT inside a void helper returns only from the helper. An unknown name therefore skips
// collectItem while the calling test carries on and fails on the missing entry.
void collect(const std::string& name) {
    xblok item;
    ASSERT_TRUE(makeitembyname(name, pl.cnt, item)) << name;
    collectItem(item);
}

// Returns the first entry with that name, or nullptr. The pointer points into inven and goes stale
// as soon as inven changes.
const xblok* entry(const std::string& name) {
    for (const xblok& b : inven)
        if (b.name == name) return &b;
    return nullptr;
}

std::vector<std::string> names() {
    std::vector<std::string> v;
    for (const xblok& b : inven) v.push_back(b.name);
    return v;
}

// Every kind in draw order: the flag it sets, the counter it raises, how many
// copies can be held before the next one is sold (0: never sold), and the
// short name the sale calls it.
struct Kind {
    const char* name;
    // flag and counter are member pointers read as mods.*flag. A null pointer means the kind has
    // no such field, and the loop skips that check.
    bool xmod::* flag;
    int64_t xmod::* counter;
    // held is how many copies stay before the next one is sold. 0 marks teleport and mario, which
    // the main loop skips.
    int64_t held;
    const char* sold;
};
// The order must match itemkinds() exactly: the first test checks both the count and the name at
// each index.
const Kind kKinds[] = {
    {"health potion", &xmod::hppotion, &xmod::hppotionN, 3, "health potion"},
    {"throwing axe", &xmod::axe, &xmod::axeN, 10, "axe"},
    {"santa", &xmod::santa, nullptr, 1, "santa"},
    {"bounce", nullptr, &xmod::bounceN, 4, "bounce"},
    {"vine", &xmod::vine, nullptr, 1, "vine"},
    {"key", &xmod::key, &xmod::keyN, 3, "key"},
    {"apple", &xmod::apple, &xmod::appleN, 3, "apple"},
    {"mr planty", &xmod::planty, nullptr, 1, "mr planty"},
    {"medi kit", &xmod::medikit, nullptr, 1, "medi kit"},
    {"wallet", &xmod::wallet, nullptr, 1, "wallet"},
    {"map", &xmod::exitmap, nullptr, 1, "map"},
    {"fireball", &xmod::fireball, &xmod::fireballN, 8, "fireball"},
    {"firetrail", &xmod::firetrail, &xmod::firetrailN, 3, "firetrail"},
    {"invisible", &xmod::invisible, nullptr, 1, "invisible"},
    {"coffee", nullptr, &xmod::coffeeN, 5, "coffee"},
    {"teleport", nullptr, nullptr, 0, "teleport"},
    {"attack range", nullptr, &xmod::atkrangeN, 3, "attack range"},
    {"attack damage", nullptr, &xmod::atkdmgN, 2, "attack damage"},
    {"orbital", &xmod::orbital, &xmod::orbitalN, 2, "orbital"},
    {"chain lightning", &xmod::chainlightning, nullptr, 1, "chain lightning"},
    {"health ring", nullptr, &xmod::hpringN, 3, "health ring"},
    {"armor", nullptr, &xmod::armorN, 3, "armor"},
    {"recharge", &xmod::recharge, nullptr, 1, "recharge"},
    {"anchor", &xmod::anchor, nullptr, 1, "anchor"},
    {"umbrella", &xmod::umbrella, nullptr, 1, "umbrella"},
    {"moldy socks", &xmod::socks, nullptr, 1, "socks"},
    {"cherry", nullptr, &xmod::cherryN, 99, "cherry"},
    {"fish", &xmod::flood, nullptr, 1, "fish"},
    {"birthday cake", nullptr, &xmod::cakeN, 99, "birthday cake"},
    {"peace", &xmod::peace, nullptr, 1, "peace"},
    {"mr alien", &xmod::alien, nullptr, 1, "mr alien"},
    {"air strike", &xmod::airstrike, nullptr, 1, "air strike"},
    {"fireworks", &xmod::fireworks, nullptr, 1, "fireworks"},
    {"mr carrot", &xmod::carrot, nullptr, 1, "mr carrot"},
    {"mario", nullptr, nullptr, 0, "mario"},
};

}  // namespace

// For each kind, the kind is collected up to its held count, and after each copy the entry's numof
// and the counter must equal the number collected so far. After that the flag must be set. One
// more copy must add exactly one coin and leave the stack, the counter and the hero's stats
// unchanged.
TEST(Items, EveryKindCountsUpToItsCapThenSellsForOneCoin) {
    // A kind added to itemkinds without a row here fails at once.
    ASSERT_EQ(std::size(kKinds), static_cast<size_t>(itemKindCount));
    for (int64_t k = 0; k < itemKindCount; k++) {
        const Kind& c = kKinds[k];
        const xitemkind& kind = itemkinds()[static_cast<size_t>(k)];
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(kind.name, c.name) << "draw order";
        EXPECT_STREQ(kind.soldName, c.sold);
        EXPECT_NE(std::string(kind.desc), "");
        if (c.held == 0) continue;  // teleport and mario have their own cases

        // Seed k+1 gives every kind its own fresh hero, so stacks never mix.
        freshHero(static_cast<uint64_t>(k) + 1);
        for (int64_t n = 1; n <= c.held; n++) {
            collect(c.name);
            ASSERT_NE(entry(c.name), nullptr);
            EXPECT_EQ(entry(c.name)->numof, n);
            if (c.counter) {
                EXPECT_EQ(mods.*(c.counter), n);
            }
        }
        if (c.flag) {
            EXPECT_TRUE(mods.*(c.flag));
        }
        EXPECT_EQ(inven.size(), 1u);

        const int64_t coins = pl.coins;
        // A full copy of the hero, taken so the stats can be compared after the sale.
        const xplayer before = pl;
        collect(c.name);
        EXPECT_EQ(pl.coins, coins + 1) << "one coin for the copy too many";
        EXPECT_EQ(entry(c.name)->numof, c.held);
        if (c.counter) {
            EXPECT_EQ(mods.*(c.counter), c.held);
        }
        EXPECT_EQ(inven.size(), 1u);
        // A sold copy has no effect at all on the hero.
        EXPECT_EQ(pl.hp, before.hp);
        EXPECT_EQ(pl.hpmax, before.hpmax);
        EXPECT_EQ(pl.armor, before.armor);
        EXPECT_EQ(pl.vel, before.vel);
        EXPECT_EQ(pl.atkDMG, before.atkDMG);
        EXPECT_FLOAT_EQ(pl.atkrec.width, before.atkrec.width);
    }
}

TEST(Items, RecordsAreCentredSquaresWithTheirLook) {
    freshHero(3);
    for (int64_t k = 0; k < itemKindCount; k++) {
        // makeitem centres a 24-wide record on the point it is given. For (500, 300) the rectangle
        // starts at (488, 288).
        const xblok b = makeitem(k, Vector2{500, 300});
        SCOPED_TRACE(b.name);
        EXPECT_FLOAT_EQ(b.rec.width, 24);
        EXPECT_FLOAT_EQ(b.rec.x + 12, 500);
        EXPECT_FLOAT_EQ(b.rec.y + 12, 300);
        EXPECT_EQ(b.numof, 1);
        EXPECT_TRUE(b.onoff);
        EXPECT_FALSE(b.solid);
        EXPECT_GT(b.img.width, 0) << "a sprite from the atlas";
    }
    EXPECT_EQ(makeitem(5, {}).desc, "open locked chests");
    xblok unknown;
    unknown.name = "left alone";
    // A failed lookup returns false and leaves the record passed in as it was.
    EXPECT_FALSE(makeitembyname("sword of nothing", {}, unknown));
    EXPECT_EQ(unknown.name, "left alone");
    // The fixed tints, and random ones drawn once per record.
    const Color red = RED, darkGreen = DARKGREEN;
    EXPECT_EQ(makeitem(0, {}).color.r, red.r);
    EXPECT_EQ(makeitem(4, {}).color.g, darkGreen.g);
    std::set<int> oranges;
    // Index 11 gets a random tint per record, so twenty records should show more than one green
    // value.
    for (int i = 0; i < 20; i++) oranges.insert(makeitem(11, {}).color.g);
    EXPECT_GT(oranges.size(), 1u);
}

TEST(Items, StacksKeepOneEntryPerNameInFirstCollectedOrder) {
    freshHero(4);
    // Repeats add to the first entry of their name, so the order is that of first collection. A
    // teleport is never held, so it leaves no entry.
    for (const char* n : {"key", "apple", "key", "map", "apple", "teleport", "key"}) collect(n);
    EXPECT_EQ(names(), (std::vector<std::string>{"key", "apple", "map"}));
    EXPECT_EQ(entry("key")->numof, 3);
    EXPECT_EQ(entry("apple")->numof, 2);
    EXPECT_EQ(entry("map")->numof, 1);
}

TEST(Items, UsingUpAndRemovingEntries) {
    freshHero(5);
    for (const char* n : {"key", "key", "vine", "apple"}) collect(n);
    // delInven takes one copy off the count. The entry is removed once the count reaches zero.
    delInven("key");
    EXPECT_EQ(entry("key")->numof, 1);
    delInven("key");
    EXPECT_EQ(entry("key"), nullptr) << "the last copy takes the entry with it";
    EXPECT_EQ(names(), (std::vector<std::string>{"vine", "apple"}));
    // A name that is not held changes nothing, whether it is passed to delInven or to clearinven.
    delInven("not held");
    clearinven("not held");
    EXPECT_EQ(inven.size(), 2u);

    // With duplicate entries (which collecting never makes) the last one goes.
    xblok a = makeitem(8, {}), b = makeitem(8, {});
    a.numof = 7;
    inven = {a, makeitem(5, {}), b};
    clearinven("medi kit");
    ASSERT_EQ(inven.size(), 2u);
    EXPECT_EQ(inven[0].numof, 7);

    // A used vine leaves; a new one is then held again, not sold.
    freshHero(6);
    collect("vine");
    // Turning the flag off and clearing the entry empties the vine slot. The next vine then counts
    // as the first one: it is held and not sold.
    mods.vine = false;
    clearinven("vine");
    collect("vine");
    EXPECT_TRUE(mods.vine);
    EXPECT_EQ(pl.coins, 0);
}

TEST(Items, KeysStayInStepWithTheInventory) {
    freshHero(7);
    // keyN and the entry's numof must move together through collecting and usekey. usekey returns
    // false when there is nothing to use, and keyN stays at 0 rather than going negative.
    EXPECT_FALSE(usekey()) << "no key, nothing to use";
    for (int i = 0; i < 4; i++) collect("key");  // the fourth is sold
    EXPECT_EQ(mods.keyN, 3);
    EXPECT_EQ(entry("key")->numof, 3);
    ASSERT_TRUE(usekey());
    EXPECT_EQ(mods.keyN, 2);
    EXPECT_EQ(entry("key")->numof, 2);
    collect("key");  // below the cap again: held, not sold
    EXPECT_EQ(mods.keyN, 3);
    EXPECT_EQ(entry("key")->numof, 3);
    // Three uses empty the stack: the key flag clears and the entry is removed.
    for (int i = 0; i < 3; i++) EXPECT_TRUE(usekey());
    EXPECT_FALSE(mods.key);
    EXPECT_EQ(mods.keyN, 0);
    EXPECT_EQ(entry("key"), nullptr);
    EXPECT_FALSE(usekey());
    EXPECT_EQ(mods.keyN, 0);
}

TEST(Items, ArmourStacksMendsAtTheCapAndIsSoldWhenFull) {
    freshHero(8);
    for (int i = 0; i < 3; i++) collect("armor");
    EXPECT_EQ(pl.armor, 3);
    EXPECT_EQ(pl.armorMax, 3);
    // At the cap of 3, a further armour item mends one point when armor is below armorMax, so 1
    // becomes 2. It sells for a coin only once the armour is whole.
    pl.armor = 1;
    collect("armor");  // damaged: one point mended, nothing sold
    EXPECT_EQ(pl.armor, 2);
    EXPECT_EQ(pl.armorMax, 3);
    EXPECT_EQ(pl.coins, 0);
    EXPECT_EQ(entry("armor")->numof, 3);
    pl.armor = 3;
    collect("armor");
    EXPECT_EQ(pl.coins, 1);
    EXPECT_EQ(pl.armor, 3);

    // A second armour item over damaged armour mends one point as it stacks.
    freshHero(9);
    collect("armor");
    // With the armour broken to 0, the second item raises both armorMax and armor to 2.
    pl.armor = 0;
    collect("armor");
    EXPECT_EQ(mods.armorN, 2);
    EXPECT_EQ(pl.armorMax, 2);
    EXPECT_EQ(pl.armor, 2);
}

TEST(Items, GrowthStopsAtTheCaps) {
    freshHero(10);
    // More items are collected than the held counts in kKinds (3, 2, 5 and 3). The extras are
    // sold, so the values show where growth stops: a 200 by 200 reach centred on the hero, damage
    // 3, speed 9 and 8 max hp. With the rings, hp rises from 2 to 5.
    for (int i = 0; i < 5; i++) collect("attack range");
    EXPECT_FLOAT_EQ(pl.atkrec.width, 200);
    EXPECT_FLOAT_EQ(pl.atkrec.height, 200);
    EXPECT_FLOAT_EQ(pl.atkrec.x + 100, pl.cnt.x) << "grown on every side";
    for (int i = 0; i < 4; i++) collect("attack damage");
    EXPECT_EQ(pl.atkDMG, 3);
    for (int i = 0; i < 7; i++) collect("coffee");
    EXPECT_FLOAT_EQ(pl.vel, 9);
    pl.hp = 2;
    for (int i = 0; i < 4; i++) collect("health ring");
    EXPECT_EQ(pl.hpmax, 8);
    EXPECT_EQ(pl.hp, 5);

    // Throwing axes: 9 s for the first, one second less each, never below 1 s.
    const int32_t periods[] = {9, 8, 7, 6, 5, 4, 3, 2, 1, 1, 1};
    // The axe is held up to 10, so the eleventh is sold and the period stays at 1 s. axeT counts
    // frames, so 9 s is stored as 9 * fps.
    for (int32_t p : periods) {
        collect("throwing axe");
        EXPECT_EQ(mods.axeT, p * fps);
    }
}

TEST(Items, OrbitalsStartBesideTheHero) {
    freshHero(11);
    collect("orbital");
    // The first orbital starts 64 units right of and below the hero, and the second 112 units left
    // of and above him. A third is over the cap of 2 and is sold for a coin.
    EXPECT_FLOAT_EQ(pl.orbital1.x, pl.cnt.x + 64);
    EXPECT_FLOAT_EQ(pl.orbital1.y, pl.cnt.y + 64);
    pl.orbital1 = Vector2{1, 1};
    collect("orbital");
    EXPECT_FLOAT_EQ(pl.orbital1.x, 1) << "the first stays where it flies";
    EXPECT_FLOAT_EQ(pl.orbital2.x, pl.cnt.x - 112);
    EXPECT_FLOAT_EQ(pl.orbital2.y, pl.cnt.y - 112);
    collect("orbital");
    EXPECT_EQ(mods.orbitalN, 2);
    EXPECT_EQ(pl.coins, 1);
}

TEST(Items, OneCompanionAtATime) {
    freshHero(12);
    // A known 40-wide rectangle lets the test see the companion recentred on the hero.
    mralien.rec = Rectangle{0, 0, 40, 40};
    collect("mr alien");
    EXPECT_TRUE(mods.alien);
    EXPECT_FLOAT_EQ(mralien.rec.x + 20, pl.cnt.x);
    EXPECT_FLOAT_EQ(mralien.rec.y + 20, pl.cnt.y);
    // While mr alien is active, carrot and planty still get inventory entries, but their flags
    // stay off and no coin is paid for them.
    collect("mr carrot");
    collect("mr planty");
    EXPECT_FALSE(mods.carrot);
    EXPECT_FALSE(mods.planty);
    EXPECT_EQ(names(), (std::vector<std::string>{"mr alien", "mr carrot", "mr planty"}));
    EXPECT_EQ(pl.coins, 0) << "refused, not sold";
}

TEST(Items, OneOffEffects) {
    freshHero(13);
    // A teleport sets teleporton and gives 5 seconds of hppause, counted in frames. It takes no
    // inventory place.
    collect("teleport");
    EXPECT_TRUE(inven.empty()) << "a teleport is never held";
    EXPECT_TRUE(teleporton);
    EXPECT_EQ(pl.hppause, 5 * fps);
    collect("teleport");
    EXPECT_EQ(pl.coins, 0) << "nor ever sold";

    // The fish sets the flood flag and places floodRec as wide as the screen, just below its
    // bottom edge.
    collect("fish");
    EXPECT_TRUE(mods.flood);
    EXPECT_FLOAT_EQ(floodRec.y, scrHF32 + bsU) << "the water starts below the screen";
    EXPECT_FLOAT_EQ(floodRec.width, scrWF32);

    // The santa and air strike timers are drawn at random, so only their ranges are checked: 7 s
    // up to under 21 s, and 3 s up to under 8 s.
    collect("santa");
    EXPECT_GE(mods.santaT, 7 * fps);
    EXPECT_LT(mods.santaT, 21 * fps);
    collect("air strike");
    EXPECT_GE(airstrikeT, 3 * fps);
    EXPECT_LT(airstrikeT, 8 * fps);

    // The bonus game is never sold, each copy stacks on nothing.
    collect("mario");
    collect("mario");
    EXPECT_EQ(entry("mario")->numof, 1);
    EXPECT_EQ(pl.coins, 0);
}

TEST(Items, CherryJackpotIsTwoToSixCoins) {
    std::set<int64_t> seen;
    // Over 200 seeds, the coins gained must cover exactly 2 through 6. A value outside that range,
    // or one never drawn, fails the test.
    for (uint64_t seed = 1; seed <= 200; seed++) {
        freshHero(seed);
        pl.coins = 10;
        collect("cherry");
        seen.insert(pl.coins - 10);
    }
    EXPECT_EQ(seen, (std::set<int64_t>{2, 3, 4, 5, 6}));
}

TEST(BirthdayCake, PresentsThatCanApply) {
    struct Case {
        const char* what;
        int64_t hp, hpmax, armor, armorMax, armorN;
        std::set<std::string> outcomes;
    };
    const Case cases[] = {
        {"full health, ten hearts, no armour: always the first armour", 10, 10, 0, 0, 0, {"first armour"}},
        {"hurt, ten hearts, armour at the cap and whole", 4, 10, 3, 3, 3, {"healed"}},
        {"whole, ten hearts, armour at the cap and damaged", 10, 10, 1, 3, 3, {"armour mended"}},
        {"whole, five hearts, one armour item, whole", 5, 5, 1, 1, 1, {"heart", "more armour"}},
        {"nothing can apply: ten whole hearts, armour at the cap and full", 10, 10, 3, 3, 3, {"nothing"}},
        {"nothing can apply: armour at the cap and broken", 10, 10, 0, 3, 3, {"nothing"}},
    };
    // Each case sets hp, caps and armour, runs birthdaycake under 60 seeds and sorts each change
    // into one outcome. The outcomes seen must equal the listed set, so every listed outcome must
    // be reached and nothing else may happen.
    for (const Case& c : cases) {
        std::set<std::string> seen;
        for (uint64_t seed = 1; seed <= 60; seed++) {
            freshHero(seed);
            pl.hp = c.hp, pl.hpmax = c.hpmax, pl.armor = c.armor, pl.armorMax = c.armorMax;
            mods.armorN = c.armorN;
            birthdaycake();
            // The checks run in order and the first match wins. A change that heals to full is
            // counted as healed, whatever else changed.
            if (pl.hp == c.hpmax && c.hp < c.hpmax) seen.insert("healed");
            else if (pl.hpmax == c.hpmax + 1) seen.insert("heart");
            else if (mods.armorN == 1 && c.armorN == 0) seen.insert("first armour");
            else if (mods.armorN == c.armorN + 1) seen.insert("more armour");
            else if (pl.armor == c.armorMax && c.armor < c.armorMax) seen.insert("armour mended");
            else if (pl.hp == c.hp && pl.hpmax == c.hpmax && pl.armor == c.armor && pl.armorMax == c.armorMax &&
                     mods.armorN == c.armorN)
                seen.insert("nothing");
            else seen.insert("something else");
        }
        EXPECT_EQ(seen, c.outcomes) << c.what;
    }
    // Through collecting: the cake is counted and gives its present.
    freshHero(1);
    pl.hp = 2;
    pl.hpmax = 10;
    // From hp 2 of 10, collecting a cake raises cakeN and either heals to full or gives the first
    // armour.
    collect("birthday cake");
    EXPECT_EQ(mods.cakeN, 1);
    EXPECT_TRUE(pl.hp == 10 || mods.armorN == 1);
}

TEST(PowerupBlok, BreaksIntoOneItemThatCanBePickedUpAtOnce) {
    std::set<std::string> kinds;
    // Over 600 seeds, breaking the block at index 0 appends one item centred on the block, at
    // (400+16, 200+16) = (416, 216), and adds effects. Picking the item up at index 1 either sets
    // teleporton or adds exactly one entry. Every kind must come out at least once.
    for (uint64_t seed = 1; seed <= 600; seed++) {
        freshHero(seed);
        xblok block;
        block.name = "powerupBlok";
        block.rec = Rectangle{400, 200, 32, 32};
        block.solid = true;
        block.onoff = true;
        level[0].etc.push_back(block);
        destroyPowerupBlok(0);
        ASSERT_EQ(level[0].etc.size(), 2u);
        const xblok item = level[0].etc[1];
        EXPECT_GE(itemkindindex(item.name), 0);
        EXPECT_FLOAT_EQ(item.rec.x + item.rec.width / 2, 416);
        EXPECT_FLOAT_EQ(item.rec.y + item.rec.height / 2, 216);
        EXPECT_TRUE(item.onoff);
        EXPECT_TRUE(level[0].etc[0].onoff) << "the caller switches the block off";
        EXPECT_FALSE(fx.empty()) << "the burst";
        kinds.insert(item.name);

        collectInven(1);
        if (item.name == "teleport") {
            EXPECT_TRUE(teleporton);
        } else {
            ASSERT_NE(entry(item.name), nullptr) << item.name;
        }
        EXPECT_EQ(inven.size(), item.name == "teleport" ? 0u : 1u);
    }
    EXPECT_EQ(kinds.size(), static_cast<size_t>(itemKindCount)) << "every kind can come out";

    // Indices outside the room's list do nothing.
    freshHero(2);
    // Indices outside the list, including negative ones, leave the room and the inventory as they
    // were.
    destroyPowerupBlok(0);
    destroyPowerupBlok(-1);
    collectInven(0);
    collectInven(-3);
    EXPECT_TRUE(level[0].etc.empty());
    EXPECT_TRUE(inven.empty());
}

TEST(Items, GivingNamesCollectsOnlyInPractice) {
    freshHero(14);
    // giveitems does nothing unless practiceLevel is set. In practice it collects each name in
    // turn and skips unknown ones, so the two keys stack and the armour gives one point.
    giveitems({"key", "key", "armor"});
    EXPECT_TRUE(inven.empty()) << "not a practice run";
    practiceLevel = 2;
    giveitems({"key", "key", "armor", "no such thing"});
    EXPECT_EQ(names(), (std::vector<std::string>{"key", "armor"}));
    EXPECT_EQ(mods.keyN, 2);
    EXPECT_EQ(pl.armor, 1);
}

}  // namespace qh
