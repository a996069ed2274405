#include "game/input.hpp"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace qh {

namespace {
InputSource source = InputSource::Live;
InputFrame current;
InputFrame scripted;
// Replay spans by first frame, none overlapping.
struct xheld {
    int64_t last = 0;
    InputFrame f;
};
std::map<int64_t, xheld> replayFrames;
int64_t replayLastFrame = 0;
std::ofstream recordOut;
bool recording = false;
// The session kept in memory (inputKeepSession), and where its header ends.
std::string session;
bool sessionOn = false;
size_t sessionHeaderEnd = 0;

// A recorded line goes to the file and to the session, as each is kept.
void put(const std::string& s) {
    if (recording) recordOut << s;
    if (sessionOn) session += s;
}
bool keeping() { return recording || sessionOn; }
InputFrame lastRecorded;
bool wasFocused = true;
bool lineThisFrame = false;  // recording: the frame under way wrote an input line
std::map<int64_t, uint64_t> replayDigests;
std::set<int64_t> replayResumes;
int64_t lastMatch = 0;
bool diverged = false;

constexpr int64_t kMaxReplayFrame = 1'000'000'000'000;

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
        // A stick or a pointer is always somewhere: no NaN, no infinity.
        return used == s.size() && std::isfinite(out);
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
    session.clear();
    sessionOn = false;
    sessionHeaderEnd = 0;
    lastRecorded = {};
    wasFocused = true;
    lineThisFrame = false;
    replayDigests.clear();
    replayResumes.clear();
    lastMatch = 0;
    diverged = false;
}

void inputBeginFrame(int64_t frame) {
    switch (source) {
        case InputSource::Live: current = pollRaylib(); break;
        case InputSource::Script: current = scripted; break;
        case InputSource::Replay: {
            current = InputFrame{};
            auto it = replayFrames.upper_bound(frame);
            if (it != replayFrames.begin()) {
                --it;
                if (frame <= it->second.last) {
                    current = it->second.f;
                    // A held span presses its keys on its first frame only.
                    if (frame != it->first) {
                        current.keysPressed.clear();
                        current.padPressed.clear();
                        current.mousePressed.clear();
                        current.focusLost = false;
                    }
                } else {
                    // The mouse stays where it was last put, as a real one does.
                    current.mouse = it->second.f.mouse;
                }
            }
            break;
        }
    }
    lineThisFrame = false;
    if (keeping()) {
        // A frame missing from the file replays as "nothing held, mouse where
        // it was", so only frames that differ from that are written.
        InputFrame idle;
        idle.mouse = lastRecorded.mouse;
        if (!(current == idle)) {
            put(formatReplayLine(frame, current) + '\n');
            lastRecorded = current;
            lineThisFrame = true;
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
    // Nine digits give back the very float that was written.
    o << std::setprecision(9);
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
    recordOut << "quenthollow-replay " << kReplayVersion << "\nseed " << seed << "\ngame " << QH_VERSION << "\n";
    recording = true;
    lastRecorded = {};
    return true;
}

void inputKeepSession(uint64_t seed) {
    session = "quenthollow-replay " + std::to_string(kReplayVersion) + "\nseed " + std::to_string(seed) + "\ngame " +
              QH_VERSION + "\n";
    sessionOn = true;
    sessionHeaderEnd = session.size();
    lastRecorded = {};
}

std::string inputSessionText(const std::string& extra) {
    if (!sessionOn) return "";
    std::string text = session;
    text.insert(std::min(sessionHeaderEnd, text.size()), extra);
    return text;
}

size_t inputSessionHeaderEnd() { return sessionOn ? sessionHeaderEnd : 0; }

void inputResumeSession(const std::string& text, size_t headerEnd, int64_t frame) {
    if (!sessionOn || text.empty()) return;
    session = text;
    sessionHeaderEnd = std::min(headerEnd, session.size());
    session += "resume " + std::to_string(frame) + '\n';
    // The next frame is written in full, whatever this session recorded last.
    lastRecorded = InputFrame{};
    lastRecorded.mouse = Vector2{-1e9f, -1e9f};
}

bool replayResumesAfter(int64_t frame) { return source == InputSource::Replay && replayResumes.count(frame) > 0; }

void inputRecordRun(int winW, int winH, int64_t practice, const std::string& fixture,
                    const std::vector<std::string>& give) {
    if (!keeping()) return;
    put("window " + std::to_string(winW) + 'x' + std::to_string(winH) + '\n');
    if (practice > 0) put("practice " + std::to_string(practice) + '\n');
    if (!fixture.empty()) put("fixture " + fixture + '\n');
    if (!give.empty()) {
        std::string g = "give ";
        for (size_t i = 0; i < give.size(); i++) g += (i ? "," : "") + give[i];
        put(g + '\n');
    }
    sessionHeaderEnd = session.size();
}

bool digestDue(int64_t frame) {
    if (keeping() && (lineThisFrame || frame % kDigestEvery == 0)) return true;
    return source == InputSource::Replay && !diverged && replayDigests.count(frame) > 0;
}

bool inputDigest(int64_t frame, uint64_t digest) {
    bool same = true;
    if (source == InputSource::Replay && !diverged) {
        auto it = replayDigests.find(frame);
        if (it != replayDigests.end()) {
            if (it->second == digest) lastMatch = frame;
            else diverged = true, same = false;
        }
    }
    if (keeping() && (lineThisFrame || frame % kDigestEvery == 0)) {
        char hex[17];
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(digest));
        put("h " + std::to_string(frame) + ' ' + hex + '\n');
    }
    return same;
}

int64_t replayLastMatch() { return lastMatch; }

std::string endLine(const std::string& result, int64_t level, int64_t mins, int64_t secs, int64_t frames) {
    char t[32];
    std::snprintf(t, sizeof t, "%02lld:%02lld", static_cast<long long>(mins), static_cast<long long>(secs));
    return "end " + result + ' ' + std::to_string(level) + ' ' + t + ' ' + std::to_string(frames);
}

void inputRecordEnd(const std::string& result, int64_t level, int64_t mins, int64_t secs, int64_t frames) {
    if (recording) recordOut << endLine(result, level, mins, secs, frames) << '\n';
}

void inputFinishRecording() {
    if (recording) {
        recordOut.flush();
        recordOut.close();
        recording = false;
    }
}

bool parseReplay(const std::string& text, uint64_t& seed, std::vector<xreplayspan>& frames, std::string& err) {
    xreplayinfo info;
    return parseReplay(text, seed, frames, info, err);
}

bool parseReplay(const std::string& text, uint64_t& seed, std::vector<xreplayspan>& frames, xreplayinfo& info,
                 std::string& err) {
    info = xreplayinfo{};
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
            if (version < kOldestReplayVersion || version > kReplayVersion) {
                err = "replay format version " + std::to_string(version) + " is not supported (this build reads versions " +
                      std::to_string(kOldestReplayVersion) + " to " + std::to_string(kReplayVersion) + ")";
                return false;
            }
            info.version = version;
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
        // Version 2 entries; a version 1 file has none of them.
        if (info.version >= 2 && (word == "game" || word == "fixture" || word == "give" || word == "date")) {
            std::string rest;
            std::getline(ls >> std::ws, rest);
            if (rest.empty()) return bad("'" + word + "' needs a value");
            if (word == "game") info.gameVersion = rest;
            else if (word == "date") info.date = rest;
            else if (word == "fixture") info.fixture = rest;
            else {
                std::stringstream names(rest);
                std::string n;
                while (std::getline(names, n, ',')) info.give.push_back(n);
            }
            continue;
        }
        if (info.version >= 2 && word == "window") {
            std::string v;
            const size_t x = (ls >> v) ? v.find('x') : std::string::npos;
            int w = 0, h = 0;
            try {
                size_t uw = 0, uh = 0;
                if (x == std::string::npos) throw 0;
                w = std::stoi(v.substr(0, x), &uw);
                h = std::stoi(v.substr(x + 1), &uh);
                if (uw != x || uh != v.size() - x - 1) throw 0;
            } catch (...) {
                return bad("window needs WxH");
            }
            if (w < 64 || h < 64 || w > 16384 || h > 16384) return bad("window size out of range");
            info.winW = w;
            info.winH = h;
            continue;
        }
        if (info.version >= 2 && word == "practice") {
            std::string v;
            try {
                size_t used = 0;
                if (!(ls >> v)) throw 0;
                info.practice = std::stoll(v, &used);
                if (used != v.size() || info.practice < 0 || info.practice > 99) throw 0;
            } catch (...) {
                return bad("practice needs a level number");
            }
            continue;
        }
        if (info.version >= 2 && word == "end") {
            std::string result, level, time, n;
            if (!(ls >> result >> level >> time >> n))
                return bad("end needs a result, a level, a time MM:SS and a frame count");
            if (result != "died" && result != "won" && result != "quit") return bad("end: the result is died, won or quit");
            try {
                size_t ul = 0, um = 0, us = 0, un = 0;
                const size_t colon = time.find(':');
                if (colon == std::string::npos) throw 0;
                info.endLevel = std::stoll(level, &ul);
                info.endMins = std::stoll(time.substr(0, colon), &um);
                info.endSecs = std::stoll(time.substr(colon + 1), &us);
                info.endFrames = std::stoll(n, &un);
                if (ul != level.size() || um != colon || us != time.size() - colon - 1 || un != n.size()) throw 0;
                if (info.endLevel < 1 || info.endLevel > 99 || info.endMins < 0 || info.endMins > 99999 ||
                    info.endSecs < 0 || info.endSecs > 59 || info.endFrames < 1 || info.endFrames > kMaxReplayFrame)
                    throw 0;
            } catch (...) {
                info.endFrames = 0;
                return bad("end: bad level, time or frame count");
            }
            info.endResult = result;
            continue;
        }
        if (info.version >= 2 && word == "resume") {
            std::string n;
            if (!(ls >> n)) return bad("resume needs a frame");
            try {
                size_t used = 0;
                const int64_t f = std::stoll(n, &used);
                if (used != n.size() || f < 1 || f > kMaxReplayFrame) throw 0;
                info.resumes.push_back(f);
            } catch (...) {
                return bad("bad resume frame");
            }
            continue;
        }
        if (info.version >= 2 && word == "h") {
            std::string n, hex;
            if (!(ls >> n >> hex)) return bad("digest needs a frame and a value");
            try {
                size_t un = 0, uh = 0;
                const int64_t fr = std::stoll(n, &un);
                const uint64_t d = std::stoull(hex, &uh, 16);
                if (un != n.size() || uh != hex.size() || fr < 1 || fr > kMaxReplayFrame) throw 0;
                info.digests.emplace_back(fr, d);
            } catch (...) {
                return bad("bad digest");
            }
            continue;
        }
        if (word != "f") return bad("unknown entry '" + word + "'");
        std::string range;
        if (!(ls >> range)) return bad("frame number missing");
        int64_t first = 0, last = 0;
        try {
            const size_t dash = range.find('-');
            size_t used = 0, used2 = 0;
            first = std::stoll(range.substr(0, dash), &used);
            if (used != (dash == std::string::npos ? range.size() : dash)) throw 0;
            if (dash == std::string::npos) {
                last = first;
            } else {
                last = std::stoll(range.substr(dash + 1), &used2);
                if (used2 != range.size() - dash - 1) throw 0;
            }
        } catch (...) {
            return bad("bad frame number '" + range + "'");
        }
        // No run lasts 500 years of frames; the cap keeps frame arithmetic far from overflow.
        if (first < 1 || last < first || last > kMaxReplayFrame) return bad("bad frame range");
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
        // Kept as one span however long: a line "f 1-999999999" costs no more than "f 1".
        frames.push_back(xreplayspan{first, last, std::move(f)});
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
    xreplayinfo info;
    return inputLoadReplay(path, seed, info, err);
}

bool inputLoadReplay(const std::string& path, uint64_t& seed, xreplayinfo& info, std::string& err) {
    std::ifstream in(path);
    if (!in) {
        err = "cannot read replay file " + path;
        return false;
    }
    // Ten hours of play take a few tens of megabytes; a file far beyond that
    // is no recording and would only eat memory.
    constexpr std::uintmax_t kMaxBytes = 256u << 20;
    std::error_code ec;
    const std::uintmax_t bytes = std::filesystem::file_size(path, ec);
    if (!ec && bytes > kMaxBytes) {
        err = "replay file " + path + " is too large (" + std::to_string(bytes >> 20) + " MB; at most " +
              std::to_string(kMaxBytes >> 20) + " MB)";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return inputLoadReplayText(ss.str(), seed, info, err);
}

bool inputLoadReplayText(const std::string& text, uint64_t& seed, xreplayinfo& info, std::string& err) {
    std::vector<xreplayspan> frames;
    if (!parseReplay(text, seed, frames, info, err)) return false;
    replayDigests.clear();
    for (auto& [n, d] : info.digests) replayDigests[n] = d;
    replayResumes = std::set<int64_t>(info.resumes.begin(), info.resumes.end());
    lastMatch = 0;
    diverged = false;
    replayFrames.clear();
    replayLastFrame = 0;
    for (xreplayspan& sp : frames) {
        // A later line wins over what it overlaps: cut the earlier spans back.
        auto it = replayFrames.upper_bound(sp.last);
        std::vector<std::pair<int64_t, xheld>> keep;
        while (it != replayFrames.begin()) {
            auto prev = std::prev(it);
            if (prev->second.last < sp.first) break;
            if (prev->first < sp.first) keep.emplace_back(prev->first, xheld{sp.first - 1, prev->second.f});
            if (prev->second.last > sp.last) {
                xheld tail{prev->second.last, prev->second.f};
                // The tail continues a hold: its presses were on the span's first frame.
                tail.f.keysPressed.clear();
                tail.f.padPressed.clear();
                tail.f.mousePressed.clear();
                tail.f.focusLost = false;
                keep.emplace_back(sp.last + 1, tail);
            }
            it = replayFrames.erase(prev);
        }
        for (auto& [first, held] : keep) replayFrames[first] = std::move(held);
        replayLastFrame = std::max(replayLastFrame, sp.last);
        replayFrames[sp.first] = xheld{sp.last, std::move(sp.f)};
    }
    source = InputSource::Replay;
    return true;
}

bool replayFinished(int64_t frame) {
    if (source != InputSource::Replay || frame <= replayLastFrame) return false;
    return replayDigests.empty() || frame > replayDigests.rbegin()->first;
}

}  // namespace qh
