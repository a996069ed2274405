// Program start, the frame loop and its post-process pipeline.
#pragma once

#include <string>

#include <cstdint>
#include <vector>

#include "game/cli.hpp"

namespace qh {

void init();
float zoomForHeight(int64_t h);
// Sets every size that follows from the screen: scr*, cnt, the zoom, the room rectangles.
void setScreenSize(int64_t w, int64_t h);
void cams();
// Shows the world, still in the frame it was built in, in a window of w x h
// (after a switch between full screen and a window): the camera's centre
// and zoom follow the window, the zoom by its height as at start.
void setViewSize(int64_t w, int64_t h);
// Render targets at the size of what is shown.
void makerendertargets();
// Starts decoding the atlas found in dataDir on a second thread; the next
// initialWindow takes it from there (without this call it loads it itself).
void startAtlasDecode(const std::string& dataDir);
void initialWindow();
// The part of start-up that needs no window or audio device: settings, rain
// and scan lines, atlas rectangles, best times, camera, music choice. The
// run itself (startrun) follows it.
void makeprogramstate();
void up();
void uplevel();
void timers();
void drawnoRender();
void unload();
void exitgame();

// The steps that take a frame's scene to the screen. The glow is worked out
// at a quarter of the screen's size, where its reads are cheap: a filtered
// copy averages the picture down to half size, the bright pass takes it to a
// quarter. Alone, the glow is laid over the screen only where there is some;
// with grey scale it joins the pass that takes the picture to the screen;
// with the outline, which reads each pixel's neighbours, it goes into the
// target first.
enum class ScenePass {
    SceneToScreen,    // no shader: world and interface straight to the screen
    SceneToTarget,    // world and interface into renderTarget
    BrightDown,       // bloom.fs: the bright parts of the half-size copy into the quarter-size target
    BlurAcross,       // bloomblur.fs: blurs across, writes half the width
    BlurDown,         // bloomblur.fs with DOWN: blurs down, writes half the height (an eighth of the screen)
    GlowToTarget,     // the blurred glow, scaled up, screen-blended onto renderTarget
    GreyToScreen,     // renderTarget through grayscale.fs
    OutlineToScreen,  // renderTarget through sobel.fs
    ScreenToHalf,     // the screen's pixels averaged two by two into the half-size target
    TargetToHalf,     // renderTarget's pixels averaged two by two into the half-size target
    GlowOverScreen,   // the glow laid over the screen, only where there is some
    GlowGreyToScreen, // renderTarget with the glow laid over it, then grey (bloomadd.fs)
};
// Grey scale and outline together cancel every shader, bloom included.
std::vector<ScenePass> scenePlan(bool bloom, bool grey, bool outline);
// Forgets the render targets: each is made again, at the window's size, by
// the first pass that needs it. Shaders load when first needed, or one a
// frame after the first frame (loadNextShader), so start-up waits for none.
void makeshaders();
// Loads one shader that is not loaded yet; false when all are.
bool loadNextShader();
// How many of the three picture shaders (bloom, grey scale, outline) built
// from their files; loads them first.
int shadersBuilt();
void drawScene();

// One pass of the frame loop up to the update: frame count, input, drawing,
// the update. The caller ends the drawing (EndDrawing) after anything it
// adds, such as a screenshot.
void stepframe();

// Set by exitgame: the loop ends after the frame in progress.
extern bool exitRequested;

int runGame(const Options& opt);

}  // namespace qh
