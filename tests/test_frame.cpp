#include <gtest/gtest.h>

#include <algorithm>

#include "game/audio.hpp"
#include "game/files.hpp"
#include "game/frame.hpp"
#include "game/input.hpp"
#include "game/startreport.hpp"
#include "game/state.hpp"

namespace qh {

TEST(Zoom, TableRowsAndMonitors) {
    struct Case { int64_t h; float zoom; };
    const Case cases[] = {
        {2160, 3},   {4320, 3},   {1440, 2},    {2159, 2},   {1200, 1.65f}, {1300, 1.65f},
        {1439, 1.65f}, {1199, 1.5f}, {1080, 1.5f}, {1051, 1.5f}, {1050, 1.35f}, {1024, 1.35f},
        {990, 1.35f}, {989, 1.2f},  {900, 1.2f},  {768, 1},    {720, 1},     {719, 0.8f},
        {600, 0.8f},  {599, 0.5f},  {301, 0.5f},  {299, 0.2f}, {1, 0.2f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(zoomForHeight(c.h), c.zoom) << "height " << c.h;
    // The heights the table leaves open get a zoom above 0 at which the room fits.
    for (int64_t h = 0; h < 5000; h++) EXPECT_GT(zoomForHeight(h), 0);
    for (int64_t h : {int64_t(300), int64_t(1201), int64_t(1439)}) EXPECT_LE(zoomForHeight(h) * 720, h) << h;
}

TEST(Screen, RoomRectanglesFollowTheScreen) {
    resetState();
    setScreenSize(1920, 1080);
    EXPECT_FLOAT_EQ(cnt.x, 960);
    EXPECT_FLOAT_EQ(cnt.y, 540);
    EXPECT_FLOAT_EQ(levRec.x, 600);
    EXPECT_FLOAT_EQ(levRec.y, 180);
    EXPECT_FLOAT_EQ(levRecInner.x, 616);
    EXPECT_FLOAT_EQ(levRecInner.width, 688);
    EXPECT_FLOAT_EQ(cam2.zoom, 1.5f);
    flipcam = true;
    cams();
    EXPECT_FLOAT_EQ(cam2.rotation, 180);
    optionson = true;
    cams();
    EXPECT_FLOAT_EQ(cam2.rotation, 0);
}

// After a switch between full screen and a window the world stays in the
// frame it was built in; the camera puts that frame's centre in the middle of
// the window, zoomed by the window's height.
TEST(Screen, ViewFollowsTheWindowWhileTheWorldStays) {
    resetState();
    setScreenSize(1280, 720);
    const Rectangle room = levRec;
    struct Case { int64_t w, h; float zoom; };
    for (const Case& c : {Case{1920, 1080, 1.5f}, Case{2560, 1440, 2.0f}, Case{1280, 720, 1.0f}, Case{1024, 600, 0.8f}}) {
        setViewSize(c.w, c.h);
        EXPECT_FLOAT_EQ(levRec.x, room.x) << c.w;
        EXPECT_FLOAT_EQ(cnt.x, 640) << c.w;
        EXPECT_FLOAT_EQ(cam2.zoom, c.zoom) << c.w;
        const Vector2 mid = GetWorldToScreen2D(cnt, cam2);
        EXPECT_FLOAT_EQ(mid.x, c.w / 2.0f) << c.w;
        EXPECT_FLOAT_EQ(mid.y, c.h / 2.0f) << c.w;
        // The room fits the window's height.
        const Vector2 top = GetWorldToScreen2D(Vector2{room.x, room.y}, cam2);
        const Vector2 bottom = GetWorldToScreen2D(Vector2{room.x + room.width, room.y + room.height}, cam2);
        EXPECT_GE(top.y, -0.5f) << c.w;
        EXPECT_LE(bottom.y, c.h + 0.5f) << c.w;
    }
    // A new start (tests, restarts of the process) shows the frame as it is.
    setScreenSize(1280, 720);
    cams();
    EXPECT_FLOAT_EQ(cam2.offset.x, 640);
    EXPECT_FLOAT_EQ(cam2.zoom, 1.0f);
}

TEST(Shaders, PassesForEachCombination) {
    using P = ScenePass;
    const std::vector<P> glow = {P::SceneToTarget, P::TargetToHalf, P::BrightDown, P::BlurAcross, P::BlurDown};
    auto then = [&glow](std::vector<P> last) {
        std::vector<P> all = glow;
        all.insert(all.end(), last.begin(), last.end());
        return all;
    };
    struct Case { bool b, g, o; std::vector<P> passes; };
    const Case cases[] = {
        // Nothing on: no render target and no pass at all.
        {false, false, false, {P::SceneToScreen}},
        {false, false, true, {P::SceneToTarget, P::OutlineToScreen}},
        {false, true, false, {P::SceneToTarget, P::GreyToScreen}},
        {false, true, true, {P::SceneToScreen}},
        // Bloom alone: the scene goes straight to the screen, a half-size copy
        // of it feeds the glow, and the glow is laid over the screen.
        {true, false, false,
         {P::SceneToScreen, P::ScreenToHalf, P::BrightDown, P::BlurAcross, P::BlurDown, P::GlowOverScreen}},
        // With grey scale the glow is laid over the picture on its way to the screen...
        {true, true, false, then({P::GlowGreyToScreen})},
        // ...except for the outline, which must see the glow in its neighbours.
        {true, false, true, then({P::GlowToTarget, P::OutlineToScreen})},
        {true, true, true, {P::SceneToScreen}},
    };
    for (const auto& c : cases) {
        const std::vector<P> got = scenePlan(c.b, c.g, c.o);
        EXPECT_EQ(got, c.passes) << "bloom " << c.b << " grey " << c.g << " outline " << c.o;
        // The scene is drawn once a frame: its drawing also moves the world.
        const auto scenes = std::count(got.begin(), got.end(), P::SceneToScreen) +
                            std::count(got.begin(), got.end(), P::SceneToTarget);
        EXPECT_EQ(scenes, 1);
        EXPECT_TRUE(got.front() == P::SceneToScreen || got.front() == P::SceneToTarget);
    }
}

TEST(Timers, RunClockAndRoomChange) {
    resetState();
    init();
    for (int i = 0; i < 60 * 61; i++) timers();
    EXPECT_EQ(mins, 1);
    EXPECT_EQ(secs, 1);

    roomChanged = true;
    roomChangedTimer = 3;
    timers();
    EXPECT_TRUE(roomChanged);
    timers();  // 2 -> 1 clears it
    EXPECT_FALSE(roomChanged);
    EXPECT_EQ(roomChangedTimer, 1);
    timers();
    EXPECT_EQ(roomChangedTimer, 0);
}

TEST(Timers, PauseStopsTheClockButNotTheKeyTimers) {
    resetState();
    init();
    pause = true;
    keypressT = 5;
    optionT = 5;
    startdmgT = 5;
    for (int i = 0; i < 120; i++) up();
    EXPECT_EQ(secs, 0);
    EXPECT_EQ(runT, 0);
    EXPECT_EQ(keypressT, 0);
    EXPECT_EQ(optionT, 0);
    EXPECT_EQ(startdmgT, 0);
    pause = false;
    for (int i = 0; i < 120; i++) up();
    EXPECT_EQ(secs, 2);
}

TEST(Faders, SwingBetweenBounds) {
    resetState();
    float lo1 = 1, hi1 = 0, lo2 = 1, hi2 = 0;
    pause = true;
    for (int i = 0; i < 400; i++) {
        up();
        if (i < 100) continue;  // both start at 0.5, above the second one's swing
        lo1 = std::min(lo1, fadeblink), hi1 = std::max(hi1, fadeblink);
        lo2 = std::min(lo2, fadeblink2), hi2 = std::max(hi2, fadeblink2);
    }
    EXPECT_NEAR(lo1, 0.1f, 0.06f);
    EXPECT_NEAR(hi1, 0.5f, 0.06f);
    EXPECT_NEAR(lo2, 0.1f, 0.04f);
    EXPECT_NEAR(hi2, 0.3f, 0.04f);
}

TEST(State, ResetRestoresStartValues) {
    resetState();
    levelnum = 4;
    pl.hp = 1;
    volume = 0.9f;
    contolleron = false;
    level.resize(3);
    resetState();
    EXPECT_EQ(levelnum, 1);
    EXPECT_EQ(pl.hp, 0);
    EXPECT_FLOAT_EQ(volume, 0.2f);
    EXPECT_TRUE(contolleron);
    EXPECT_TRUE(level.empty());
    EXPECT_FLOAT_EQ(coin.x, 1120);
    EXPECT_FLOAT_EQ(bsU4, 64);
    EXPECT_EQ(txtSize, 20);
}

// State kept by the modules themselves goes back too: a test, or a run,
// never sees what an earlier one left.
TEST(State, ResetAlsoClearsModuleState) {
    resetState();
    exitRequested = true;
    sfxPlayed = {7, 0};
    victorySoundPlayed = true;
    beforeRenameHook = [](const std::string&) {};
    inputUseScript(true);
    InputFrame f;
    f.keysPressed = {KEY_SPACE};
    f.keysDown = {KEY_SPACE};
    inputSetScriptFrame(f);
    inputBeginFrame(1);
    ASSERT_TRUE(inKeyPressed(KEY_SPACE));
    resetState();
    EXPECT_FALSE(exitRequested);
    EXPECT_TRUE(sfxPlayed.empty());
    EXPECT_FALSE(victorySoundPlayed);
    EXPECT_EQ(beforeRenameHook, nullptr);
    EXPECT_FALSE(inKeyPressed(KEY_SPACE)) << "the scripted frame is gone";
    EXPECT_FLOAT_EQ(appliedlevels().master, 0);
}

// The frame-time report: median, 99th percentile by nearest rank, and the
// worst frame's place, which names what happened in it.
TEST(FrameReport, MedianPercentileAndWorst) {
    std::vector<double> hundred;
    for (int i = 1; i <= 100; i++) hundred.push_back(i);
    std::vector<double> spike(1000, 16.0);
    spike[700] = 90;
    spike[10] = 40;
    struct Case { const char* name; std::vector<double> ms; double median, p99, worst; size_t worstAt; };
    const Case cases[] = {
        {"one", {5}, 5, 5, 5, 0},
        {"even count", {4, 1, 3, 2}, 2.5, 4, 4, 0},
        {"1 to 100", hundred, 50.5, 99, 100, 99},
        {"one spike in a thousand", spike, 16, 16, 90, 700},
        {"none", {}, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const FrameTimes t = frameTimes(c.ms);
        EXPECT_DOUBLE_EQ(t.median, c.median) << c.name;
        EXPECT_DOUBLE_EQ(t.p99, c.p99) << c.name;
        EXPECT_DOUBLE_EQ(t.worst, c.worst) << c.name;
        EXPECT_EQ(t.worstAt, c.worstAt) << c.name;
    }
}

}  // namespace qh
