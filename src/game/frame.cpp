#include "game/frame.hpp"
#include "game/bindings.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <string>
#include <system_error>
#include <sys/resource.h>
#include <unistd.h>

#include "dungeon/furnish.hpp"
#include "dungeon/level.hpp"
#include "game/controls.hpp"
#include "game/digest.hpp"
#include "game/invariants.hpp"
#include "game/atlas.hpp"
#include "combat/companions.hpp"
#include "combat/effects.hpp"
#include "game/practice.hpp"
#include "game/audio.hpp"
#include "game/helpers.hpp"
#include "game/input.hpp"
#include "game/paths.hpp"
#include "game/quietalsa.hpp"
#include "game/state.hpp"
#include "game/stateout.hpp"
#include "items/invendraw.hpp"
#include "items/inventory.hpp"
#include "items/items.hpp"
#include "rlgl.h"
// glBlitFramebuffer with filtering, which rlgl's blit does not offer.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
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

namespace {
// With QH_FPS_REPORT set, the game prints at exit how fast its frames ran
// (after a warm-up of 60 frames), how long it took from the process start to
// the first drawn frame, where start-up spent its CPU time, and its peak memory.
// scripts/fps.sh reads these lines.
double nowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec * 1e-6;
}

// Milliseconds since the kernel started this process (loading and linking included).
double processAgeMs() {
    std::ifstream f("/proc/self/stat");
    std::string all((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    const size_t close = all.rfind(')');
    if (close == std::string::npos) return -1;
    const char* p = all.c_str() + close + 2;  // field 3
    unsigned long long start = 0;
    for (int field = 3; field <= 22 && *p; field++) {
        if (field == 22) start = std::strtoull(p, nullptr, 10);
        while (*p && *p != ' ') p++;
        while (*p == ' ') p++;
    }
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return (ts.tv_sec + ts.tv_nsec * 1e-9) * 1000.0 - start * 1000.0 / sysconf(_SC_CLK_TCK);
}

// CPU seconds of every thread of the process (the software renderer's included):
// on a machine shared with other work this measures our frames where the
// clock on the wall cannot.
double cpuSec() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_utime.tv_usec * 1e-6 + u.ru_stime.tv_sec + u.ru_stime.tv_usec * 1e-6;
}

long peakKb() {
    std::ifstream f("/proc/self/status");
    std::string line;
    while (std::getline(f, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

struct StartupClock {
    bool on = false;
    double last = 0;
    std::string text;
    // CPU time, not wall time: start-up is one thread's work (and the
    // renderer's), and a busy machine stretches the wall clock, not this.
    void mark(const char* what) {
        if (!on) return;
        const double t = cpuSec() * 1000.0;
        char buf[64];
        std::snprintf(buf, sizeof buf, " %s %.0f", what, t - last);
        text += buf;
        last = t;
    }
};
StartupClock startupClock;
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

namespace {
// The window can change size after start (F11, Alt+Enter). The world keeps
// the frame it was built in (scrW, scrH, cnt: every room and thing is placed
// in it); the view is the window it is shown in. 0: the same as the frame.
int64_t viewW = 0, viewH = 0;
}  // namespace

void setScreenSize(int64_t w, int64_t h) {
    viewW = viewH = 0;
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
    cam2.offset = viewW > 0 ? Vector2{static_cast<float>(viewW) * 0.5f, static_cast<float>(viewH) * 0.5f}
                            : Vector2{scrWF32 * 0.5f, scrHF32 * 0.5f};
    cam2.rotation = (flipcam && !optionson) ? 180.0f : 0.0f;
}

namespace {
// The glow's own resources: the half-size copy of the picture, the
// quarter-size bright pass, the blur's two steps (each also halves one side,
// so the glow ends at an eighth of the screen's size, where laying it over
// the screen costs least) and the two halves of the blur. Like renderTarget,
// each is made at the window's size when a pass first needs it, and none is
// part of a run's state.
struct Glow {
    RenderTexture2D half{};
    RenderTexture2D bright{};  // a quarter of the screen's size
    RenderTexture2D across{};  // an eighth of its width, a quarter of its height
    RenderTexture2D glow{};    // an eighth of its size: the finished glow
    Shader blurAcross{}, blurDown{};
    Shader addGrey{};  // the last pass of grey scale after the glow
    int addGreyGlowLoc = -1;
};
Glow glow;

void unloadTarget(RenderTexture2D& t) {
    if (t.id != 0) UnloadRenderTexture(t);
    t = RenderTexture2D{};
}

// The size of what is drawn to: the window, which F11 may have changed since start.
int outW() { return static_cast<int>(viewW > 0 ? viewW : scrW); }
int outH() { return static_cast<int>(viewH > 0 ? viewH : scrH); }

// A colour-only target: nothing here tests depth, and a depth buffer the
// size of the screen costs as much memory as the picture. The glow's targets
// are read filtered: the glow shrinks and grows pictures.
void needTarget(RenderTexture2D& t, int w, int h, bool filtered) {
    w = std::max(1, w), h = std::max(1, h);
    if (t.id != 0 && t.texture.width == w && t.texture.height == h) return;
    unloadTarget(t);
    t.id = rlLoadFramebuffer();
    if (t.id == 0) return;
    rlEnableFramebuffer(t.id);
    t.texture.id = rlLoadTexture(nullptr, w, h, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8, 1);
    t.texture.width = w;
    t.texture.height = h;
    t.texture.format = PIXELFORMAT_UNCOMPRESSED_R8G8B8A8;
    t.texture.mipmaps = 1;
    rlFramebufferAttach(t.id, t.texture.id, RL_ATTACHMENT_COLOR_CHANNEL0, RL_ATTACHMENT_TEXTURE2D, 0);
    const bool complete = rlFramebufferComplete(t.id);
    rlDisableFramebuffer();
    if (!complete) {
        unloadTarget(t);
        return;
    }
    SetTextureFilter(t.texture, filtered ? TEXTURE_FILTER_BILINEAR : TEXTURE_FILTER_POINT);
}

// Read texel for texel: a filtered read of a same-size copy may blend neighbours.
void needSceneTarget() { needTarget(renderTarget, outW(), outH(), false); }
void needGlowTargets() {
    needTarget(glow.half, outW() / 2, outH() / 2, true);
    needTarget(glow.bright, outW() / 4, outH() / 4, true);
    needTarget(glow.across, outW() / 8, outH() / 4, true);
    needTarget(glow.glow, outW() / 8, outH() / 8, true);
}

// A shader built from its file with `define` defined after the #version
// line, so one file serves two passes.
Shader shaderWithDefine(const char* file, const char* define) {
    Shader sh{};
    if (char* text = LoadFileText(file)) {
        std::string src = text;
        UnloadFileText(text);
        const size_t eol = src.find('\n');
        src.insert(eol == std::string::npos ? src.size() : eol + 1, "#define " + std::string(define) + "\n");
        sh = LoadShaderFromMemory(nullptr, src.c_str());
    }
    return sh;
}

// Every shader the passes use, in the order they load one a frame.
struct ShaderSlot {
    Shader* shader;
    const char* file;
    const char* define;  // nullptr: the file as it is
};
const ShaderSlot shaderSlots[] = {
    {&shader, "shaders/bloom.fs", nullptr},
    {&glow.blurAcross, "shaders/bloomblur.fs", nullptr},
    {&glow.blurDown, "shaders/bloomblur.fs", "DOWN"},
    {&shader2, "shaders/grayscale.fs", nullptr},
    {&shader3, "shaders/sobel.fs", nullptr},
    // Grey scale after the glow, in the pass that lays the glow over the picture.
    {&glow.addGrey, "shaders/bloomadd.fs", "GREY"},
};

void needShaders() {
    while (loadNextShader()) {
    }
}
}  // namespace

void makeshaders() { makerendertargets(); }

bool loadNextShader() {
    for (const ShaderSlot& slot : shaderSlots) {
        // A shader that failed to build comes back as raylib's default one,
        // whose id is not 0: it is not tried again.
        if (slot.shader->id != 0) continue;
        *slot.shader = slot.define ? shaderWithDefine(slot.file, slot.define) : LoadShader(nullptr, slot.file);
        if (slot.shader == &glow.addGrey) glow.addGreyGlowLoc = GetShaderLocation(glow.addGrey, "glowTex");
        // One that does not build is replaced by raylib's default shader (a
        // plain copy), which a missing file already gives: either way it is
        // not tried again, and the pass still draws the picture.
        if (slot.shader->id == 0) {
            UnloadShader(*slot.shader);
            *slot.shader = Shader{rlGetShaderIdDefault(), rlGetShaderLocsDefault()};
        }
        return true;
    }
    return false;
}

void makerendertargets() {
    unloadTarget(renderTarget);
    unloadTarget(renderTarget2);
    for (auto* t : {&glow.half, &glow.bright, &glow.across, &glow.glow}) unloadTarget(*t);
}

void setViewSize(int64_t w, int64_t h) {
    if (w <= 0 || h <= 0) return;
    viewW = w;
    viewH = h;
    // As at start: the zoom follows the height of what is shown.
    cam2.zoom = zoomForHeight(h);
    cams();
}

Camera2D screenSpaceView() {
    Camera2D c{};
    c.target = cnt;
    c.zoom = 1;
    if (viewW > 0) {
        c.offset = Vector2{static_cast<float>(viewW) * 0.5f, static_cast<float>(viewH) * 0.5f};
        // Overlays drawn for the start size (scan lines, rain, the flood) still cover the window.
        c.zoom = std::max(static_cast<float>(viewW) / scrWF32, static_cast<float>(viewH) / scrHF32);
    } else {
        c.offset = cnt;
    }
    return c;
}

namespace {
// The atlas is decoded on a second thread while the window opens, which
// takes the software renderer about a fifth of a second; only the upload
// waits for the window.
std::future<Image> atlasDecode;

// The build writes the atlas twice; the QOI copy decodes in well under half
// the time and with half the passing memory of the PNG.
std::string atlasFile(const std::string& dir) {
    const std::string qoi = dir + "img/imgs.qoi";
    return FileExists(qoi.c_str()) ? qoi : dir + "img/imgs.png";
}

Texture2D loadAtlas() {
    if (atlasDecode.valid()) {
        Image img = atlasDecode.get();
        startupClock.mark("atlaswait");
        if (img.data != nullptr) {
            Texture2D t = LoadTextureFromImage(img);
            UnloadImage(img);
            return t;
        }
    }
    return LoadTexture(atlasFile("").c_str());
}
}  // namespace

void startAtlasDecode(const std::string& dataDir) {
    const std::string path = atlasFile(dataDir.empty() ? "" : dataDir + "/");
    try {
        atlasDecode = std::async(std::launch::async, [path] { return LoadImage(path.c_str()); });
    } catch (const std::system_error&) {
        // No thread to spare: the atlas loads after the window instead.
        atlasDecode = {};
    }
}

void initialWindow() {
    SetExitKey(KEY_END);
    HideCursor();
    imgs = loadAtlas();
    startupClock.mark("atlas");
    makeshaders();
    startupClock.mark("shaders");
    makeaudio();
    startupClock.mark("audio");
    makeprogramstate();
    startupClock.mark("state");
    startrun();
    startupClock.mark("run");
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

std::vector<ScenePass> scenePlan(bool bloom, bool grey, bool outline) {
    using P = ScenePass;
    if ((grey && outline) || (!bloom && !grey && !outline)) return {P::SceneToScreen};
    // Bloom alone: the scene goes straight to the screen and a half-size copy
    // of it feeds the glow, which is then laid over only the parts of the
    // screen that have any; a full-screen pass costs as much as the whole scene.
    if (bloom && !grey && !outline)
        return {P::SceneToScreen, P::ScreenToHalf, P::BrightDown, P::BlurAcross, P::BlurDown, P::GlowOverScreen};
    std::vector<P> plan{P::SceneToTarget};
    // Bloom comes first, so grey scale and outline see the glow.
    if (!bloom) {
        plan.push_back(grey ? P::GreyToScreen : P::OutlineToScreen);
        return plan;
    }
    plan.insert(plan.end(), {P::TargetToHalf, P::BrightDown, P::BlurAcross, P::BlurDown});
    if (outline) plan.insert(plan.end(), {P::GlowToTarget, P::OutlineToScreen});
    else plan.push_back(P::GlowGreyToScreen);
    return plan;
}

static void drawWorldAndScreen() {
    BeginMode2D(cam2);
    drawcam();
    EndMode2D();
    if (viewW > 0) {
        BeginMode2D(screenSpaceView());
        drawnocam();
        EndMode2D();
    } else {
        drawnocam();
    }
}

namespace {
// Draws all of one target's texture over the whole of the current one. Every
// copy flips the picture's rows, so every target holds it the same way up and
// the one to the screen comes out upright.
void copyTarget(const RenderTexture2D& from, float w, float h) {
    const Rectangle src{0, 0, static_cast<float>(from.texture.width), -static_cast<float>(from.texture.height)};
    DrawTexturePro(from.texture, src, Rectangle{0, 0, w, h}, Vector2{0, 0}, 0, WHITE);
}

void passInto(RenderTexture2D& to, const RenderTexture2D& from, const Shader& s) {
    BeginTextureMode(to);
    BeginShaderMode(s);
    copyTarget(from, static_cast<float>(to.texture.width), static_cast<float>(to.texture.height));
    EndShaderMode();
    EndTextureMode();
}

void passToScreen(const Shader* s) {
    if (s) BeginShaderMode(*s);
    copyTarget(renderTarget, static_cast<float>(outW()), static_cast<float>(outH()));
    if (s) EndShaderMode();
}

// A shader that failed to build has no glow sampler; the picture then goes
// out without its glow rather than with the picture read twice.
void glowToScreen(const Shader& s, int glowLoc) {
    if (glowLoc < 0) {
        passToScreen(nullptr);
        return;
    }
    BeginShaderMode(s);
    // After BeginShaderMode, which draws what was queued: the glow stays bound
    // until EndShaderMode draws this pass's quad.
    SetShaderValueTexture(s, glowLoc, glow.glow.texture);
    copyTarget(renderTarget, static_cast<float>(outW()), static_cast<float>(outH()));
    EndShaderMode();
}

// Screen blending, 1 - (1 - picture) x (1 - glow), written as
// glow + picture x (1 - glow): it lights the surroundings of bright things
// without pushing the bright things themselves to white, so sprites stay readable.
void beginScreenBlend() {
    rlSetBlendFactors(RL_ONE, RL_ONE_MINUS_SRC_COLOR, RL_FUNC_ADD);
    BeginBlendMode(BLEND_CUSTOM);
}

// Lays the glow over the screen by screen blending, in tiles of 4 x 4 glow
// texels (32 x 32 screen pixels), drawing only runs of tiles that hold some
// glow: most of a dungeon is dark, and a full-screen pass would cost as much
// as the scene itself.
void glowOverScreen() {
    const Texture2D& g = glow.glow.texture;
    auto* px = static_cast<unsigned char*>(rlReadTexturePixels(g.id, g.width, g.height, g.format));
    if (!px) return;
    constexpr int tile = 4;
    // A glow this faint adds under 1% of the light: a tile holding no more is left out.
    constexpr unsigned char kFaintest = 2;
    const float sx = static_cast<float>(outW()) / static_cast<float>(g.width), sy = static_cast<float>(outH()) / static_cast<float>(g.height);
    // Rows run bottom-up in the texture; tile rows here count from the screen's top.
    auto lit = [&](int tx, int ty) {
        for (int y = ty * tile; y < std::min(g.height, (ty + 1) * tile); y++) {
            const unsigned char* row = px + static_cast<size_t>(g.height - 1 - y) * g.width * 4;
            for (int x = tx * tile; x < std::min(g.width, (tx + 1) * tile); x++)
                if (std::max({row[x * 4], row[x * 4 + 1], row[x * 4 + 2]}) > kFaintest) return true;
        }
        return false;
    };
    beginScreenBlend();
    const int tilesX = (g.width + tile - 1) / tile, tilesY = (g.height + tile - 1) / tile;
    for (int ty = 0; ty < tilesY; ty++) {
        for (int tx = 0; tx < tilesX;) {
            if (!lit(tx, ty)) {
                tx++;
                continue;
            }
            int end = tx + 1;
            while (end < tilesX && lit(end, ty)) end++;
            const float x0 = static_cast<float>(tx * tile), x1 = static_cast<float>(std::min(g.width, end * tile));
            const float y0 = static_cast<float>(ty * tile), y1 = static_cast<float>(std::min(g.height, (ty + 1) * tile));
            // Flipped like every copy: screen rows y0..y1 are texture rows height-y1..height-y0.
            const Rectangle src{x0, static_cast<float>(g.height) - y1, x1 - x0, -(y1 - y0)};
            DrawTexturePro(g, src, Rectangle{x0 * sx, y0 * sy, (x1 - x0) * sx, (y1 - y0) * sy}, Vector2{0, 0}, 0, WHITE);
            tx = end;
        }
    }
    EndBlendMode();
    MemFree(px);
}

// The picture in framebuffer `from` (0: the screen), shrunk to the half-size
// target by a filtered copy: each of its pixels is the mean of two by two.
// Copies keep rows as they are, so it is held the same way up as a target
// the scene was drawn into.
void blitHalf(unsigned int from, int w, int h) {
    rlDrawRenderBatchActive();
    rlBindFramebuffer(RL_READ_FRAMEBUFFER, from);
    rlBindFramebuffer(RL_DRAW_FRAMEBUFFER, glow.half.id);
    glBlitFramebuffer(0, 0, w / 2 * 2, h / 2 * 2, 0, 0, glow.half.texture.width, glow.half.texture.height,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
    rlBindFramebuffer(RL_READ_FRAMEBUFFER, 0);
    rlBindFramebuffer(RL_DRAW_FRAMEBUFFER, 0);
}

// What each pass draws into or reads, made on first need.
void needFor(ScenePass p) {
    using P = ScenePass;
    switch (p) {
        case P::SceneToScreen: return;
        case P::SceneToTarget:
        case P::GreyToScreen:
        case P::OutlineToScreen: needSceneTarget(); break;
        case P::GlowToTarget:
        case P::GlowGreyToScreen:
        case P::TargetToHalf: needSceneTarget(); needGlowTargets(); break;
        default: needGlowTargets(); break;
    }
    needShaders();
}

void runPass(ScenePass p) {
    using P = ScenePass;
    needFor(p);
    switch (p) {
        case P::SceneToScreen:
            ClearBackground(BLACK);
            drawWorldAndScreen();
            break;
        case P::SceneToTarget:
            BeginTextureMode(renderTarget);
            ClearBackground(BLACK);
            drawWorldAndScreen();
            EndTextureMode();
            break;
        case P::BrightDown: passInto(glow.bright, glow.half, shader); break;
        case P::BlurAcross: passInto(glow.across, glow.bright, glow.blurAcross); break;
        case P::BlurDown: passInto(glow.glow, glow.across, glow.blurDown); break;
        case P::GlowToTarget:
            BeginTextureMode(renderTarget);
            beginScreenBlend();
            copyTarget(glow.glow, static_cast<float>(outW()), static_cast<float>(outH()));
            EndBlendMode();
            EndTextureMode();
            break;
        case P::GreyToScreen: passToScreen(&shader2); break;
        case P::OutlineToScreen: passToScreen(&shader3); break;
        case P::ScreenToHalf: blitHalf(0, outW(), outH()); break;
        case P::TargetToHalf: blitHalf(renderTarget.id, renderTarget.texture.width, renderTarget.texture.height); break;
        case P::GlowOverScreen: glowOverScreen(); break;
        case P::GlowGreyToScreen: glowToScreen(glow.addGrey, glow.addGreyGlowLoc); break;
    }
}
}  // namespace

void drawScene() {
    for (ScenePass p : scenePlan(pictureGlow(), shader2on, shader3on)) runPass(p);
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

int shadersBuilt() {
    needShaders();
    int n = 0;
    for (const Shader* s : {&shader, &shader2, &shader3}) n += IsShaderValid(*s) && s->id != rlGetShaderIdDefault();
    return n;
}

void unload() {
    for (const ShaderSlot& slot : shaderSlots) {
        if (slot.shader->id != 0) UnloadShader(*slot.shader);
        *slot.shader = Shader{};
    }
    glow.addGreyGlowLoc = -1;
    makerendertargets();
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

bool fullScreen = false;
int windowedW = 0, windowedH = 0;  // the size a switch to a window goes back to

bool windowTogglePressed() {
    const bool alt = inKeyDown(KEY_LEFT_ALT) || inKeyDown(KEY_RIGHT_ALT);
    return inKeyPressed(KEY_F11) || (alt && (inKeyPressed(KEY_ENTER) || inKeyPressed(KEY_KP_ENTER)));
}

void toggleWindowMode() {
    const int mon = GetCurrentMonitor();
    const int monW = GetMonitorWidth(mon), monH = GetMonitorHeight(mon);
    if (fullScreen) {
        ToggleFullscreen();
        SetWindowSize(windowedW, windowedH);
        SetWindowPosition((monW - windowedW) / 2, (monH - windowedH) / 2);
        fullScreen = false;
        setViewSize(windowedW, windowedH);
    } else {
        // A size the window manager gave the window since is the one to keep.
        windowedW = GetScreenWidth();
        windowedH = GetScreenHeight();
        // The window takes the monitor's size first: without a window manager
        // to do it, full screen alone leaves the drawing surface as it was.
        SetWindowPosition(0, 0);
        SetWindowSize(monW, monH);
        ToggleFullscreen();
        fullScreen = true;
        setViewSize(monW, monH);
    }
    makerendertargets();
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
    if (windowTogglePressed()) {
        toggleWindowMode();
        // Alt+Enter must not also confirm whatever menu is open.
        inConsumeKey(KEY_ENTER);
        inConsumeKey(KEY_KP_ENTER);
    } else if (IsWindowResized()) {
        setViewSize(GetScreenWidth(), GetScreenHeight());
        makerendertargets();
    }
    BeginDrawing();
    ClearBackground(BLACK);
    drawScene();
    drawnoRender();
    up();
    // After the first frame is shown, the shaders not needed yet load one a
    // frame, so neither the start nor the first glow waits for all of them.
    if (frames > 1) loadNextShader();
}

// The bindings a replay was recorded with, applied once the settings are read.
static std::string replayControls;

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

    const char* report = std::getenv("QH_FPS_REPORT");
    startupClock.on = report != nullptr;
    startupClock.last = cpuSec() * 1000.0;
    // Data may sit beside the executable or in an installed share folder; the
    // player's files have places of their own (game/paths.hpp).
    const std::string dataDir = findDataDir(executableDir());
    const UserFiles files = resolveUserFiles(pathEnvFromProcess(opt.userDir));
    migrateUserFiles(files);
    useUserFiles(files, dataDir);

    init();
    // No multisampling: with the software renderer four samples a pixel made
    // clearing the screen alone cost three times as much as drawing a room's
    // floor, and the picture is pixel art whose shaded frames go through an
    // unsampled target anyway.
    SetTraceLogLevel(LOG_ERROR);
    startAtlasDecode(dataDir);
    const bool windowed = opt.winW > 0;
    int openW = windowed ? opt.winW : 0, openH = windowed ? opt.winH : 0;
    if (!windowed) desktopSize(openW, openH);
    InitWindow(openW, openH, "QUENTHOLLOW - quenthollow.games");
    if (!IsWindowReady()) {
        std::fprintf(stderr, "quenthollow: could not open a window\n");
        return 1;
    }
    startupClock.mark("window");
    ChangeDirectory(dataDir.c_str());
    quietAlsa();
    InitAudioDevice();
    startupClock.mark("device");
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
        // Leaving full screen later opens a window of two thirds of the monitor.
        windowedW = static_cast<int>(w) * 2 / 3;
        windowedH = static_cast<int>(h) * 2 / 3;
    } else {
        windowedW = opt.winW;
        windowedH = opt.winH;
    }
    fullScreen = !windowed;
    setScreenSize(w, h);
    initialWindow();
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
    SetTargetFPS(opt.fast ? 0 : fps);
    startupClock.mark("setup");

    double firstFrameMs = 0, firstFrameCpuMs = 0, countFrom = 0, cpuFrom = 0;
    int64_t counted = 0;
    int status = 0;
    while (!WindowShouldClose() && !exitRequested) {
        stepframe();
        for (const auto& [n, path] : opt.screenshots) {
            if (n == frames) takeScreenshot(path);
        }
        EndDrawing();
        if (report) {
            if (frames == 1) {
                firstFrameMs = processAgeMs();
                firstFrameCpuMs = cpuSec() * 1000.0;
                startupClock.mark("frame1");
            }
            if (frames == 60) {
                countFrom = nowMs();
                cpuFrom = cpuSec();
            }
            if (frames > 60) counted++;
        }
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
        // raylib sees a real End through its exit key; a replayed one ends here.
        if (inKeyPressed(KEY_END)) break;
    }
    // The End key and the window's close button end the loop without exitgame,
    // and so save nothing: only the exit dialog writes the files.
    if (!opt.stateOutPath.empty()) {
        std::string err;
        if (!writeStateOut(opt.stateOutPath, seed, err))
            std::fprintf(stderr, "quenthollow: could not write %s: %s\n", opt.stateOutPath.c_str(), err.c_str());
    }
    if (report) {
        const double secs = (nowMs() - countFrom) / 1000.0, cpu = cpuSec() - cpuFrom;
        std::fprintf(stderr,
                     "fps %.1f cpufps %.1f frames %lld seconds %.2f start_ms %.0f start_cpu_ms %.0f peak_kb %ld\n"
                     "startup_ms%s\n",
                     counted > 0 && secs > 0 ? counted / secs : 0.0, counted > 0 && cpu > 0 ? counted / cpu : 0.0,
                     static_cast<long long>(counted), secs, firstFrameMs, firstFrameCpuMs, peakKb(),
                     startupClock.text.c_str());
    }
    inputFinishRecording();
    unload();
    CloseAudioDevice();
    CloseWindow();
    return status;
}

}  // namespace qh
