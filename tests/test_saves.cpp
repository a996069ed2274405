#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "game/files.hpp"
#include "game/state.hpp"
#include "game/suspend.hpp"
#include "screens/besttimes.hpp"
#include "screens/settings.hpp"

namespace qh {

namespace {

// One of the game's files: how to put one of two new contents into the
// globals, and the save the game calls.
struct SavedFile {
    const char* name;
    std::function<void(int)> setNew;  // 0 or 1
    std::function<std::string()> text;
    std::function<void()> save;
};

// Kills per file; QH_KILL_LOOPS raises it for a long run.
int killLoops() {
    const char* v = std::getenv("QH_KILL_LOOPS");
    const int n = v ? std::atoi(v) : 0;
    return n > 0 ? n : 150;
}

// Where the files live. A memory-backed folder by default: a flush to disk
// there costs nothing, so the loop stays quick and the kills land in every
// step of a save rather than mostly inside the flush. What a kill can cut
// short (a file emptied and not yet refilled) shows the same on any file
// system; QH_KILL_DIR points the loop at a disk.
std::filesystem::path killDir() {
    if (const char* d = std::getenv("QH_KILL_DIR")) return d;
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

}  // namespace

// A child process saves over and over, alternating two new contents, and is
// killed (SIGKILL, which nothing catches) at a random moment: the file left
// behind is always the old one or one of the new ones, whole.
TEST(Saves, AGameKilledAtRandomMomentsWhileSavingLeavesAWholeFile) {
    const auto dir = killDir() / ("qh_saves_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string savedTimes = timesPath;
    const char* savedSettings = settingsPath;
    const std::string timesFile = (dir / "sc.000").string();
    const std::string settingsFile = (dir / "st.000").string();
    timesPath = timesFile;
    settingsPath = settingsFile.c_str();

    const std::vector<SavedFile> files = {
        {"best times",
         [](int v) {
             // Lengths far apart, so a cut-off list could never pass for the other.
             times.clear();
             for (int i = 0; i < (v ? 7 : 900); i++) times.push_back(100 + i + v);
         },
         [] { return timesText(times); }, [] { savetimes(); }},
        {"settings",
         [](int v) {
             hpBarsOn = v == 0;
             shaderon = v == 1;
             bgMusicNum = v ? 2 : 1;
             volume = v ? 1.0f : 0.3f;
             hardcore = v == 1;
         },
         [] { return settingsText(); }, [] { savesettings(); }},
        {"saved run",
         [](int v) {
             // Levels of far different sizes, so a cut-off file could never pass for the other.
             xroom room;
             xblok tile;
             tile.name = "floor";
             tile.rec = {1, 2, 3, 4};
             room.floor.assign(20, tile);
             level.assign(v ? 2 : 40, room);
             roomNum = v;
             levelnum = 1 + v;
             pl.coins = 7 + v;
         },
         [] { return savedRunBytes(); }, [] { suspendRun(); }},
    };
    const std::string runFile = (dir / "run.sav").string();
    useSavedRunPath(runFile);

    std::mt19937 gen(2024);
    const int loops = killLoops();
    for (const SavedFile& f : files) {
        const std::string path = f.name == std::string("settings")    ? settingsFile
                                 : f.name == std::string("saved run") ? runFile
                                                                      : timesFile;
        // The file as it is before the first kill: neither of the new contents.
        resetState();
        times = {600, 600, 600};
        const std::string oldText = f.text();
        f.save();
        std::string newText[2];
        for (int v = 0; v < 2; v++) {
            f.setNew(v);
            newText[v] = f.text();
        }
        ASSERT_NE(newText[0], newText[1]);
        ASSERT_NE(oldText, newText[0]);

        // How long one save takes here, so the kills spread over several.
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < 10; i++) f.save();
        const auto perSave = std::chrono::duration_cast<std::chrono::microseconds>(
                                 std::chrono::steady_clock::now() - t0).count() / 10 + 1;

        int seen[3] = {0, 0, 0};
        for (int i = 0; i < loops; i++) {
            resetState();
            times = {600, 600, 600};
            std::string err;
            ASSERT_TRUE(writeFileAtomic(path, oldText, err)) << err;
            int ready[2];
            ASSERT_EQ(::pipe(ready), 0);
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                ::close(ready[0]);
                ::signal(SIGPIPE, SIG_IGN);
                const char c = 'x';
                if (::write(ready[1], &c, 1) != 1) ::_exit(3);
                for (int n = 0;; n++) {
                    f.setNew(n % 2);
                    f.save();
                    // Tells the parent a whole save is on disk; only once, so a pipe never
                    // fills. A parent that is not waiting has closed its end: no matter.
                    if (n == 0) (void)!::write(ready[1], &c, 1);
                }
            }
            ::close(ready[1]);
            char c = 0;
            const bool started = ::read(ready[0], &c, 1) == 1;
            // Every fourth kill waits for a finished save first, so the loop always
            // covers kills during later saves however slowly the child is scheduled.
            const bool afterOneSave = i % 4 == 0;
            const bool savedOnce = !afterOneSave || ::read(ready[0], &c, 1) == 1;
            ::close(ready[0]);
            // Wide enough that some kills land after whole saves even when the
            // child is slow to be scheduled, narrow enough that most land in one.
            std::uniform_int_distribution<long> wait(0, 20 * perSave + 3000);
            std::this_thread::sleep_for(std::chrono::microseconds(wait(gen)));
            ::kill(child, SIGKILL);
            int status = 0;
            ::waitpid(child, &status, 0);
            ASSERT_TRUE(started);
            ASSERT_TRUE(savedOnce) << f.name << ": the child never finished a save";
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the saving child ended by itself";

            std::string now;
            ASSERT_TRUE(readWholeFile(path, now, err)) << f.name << ": the file is gone after kill " << i;
            const int which = now == oldText ? 0 : now == newText[0] ? 1 : now == newText[1] ? 2 : -1;
            ASSERT_GE(which, 0) << f.name << ": kill " << i << " left a file that is neither old nor new ("
                                << now.size() << " bytes)";
            seen[which]++;
            // A killed game leaves its temporary file behind; the next save uses its own.
            ::unlink((path + "." + std::to_string(child) + ".tmp").c_str());
        }
        // A kill after a finished save must leave one of the new files, never the old.
        EXPECT_GE(seen[1] + seen[2], (loops + 3) / 4) << f.name;
        std::printf("[ kills    ] %s: %d kills, left old %d, new A %d, new B %d (one save ~%ld us)\n", f.name, loops,
                    seen[0], seen[1], seen[2], static_cast<long>(perSave));

        // The game reads what was left as one of the lists it wrote.
        if (f.name == std::string("best times")) {
            maketimes();
            const std::string back = timesText(times);
            EXPECT_TRUE(back == oldText || back == newText[0] || back == newText[1]);
        }
        // The saved run left behind opens with its checksum whole.
        if (f.name == std::string("saved run")) {
            std::string now, err;
            xsavedrun peek;
            ASSERT_TRUE(readWholeFile(path, now, err));
            EXPECT_TRUE(peekSavedRunBytes(now, peek, err)) << err;
        }
    }

    resetState();
    useSavedRunPath("");
    timesPath = savedTimes;
    settingsPath = savedSettings;
    std::filesystem::remove_all(dir);
}

}  // namespace qh
