// The one door through which the game reads the keyboard, the mouse and the
// first gamepad. Each frame starts by taking a snapshot: from raylib when
// playing live, from the replay file when one plays, or from a test's script.
// Everything the game asks afterwards is answered from that snapshot, so a
// recorded run replays exactly.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "raylib.h"

namespace qh {

struct InputFrame {
    std::vector<int> keysDown;      // raylib key codes held
    std::vector<int> keysPressed;   // raylib key codes that went down this frame
    bool padPresent = false;
    std::vector<int> padDown;       // gamepad 0 buttons held
    std::vector<int> padPressed;    // gamepad 0 buttons that went down this frame
    float axisX = 0, axisY = 0;     // left stick
    Vector2 mouse{};
    std::vector<int> mousePressed;  // mouse buttons that went down this frame
    bool focusLost = false;         // the window lost the keyboard focus this frame
};

bool operator==(const InputFrame& a, const InputFrame& b);

enum class InputSource { Live, Replay, Script };

// Called once at the top of every frame.
void inputBeginFrame(int64_t frame);

bool inKeyPressed(int key);
bool inKeyDown(int key);
bool inPadAvailable();
bool inPadPressed(int button);
bool inPadDown(int button);
float inPadAxis(int axis);
// The left stick with a radial dead zone: a worn stick resting a little off
// centre reads (0, 0). Walking and menus read the stick through this.
constexpr float kStickDeadZone = 0.25f;
Vector2 inPadStick();
// A press that has done its work is used up for the rest of the frame, so a
// later reader in the same frame (the sword after a screen closes, the options
// after a restart) does not act on it again.
void inConsumeKey(int key);
void inConsumePad(int button);
Vector2 inMouse();
bool inMousePressed(int button);
// The window lost the focus this frame (the player switched away).
bool inFocusLost();

// Tests and tools: feed the next frames by hand.
void inputUseScript(bool on);
void inputSetScriptFrame(const InputFrame& f);
const InputFrame& inputCurrent();

// Replays: a versioned text file, see the README. Version 2 adds the game's
// version, the window size, the run's start options and state digests;
// version 3 adds the bindings in force ("ctl" lines), so a run plays back the
// same whatever keys the player has since chosen. Versions 1 and 2 were
// recorded under the default keys and still read.
constexpr int kReplayVersion = 3;
constexpr int kOldestReplayVersion = 1;
// A recording notes the state digest after every frame that has input and
// after every frame that is a multiple of this.
constexpr int64_t kDigestEvery = 30;

// One line of a replay: the same input held from first to last; its presses
// act on the first frame only.
struct xreplayspan {
    int64_t first = 0, last = 0;
    InputFrame f;
};

// What a replay holds besides the input frames.
struct xreplayinfo {
    int version = 0;
    std::string gameVersion;  // empty when not recorded
    int winW = 0, winH = 0;   // 0: not recorded
    int64_t practice = 0;     // the run's start options when recorded
    std::string fixture;
    std::vector<std::string> give;
    std::vector<std::pair<int64_t, uint64_t>> digests;  // frame, digest after it
    std::vector<int64_t> resumes;  // frames after which a saved run was continued
    std::string controls;  // the bindings' file text in force when recorded; empty: the defaults
    // Bindings changed during the run ("rebind F" and its "ctl" lines): from frame F on, these.
    std::vector<std::pair<int64_t, std::string>> rebinds;
    // How the recorded run ended (`end` line): result (died, won or quit), the
    // level reached, the run's clock and the frames played. frames 0: not recorded.
    std::string date;  // when the run ended, for a kept run
    std::string endResult;
    int64_t endLevel = 0, endMins = 0, endSecs = 0, endFrames = 0;
};

bool inputStartRecording(const std::string& path, uint64_t seed, std::string& err);
// The rest of a recording's header, once the window is open and the options known.
void inputRecordRun(int winW, int winH, int64_t practice, const std::string& fixture,
                    const std::vector<std::string>& give);
// The bindings in force, as controls.cfg text: one "ctl" line each.
void inputRecordControls(const std::string& text);
// Keeps the session's recording in memory as well, from its first line,
// so that each run can be kept when it ends (game/runs.hpp).
void inputKeepSession(uint64_t seed);
// The session's recording so far, with `extra` (whole lines) after its header.
std::string inputSessionText(const std::string& extra);
// Where the session's header ends (the offset inputSessionText puts `extra` at).
size_t inputSessionHeaderEnd();
// A continued run: the session kept so far becomes the saved run's recording
// (header end as saved), followed by a `resume` line for the frame it was
// saved after, so the run's kept recording covers it from its start. Nothing
// when no session is kept or the saved one is empty.
void inputResumeSession(const std::string& text, size_t headerEnd, int64_t frame);
// Playing back: the recording was saved after this frame and continued (its
// `resume` line); the game then does what a continue does after a load.
bool replayResumesAfter(int64_t frame);
// The `end` line (without its line end) for a run that ended so.
std::string endLine(const std::string& result, int64_t level, int64_t mins, int64_t secs, int64_t frames);
// How the run ended, written as the recording's `end` line.
void inputRecordEnd(const std::string& result, int64_t level, int64_t mins, int64_t secs, int64_t frames);
void inputFinishRecording();
bool inputLoadReplay(const std::string& path, uint64_t& seed, std::string& err);
bool inputLoadReplay(const std::string& path, uint64_t& seed, xreplayinfo& info, std::string& err);
// The same from the file's text (the fuzzer feeds it directly).
bool inputLoadReplayText(const std::string& text, uint64_t& seed, xreplayinfo& info, std::string& err);
// Parses replay text; used by the loader and the tests.
// Spans come in file order; where two overlap, the later line wins.
bool parseReplay(const std::string& text, uint64_t& seed, std::vector<xreplayspan>& spans, std::string& err);
bool parseReplay(const std::string& text, uint64_t& seed, std::vector<xreplayspan>& spans, xreplayinfo& info,
                 std::string& err);
std::string formatReplayLine(int64_t frame, const InputFrame& f);

// After each frame: whether the frame just ended needs the state digest
// (recording: it gets one; replaying: the file holds one to compare).
bool digestDue(int64_t frame);
// Records the digest, or compares it with the file's; false when a replay
// has diverged here. Only the first divergence is reported.
bool inputDigest(int64_t frame, uint64_t digest);
// The last frame whose digest matched the recording (0: none yet).
int64_t replayLastMatch();
// Frame `frame` is past the replay's last input and its last digest: nothing
// more to play or check there.
bool replayFinished(int64_t frame);
void inputReset();

// Watching a kept run: its input drives the world from its first frame (the
// world's frame counter starts again at 0 first), while the player's hands
// (live, scripted or from --replay) are read only for the key that leaves:
// Escape, or the pad's right face button. Its digests are checked as a
// replay's are. Not while recording to a file: that recording could not be
// played back. The session's recording stops; start a new one after.
bool inputWatchAllowed();
bool inputWatchText(const std::string& text, uint64_t& seed, xreplayinfo& info, std::string& err);
void inputStopWatching();
bool inputWatching();
// The player pressed the leave key this frame (while watching).
bool inputLeavePressed();
// As replayFinished, for the watched run.
bool watchFinished(int64_t frame);
// The world's frame counter starts again after `playedSoFar` frames: the
// player's hands (a replay driving the game) go on from where they were.
void inputRestartFrames(int64_t playedSoFar);
bool inputKeepsSession();

}  // namespace qh
