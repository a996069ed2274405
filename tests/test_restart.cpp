/*
 * Checks that restarting the game leaves exactly the state of a freshly started program, using
 * statedump and dumpdiff to compare every recorded value by name. Program points the times and
 * settings files at a temporary folder for this process and restores the real paths when it is
 * destroyed. Its start method builds the program state under a fixed seed and then builds the run
 * from the caller's seed, so two Programs started with the same run seed should agree. Frames are
 * driven by scripted input: each input call advances the input frame number, and frame runs the
 * flow screens, the intro and then the update. Further tests cover practice runs, boss resets,
 * flow-screen key handling and the naming of fields in the dump.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <unistd.h>

#include "combat/lightning.hpp"
#include "combat/projectiles.hpp"
#include "dungeon/level.hpp"
#include "enemies/bosses.hpp"
#include "game/controls.hpp"
#include "game/frame.hpp"
#include "game/helpers.hpp"
#include "game/input.hpp"
#include "game/state.hpp"
#include "game/statedump.hpp"
#include "items/inventory.hpp"
#include "items/items.hpp"
#include "items/shop.hpp"
#include "player/damage.hpp"
#include "player/player.hpp"
#include "screens/besttimes.hpp"
#include "screens/flow.hpp"
#include "screens/overlays.hpp"
#include "screens/settings.hpp"
#include "screens/world.hpp"

namespace qh {

namespace {

// A program started the way the game starts, without window or sound: the
// settings and best times come from a private folder.
struct Program {
    // The real paths are saved here on construction and put back by the destructor.
    std::string savedTimes = timesPath;
    // Only the pointer is saved, since settingsPath holds a C string rather than its own copy.
    const char* savedSettings = settingsPath;
    std::string settingsFile;
    std::filesystem::path dir;
    int64_t inputFrame = 0;

    Program() {
        // The folder name carries the process id, so test processes running at the same time do
        // not share files.
        dir = std::filesystem::temp_directory_path() / ("qh_restart_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        timesPath = (dir / "sc.000").string();
        settingsFile = (dir / "st.000").string();
        // settingsPath now borrows settingsFile's buffer, so settingsFile must stay unchanged
        // while the path is in use.
        settingsPath = settingsFile.c_str();
        // Default best times and the current settings are written so that both files exist in the
        // folder before any start.
        resetState();
        times = defaultTimes();
        savetimes();
        savesettings();
    }
    ~Program() {
        inputReset();
        timesPath = savedTimes;
        settingsPath = savedSettings;
        // The folder is removed only after the real paths have been restored.
        std::filesystem::remove_all(dir);
    }

    // Start-up with the run built from the generator seeded with runSeed.
    void start(uint64_t runSeed, int64_t practice = 0) {
        // State and input are reset first, so nothing from an earlier start or test leaks into
        // this one.
        resetState();
        inputReset();
        inputUseScript(true);
        init();
        setScreenSize(1280, 720);
        // Seed 999 fixes whatever makeprogramstate draws, so only runSeed differs between two
        // Programs.
        seedRandom(999);
        // 0 gives a normal run. A level number gives a practice run that starts on that level.
        practiceLevel = practice;
        makeprogramstate();
        seedRandom(runSeed);
        startrun();
    }

    void input(InputFrame f) {
        inputSetScriptFrame(f);
        // Each scripted frame gets the next, strictly increasing frame number.
        inputBeginFrame(++inputFrame);
    }
    void idle() { input(InputFrame{}); }
    void press(int key) {
        InputFrame f;
        f.keysPressed = {key};
        f.keysDown = {key};
        input(f);
    }

    // The player skips the three title pictures; the countdown begins.
    void skipToCountdown() {
        // At most three presses, stopping as soon as introcount turns on.
        for (int i = 0; i < 3 && !introcount; i++) {
            press(KEY_SPACE);
            upintro();
        }
        ASSERT_TRUE(introcount);
    }

    // What a frame does apart from drawing the room: the flow screens, the
    // intro, then the update.
    void frame() {
        drawscreens();
        if (intro) upintro();
        up();
    }

    // From the countdown to play, then some play without keys.
    void play(int framesOfPlay) {
        // One empty input frame is set, and it stays in force for every later frame, because
        // frame() never changes the input. That releases the Space held during the skip.
        idle();
        while (intro) frame();
        for (int i = 0; i < framesOfPlay; i++) frame();
    }
};

// Hurts the hero until the death screen shows.
void killHero() {
    // Start delay, armour, protection and peace time are zeroed before each hit, so every hitPL
    // call lands. The loop gives up after 20 hits.
    startdmgT = 0;
    pl.armor = 0;
    for (int i = 0; i < 20 && !died; i++) {
        pl.hppause = 0;
        pl.peaceT = 0;
        hitPL(0, 2);
    }
    ASSERT_TRUE(died);
}

// Death screen, best-times screen, then a confirm press restarts; the new
// run is built from the generator seeded with runSeed.
void restartAfterDeath(Program& p, uint64_t runSeed) {
    // The death screen lets a held key go by first.
    p.idle();
    // The death screen must see endScreenGuard keyless frames before it accepts a press.
    for (int i = 0; i < endScreenGuard(); i++) p.frame();
    p.press(KEY_SPACE);
    p.frame();
    ASSERT_FALSE(died);
    // Space moves on from the death screen to the best-times screen.
    ASSERT_TRUE(timeson);
    p.idle();
    while (besttimesT > 0) p.frame();
    // Seeding just before the confirm press makes the new run generate from runSeed, matching what
    // start does for a fresh program.
    seedRandom(runSeed);
    p.press(KEY_ENTER);
    // Only drawscreens is called for the Enter press, without the intro or the update.
    drawscreens();
    ASSERT_FALSE(timeson);
    ASSERT_TRUE(intro);
}

}  // namespace

// Every value a restart leaves must be the value a freshly started program
// holds at the same point (the countdown), whatever the run went through.
// Only what outlives a run may differ.
TEST(Restart, EqualsAFreshStartWhateverTheRunEndedIn) {
    // Carried across runs on purpose: the frame counter, the mouse, the menu
    // blink faders, the best times and the last run's result.
    const std::vector<std::string> carried = {"screen.frames", "screen.mousev2cam", "screen.fadeblink",
                                              "screen.fadeblink2", "screen.fadeblinkon", "screen.fadeblinkon2",
                                              "runstate.times",
                                              // how the last run ended, for the end screens and --state-out
                                              "runstate.lastRun",
                                              // the spin of the coin the HUD, the shop and the bonus game share
                                              "spritestate.coin"};
    struct Case {
        const char* how;
        int64_t practice;
        std::function<void(Program&)> end;
    };
    // nextRun seeds both the fresh program and every restart, so the two worlds must match value
    // for value.
    const uint64_t nextRun = 4242;
    const Case cases[] = {
        {"died poisoned", 0,
         [](Program& p) {
             pl.hp = 1;
             startdmgT = 0;
             pl.hppause = 0;
             // The poison drains the last hit point over the following frames until the hero dies.
             ASSERT_TRUE(poisonPL());
             while (!died) p.frame();
             // Protection is still running at the death, so the restart has to clear it.
             EXPECT_GT(pl.hppause, 0);
         }},
        {"died under water with power-ups", 0,
         [](Program& p) {
             // Power-ups, timers and a slide and swing under way, all set mid-run so the restart
             // must undo each of them.
             mods.flood = true;
             mods.peace = true;
             mods.anchor = true;
             mods.fireball = true;
             mods.fireballN = 2;
             // The flood rectangle covers the whole screen, so the hero is under water and drowns.
             floodRec = Rectangle{0, 0, scrWF32, scrHF32};
             pl.hp = 1;
             startdmgT = 0;
             pl.hppause = 0;
             pl.peaceT = 40;
             anchorT = 30;
             pl.slide = true;
             pl.slideT = 20;
             pl.slideDIR = 2;
             pl.atk = true;
             pl.atkTimer = 12;
             pl.rechargeN = 1;
             // The hero must drown within 400 frames.
             for (int i = 0; i < 400 && !died; i++) p.frame();
             ASSERT_TRUE(died);
             EXPECT_TRUE(pl.underWater);
         }},
        {"died with overlays, texts, snow and a teleport under way", 0,
         [](Program& p) {
             p.frame();
             levMapOn = true;
             invenon = true;
             teleporton = true;
             teleportRoomNum = 3;
             teleportRadius = {100, 36};
             chainLightOn = true;
             chainLightTimer = 9;
             // Floating texts, a sold-item text and snow are all pending when the hero dies.
             gametxt.push_back(xtxt{"+1", "", 10, 10, 1, WHITE, true});
             txtSoldlist.push_back(xtxt{"sold", "axe", 10, 10, 1, WHITE, true});
             snow.push_back(ximg{});
             roomChanged = true;
             roomChangedTimer = 20;
             hpHitY = 12;
             hpHitF = 0.4f;
             shopExitT = 5;
             exited = true;
             killHero();
         }},
        {"died with shots, lightning, planes and bombs under way", 0,
         [](Program& p) {
             p.frame();
             mods.fireball = true;
             mods.fireballN = 8;
             mods.bounceN = 4;
             mods.alien = true;
             mods.airstrike = true;
             mods.axe = true;
             mods.axeT = fps;
             mods.chainlightning = true;
             // Shots, an air strike, a lightning chain and a swing are left in flight when the
             // hero dies.
             makeProjectile("fireball");
             makeProjectile("mralien");
             makeairstrike();
             for (int i = 0; i < 40; i++) drawUpAirStrike();
             chainLightOn = true;
             chainLightTimer = 12;
             chainV2 = {Vector2{400, 300}, Vector2{500, 300}};
             chainLightingSwingOnOff = true;
             for (int i = 0; i < 10; i++) p.frame();
             ASSERT_FALSE(plProj.empty());
             killHero();
         }},
        {"won", 0,
         [](Program& p) {
             p.play(30);
             // A finishing time is recorded into times, which is carried across runs, and then the
             // victory screen is reached.
             minsEND = 3;
             secsEND = 7;
             addtime();
             endgame = true;
             endPauseT = 0;
             keypressT = 0;
             p.idle();
             for (int i = 0; i < 10; i++) p.frame();
             ASSERT_TRUE(endgame);
             // The seed is set before the confirm press, just as restartAfterDeath does.
             seedRandom(4242);
             p.press(KEY_SPACE);
             drawscreens();
             ASSERT_FALSE(endgame);
         }},
        {"died on level 3", 0,
         [](Program& p) {
             // Two advances from level 1 reach level 3.
             makenewlevel();
             makenewlevel();
             // The level screen and the pause are cleared so that play continues at once.
             nextlevelscreen = false;
             pause = false;
             ASSERT_EQ(levelnum, 3);
             p.play(60);
             pl.coins = 40;
             pl.armor = 1;
             pl.armorMax = 2;
             pl.direc = 4;
             killHero();
         }},
        {"died after shopping and a bonus game", 0,
         [](Program& p) {
             // The hero is placed in the shop room and the shop block there is opened.
             roomNum = shopRoomNum;
             for (const xblok& b : level[static_cast<size_t>(shopRoomNum)].etc)
                 if (b.name == "shop") openshop(b);
             ASSERT_TRUE(shopon);
             // With 9 coins, the first Space buys shopitems[0]. Selecting entry 4 and pressing
             // Space then closes the shop.
             pl.coins = 9;
             p.press(KEY_SPACE);
             p.frame();
             ASSERT_TRUE(shopitems[0].shopoff);
             shopnum = 4;
             p.press(KEY_SPACE);
             p.frame();
             ASSERT_FALSE(shopon);
             ASSERT_GT(shopExitT, 0);
             xblok item;
             // Collecting the mario item starts the bonus game after some frames, and frames then
             // run until that game ends.
             ASSERT_TRUE(makeitembyname("mario", pl.cnt, item));
             collectItem(item);
             for (int i = 0; i < 30; i++) p.frame();
             ASSERT_TRUE(marioon);
             while (marioon) p.frame();
             killHero();
         }},
        {"won by the sword in the boss room", 0,
         [](Program& p) {
             // Five advances from level 1 reach level 6, the boss level.
             for (int i = 0; i < 5; i++) makenewlevel();
             nextlevelscreen = false;
             pause = false;
             ASSERT_EQ(levelnum, 6);
             p.play(90);
             xboss& b = bosses[static_cast<size_t>(bossnum)];
             b.hp = 2;
             pl.atk = true;
             pl.atkDMG = 2;
             // The swing's rectangle is the boss's hit rectangle, and its damage of 2 meets a boss
             // at hp 2, so one drawUpBoss ends the game.
             pl.atkrec = b.crec;
             drawUpBoss();
             ASSERT_TRUE(endgame);
             p.idle();
             // After fps + 5 keyless frames the victory screen is still waiting for a key.
             for (int i = 0; i < fps + 5; i++) p.frame();
             ASSERT_TRUE(endgame);
             seedRandom(4242);
             p.press(KEY_SPACE);
             drawscreens();
             ASSERT_FALSE(endgame);
         }},
        {"practice run in the boss room died with the boss hurt", 6,
         [](Program& p) {
             ASSERT_EQ(levelnum, 6);
             p.play(30);
             bosses[static_cast<size_t>(bossnum)].hp = 4;
             killHero();
         }},
        {"practice run at level 3 died", 3,
         [](Program&) {
             ASSERT_EQ(levelnum, 3);
             killHero();
         }},
    };

    // Each case compares a fresh Program with a restarted one, both taken one frame into the
    // countdown.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Program fresh;
        fresh.start(nextRun, c.practice);
        fresh.skipToCountdown();
        fresh.idle();
        fresh.frame();  // one frame of the countdown on both sides
        const xstatedump want = statedump();

        Program p;
        // The restarted program first plays a different run (seed 77) before it ends the way the
        // case says.
        p.start(77, c.practice);
        p.skipToCountdown();
        p.play(120);
        c.end(p);
        // Only a death goes through the death and best-times screens. The won cases have already
        // restarted inside end.
        if (died) restartAfterDeath(p, nextRun);
        ASSERT_TRUE(intro);
        p.idle();
        p.frame();
        const xstatedump got = statedump();

        // dumpdiff ignores the carried names. At most 40 of the differences are printed.
        const std::vector<std::string> diff = dumpdiff(want, got, carried);
        std::string listed;
        for (size_t i = 0; i < diff.size() && i < 40; i++) listed += "\n  " + diff[i];
        EXPECT_TRUE(diff.empty()) << diff.size() << " values differ from a fresh start (fresh / restarted):" << listed;
        EXPECT_GT(got.size(), 1000u) << "the dump holds the whole world";
    }
}

TEST(Restart, APracticeRunStaysAPracticeRun) {
    Program p;
    // A practice run starting on level 4.
    p.start(5, 4);
    ASSERT_EQ(levelnum, 4);
    p.skipToCountdown();
    p.play(30);
    killHero();
    restartAfterDeath(p, 6);
    EXPECT_EQ(levelnum, 4);
    EXPECT_EQ(practiceLevel, 4);
    EXPECT_FALSE(nextlevelscreen);
    // addtime must leave times untouched during practice.
    minsEND = 0;
    secsEND = 1;
    const std::vector<int64_t> before = times;
    addtime();
    EXPECT_EQ(times, before) << "a practice run never enters the best times";
}

TEST(Restart, PracticeSixStartsInTheBossRoom) {
    Program p;
    p.start(5, 6);
    EXPECT_EQ(levelnum, 6);
    // Practice 6 builds a single room holding three bosses, with hp 20 for the chosen one.
    EXPECT_EQ(level.size(), 1u);
    EXPECT_FALSE(nextlevelscreen) << "the intro leads straight into the room";
    ASSERT_EQ(bosses.size(), 3u);
    EXPECT_EQ(bosses[static_cast<size_t>(bossnum)].hp, 20);
}

// Two runs in one program: the second meets its boss fresh, however the
// first run left it (hurt, or dead and gone).
TEST(Restart, TheNextRunMeetsAFreshBoss) {
    for (bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "boss killed" : "boss hurt");
        Program p;
        p.start(12, 6);
        p.skipToCountdown();
        p.play(60);
        xboss& b = bosses[static_cast<size_t>(bossnum)];
        // The boss is hurt or killed, and its timer and position are disturbed, before the hero
        // dies.
        b.hp = killed ? 0 : 3;
        b.off = killed;
        b.timer = 7;
        b.rec.x += 100;
        killHero();
        restartAfterDeath(p, 13);
        ASSERT_EQ(levelnum, 6);
        const xboss& again = bosses[static_cast<size_t>(bossnum)];
        EXPECT_EQ(again.hp, 20);
        EXPECT_FALSE(again.off);
        // The boss timer restarts at 4 * fps.
        EXPECT_EQ(again.timer, 4 * fps);
        for (const xboss& any : bosses) EXPECT_EQ(any.hp, 20) << "every boss waits unhurt";
    }
}

// Each flow screen with each key, for one frame and the frame after: Tab
// and Right Control do nothing, Escape only restarts from the best times,
// Space and Enter confirm, and no press ever swings the sword afterwards.
TEST(FlowScreens, OwnTheirKeysAndAPressActsOnce) {
    enum Screen { Death, BestTimes, NextLevel, Victory };
    enum Result { Stays, ToBestTimes, Restarts, Plays };
    struct Case {
        Screen screen;
        int key;
        Result result;
    };
    // Every pair of screen and key, with the outcome each pair must give.
    const Case cases[] = {
        {Death, KEY_TAB, Stays},           {Death, KEY_RIGHT_CONTROL, Stays},
        {Death, KEY_ESCAPE, Stays},        {Death, KEY_SPACE, ToBestTimes},
        {Death, KEY_ENTER, ToBestTimes},   {BestTimes, KEY_TAB, Stays},
        {BestTimes, KEY_RIGHT_CONTROL, Stays}, {BestTimes, KEY_ESCAPE, Restarts},
        {BestTimes, KEY_SPACE, Restarts},  {BestTimes, KEY_ENTER, Restarts},
        {NextLevel, KEY_TAB, Stays},       {NextLevel, KEY_RIGHT_CONTROL, Stays},
        {NextLevel, KEY_ESCAPE, Stays},    {NextLevel, KEY_SPACE, Plays},
        {NextLevel, KEY_ENTER, Plays},     {Victory, KEY_TAB, Stays},
        {Victory, KEY_RIGHT_CONTROL, Stays}, {Victory, KEY_ESCAPE, Stays},
        {Victory, KEY_SPACE, Restarts},    {Victory, KEY_ENTER, Restarts},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "screen " << c.screen << " key " << c.key);
        Program p;
        p.start(21);
        p.skipToCountdown();
        p.play(10);
        switch (c.screen) {
            case Death:
                killHero();
                // Past the guard that lets a held key go by.
                p.idle();
                for (int i = 0; i < endScreenGuard(); i++) p.frame();
                break;
            case BestTimes:
                // Best times is reached by killing the hero and then switching the flags directly.
                // besttimesT 0 lets a key count at once.
                killHero();
                died = false;
                timeson = true;
                besttimesT = 0;
                break;
            case NextLevel:
                // The game is paused and a new level is made. nextlevelT 0 lets the press be
                // accepted at once.
                pause = true;
                makenewlevel();
                nextlevelT = 0;
                break;
            case Victory:
                endgame = true;
                pause = true;
                endPauseT = 0;
                keypressT = 0;
                break;
        }
        // Saved to check that a key the screen ignores neither opens nor closes the best times.
        const bool wasTimes = timeson;
        p.press(c.key);
        p.frame();
        EXPECT_FALSE(invenon || levMapOn || optionson);
        // When the screen acts on a key, it must consume the press so that nothing later in the
        // same frame sees it.
        EXPECT_FALSE(inKeyPressed(c.key) && c.result != Stays) << "the press is used up by the screen";
        switch (c.result) {
            case Stays:
                EXPECT_TRUE(pause) << "the world stays stopped under the screen";
                EXPECT_TRUE(died || timeson || nextlevelscreen || endgame);
                EXPECT_EQ(timeson, wasTimes);
                break;
            case ToBestTimes:
                EXPECT_FALSE(died);
                EXPECT_TRUE(timeson);
                EXPECT_TRUE(pause);
                break;
            case Restarts:
                EXPECT_FALSE(timeson || endgame || died);
                EXPECT_TRUE(intro);
                EXPECT_TRUE(introcount);
                // introT3 starts at 3 * fps, so a value of at least 3 * fps - 1 allows at most one
                // tick in this frame.
                EXPECT_GE(introT3, 3 * fps - 1) << "at most one countdown step in the same frame";
                EXPECT_EQ(levelnum, 1);
                break;
            case Plays:
                EXPECT_FALSE(nextlevelscreen);
                EXPECT_FALSE(pause);
                break;
        }
        EXPECT_FALSE(pl.atk);
        p.idle();
        p.frame();
        // The next frame is keyless, and the swing must still not start.
        EXPECT_FALSE(pl.atk) << "no sword swing on the frame after";
        EXPECT_EQ(pl.atkTimer, 0);
    }
}

// The statedump names every field: a value changed anywhere in a record shows
// up under its own name.
TEST(StateDump, NamesTheFieldThatDiffers) {
    Program p;
    p.start(3);
    const xstatedump a = statedump();
    size_t r = 0;
    while (r < level.size() && level[r].movBloks.empty()) r++;
    ASSERT_LT(r, level.size());
    level[r].movBloks[0].cnt.x += 1;
    pl.waterT = 9;
    mods.santaT = 4;
    const std::vector<std::string> diff = dumpdiff(a, statedump());
    // Exactly three differences, in this order: the moved block, mods.santaT, then pl.waterT.
    ASSERT_EQ(diff.size(), 3u);
    const std::string moved = "levelstate.level[" + std::to_string(r) + "].movBloks[0].cnt:";
    // rfind(prefix, 0) == 0 holds only when the line starts with the prefix.
    EXPECT_EQ(diff[0].rfind(moved, 0), 0u) << diff[0];
    EXPECT_EQ(diff[1].rfind("playerstate.mods.santaT:", 0), 0u) << diff[1];
    EXPECT_EQ(diff[2].rfind("playerstate.pl.waterT:", 0), 0u) << diff[2];
    // A skipped name hides everything beneath it.
    EXPECT_TRUE(dumpdiff(a, statedump(), {"levelstate.level", "playerstate.mods", "playerstate.pl"}).empty());
    // playerstate.pl.water is only a text prefix of waterT, not a field name, so nothing is
    // skipped.
    EXPECT_EQ(dumpdiff(a, statedump(), {"playerstate.pl.water"}).size(), 3u) << "a skip names whole fields only";
}

}  // namespace qh
