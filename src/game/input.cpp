#include "game/input.hpp"

#include "game/bindings.hpp"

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
// Chooses what inputBeginFrame copies into `current`: inputUseScript switches between Live and
// Script, and loading replay text switches to Replay.
InputSource source = InputSource::Live;
// The frame every query reads; the inConsume* calls erase presses from it, so code later in the
// same frame no longer sees them.
InputFrame current;
// Copied into `current` on every frame while the source is Script, so a press left in it repeats
// each frame until the script sets a new frame.
InputFrame scripted;
// Replay spans by first frame, none overlapping.
struct xheld {
    // Inclusive last frame of the span; its first frame is the map key.
    int64_t last = 0;
    InputFrame f;
};
// A loaded recording: its input by frame and the digests to check.
struct xplayback {
    // Keyed by first frame, and kept free of overlaps by loadPlayback so a single upper_bound
    // finds the only span that can hold a frame.
    std::map<int64_t, xheld> frames;
    // Highest frame any input line covered; together with the last digest it decides when playback
    // has finished.
    int64_t lastFrame = 0;
    std::map<int64_t, uint64_t> digests;
    // Last frame whose digest matched, reported by replayLastMatch.
    int64_t lastMatch = 0;
    // Set on the first mismatch; from then on no digest of this run is asked for or compared.
    bool diverged = false;
    std::map<int64_t, std::string> rebinds;  // bindings changed during the run, by the frame they apply from
    std::set<int64_t> resumes;                // frames after which a saved run was continued
};
// The replay that drives the game (--replay), and a kept run being watched:
// while one is watched the world takes its input from it and the player's
// hands (live or replayed) only say whether to leave.
xplayback played, watched;
bool watchingOn = false;
// Recomputed on every frame by inputBeginFrame while watching, and false otherwise.
bool leavePressed = false;
// The player's frames run on while the world's counter starts again for a
// watched run and for the fresh world after it.
int64_t handsShift = 0;
std::ofstream recordOut;
// True only between a successful inputStartRecording and inputFinishRecording or inputReset.
bool recording = false;
// The session kept in memory (inputKeepSession), and where its header ends.
std::string session;
bool sessionOn = false;
// Offset just past the header lines (version, seed, game, run settings, controls);
// inputSessionText inserts its extra text there.
size_t sessionHeaderEnd = 0;

// A recorded line goes to the file and to the session, as each is kept.
void put(const std::string& s) {
    if (recording) recordOut << s;
    if (sessionOn) session += s;
}
// Every step that writes recorded lines checks this first.
bool keeping() { return recording || sessionOn; }
// The last frame written as a line; its mouse position defines the idle frame that needs no line.
InputFrame lastRecorded;
// Starts true, so a window unfocused on the very first poll reports a focus loss once.
bool wasFocused = true;
bool lineThisFrame = false;  // recording: the frame under way wrote an input line
// Recording: the bindings last written, and whether the menu (where they
// change) was open last frame, so a change is looked for only around it.
std::string recordedControls;
bool menuWasOpen = false;
// While watching, the player's own back binding, kept from before the
// watched run's bindings took over.
xbinding leaveBack;

// Every frame number read from a file (f, h, rebind, resume, end) must lie between 1 and this.
constexpr int64_t kMaxReplayFrame = 1'000'000'000'000;

// Linear search, used by every key, button and mouse query.
bool has(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

// Reads only gamepad 0, its first two axes and mouse buttons 0 to 2.
InputFrame pollRaylib() {
    InputFrame f;
    // Key codes the game can use lie between 32 (space) and 348 (menu).
    for (int k = 32; k <= 348; k++) {
        if (IsKeyDown(k)) f.keysDown.push_back(k);
        if (IsKeyPressed(k)) f.keysPressed.push_back(k);
    }
    f.padPresent = IsGamepadAvailable(0);
    // With no pad the pad lists stay empty and the axes keep their defaults, so a frame with no
    // pad can equal the idle frame and go unwritten.
    if (f.padPresent) {
        for (int b = 1; b <= 17; b++) {
            if (IsGamepadButtonDown(0, b)) f.padDown.push_back(b);
            if (IsGamepadButtonPressed(0, b)) f.padPressed.push_back(b);
        }
        f.axisX = GetGamepadAxisMovement(0, 0);
        f.axisY = GetGamepadAxisMovement(0, 1);
    }
    // Read on every frame, so any mouse movement makes the frame differ from idle and get a line.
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

// Example: {65,87} gives "65,87" and {} gives "-", so every tag keeps a value token and the
// tag/value pairs stay in step when parsed.
std::string joinInts(const std::vector<int>& v) {
    std::string s;
    for (size_t i = 0; i < v.size(); i++) {
        if (i) s += ',';
        s += std::to_string(v[i]);
    }
    return s.empty() ? "-" : s;
}

// Reverse of joinInts: "-" gives an empty list, and each comma piece must be a whole integer from
// 0 to 512. An empty piece, as in "1,,2", makes stoi throw and the parse fail.
bool parseInts(const std::string& s, std::vector<int>& out) {
    out.clear();
    if (s == "-") return true;
    std::stringstream ss(s);
    std::string piece;
    while (std::getline(ss, piece, ',')) {
        try {
            size_t used = 0;
            int v = std::stoi(piece, &used);
            // `used` short of the piece's length means trailing junk such as "12a", which is
            // rejected.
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

// Compares every field exactly, the floats included; recording uses it to tell an idle frame from
// one that needs a line.
bool operator==(const InputFrame& a, const InputFrame& b) {
    return a.keysDown == b.keysDown && a.keysPressed == b.keysPressed && a.padPresent == b.padPresent &&
           a.padDown == b.padDown && a.padPressed == b.padPressed && a.axisX == b.axisX && a.axisY == b.axisY &&
           a.mouse.x == b.mouse.x && a.mouse.y == b.mouse.y && a.mousePressed == b.mousePressed &&
           a.focusLost == b.focusLost;
}

// Returns all module state to its starting values; replacing the stream closes any open recording
// file.
void inputReset() {
    source = InputSource::Live;
    current = {};
    scripted = {};
    played = {};
    watched = {};
    watchingOn = false;
    leavePressed = false;
    handsShift = 0;
    recording = false;
    recordOut = std::ofstream{};
    session.clear();
    sessionOn = false;
    sessionHeaderEnd = 0;
    lastRecorded = {};
    wasFocused = true;
    lineThisFrame = false;
    recordedControls.clear();
    menuWasOpen = false;
    leaveBack = {};
}

namespace {
// upper_bound followed by one step back finds the span with the greatest first frame not after
// `frame`. With a span 10..20: frame 15 gets its held input with presses cleared, frame 25 only
// its mouse, and frame 5 finds no span and gets an empty frame.
InputFrame playedFrame(const xplayback& pb, int64_t frame) {
    InputFrame f;
    auto it = pb.frames.upper_bound(frame);
    if (it == pb.frames.begin()) return f;
    --it;
    if (frame <= it->second.last) {
        f = it->second.f;
        // A held span presses its keys on its first frame only.
        if (frame != it->first) {
            f.keysPressed.clear();
            f.padPressed.clear();
            f.mousePressed.clear();
            f.focusLost = false;
        }
    } else {
        // The mouse stays where it was last put, as a real one does.
        f.mouse = it->second.f.mouse;
    }
    return f;
}

// A recording's bindings change at the frame they were changed in.
void applyRebind(const xplayback& pb, int64_t frame) {
    auto it = pb.rebinds.find(frame);
    if (it == pb.rebinds.end()) return;
    std::vector<std::string> complaints;
    // The complaints are collected and then dropped; nothing here reports them.
    readControlsText(it->second, complaints);
}

// Writes each non-empty line that does not start with '#' as a "ctl" line, which parseReplay
// appends to the opening controls or to the latest rebind.
void putControls(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && line[0] != '#') put("ctl " + line + '\n');
}
}  // namespace

void inputBeginFrame(int64_t frame) {
    // The player's frame index into the played replay, which runs on across restarts of the
    // world's counter.
    const int64_t hands = frame + handsShift;
    switch (source) {
        case InputSource::Live: current = pollRaylib(); break;
        case InputSource::Script: current = scripted; break;
        case InputSource::Replay:
            current = playedFrame(played, hands);
            // While watching, the watched run's rebinds own the bindings, so the played replay's
            // rebinds are not applied.
            if (!watchingOn) applyRebind(played, hands);
            break;
    }
    if (watchingOn) {
        // The player's own back binding leaves, and the pad's B as in every menu.
        const xbinding& back = leaveBack;
        leavePressed = std::any_of(back.keys.begin(), back.keys.end(),
                                   [&](int k) { return has(current.keysPressed, k); }) ||
                       (current.padPresent && (has(current.padPressed, GAMEPAD_BUTTON_RIGHT_FACE_RIGHT) ||
                                               (back.button != 0 && has(current.padPressed, back.button))));
        // The watched run is read at the world's own frame, which starts again from the beginning
        // for it.
        current = playedFrame(watched, frame);
        applyRebind(watched, frame);
        // Nothing is recorded while watching: inputWatchText dropped the session, and watching is
        // refused while recording to a file.
        lineThisFrame = false;
        return;
    }
    lineThisFrame = false;
    if (keeping() && (optionson || menuWasOpen)) {
        // The bindings were changed in the menu: the run plays on under the new ones from here.
        menuWasOpen = optionson;
        std::string now = controlsText();
        if (now != recordedControls) {
            // On replay, applyRebind loads this set at the same frame number.
            put("rebind " + std::to_string(frame) + '\n');
            putControls(now);
            recordedControls = std::move(now);
        }
    }
    if (keeping()) {
        // A frame missing from the file replays as "nothing held, mouse where
        // it was", so only frames that differ from that are written.
        InputFrame idle;
        // Example: with the mouse unmoved and nothing held, no line is written; a single key press
        // writes a line and becomes the new lastRecorded.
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
// Pad queries report nothing when no pad is present, whatever the lists hold.
bool inPadPressed(int button) { return current.padPresent && has(current.padPressed, button); }
bool inPadDown(int button) { return current.padPresent && has(current.padDown, button); }
float inPadAxis(int axis) {
    if (!current.padPresent) return 0;
    return axis == 0 ? current.axisX : axis == 1 ? current.axisY : 0;
}
Vector2 inPadStick() {
    const float x = inPadAxis(0), y = inPadAxis(1);
    // The dead zone is radial and compared on squared length, which needs no square root. A stick
    // at (0.1, 0.1) has squared length 0.02, so with a zone of 0.2 (0.04) it reads as centred.
    if (x * x + y * y < kStickDeadZone * kStickDeadZone) return Vector2{0, 0};
    return Vector2{x, y};
}
// Only the press is removed; the key still reads as held through inKeyDown.
void inConsumeKey(int key) { std::erase(current.keysPressed, key); }
void inConsumePad(int button) { std::erase(current.padPressed, button); }
Vector2 inMouse() { return current.mouse; }
bool inMousePressed(int button) { return has(current.mousePressed, button); }
bool inFocusLost() { return current.focusLost; }

// Turning scripting off returns to Live even if a replay had been loaded.
void inputUseScript(bool on) { source = on ? InputSource::Script : InputSource::Live; }
void inputSetScriptFrame(const InputFrame& f) { scripted = f; }
const InputFrame& inputCurrent() { return current; }

// Example: frame 12, key 65 held and pressed, no pad, axes at 0 and the mouse at (400,300) gives
// "f 12 k 65 p 65 g 0 b - q - a 0,0 m 400,300 c -".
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

// Truncates any existing file and writes the header, whose version line must come first for
// parseReplay to accept the file.
bool inputStartRecording(const std::string& path, uint64_t seed, std::string& err) {
    recordOut.open(path, std::ios::trunc);
    if (!recordOut) {
        err = "cannot write replay file " + path;
        return false;
    }
    recordOut << "quenthollow-replay " << kReplayVersion << "\nseed " << seed << "\ngame " << QH_VERSION << "\n";
    recording = true;
    // Cleared so the first frame is compared against an idle frame with the default mouse
    // position.
    lastRecorded = {};
    return true;
}

// Keeps the same header in memory, independently of a file recording; the two may run together.
void inputKeepSession(uint64_t seed) {
    session = "quenthollow-replay " + std::to_string(kReplayVersion) + "\nseed " + std::to_string(seed) + "\ngame " +
              QH_VERSION + "\n";
    sessionOn = true;
    sessionHeaderEnd = session.size();
    lastRecorded = {};
}

// Returns a copy with `extra` inserted at the end of the header, so lines placed there are read
// before any frame lines. The min guards an offset past the text.
std::string inputSessionText(const std::string& extra) {
    if (!sessionOn) return "";
    std::string text = session;
    text.insert(std::min(sessionHeaderEnd, text.size()), extra);
    return text;
}

size_t inputSessionHeaderEnd() { return sessionOn ? sessionHeaderEnd : 0; }

// Only acts while a session is kept. It replaces the session with the saved text and appends a
// resume marker directly, so the marker reaches the session but not a file recording; the
// following rebind lines go to both.
void inputResumeSession(const std::string& text, size_t headerEnd, int64_t frame) {
    if (!sessionOn || text.empty()) return;
    session = text;
    sessionHeaderEnd = std::min(headerEnd, session.size());
    session += "resume " + std::to_string(frame) + '\n';
    // The player may have changed keys between the two sessions: the run goes
    // on under today's, from the next frame.
    recordedControls = controlsText();
    put("rebind " + std::to_string(frame + 1) + '\n');
    putControls(recordedControls);
    // The next frame is written in full, whatever this session recorded last.
    lastRecorded = InputFrame{};
    // A mouse far off any window never equals the next real frame, so that frame cannot count as
    // idle.
    lastRecorded.mouse = Vector2{-1e9f, -1e9f};
}

bool replayResumesAfter(int64_t frame) {
    // Looks up the world frame unshifted, for whichever run drives the world.
    if (watchingOn) return watched.resumes.count(frame) > 0;
    return source == InputSource::Replay && played.resumes.count(frame) > 0;
}

// Writes the run's settings after the header and moves sessionHeaderEnd past them, so
// inputSessionText treats them as header too.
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

void inputRecordControls(const std::string& text) {
    if (!keeping()) return;
    putControls(text);
    // Stored so that the menu check writes a rebind only when the bindings differ from this set.
    recordedControls = text;
    sessionHeaderEnd = session.size();
}

// While watching, a digest is due only on frames where the watched run holds one, until it
// diverges. While recording, it is due on every frame that wrote an input line and on every
// multiple of kDigestEvery. Otherwise it is due on the played replay's digest frames until
// divergence.
bool digestDue(int64_t frame) {
    if (watchingOn) return !watched.diverged && watched.digests.count(frame) > 0;
    if (keeping() && (lineThisFrame || frame % kDigestEvery == 0)) return true;
    return source == InputSource::Replay && !played.diverged && played.digests.count(frame) > 0;
}

// Returns false only on the frame where a mismatch is first found; after that, comparing stops and
// every frame returns true.
bool inputDigest(int64_t frame, uint64_t digest) {
    bool same = true;
    xplayback* pb = watchingOn ? &watched : source == InputSource::Replay ? &played : nullptr;
    if (pb && !pb->diverged) {
        auto it = pb->digests.find(frame);
        if (it != pb->digests.end()) {
            if (it->second == digest) pb->lastMatch = frame;
            else pb->diverged = true, same = false;
        }
    }
    // While watching, digests are checked but never written.
    if (watchingOn) return same;
    if (keeping() && (lineThisFrame || frame % kDigestEvery == 0)) {
        char hex[17];
        // Sixteen zero-padded hex digits, which parseReplay reads back with base 16.
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(digest));
        put("h " + std::to_string(frame) + ' ' + hex + '\n');
    }
    return same;
}

int64_t replayLastMatch() { return watchingOn ? watched.lastMatch : played.lastMatch; }

// Example: ("won", 3, 12, 5, 43210) gives "end won 3 12:05 43210", the form parseReplay checks.
std::string endLine(const std::string& result, int64_t level, int64_t mins, int64_t secs, int64_t frames) {
    char t[32];
    std::snprintf(t, sizeof t, "%02lld:%02lld", static_cast<long long>(mins), static_cast<long long>(secs));
    return "end " + result + ' ' + std::to_string(level) + ' ' + t + ' ' + std::to_string(frames);
}

void inputRecordEnd(const std::string& result, int64_t level, int64_t mins, int64_t secs, int64_t frames) {
    // The end line goes to the file only, never to the session.
    if (recording) recordOut << endLine(result, level, mins, secs, frames) << '\n';
}

void inputFinishRecording() {
    if (recording) {
        recordOut.flush();
        recordOut.close();
        recording = false;
    }
}

// The same parse, with the header details thrown away.
bool parseReplay(const std::string& text, uint64_t& seed, std::vector<xreplayspan>& frames, std::string& err) {
    xreplayinfo info;
    return parseReplay(text, seed, frames, info, err);
}

// Fails on the first bad line with an error naming its line number, and clears `frames` first. The
// header must be the first line that is neither blank nor a comment; other entries may come in any
// order, each gated by the file's version. A repeated seed line overwrites the earlier one.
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
        // Stripping the '\r' lets files saved with CRLF line ends parse the same.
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
        // Sets the error with the line number and returns false, so each check can reject with a
        // single return.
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
            // The rest of the line after leading whitespace is the value; a give value is split on
            // commas.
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
        if (info.version >= 3 && word == "ctl") {
            std::string rest;
            std::getline(ls >> std::ws, rest);
            // Read as the bindings file reads it: a bad one falls back to its default.
            (info.rebinds.empty() ? info.controls : info.rebinds.back().second) += rest + '\n';
            continue;
        }
        if (info.version >= 3 && word == "rebind") {
            std::string n;
            int64_t at = 0;
            try {
                size_t used = 0;
                // Throwing 0 sends every malformed case to the one catch and its single error
                // message.
                if (!(ls >> n)) throw 0;
                at = std::stoll(n, &used);
                if (used != n.size() || at < 1 || at > kMaxReplayFrame) throw 0;
            } catch (...) {
                return bad("rebind needs a frame number");
            }
            // Its ctl lines follow: the whole set in force from that frame on.
            info.rebinds.emplace_back(at, "");
            continue;
        }
        if (info.version >= 2 && word == "window") {
            std::string v;
            // Example: "1280x720" puts x at 4, and the two stoi calls use 4 and 3 characters,
            // which together with the 'x' cover all eight.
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
                // Practice levels run from 0 to 99.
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
            // Only these three results are accepted.
            if (result != "died" && result != "won" && result != "quit") return bad("end: the result is died, won or quit");
            try {
                size_t ul = 0, um = 0, us = 0, un = 0;
                const size_t colon = time.find(':');
                if (colon == std::string::npos) throw 0;
                info.endLevel = std::stoll(level, &ul);
                info.endMins = std::stoll(time.substr(0, colon), &um);
                info.endSecs = std::stoll(time.substr(colon + 1), &us);
                info.endFrames = std::stoll(n, &un);
                // Each number must use up its whole piece, so "12:5x" or "3a" is rejected.
                if (ul != level.size() || um != colon || us != time.size() - colon - 1 || un != n.size()) throw 0;
                if (info.endLevel < 1 || info.endLevel > 99 || info.endMins < 0 || info.endMins > 99999 ||
                    info.endSecs < 0 || info.endSecs > 59 || info.endFrames < 1 || info.endFrames > kMaxReplayFrame)
                    throw 0;
            } catch (...) {
                // Cleared so that info left over from a failed parse shows no end.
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
                // Resume frames are kept in file order; loadPlayback turns them into a set.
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
                // The digest is read as hex; a frame listed twice keeps the later value once
                // loadPlayback fills its map.
                const uint64_t d = std::stoull(hex, &uh, 16);
                if (un != n.size() || uh != hex.size() || fr < 1 || fr > kMaxReplayFrame) throw 0;
                info.digests.emplace_back(fr, d);
            } catch (...) {
                return bad("bad digest");
            }
            continue;
        }
        // What remains is an input line, "f N" or "f N-M", followed by tag/value pairs.
        if (word != "f") return bad("unknown entry '" + word + "'");
        std::string range;
        if (!(ls >> range)) return bad("frame number missing");
        int64_t first = 0, last = 0;
        try {
            const size_t dash = range.find('-');
            size_t used = 0, used2 = 0;
            first = std::stoll(range.substr(0, dash), &used);
            // The first number must run exactly up to the dash, or to the end when there is no
            // dash.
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
        // Tags may come in any order, a missing tag keeps the empty default, and a repeated tag
        // replaces the earlier value. For g and u, any value other than "1" means false.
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
                // a and m take "x,y", and both halves must be finite floats.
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
    // Reached when every line was blank or a comment.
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

// Checks the size before reading the whole file into memory; if the size cannot be read, the file
// is loaded with no cap.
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
    // Loading a file also makes the replay drive the game from the next frame.
    return inputLoadReplayText(ss.str(), seed, info, err);
}

namespace {
bool loadPlayback(const std::string& text, uint64_t& seed, xreplayinfo& info, std::string& err, xplayback& pb) {
    std::vector<xreplayspan> frames;
    if (!parseReplay(text, seed, frames, info, err)) return false;
    pb = {};
    for (auto& [n, d] : info.digests) pb.digests[n] = d;
    for (auto& [n, text] : info.rebinds) pb.rebinds[n] = text;
    pb.resumes = std::set<int64_t>(info.resumes.begin(), info.resumes.end());
    for (xreplayspan& sp : frames) {
        // A later line wins over what it overlaps: cut the earlier spans back.
        auto it = pb.frames.upper_bound(sp.last);
        std::vector<std::pair<int64_t, xheld>> keep;
        while (it != pb.frames.begin()) {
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
            // erase returns the next iterator, and the loop then steps back from it to the next
            // earlier span.
            it = pb.frames.erase(prev);
        }
        for (auto& [first, held] : keep) pb.frames[first] = std::move(held);
        pb.lastFrame = std::max(pb.lastFrame, sp.last);
        pb.frames[sp.first] = xheld{sp.last, std::move(sp.f)};
    }
    return true;
}

// Example: with input up to frame 100 and the last digest at 120, the run finishes from frame 121;
// with no digests, from frame 101.
bool finished(const xplayback& pb, int64_t frame) {
    if (frame <= pb.lastFrame) return false;
    return pb.digests.empty() || frame > pb.digests.rbegin()->first;
}
}  // namespace

bool inputLoadReplayText(const std::string& text, uint64_t& seed, xreplayinfo& info, std::string& err) {
    if (!loadPlayback(text, seed, info, err, played)) return false;
    source = InputSource::Replay;
    return true;
}

// Uses the hands frame, because the played replay is indexed by it; it never reports finished
// while watching.
bool replayFinished(int64_t frame) {
    if (watchingOn) return false;
    return source == InputSource::Replay && finished(played, frame + handsShift);
}

// Watching is refused while recording to a file or while another run is already watched.
bool inputWatchAllowed() { return !recording && !watchingOn; }

bool inputWatchText(const std::string& text, uint64_t& seed, xreplayinfo& info, std::string& err) {
    if (!inputWatchAllowed()) {
        err = "a run cannot be watched while the game records to a file";
        return false;
    }
    if (!loadPlayback(text, seed, info, err, watched)) return false;
    // Captured here so the leave check keeps the player's own binding, whatever the watched run's
    // rebinds set.
    leaveBack = bindingOf("back");
    watchingOn = true;
    leavePressed = false;
    // The session's recording plays no part in what is watched; a fresh one
    // starts with the world after it.
    session.clear();
    sessionOn = false;
    sessionHeaderEnd = 0;
    return true;
}

// The session dropped by inputWatchText is not brought back here.
void inputStopWatching() {
    watchingOn = false;
    leavePressed = false;
    watched = {};
}

bool inputWatching() { return watchingOn; }
bool inputLeavePressed() { return leavePressed; }
bool watchFinished(int64_t frame) { return watchingOn && finished(watched, frame); }
// Accumulates: after restarts at 1000 frames and then 500, world frame 1 reads hands frame 1501.
void inputRestartFrames(int64_t playedSoFar) { handsShift += playedSoFar; }
bool inputKeepsSession() { return sessionOn; }

}  // namespace qh
