#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "dungeon/level.hpp"
#include "game/controls.hpp"
#include "game/input.hpp"
#include "items/inventory.hpp"
#include "items/items.hpp"
#include "items/shop.hpp"
#include "player/player.hpp"
#include "world_fixture.hpp"

namespace qh {

namespace {

constexpr int padRight = 2, padDown = 3;

// A level with its shop, the hero standing in the shop's doorway with the
// screen open, as walking in leaves it.
class Shop : public ::testing::Test {
public:
    void SetUp() override {
        freshWorldWithSprites(11);
        cams();
        levelnum = 1;
        makelevel();
        makeplayer();
        roomNum = shopRoomNum;
        inputReset();
        inputUseScript(true);
        const xblok& b = building();
        pl.cnt = Vector2{b.cnt.x, b.crec2.y + b.crec2.height + pl.crec.height / 2 - 4};
        upPlayerRec();
        openshop(b);
        sfxPlayed.clear();
    }
    void TearDown() override { inputReset(); }

    static const xblok& building() {
        for (const xblok& b : level[static_cast<size_t>(shopRoomNum)].etc)
            if (b.name == "shop") return b;
        ADD_FAILURE() << "no shop building in its room";
        return level[0].walls[0];
    }

    // One frame as the loop runs it while the shop is open: the screen reads
    // its keys, the timers step, then the game's own keys.
    void frame(const InputFrame& f) {
        inputSetScriptFrame(f);
        inputBeginFrame(++n);
        if (shopon) drawShop();
        if (optionT > 0) optionT--;
        inp();
    }
    void press(int key) {
        InputFrame f;
        f.keysPressed = {key};
        f.keysDown = {key};
        frame(f);
    }
    void idle(int count) {
        for (int i = 0; i < count; i++) frame(InputFrame{});
    }
    int64_t n = 0;
};

xblok ware(const std::string& name, int64_t price, bool sold = false) {
    xblok it;
    EXPECT_TRUE(makeitembyname(name, cnt, it)) << name;
    it.shopprice = price;
    it.shopoff = sold;
    return it;
}

int64_t held(const std::string& name) {
    for (const xblok& b : inven)
        if (b.name == name) return b.numof;
    return 0;
}

}  // namespace

// Selection moves by key press, each key from each place on the screen.
TEST_F(Shop, SelectionMovesAroundTheGridAndTheExitButton) {
    struct Case {
        int64_t from;
        int key;
        int64_t to;
    };
    const Case cases[] = {
        {0, KEY_D, 1}, {1, KEY_D, 2}, {3, KEY_D, 4}, {4, KEY_D, 0},  // right wraps from the exit to slot 0
        {0, KEY_A, 4}, {1, KEY_A, 0}, {4, KEY_A, 3},                 // left from slot 0 is the exit
        {0, KEY_S, 2}, {1, KEY_S, 3}, {2, KEY_S, 4}, {3, KEY_S, 4}, {4, KEY_S, 0},
        {0, KEY_W, 0}, {1, KEY_W, 0}, {2, KEY_W, 0}, {3, KEY_W, 1}, {4, KEY_W, 0},  // up from 1 is 0, not the exit
        {2, KEY_UP, 2}, {2, KEY_RIGHT, 2},  // the shop reads the letter keys only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "from " << c.from << " key " << c.key);
        shopnum = c.from;
        optionT = 0;
        press(c.key);
        EXPECT_EQ(shopnum, c.to);
        EXPECT_TRUE(shopon);
    }
}

// A held key moves once; a held d-pad direction or stick repeats every 12 frames.
TEST_F(Shop, HeldKeyActsOnceHeldPadRepeatsEvery12Frames) {
    shopnum = 0;
    optionT = 0;
    InputFrame held;
    held.keysDown = {KEY_D};
    held.keysPressed = {KEY_D};
    frame(held);
    held.keysPressed.clear();
    for (int i = 0; i < 40; i++) frame(held);
    EXPECT_EQ(shopnum, 1) << "key presses only";

    idle(15);
    shopnum = 0;
    InputFrame pad;
    pad.padPresent = true;
    pad.padDown = {padRight};
    for (int i = 0; i < 25; i++) frame(pad);  // moves on frames 1, 13 and 25
    EXPECT_EQ(shopnum, 3);

    idle(15);
    shopnum = 0;
    InputFrame stick;
    stick.padPresent = true;
    stick.axisY = 1;
    for (int i = 0; i < 13; i++) frame(stick);  // frames 1 and 13: 0 -> 2 -> 4
    EXPECT_EQ(shopnum, 4);

    idle(15);
    shopnum = 1;
    InputFrame resting;  // a stick resting a little off centre moves nothing
    resting.padPresent = true;
    resting.axisX = 0.1f;
    for (int i = 0; i < 30; i++) frame(resting);
    EXPECT_EQ(shopnum, 1);
}

// The action key on a slot: coins, the wallet, sold-out slots and the caps.
TEST_F(Shop, BuyingTable) {
    struct Case {
        const char* what;
        xblok slot;
        int64_t coins;
        bool wallet;
        int64_t keysHeld;
        // expected
        bool bought;  // the item reached the inventory (or was sold off at its cap)
        int64_t coinsAfter;
        bool soldAfter;
        int64_t sound;
        const char* why;  // what the screen says of a refusal ("" none)
    };
    const Case cases[] = {
        {"enough coins", ware("coffee", 5), 9, false, 0, true, 4, true, 21, ""},
        {"exactly the price", ware("coffee", 5), 5, false, 0, true, 0, true, 21, ""},
        {"one coin short", ware("coffee", 5), 4, false, 0, false, 4, false, 22, "not enough coins"},
        {"sold out", ware("coffee", 2, true), 9, false, 0, false, 9, true, 22, "sold out"},
        {"wallet pays", ware("coffee", 7), 0, true, 0, true, 0, true, 21, ""},
        {"wallet pays for a sold-out slot", ware("coffee", 7, true), 3, true, 0, true, 3, true, 21, ""},
        {"key at the cap: paid, then sold for one coin", ware("key", 4), 10, false, 3, false, 7, true, 21, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        inven.clear();
        mods = xmod{};
        pl.coins = c.coins;
        for (int64_t k = 0; k < c.keysHeld; k++) collectItem(ware("key", 0));
        if (c.wallet) collectItem(ware("wallet", 0));
        ASSERT_EQ(mods.wallet, c.wallet);
        shopitems = {c.slot, ware("apple", 3), ware("map", 3), ware("peace", 3)};
        shopnum = 0;
        sfxPlayed.clear();
        shopRefusedT = 0;
        const int64_t coffeeBefore = mods.coffeeN;

        press(KEY_SPACE);

        EXPECT_EQ(shopRefusedT > 0 ? shopRefused : std::string(), c.why);

        EXPECT_TRUE(shopon) << "buying keeps the shop open";
        EXPECT_EQ(pl.coins, c.coinsAfter);
        EXPECT_EQ(shopitems[0].shopoff, c.soldAfter);
        for (size_t i = 1; i < shopitems.size(); i++) EXPECT_FALSE(shopitems[i].shopoff);
        ASSERT_FALSE(sfxPlayed.empty());
        EXPECT_EQ(sfxPlayed.back(), c.sound);
        if (c.slot.name == "coffee") {
            EXPECT_EQ(mods.coffeeN, coffeeBefore + (c.bought ? 1 : 0));
        }
        if (c.slot.name == "key") {
            EXPECT_EQ(mods.keyN, 3) << "never beyond the cap";
        }
        if (c.bought) {
            EXPECT_EQ(held(c.slot.name), 1);
            for (const xblok& b : inven) EXPECT_FALSE(b.shopoff) << "the inventory holds the item, not its label";
        }
        if (c.wallet) {
            EXPECT_FALSE(mods.wallet) << "the wallet is used up";
            EXPECT_EQ(held("wallet"), 0);
        }
    }
}

// The line under the goods names what the selected slot sells, from the
// catalogue; a refusal's reason goes when the selection moves on.
TEST_F(Shop, DescriptionFollowsTheSelection) {
    shopitems = {ware("coffee", 3), ware("apple", 3), ware("map", 3, true), ware("peace", 3)};
    const std::string want[] = {"move faster - collect more = faster movement",
                                "prevents poisoning - destroyed on use",
                                "sold out - reveals location of exit room",
                                "take no damage for 2 seconds on entering room",
                                "leave the shop"};
    shopnum = 0;
    for (int64_t slot = 0; slot <= 4; slot++) {
        EXPECT_EQ(shopnum, slot);
        EXPECT_EQ(shopdesc(shopnum), want[slot]) << slot;
        optionT = 0;
        press(KEY_D);
    }
    shopitems = {ware("coffee", 9), ware("apple", 3), ware("map", 3), ware("peace", 3)};
    pl.coins = 1;
    shopnum = 0;
    press(KEY_SPACE);
    ASSERT_GT(shopRefusedT, 0);
    EXPECT_EQ(shopRefused, "not enough coins");
    optionT = 0;
    press(KEY_D);
    EXPECT_EQ(shopRefusedT, 0) << "the reason belongs to the slot it was given on";
}

// Stacking goes by the inventory's rules: a second purchase of a kind stacks.
TEST_F(Shop, SecondPurchaseStacksAndTheOtherSlotsStayOnSale) {
    shopitems = {ware("apple", 2), ware("health potion", 3), ware("map", 3), ware("peace", 3)};
    pl.coins = 20;
    collectItem(ware("apple", 0));
    shopnum = 0;
    press(KEY_SPACE);
    EXPECT_EQ(held("apple"), 2);
    EXPECT_EQ(mods.appleN, 2);
    press(KEY_SPACE);  // sold out now
    EXPECT_EQ(held("apple"), 2);
    EXPECT_EQ(pl.coins, 18);
    idle(12);
    press(KEY_D);
    press(KEY_SPACE);
    EXPECT_EQ(held("health potion"), 1);
    EXPECT_EQ(pl.coins, 15);
}

// Leaving by the exit button closes the screen, puts the hero two units below
// the building, out of its door zone, and keeps the shop shut for 2 seconds;
// the press that left does not also swing the sword.
TEST_F(Shop, ExitButtonLeavesWithTheReentryGuardEscapeWithout) {
    const xblok b = building();
    const float below = b.rec.y + b.rec.height + bsU2;
    for (bool byEscape : {false, true}) {
        SCOPED_TRACE(byEscape ? "escape" : "exit button");
        openshop(b);
        shopExitT = 0;
        pl.atk = false;
        pl.cnt.y = below - bsU2;
        upPlayerRec();
        if (byEscape) {
            press(KEY_ESCAPE);
        } else {
            shopnum = 4;
            press(KEY_SPACE);
        }
        EXPECT_FALSE(shopon);
        EXPECT_FALSE(pause);
        EXPECT_FLOAT_EQ(pl.cnt.y, below);
        EXPECT_FALSE(CheckCollisionRecs(pl.crec, b.crec2)) << "the hero stands outside the door zone";
        EXPECT_EQ(shopExitT, byEscape ? 0 : 2 * fps);
        EXPECT_FALSE(pl.atk) << "one press, one action";
        idle(1);
        EXPECT_FALSE(pl.atk);
    }
}

// The building's record: solid, its door zone half a unit round the middle
// three quarters, the six marker points one unit below its front.
TEST(ShopBuilding, RecordDoorZoneAndMarker) {
    freshWorldWithSprites(3);
    const Rectangle r{400, 200, 128, 128};
    const xblok b = makeshopblok(r);
    EXPECT_EQ(b.name, "shop");
    EXPECT_TRUE(b.solid);
    EXPECT_TRUE(b.onoff);
    EXPECT_FLOAT_EQ(b.img.x, etc[14].x);
    EXPECT_FLOAT_EQ(b.crec.x, 416);
    EXPECT_FLOAT_EQ(b.crec.width, 96);
    EXPECT_FLOAT_EQ(b.crec2.x, 408);
    EXPECT_FLOAT_EQ(b.crec2.y, 192);
    EXPECT_FLOAT_EQ(b.crec2.width, 112);
    EXPECT_FLOAT_EQ(b.crec2.height, 144);
    ASSERT_EQ(b.v2s.size(), 6u);
    EXPECT_FLOAT_EQ(b.v2s[0].x, 464);
    EXPECT_FLOAT_EQ(b.v2s[0].y, 344);
    EXPECT_FLOAT_EQ(b.v2s[1].x, 468);
    EXPECT_FLOAT_EQ(b.v2s[1].y, 352);
    EXPECT_FLOAT_EQ(b.v2s[2].x, 460);
    for (int i = 0; i < 3; i++) {
        EXPECT_FLOAT_EQ(b.v2s[static_cast<size_t>(i + 3)].x, b.v2s[static_cast<size_t>(i)].x);
        EXPECT_FLOAT_EQ(b.v2s[static_cast<size_t>(i + 3)].y, b.v2s[static_cast<size_t>(i)].y);
    }
}

// Over many levels: exactly one shop, switched on after the start room is
// tidied, in a free place clear of the doors and the hero's start, never in
// the exit room; four different goods at 2 to 7 coins.
TEST(ShopPlacement, OneShopPerLevelInAFreePlace) {
    int inRoom0 = 0;
    for (uint64_t seed = 1; seed <= 120; seed++) {
        for (int64_t lev = 1; lev <= 5; lev++) {
            SCOPED_TRACE(::testing::Message() << "seed " << seed << " level " << lev);
            freshWorldWithSprites(seed);
            levelnum = lev;
            makelevel();
            int shops = 0;
            for (size_t r = 0; r < level.size(); r++) {
                for (const xblok& b : level[r].etc) {
                    if (b.name != "shop") continue;
                    shops++;
                    EXPECT_EQ(static_cast<int64_t>(r), shopRoomNum);
                    EXPECT_TRUE(b.onoff) << "switched off";
                    EXPECT_TRUE(b.solid);
                    const Rectangle in = levRecInner;
                    EXPECT_GE(b.rec.x, in.x);
                    EXPECT_GE(b.rec.y, in.y);
                    EXPECT_LE(b.rec.x + b.rec.width, in.x + in.width);
                    EXPECT_LE(b.rec.y + b.rec.height, in.y + in.height);
                    for (const Rectangle& d : level[r].doorExitRecs) EXPECT_FALSE(CheckCollisionRecs(b.rec, d));
                    for (const xblok& o : level[r].innerBloks) EXPECT_FALSE(CheckCollisionRecs(b.rec, o.rec));
                    if (r == 0) {
                        inRoom0++;
                        const Rectangle start{cnt.x - bsU8 / 2, cnt.y - bsU8 / 2, bsU8, bsU8};
                        EXPECT_FALSE(CheckCollisionRecs(b.crec2, start)) << "the hero would start in its door";
                    }
                }
            }
            EXPECT_EQ(shops, 1);
            EXPECT_NE(shopRoomNum, exitRoomNum) << "the exit is never in the shop room";
            ASSERT_EQ(shopitems.size(), 4u);
            std::set<std::string> names;
            for (const xblok& it : shopitems) {
                names.insert(it.name);
                EXPECT_NE(std::find(shopkinds().begin(), shopkinds().end(), it.name), shopkinds().end()) << it.name;
                EXPECT_GE(it.shopprice, 2);
                EXPECT_LE(it.shopprice, 7);
                EXPECT_FALSE(it.shopoff);
                EXPECT_EQ(it.numof, 1);
            }
            EXPECT_EQ(names.size(), 4u) << "four different goods";
            EXPECT_EQ(shopnum, 0);
        }
    }
    EXPECT_GT(inRoom0, 20) << "the start room is drawn like any other";
}

// The shop's key says what it opens; the other goods read as in the catalogue.
TEST(ShopPlacement, StockTextsAndLooks) {
    std::set<std::string> seen;
    for (uint64_t seed = 1; seed <= 60 && seen.size() < shopkinds().size(); seed++) {
        freshWorldWithSprites(seed);
        makelevel();
        for (const xblok& it : shopitems) {
            seen.insert(it.name);
            const xitemkind& k = itemkinds()[static_cast<size_t>(itemkindindex(it.name))];
            EXPECT_EQ(it.desc, it.name == "key" ? std::string("open locked things") : std::string(k.desc));
            if (!k.ranTint) {
                EXPECT_EQ(ColorToInt(it.color), ColorToInt(k.tint)) << it.name;
            }
        }
    }
    EXPECT_EQ(seen.size(), shopkinds().size()) << "every kind turns up in some level";
}

}  // namespace qh
