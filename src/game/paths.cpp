/*
 * Works out where the game's data lives and where the player's settings and best-times files go,
 * then points the settings and best-times code at them. pathEnvFromProcess gathers the inputs into
 * a PathEnv, resolveUserFiles turns that into a UserFiles by a fixed order of preference,
 * migrateUserFiles copies older files across, and useUserFiles stores the choice in this file's
 * globals. readSourceFor then picks which existing copy of each file to read. currentUserFiles and
 * currentDataDir return empty values until useUserFiles has run.
 */
#include "game/paths.hpp"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "game/files.hpp"
#include "screens/besttimes.hpp"
#include "screens/settings.hpp"

namespace qh {

namespace fs = std::filesystem;

// Set only by useUserFiles. An empty string means there is nothing to fall back on, because isFile
// rejects it without touching the disk.
std::string settingsShipped, timesShipped, settingsOlder, timesOlder;

namespace {

UserFiles chosen;
std::string chosenDataDir;
// settingsPath keeps a raw pointer into this buffer, so the string must live as long as that
// pointer does, and it may change only in useUserFiles, which re-points settingsPath straight
// after.
std::string settingsStore;  // settingsPath points into this

bool isFile(const std::string& p) {
    // The error_code overload turns a filesystem error into "not a file" instead of throwing.
    std::error_code ec;
    return !p.empty() && fs::is_regular_file(p, ec);
}

// Writable for this process as it runs now (effective ids and capabilities),
// read-only mounts included.
bool writableDir(const std::string& p) {
    // W_OK alone is not enough, because creating or replacing a file inside a folder also needs
    // search permission (X_OK); AT_EACCESS checks against the effective ids.
    std::error_code ec;
    return fs::is_directory(p, ec) && ::faccessat(AT_FDCWD, p.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// The XDG rules ignore a variable that is unset, empty or not absolute.
std::string xdgBase(const std::string& var, const std::string& home, const char* fallback) {
    // Example: with XDG_CONFIG_HOME set to "cfg" (relative) and home "/h", the variable is ignored
    // and the result is "/h/.config". With no home at all the result is "", which resolveUserFiles
    // treats as having no XDG place.
    if (!var.empty() && var.front() == '/') return var;
    if (home.empty()) return "";
    return home + "/" + fallback;
}

std::string join(const std::string& dir, const char* name) {
    // Keeps the slash single: "/a/" joined with "etc" gives "/a/etc", not "/a//etc".
    if (!dir.empty() && dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

}  // namespace

const char* placeName(FilesPlace p) {
    switch (p) {
        case FilesPlace::Override: return "override";
        case FilesPlace::Portable: return "portable";
        case FilesPlace::Xdg: return "xdg";
        case FilesPlace::BesideExecutable: return "beside the executable";
    }
    // Reached only for a value outside the four enumerators.
    return "";
}

std::string executableDir() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // If /proc cannot be read, the working directory is used instead.
    if (ec || exe.empty()) return fs::current_path(ec).string();
    return exe.parent_path().string();
}

std::string findDataDir(const std::string& exeDir) {
    for (const char* rel : {"", "../share/quenthollow", "../share/games/quenthollow"}) {
        // An empty rel stands for exeDir itself. The first folder holding img/imgs.png wins, and
        // weakly_canonical folds the ".." away.
        const fs::path dir = *rel ? fs::path(exeDir) / rel : fs::path(exeDir);
        if (isFile((dir / "img/imgs.png").string())) return fs::weakly_canonical(dir).string();
    }
    return exeDir;
}

PathEnv pathEnvFromProcess(const std::string& userDirArg) {
    PathEnv e;
    // The command-line argument beats the environment variable. It is made absolute so that a
    // later change of working directory cannot move it, and it is kept as given if that fails.
    e.userDir = userDirArg.empty() ? env("QUENTHOLLOW_USER_DIR") : userDirArg;
    if (!e.userDir.empty()) {
        std::error_code ec;
        const fs::path abs = fs::absolute(e.userDir, ec);
        if (!ec) e.userDir = abs.string();
    }
    e.xdgConfigHome = env("XDG_CONFIG_HOME");
    e.xdgDataHome = env("XDG_DATA_HOME");
    e.home = env("HOME");
    if (e.home.empty()) {
        if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) e.home = pw->pw_dir;
    }
    e.exeDir = executableDir();
    return e;
}

UserFiles resolveUserFiles(const PathEnv& e) {
    UserFiles f;
    if (!e.userDir.empty()) {
        f.place = FilesPlace::Override;
        f.settings = join(e.userDir, "st.000");
        f.times = join(e.userDir, "sc.000");
        return f;
    }
    const std::string etc = join(e.exeDir, "etc");
    const std::string oldSettings = join(etc, "st.000"), oldTimes = join(etc, "sc.000");
    // Portable applies only when both files already exist. With only one of them, the choice falls
    // through to XDG, and the file found here becomes an older copy to migrate.
    if (writableDir(etc) && isFile(oldSettings) && isFile(oldTimes)) {
        f.place = FilesPlace::Portable;
        f.settings = oldSettings;
        f.times = oldTimes;
        return f;
    }
    const std::string config = xdgBase(e.xdgConfigHome, e.home, ".config");
    const std::string data = xdgBase(e.xdgDataHome, e.home, ".local/share");
    if (config.empty() || data.empty()) {
        // No home folder at all: the old place is the only one left.
        f.place = FilesPlace::BesideExecutable;
        // These paths may not exist or be writable; readers fall back through readSourceFor.
        f.settings = oldSettings;
        f.times = oldTimes;
        return f;
    }
    f.place = FilesPlace::Xdg;
    f.settings = join(config, "quenthollow/st.000");
    f.times = join(data, "quenthollow/sc.000");
    // Older copies are recorded only in the XDG case, so migrateUserFiles has nothing to do for
    // the other places.
    if (isFile(oldSettings)) f.oldSettings = oldSettings;
    if (isFile(oldTimes)) f.oldTimes = oldTimes;
    return f;
}

void migrateUserFiles(const UserFiles& f) {
    auto bring = [](const std::string& from, const std::string& to) {
        // Skips when there is no older copy, when the new file already exists (so nothing is ever
        // overwritten), or when the older copy has gone.
        if (from.empty() || isFile(to) || !isFile(from)) return;
        std::string text, err;
        if (!readWholeFile(from, text, err)) {
            std::printf("could not copy %s to %s: %s\n", from.c_str(), to.c_str(), err.c_str());
            return;
        }
        // The folder step runs before the write. Either failing prints the same line and leaves
        // the older file as readSourceFor's fallback.
        if (!makeFolderFor(to, err) || !writeFileAtomic(to, text, err))
            std::printf("could not copy %s to %s: %s\n", from.c_str(), to.c_str(), err.c_str());
    };
    bring(f.oldSettings, f.settings);
    bring(f.oldTimes, f.times);
}

std::string readSourceFor(const std::string& path, const std::string& older, const std::string& shipped) {
    if (isFile(path)) return path;
    if (isFile(older)) return older;
    if (isFile(shipped)) return shipped;
    // When nothing exists, the player's own path is returned, so the reader's error names the file
    // that will be created on save.
    return path;
}

void useUserFiles(const UserFiles& f, const std::string& dataDir) {
    chosen = f;
    chosenDataDir = dataDir;
    settingsStore = f.settings;
    // This must follow the assignment above, since settingsPath points into settingsStore's
    // current buffer.
    settingsPath = settingsStore.c_str();
    timesPath = f.times;
    settingsOlder = f.oldSettings;
    timesOlder = f.oldTimes;
    const std::string shippedEtc = join(dataDir, "etc");
    const std::string s = join(shippedEtc, "st.000"), t = join(shippedEtc, "sc.000");
    // When the player's file is the shipped one itself (for example a portable run whose data
    // folder is the executable's folder), the shipped path is cleared so a file is never its own
    // fallback.
    settingsShipped = s == f.settings ? "" : s;
    timesShipped = t == f.times ? "" : t;
}

const UserFiles& currentUserFiles() { return chosen; }
const std::string& currentDataDir() { return chosenDataDir; }

std::string filesHelpText(const UserFiles& f) {
    return std::string("files (") + placeName(f.place) + "):\n  settings    " + f.settings + "\n  best times  " +
           f.times + "\n";
}

}  // namespace qh
