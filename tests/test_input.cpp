#include <gtest/gtest.h>

#include "game/input.hpp"

namespace qh {

TEST(Replay, RoundTripsAFrame) {
    InputFrame f;
    f.keysDown = {32, 68};
    f.keysPressed = {32};
    f.padPresent = true;
    f.padDown = {7};
    f.padPressed = {7};
    f.axisX = -1;
    f.axisY = 0.5f;
    f.mouse = {12, 34};
    f.mousePressed = {0};
    f.focusLost = true;
    std::string text = "quenthollow-replay 1\nseed 99\n" + formatReplayLine(17, f) + "\n";
    uint64_t seed = 0;
    std::vector<std::pair<int64_t, InputFrame>> frames;
    std::string err;
    ASSERT_TRUE(parseReplay(text, seed, frames, err)) << err;
    EXPECT_EQ(seed, 99u);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].first, 17);
    EXPECT_EQ(frames[0].second, f);
}

TEST(Replay, RangesHoldKeysAndPressOnce) {
    uint64_t seed = 0;
    std::vector<std::pair<int64_t, InputFrame>> frames;
    std::string err;
    ASSERT_TRUE(parseReplay("quenthollow-replay 1\nseed 1\n# walk right\nf 10-12 k 68 p 68\n", seed, frames, err)) << err;
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].second.keysPressed, std::vector<int>{68});
    EXPECT_TRUE(frames[1].second.keysPressed.empty());
    EXPECT_EQ(frames[2].second.keysDown, std::vector<int>{68});
}

// A focus loss is an event: written only when it happens, so older lines
// stay as they were, and a held range has it on its first frame only.
TEST(Replay, FocusLossIsAnEventOfItsFrame) {
    EXPECT_EQ(formatReplayLine(3, InputFrame{}).find(" u "), std::string::npos);
    uint64_t seed = 0;
    std::vector<std::pair<int64_t, InputFrame>> frames;
    std::string err;
    ASSERT_TRUE(parseReplay("quenthollow-replay 1\nseed 1\nf 5-6 u 1\nf 8 k 68\n", seed, frames, err)) << err;
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_TRUE(frames[0].second.focusLost);
    EXPECT_FALSE(frames[1].second.focusLost);
    EXPECT_FALSE(frames[2].second.focusLost);
}

TEST(Replay, BadFilesAreRefusedWithAReason) {
    struct Case { const char* text; const char* why; };
    const Case cases[] = {
        {"", "empty"},
        {"hello\n", "not a quenthollow replay"},
        {"quenthollow-replay 2\nseed 1\n", "version 2 is not supported"},
        {"quenthollow-replay 1\n", "no seed"},
        {"quenthollow-replay 1\nseed x\n", "seed is not a number"},
        {"quenthollow-replay 1\nseed 1\nf 0 k 1\n", "bad frame range"},
        {"quenthollow-replay 1\nseed 1\nf 5-3\n", "bad frame range"},
        {"quenthollow-replay 1\nseed 1\nf 5 k 1,x\n", "bad value for 'k'"},
        {"quenthollow-replay 1\nseed 1\nf 5 z 1\n", "unknown field"},
        {"quenthollow-replay 1\nseed 1\nf 5 k\n", "needs a value"},
        {"quenthollow-replay 1\nseed 1\nf 5 m 1;2\n", "bad value for 'm'"},
    };
    for (const auto& c : cases) {
        uint64_t seed = 0;
        std::vector<std::pair<int64_t, InputFrame>> frames;
        std::string err;
        EXPECT_FALSE(parseReplay(c.text, seed, frames, err)) << c.text;
        EXPECT_NE(err.find(c.why), std::string::npos) << c.text << " -> " << err;
    }
}

TEST(Input, ScriptedFramesAnswerTheQueries) {
    inputReset();
    inputUseScript(true);
    InputFrame f;
    f.keysDown = {87};
    f.keysPressed = {32};
    f.padPresent = false;
    f.padDown = {3};
    inputSetScriptFrame(f);
    inputBeginFrame(1);
    EXPECT_TRUE(inKeyDown(87));
    EXPECT_TRUE(inKeyPressed(32));
    EXPECT_FALSE(inKeyPressed(87));
    EXPECT_FALSE(inPadDown(3));  // no pad present: its buttons read as up
    EXPECT_FALSE(inPadAvailable());
    inputReset();
}

}  // namespace qh
