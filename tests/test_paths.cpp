// Where the game keeps the player's files, how it brings older ones over, and
// what a save into a folder that cannot be written does.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "game/files.hpp"
#include "game/paths.hpp"
#include "game/state.hpp"
#include "screens/besttimes.hpp"
#include "screens/settings.hpp"

namespace qh {

namespace {

namespace fs = std::filesystem;

// Root writes through any permission bits; for the length of a test this
// takes that away (the effective set only, so it can be given back), so a
// folder made read-only is read-only for the test too.
struct NoRootOverride {
    __user_cap_header_struct hdr{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved[2]{};
    bool dropped = false;
    NoRootOverride() {
        if (::geteuid() != 0 || ::syscall(SYS_capget, &hdr, saved) != 0) return;
        __user_cap_data_struct less[2] = {saved[0], saved[1]};
        less[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        dropped = ::syscall(SYS_capset, &hdr, less) == 0;
    }
    ~NoRootOverride() {
        if (dropped) ::syscall(SYS_capset, &hdr, saved);
    }
};

void put(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

std::string get(const fs::path& p) {
    std::string text, err;
    readWholeFile(p.string(), text, err);
    return text;
}

// A scratch tree: <root>/game (the executable's folder), <root>/home and
// <root>/xdg; the file paths and this run's choice are restored afterwards.
struct Tree {
    fs::path root;
    const char* savedSettings = settingsPath;
    std::string savedTimes = timesPath;
    Tree() {
        root = fs::temp_directory_path() /
               ("qh_paths_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "game");
        fs::create_directories(root / "home");
    }
    ~Tree() {
        settingsPath = savedSettings;
        timesPath = savedTimes;
        settingsShipped.clear(), timesShipped.clear(), settingsOlder.clear(), timesOlder.clear();
        std::error_code ec;
        for (auto& e : fs::recursive_directory_iterator(root, ec))
            if (e.is_directory()) fs::permissions(e.path(), fs::perms::owner_all, ec);
        fs::permissions(root, fs::perms::owner_all, ec);
        fs::remove_all(root, ec);
    }
    std::string p(const std::string& rel) const { return (root / rel).string(); }
};

}  // namespace

TEST(UserPaths, ResolutionTable) {
    struct Case {
        const char* what;
        bool etcSettings, etcTimes, etcReadOnly;  // files in etc/ beside the executable
        const char *userDir, *xdgConfig, *xdgData, *home;  // relative to the tree; "" unset
        FilesPlace place;
        const char *settings, *times, *oldSettings, *oldTimes;  // "" none
    };
    const Case cases[] = {
        {"XDG variables set", false, false, false, "", "/cfg", "/dat", "home", FilesPlace::Xdg,
         "cfg/quenthollow/st.000", "dat/quenthollow/sc.000", "", ""},
        {"XDG unset: under $HOME", false, false, false, "", "", "", "home", FilesPlace::Xdg,
         "home/.config/quenthollow/st.000", "home/.local/share/quenthollow/sc.000", "", ""},
        {"only the config folder set", false, false, false, "", "/cfg", "", "home", FilesPlace::Xdg,
         "cfg/quenthollow/st.000", "home/.local/share/quenthollow/sc.000", "", ""},
        {"relative XDG values are ignored", false, false, false, "", "rel/cfg", "rel/dat", "home", FilesPlace::Xdg,
         "home/.config/quenthollow/st.000", "home/.local/share/quenthollow/sc.000", "", ""},
        {"portable: etc/ writable with both files", true, true, false, "", "/cfg", "/dat", "home",
         FilesPlace::Portable, "game/etc/st.000", "game/etc/sc.000", "", ""},
        {"etc/ read-only: XDG, old files to copy", true, true, true, "", "/cfg", "/dat", "home", FilesPlace::Xdg,
         "cfg/quenthollow/st.000", "dat/quenthollow/sc.000", "game/etc/st.000", "game/etc/sc.000"},
        {"etc/ with one file is not portable", true, false, false, "", "", "", "home", FilesPlace::Xdg,
         "home/.config/quenthollow/st.000", "home/.local/share/quenthollow/sc.000", "game/etc/st.000", ""},
        {"the override wins over a portable etc/", true, true, false, "mine", "/cfg", "/dat", "home",
         FilesPlace::Override, "mine/st.000", "mine/sc.000", "", ""},
        {"no home at all: beside the executable", false, false, false, "", "", "", "", FilesPlace::BesideExecutable,
         "game/etc/st.000", "game/etc/sc.000", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tree t;
        if (c.etcSettings) put(t.root / "game/etc/st.000", "1,0,0,0,0,0,1,0,0,2,0");
        if (c.etcTimes) put(t.root / "game/etc/sc.000", "600,600");
        fs::create_directories(t.root / "game/etc");
        if (c.etcReadOnly) fs::permissions(t.root / "game/etc", fs::perms::owner_read | fs::perms::owner_exec);
        auto abs = [&](const char* v) {
            if (!*v) return std::string();
            return v[0] == '/' ? t.p(v + 1) : std::string(v);
        };
        PathEnv e;
        e.userDir = *c.userDir ? t.p(c.userDir) : "";
        e.xdgConfigHome = abs(c.xdgConfig);
        e.xdgDataHome = abs(c.xdgData);
        e.home = *c.home ? t.p(c.home) : "";
        e.exeDir = t.p("game");
        NoRootOverride asAPlayer;
        const UserFiles f = resolveUserFiles(e);
        EXPECT_EQ(f.place, c.place);
        EXPECT_EQ(f.settings, t.p(c.settings));
        EXPECT_EQ(f.times, t.p(c.times));
        EXPECT_EQ(f.oldSettings, *c.oldSettings ? t.p(c.oldSettings) : "");
        EXPECT_EQ(f.oldTimes, *c.oldTimes ? t.p(c.oldTimes) : "");
    }
}

TEST(UserPaths, DataFolderBesideTheExecutableOrInShare) {
    Tree t;
    // An installed layout: the executable in bin/, the data in share/quenthollow.
    put(t.root / "usr/share/quenthollow/img/imgs.png", "x");
    fs::create_directories(t.root / "usr/bin");
    EXPECT_EQ(findDataDir(t.p("usr/bin")), t.p("usr/share/quenthollow"));
    // Debian's games layout.
    put(t.root / "opt/share/games/quenthollow/img/imgs.png", "x");
    fs::create_directories(t.root / "opt/games");
    EXPECT_EQ(findDataDir(t.p("opt/games")), t.p("opt/share/games/quenthollow"));
    // A build tree or a portable folder: the data beside the executable wins.
    put(t.root / "usr/bin/img/imgs.png", "x");
    EXPECT_EQ(findDataDir(t.p("usr/bin")), t.p("usr/bin"));
    // Nothing anywhere: the executable's folder, where raylib will say what is missing.
    EXPECT_EQ(findDataDir(t.p("game")), t.p("game"));
}

// Files a portable copy left in etc/ come over once, and are never removed.
TEST(UserPaths, OlderFilesAreCopiedOnceAndKept) {
    Tree t;
    put(t.root / "game/etc/st.000", "0,1,0,0,0,0,1,0,1,5,1");
    put(t.root / "game/etc/sc.000", "100,200");
    UserFiles f;
    f.settings = t.p("cfg/quenthollow/st.000");
    f.times = t.p("dat/quenthollow/sc.000");
    f.oldSettings = t.p("game/etc/st.000");
    f.oldTimes = t.p("game/etc/sc.000");
    migrateUserFiles(f);
    EXPECT_EQ(get(f.settings), "0,1,0,0,0,0,1,0,1,5,1");
    EXPECT_EQ(get(f.times), "100,200");
    EXPECT_EQ(get(f.oldSettings), "0,1,0,0,0,0,1,0,1,5,1") << "the older copy stays";
    EXPECT_EQ(fs::status(t.root / "cfg/quenthollow").permissions() & fs::perms::all, fs::perms::owner_all);

    // The player saves in the new place; the next start copies nothing over it.
    put(f.times, "90,100");
    migrateUserFiles(f);
    EXPECT_EQ(get(f.times), "90,100");
    EXPECT_EQ(get(f.oldTimes), "100,200");
}

// Reading takes the player's file, else the older copy, else the shipped one.
TEST(UserPaths, FirstStartReadsTheShippedFilesAndTheFirstSaveCreatesTheFolder) {
    Tree t;
    put(t.root / "share/etc/st.000", "1,1,0,0,0,0,1,0,2,7,0");
    put(t.root / "share/etc/sc.000", "500,600,700");
    UserFiles f;
    f.settings = t.p("cfg/quenthollow/st.000");
    f.times = t.p("dat/quenthollow/sc.000");
    useUserFiles(f, t.p("share"));
    resetState();
    makesettings();
    maketimes();
    EXPECT_TRUE(scanlineson);
    EXPECT_EQ(bgMusicNum, 2);
    EXPECT_EQ(times, (std::vector<int64_t>{500, 600, 700}));
    EXPECT_FALSE(fs::exists(f.settings)) << "nothing is written by reading";

    savesettings();
    savetimes();
    EXPECT_EQ(get(f.settings), settingsText());
    EXPECT_EQ(get(f.times), "500,600,700");
    EXPECT_EQ(get(t.root / "share/etc/sc.000"), "500,600,700") << "the shipped file is never written";

    // With an older copy about, it is read before the shipped one.
    fs::remove(f.times);
    put(t.root / "game/etc/sc.000", "42,43");
    f.oldTimes = t.p("game/etc/sc.000");
    useUserFiles(f, t.p("share"));
    maketimes();
    EXPECT_EQ(times, (std::vector<int64_t>{42, 43}));
}

// A folder that cannot be written: the old file stays whole, one line names
// the file and the reason, a second failure of the same save says nothing new,
// and a save that works again is quiet.
TEST(UserPaths, ASaveThatCannotBeWrittenKeepsTheOldFileAndSaysSoOnce) {
    Tree t;
    const fs::path dir = t.root / "cfg/quenthollow";
    put(dir / "st.000", "1,0,0,0,0,0,1,0,0,2,0");
    UserFiles f;
    f.settings = (dir / "st.000").string();
    f.times = (dir / "sc.000").string();
    useUserFiles(f, t.p("share"));
    resetState();
    makesettings();
    hardcore = true;  // a change to save
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    std::string out;
    {
        NoRootOverride asAPlayer;
        ::testing::internal::CaptureStdout();
        savesettings();
        savesettings();
        std::fflush(stdout);
        out = ::testing::internal::GetCapturedStdout();
    }
    EXPECT_EQ(out, "could not save " + f.settings + ": Permission denied\n");
    EXPECT_EQ(get(f.settings), "1,0,0,0,0,0,1,0,0,2,0");
    for (const auto& e : fs::directory_iterator(dir)) EXPECT_EQ(e.path().filename(), "st.000") << "no temporary file left";

    // The folder's path runs through a plain file: another reason, another line.
    f.times = t.p("afile/quenthollow/sc.000");
    put(t.root / "afile", "not a folder");
    timesPath = f.times;
    ::testing::internal::CaptureStdout();
    savetimes();
    std::fflush(stdout);
    out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "could not save " + f.times + ": Not a directory\n");

    fs::permissions(dir, fs::perms::owner_all);
    ::testing::internal::CaptureStdout();
    savesettings();
    std::fflush(stdout);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(get(f.settings), settingsText());
}

}  // namespace qh
