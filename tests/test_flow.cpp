/*
 * Tests of the screens that end or pause a run: death, best times, victory, next level, the
 * restart that follows them, and the precedence and pause of the world frame. Each test builds a
 * FlowWorld, which resets all state, scripts the input and points the best-times file at a
 * temporary directory, then undoes the last two when it goes out of scope. Input is fed one frame
 * at a time through key, pad or idle, each followed by a call to the screen's draw function, so
 * frame counts in the expectations are exact. dieNow puts a fresh run into the death state that
 * the death-screen tests start from.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "game/controls.hpp"
#include "game/frame.hpp"
#include "game/helpers.hpp"
#include "game/input.hpp"
#include "game/state.hpp"
#include "player/damage.hpp"
#include "screens/besttimes.hpp"
#include "screens/overlays.hpp"
#include "screens/flow.hpp"
#include "screens/world.hpp"
#include "dungeon/level.hpp"
#include "enemies/bosses.hpp"
#include "enemies/spawn.hpp"
#include "game/atlas.hpp"
#include "player/player.hpp"

namespace qh {

namespace {

// Per-test world whose constructor order matters: resetState comes first so nothing from an
// earlier test survives, and inputUseScript comes before idle so the empty first frame is the
// scripted one.
struct FlowWorld {
    // Initialised before the constructor body changes timesPath, so it holds the path in use
    // before the test; the destructor puts it back.
    std::string savedPath = timesPath;
    // Named after the process id, so separate test processes never share it; removed with its
    // contents by the destructor.
    std::filesystem::path dir;
    explicit FlowWorld(uint64_t seed) {
        resetState();
        init();
        setScreenSize(1280, 720);
        cams();
        seedRandom(seed);
        makeflowscreens();
        inputUseScript(true);
        idle();
        // restartgame and the best-times screen must never touch the real file.
        dir = std::filesystem::temp_directory_path() / ("qh_flow_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        timesPath = (dir / "sc.000").string();
    }
    ~FlowWorld() {
        // Input goes back to its normal source before the path is restored and the directory
        // deleted.
        inputReset();
        timesPath = savedPath;
        std::filesystem::remove_all(dir);
    }
    // The counter is static, so it keeps rising across every FlowWorld and test; each scripted
    // frame gets a new number, starting at 1.
    static void frame(InputFrame f) {
        static int64_t n = 0;
        inputSetScriptFrame(f);
        inputBeginFrame(++n);
    }
    static void idle() { frame(InputFrame{}); }
    // The key is both pressed and down, so it counts as a fresh press and as held on this frame.
    static void key(int k) {
        InputFrame f;
        f.keysPressed = {k};
        f.keysDown = {k};
        frame(f);
    }
    // padPresent is set so the button is read as coming from a connected pad.
    static void pad(int b) {
        InputFrame f;
        f.padPresent = true;
        f.padPressed = {b};
        f.padDown = {b};
        frame(f);
    }
};

// The player of a fresh start, dying from one point of damage.
void dieNow() {
    // One hit point and both grace timers at 0 make sure the hit lands and kills. ASSERT_TRUE in
    // this void helper returns only from the helper, so the calling test goes on even if it fails.
    pl.hp = 1;
    pl.hppause = 0;
    startdmgT = 0;
    level.assign(1, xroom{});
    roomNum = 0;
    hitPL(0, 2);
    ASSERT_TRUE(died);
}

}  // namespace

// A press still held from the fight does not skip the screen: Space and the
// pad's A count only after the guard.
TEST(DeathScreen, SpaceOrButtonSevenEndItOnlyAfterTheGuard) {
    // The first pass uses the keyboard's Space; the second uses the pad's bottom face button.
    for (int which = 0; which < 2; which++) {
        FlowWorld w(1);
        dieNow();
        auto press = [&] {
            if (which == 0) w.key(KEY_SPACE);
            else w.pad(GAMEPAD_BUTTON_RIGHT_FACE_DOWN);
        };
        int frames = 0;
        // The cap of 100 frames stops a screen that never ends from hanging the test.
        while (died && frames < 100) {
            press();
            drawDied();
            frames++;
        }
        // The button is pressed on every frame from the first, so the count equals the frame on
        // which the guard first lets a press through.
        EXPECT_EQ(frames, endScreenGuard()) << which;
        EXPECT_GE(endScreenGuard(), fps / 4) << "long enough for a held key to be let go";
        EXPECT_FALSE(died) << which;
        EXPECT_TRUE(timeson) << which;
        EXPECT_EQ(besttimesT, fps) << which;
        EXPECT_TRUE(pause) << "the best-times screen follows, still paused";
    }
}

// The end screens show the run's own result: kept as state when it ends.
TEST(EndScreens, TheRunsResultLevelTimeAndPlace) {
    struct Case {
        const char* what;
        bool win;
        int64_t level, mins, secs;
        bool practice;
        // expected
        int64_t place;
        const char* line;
    };
    // Against the times 100, 150, 250, 300 and 310 seconds: 01:30 is 90 and takes place 0. 03:20
    // is 200, which falls between 150 and 250, so it takes place 2. 05:00 equals 300 at index 3
    // and goes after it, to 4. 09:59 is 599, slower than all five, so its place is -1.
    const Case cases[] = {
        {"death on level 3", false, 3, 4, 12, false, -1, "you died on level 3 after 04:12"},
        {"a win faster than every time", true, 6, 1, 30, false, 0, "you won in 01:30"},
        {"a win among the times", true, 6, 3, 20, false, 2, "you won in 03:20"},
        {"a win equal to a time takes the place after it", true, 6, 5, 0, false, 4, "you won in 05:00"},
        {"a win slower than every time", true, 6, 9, 59, false, -1, "you won in 09:59"},
        {"a practice win never enters", true, 6, 1, 0, true, -1, "you won in 01:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FlowWorld w(20);
        times = {100, 150, 250, 300, 310};
        levelnum = c.level;
        mins = c.mins;
        secs = c.secs;
        // A practice run is marked by a non-zero practiceLevel.
        practiceLevel = c.practice ? 1 : 0;
        // bossdeath ends a run as a win; dieNow ends it as a death.
        if (c.win) bossdeath();
        else dieNow();
        EXPECT_EQ(lastRun.result, c.win ? "won" : "died");
        EXPECT_EQ(lastRun.level, c.level);
        EXPECT_EQ(lastRun.secs, c.mins * 60 + c.secs);
        EXPECT_EQ(lastRun.place, c.place);
        EXPECT_EQ(lastRun.practice, c.practice);
        EXPECT_EQ(runResultText(), c.line);
        // The run's seconds are inserted into times at the place reported.
        if (c.place >= 0) EXPECT_EQ(times[static_cast<size_t>(c.place)], c.mins * 60 + c.secs);
        // A new run keeps what the last one came to, for the screens and --state-out.
        restartgame();
        EXPECT_EQ(lastRun.result, c.win ? "won" : "died");
        EXPECT_EQ(lastRun.place, c.place);
    }
}

TEST(EndScreens, PlaceNames) {
    // Places are zero-based; 10, 11 and 12 (the 11th to 13th) take "th", while 20 and 21 take "st"
    // and "nd" again.
    const std::pair<int64_t, const char*> cases[] = {{0, "1st"}, {1, "2nd"}, {2, "3rd"}, {3, "4th"}, {9, "10th"},
                                                     {10, "11th"}, {11, "12th"}, {12, "13th"}, {20, "21st"}, {21, "22nd"}};
    for (const auto& [place, name] : cases) EXPECT_EQ(placeText(place), name);
}

TEST(DeathScreen, TriggerTwelveWorksOnlyAfterThreeSeconds) {
    FlowWorld w(2);
    dieNow();
    // The press comes right after death, before the three-second timer has run out, so the screen
    // stays.
    w.pad(GAMEPAD_BUTTON_RIGHT_TRIGGER_2);
    drawDied();
    EXPECT_TRUE(died);
    // Hold the splat back so that only the timer decides.
    diedscrT = 2;
    // A small square centred on cnt, far below the inner top, so the splat cannot end the screen
    // during these two frames.
    diedRec = Rectangle{cnt.x - bsU, cnt.y - bsU, bsU2, bsU2};
    drawDied();  // 2 -> 1
    EXPECT_TRUE(died);
    drawDied();  // 1 -> 0: now the trigger counts
    EXPECT_FALSE(died);
    EXPECT_TRUE(timeson);
}

// The screen ends after 164 frames. diedscrT starts at 3 * fps and falls by one each frame, so 3 *
// fps - 164 remains.
TEST(DeathScreen, EndsByItselfWhenTheSplatReachesTheInnerTop) {
    FlowWorld w(3);
    dieNow();
    int frames = 0;
    while (died && frames < 1000) {
        drawDied();
        frames++;
    }
    EXPECT_EQ(frames, 164);
    EXPECT_LE(diedRec.y, levRecInner.y);
    EXPECT_TRUE(timeson);
    EXPECT_EQ(diedscrT, 3 * fps - 164);
}

TEST(BestTimesScreen, AfterARunItIgnoresTheKeyForASecondThenRestarts) {
    FlowWorld w(4);
    times = defaultTimes();
    dieNow();
    levelnum = 3;
    // The guard runs out on idle frames, so the Space that follows is the first press that counts.
    for (int i = 0; i < endScreenGuard(); i++) {
        w.idle();
        drawDied();
    }
    w.key(KEY_SPACE);
    drawDied();
    ASSERT_TRUE(timeson);
    int shown = 0;
    while (timeson && shown < 200) {
        w.key(KEY_SPACE);  // Space pressed again on every frame
        drawTimes();
        shown++;
    }
    // besttimesT was set to fps when the death screen ended, so Space is ignored for that many
    // frames before it restarts the run.
    EXPECT_EQ(shown, fps);
    EXPECT_EQ(levelnum, 1);
    EXPECT_TRUE(intro);
    EXPECT_TRUE(introcount);
    EXPECT_EQ(times, defaultTimes()) << "a restart keeps the best times";
}

// Opened from the options menu, the screen closes without a restart: levelnum stays at 4 and no
// intro starts.
TEST(BestTimesScreen, FromTheMenuItOnlyCloses) {
    FlowWorld w(5);
    optionson = true;
    timeson = true;
    besttimesT = 0;
    levelnum = 4;
    w.pad(GAMEPAD_BUTTON_RIGHT_TRIGGER_2);
    drawTimes();
    EXPECT_FALSE(timeson);
    EXPECT_TRUE(optionson);
    EXPECT_EQ(levelnum, 4);
    EXPECT_FALSE(intro);
}

TEST(BestTimesScreen, EscapeAfterARunAlsoStartsANewOne) {
    FlowWorld w(12);
    timeson = true;
    // Escape is handled by inp, not by drawTimes, and it restarts the run with the same 7 * fps
    // grace that restartgame sets.
    besttimesT = fps;  // Escape does not wait for the guard
    pause = true;
    levelnum = 5;
    w.key(KEY_ESCAPE);
    inp();
    EXPECT_FALSE(timeson);
    EXPECT_EQ(levelnum, 1);
    EXPECT_TRUE(intro);
    EXPECT_EQ(startdmgT, 7 * fps);
}

TEST(VictoryScreen, CannotBeSkippedDuringItsDelaysThenEndsByTimer) {
    FlowWorld w(6);
    endgame = true;
    shaderon = true;
    // 29 frames leave endPauseT at 1; the 30th frame takes it to 0.
    endPauseT = 30;
    keypressT = 0;
    const float bottom = levRec.y + levRec.height;
    EXPECT_EQ(endmascotrec.y, bottom);
    w.key(KEY_SPACE);
    for (int i = 0; i < 29; i++) drawEndGame();
    EXPECT_TRUE(endgame) << "Space during the final delay does nothing";
    EXPECT_TRUE(pause);
    EXPECT_FALSE(pictureGlow()) << "the victory screen is shown plain";
    EXPECT_TRUE(shaderon) << "the player's own setting is kept";
    // Over 29 frames the mascot rose 58 pixels, that is 2 a frame.
    EXPECT_EQ(endmascotrec.y, bottom - 58);

    keypressT = 5;
    drawEndGame();  // the final delay runs out on this frame
    EXPECT_EQ(endPauseT, 0);
    EXPECT_TRUE(endgame) << "a recent sword press still holds it";

    keypressT = 0;
    w.idle();
    int more = 0;
    while (endgame && more < 1000) {
        drawEndGame();
        more++;
    }
    // The 30 delay frames and the frames counted here add up to the 5 * fps that endgameT starts
    // from; afterwards endgameT is back at 5 * fps for the next victory.
    EXPECT_EQ(30 + more, 5 * fps) << "ends with its timer, without a key";
    EXPECT_EQ(endmascotrec.y, bottom) << "back below the room for the next victory";
    EXPECT_EQ(endgameT, 5 * fps);
    EXPECT_TRUE(intro);
    EXPECT_EQ(levelnum, 1);
}

TEST(VictoryScreen, MascotStopsAMarginAboveTheRoomsBottom) {
    FlowWorld w(7);
    endgame = true;
    endgameT = 5 * fps;
    endPauseT = 5 * fps;  // keep it on screen
    // endPauseT stays above zero for the whole loop, so the screen cannot end while the mascot
    // rises to its stop.
    for (int i = 0; i < 5 * fps - 1; i++) drawEndGame();
    EXPECT_FLOAT_EQ(endmascotrec.y + endmascotrec.height, levRec.y + levRec.height - bsU2);
}

TEST(VictoryScreen, KeyEndsItOnceTheDelaysAreOver) {
    FlowWorld w(8);
    endgame = true;
    w.pad(GAMEPAD_BUTTON_RIGHT_TRIGGER_2);
    drawEndGame();
    EXPECT_FALSE(endgame);
    EXPECT_TRUE(intro);
}

TEST(NextLevelScreen, IgnoresKeysForOneSecondThenSpaceResumesPlay) {
    FlowWorld w(9);
    nextlevelscreen = true;
    // Space is ignored for fps frames; the frame after them ends the screen and sets a 5 * fps
    // grace.
    nextlevelT = fps;
    pause = true;
    levelnum = 2;
    useController = true;
    w.key(KEY_SPACE);
    for (int i = 0; i < fps; i++) drawnextlevelscreen();
    EXPECT_TRUE(nextlevelscreen);
    EXPECT_EQ(startdmgT, 0);
    drawnextlevelscreen();
    EXPECT_FALSE(nextlevelscreen);
    EXPECT_FALSE(pause);
    EXPECT_EQ(startdmgT, 5 * fps);
}

TEST(NextLevelScreen, GamepadButtonsCountOnlyWithTheControllerInUse) {
    // Without the controller in use the pad button is ignored and the screen stays; startdmgT is
    // set either way.
    for (bool controller : {false, true}) {
        FlowWorld w(10);
        nextlevelscreen = true;
        pause = true;
        nextlevelT = 0;
        useController = controller;
        w.pad(GAMEPAD_BUTTON_RIGHT_FACE_DOWN);
        drawnextlevelscreen();
        EXPECT_EQ(nextlevelscreen, !controller);
        EXPECT_EQ(startdmgT, 5 * fps) << "the grace is set while waiting";
    }
}

// Nearly every part of a run is dirtied here, so the checks below show what restartgame resets and
// what it keeps: the best times stay.
TEST(Restart, ARunStartsOverFromNothing) {
    FlowWorld w(11);
    times = {100, 200};
    levelnum = 4;
    level.assign(5, xroom{});
    level[3].etc.push_back(xblok{});
    level[3].visited = true;
    roomNum = 3;
    pl.hp = 0;
    pl.coins = 120;
    pl.armor = 2;
    pl.armorMax = 3;
    pl.poison = true;
    pl.revived = true;
    pl.atk = true;
    pl.escape = true;
    pl.cnt = Vector2{10, 10};
    mods.fireball = true;
    mods.fireballN = 4;
    mods.axeT = 9;
    mods.medikit = true;
    inven.push_back(xblok{});
    fx.push_back(xfx{});
    plProj.push_back(xproj{});
    enProj.push_back(xproj{});
    airstrikeOn = true;
    airstrikeT = 40;
    flipcam = true;
    cam2.rotation = 180;
    night = true;
    shader2on = true;
    shader3on = true;
    floodRec.y = 100;
    pause = true;

    restartgame();

    EXPECT_EQ(pl.coins, 0);
    EXPECT_EQ(pl.armor, 0);
    EXPECT_EQ(pl.armorMax, 0);
    EXPECT_EQ(pl.hp, 5);
    EXPECT_FALSE(pl.poison || pl.revived || pl.atk || pl.escape);
    EXPECT_EQ(pl.cnt.x, cnt.x);
    EXPECT_EQ(pl.cnt.y, cnt.y);
    EXPECT_TRUE(inven.empty());
    EXPECT_FALSE(mods.fireball || mods.medikit);
    EXPECT_EQ(mods.fireballN, 0);
    EXPECT_EQ(mods.axeT, 0);
    EXPECT_TRUE(fx.empty() && plProj.empty() && enProj.empty());
    EXPECT_FALSE(airstrikeOn);
    EXPECT_EQ(airstrikeT, 0);
    EXPECT_FALSE(flipcam || night || shader2on || shader3on);
    EXPECT_EQ(cam2.rotation, 0);
    // The flood's rectangle goes back to its start below the screen, at scrHF32 + bsU.
    EXPECT_EQ(floodRec.y, scrHF32 + bsU);
    EXPECT_EQ(levelnum, 1);
    EXPECT_EQ(roomNum, 0);
    // A new level is built, with at least 7 rooms, and play starts in room 0, marked visited.
    EXPECT_GE(level.size(), 7u);
    EXPECT_TRUE(level[0].visited);
    EXPECT_TRUE(intro);
    EXPECT_TRUE(introcount);
    EXPECT_EQ(introT3, 3 * fps);
    EXPECT_EQ(startdmgT, 7 * fps);
    EXPECT_TRUE(pause) << "the countdown's end clears it";
    EXPECT_EQ(times, (std::vector<int64_t>{100, 200}));
}

}  // namespace qh

namespace qh {

// drawcam shows one world-space screen at a time; with several flags set the
// highest in order wins: options, best times, victory, next level, death.
TEST(WorldFrame, OneScreenWinsInItsOrder) {
    // Bits in order of precedence, lowest first; all 31 non-empty combinations are tried.
    enum { Options = 1, Times = 2, Victory = 4, Next = 8, Died = 16 };
    for (int flags = 1; flags < 32; flags++) {
        SCOPED_TRACE(flags);
        FlowWorld w(4);
        optionson = flags & Options;
        timeson = flags & Times;
        endgame = flags & Victory;
        nextlevelscreen = flags & Next;
        died = flags & Died;
        pause = true;
        // Each timer starts at 10, so any change shows that its screen ran this frame.
        besttimesT = 10;
        endPauseT = 10;
        nextlevelT = 10;
        const Rectangle diedBefore = diedRec;
        drawcam();
        // Each screen leaves its own mark: its timer steps, or the picture grows.
        const bool ranTimes = besttimesT != 10, ranVictory = endPauseT != 10, ranNext = nextlevelT != 10,
                   ranDied = diedRec.width != diedBefore.width;
        // flags & -flags keeps only the lowest set bit: for flags 12 (Victory and Next) it gives
        // 4, so only the victory screen may run.
        const int want = flags & -flags;  // lowest set bit is the highest precedence
        // The menu shows the best times as its own page when they are open.
        EXPECT_EQ(ranTimes, want == Times || (want == Options && (flags & Times)));
        EXPECT_EQ(ranVictory, want == Victory);
        EXPECT_EQ(ranNext, want == Next);
        EXPECT_EQ(ranDied, want == Died);
    }
}

// While paused the room's families neither move nor step their timers.
TEST(WorldFrame, PauseStopsTheWorld) {
    FlowWorld w(9);
    makeimgs();
    makeEnemyTypes();
    levelnum = 1;
    makelevel();
    makeplayer();
    upPlayerRec();
    // The bat is placed by hand in an otherwise empty room, so its rectangle is the only thing the
    // test watches.
    xroom& room = level[static_cast<size_t>(roomNum)];
    room.enemies.clear();
    const float s = enemySize("bat");
    xenemy bat = makeEnemyAt("bat", Rectangle{levRecInner.x + 200, levRecInner.y + 200, s, s});
    // Non-zero speeds, so any frame that is not paused would move it.
    bat.velX = bat.velY = bat.vel = 3;
    room.enemies.push_back(bat);
    const Rectangle start = room.enemies[0].rec;

    pause = true;
    for (int i = 0; i < 30; i++) drawcam();
    EXPECT_EQ(level[static_cast<size_t>(roomNum)].enemies[0].rec.x, start.x);
    EXPECT_EQ(level[static_cast<size_t>(roomNum)].enemies[0].rec.y, start.y);

    pause = false;
    for (int i = 0; i < 30; i++) drawcam();
    const Rectangle after = level[static_cast<size_t>(roomNum)].enemies[0].rec;
    EXPECT_TRUE(after.x != start.x || after.y != start.y) << "the bat flies once the pause ends";
}

}  // namespace qh
