// Runs the real game binary under a virtual X server and reads back what it saved.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "raylib.h"

namespace e2e {

inline std::string outDir() {
    auto d = std::filesystem::path(QH_E2E_OUT);
    std::filesystem::create_directories(d);
    return d.string();
}

inline std::string out(const std::string& name) { return outDir() + "/" + name; }

// Runs quenthollow with the arguments; returns its exit code. Every run
// checks the world's rules after each frame and exits 4 at the first breach
// (the reason is in last_run.log).
inline int runGame(const std::string& args, int screenW = 1280, int screenH = 800) {
    std::ostringstream cmd;
    cmd << "xvfb-run -a -s '-screen 0 " << screenW << "x" << screenH << "x24' " << QH_GAME_BIN << " --fast --check-invariants " << args
        << " > " << out("last_run.log") << " 2>&1";
    int rc = std::system(cmd.str().c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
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
