#include "game/frame.hpp"
#include "game/bindings.hpp"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "combat/companions.hpp"
#include "combat/effects.hpp"
#include "dungeon/furnish.hpp"
#include "dungeon/level.hpp"
#include "game/atlas.hpp"
#include "game/atlasload.hpp"
#include "game/audio.hpp"
#include "game/controls.hpp"
#include "game/digest.hpp"
#include "game/files.hpp"
#include "game/helpers.hpp"
#include "game/input.hpp"
#include "game/invariants.hpp"
#include "game/paths.hpp"
#include "game/practice.hpp"
#include "game/quietalsa.hpp"
#include "game/runs.hpp"
#include "game/startreport.hpp"
#include "game/state.hpp"
#include "game/stateout.hpp"
#include "game/suspend.hpp"
#include "game/web.hpp"
#include "items/inventory.hpp"
#include "items/items.hpp"
#include "player/player.hpp"
#include "screens/besttimes.hpp"
#include "screens/fixture.hpp"
#include "screens/flow.hpp"
#include "screens/overlays.hpp"
#include "screens/settings.hpp"
#include "screens/world.hpp"

namespace qh {

bool exitRequested = false;

namespace {
// The system asked the game to quit (SIGTERM, SIGINT): the loop ends after
// the frame in progress and the run is saved as by the exit dialog.
volatile std::sig_atomic_t quitSignal = 0;
void onQuitSignal(int) { quitSignal = 1; }
}  // namespace

void init() {
    introT1 = fps * 2;
    introT2 = fps * 2;
    introT3 = fps * 3;
    units.bsU2 = bsU * 2, units.bsU3 = bsU * 3, units.bsU4 = bsU * 4, units.bsU5 = bsU * 5;
    units.bsU6 = bsU * 6, units.bsU7 = bsU * 7, units.bsU8 = bsU * 8, units.bsU9 = bsU * 9;
    units.bsU10 = bsU * 10, units.bsU11 = bsU * 11, units.bsU12 = bsU * 12;
    units.bsU2i = bsUi * 2, units.bsU3i = bsUi * 3, units.bsU4i = bsUi * 4, units.bsU5i = bsUi * 5;
    units.bsU6i = bsUi * 6, units.bsU7i = bsUi * 7, units.bsU8i = bsUi * 8, units.bsU9i = bsUi * 9;
    units.bsU10i = bsUi * 10;
    units.bsU2i32 = bsUi32 * 2, units.bsU3i32 = bsUi32 * 3, units.bsU4i32 = bsUi32 * 4;
    units.bsU5i32 = bsUi32 * 5, units.bsU6i32 = bsUi32 * 6, units.bsU7i32 = bsUi32 * 7;
    units.bsU8i32 = bsUi32 * 8, units.bsU9i32 = bsUi32 * 9, units.bsU10i32 = bsUi32 * 10;
    units.txU2 = txU * 2, units.txU3 = txU * 3, units.txU4 = txU * 4, units.txU5 = txU * 5;
    units.txU6 = txU * 6, units.txU7 = txU * 7, units.txU8 = txU * 8, units.txU9 = txU * 9;
    units.txU10 = txU * 10;
    units.txtSize = txU * 2;
}

void initialWindow() {
    if (IsWindowReady()) {
        SetExitKey(KEY_END);
        HideCursor();
        imgs = loadAtlas();
        startupMark("atlas");
        makeshaders();
        startupMark("shaders");
    }
    makeaudio();
    startupMark("audio");
    makeprogramstate();
    startupMark("state");
    startrun();
    startupMark("run");
    // Made once; a companion joins later, when its item is found.
    makecompanions();
}

void makeprogramstate() {
    pause = true;
    intro = true;
    hpBarsOn = true;
    makesettings();
    makecontrols();
    makefxinitial();
    makeimgs();
    // None of these draws a random number, so the run that follows is built
    // from the same draws as before they moved here.
    maketimes();
    cams();
    makemusic();
}

void uplevel() { movebloks(); }

void timers() {
    if (shopExitT > 0) shopExitT--;
    runT++;
    if (runT % fps == 0) {
        secs++;
        runT = 0;
    }
    if (secs == 60) {
        secs = 0;
        mins++;
    }
    if (anchorT > 0) anchorT--;
    if (roomChangedTimer > 0) {
        const int32_t before = roomChangedTimer;
        roomChangedTimer--;
        if (before == 2) roomChanged = false;
    }
}

static void stepFader(float& value, bool& rising, float top, float bottom, float step) {
    if (rising) {
        if (value < top) value += step;
        else rising = false;
    } else {
        if (value > bottom) value -= step;
        else rising = true;
    }
}

void up() {
    if (!pause) {
        uplevel();
        upplayer();
        timers();
    }
    checkcontroller();
    if (keypressT > 0) keypressT--;
    if (optionT > 0) optionT--;
    if (startdmgT > 0) startdmgT--;
    // A continued run goes on when its countdown ends, unless the player opened something meanwhile.
    if (resumeT > 0 && --resumeT == 0)
        pause = optionson || invenon || shopon || levMapOn || marioon || died || timeson || nextlevelscreen || endgame;
    inp();
    mousev2cam = GetScreenToWorld2D(inMouse(), cam2);
    if (musicon) upaudio();
    stepFader(fadeblink, fadeblinkon, 0.5f, 0.1f, 0.05f);
    stepFader(fadeblink2, fadeblinkon2, 0.3f, 0.1f, 0.03f);
}

void unload() {
    if (IsWindowReady()) unloadPictures();
    if (imgs.id != 0) UnloadTexture(imgs);
    imgs = Texture2D{};
    unloadaudio();
}

void exitgame() {
    if (optionsChange) savesettings();
    savetimes();
    exitRequested = true;
}

namespace {
std::string absolute(const std::string& p) {
    if (p.empty()) return p;
    std::error_code ec;
    auto a = std::filesystem::absolute(p, ec);
    return ec ? p : a.string();
}

// Input: this frame's keys and buttons, from the devices or a replay.
void readInput() {
    frames += 1;
    // The end screens list what they draw afresh every frame.
    beginScreenTexts();
    inputBeginFrame(frames);
    windowKeys(IsWindowReady());
}

// The world, and its picture when there is a window. The families of
// things update as they draw (the drawUp... functions), so a frame without
// a picture walks the same functions with drawing off: they skip the
// drawing, never the update, and the world takes the same steps.
void worldAndPicture() {
    if (IsWindowReady()) {
        BeginDrawing();
        ClearBackground(BLACK);
        drawScene();
        drawnoRender();
    } else {
        drawcam();
        drawnocam();
    }
    up();
}

// What happened in a frame, for the frame-time report's worst frame.
struct FrameMarks {
    int64_t room = 0, levelNum = 0, rooms = 0;
    int shaders = 0;
    int64_t viewW = 0, viewH = 0;
};

FrameMarks frameMarks() {
    return {roomNum, levelnum, static_cast<int64_t>(level.size()), shaderLoadCount(), viewWidth(), viewHeight()};
}

std::string frameEvents(const FrameMarks& before, const FrameMarks& after) {
    std::string e;
    auto add = [&e](const char* what) { e += e.empty() ? what : std::string(",") + what; };
    if (before.levelNum != after.levelNum || before.rooms != after.rooms) add("level_build");
    else if (before.room != after.room) add("room_change");
    if (before.shaders != after.shaders) add("shader_load");
    if (before.viewW != after.viewW || before.viewH != after.viewH) add("window_change");
    return e;
}
}  // namespace

void stepframe() {
    readInput();
    worldAndPicture();
    // After the first frame is shown, the shaders not needed yet load one a
    // frame, so neither the start nor the first glow waits for all of them.
    if (frames > 1 && IsWindowReady()) loadNextShader();
}

// The bindings a replay was recorded with, applied once the settings are read.
static std::string replayControls;

static bool applyreplayinfo(const xreplayinfo& info, Options& opt, std::string& err) {
    if (!info.gameVersion.empty() && info.gameVersion != QH_VERSION)
        std::fprintf(stderr, "quenthollow: the replay was recorded with version %s, this is %s: it may diverge\n",
                     info.gameVersion.c_str(), QH_VERSION);
    // The room's place in the world follows the frame it was recorded in;
    // a replay opens a window of that size unless told otherwise, and shown
    // in another one it keeps the recorded frame (the view follows the window).
    if (info.winW > 0 && opt.winW == 0) {
        opt.winW = info.winW;
        opt.winH = info.winH;
    }
    // The run's start options come from the file unless the command line gives its own.
    if (opt.practiceLevel == 0 && info.practice > 0) {
        if (info.practice > kLastPracticeLevel) {
            err = "the replay starts a practice run at level " + std::to_string(info.practice) +
                  ", which this version cannot";
            return false;
        }
        opt.practiceLevel = info.practice;
    }
    if (opt.fixture.empty() && !info.fixture.empty()) {
        if (!isfixture(info.fixture)) {
            err = "the replay names an unknown fixture '" + info.fixture + "'";
            return false;
        }
        opt.fixture = info.fixture;
    }
    replayControls = info.controls;
    if (opt.give.empty() && !info.give.empty()) {
        for (const std::string& n : info.give)
            if (itemkindindex(n) < 0) {
                err = "the replay gives an unknown item '" + n + "'";
                return false;
            }
        opt.give = info.give;
    }
    return true;
}
namespace {
// The one line --verify prints once the run has played to its end without
// diverging: 0 when the file's claims about its end hold, 3 when not.
int verdict(const xreplayinfo& claims, const std::string& result) {
    char got[96];
    std::snprintf(got, sizeof got, "%s at level %lld, time %02lld:%02lld, %lld frames", result.c_str(),
                  static_cast<long long>(levelnum), static_cast<long long>(mins), static_cast<long long>(secs),
                  static_cast<long long>(frames));
    if (claims.endFrames > 0 && (claims.endResult != result || claims.endLevel != levelnum ||
                                 claims.endMins != mins || claims.endSecs != secs || claims.endFrames != frames)) {
        std::printf("not verified: the file claims %s at level %lld, time %02lld:%02lld, %lld frames; the run gives %s\n",
                    claims.endResult.c_str(), static_cast<long long>(claims.endLevel),
                    static_cast<long long>(claims.endMins), static_cast<long long>(claims.endSecs),
                    static_cast<long long>(claims.endFrames), got);
        return 3;
    }
    std::printf("verified: %s\n", got);
    return 0;
}
}  // namespace

void freshProgram(uint64_t seed, int64_t practice, const std::string& fixture, const std::vector<std::string>& give,
                  int64_t frameW, int64_t frameH) {
    const int64_t viewW = viewWidth(), viewH = viewHeight();
    // What the window and the audio device made at start outlives the
    // world: the atlas, the render targets, the shaders and the sounds.
    xscreen kept = screen;
    xaudiostate sounds = std::move(audiostate);
    resetWorldState();
    screen = {};
    screen.imgs = kept.imgs;
    screen.renderTarget = kept.renderTarget;
    screen.renderTarget2 = kept.renderTarget2;
    screen.shader = kept.shader, screen.shader2 = kept.shader2, screen.shader3 = kept.shader3;
    audiostate = {};
    audiostate.music = sounds.music;
    audiostate.backMusic = std::move(sounds.backMusic);
    audiostate.sfx = std::move(sounds.sfx);
    if (IsAudioDeviceReady() && IsMusicValid(sounds.music)) StopMusicStream(sounds.music);
    // Then as at start.
    seedRandom(seed);
    practiceLevel = practice;
    init();
    setScreenSize(frameW, frameH);
    upvolume();
    makeprogramstate();
    startrun();
    makecompanions();
    if (viewW != frameW || viewH != frameH) setViewSize(viewW, viewH);
    if (!fixture.empty()) applyfixture(fixture);
    giveitems(give);
}

namespace {
// The options a fresh world after watching starts from: the program's own.
struct xstartopts {
    int64_t practice = 0;
    std::string fixture;
    std::vector<std::string> give;
    int64_t frameW = 0, frameH = 0;
};
xstartopts startopts;
}  // namespace

bool startWatching(const std::string& path) {
    std::string text, err;
    uint64_t seed = 0;
    xreplayinfo info;
    Options o;
    if (!readWholeFile(path, text, err) || !inputWatchText(text, seed, info, err) || !applyreplayinfo(info, o, err)) {
        inputStopWatching();
        std::fprintf(stderr, "quenthollow: cannot watch %s: %s\n", path.c_str(), err.c_str());
        return false;
    }
    const int64_t played = frames;
    freshProgram(seed, o.practiceLevel, o.fixture, o.give, info.winW > 0 ? info.winW : startopts.frameW,
                 info.winW > 0 ? info.winH : startopts.frameH);
    inputRestartFrames(played);
    // The watched run's keys, as for a replay; the player's come back after it.
    watch.playerControls = controlsText();
    std::vector<std::string> complaints;
    readControlsText(info.controls, complaints);
    // The watched run may win and enter its time: the player's files are not its to change.
    userFilesReadOnly = true;
    watch.on = true;
    watch.endFrame = info.endFrames;
    watch.request.clear();
    return true;
}

void stopWatching(uint64_t seed, bool keepSession) {
    const int64_t watched = frames;
    const bool fromMenu = watch.fromMenu;
    const int64_t lastMatch = replayLastMatch();
    inputStopWatching();
    std::vector<std::string> complaints;
    readControlsText(watch.playerControls, complaints);
    userFilesReadOnly = false;
    std::printf("watched %lld frames, digests matched to frame %lld\n", static_cast<long long>(watched),
                static_cast<long long>(lastMatch));
    freshProgram(seed, startopts.practice, startopts.fixture, startopts.give, startopts.frameW, startopts.frameH);
    inputRestartFrames(watched);
    watch = {};
    if (keepSession) {
        inputKeepSession(seed);
        inputRecordRun(static_cast<int>(startopts.frameW), static_cast<int>(startopts.frameH), startopts.practice,
                       startopts.fixture, startopts.give);
        inputRecordControls(controlsText());
    }
    // Back to the list it was picked from, over a fresh start.
    timeson = true;
    if (fromMenu) {
        optionson = true;
    } else {
        // As after a run's end: the world waits behind the list.
        pause = true;
        besttimesT = fps / 2;
    }
}

namespace {
// What the frame loop keeps from one frame to the next: on the desktop it
// runs inside runGame, in the browser the page calls it once a frame.
struct RunLoop {
    Options opt;
    uint64_t seed = 0;
    xreplayinfo verifyClaims;
    std::ofstream digests;
    bool window = true;
    // A run is kept once, when it ends: at a death, a victory, a restart
    // (the intro comes back) or when the game ends with it still open.
    bool runOpen = false, wasDied = false, wasEnd = false, wasIntro = false;
    int status = 0;
    // Frames played before the world's counter last started again (watching a kept run).
    int64_t earlier = 0;
    bool endKey = false;        // the loop ended on End, which saves nothing
    bool soundStarted = false;  // the browser's, after the first frame
    bool musicLoaded = false;   // the browser's, once fetched
};
RunLoop theRun;

void keepEnded(RunLoop& r, const char* result) {
    r.runOpen = false;
    if (runsFolder().empty()) return;
    const RunEnd e{result, levelnum, mins, secs, frames, practiceLevel > 0};
    char date[40];
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S UTC", &utc);
    keepRun(inputSessionText(endLine(result, e.level, e.mins, e.secs, e.frames) + "\ndate " + date + "\n"), e,
            times);
}

// One frame; false when the loop ends.
bool loopFrame(RunLoop& r) {
    if (exitRequested || quitSignal || (r.window && WindowShouldClose())) return false;
    const FrameMarks before = frameMarks();
    stepframe();
    if (r.window) {
        for (const auto& [n, path] : r.opt.screenshots) {
            if (n == r.earlier + frames) takeScreenshot(path);
        }
        EndDrawing();
    }
    if (reporting()) {
        std::string events = frameEvents(before, frameMarks());
        for (const auto& shot : r.opt.screenshots)
            if (shot.first == r.earlier + frames) events += events.empty() ? "screenshot" : ",screenshot";
        frameDone(frames, events);
    }
    const bool wantDigest = r.digests.is_open();
    if (wantDigest || digestDue(frames)) {
        const uint64_t d = statedigest();
        if (wantDigest) {
            char line[48];
            std::snprintf(line, sizeof line, "%lld %016llx\n", static_cast<long long>(frames),
                          static_cast<unsigned long long>(d));
            r.digests << line;
        }
        if (digestDue(frames) && !inputDigest(frames, d)) {
            if (inputWatching()) {
                // Only what is shown is wrong: the player's own session goes on.
                std::fprintf(stderr,
                             "quenthollow: the watched run diverges at frame %lld (last matched at frame %lld)\n",
                             static_cast<long long>(frames), static_cast<long long>(replayLastMatch()));
            } else {
                std::fprintf(stderr,
                             "quenthollow: replay diverges at frame %lld: the game state differs from the "
                             "recording (last matched at frame %lld)\n",
                             static_cast<long long>(frames), static_cast<long long>(replayLastMatch()));
                r.status = 3;
                return false;
            }
        }
    }
    if (watch.on) {
        // A watched run ends with its file, or when the player leaves.
        const bool ended = watch.endFrame > 0 ? frames >= watch.endFrame : watchFinished(frames + 1);
        if (ended || inputLeavePressed()) {
            r.earlier += frames;
            stopWatching(randomSeedFromOS(), r.window);
        }
        exitRequested = false;
        r.runOpen = false;
        r.wasDied = died, r.wasEnd = endgame, r.wasIntro = intro;
    } else if (!watch.request.empty()) {
        r.runOpen = false;
        const int64_t before = frames;
        if (startWatching(watch.request)) r.earlier += before;
        watch.request.clear();
        r.wasDied = died, r.wasEnd = endgame, r.wasIntro = intro;
    }
    if (died && !r.wasDied && r.runOpen) keepEnded(r, "died");
    else if (endgame && !r.wasEnd && r.runOpen) keepEnded(r, "won");
    else if (intro && !r.wasIntro && r.runOpen) keepEnded(r, "quit");
    if (!intro && r.wasIntro) r.runOpen = true;
    r.wasDied = died, r.wasEnd = endgame, r.wasIntro = intro;
    // The title asked to continue: the saved run replaces the world
    // between two frames, as it was saved. A replay of a continued run
    // does at that frame what the continue did after its load.
    if (continueRequested) continueSavedRun();
    if (replayResumesAfter(frames)) {
        exitRequested = false;
        resumeRun();
    }
    if (r.opt.checkInvariants) {
        const std::string broken = checkinvariants();
        if (!broken.empty()) {
            std::fprintf(stderr, "quenthollow: invariant broken at frame %lld (seed %llu): %s\n",
                         static_cast<long long>(frames), static_cast<unsigned long long>(r.seed), broken.c_str());
            r.status = 4;
            return false;
        }
    }
    if (r.opt.frameLimit > 0 && r.earlier + frames >= r.opt.frameLimit) return false;
    // A headless run from a replay ends with its input.
    if (!r.window && r.opt.frameLimit == 0 && replayFinished(frames + 1)) return false;
    // raylib sees a real End through its exit key; a replayed one ends here.
    if (inKeyPressed(KEY_END)) {
        r.endKey = true;
        return false;
    }
    return true;
}

#ifdef __EMSCRIPTEN__
// In the browser the sound starts after the first frame: making the page's
// audio context and loading the sounds was a third of the wait for it, and
// the browser plays nothing before the player's first key anyway. The music,
// most of the download, is fetched from then on and joins when it arrives.
// Only the sound's own state is touched, so the run is the same.
bool webFrame(RunLoop& r) {
    if (r.soundStarted && !r.musicLoaded && webMusicArrived()) {
        r.musicLoaded = true;
        loadlatemusic();
        startupMark("music");
    }
    if (r.window && frames > 0 && !r.soundStarted) {
        r.soundStarted = true;
        InitAudioDevice();
        startupMark("device");
        if (!IsAudioDeviceReady()) std::printf("no audio device: running without sound\n");
        makeaudio();
        makemusic();
        if (!intro) startmusic();
        startupMark("sounds");
        webMusicArrived();  // asks for the music
    }
    return loopFrame(r);
}
#endif

#ifdef __EMSCRIPTEN__
// A page can be closed at any moment and says so only as it goes, without
// waiting for anything: the run is saved each time the page is hidden (a
// closing page is hidden first), and the save taken back when the player
// returns, so a run in play never has a second life on file.
bool savedWhileHidden = false;
int64_t hiddenAtFrame = -1;

void webPageHidden(RunLoop& r) {
    const bool inPlay = r.runOpen && !intro && !died && !endgame && !watch.on && !r.opt.verify && r.opt.replayPath.empty();
    if (!inPlay || (savedWhileHidden && hiddenAtFrame == frames)) return;
    savedWhileHidden = suspendRun();
    hiddenAtFrame = frames;
    // The page may be gone before an ordinary store has finished.
    if (savedWhileHidden) webStoreNow(savedRunPath());
}

void webPageShown() {
    if (!savedWhileHidden) return;
    savedWhileHidden = false;
    discardSavedRun();
}
#endif

int finishRun(RunLoop& r) {
    // Leaving through the exit dialog, the window's close button or the
    // system's request saves a run in play, to be continued from the title;
    // End quits at once and saves nothing. The window's close button and End
    // both end the loop through WindowShouldClose: End is the one still held.
    const bool closed = r.window && !exitRequested && !quitSignal && WindowShouldClose() && !IsKeyDown(KEY_END);
    const bool leaving = !r.endKey && (exitRequested || quitSignal || closed);
    // (The settings and best times are still written by the exit dialog alone.)
    if (leaving && r.runOpen && !intro && !died && !endgame && suspendRun()) r.runOpen = false;
    if (!r.opt.stateOutPath.empty()) {
        std::string err;
        if (!writeStateOut(r.opt.stateOutPath, r.seed, err))
            std::fprintf(stderr, "quenthollow: could not write %s: %s\n", r.opt.stateOutPath.c_str(), err.c_str());
    }
    if (r.runOpen) keepEnded(r, "quit");
    printReport();
    const char* result = died ? "died" : endgame ? "won" : "quit";
    inputRecordEnd(result, levelnum, mins, secs, frames);
    inputFinishRecording();
    if (r.opt.verify && r.status == 0) r.status = verdict(r.verifyClaims, result);
#ifdef __EMSCRIPTEN__
    // The page learns that the game has ended and how.
    EM_ASM({ if (Module.onGameEnd) Module.onGameEnd($0, $1); }, r.status, savedRunOnFile().onFile ? 1 : 0);
#endif
    unload();
    if (r.window) {
        CloseAudioDevice();
        CloseWindow();
    }
    r.digests.close();
    return r.status;
}
}  // namespace

#ifdef __EMSCRIPTEN__
// Called by the page: it is hidden or being closed, or shown again.
extern "C" EMSCRIPTEN_KEEPALIVE void qh_web_page_hidden() { webPageHidden(theRun); }
extern "C" EMSCRIPTEN_KEEPALIVE void qh_web_page_shown() { webPageShown(); }
#endif

int runGame(const Options& optIn) {
    Options opt = optIn;
    // Paths from the command line are the caller's; the game itself works
    // from its own folder, so resolve them first.
    for (auto& s : opt.screenshots) s.second = absolute(s.second);
    opt.recordPath = absolute(opt.recordPath);
    opt.replayPath = absolute(opt.replayPath);
    opt.stateOutPath = absolute(opt.stateOutPath);
    opt.digestsPath = absolute(opt.digestsPath);

    uint64_t seed = opt.seed ? *opt.seed : randomSeedFromOS();
    xreplayinfo verifyClaims;
    // The frame the world is built in: the recorded one for a replay.
    int frameW = 0, frameH = 0;
    if (!opt.replayPath.empty()) {
        std::string err;
        xreplayinfo info;
        if (!inputLoadReplay(opt.replayPath, seed, info, err)) {
            std::fprintf(stderr, "quenthollow: %s\n", err.c_str());
            return 2;
        }
        if (!applyreplayinfo(info, opt, err)) {
            std::fprintf(stderr, "quenthollow: %s\n", err.c_str());
            return 2;
        }
        frameW = info.winW, frameH = info.winH;
        if (opt.verify) {
            if (info.digests.empty() || info.endFrames == 0) {
                std::fprintf(stderr, "quenthollow: %s holds %s: it cannot be verified\n", opt.replayPath.c_str(),
                             info.digests.empty() ? "no digests" : "no end line (a recording cut short)");
                return 2;
            }
            // Every frame is checked against digests no further apart than
            // this, so an end beyond the last one claims frames nobody recorded.
            int64_t lastDigest = 0;
            for (const auto& d : info.digests) lastDigest = std::max(lastDigest, d.first);
            if (info.endFrames > lastDigest + kDigestEvery) {
                std::fprintf(stderr, "quenthollow: %s claims to end at frame %lld, past its last digest (frame %lld)\n",
                             opt.replayPath.c_str(), static_cast<long long>(info.endFrames),
                             static_cast<long long>(lastDigest));
                return 2;
            }
            verifyClaims = info;
            // The run is played to the frame it claims to end at, or to the file's end.
            if (info.endFrames > 0) opt.frameLimit = info.endFrames;
        }
    }
    if (!opt.recordPath.empty()) {
        std::string err;
        if (!inputStartRecording(opt.recordPath, seed, err)) {
            std::fprintf(stderr, "quenthollow: %s\n", err.c_str());
            return 2;
        }
    }
    std::ofstream digests;
    if (!opt.digestsPath.empty()) {
        digests.open(opt.digestsPath);
        if (!digests) {
            std::fprintf(stderr, "quenthollow: could not write %s\n", opt.digestsPath.c_str());
            return 2;
        }
    }
    seedRandom(seed);
    practiceLevel = opt.practiceLevel;
    if (!opt.headless) inputKeepSession(seed);

    reportBegin(std::getenv("QH_FPS_REPORT") != nullptr);
    // Data may sit beside the executable or in an installed share folder; the
    // player's files have places of their own (game/paths.hpp).
    const std::string dataDir = findDataDir(executableDir());
    const UserFiles files = resolveUserFiles(pathEnvFromProcess(opt.userDir));
    migrateUserFiles(files);
    useUserFiles(files, dataDir);
    // A replayed best time checked headless must not enter the player's list.
    userFilesReadOnly = opt.headless;
    // Runs are kept beside the best times (before the game changes folder).
    if (!opt.headless && !timesPath.empty()) {
        std::error_code ec;
        const auto times = std::filesystem::absolute(timesPath, ec);
        useRunsFolder(ec ? "" : (times.parent_path() / "runs").string());
    } else {
        useRunsFolder("");
    }
    // A run left in play waits beside the best times too. A replay plays
    // what was recorded: the player's saved run is not its business.
    if (!opt.replayPath.empty()) {
        useSavedRunPath("");
    } else {
        std::error_code ec;
        const auto times = timesPath.empty() ? std::filesystem::path{} : std::filesystem::absolute(timesPath, ec);
        useSavedRunPath(timesPath.empty() || ec ? "" : (times.parent_path() / "run.sav").string());
        checkSavedRun();
    }
    // Only a game with a window has a run to save; a headless check
    // interrupted stops as before, without a verdict.
    quitSignal = 0;
    if (!opt.headless) {
        std::signal(SIGTERM, onQuitSignal);
        std::signal(SIGINT, onQuitSignal);
    }

    init();
    SetTraceLogLevel(LOG_ERROR);
    int64_t w = 0, h = 0;
    if (opt.headless) {
        // No window, no graphics, no audio device: the world in the frame
        // a window would have given it.
        w = opt.winW > 0 ? opt.winW : 1280;
        h = opt.winW > 0 ? opt.winH : 720;
        ChangeDirectory(dataDir.c_str());
    } else {
        // No multisampling: with the software renderer four samples a pixel
        // made clearing the screen alone cost three times as much as drawing
        // a room's floor, and the picture is pixel art whose shaded frames go
        // through an unsampled target anyway.
        startAtlasDecode(dataDir);
        if (!openWindow(opt.winW, opt.winH)) {
            std::fprintf(stderr, "quenthollow: could not open a window\n");
            return 1;
        }
        startupMark("window");
        ChangeDirectory(dataDir.c_str());
#ifndef __EMSCRIPTEN__
        quietAlsa();
        InitAudioDevice();
        startupMark("device");
        if (!IsAudioDeviceReady()) std::printf("no audio device: running without sound\n");
#endif
        sizeWindow(opt.winW, opt.winH, w, h);
    }
    const int64_t viewW = w, viewH = h;
    if (frameW > 0 && (frameW != w || frameH != h)) {
        std::fprintf(stderr, "quenthollow: the replay was recorded in a %dx%d window, shown in %lldx%lld\n", frameW,
                     frameH, static_cast<long long>(w), static_cast<long long>(h));
        w = frameW, h = frameH;
    }
    setScreenSize(w, h);
    initialWindow();
    if (viewW != w || viewH != h) setViewSize(viewW, viewH);
    if (!opt.fixture.empty()) applyfixture(opt.fixture);
    giveitems(opt.give);
    if (!opt.replayPath.empty()) {
        // The keys the run was recorded with, not the player's: the same
        // presses then do the same things. Nothing is saved from this.
        std::vector<std::string> complaints;
        readControlsText(replayControls, complaints);
        for (const std::string& c : complaints) std::fprintf(stderr, "quenthollow: replay %s\n", c.c_str());
    }
    inputRecordRun(static_cast<int>(w), static_cast<int>(h), opt.practiceLevel, opt.fixture, opt.give);
    inputRecordControls(controlsText());
    startopts = {opt.practiceLevel, opt.fixture, opt.give, w, h};
    if (!opt.headless) SetTargetFPS(opt.fast ? 0 : fps);
    startupMark("setup");

    if (opt.continueRun) {
        if (!savedRunOnFile().onFile) {
            std::fprintf(stderr, "quenthollow: there is no saved run to continue\n");
            return 2;
        }
        if (!continueSavedRun()) return 2;
    }

    RunLoop& run = theRun;
    run.opt = opt;
    run.seed = seed;
    run.verifyClaims = verifyClaims;
    run.digests = std::move(digests);
    run.window = !opt.headless;
    run.runOpen = !intro, run.wasDied = died, run.wasEnd = endgame, run.wasIntro = intro;
    run.status = 0;
    run.earlier = 0;
    run.endKey = false;
#ifdef __EMSCRIPTEN__
    // The browser paces the frames (raylib's wait would stall the page);
    // the run outlives this call and ends in finishRun.
    SetTargetFPS(0);
    webRunLoop([](void*) { return webFrame(theRun); }, [](void*) { finishRun(theRun); }, nullptr,
               opt.fast ? 0 : fps);
    return 0;
#else
    while (loopFrame(run)) {
    }
    return finishRun(run);
#endif
}

}  // namespace qh
