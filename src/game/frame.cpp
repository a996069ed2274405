#include "game/frame.hpp"

#include <cstdio>
#include <filesystem>

#include "dungeon/furnish.hpp"
#include "dungeon/level.hpp"
#include "game/controls.hpp"
#include "game/digest.hpp"
#include "game/invariants.hpp"
#include "game/atlas.hpp"
#include "combat/effects.hpp"
#include "game/practice.hpp"
#include "game/audio.hpp"
#include "game/helpers.hpp"
#include "game/input.hpp"
#include "game/quietalsa.hpp"
#include "game/state.hpp"
#include "game/stateout.hpp"
#include "items/invendraw.hpp"
#include "items/inventory.hpp"
#include "items/items.hpp"
#include "rlgl.h"
#if __has_include(<SDL2/SDL.h>)
#include <SDL2/SDL.h>
#define QH_HAVE_SDL 1
#else
#define QH_HAVE_SDL 0
#endif
#include "player/player.hpp"
#include "screens/besttimes.hpp"
#include "screens/fixture.hpp"
#include "screens/flow.hpp"
#include "screens/overlays.hpp"
#include "screens/settings.hpp"
#include "screens/world.hpp"

namespace qh {

bool exitRequested = false;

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

float zoomForHeight(int64_t h) {
    if (h >= 2160) return 3.0f;
    if (h >= 1440) return 2.0f;
    // 1201 to 1439 is between the 1200 row and the 1440 row: keep 1.65, the
    // largest of the two that still fits the 720-pixel room on the screen.
    if (h > 1200) return 1.65f;
    if (h == 1200) return 1.65f;
    if (h >= 1051) return 1.5f;
    if (h >= 990) return 1.35f;
    if (h >= 900) return 1.2f;
    if (h >= 720) return 1.0f;
    if (h >= 600) return 0.8f;
    if (h >= 301) return 0.5f;
    // Exactly 300: 0.4 still fits the room; below it the smallest zoom.
    if (h == 300) return 0.4f;
    return 0.2f;
}

void setScreenSize(int64_t w, int64_t h) {
    scrW = w;
    scrH = h;
    scrW32 = static_cast<int32_t>(w);
    scrH32 = static_cast<int32_t>(h);
    scrWF32 = static_cast<float>(w);
    scrHF32 = static_cast<float>(h);
    cnt = Vector2{scrWF32 * 0.5f, scrHF32 * 0.5f};
    cam2.zoom = zoomForHeight(h);
    levX = cnt.x - levW / 2;
    levY = cnt.y - levW / 2;
    levRec = Rectangle{levX, levY, levW, levW};
    levRecInner = Rectangle{levX + borderWallBlokSiz, levY + borderWallBlokSiz, levW - 2 * borderWallBlokSiz,
                            levW - 2 * borderWallBlokSiz};
}

void cams() {
    cam2.target = cnt;
    cam2.offset = Vector2{scrWF32 * 0.5f, scrHF32 * 0.5f};
    cam2.rotation = (flipcam && !optionson) ? 180.0f : 0.0f;
}

static void makeshaders() {
    shader = LoadShader(nullptr, "shaders/bloom.fs");
    shader2 = LoadShader(nullptr, "shaders/grayscale.fs");
    shader3 = LoadShader(nullptr, "shaders/sobel.fs");
    if (renderTarget.id != 0) UnloadRenderTexture(renderTarget);
    if (renderTarget2.id != 0) UnloadRenderTexture(renderTarget2);
    renderTarget = LoadRenderTexture(scrW32, scrH32);
    renderTarget2 = LoadRenderTexture(scrW32, scrH32);
}

void initialWindow() {
    SetExitKey(KEY_END);
    HideCursor();
    imgs = LoadTexture("img/imgs.png");
    makeshaders();
    makeaudio();
    makeprogramstate();
    startrun();
}

void makeprogramstate() {
    pause = true;
    intro = true;
    hpBarsOn = true;
    makesettings();
    makefxinitial();
    makeimgs();
    // None of these draws a random number, so the run that follows is built
    // from the same draws as before they moved here.
    maketimes();
    cams();
    makemusic();
}

ScenePlan scenePlan(bool bloom, bool grey, bool outline) {
    // Grey scale and outline together cancel every shader, bloom included.
    if (grey && outline) return {SceneMode::Plain, 0};
    if (!bloom && !grey && !outline) return {SceneMode::Plain, 0};
    if (!bloom) return {SceneMode::Pass, grey ? 2 : 3};
    if (!grey && !outline) return {SceneMode::Pass, 1};
    return {SceneMode::BloomThenPass, grey ? 2 : 3};
}

static void drawWorldAndScreen() {
    BeginMode2D(cam2);
    drawcam();
    EndMode2D();
    drawnocam();
}

void drawScene() {
    const ScenePlan plan = scenePlan(shaderon, shader2on, shader3on);
    if (plan.mode == SceneMode::Plain) {
        ClearBackground(BLACK);
        drawWorldAndScreen();
        return;
    }
    const Rectangle flip{0, 0, static_cast<float>(renderTarget.texture.width),
                         -static_cast<float>(renderTarget.texture.height)};
    BeginTextureMode(renderTarget);
    ClearBackground(BLACK);
    drawWorldAndScreen();
    EndTextureMode();
    Texture2D source = renderTarget.texture;
    if (plan.mode == SceneMode::BloomThenPass) {
        // Bloom goes into a second target: reading and writing one texture at once is undefined.
        BeginTextureMode(renderTarget2);
        ClearBackground(BLACK);
        BeginShaderMode(shader);
        DrawTextureRec(renderTarget.texture, flip, Vector2{0, 0}, WHITE);
        EndShaderMode();
        EndTextureMode();
        source = renderTarget2.texture;
    }
    const Shader& last = plan.pass == 1 ? shader : plan.pass == 2 ? shader2 : shader3;
    BeginShaderMode(last);
    DrawTextureRec(source, flip, Vector2{0, 0}, WHITE);
    EndShaderMode();
}

void drawnoRender() {
    // After the post-process pass, so the inventory detail is never shaded.
    if (!invenon) return;
    BeginMode2D(cam2);
    drawInvenDetail();
    EndMode2D();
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
    inp();
    mousev2cam = GetScreenToWorld2D(inMouse(), cam2);
    if (musicon) upaudio();
    stepFader(fadeblink, fadeblinkon, 0.5f, 0.1f, 0.05f);
    stepFader(fadeblink2, fadeblinkon2, 0.3f, 0.1f, 0.03f);
}

void unload() {
    UnloadShader(shader);
    UnloadShader(shader2);
    UnloadShader(shader3);
    UnloadRenderTexture(renderTarget);
    UnloadRenderTexture(renderTarget2);
    UnloadTexture(imgs);
    unloadaudio();
}

void exitgame() {
    if (optionsChange) savesettings();
    savetimes();
    exitRequested = true;
}

namespace {
// The SDL backend draws nothing into a window opened at 0 x 0 and later made
// full screen (its drawing size stays 0), so the window is opened at the
// desktop's size from the start. Other backends take 0 x 0 as "the monitor".
void desktopSize(int& w, int& h) {
#if QH_HAVE_SDL
    SDL_DisplayMode mode{};
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 &&
        mode.h > 0) {
        w = mode.w;
        h = mode.h;
    }
#else
    (void)w;
    (void)h;
#endif
}

std::string absolute(const std::string& p) {
    if (p.empty()) return p;
    std::error_code ec;
    auto a = std::filesystem::absolute(p, ec);
    return ec ? p : a.string();
}

void takeScreenshot(const std::string& path) {
    // Draw what is still queued, or a frame drawn straight to the screen
    // (no shader pass to flush it) would be saved half empty.
    rlDrawRenderBatchActive();
    Image img = LoadImageFromScreen();
    if (!ExportImage(img, path.c_str())) std::fprintf(stderr, "quenthollow: could not write screenshot %s\n", path.c_str());
    UnloadImage(img);
}
}  // namespace

void stepframe() {
    frames += 1;
    inputBeginFrame(frames);
    BeginDrawing();
    ClearBackground(BLACK);
    drawScene();
    drawnoRender();
    up();
}

static bool applyreplayinfo(const xreplayinfo& info, Options& opt, std::string& err) {
    if (!info.gameVersion.empty() && info.gameVersion != QH_VERSION)
        std::fprintf(stderr, "quenthollow: the replay was recorded with version %s, this is %s: it may diverge\n",
                     info.gameVersion.c_str(), QH_VERSION);
    // The room's place on the screen follows the window, so a replay plays
    // in the window it was recorded in unless told otherwise.
    if (info.winW > 0) {
        if (opt.winW == 0) {
            opt.winW = info.winW;
            opt.winH = info.winH;
        } else if (opt.winW != info.winW || opt.winH != info.winH) {
            std::fprintf(stderr, "quenthollow: the replay was recorded in a %dx%d window, playing in %dx%d: it may diverge\n",
                         info.winW, info.winH, opt.winW, opt.winH);
        }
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

int runGame(const Options& optIn) {
    Options opt = optIn;
    // Paths from the command line are the caller's; the game itself works
    // from its own folder, so resolve them first.
    for (auto& s : opt.screenshots) s.second = absolute(s.second);
    opt.recordPath = absolute(opt.recordPath);
    opt.replayPath = absolute(opt.replayPath);
    opt.stateOutPath = absolute(opt.stateOutPath);

    uint64_t seed = opt.seed ? *opt.seed : randomSeedFromOS();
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
    }
    if (!opt.recordPath.empty()) {
        std::string err;
        if (!inputStartRecording(opt.recordPath, seed, err)) {
            std::fprintf(stderr, "quenthollow: %s\n", err.c_str());
            return 2;
        }
    }
    seedRandom(seed);
    practiceLevel = opt.practiceLevel;

    init();
    SetConfigFlags(FLAG_MSAA_4X_HINT);
    SetTraceLogLevel(LOG_ERROR);
    const bool windowed = opt.winW > 0;
    int openW = windowed ? opt.winW : 0, openH = windowed ? opt.winH : 0;
    if (!windowed) desktopSize(openW, openH);
    InitWindow(openW, openH, "QUENTHOLLOW - quenthollow.games");
    if (!IsWindowReady()) {
        std::fprintf(stderr, "quenthollow: could not open a window\n");
        return 1;
    }
    ChangeDirectory(GetApplicationDirectory());
    quietAlsa();
    InitAudioDevice();
    if (!IsAudioDeviceReady()) std::printf("no audio device: running without sound\n");
    int64_t w = GetScreenWidth(), h = GetScreenHeight();
    if (!windowed) {
        // Should the window still report no size, the monitor knows it.
        if (w <= 0 || h <= 0) {
            const int mon = GetCurrentMonitor();
            w = GetMonitorWidth(mon);
            h = GetMonitorHeight(mon);
        }
        ToggleFullscreen();
        SetWindowSize(static_cast<int>(w), static_cast<int>(h));
    }
    setScreenSize(w, h);
    initialWindow();
    if (!opt.fixture.empty()) applyfixture(opt.fixture);
    giveitems(opt.give);
    inputRecordRun(static_cast<int>(w), static_cast<int>(h), opt.practiceLevel, opt.fixture, opt.give);
    SetTargetFPS(opt.fast ? 0 : fps);

    int status = 0;
    while (!WindowShouldClose() && !exitRequested) {
        stepframe();
        for (const auto& [n, path] : opt.screenshots) {
            if (n == frames) takeScreenshot(path);
        }
        EndDrawing();
        if (digestDue(frames) && !inputDigest(frames, statedigest())) {
            std::fprintf(stderr,
                         "quenthollow: replay diverges at frame %lld: the game state differs from the recording "
                         "(last matched at frame %lld)\n",
                         static_cast<long long>(frames), static_cast<long long>(replayLastMatch()));
            status = 3;
            break;
        }
        if (opt.checkInvariants) {
            const std::string broken = checkinvariants();
            if (!broken.empty()) {
                std::fprintf(stderr, "quenthollow: invariant broken at frame %lld (seed %llu): %s\n",
                             static_cast<long long>(frames), static_cast<unsigned long long>(seed), broken.c_str());
                status = 4;
                break;
            }
        }
        if (opt.frameLimit > 0 && frames >= opt.frameLimit) break;
    }
    // The End key and the window's close button end the loop without exitgame:
    // a change made in the open menu is kept all the same.
    if (optionsChange) savesettings();

    if (!opt.stateOutPath.empty()) {
        std::string err;
        if (!writeStateOut(opt.stateOutPath, seed, err))
            std::fprintf(stderr, "quenthollow: could not write %s: %s\n", opt.stateOutPath.c_str(), err.c_str());
    }
    inputFinishRecording();
    unload();
    CloseAudioDevice();
    CloseWindow();
    return status;
}

}  // namespace qh
