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
// Space or Enter (either one) pressed this frame: the keys that confirm.
bool inConfirmPressed();
// A press that has done its work is used up for the rest of the frame, so a
// later reader in the same frame (the sword after a screen closes, the options
// after a restart) does not act on it again.
void inConsumeKey(int key);
void inConsumePad(int button);
// Uses up every confirming press: Space, Enter, gamepad bottom face and right trigger.
void inConsumeConfirm();
Vector2 inMouse();
bool inMousePressed(int button);
// The window lost the focus this frame (the player switched away).
bool inFocusLost();

// Tests and tools: feed the next frames by hand.
void inputUseScript(bool on);
void inputSetScriptFrame(const InputFrame& f);
const InputFrame& inputCurrent();

// Replays: a versioned text file, see the README.
constexpr int kReplayVersion = 1;
bool inputStartRecording(const std::string& path, uint64_t seed, std::string& err);
void inputFinishRecording();
bool inputLoadReplay(const std::string& path, uint64_t& seed, std::string& err);
// Parses replay text; used by the loader and the tests.
bool parseReplay(const std::string& text, uint64_t& seed,
                 std::vector<std::pair<int64_t, InputFrame>>& frames, std::string& err);
std::string formatReplayLine(int64_t frame, const InputFrame& f);
bool replayFinished(int64_t frame);
void inputReset();

}  // namespace qh
