// The window and the view: the world is built in a frame of its own (scrW x
// scrH) and shown in the window, which may have another size.
#pragma once

#include <cstdint>
#include <string>

#include "raylib.h"

namespace qh {

float zoomForHeight(int64_t h);
// Sets every size that follows from the screen: scr*, cnt, the zoom, the room rectangles.
void setScreenSize(int64_t w, int64_t h);
void cams();
// Shows the world, still in the frame it was built in, in a window of w x h
// (after a switch between full screen and a window): the camera's centre
// and zoom follow the window, the zoom by its height as at start.
void setViewSize(int64_t w, int64_t h);
// The size of what is drawn to: the window, which may differ from the frame.
int viewWidth();
int viewHeight();
bool viewDiffers();
// The camera for what is drawn in screen space, fitted to the window.
Camera2D screenSpaceView();

// Opens the window: winW x winH, or the desktop's size when winW is 0.
bool openWindow(int winW, int winH);
// Full screen when winW is 0; w, h: the size the world is built in.
void sizeWindow(int winW, int winH, int64_t& w, int64_t& h);
// F11 / Alt+Enter and a window the window manager resized. Without a
// window the keys are still taken, as they would be with one.
void windowKeys(bool window);
void takeScreenshot(const std::string& path);

}  // namespace qh
