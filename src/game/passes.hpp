// The picture passes that take a frame's scene to the screen.
#pragma once

#include <vector>

namespace qh {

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
// The inventory's detail, drawn after the passes so it is never shaded.
void drawnoRender();
// Render targets at the size of what is shown.
void makerendertargets();
// How many shaders have loaded so far (the frame-time report names a frame
// that loaded one).
int shaderLoadCount();
// Unloads every shader and render target.
void unloadPictures();

}  // namespace qh
