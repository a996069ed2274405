/*
 * Reads and writes the game's own files. saveUserFile makes the folder through makeFolderFor, then
 * writes through writeFileAtomic: the content goes to a temporary file named by tempPathFor, is
 * flushed, renamed over the target, and the folder is flushed too. lastSaveFailure is shared
 * between saves so that a repeated failure prints only once. userFilesReadOnly turns every save
 * into a success that writes nothing, and beforeRenameHook runs between the flush and the rename.
 */
#include "game/files.hpp"
#include "game/web.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace qh {

bool readWholeFile(const std::string& path, std::string& out, std::string& err) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // errno can be zero when the stream fails without a system error; ENOENT is used then.
        err = std::strerror(errno ? errno : ENOENT);
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) {
        err = std::strerror(errno ? errno : EIO);
        return false;
    }
    out = ss.str();
    return true;
}

bool makeFolderFor(const std::string& path, std::string& err) {
    const size_t slash = path.rfind('/');
    // A path with no slash, or only a leading one such as "/x", has the current folder or the root
    // as its parent, which needs no making.
    if (slash == std::string::npos || slash == 0) return true;
    const std::string dir = path.substr(0, slash);
    struct stat st {};
    if (::stat(dir.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return true;
        err = std::strerror(ENOTDIR);
        return false;
    }
    // The recursion makes the parents first: for "a/b/c.txt" it checks "a/b", then "a", creates
    // "a", then "a/b".
    if (!makeFolderFor(dir, err)) return false;
    // EEXIST is accepted because another process may create the folder between the stat and the
    // mkdir.
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
        err = std::strerror(errno);
        return false;
    }
    return true;
}

namespace {
// Cleared on a successful save, so the same failure coming back later is printed again.
std::string lastSaveFailure;
}

bool userFilesReadOnly = false;

void userFilesChanged() {
#ifdef __EMSCRIPTEN__
    webPersist();
#endif
}

bool saveUserFile(const std::string& path, const std::string& content) {
    // True, so callers treat the skipped save as done.
    if (userFilesReadOnly) return true;
    std::string err;
    if (makeFolderFor(path, err) && writeFileAtomic(path, content, err)) {
        lastSaveFailure.clear();
        userFilesChanged();
        return true;
    }
    const std::string line = "could not save " + path + ": " + err;
    if (line != lastSaveFailure) std::printf("%s\n", line.c_str());
    lastSaveFailure = line;
    return false;
}

void (*beforeRenameHook)(const std::string& tmp) = nullptr;

std::string tempPathFor(const std::string& path) { return path + "." + std::to_string(::getpid()) + ".tmp"; }

bool writeFileAtomic(const std::string& path, const std::string& content, std::string& err) {
    const std::string tmp = tempPathFor(path);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        err = std::strerror(errno);
        return false;
    }
    const char* p = content.data();
    size_t left = content.size();
    while (left > 0) {
        // A short write advances p by n and loops until nothing is left; EINTR retries.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = std::strerror(errno);
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    // The descriptor is closed whichever of the two fails.
    const bool synced = ::fsync(fd) == 0;
    // Kept before close, which may overwrite errno.
    const int syncErr = errno;
    const bool closed = ::close(fd) == 0;
    if (!synced || !closed) {
        err = std::strerror(synced ? errno : syncErr);
        ::unlink(tmp.c_str());
        return false;
    }
    if (beforeRenameHook) beforeRenameHook(tmp);
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        err = std::strerror(errno);
        ::unlink(tmp.c_str());
        return false;
    }
    // The rename itself lives in the folder: flush it too, so a power cut
    // right after a save does not bring the old file back. A folder that
    // cannot be opened or flushed leaves the new file in place all the same.
    const size_t slash = path.find_last_of('/');
    // "saves/run.sav" gives "saves", "/run.sav" gives "/", and "run.sav" gives ".".
    const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace qh
