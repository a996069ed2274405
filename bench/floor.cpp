// The floor that the game's frame rate is measured against: a bare raylib
// program doing the least work a frame of ours could do. It clears, draws a
// room of 15 x 15 textured tiles through a zoomed 2D camera into a
// screen-sized render target, and passes that target through one one-tap
// fragment shader to the window. `empty` mode opens the window and clears it,
// for the start-up and memory floor.
//
//   qh_floor WxH FRAMES [floor|empty]
//
// Prints one line: "fps F cpufps C frames N seconds S start_ms T start_cpu_ms U
// peak_kb K" (cpufps: frames per CPU second of all the process's threads).
#include <raylib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <ctime>
#include <sys/resource.h>
#include <unistd.h>

namespace {

const char* kPassFs = R"(#version 330
in vec2 fragTexCoord;
in vec4 fragColor;
uniform sampler2D texture0;
uniform vec4 colDiffuse;
out vec4 finalColor;
void main() { finalColor = texture(texture0, fragTexCoord) * colDiffuse * fragColor; }
)";

// CPU seconds of all the process's threads (the software renderer's included).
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

// Milliseconds since the kernel started this process, so the figure
// includes loading and linking, not only main.
double processAgeMs() {
    std::ifstream f("/proc/self/stat");
    std::string all((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    const size_t close = all.rfind(')');
    if (close == std::string::npos) return -1;
    // Field 22 (starttime) counts from field 3, which follows the ')'.
    const char* p = all.c_str() + close + 2;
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

double nowSec() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

float zoomFor(int h) {
    // The same steps the game uses for the common heights.
    if (h >= 1051) return 1.5f;
    if (h >= 990) return 1.35f;
    if (h >= 900) return 1.2f;
    return 1.0f;
}

}  // namespace

int main(int argc, char** argv) {
    int w = 1280, h = 720;
    long frames = 600;
    bool empty = false;
    if (argc > 1 && std::sscanf(argv[1], "%dx%d", &w, &h) != 2) return 2;
    if (argc > 2) frames = std::strtol(argv[2], nullptr, 10);
    if (argc > 3) empty = std::strcmp(argv[3], "empty") == 0;

    // A bare window: no multisampling, which the software renderer pays for
    // on every pixel of every pass to the screen.
    SetTraceLogLevel(LOG_ERROR);
    InitWindow(w, h, "floor");
    SetTargetFPS(0);

    Texture2D tiles{};
    RenderTexture2D target{};
    Shader pass{};
    if (!empty) {
        // A 256 x 256 sheet of sixteen 64-pixel tiles with some texture in each.
        Image img = GenImageChecked(256, 256, 16, 16, Color{70, 60, 55, 255}, Color{90, 80, 70, 255});
        for (int i = 0; i < 16; i++)
            ImageDrawRectangleLines(&img, Rectangle{(i % 4) * 64.0f, (i / 4) * 64.0f, 64, 64}, 2,
                                    Color{40, 35, 30, 255});
        tiles = LoadTextureFromImage(img);
        UnloadImage(img);
        target = LoadRenderTexture(w, h);
        pass = LoadShaderFromMemory(nullptr, kPassFs);
    }
    Camera2D cam{};
    cam.offset = Vector2{w * 0.5f, h * 0.5f};
    cam.target = cam.offset;
    cam.zoom = zoomFor(h);
    const float room = 720, tile = room / 15;
    const float x0 = w * 0.5f - room / 2, y0 = h * 0.5f - room / 2;

    double firstFrameMs = 0, firstFrameCpuMs = 0, tStart = 0, cpuStart = 0;
    const long warm = frames > 60 ? 60 : 0;
    for (long f = 0; f < frames; f++) {
        if (f == warm) {
            tStart = nowSec();
            cpuStart = cpuSec();
        }
        BeginDrawing();
        ClearBackground(BLACK);
        if (!empty) {
            BeginTextureMode(target);
            ClearBackground(BLACK);
            BeginMode2D(cam);
            for (int i = 0; i < 225; i++) {
                const int tx = i % 15, ty = i / 15, k = (tx * 7 + ty * 3) % 16;
                DrawTexturePro(tiles, Rectangle{(k % 4) * 64.0f, (k / 4) * 64.0f, 64, 64},
                               Rectangle{x0 + tx * tile, y0 + ty * tile, tile, tile}, Vector2{0, 0}, 0, WHITE);
            }
            EndMode2D();
            EndTextureMode();
            BeginShaderMode(pass);
            DrawTextureRec(target.texture,
                           Rectangle{0, 0, static_cast<float>(w), -static_cast<float>(h)}, Vector2{0, 0}, WHITE);
            EndShaderMode();
        }
        EndDrawing();
        if (f == 0) {
            firstFrameMs = processAgeMs();
            firstFrameCpuMs = cpuSec() * 1000.0;
        }
    }
    const double secs = nowSec() - tStart, cpu = cpuSec() - cpuStart;
    const long counted = frames - warm;
    std::printf("fps %.1f cpufps %.1f frames %ld seconds %.2f start_ms %.0f start_cpu_ms %.0f peak_kb %ld\n",
                counted / secs, counted / cpu, counted, secs, firstFrameMs, firstFrameCpuMs, peakKb());
    if (!empty) {
        UnloadShader(pass);
        UnloadRenderTexture(target);
        UnloadTexture(tiles);
    }
    CloseWindow();
    return 0;
}
