// The browser's floor for the game's frame rate: the same work as floor.cpp
// (a room of 15 x 15 textured tiles through a zoomed camera into a
// screen-sized target, then one one-tap shader to the screen), driven by the
// page's animation frames as the game is. The page reads floorFrames.
#include <raylib.h>

#include <emscripten.h>

namespace {

const char* kPassFs = R"(#version 300 es
precision highp float;
in vec2 fragTexCoord;
in vec4 fragColor;
uniform sampler2D texture0;
uniform vec4 colDiffuse;
out vec4 finalColor;
void main() { finalColor = texture(texture0, fragTexCoord) * colDiffuse * fragColor; }
)";

struct Floor {
    int w = 1280, h = 720;
    Texture2D tiles{};
    RenderTexture2D target{};
    Shader pass{};
    Camera2D cam{};
    float x0 = 0, y0 = 0, tile = 48;
    long frames = 0;
};
Floor fl;

void frame() {
    BeginDrawing();
    ClearBackground(BLACK);
    BeginTextureMode(fl.target);
    ClearBackground(BLACK);
    BeginMode2D(fl.cam);
    for (int i = 0; i < 225; i++) {
        const int tx = i % 15, ty = i / 15, k = (tx * 7 + ty * 3) % 16;
        DrawTexturePro(fl.tiles, Rectangle{(k % 4) * 64.0f, (k / 4) * 64.0f, 64, 64},
                       Rectangle{fl.x0 + tx * fl.tile, fl.y0 + ty * fl.tile, fl.tile, fl.tile}, Vector2{0, 0}, 0,
                       WHITE);
    }
    EndMode2D();
    EndTextureMode();
    BeginShaderMode(fl.pass);
    DrawTextureRec(fl.target.texture, Rectangle{0, 0, static_cast<float>(fl.w), -static_cast<float>(fl.h)},
                   Vector2{0, 0}, WHITE);
    EndShaderMode();
    EndDrawing();
    fl.frames++;
    EM_ASM({ window.floorFrames = $0; }, static_cast<int>(fl.frames));
}

}  // namespace

// As in the game (src/game/web.cpp): no sleeping poll, and WebGL 2.
extern "C" void __wrap_emscripten_sleep(unsigned int) {}
#include <emscripten/html5.h>
extern "C" EMSCRIPTEN_WEBGL_CONTEXT_HANDLE __real_emscripten_webgl_create_context(
    const char* target, const EmscriptenWebGLContextAttributes* attrs);
extern "C" EMSCRIPTEN_WEBGL_CONTEXT_HANDLE __wrap_emscripten_webgl_create_context(
    const char* target, const EmscriptenWebGLContextAttributes* attrs) {
    EmscriptenWebGLContextAttributes a = *attrs;
    a.majorVersion = 2;
    a.minorVersion = 0;
    // What RGFW asked for before the defaults overwrote it: no multisampling
    // (raylib asks for none without its MSAA flag), which the software
    // renderer pays for on every pixel and in making the context.
    a.antialias = EM_FALSE;
    return __real_emscripten_webgl_create_context(target, &a);
}

int main() {
    fl.w = EM_ASM_INT({ return window.innerWidth; });
    fl.h = EM_ASM_INT({ return window.innerHeight; });
    SetTraceLogLevel(LOG_ERROR);
    InitWindow(fl.w, fl.h, "floor");
    SetTargetFPS(0);
    Image img = GenImageChecked(256, 256, 16, 16, Color{70, 60, 55, 255}, Color{90, 80, 70, 255});
    for (int i = 0; i < 16; i++)
        ImageDrawRectangleLines(&img, Rectangle{(i % 4) * 64.0f, (i / 4) * 64.0f, 64, 64}, 2, Color{40, 35, 30, 255});
    fl.tiles = LoadTextureFromImage(img);
    UnloadImage(img);
    fl.target = LoadRenderTexture(fl.w, fl.h);
    fl.pass = LoadShaderFromMemory(nullptr, kPassFs);
    fl.cam.offset = Vector2{fl.w * 0.5f, fl.h * 0.5f};
    fl.cam.target = fl.cam.offset;
    // The same steps the game uses for the common heights.
    fl.cam.zoom = fl.h >= 1051 ? 1.5f : fl.h >= 990 ? 1.35f : fl.h >= 900 ? 1.2f : 1.0f;
    const float room = 720;
    fl.tile = room / 15;
    fl.x0 = fl.w * 0.5f - room / 2;
    fl.y0 = fl.h * 0.5f - room / 2;
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}
