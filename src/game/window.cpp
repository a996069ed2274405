// The window the world is shown in: the zoom for its height, the world's
// frame and the view of it, full screen and back, screenshots.
#include "game/window.hpp"

#include <algorithm>
#include <cstdio>

#include "game/frame.hpp"
#include "game/input.hpp"
#include "game/state.hpp"
#include "rlgl.h"
#if __has_include(<SDL2/SDL.h>)
#include <SDL2/SDL.h>
#define QH_HAVE_SDL 1
#else
#define QH_HAVE_SDL 0
#endif

namespace qh {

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
// The window can change size after start (F11, Alt+Enter), and a replay may
// be shown in another window than it was recorded in. The world keeps the
// frame it was built in (scrW, scrH, cnt: every room and thing is placed in
// it); the view is the window it is shown in. 0: the same as the frame.
int64_t viewW = 0, viewH = 0;
}  // namespace

int viewWidth() { return static_cast<int>(viewW > 0 ? viewW : scrW); }
int viewHeight() { return static_cast<int>(viewH > 0 ? viewH : scrH); }
bool viewDiffers() { return viewW > 0; }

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

}  // namespace

bool openWindow(int winW, int winH) {
    int openW = winW, openH = winH;
    if (winW <= 0) desktopSize(openW, openH);
    InitWindow(openW, openH, "QUENTHOLLOW - quenthollow.games");
    return IsWindowReady();
}

void sizeWindow(int winW, int winH, int64_t& w, int64_t& h) {
    const bool windowed = winW > 0;
    w = GetScreenWidth(), h = GetScreenHeight();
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
        windowedW = winW;
        windowedH = winH;
    }
    fullScreen = !windowed;
}

void windowKeys(bool window) {
    if (windowTogglePressed()) {
        if (window) toggleWindowMode();
        // Alt+Enter must not also confirm whatever menu is open.
        inConsumeKey(KEY_ENTER);
        inConsumeKey(KEY_KP_ENTER);
    } else if (window && IsWindowResized()) {
        setViewSize(GetScreenWidth(), GetScreenHeight());
        makerendertargets();
    }
}

void takeScreenshot(const std::string& path) {
    // Draw what is still queued, or a frame drawn straight to the screen
    // (no shader pass to flush it) would be saved half empty.
    rlDrawRenderBatchActive();
    Image img = LoadImageFromScreen();
    if (!ExportImage(img, path.c_str())) std::fprintf(stderr, "quenthollow: could not write screenshot %s\n", path.c_str());
    UnloadImage(img);
}

}  // namespace qh
