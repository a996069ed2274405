#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <unistd.h>

#include "enemies/fightfixture.hpp"
#include "game/digest.hpp"
#include "game/files.hpp"
#include "game/frame.hpp"
#include "game/helpers.hpp"
#include "game/input.hpp"
#include "game/state.hpp"
#include "game/statedump.hpp"
#include "game/suspend.hpp"
#include "items/inventory.hpp"
#include "items/items.hpp"
#include "player/damage.hpp"
#include "screens/besttimes.hpp"
#include "screens/fixture.hpp"
#include "screens/flow.hpp"
#include "screens/overlays.hpp"
#include "screens/settings.hpp"

namespace qh {

namespace {

// The game as runGame starts it without a window: start-up, the run for the
// seed, then the scene's fixture and gifts.
void startGame(uint64_t seed, int64_t practice, const std::string& fixture, const std::vector<std::string>& give) {
    resetState();
    inputReset();
    inputUseScript(true);
    init();
    setScreenSize(1280, 720);
    seedRandom(seed);
    practiceLevel = practice;
    initialWindow();
    if (!fixture.empty()) applyfixture(fixture);
    giveitems(give);
}

// A player who walks about in long strokes, turning now and then, and swings
// the sword often: the same keys for the same frame in every run.
InputFrame playerAt(int64_t frame) {
    static const int dirs[] = {KEY_D, KEY_S, KEY_A, KEY_W, KEY_D, KEY_W, KEY_S, KEY_A};
    InputFrame f;
    const int key = dirs[(frame / 70) % 8];
    f.keysDown = {key};
    if (frame % 70 == 1) f.keysPressed = {key};
    if (frame % 9 == 0) {
        f.keysDown.push_back(KEY_SPACE);
        f.keysPressed.push_back(KEY_SPACE);
    }
    return f;
}

void stepAs(int64_t next) {
    inputSetScriptFrame(playerAt(next));
    stepframe();
}

// A scene to suspend in: how it is set up, and what it must show on the
// frame the run is saved.
struct Scene {
    const char* name;
    uint64_t seed;
    int64_t practice;
    const char* fixture;
    std::vector<std::string> give;
    std::function<void()> setUp;  // after the fixture; may be empty
    std::function<bool()> atSave;
    int64_t saveAfter;  // frames played before saving
};

struct Watch {
    bool roomChange = false, fight = false;
    int64_t room = -1;
    int64_t enemyHp = -1;
};

int64_t enemyHpHere() {
    int64_t hp = 0;
    if (const xroom* r = currentroom())
        for (const xenemy& e : r->enemies) hp += e.hp;
    for (const xboss& b : bosses) hp += b.hp;
    return hp;
}

void watch(Watch& w) {
    if (w.room >= 0 && roomNum != w.room) w.roomChange = true;
    else if (w.enemyHp >= 0 && enemyHpHere() < w.enemyHp) w.fight = true;
    w.room = roomNum;
    w.enemyHp = enemyHpHere();
}

}  // namespace

// A run saved at frame N and loaded into a fresh world (another seed, so
// nothing of it survives by chance) goes on, with the same input, through the
// same states as the run that never stopped: the state digest of every frame
// after N is the same, and the whole state right after the load is the state
// at the save.
TEST(Suspend, AContinuedRunGoesOnAsIfItHadNeverStopped) {
    const int64_t kAfter = 700;
    const std::vector<Scene> scenes = {
        {"fight, level 1", 11, 0, "fight", {}, {}, [] { return currentroom() && !currentroom()->enemies.empty(); }, 40},
        {"shop open", 12, 3, "shop", {}, {}, [] { return shopon; }, 2},
        {"bonus game", 13, 2, "play", {"mario"}, {}, [] { return marioon; }, 5},
        {"boss fight", 14, 6, "boss", {}, {}, [] { return levelnum == 6 && !bosses.empty(); }, 30},
        {"poisoned", 15, 4, "play", {}, [] { poisonPL(); }, [] { return pl.poison; }, 3},
        {"companion", 16, 2, "play", {"mr planty"}, {}, [] { return mods.planty; }, 60},
        {"flood rising", 17, 5, "play", {"fish"}, {}, [] { return mods.flood; }, 20},
    };
    bool sawBoth = false;
    for (const Scene& s : scenes) {
        SCOPED_TRACE(s.name);
        startGame(s.seed, s.practice, s.fixture, s.give);
        if (s.setUp) s.setUp();
        for (int64_t i = 0; i < s.saveAfter; i++) stepAs(frames + 1);
        ASSERT_TRUE(s.atSave()) << "the scene is not on when the run is saved";
        const int64_t savedAt = frames;
        const std::string bytes = savedRunBytes();
        const xstatedump atSave = statedump();

        // The run that never stopped.
        std::vector<uint64_t> straight;
        Watch w;
        for (int64_t i = 0; i < kAfter; i++) {
            stepAs(frames + 1);
            straight.push_back(statedigest());
            watch(w);
        }
        sawBoth = sawBoth || (w.roomChange && w.fight);
        std::printf("[ suspend  ] %s: saved after frame %lld, frames %lld-%lld compared; room change %s, fight %s\n",
                    s.name, static_cast<long long>(savedAt), static_cast<long long>(savedAt + 1),
                    static_cast<long long>(savedAt + kAfter), w.roomChange ? "yes" : "no", w.fight ? "yes" : "no");

        // A fresh start, then the saved run in its place.
        startGame(s.seed + 1000, 0, "", {});
        std::string err;
        ASSERT_TRUE(loadSavedRunBytes(bytes, err)) << err;
        EXPECT_EQ(frames, savedAt);
        // The pad and the atlas frames are the machine's, not the run's.
        const std::vector<std::string> diff = dumpdiff(atSave, statedump(), {"inputstate", "spritestate"});
        EXPECT_TRUE(diff.empty()) << diff.size() << " fields differ after the load, first: " << diff.front();
        for (int64_t i = 0; i < kAfter; i++) {
            stepAs(frames + 1);
            ASSERT_EQ(statedigest(), straight[static_cast<size_t>(i)])
                << "the continued run differs at frame " << frames << " (saved after " << savedAt << ")";
        }
    }
    // In at least one scene the stretch after the save both walked through a
    // door and hurt an enemy, so those paths were compared too.
    EXPECT_TRUE(sawBoth);
}

// Loading keeps what is the player's own, not the run's: the settings and
// the best times of the machine the run is continued on.
TEST(Suspend, TheSettingsAndBestTimesAreNotTakenFromTheSavedRun) {
    startGame(21, 0, "play", {});
    hpBarsOn = false;
    shaderon = true;
    times = {100, 200};
    const std::string bytes = savedRunBytes();
    startGame(22, 0, "", {});
    hpBarsOn = true;
    shaderon = false;
    times = {300};
    std::string err;
    ASSERT_TRUE(loadSavedRunBytes(bytes, err)) << err;
    EXPECT_TRUE(hpBarsOn);
    EXPECT_FALSE(shaderon);
    EXPECT_EQ(times, (std::vector<int64_t>{300}));
}

namespace {

// A data folder of its own with the saved run's place in it.
struct SaveFolder {
    std::filesystem::path dir;
    SaveFolder() {
        dir = std::filesystem::temp_directory_path() / ("qh_suspend_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        useSavedRunPath((dir / "run.sav").string());
    }
    ~SaveFolder() {
        useSavedRunPath("");
        std::filesystem::remove_all(dir);
    }
    std::string path() const { return (dir / "run.sav").string(); }
    bool exists() const { return std::filesystem::exists(path()); }
    std::vector<std::string> setAside() const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(dir))
            if (e.path().filename().string().rfind("run.sav.bad-", 0) == 0) out.push_back(e.path().string());
        return out;
    }
};

std::string readAll(const std::string& path) {
    std::string text, err;
    readWholeFile(path, text, err);
    return text;
}

}  // namespace

// A file the game cannot continue is renamed aside with its bytes untouched,
// the title offers a new run, and nothing of the world changes.
TEST(Suspend, ABadSavedRunIsSetAsideAndANewRunOffered) {
    startGame(31, 0, "play", {});
    for (int i = 0; i < 30; i++) stepAs(frames + 1);
    const std::string good = savedRunBytes();
    // A file whose checksum holds but whose hero stands in no room.
    const int64_t room = roomNum;
    roomNum = 999;
    const std::string noRoom = savedRunBytes();
    roomNum = room;

    struct Case {
        const char* name;
        std::function<std::string()> bytes;
    };
    const std::vector<Case> cases = {
        {"corrupt", [&] { std::string b = good; b[b.size() / 2] ^= 0x40; return b; }},
        {"truncated", [&] { return good.substr(0, good.size() - 100); }},
        {"header only", [&] { return good.substr(0, 28); }},
        {"other version", [&] { std::string b = good; b[8] = static_cast<char>(kSavedRunVersion + 1); return b; }},
        {"empty", [] { return std::string(); }},
        {"huge", [&] { std::string b = good; b.resize(kSavedRunMaxBytes + 1, 'x'); return b; }},
        {"not a saved run", [] { return std::string("st.000 is not this"); }},
        {"no such room", [&] { return noRoom; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveFolder folder;
        const std::string bytes = c.bytes();
        std::string err;
        ASSERT_TRUE(writeFileAtomic(folder.path(), bytes, err)) << err;
        const xstatedump before = statedump();
        ::testing::internal::CaptureStderr();
        checkSavedRun();
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(savedRunOnFile().onFile);
        EXPECT_FALSE(folder.exists());
        const auto aside = folder.setAside();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(readAll(aside[0]) == bytes) << "the file set aside is not the file as it was";
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find("run.sav.bad-"), std::string::npos) << said;
        EXPECT_TRUE(dumpdiff(before, statedump()).empty());
        // Nothing to continue: confirming on the title starts a new run.
        xintroview v;
        introT1 = introT2 = 0;
        intro = true;
        introcount = false;
        introF3 = 1;
        InputFrame f;
        f.keysPressed = f.keysDown = {KEY_SPACE};
        inputSetScriptFrame(f);
        inputBeginFrame(frames + 1);
        v = upintro();
        EXPECT_FALSE(v.saved);
        EXPECT_FALSE(continueRequested);
        EXPECT_TRUE(introcount);
    }
    // The reader alone refuses each of them and leaves the world as it was.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const xstatedump before = statedump();
        const uint64_t rng = rStateMix();
        std::string err;
        EXPECT_FALSE(loadSavedRunBytes(c.bytes(), err));
        EXPECT_FALSE(err.empty());
        EXPECT_TRUE(dumpdiff(before, statedump()).empty());
        EXPECT_EQ(rStateMix(), rng);
    }
}

// The saved run has one life: it is gone once continued, once the run ends
// and once a new run is started instead; the title offers it until then.
TEST(Suspend, TheSavedRunIsGoneOnceContinuedEndedOrReplaced) {
    auto title = [] {
        intro = true;
        introcount = false;
        introT1 = introT2 = 0;
        introF3 = 1;
    };
    auto press = [](int key) {
        InputFrame f;
        f.keysPressed = f.keysDown = {key};
        inputSetScriptFrame(f);
        inputBeginFrame(frames + 1);
    };
    const std::vector<const char*> ways = {"continued", "died", "won", "new run"};
    for (const char* way : ways) {
        SCOPED_TRACE(way);
        SaveFolder folder;
        startGame(41, 3, "play", {});
        for (int i = 0; i < 20; i++) stepAs(frames + 1);
        const int64_t level = levelnum, secsNow = mins * 60 + secs;
        ASSERT_TRUE(suspendRun());
        ASSERT_TRUE(folder.exists());

        // The next start: the title names the saved run.
        startGame(42, 0, "", {});
        checkSavedRun();
        ASSERT_TRUE(savedRunOnFile().onFile);
        EXPECT_EQ(savedRunOnFile().level, level);
        EXPECT_TRUE(savedRunOnFile().practice);
        EXPECT_EQ(savedRunOnFile().mins * 60 + savedRunOnFile().secs, secsNow);
        EXPECT_EQ(savedRunLine(), "level " + std::to_string(level) + "  " + timeText(secsNow) + "  practice");
        title();
        if (std::string(way) == "new run") {
            press(KEY_N);
            const xintroview v = upintro();
            EXPECT_TRUE(v.saved);
            EXPECT_FALSE(continueRequested);
            EXPECT_TRUE(introcount) << "the countdown of a new run starts";
            EXPECT_FALSE(folder.exists());
            EXPECT_FALSE(savedRunOnFile().onFile);
            continue;
        }
        press(KEY_ENTER);
        const xintroview v = upintro();
        EXPECT_TRUE(v.saved);
        EXPECT_TRUE(continueRequested);
        EXPECT_FALSE(introcount) << "continuing is no new run";
        ASSERT_TRUE(continueSavedRun());
        EXPECT_FALSE(continueRequested);
        EXPECT_FALSE(intro);
        EXPECT_EQ(levelnum, level);
        EXPECT_EQ(practiceLevel, 3) << "a practice run stays practice";
        EXPECT_EQ(mins * 60 + secs, secsNow) << "the clock goes on from the run's start";
        // It shows its room, still, and counts down before it goes on.
        EXPECT_TRUE(pause);
        EXPECT_FALSE(optionson);
        EXPECT_EQ(resumeT, fps * 3);
        EXPECT_FALSE(folder.exists()) << "a continued run leaves no copy";
        if (std::string(way) == "continued") continue;
        // A copy put back by hand is still a saved run; the run's end removes it.
        ASSERT_TRUE(suspendRun());
        ASSERT_TRUE(folder.exists());
        if (std::string(way) == "died") startdeath();
        else startvictory();
        EXPECT_FALSE(folder.exists());
        EXPECT_FALSE(savedRunOnFile().onFile);
    }
}

// A run left through the exit dialog comes back without the dialog or the
// menu, counts down over its room and then goes on by itself.
TEST(Suspend, AContinuedRunCountsDownOverItsRoomThenGoesOn) {
    SaveFolder folder;
    startGame(51, 0, "fight", {});
    for (int i = 0; i < 10; i++) stepAs(frames + 1);
    optionson = true;
    exiton = true;
    pause = true;
    ASSERT_TRUE(suspendRun());
    startGame(52, 0, "", {});
    checkSavedRun();
    ASSERT_TRUE(continueSavedRun());
    const Vector2 at = pl.cnt;
    EXPECT_FALSE(exiton);
    EXPECT_FALSE(optionson);
    EXPECT_TRUE(pause);
    ASSERT_EQ(resumeT, fps * 3);
    // Walking keys held through the countdown move nobody until it ends.
    for (int i = 0; i < fps * 3 - 1; i++) {
        InputFrame f;
        f.keysDown = {KEY_D};
        inputSetScriptFrame(f);
        stepframe();
    }
    EXPECT_TRUE(pause);
    EXPECT_EQ(pl.cnt.x, at.x);
    EXPECT_EQ(pl.cnt.y, at.y);
    stepframe();
    EXPECT_FALSE(pause) << "the run goes on when the countdown ends";
    EXPECT_EQ(resumeT, 0);
}

}  // namespace qh
