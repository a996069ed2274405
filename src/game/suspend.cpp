#include "game/suspend.hpp"

#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <type_traits>
#include <unistd.h>

#include "game/fields.hpp"
#include "game/files.hpp"
#include "game/helpers.hpp"
#include "game/input.hpp"
#include "game/state.hpp"
#include "game/window.hpp"
#include "screens/options.hpp"

namespace qh {

static_assert(std::endian::native == std::endian::little, "the saved run is written in the machine's byte order");

bool continueRequested = false;

namespace {

constexpr char kMagic[8] = {'Q', 'H', 'R', 'U', 'N', 'S', 'A', 'V'};
// magic, version, body size, checksum
constexpr size_t kHeaderBytes = 8 + 4 + 8 + 8;

// FNV-1a taken a 64-bit word at a time (the tail byte by byte): a few
// megabytes check in a millisecond.
uint64_t checksum(const char* p, size_t n) {
    uint64_t h = 1469598103934665603ULL;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        h ^= w;
        h *= 1099511628211ULL;
    }
    for (; i < n; i++) {
        h ^= static_cast<unsigned char>(p[i]);
        h *= 1099511628211ULL;
    }
    return h;
}

// ---------------------------------------------------------------- writing

struct Writer {
    std::string out;

    void raw(const void* p, size_t n) { out.append(static_cast<const char*>(p), n); }
    void u32(uint32_t v) { raw(&v, sizeof v); }

    template <typename T>
    void put(const T& v) {
        if constexpr (std::is_same_v<T, bool>) {
            out.push_back(v ? 1 : 0);
        } else if constexpr (std::is_arithmetic_v<T>) {
            raw(&v, sizeof v);
        } else if constexpr (std::is_same_v<T, std::string>) {
            u32(static_cast<uint32_t>(v.size()));
            out.append(v);
        } else if constexpr (std::is_same_v<T, Rectangle>) {
            put(v.x), put(v.y), put(v.width), put(v.height);
        } else if constexpr (std::is_same_v<T, Vector2>) {
            put(v.x), put(v.y);
        } else if constexpr (std::is_same_v<T, Color>) {
            put(v.r), put(v.g), put(v.b), put(v.a);
        } else if constexpr (std::is_same_v<T, Camera2D>) {
            put(v.offset), put(v.target), put(v.rotation), put(v.zoom);
        } else if constexpr (isVector<T>::value) {
            u32(static_cast<uint32_t>(v.size()));
            for (size_t i = 0; i < v.size(); i++) {
                if constexpr (std::is_same_v<typename T::value_type, bool>) put(static_cast<bool>(v[i]));
                else put(v[i]);
            }
        } else {
            fields(*this, const_cast<T&>(v));
        }
    }

    template <typename T>
    void operator()(const char*, T& field, Keep keep) {
        if constexpr (!isHandle<T>::value)
            if (keep == Keep::run) put(field);
    }
};

// The fewest bytes one T takes in the file (every list empty): a list's count
// is checked against it before anything is allocated.
template <typename T>
size_t leastBytes() {
    static const size_t n = [] {
        Writer w;
        w.put(T{});
        return w.out.size() > 0 ? w.out.size() : size_t{1};
    }();
    return n;
}

// ---------------------------------------------------------------- reading

struct Reader {
    const char* p;
    size_t left;
    bool ok = true;
    std::string why;

    bool fail(const char* what) {
        if (ok) why = what;
        ok = false;
        return false;
    }
    bool raw(void* dst, size_t n) {
        if (!ok) return false;
        if (n > left) return fail("the file ends early");
        std::memcpy(dst, p, n);
        p += n;
        left -= n;
        return true;
    }
    bool u32(uint32_t& v) { return raw(&v, sizeof v); }
    // A count of things of at least `each` bytes that must fit in what is left.
    bool count(uint32_t& n, size_t each) {
        if (!u32(n)) return false;
        if (n > left / each) return fail("a list is longer than the file");
        return true;
    }

    template <typename T>
    void get(T& v) {
        if (!ok) return;
        if constexpr (std::is_same_v<T, bool>) {
            unsigned char b = 0;
            if (raw(&b, 1) && b > 1) fail("a yes/no value is neither");
            v = b == 1;
        } else if constexpr (std::is_arithmetic_v<T>) {
            raw(&v, sizeof v);
        } else if constexpr (std::is_same_v<T, std::string>) {
            uint32_t n = 0;
            if (!count(n, 1)) return;
            v.assign(p, n);
            p += n;
            left -= n;
        } else if constexpr (std::is_same_v<T, Rectangle>) {
            get(v.x), get(v.y), get(v.width), get(v.height);
        } else if constexpr (std::is_same_v<T, Vector2>) {
            get(v.x), get(v.y);
        } else if constexpr (std::is_same_v<T, Color>) {
            get(v.r), get(v.g), get(v.b), get(v.a);
        } else if constexpr (std::is_same_v<T, Camera2D>) {
            get(v.offset), get(v.target), get(v.rotation), get(v.zoom);
        } else if constexpr (isVector<T>::value) {
            using E = typename T::value_type;
            uint32_t n = 0;
            if (!count(n, leastBytes<E>())) return;
            v.assign(n, E{});
            for (size_t i = 0; i < n && ok; i++) {
                if constexpr (std::is_same_v<E, bool>) {
                    bool b = false;
                    get(b);
                    v[i] = b;
                } else {
                    get(v[i]);
                }
            }
        } else {
            fields(*this, v);
        }
    }

    template <typename T>
    void operator()(const char*, T& field, Keep keep) {
        if constexpr (!isHandle<T>::value)
            if (keep == Keep::run) get(field);
    }
};

// ---------------------------------------------------------------- the body

struct xsummary {
    int64_t level = 0, mins = 0, secs = 0, practice = 0;
};

struct xsession {
    std::string text;
    uint64_t headerEnd = 0;
};

// Everything of the run, in the file's order; the same walk writes and reads.
template <typename W>
void body(W& w, xsummary& sum, xrngstate& rng, xsession& session) {
    w("level", sum.level, Keep::run);
    w("mins", sum.mins, Keep::run);
    w("secs", sum.secs, Keep::run);
    w("practice", sum.practice, Keep::run);
    for (uint64_t& s : rng.s) w("rng", s, Keep::run);
    w("seed", rng.seed, Keep::run);
    w("session", session.text, Keep::run);
    w("sessionHeaderEnd", session.headerEnd, Keep::run);
    w("screen", screen, Keep::run);
    w("levelstate", levelstate, Keep::run);
    w("playerstate", playerstate, Keep::run);
    w("enemystate", enemystate, Keep::run);
    w("combatstate", combatstate, Keep::run);
    w("textstate", textstate, Keep::run);
    w("shopstate", shopstate, Keep::run);
    w("bonusstate", bonusstate, Keep::run);
    w("runstate", runstate, Keep::run);
    w("optionstate", optionstate, Keep::run);
    w("audiostate", audiostate, Keep::run);
    // units, input and sprites are all derived at start or the machine's own.
}

// The header and the checked body of a file, or why there is none.
bool openBytes(const std::string& bytes, const char*& bodyAt, size_t& bodySize, std::string& err) {
    if (bytes.empty()) return err = "the file is empty", false;
    if (bytes.size() > kSavedRunMaxBytes) return err = "the file is too large", false;
    if (bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return err = "not a saved run", false;
    uint32_t version = 0;
    uint64_t size = 0, sum = 0;
    std::memcpy(&version, bytes.data() + 8, 4);
    std::memcpy(&size, bytes.data() + 12, 8);
    std::memcpy(&sum, bytes.data() + 20, 8);
    if (version != kSavedRunVersion)
        return err = "saved by another version (file version " + std::to_string(version) + ", this game reads " +
                     std::to_string(kSavedRunVersion) + ")",
               false;
    if (size != bytes.size() - kHeaderBytes) return err = "the file is cut short or has extra bytes", false;
    bodyAt = bytes.data() + kHeaderBytes;
    bodySize = static_cast<size_t>(size);
    if (checksum(bodyAt, bodySize) != sum) return err = "the checksum does not match", false;
    return true;
}

// A run the game can go on with: its level and room exist, the generator is live.
const char* implausible(const xrngstate& rng) {
    if ((rng.s[0] | rng.s[1] | rng.s[2] | rng.s[3]) == 0) return "the random generator's state is empty";
    if (levelnum < 1 || levelnum > 6) return "the level is out of range";
    if (level.empty() || roomNum < 0 || roomNum >= static_cast<int64_t>(level.size()))
        return "the hero's room does not exist";
    const int64_t rooms = static_cast<int64_t>(level.size());
    if (exitRoomNum < -1 || exitRoomNum >= rooms || shopRoomNum < -1 || shopRoomNum >= rooms ||
        teleportRoomNum < 0 || teleportRoomNum >= rooms)
        return "a room number is out of range";
    for (const xroom& r : level)
        for (int64_t n : r.nextRooms)
            if (n < -1 || n >= rooms) return "a door leads to no room";
    if (scrW < 64 || scrH < 64 || scrW > 16384 || scrH > 16384) return "the frame size is out of range";
    if (bossnum < 0 || (!bosses.empty() && bossnum >= static_cast<int64_t>(bosses.size())))
        return "the boss number is out of range";
    return nullptr;
}

std::string savePath;
xsavedrun onFile;

void report(const std::string& line) { std::fprintf(stderr, "quenthollow: %s\n", line.c_str()); }

// Renames a file the game cannot continue beside itself, so nothing of the
// player's is lost and the title offers a new run.
void setAside(const std::string& why) {
    onFile = {};
    if (userFilesReadOnly) {
        report("the saved run " + savePath + " cannot be continued (" + why + ")");
        return;
    }
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    std::string aside = savePath + ".bad-" + stamp;
    for (int n = 2; ::access(aside.c_str(), F_OK) == 0 && n < 1000; n++)
        aside = savePath + ".bad-" + stamp + "-" + std::to_string(n);
    if (std::rename(savePath.c_str(), aside.c_str()) == 0) {
        report("the saved run " + savePath + " cannot be continued (" + why + "); it is kept as " + aside);
        userFilesChanged();
    } else
        report("the saved run " + savePath + " cannot be continued (" + why + ") nor set aside: " +
               std::strerror(errno));
}

}  // namespace

std::string sealSavedRunBody(const std::string& bodyBytes) {
    std::string out(kHeaderBytes, '\0');
    const uint64_t size = bodyBytes.size();
    const uint64_t check = checksum(bodyBytes.data(), bodyBytes.size());
    std::memcpy(out.data(), kMagic, sizeof kMagic);
    std::memcpy(out.data() + 8, &kSavedRunVersion, 4);
    std::memcpy(out.data() + 12, &size, 8);
    std::memcpy(out.data() + 20, &check, 8);
    return out + bodyBytes;
}

std::string savedRunBytes() {
    xsummary sum{levelnum, mins, secs, practiceLevel};
    xrngstate rng = worldRngState();
    xsession session{inputSessionText(""), inputSessionHeaderEnd()};
    // The last save's size is a good guess at this one's.
    static size_t lastSize = 1 << 20;
    Writer w;
    w.out.reserve(lastSize + (lastSize >> 3));
    body(w, sum, rng, session);
    lastSize = w.out.size();
    return sealSavedRunBody(w.out);
}

bool peekSavedRunBytes(const std::string& bytes, xsavedrun& out, std::string& err) {
    const char* at = nullptr;
    size_t n = 0;
    if (!openBytes(bytes, at, n, err)) return false;
    Reader r{at, n, true, {}};
    xsummary sum;
    r.get(sum.level), r.get(sum.mins), r.get(sum.secs), r.get(sum.practice);
    if (!r.ok) return err = r.why, false;
    out = xsavedrun{true, sum.level, sum.mins, sum.secs, sum.practice > 0};
    return true;
}

namespace {

// Whether every field of T is run state (nothing of the player's, the
// machine's or the loaded assets in it).
struct AllRun {
    bool all = true;
    template <typename T>
    void operator()(const char*, T&, Keep keep) {
        if (keep != Keep::run) all = false;
    }
};
template <typename T>
bool allRun() {
    static const bool all = [] {
        AllRun a;
        T t{};
        fields(a, t);
        return a.all;
    }();
    return all;
}

// One state record set by for a read that may fail: a record of run state
// alone is moved out (the reader sets every field again), one that also holds
// what a load keeps is copied.
template <typename T>
struct Kept {
    T& live;
    T before;
    explicit Kept(T& g) : live(g), before(allRun<T>() ? std::move(g) : g) {}
    void putBack() { live = std::move(before); }
};

// Reads the file into the world; on failure, or when only checking, the world
// is put back as it was.
bool readRun(const std::string& bytes, std::string& err, bool keep) {
    const char* at = nullptr;
    size_t n = 0;
    if (!openBytes(bytes, at, n, err)) return false;
    const xrngstate rngBefore = worldRngState();
    Kept k1(screen);
    Kept k2(levelstate);
    Kept k3(playerstate);
    Kept k4(enemystate);
    Kept k5(combatstate);
    Kept k6(textstate);
    Kept k7(shopstate);
    Kept k8(bonusstate);
    Kept k9(runstate);
    Kept k10(optionstate);
    Kept k11(audiostate);
    xsummary sum;
    xrngstate rng;
    xsession session;
    Reader r{at, n, true, {}};
    body(r, sum, rng, session);
    const char* wrong = !r.ok ? r.why.c_str() : r.left != 0 ? "the file has bytes after the run" : implausible(rng);
    if (wrong) err = wrong;
    if (wrong || !keep) {
        k1.putBack(), k2.putBack(), k3.putBack(), k4.putBack(), k5.putBack(), k6.putBack();
        k7.putBack(), k8.putBack(), k9.putBack(), k10.putBack(), k11.putBack();
        setWorldRngState(rngBefore);
        return !wrong;
    }
    setWorldRngState(rng);
    inputResumeSession(session.text, static_cast<size_t>(session.headerEnd), frames);
    return true;
}
}  // namespace

bool loadSavedRunBytes(const std::string& bytes, std::string& err) { return readRun(bytes, err, true); }

void useSavedRunPath(const std::string& path) {
    savePath = path;
    onFile = {};
    continueRequested = false;
}

const std::string& savedRunPath() { return savePath; }
const xsavedrun& savedRunOnFile() { return onFile; }

void checkSavedRun() {
    onFile = {};
    if (savePath.empty() || ::access(savePath.c_str(), F_OK) != 0) return;
    std::string bytes, err;
    if (!readWholeFile(savePath, bytes, err)) {
        report("the saved run " + savePath + " cannot be read: " + err);
        return;
    }
    // Read through once, so the title never offers a run that cannot go on.
    xsavedrun found;
    if (!peekSavedRunBytes(bytes, found, err) || !readRun(bytes, err, false)) return setAside(err);
    onFile = found;
}

bool suspendRun() {
    if (savePath.empty() || userFilesReadOnly) return false;
    std::string err;
    if (!makeFolderFor(savePath, err) || !writeFileAtomic(savePath, savedRunBytes(), err)) {
        report("could not save the run in " + savePath + ": " + err);
        return false;
    }
    onFile = xsavedrun{true, levelnum, mins, secs, practiceLevel > 0};
    userFilesChanged();
    return true;
}

bool continueSavedRun() {
    continueRequested = false;
    if (savePath.empty()) return false;
    std::string bytes, err;
    if (!readWholeFile(savePath, bytes, err)) {
        report("the saved run " + savePath + " cannot be read: " + err);
        onFile = {};
        return false;
    }
    // The window the run is continued in may not be the one it was left in:
    // the world keeps its frame, the view follows the window.
    const int vw = viewWidth(), vh = viewHeight();
    if (!loadSavedRunBytes(bytes, err)) {
        setAside(err);
        return false;
    }
    // One life per run: the file goes as soon as the run is back in play.
    discardSavedRun();
    if (vw != scrW || vh != scrH) setViewSize(vw, vh);
    else cam2.zoom = zoomForHeight(scrH);
    cams();
    resumeRun();
    return true;
}

void discardSavedRun() {
    onFile = {};
    if (savePath.empty() || userFilesReadOnly) return;
    if (std::remove(savePath.c_str()) == 0) userFilesChanged();
    else if (errno != ENOENT) report("could not delete the saved run " + savePath + ": " + std::strerror(errno));
}

void resumeRun() {
    // The dialog that closed the game, and the menu it sat in, are gone.
    exiton = false;
    if (optionson) {
        closeMenuScreen();
        optionson = false;
        pause = died || timeson || nextlevelscreen || endgame;
    }
    // A run that was in play shows its room, still, under a short countdown.
    if (!pause) {
        pause = true;
        resumeT = fps * 3;
    }
    cams();
}

}  // namespace qh
