/*
 * Runs every benchmark through a reporter that prints the usual console table and then each
 * benchmark's time as a multiple of BM_EmptyFrame's. benchSetup opens the hidden window only on
 * its first call, then resets the game state for each benchmark.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "bench_common.hpp"
#include "game/frame.hpp"
#include "game/helpers.hpp"
#include "game/state.hpp"

namespace qh {

namespace {
bool windowOpen = false;
}

void benchSetup() {
    if (!windowOpen) {
        SetTraceLogLevel(LOG_ERROR);
        SetConfigFlags(FLAG_WINDOW_HIDDEN);
        InitWindow(1280, 720, "bench");
        ChangeDirectory(QH_STAGE_DIR);
        SetTargetFPS(0);
        windowOpen = true;
    }
    // The texture kept here is reused when its id is nonzero, so the image file is loaded from
    // disk only once across benchmarks.
    Texture2D keepImgs = imgs;
    resetState();
    init();
    setScreenSize(1280, 720);
    seedRandom(1);
    imgs = keepImgs.id ? keepImgs : LoadTexture("img/imgs.png");
    // The shaders and every target the frame's passes use, at this size.
    makeshaders();
    cams();
}

}  // namespace qh

// Prints each benchmark's time as a multiple of the empty frame's.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // A later run with the same name overwrites the earlier time.
        for (const auto& r : runs) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        auto base = times_.find("BM_EmptyFrame");
        // No ratios print when BM_EmptyFrame was filtered out or measured no time, which would
        // divide by zero.
        if (base == times_.end() || base->second <= 0) return;
        std::printf("\nratio to BM_EmptyFrame (one cleared frame):\n");
        // Names come out in the map's alphabetical order, not in the order the benchmarks ran.
        for (const auto& [name, t] : times_) std::printf("  %-40s %8.2f\n", name.c_str(), t / base->second);
    }

  private:
    std::map<std::string, double> times_;
};

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter rep;
    benchmark::RunSpecifiedBenchmarks(&rep);
    benchmark::Shutdown();
    return 0;
}
