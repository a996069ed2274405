// Where the game finds its data and where it keeps the player's two files.
//
// Data (img/, shaders/, audio/, the shipped etc/ defaults) is looked for
// beside the executable (a build tree or an unpacked portable folder), then in
// ../share/quenthollow and ../share/games/quenthollow relative to it (an
// installed copy).
//
// The player's files, in this order of choice:
//   1. --user-dir DIR or $QUENTHOLLOW_USER_DIR: both files in DIR.
//   2. Portable: etc/ beside the executable, when it is writable and already
//      holds both files (a build tree or a copy unpacked somewhere of one's own).
//   3. The XDG folders: settings in $XDG_CONFIG_HOME/quenthollow/st.000
//      (~/.config when unset), best times in $XDG_DATA_HOME/quenthollow/sc.000
//      (~/.local/share when unset).
// A file that does not exist yet is read from the shipped defaults and
// created on the first save; a file left in etc/ beside the executable by an
// older run is copied once to the new place and never deleted.
#pragma once

#include <string>

namespace qh {

// Everything the choice depends on, so tests can set up each case.
struct PathEnv {
    std::string userDir;        // --user-dir or $QUENTHOLLOW_USER_DIR; empty: none
    std::string xdgConfigHome;  // as in the environment (a relative one is ignored)
    std::string xdgDataHome;
    std::string home;           // $HOME, else the password database's entry
    std::string exeDir;         // the folder holding the running executable
};

// How the player's files were placed; "state-out" and --help show it.
enum class FilesPlace { Override, Portable, Xdg, BesideExecutable };

struct UserFiles {
    std::string settings;     // st.000: read at start, saved from the options menu
    std::string times;        // sc.000: the best times
    std::string oldSettings;  // an older copy to bring over once; empty when none
    std::string oldTimes;
    FilesPlace place = FilesPlace::Xdg;
};

const char* placeName(FilesPlace p);

// The folder of the running executable (from /proc/self/exe).
std::string executableDir();
// The first folder that holds the game's data; exeDir itself when none does.
std::string findDataDir(const std::string& exeDir);
// The environment of this process, with the command line's --user-dir.
PathEnv pathEnvFromProcess(const std::string& userDirArg);
UserFiles resolveUserFiles(const PathEnv& env);
// Copies each older file to its new place when the new place has none yet.
// Never deletes or overwrites. A copy that fails prints one line; the older
// file is then read in its place, so nothing is lost.
void migrateUserFiles(const UserFiles& f);

// The place to read a file from: the player's own when it exists, else an
// older copy, else the shipped default, else the player's (whose absence the
// reader reports).
std::string readSourceFor(const std::string& path, const std::string& older, const std::string& shipped);

// This run's choice, set by useUserFiles: the shipped defaults in the data
// folder and the older copies. Empty in tests that point the file paths at
// fixtures of their own, so those read exactly their fixture.
extern std::string settingsShipped, timesShipped, settingsOlder, timesOlder;

// Points the settings and best-times code at the chosen files.
void useUserFiles(const UserFiles& f, const std::string& dataDir);
const UserFiles& currentUserFiles();
const std::string& currentDataDir();

// Where the files are for a process started with this environment, for --help.
std::string filesHelpText(const UserFiles& f);

}  // namespace qh
