#include <gtest/gtest.h>

#include "world_fixture.hpp"

#include <algorithm>
#include <map>
#include <string>

#include "combat/effects.hpp"
#include "combat/enemyproj.hpp"
#include "dungeon/furnish.hpp"
#include "dungeon/level.hpp"
#include "dungeon/objects.hpp"
#include "dungeon/reach.hpp"
#include "game/helpers.hpp"
#include "game/state.hpp"
#include "items/items.hpp"
#include "items/inventory.hpp"
#include "items/texts.hpp"
#include "screens/flow.hpp"
#include "objects/etc.hpp"
#include "player/damage.hpp"
#include "player/player.hpp"
#include "screens/world.hpp"

namespace qh {

namespace {

bool sameRec(Rectangle a, Rectangle b) { return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height; }

int64_t countNamed(const xroom& r, const std::string& name) {
    return std::count_if(r.etc.begin(), r.etc.end(), [&](const xblok& b) { return b.name == name; });
}

bool touchesDoor(const xroom& r, Rectangle rec) {
    for (const Rectangle& d : r.doorExitRecs)
        if (CheckCollisionRecs(d, rec)) return true;
    return false;
}

// Level 1 to 5 over many seeds: the placement rules, and an exit the hero can walk to.
TEST(ObjectPlacement, EveryRoomFurnishedAndOneWalkableExitPerLevel) {
    int64_t chests = 0, coinSwitches = 0, otherSwitches = 0, wallSprings = 0;
    for (int64_t lev = 1; lev <= 5; lev++) {
        for (uint64_t seed = 1; seed <= 40; seed++) {
            freshWorldWithSprites(seed * 7 + static_cast<uint64_t>(lev));
            levelnum = lev;
            makelevel();
            SCOPED_TRACE("level " + std::to_string(lev) + " seed " + std::to_string(seed));
            int64_t exitObjects = 0, exitRooms = 0;
            for (size_t a = 0; a < level.size(); a++) {
                const xroom& r = level[a];
                EXPECT_GE(countNamed(r, "skull"), 1);
                EXPECT_GE(countNamed(r, "plant"), 1);
                EXPECT_GE(countNamed(r, "mushroom"), 1);
                EXPECT_LE(countNamed(r, "skull"), 4);
                exitObjects += countNamed(r, "exit");
                exitRooms += r.exit;
                EXPECT_EQ(r.exit, countNamed(r, "exit") == 1);
                for (const xblok& b : r.etc) {
                    EXPECT_FALSE(b.name.empty());
                    if (b.name == "switch") {
                        EXPECT_TRUE(b.numType >= 1 && b.numType <= 6);
                        if (b.numType == 6) {
                            coinSwitches++;
                            EXPECT_TRUE(b.numCoins >= 3 && b.numCoins <= 10) << b.numCoins;
                        } else {
                            otherSwitches++;
                            EXPECT_EQ(b.numCoins, 0);
                        }
                        EXPECT_TRUE(sameRec(b.img, b.onoffswitch ? etc[21] : etc[22]));
                    } else if (b.name == "chest") {
                        chests++;
                        EXPECT_EQ(b.crec.x, b.rec.x - 8);
                        EXPECT_EQ(b.crec.width, b.rec.width + 16);
                        EXPECT_TRUE(sameRec(b.img, etc[23]));
                    } else if (b.name == "spring") {
                        const Rectangle in = levRecInner;
                        const bool top = b.rec.y == in.y, bottom = b.rec.y + b.rec.height == in.y + in.height;
                        const bool left = b.rec.x == in.x, right = b.rec.x + b.rec.width == in.x + in.width;
                        if (top || bottom || left || right) {
                            wallSprings++;
                            EXPECT_FALSE(touchesDoor(r, b.rec));
                            // Thrown away from its wall, into the room.
                            if (top) EXPECT_EQ(b.slideDIR, 3);
                            if (bottom) EXPECT_EQ(b.slideDIR, 1);
                            if (left && !top && !bottom) EXPECT_EQ(b.slideDIR, 2);
                            if (right && !top && !bottom) EXPECT_EQ(b.slideDIR, 4);
                        }
                    } else if (b.name == "exit") {
                        EXPECT_FALSE(b.solid);
                    }
                }
                // Solid objects found their places clear of each other and of the inner blocks.
                // Turrets come later and keep clear only of doors and inner blocks.
                auto placedClear = [](const xblok& b) { return b.solid && b.name != "turret"; };
                for (size_t i = 0; i < r.etc.size(); i++) {
                    if (!r.etc[i].solid) continue;
                    for (size_t k = i + 1; k < r.etc.size(); k++)
                        if (placedClear(r.etc[i]) && placedClear(r.etc[k]))
                            EXPECT_FALSE(CheckCollisionRecs(r.etc[i].rec, r.etc[k].rec));
                    for (const xblok& ib : r.innerBloks) EXPECT_FALSE(CheckCollisionRecs(r.etc[i].rec, ib.rec));
                }
            }
            EXPECT_EQ(exitObjects, 1);
            EXPECT_EQ(exitRooms, 1);
            ASSERT_GT(exitRoomNum, 0);
            ASSERT_LT(exitRoomNum, static_cast<int64_t>(level.size()));
            EXPECT_NE(exitRoomNum, shopRoomNum);
            EXPECT_TRUE(level[static_cast<size_t>(exitRoomNum)].exit);

            const xreachmap m = reachfromstart();
            Rectangle exitRec{};
            for (const xblok& b : level[static_cast<size_t>(exitRoomNum)].etc)
                if (b.name == "exit") exitRec = b.rec;
            EXPECT_TRUE(reaches(m, exitRoomNum, exitRec)) << "the hero cannot walk to the exit";
        }
    }
    // The one-in-six kinds did turn up over 200 levels.
    EXPECT_GT(chests, 0);
    EXPECT_GT(coinSwitches, 0);
    EXPECT_GT(otherSwitches, 0);
    EXPECT_GT(wallSprings, 0);
}

// A small level of three rooms in a row, 0 - 1 - 2, with nothing inside.
void threeRooms(uint64_t seed) {
    freshWorldWithSprites(seed);
    level.clear();
    for (int i = 0; i < 3; i++) level.push_back(makeroom(Rectangle{}, Rectangle{}, ranBlue, ranRed));
    auto join = [](size_t a, int64_t side, size_t b) {
        level[a].doorSides.push_back(side);
        level[a].nextRooms.push_back(static_cast<int64_t>(b));
        makedoor(level[a], side);
    };
    join(0, 2, 1);
    join(1, 4, 0);
    join(1, 2, 2);
    join(2, 4, 1);
    level[0].visited = true;
    shopRoomNum = -1;
    exitRoomNum = -1;
}

xblok innerBlok(Rectangle r) {
    xblok b;
    b.rec = r;
    b.crec = r;
    b.solid = true;
    b.fade = 1;
    return b;
}

TEST(Reach, FollowsDoorsAndStopsAtClosedPassages) {
    struct Case {
        const char* what;
        float gap;                 // opening in a block column across room 2; 0: no column
        const char* inGap;         // an object standing in the opening
        bool reached;
    };
    const Case cases[] = {
        {"open rooms", 0, nullptr, true},
        {"an opening wider than the hero", 60, nullptr, true},
        {"closed off", -1, nullptr, false},
        {"an opening a little narrower than his body and margin", 26, nullptr, false},
        {"a barrel in the opening can be broken", 60, "oilbarrel", true},
        {"a spring block in the opening cannot", 60, "springblok", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        threeRooms(5);
        // Read after the reset: the room's place comes with the fresh world.
        const Rectangle farEnd{levX + levW - 120, levY + levW / 2 - 24, 48, 48};
        // The hero's box runs across the openings' height (36), so the
        // column is turned on its side: a row across the room's width.
        xroom& r2 = level[2];
        if (c.gap != 0) {
            const float g = c.gap < 0 ? 0 : c.gap;
            const float left = levRecInner.x, right = levRecInner.x + levRecInner.width;
            const float mid = levX + levW / 2, y = levY + levW / 2 + 60;
            r2.innerBloks.push_back(innerBlok({left, y, mid - g / 2 - left, 64}));
            r2.innerBloks.push_back(innerBlok({mid + g / 2, y, right - mid - g / 2, 64}));
            if (c.inGap) {
                xblok o = makeBlokGenNoRecNoCntr();
                o.name = c.inGap;
                o.solid = true;
                o.rec = {mid - 16, y + 16, 32, 32};
                r2.etc.push_back(o);
            }
        }
        const xreachmap m = reachfromstart();
        EXPECT_TRUE(reaches(m, 1, farEnd)) << "the middle room";
        const Rectangle below{levX + levW / 2 - 24, levY + levW - 100, 48, 48};
        EXPECT_EQ(reaches(m, 2, below), c.reached);
        EXPECT_FALSE(reaches(m, 2, Rectangle{levX - 200, levY, 10, 10})) << "nothing outside the room";
    }
}

// When the drawn room cannot be walked to, the exit goes where the hero can
// walk; it is still never room 0 nor the shop room.
TEST(Reach, ExitIsAlwaysPlacedWhereTheHeroCanWalk) {
    for (uint64_t seed = 1; seed <= 30; seed++) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        threeRooms(seed);
        // Room 2's door square is filled: nobody gets in.
        level[2].innerBloks.push_back(innerBlok({levRecInner.x, levY + levW / 2 - 80, 96, 160}));
        makeexit();
        ASSERT_EQ(exitRoomNum, 1);
        int64_t exits = 0;
        for (const xroom& r : level) exits += countNamed(r, "exit");
        EXPECT_EQ(exits, 1);
        EXPECT_TRUE(level[1].exit);
        EXPECT_FALSE(level[2].exit);

        // With room 1 as the shop, no allowed room is walkable: the exit still exists.
        threeRooms(seed);
        shopRoomNum = 1;
        makeexit();
        EXPECT_EQ(exitRoomNum, 2);
        EXPECT_EQ(countNamed(level[2], "exit"), 1);
    }
}

// Room 1 walled in but for a pocket at its left door, too small for the
// exit's spaced search, and room 2 closed: every drawn spot is out of reach,
// so the exit goes on a spot the hero walks to, never on a doorway, where
// coming in through the door would end the level at once.
TEST(Reach, TheFallbackExitKeepsOffTheDoorways) {
    for (uint64_t seed = 1; seed <= 40; seed++) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        threeRooms(seed);
        const Rectangle in = levRecInner;
        const float mid = levY + levW / 2, right = in.x + in.width, bottom = in.y + in.height;
        const float pocketRight = levX + 180;
        xroom& r1 = level[1];
        r1.innerBloks.push_back(innerBlok({in.x, in.y, in.width, mid - 70 - in.y}));
        r1.innerBloks.push_back(innerBlok({in.x, mid + 70, in.width, bottom - mid - 70}));
        r1.innerBloks.push_back(innerBlok({pocketRight, mid - 70, right - pocketRight, 140}));
        level[2].innerBloks.push_back(innerBlok(in));
        makeexit();
        ASSERT_EQ(exitRoomNum, 1);
        ASSERT_EQ(countNamed(r1, "exit"), 1);
        Rectangle exitRec{};
        for (const xblok& b : level[1].etc)
            if (b.name == "exit") exitRec = b.rec;
        EXPECT_TRUE(reaches(reachfromstart(), 1, exitRec)) << "the hero can walk to it";
        EXPECT_FALSE(touchesDoor(level[1], exitRec)) << "on a doorway";
    }
}

// ---- the walk

void walkWorld() {
    threeRooms(9);
    makeplayer();
    roomNum = 0;
    pl.cnt = cnt;
    upPlayerRec();
    frames = 1;
}

xblok object(const std::string& name, Rectangle rec) {
    xblok b = makeBlokGenNoRecNoCntr();
    b.name = name;
    b.rec = rec;
    b.cnt = {rec.x + rec.width / 2, rec.y + rec.height / 2};
    return b;
}

Rectangle onHero() { return pl.crec; }

TEST(ObjectWalk, TouchPicksUpItemsAndPaysGemsOnce) {
    walkWorld();
    xblok gem = object("gem", onHero());
    gem.numCoins = 9;
    xblok axe, potion;
    ASSERT_TRUE(makeitembyname("throwing axe", pl.cnt, axe));
    ASSERT_TRUE(makeitembyname("health potion", pl.cnt, potion));
    level[0].etc = {gem, axe, potion};
    pl.coins = 3;
    drawUpEtc();
    EXPECT_EQ(pl.coins, 3 + 9) << "a gem pays exactly its coins";
    ASSERT_EQ(inven.size(), 2u) << "both items under the hero, in list order";
    EXPECT_EQ(inven[0].name, "throwing axe");
    EXPECT_EQ(inven[1].name, "health potion");
    for (const xblok& b : level[0].etc) EXPECT_FALSE(b.onoff);
    ASSERT_FALSE(txtSoldlist.empty());
    EXPECT_EQ(txtSoldlist.back().txt, "jackpot");

    drawUpEtc();
    EXPECT_EQ(pl.coins, 12) << "paid once";
    EXPECT_TRUE(level[0].etc.empty()) << "picked-up objects leave the list";
}

TEST(ObjectWalk, ChestOpensFromTheActionSquareWithAKeyOnly) {
    walkWorld();
    const float s = bsU / 2 + bsU2;
    // Beside the hero: inside the action square's reach, clear of his body.
    const Rectangle beside{pl.arec.x + pl.arec.width + 4, pl.cnt.y - s / 2, s, s};
    xblok chest = object("chest", beside);
    chest.crec = {beside.x - 8, beside.y - 8, beside.width + 16, beside.height + 16};
    chest.img = etc[23];
    ASSERT_TRUE(CheckCollisionRecs(pl.arec, chest.crec));
    ASSERT_FALSE(CheckCollisionRecs(pl.crec, chest.rec));

    // Without a key: "locked", at most once per three seconds.
    level[0].etc = {chest};
    drawUpEtc();
    ASSERT_EQ(gametxt.size(), 1u);
    EXPECT_EQ(gametxt[0].txt, "locked");
    for (int i = 0; i < 60; i++) {
        frames++;
        drawUpEtc();
    }
    EXPECT_EQ(gametxt.size(), 1u);
    EXPECT_FALSE(level[0].etc[0].onoffswitch);

    // Out of the action square, a key does nothing.
    mods.key = true;
    mods.keyN = 2;
    level[0].etc[0].crec.x += 200;
    level[0].etc[0].rec.x += 200;
    drawUpEtc();
    EXPECT_FALSE(level[0].etc[0].onoffswitch);
    EXPECT_EQ(mods.keyN, 2);

    // In reach: one key, one gem above the chest, and the lid opens over 12 frames.
    level[0].etc[0] = chest;
    drawUpEtc();
    EXPECT_TRUE(level[0].etc[0].onoffswitch);
    EXPECT_EQ(mods.keyN, 1);
    EXPECT_TRUE(mods.key) << "a key is left";
    ASSERT_EQ(countNamed(level[0], "gem"), 1);
    const xblok& gem = level[0].etc[1];
    EXPECT_GE(gem.numCoins, 5);
    EXPECT_LE(gem.numCoins, 12);
    EXPECT_FLOAT_EQ(gem.cnt.y, chest.cnt.y - bsU2);
    for (int i = 0; i < 30; i++) {
        frames++;
        drawUpEtc();
    }
    EXPECT_EQ(mods.keyN, 1) << "a chest mid-opening or open takes no second key";
    EXPECT_EQ(countNamed(level[0], "gem"), 1);
    EXPECT_FLOAT_EQ(level[0].etc[0].img.x, etc[23].x + 2 * kChestFrameStep) << "open: the third picture";
}

TEST(ObjectWalk, BreakingNeedsTheSwingAndAnAppendedItemActsAtOnce) {
    walkWorld();
    const Rectangle near{pl.cnt.x + 30, pl.cnt.y - 12, 24, 24};
    xblok barrel = object("oilbarrel", near);
    barrel.solid = true;
    xblok blok = object("powerupBlok", Rectangle{pl.cnt.x - 54, pl.cnt.y - 12, 24, 24});
    blok.solid = true;
    level[0].etc = {barrel, blok};
    ASSERT_TRUE(CheckCollisionRecs(pl.atkrec, barrel.rec));
    ASSERT_TRUE(CheckCollisionRecs(pl.atkrec, blok.rec));

    pl.atk = false;
    drawUpEtc();
    EXPECT_TRUE(level[0].etc[0].onoff);
    EXPECT_TRUE(level[0].etc[1].onoff);
    EXPECT_EQ(level[0].etc.size(), 2u);

    pl.atk = true;
    drawUpEtc();
    EXPECT_FALSE(level[0].etc[0].onoff);
    EXPECT_FALSE(level[0].etc[1].onoff);
    ASSERT_EQ(level[0].etc.size(), 3u) << "the block's item joined the list";
    EXPECT_TRUE(isitemname(level[0].etc[2].name));
    EXPECT_FALSE(fx.empty()) << "the barrel's fires";
}

// A power-up block or barrel already broken (switched off, waiting for the
// walk to tidy it away) is not broken again by a later hit: one item, one
// burst, one sound, whatever hits it second.
TEST(ObjectWalk, ABrokenObjectIsNotBrokenAgain) {
    struct Case {
        const char* what;
        // Arms the hits on an object standing at rec; returns the frames to run.
        int (*arm)(Rectangle rec);
    };
    const Case cases[] = {
        {"two arrows of a switch row, a lane each side of its middle",
         [](Rectangle r) {
             // Arrows 32 pixels apart, as a switch row fires them, flying down.
             const float mid = r.x + r.width / 2, above = r.y - 20;
             makeProjectileEnemy(2, Vector2{mid - bsU, above});
             makeProjectileEnemy(2, Vector2{mid + bsU, above});
             return 1;
         }},
        {"a blade flying into it after the sword",
         [](Rectangle r) {
             pl.atk = true;
             pl.atkrec = Rectangle{r.x - 4, r.y - 4, r.width + 8, r.height + 8};
             xblok blade = object("blades", Rectangle{r.x + r.width + 2, r.y, 40, 40});
             blade.onoff = true;
             blade.vel = 4;
             blade.velX = -4;
             level[0].etc.push_back(blade);  // after the object: it moves later in the walk
             return 1;
         }},
        {"a shot after the walk, then an arrow before the next walk",
         [](Rectangle r) {
             xproj shot;
             shot.name = "fireball";
             shot.onoff = true;
             shot.dmg = 1;
             shot.cnt = centreOf(r);
             shot.rec = Rectangle{shot.cnt.x - 8, shot.cnt.y - 8, 16, 16};
             plProj.push_back(shot);
             // Its box reaches the object in the second frame's enemy pass.
             makeProjectileEnemy(2, Vector2{r.x + r.width / 2, r.y - 28});
             return 2;
         }},
    };
    for (const char* kind : {"powerupBlok", "oilbarrel"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind) + ": " + c.what);
            walkWorld();
            pause = false;
            pl.atk = false;
            // Well away from the hero, in the room's upper left.
            const float side = std::string(kind) == "oilbarrel" ? bsU2 : bsU * 1.5f;
            const Rectangle at{levRecInner.x + 120, levRecInner.y + 120, side, side};
            xblok o = object(kind, at);
            o.solid = true;
            level[0].etc = {o};
            sfxPlayed.clear();
            fx.clear();
            // One frame more: what the walk broke waits for the next walk's tidy-up.
            const int n = c.arm(at) + 1;
            for (int f = 0; f < n; f++) {
                frames++;
                drawcam();
            }
            EXPECT_EQ(countNamed(level[0], kind), 0) << "broken and tidied away";
            const int64_t items = std::count_if(level[0].etc.begin(), level[0].etc.end(),
                                                [](const xblok& b) { return isitemname(b.name); });
            const int64_t bursts = std::count_if(fx.begin(), fx.end(), [](const xfx& e) { return e.name == "fxBarrel"; });
            if (std::string(kind) == "powerupBlok") {
                EXPECT_EQ(items, 1);
                EXPECT_EQ(bursts, 1);
                EXPECT_EQ(countSfx(6), 1);
            } else {
                EXPECT_EQ(items, 0);
                EXPECT_EQ(countSfx(10), 1) << "one burning";
                EXPECT_EQ(countSfx(5), 1);
            }
        }
    }
}

TEST(ObjectWalk, SwitchTypesAndTheCoinSwitchPaysOnePerPress) {
    walkWorld();
    struct Case {
        int64_t type;
        bool* flag;
    };
    bool sink = false;
    const Case cases[] = {{2, &night}, {3, &flipcam}, {4, &shader2on}, {5, &shader3on}, {1, &sink}};
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        xblok sw = object("switch", onHero());
        sw.numType = c.type;
        sw.img = etc[21];
        sw.onoffswitch = true;
        level[0].etc = {sw};
        const bool before = *c.flag;
        drawUpEtc();
        EXPECT_FALSE(level[0].etc[0].onoffswitch);
        EXPECT_TRUE(sameRec(level[0].etc[0].img, etc[22]));
        if (c.type != 1) EXPECT_NE(*c.flag, before);
        if (c.type == 3) EXPECT_EQ(cam2.rotation, 180.f);
        // Standing on it: no second press for two seconds.
        for (int i = 0; i < 119; i++) drawUpEtc();
        if (c.type != 1) EXPECT_NE(*c.flag, before);
        drawUpEtc();
        if (c.type != 1) EXPECT_EQ(*c.flag, before);
    }
    EXPECT_FALSE(shader2on && shader3on) << "grey scale and outline exclude each other";

    xblok coins = object("switch", onHero());
    coins.numType = 6;
    coins.numCoins = 3;
    level[0].etc = {coins};
    pl.coins = 0;
    for (int press = 1; press <= 5; press++) {
        drawUpEtc();
        EXPECT_EQ(pl.coins, std::min(press, 3)) << "press " << press;
        level[0].etc[0].timer = 0;  // as if two seconds had passed
    }
    EXPECT_EQ(level[0].etc[0].numCoins, 0);
}

TEST(ObjectWalk, TouchingTheExitBuildsTheNextLevelAfterTheWalk) {
    walkWorld();
    xblok potion;
    ASSERT_TRUE(makeitembyname("health potion", pl.cnt, potion));
    level[0].etc = {potion, object("exit", onHero())};
    drawUpEtc();
    ASSERT_EQ(inven.size(), 1u) << "an item earlier in the list is still picked up";
    EXPECT_EQ(levelnum, 2);
    EXPECT_TRUE(nextlevelscreen);
    EXPECT_TRUE(pause);
    EXPECT_FALSE(exited);
    EXPECT_GE(level.size(), 7u);
    EXPECT_EQ(roomNum, 0);
}

TEST(FloatingTexts, PlacesColoursAndCoins) {
    freshWorldWithSprites(1);
    txtHere("poisoned", Rectangle{100, 200, 72, 72});
    txtHere("locked", Rectangle{100, 200, 40, 40});
    ASSERT_EQ(gametxt.size(), 2u);
    const Color g = GREEN;
    EXPECT_TRUE(gametxt[0].col.r == g.r && gametxt[0].col.g == g.g && gametxt[0].col.b == g.b);
    EXPECT_TRUE(gametxt[1].col.r == 255 && gametxt[1].col.g == 255 && gametxt[1].col.b == 255);
    EXPECT_EQ(gametxt[0].y, 180) << "20 pixels above the rectangle";

    // A poisoning shows "poisoned" over the hero's 72-pixel drawing square.
    gametxt.clear();
    makeplayer();
    ASSERT_TRUE(poisonPL());
    ASSERT_EQ(gametxt.size(), 1u);
    EXPECT_EQ(gametxt[0].txt, "poisoned");
    EXPECT_EQ(gametxt[0].y, static_cast<int32_t>(pl.rec.y - 20));
    EXPECT_FALSE(poisonPL()) << "no second text while poisoned";
    EXPECT_EQ(gametxt.size(), 1u);

    pl.coins = 0;
    txtAddCoin();
    txtAddCoinMulti();
    txtSold("axe");
    txtCompanion("mr alien");
    EXPECT_EQ(pl.coins, 2) << "one coin each from the two coin texts, none from the others";
    ASSERT_EQ(txtSoldlist.size(), 4u);
    EXPECT_EQ(txtSoldlist[2].txt, "axe max");
    EXPECT_EQ(txtSoldlist[2].txt2, "extra sold");
    EXPECT_EQ(txtSoldlist[3].txt, "1 companion");
    EXPECT_EQ(txtSoldlist[3].txt2, "allowed");
    // Notes of one frame never cover one another: the first starts at the
    // spot, each later one just under the one before, waiting unseen.
    int32_t below = static_cast<int32_t>(levW + levY) - 80;
    for (const xtxt& t : txtSoldlist) {
        EXPECT_EQ(t.x, static_cast<int32_t>(levW + levX) + 16);
        EXPECT_EQ(t.y, below) << t.txt;
        below = t.y + (t.txt2.empty() ? 20 : 40) + 5;
    }
    // Side notes rise a pixel a frame and are shown on 101 frames from the
    // spot, then leave; the last waited its way up to the spot first.
    const int32_t y0 = txtSoldlist[0].y;
    const int32_t wait = txtSoldlist.back().y - y0;
    auto anyOn = [] { return std::any_of(txtSoldlist.begin(), txtSoldlist.end(), [](const xtxt& t) { return t.onoff; }); };
    int shown = 0;
    while (anyOn() && shown < 400) {
        uptxtSoldlist();
        shown++;
        if (shown == 10) {
            EXPECT_EQ(txtSoldlist[0].y, y0 - 10);
            EXPECT_FLOAT_EQ(txtSoldlist.back().fade, 1.0f) << "a waiting note does not fade";
        }
    }
    EXPECT_EQ(shown, wait + 101);
    for (int i = 0; i < 4; i++) uptxtSoldlist();
    EXPECT_TRUE(txtSoldlist.empty());
}

}  // namespace

}  // namespace qh

namespace qh {

// What changes the game is named over the hero (or the barrel) as it happens:
// the picture switches each way, the first burning barrel of a run only once.
TEST(FloatingTexts, NameWhatChangesTheGame) {
    walkWorld();
    struct Case {
        int64_t type;
        const char* on;
        const char* off;
    };
    for (const Case& c : {Case{4, "grey view on", "grey view off"}, Case{5, "outline view on", "outline view off"}}) {
        for (const char* want : {c.on, c.off}) {
            gametxt.clear();
            xblok sw = object("switch", onHero());
            sw.numType = c.type;
            sw.img = etc[21];
            level[0].etc = {sw};
            drawUpEtc();
            ASSERT_EQ(gametxt.size(), 1u) << want;
            EXPECT_EQ(gametxt[0].txt, want);
        }
    }

    gametxt.clear();
    oilBurnTold = false;
    for (int n = 0; n < 2; n++) {
        xblok barrel = object("oilbarrel", Rectangle{pl.cnt.x + 30, pl.cnt.y - 12, 24, 24});
        barrel.solid = true;
        level[0].etc = {barrel};
        pl.atk = true;
        drawUpEtc();
        ASSERT_FALSE(level[0].etc[0].onoff) << "barrel " << n << " burst";
    }
    ASSERT_EQ(gametxt.size(), 1u) << "only the first burning barrel of the run is named";
    EXPECT_EQ(gametxt[0].txt, "burning oil - keep clear");
    restartgame();
    EXPECT_FALSE(oilBurnTold) << "a new run names it again";

    gametxt.clear();
    xblok fish;
    ASSERT_TRUE(makeitembyname("fish", cnt, fish));
    collectItem(fish);
    ASSERT_EQ(gametxt.size(), 1u);
    EXPECT_EQ(gametxt[0].txt, "the flood is rising");
}

}  // namespace qh
