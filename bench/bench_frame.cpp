// Frame cost, reported as a ratio to a frame that only clears the screen, so
// the figures mean the same on any machine.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "game/frame.hpp"
#include "game/helpers.hpp"
#include "game/state.hpp"
#include "bench_common.hpp"

namespace qh {

static void BM_EmptyFrame(benchmark::State& st) {
    benchSetup();
    for (auto _ : st) {
        BeginDrawing();
        ClearBackground(BLACK);
        EndDrawing();
    }
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

static void BM_FullFrame(benchmark::State& st) {
    benchSetup();
    pause = false;
    intro = false;
    for (auto _ : st) {
        frames += 1;
        BeginDrawing();
        ClearBackground(BLACK);
        drawScene();
        drawnoRender();
        up();
        EndDrawing();
    }
}
BENCHMARK(BM_FullFrame)->Unit(benchmark::kMicrosecond);

}  // namespace qh
