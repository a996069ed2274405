// Runs the real game binary under a virtual X server and reads back what it saved.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "raylib.h"

namespace e2e {

inline std::string outDir() {
    auto d = std::filesystem::path(QH_E2E_OUT);
    std::filesystem::create_directories(d);
    return d.string();
}

inline std::string out(const std::string& name) { return outDir() + "/" + name; }

// The shipped settings and best times, as in the source tree.
inline std::string shippedFile(const std::string& name) { return std::string(QH_SOURCE_DIR) + "/data/etc/" + name; }

// The player's files of every game this test process starts: a folder of its
// own, made fresh with the shipped files, so no test reads or writes the
// developer's files or the build tree's etc/. Removed when the process ends.
struct UserFolder {
    std::filesystem::path dir;
    UserFolder() {
        dir = std::filesystem::temp_directory_path() / ("qh-e2e-user-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        reset();
        ::setenv("QUENTHOLLOW_USER_DIR", dir.c_str(), 1);
    }
    ~UserFolder() {
        std::error_code ec;
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(dir, ec);
    }
    // Both files as shipped again.
    void reset() const {
        for (const char* n : {"st.000", "sc.000"})
            std::filesystem::copy_file(shippedFile(n), dir / n, std::filesystem::copy_options::overwrite_existing);
    }
};

inline const UserFolder& userFolder() {
    static const UserFolder f;
    return f;
}
inline std::string userFile(const std::string& name) { return (userFolder().dir / name).string(); }

// Runs quenthollow with the arguments; returns its exit code. `wrap` goes
// before the game on the command line (a tool that changes how it runs).
// Every run checks the world's rules after each frame and exits 4 at the
// first breach (the reason is in last_run.log).
inline int runGame(const std::string& args, int screenW = 1280, int screenH = 800, const std::string& bin = QH_GAME_BIN,
                   const std::string& wrap = "") {
    userFolder();
    std::ostringstream cmd;
    cmd << "xvfb-run -a -s '-screen 0 " << screenW << "x" << screenH << "x24' " << wrap << (wrap.empty() ? "" : " ")
        << bin << " --fast --check-invariants " << args
        << " > " << out("last_run.log") << " 2>&1";
    int rc = std::system(cmd.str().c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

inline std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline nlohmann::json readJson(const std::string& path) {
    std::ifstream in(path);
    nlohmann::json j;
    in >> j;
    return j;
}

// Pixels in the rectangle that are not (nearly) black.
inline long litPixels(const Image& img, int x0, int y0, int w, int h) {
    long n = 0;
    for (int y = y0; y < y0 + h && y < img.height; y++) {
        for (int x = x0; x < x0 + w && x < img.width; x++) {
            Color c = GetImageColor(img, x, y);
            if (c.r + c.g + c.b > 30) n++;
        }
    }
    return n;
}

// Pixels in the rectangle whose colour passes the test.
template <typename Pred>
long countPixels(const Image& img, int x0, int y0, int w, int h, Pred pred) {
    long n = 0;
    for (int y = y0; y < y0 + h && y < img.height; y++)
        for (int x = x0; x < x0 + w && x < img.width; x++) n += pred(GetImageColor(img, x, y));
    return n;
}

// Share of pixels that differ clearly between two pictures of the same size.
inline double differingShare(const Image& a, const Image& b) {
    if (a.width != b.width || a.height != b.height) return 1.0;
    long diff = 0;
    for (int y = 0; y < a.height; y += 2) {
        for (int x = 0; x < a.width; x += 2) {
            Color p = GetImageColor(a, x, y), q = GetImageColor(b, x, y);
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60) diff++;
        }
    }
    return double(diff) / (double(a.width / 2) * (a.height / 2));
}

}  // namespace e2e
