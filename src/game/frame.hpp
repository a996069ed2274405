// Program start, the frame loop and its post-process pipeline.
#pragma once

#include <cstdint>

#include "game/cli.hpp"

namespace qh {

void init();
float zoomForHeight(int64_t h);
// Sets every size that follows from the screen: scr*, cnt, the zoom, the room rectangles.
void setScreenSize(int64_t w, int64_t h);
void cams();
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

// How a frame's scene reaches the screen for a combination of the three shader flags.
enum class SceneMode { Plain, Pass, BloomThenPass };
struct ScenePlan {
    SceneMode mode = SceneMode::Plain;
    int pass = 0;  // 1 bloom, 2 grey scale, 3 outline: the shader of the last pass
};
ScenePlan scenePlan(bool bloom, bool grey, bool outline);
void drawScene();

// One pass of the frame loop up to the update: frame count, input, drawing,
// the update. The caller ends the drawing (EndDrawing) after anything it
// adds, such as a screenshot.
void stepframe();

// Set by exitgame: the loop ends after the frame in progress.
extern bool exitRequested;

int runGame(const Options& opt);

}  // namespace qh
