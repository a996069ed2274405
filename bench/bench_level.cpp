// Building a level happens between two frames when the exit is taken, so it
// must cost far less than one frame (16.7 ms) or the change would stutter.
#include <benchmark/benchmark.h>

#include "bench_common.hpp"
#include "dungeon/level.hpp"
#include "game/atlas.hpp"
#include "game/helpers.hpp"
#include "game/state.hpp"

namespace qh {

// The largest level: the first draw of the build picks 12 rooms for this seed.
static uint64_t twelveRoomSeed() {
    for (uint64_t s = 1;; s++) {
        seedRandom(s);
        if (rInt(0, 6) == 5) return s;
    }
}

static void BM_MakeLevel12Rooms(benchmark::State& st) {
    benchSetup();
    makeimgs();
    const uint64_t seed = twelveRoomSeed();
    for (auto _ : st) {
        seedRandom(seed);
        levelnum = 5;  // the most furnished of the ordinary levels
        makelevel();
        benchmark::DoNotOptimize(level.data());
    }
    st.counters["rooms"] = static_cast<double>(level.size());
}
BENCHMARK(BM_MakeLevel12Rooms)->Unit(benchmark::kMicrosecond);

}  // namespace qh
