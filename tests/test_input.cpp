/*
 * Tests for the replay text format and for the input layer that plays replays back. Replay text is
 * built by hand or with formatReplayLine. It is then read in one of two ways: parseReplay returns
 * the seed and a list of spans, each with a first and last frame, or inputLoadReplay loads a
 * temporary file. After a load, inputBeginFrame(n) followed by inputCurrent gives what frame n
 * reads. Loading leaves state behind in the input layer, so every path that loads calls inputReset
 * before the next test. Digest checks, refused files and scripted frames are covered too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "game/input.hpp"

namespace qh {

// One line written for frame 17 must parse back into a single span covering only frame 17, and its
// frame must compare equal to the original. Every field is set away from its default, so a field
// that is dropped on writing or reading shows up as a mismatch.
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
    // The header is the magic word with a version, then a seed line, then the frame lines. The
    // trailing newline ends the last line.
    std::string text = "quenthollow-replay 1\nseed 99\n" + formatReplayLine(17, f) + "\n";
    uint64_t seed = 0;
    std::vector<xreplayspan> frames;
    std::string err;
    // On refusal parseReplay returns false and fills err, so the reason is printed when the
    // assertion fails.
    ASSERT_TRUE(parseReplay(text, seed, frames, err)) << err;
    EXPECT_EQ(seed, 99u);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].first, 17);
    EXPECT_EQ(frames[0].last, 17);
    EXPECT_EQ(frames[0].f, f);
}

namespace {
// Loads replay text as the game does and answers what frame n reads.
struct ReplayFile {
    // The process id in the name keeps test processes running side by side from writing over each
    // other's file in the shared temp directory.
    std::string path = std::filesystem::temp_directory_path() / ("qh_replay_" + std::to_string(::getpid()) + ".rpl");
    // The temporary ofstream is closed at the end of this statement, so the whole text is on disk
    // before load reads it.
    explicit ReplayFile(const std::string& text) { std::ofstream(path) << text; }
    ~ReplayFile() {
        // The reset comes first, so the loaded replay never carries into the next test, even when
        // an assertion ended this one early.
        inputReset();
        std::filesystem::remove(path);
    }
    // This goes through the same loader the game uses. The seed is read but thrown away, since
    // these tests look only at frames.
    bool load(xreplayinfo& info, std::string& err) {
        uint64_t seed = 0;
        return inputLoadReplay(path, seed, info, err);
    }
    // inputCurrent answers for the frame last begun, so inputBeginFrame must run first.
    static InputFrame at(int64_t n) {
        inputBeginFrame(n);
        return inputCurrent();
    }
};
}  // namespace

// The range 10-12 holds key 68 down on all three frames but reports it pressed only on frame 10.
// Frame 13 lies past the last line, so nothing is down there. replayFinished turns true at 13, not
// at 12.
TEST(Replay, RangesHoldKeysAndPressOnce) {
    ReplayFile r("quenthollow-replay 1\nseed 1\n# walk right\nf 10-12 k 68 p 68\n");
    xreplayinfo info;
    std::string err;
    ASSERT_TRUE(r.load(info, err)) << err;
    EXPECT_EQ(r.at(10).keysPressed, std::vector<int>{68});
    EXPECT_TRUE(r.at(11).keysPressed.empty());
    EXPECT_EQ(r.at(12).keysDown, std::vector<int>{68});
    EXPECT_TRUE(r.at(13).keysDown.empty());
    EXPECT_FALSE(replayFinished(12));
    EXPECT_TRUE(replayFinished(13));
}

// Where lines overlap the later one wins, and the earlier hold resumes after
// it without pressing again; the mouse stays where it was last put.
TEST(Replay, ALaterLineWinsOverTheFramesItOverlaps) {
    // Line one holds key 68 on frames 1-10 with the mouse at 5,6. Line two overrides frames 4-5
    // with key 87, press 32 and the mouse at 7,8. Line three stands alone at frame 20, which
    // leaves frames 11-19 with no line.
    ReplayFile r("quenthollow-replay 1\nseed 1\nf 1-10 k 68 p 68 m 5,6\nf 4-5 k 87 p 32 m 7,8\nf 20 k 83\n");
    xreplayinfo info;
    std::string err;
    ASSERT_TRUE(r.load(info, err)) << err;
    EXPECT_EQ(r.at(1).keysPressed, std::vector<int>{68});
    EXPECT_EQ(r.at(3).keysDown, std::vector<int>{68});
    EXPECT_EQ(r.at(4).keysDown, std::vector<int>{87});
    EXPECT_EQ(r.at(4).keysPressed, std::vector<int>{32});
    EXPECT_TRUE(r.at(5).keysPressed.empty());
    // Frame 6 is back under line one only. Its press happened on frame 1, so keysPressed stays
    // empty here.
    EXPECT_EQ(r.at(6).keysDown, std::vector<int>{68});
    EXPECT_TRUE(r.at(6).keysPressed.empty()) << "the hold resumes; it was pressed on frame 1";
    EXPECT_EQ(r.at(10).mouse.x, 5);
    EXPECT_TRUE(r.at(11).keysDown.empty());
    // Frame 11 is covered by no line, yet the mouse still reads y 6, the value from line one.
    EXPECT_EQ(r.at(11).mouse.y, 6) << "the mouse stays put between lines";
}

// A hold of a billion frames is one line in memory, not a billion.
TEST(Replay, AHugeRangeCostsOneSpan) {
    uint64_t seed = 0;
    std::vector<xreplayspan> spans;
    std::string err;
    // A range of 999999999 frames must parse to exactly one span whose last frame is the range
    // end. The hold is never expanded into one entry per frame.
    ASSERT_TRUE(parseReplay("quenthollow-replay 1\nseed 1\nf 1-999999999 k 68\n", seed, spans, err)) << err;
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_EQ(spans[0].last, 999999999);
    ReplayFile r("quenthollow-replay 1\nseed 1\nf 1-999999999 k 68\n");
    xreplayinfo info;
    ASSERT_TRUE(r.load(info, err)) << err;
    // A frame deep inside the range is answered from that single span.
    EXPECT_EQ(r.at(123456789).keysDown, std::vector<int>{68});
}

// Version 2 adds header entries: the game version, a window size written WxH, a practice level and
// a fixture name. It also adds a comma-separated give list whose entries may contain spaces, and h
// lines that pair a frame number with a hexadecimal 64-bit digest.
TEST(Replay, VersionTwoCarriesTheRunAndDigests) {
    const std::string text =
        "quenthollow-replay 2\nseed 7\ngame 9.9.9\nwindow 1280x720\npractice 3\nfixture exit\n"
        "give key,health potion\nf 5 k 68\nh 5 00000000deadbeef\nh 30 0123456789abcdef\n";
    uint64_t seed = 0;
    std::vector<xreplayspan> spans;
    xreplayinfo info;
    std::string err;
    // This overload also fills xreplayinfo, while the four-argument form used elsewhere returns
    // only the seed and the spans.
    ASSERT_TRUE(parseReplay(text, seed, spans, info, err)) << err;
    EXPECT_EQ(info.version, 2);
    EXPECT_EQ(info.gameVersion, "9.9.9");
    EXPECT_EQ(info.winW, 1280);
    EXPECT_EQ(info.winH, 720);
    EXPECT_EQ(info.practice, 3);
    EXPECT_EQ(info.fixture, "exit");
    EXPECT_EQ(info.give, (std::vector<std::string>{"key", "health potion"}));
    ASSERT_EQ(info.digests.size(), 2u);
    EXPECT_EQ(info.digests[0], (std::pair<int64_t, uint64_t>{5, 0xdeadbeefULL}));
    EXPECT_EQ(info.digests[1].second, 0x0123456789abcdefULL);
}

// Playback compares the digests: the first frame whose state differs is
// reported, and frames after it are not compared again.
TEST(Replay, PlaybackReportsTheFirstFrameWhoseDigestDiffers) {
    // Digests are read as hexadecimal, so a, b and c give 0xa, 0xb and 0xc, due at frames 30, 60
    // and 90.
    ReplayFile r("quenthollow-replay 2\nseed 7\nh 30 a\nh 60 b\nh 90 c\n");
    xreplayinfo info;
    std::string err;
    ASSERT_TRUE(r.load(info, err)) << err;
    // digestDue is true only on a frame that carries an h line.
    EXPECT_FALSE(digestDue(29));
    ASSERT_TRUE(digestDue(30));
    EXPECT_TRUE(inputDigest(30, 0xa));
    EXPECT_EQ(replayLastMatch(), 30);
    ASSERT_TRUE(digestDue(60));
    // 0xbb is not the recorded 0xb, so inputDigest returns false and the last matching frame stays
    // at 30.
    EXPECT_FALSE(inputDigest(60, 0xbb));
    EXPECT_EQ(replayLastMatch(), 30);
    EXPECT_FALSE(digestDue(90)) << "one divergence is reported once";
}

// A focus loss is an event: written only when it happens, so older lines
// stay as they were, and a held range has it on its first frame only.
TEST(Replay, FocusLossIsAnEventOfItsFrame) {
    // A default frame has no focus loss, so the line written for it carries no u field at all.
    EXPECT_EQ(formatReplayLine(3, InputFrame{}).find(" u "), std::string::npos);
    uint64_t seed = 0;
    xreplayinfo info;
    std::string err;
    // inputLoadReplayText loads from a string instead of a file and leaves the same state behind,
    // hence the inputReset at the end.
    ASSERT_TRUE(inputLoadReplayText("quenthollow-replay 1\nseed 1\nf 5-6 u 1\nf 8 k 68\n", seed, info, err)) << err;
    // The range 5-6 with u 1 reports the loss on frame 5 only. Frames 4 and 7 have no line, and
    // frame 8's line has no u field.
    const std::pair<int64_t, bool> want[] = {{4, false}, {5, true}, {6, false}, {7, false}, {8, false}};
    for (const auto& [frame, lost] : want) {
        inputBeginFrame(frame);
        EXPECT_EQ(inFocusLost(), lost) << frame;
    }
    inputReset();
}

TEST(Replay, BadFilesAreRefusedWithAReason) {
    struct Case { const char* text; const char* why; };
    // Each text must be refused, and the error must contain the listed phrase. window is a version
    // 2 entry, so it is unknown under version 1. Frame fields reject trailing junk, NaN, infinity,
    // frame 0, a reversed range and a 13-digit range end.
    const Case cases[] = {
        {"", "empty"},
        {"hello\n", "not a quenthollow replay"},
        {"quenthollow-replay 4\nseed 1\n", "version 4 is not supported"},
        {"quenthollow-replay 0\nseed 1\n", "version 0 is not supported"},
        {"quenthollow-replay 1\nseed 1\nwindow 1280x720\n", "unknown entry 'window'"},
        {"quenthollow-replay 2\nseed 1\nwindow 1280\n", "window needs WxH"},
        {"quenthollow-replay 2\nseed 1\nwindow 10x10\n", "out of range"},
        {"quenthollow-replay 2\nseed 1\npractice x\n", "practice needs"},
        {"quenthollow-replay 2\nseed 1\nh 5\n", "digest needs"},
        {"quenthollow-replay 2\nseed 1\nh 5 xyz\n", "bad digest"},
        {"quenthollow-replay 2\nseed 1\ngame\n", "needs a value"},
        {"quenthollow-replay 1\nseed 1\nf 5x k 1\n", "bad frame number"},
        {"quenthollow-replay 1\nseed 1\nf 5-6y k 1\n", "bad frame number"},
        {"quenthollow-replay 1\nseed 1\nf 5 m nan,2\n", "bad value for 'm'"},
        {"quenthollow-replay 1\nseed 1\nf 5 a inf,0\n", "bad value for 'a'"},
        {"quenthollow-replay 1\nseed 1\nf 1-9999999999999 k 1\n", "bad frame range"},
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
        std::vector<xreplayspan> frames;
        std::string err;
        EXPECT_FALSE(parseReplay(c.text, seed, frames, err)) << c.text;
        EXPECT_NE(err.find(c.why), std::string::npos) << c.text << " -> " << err;
    }
}

// In script mode the frame given to inputSetScriptFrame stands in for the devices. After
// inputBeginFrame, the query functions answer from that frame.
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
    // Key 87 is down but is not listed in keysPressed, so it does not read as pressed.
    EXPECT_FALSE(inKeyPressed(87));
    EXPECT_FALSE(inPadDown(3));  // no pad present: its buttons read as up
    EXPECT_FALSE(inPadAvailable());
    inputReset();
}

}  // namespace qh
