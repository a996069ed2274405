// The picture passes: the scene drawn to the screen or into a target, the
// glow worked out on small pictures, grey scale and outline, and the render
// targets and shaders they need, made when first needed.
#include "game/passes.hpp"

#include <algorithm>
#include <string>

#include "game/state.hpp"
#include "game/window.hpp"
#include "items/invendraw.hpp"
#include "rlgl.h"
// glBlitFramebuffer with filtering, which rlgl's blit does not offer.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include "screens/overlays.hpp"
#include "game/runs.hpp"
#include "screens/besttimes.hpp"
#include "screens/world.hpp"

namespace qh {

namespace {
// Screen-space drawing follows the window when the view is scaled to it.
void inScreenSpace(void (*draw)()) {
    if (!viewDiffers()) return draw();
    BeginMode2D(screenSpaceView());
    draw();
    EndMode2D();
}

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
int outW() { return viewWidth(); }
int outH() { return viewHeight(); }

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

int shaderLoads = 0;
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
        shaderLoads++;
        return true;
    }
    return false;
}

void makerendertargets() {
    unloadTarget(renderTarget);
    unloadTarget(renderTarget2);
    for (auto* t : {&glow.half, &glow.bright, &glow.across, &glow.glow}) unloadTarget(*t);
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
    inScreenSpace(drawnocam);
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
    // After the post-process pass: the level map and the inventory detail
    // keep their colours under grey scale and the outline.
    if (levMapOn) inScreenSpace(drawlevmap);
    if (watch.on) inScreenSpace(drawWatchBanner);
    if (!invenon) {
        invenDetailT = 0;  // the next opening starts on the first page
        return;
    }
    BeginMode2D(invendetailcamera());
    drawInvenDetail();
    EndMode2D();
}

int shadersBuilt() {
    needShaders();
    int n = 0;
    for (const Shader* s : {&shader, &shader2, &shader3}) n += IsShaderValid(*s) && s->id != rlGetShaderIdDefault();
    return n;
}

int shaderLoadCount() { return shaderLoads; }

void unloadPictures() {
    for (const ShaderSlot& slot : shaderSlots) {
        if (slot.shader->id != 0) UnloadShader(*slot.shader);
        *slot.shader = Shader{};
    }
    glow.addGreyGlowLoc = -1;
    makerendertargets();
}

}  // namespace qh
