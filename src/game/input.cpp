#include "game/input.hpp"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

namespace qh {

namespace {
InputSource source = InputSource::Live;
InputFrame current;
InputFrame scripted;
std::map<int64_t, InputFrame> replayFrames;
int64_t replayLastFrame = 0;
std::ofstream recordOut;
bool recording = false;
InputFrame lastRecorded;
bool wasFocused = true;

bool has(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

InputFrame pollRaylib() {
    InputFrame f;
    // Key codes the game can use lie between 32 (space) and 348 (menu).
    for (int k = 32; k <= 348; k++) {
        if (IsKeyDown(k)) f.keysDown.push_back(k);
        if (IsKeyPressed(k)) f.keysPressed.push_back(k);
    }
    f.padPresent = IsGamepadAvailable(0);
    if (f.padPresent) {
        for (int b = 1; b <= 17; b++) {
            if (IsGamepadButtonDown(0, b)) f.padDown.push_back(b);
            if (IsGamepadButtonPressed(0, b)) f.padPressed.push_back(b);
        }
        f.axisX = GetGamepadAxisMovement(0, 0);
        f.axisY = GetGamepadAxisMovement(0, 1);
    }
    f.mouse = GetMousePosition();
    for (int b = 0; b <= 2; b++) {
        if (IsMouseButtonPressed(b)) f.mousePressed.push_back(b);
    }
    // Only the change counts: a window that never had the focus (a virtual
    // display without a window manager) loses nothing.
    const bool focused = IsWindowFocused();
    f.focusLost = wasFocused && !focused;
    wasFocused = focused;
    return f;
}

std::string joinInts(const std::vector<int>& v) {
    std::string s;
    for (size_t i = 0; i < v.size(); i++) {
        if (i) s += ',';
        s += std::to_string(v[i]);
    }
    return s.empty() ? "-" : s;
}

bool parseInts(const std::string& s, std::vector<int>& out) {
    out.clear();
    if (s == "-") return true;
    std::stringstream ss(s);
    std::string piece;
    while (std::getline(ss, piece, ',')) {
        try {
            size_t used = 0;
            int v = std::stoi(piece, &used);
            if (used != piece.size() || v < 0 || v > 512) return false;
            out.push_back(v);
        } catch (...) {
            return false;
        }
    }
    return true;
}

bool parseFloat(const std::string& s, float& out) {
    try {
        size_t used = 0;
        out = std::stof(s, &used);
        return used == s.size();
    } catch (...) {
        return false;
    }
}
}  // namespace

bool operator==(const InputFrame& a, const InputFrame& b) {
    return a.keysDown == b.keysDown && a.keysPressed == b.keysPressed && a.padPresent == b.padPresent &&
           a.padDown == b.padDown && a.padPressed == b.padPressed && a.axisX == b.axisX && a.axisY == b.axisY &&
           a.mouse.x == b.mouse.x && a.mouse.y == b.mouse.y && a.mousePressed == b.mousePressed &&
           a.focusLost == b.focusLost;
}

void inputReset() {
    source = InputSource::Live;
    current = {};
    scripted = {};
    replayFrames.clear();
    replayLastFrame = 0;
    recording = false;
    recordOut = std::ofstream{};
    lastRecorded = {};
    wasFocused = true;
}

void inputBeginFrame(int64_t frame) {
    switch (source) {
        case InputSource::Live: current = pollRaylib(); break;
        case InputSource::Script: current = scripted; break;
        case InputSource::Replay: {
            auto it = replayFrames.find(frame);
            current = it == replayFrames.end() ? InputFrame{} : it->second;
            // The mouse stays where it was last put, as a real one does.
            if (it == replayFrames.end()) {
                auto before = replayFrames.lower_bound(frame);
                if (before != replayFrames.begin()) current.mouse = std::prev(before)->second.mouse;
            }
            break;
        }
    }
    if (recording) {
        // A frame missing from the file replays as "nothing held, mouse where
        // it was", so only frames that differ from that are written.
        InputFrame idle;
        idle.mouse = lastRecorded.mouse;
        if (!(current == idle)) {
            recordOut << formatReplayLine(frame, current) << '\n';
            lastRecorded = current;
        }
    }
}

bool inKeyPressed(int key) { return has(current.keysPressed, key); }
bool inKeyDown(int key) { return has(current.keysDown, key); }
bool inPadAvailable() { return current.padPresent; }
bool inPadPressed(int button) { return current.padPresent && has(current.padPressed, button); }
bool inPadDown(int button) { return current.padPresent && has(current.padDown, button); }
float inPadAxis(int axis) {
    if (!current.padPresent) return 0;
    return axis == 0 ? current.axisX : axis == 1 ? current.axisY : 0;
}
Vector2 inPadStick() {
    const float x = inPadAxis(0), y = inPadAxis(1);
    if (x * x + y * y < kStickDeadZone * kStickDeadZone) return Vector2{0, 0};
    return Vector2{x, y};
}
bool inConfirmPressed() { return inKeyPressed(KEY_SPACE) || inKeyPressed(KEY_ENTER) || inKeyPressed(KEY_KP_ENTER); }
void inConsumeKey(int key) { std::erase(current.keysPressed, key); }
void inConsumePad(int button) { std::erase(current.padPressed, button); }
void inConsumeConfirm() {
    for (int k : {KEY_SPACE, KEY_ENTER, KEY_KP_ENTER}) inConsumeKey(k);
    for (int b : {GAMEPAD_BUTTON_RIGHT_FACE_DOWN, GAMEPAD_BUTTON_RIGHT_TRIGGER_2}) inConsumePad(b);
}
Vector2 inMouse() { return current.mouse; }
bool inMousePressed(int button) { return has(current.mousePressed, button); }
bool inFocusLost() { return current.focusLost; }

void inputUseScript(bool on) { source = on ? InputSource::Script : InputSource::Live; }
void inputSetScriptFrame(const InputFrame& f) { scripted = f; }
const InputFrame& inputCurrent() { return current; }

std::string formatReplayLine(int64_t frame, const InputFrame& f) {
    std::ostringstream o;
    o << "f " << frame << " k " << joinInts(f.keysDown) << " p " << joinInts(f.keysPressed)
      << " g " << (f.padPresent ? 1 : 0) << " b " << joinInts(f.padDown) << " q "
      << joinInts(f.padPressed) << " a " << f.axisX << ',' << f.axisY << " m " << f.mouse.x << ','
      << f.mouse.y << " c " << joinInts(f.mousePressed);
    // Written only when it happens, so files without it stay as they were.
    if (f.focusLost) o << " u 1";
    return o.str();
}

bool inputStartRecording(const std::string& path, uint64_t seed, std::string& err) {
    recordOut.open(path, std::ios::trunc);
    if (!recordOut) {
        err = "cannot write replay file " + path;
        return false;
    }
    recordOut << "quenthollow-replay " << kReplayVersion << "\nseed " << seed << "\n";
    recording = true;
    lastRecorded = {};
    return true;
}

void inputFinishRecording() {
    if (recording) {
        recordOut.flush();
        recordOut.close();
        recording = false;
    }
}

bool parseReplay(const std::string& text, uint64_t& seed,
                 std::vector<std::pair<int64_t, InputFrame>>& frames, std::string& err) {
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    bool haveHeader = false, haveSeed = false;
    frames.clear();
    while (std::getline(in, line)) {
        lineNo++;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::istringstream ls(line);
        std::string word;
        ls >> word;
        if (!haveHeader) {
            int version = -1;
            if (word != "quenthollow-replay" || !(ls >> version)) {
                err = "not a quenthollow replay file";
                return false;
            }
            if (version != kReplayVersion) {
                err = "replay format version " + std::to_string(version) + " is not supported (this build reads version " +
                      std::to_string(kReplayVersion) + ")";
                return false;
            }
            haveHeader = true;
            continue;
        }
        auto bad = [&](const std::string& why) {
            err = "replay line " + std::to_string(lineNo) + ": " + why;
            return false;
        };
        if (word == "seed") {
            std::string s;
            if (!(ls >> s)) return bad("seed needs a number");
            try {
                size_t used = 0;
                seed = std::stoull(s, &used);
                if (used != s.size()) return bad("seed is not a number");
            } catch (...) {
                return bad("seed is not a number");
            }
            haveSeed = true;
            continue;
        }
        if (word != "f") return bad("unknown entry '" + word + "'");
        std::string range;
        if (!(ls >> range)) return bad("frame number missing");
        int64_t first = 0, last = 0;
        try {
            size_t dash = range.find('-');
            size_t used = 0;
            first = std::stoll(range.substr(0, dash), &used);
            last = dash == std::string::npos ? first : std::stoll(range.substr(dash + 1));
        } catch (...) {
            return bad("bad frame number '" + range + "'");
        }
        if (first < 1 || last < first || last - first > 10'000'000) return bad("bad frame range");
        InputFrame f;
        std::string tag, val;
        while (ls >> tag) {
            if (!(ls >> val)) return bad("'" + tag + "' needs a value");
            bool ok = true;
            if (tag == "k") ok = parseInts(val, f.keysDown);
            else if (tag == "p") ok = parseInts(val, f.keysPressed);
            else if (tag == "g") f.padPresent = val == "1";
            else if (tag == "b") ok = parseInts(val, f.padDown);
            else if (tag == "q") ok = parseInts(val, f.padPressed);
            else if (tag == "c") ok = parseInts(val, f.mousePressed);
            else if (tag == "u") f.focusLost = val == "1";
            else if (tag == "a" || tag == "m") {
                size_t comma = val.find(',');
                float x = 0, y = 0;
                ok = comma != std::string::npos && parseFloat(val.substr(0, comma), x) &&
                     parseFloat(val.substr(comma + 1), y);
                if (tag == "a") f.axisX = x, f.axisY = y;
                else f.mouse = {x, y};
            } else return bad("unknown field '" + tag + "'");
            if (!ok) return bad("bad value for '" + tag + "'");
        }
        // A held range presses its keys on its first frame only.
        for (int64_t n = first; n <= last; n++) {
            InputFrame g = f;
            if (n != first && first != last) {
                g.keysPressed.clear();
                g.padPressed.clear();
                g.mousePressed.clear();
                g.focusLost = false;
            }
            frames.emplace_back(n, g);
        }
    }
    if (!haveHeader) {
        err = "empty replay file";
        return false;
    }
    if (!haveSeed) {
        err = "replay has no seed line";
        return false;
    }
    return true;
}

bool inputLoadReplay(const std::string& path, uint64_t& seed, std::string& err) {
    std::ifstream in(path);
    if (!in) {
        err = "cannot read replay file " + path;
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    std::vector<std::pair<int64_t, InputFrame>> frames;
    if (!parseReplay(ss.str(), seed, frames, err)) return false;
    replayFrames.clear();
    replayLastFrame = 0;
    for (auto& [n, f] : frames) {
        replayFrames[n] = f;
        replayLastFrame = std::max(replayLastFrame, n);
    }
    source = InputSource::Replay;
    return true;
}

bool replayFinished(int64_t frame) { return source == InputSource::Replay && frame > replayLastFrame; }

}  // namespace qh
