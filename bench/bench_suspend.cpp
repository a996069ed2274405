// Saving the run happens as the game closes and loading it as the player
// continues from the title: each must stay well inside a frame or two. The
// run here is a full level 5 (its largest level of the seeds tried, items,
// a companion) with a ten-minute recording behind it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench_common.hpp"
#include "game/files.hpp"
#include "game/frame.hpp"
#include "game/helpers.hpp"
#include "game/input.hpp"
#include "game/state.hpp"
#include "game/suspend.hpp"
#include "items/inventory.hpp"
#include "screens/flow.hpp"

namespace qh {

namespace {

void levelFiveRun() {
    benchSetup();
    inputReset();
    // Ten minutes of play recorded: a change of keys every few frames and
    // the digests the recording keeps.
    inputKeepSession(5);
    inputRecordRun(1280, 720, 5, "", {"mr planty", "fireball"});
    inputUseScript(true);
    const int keys[] = {KEY_W, KEY_D, KEY_S, KEY_A};
    for (int64_t f = 1; f <= 60 * 60 * 10; f++) {
        InputFrame in;
        in.keysDown = {keys[(f / 40) % 4]};
        if (f % 11 == 0) in.keysDown.push_back(KEY_SPACE), in.keysPressed = {KEY_SPACE};
        inputSetScriptFrame(in);
        inputBeginFrame(f);
        if (digestDue(f)) inputDigest(f, static_cast<uint64_t>(f) * 0x9e3779b97f4a7c15ULL);
    }
    practiceLevel = 5;
    makeprogramstate();
    // The seed whose level 5 has the most rooms among the first few.
    uint64_t best = 1;
    size_t rooms = 0;
    for (uint64_t s = 1; s <= 8; s++) {
        seedRandom(s);
        resetrun();
        startrun();
        if (level.size() > rooms) rooms = level.size(), best = s;
    }
    seedRandom(best);
    resetrun();
    startrun();
    giveitems({"mr planty", "fireball", "key", "map", "armor"});
    frames = 60 * 60 * 10;
}

}  // namespace

static void BM_SaveLevel5Run(benchmark::State& st) {
    levelFiveRun();
    const std::string path = std::string(QH_STAGE_DIR) + "/bench_run.sav";
    useSavedRunPath(path);
    for (auto _ : st) {
        // What leaving does: the bytes, then the atomic write with its flushes.
        if (!suspendRun()) st.SkipWithError("the run could not be saved");
    }
    st.counters["bytes"] = static_cast<double>(savedRunBytes().size());
    st.counters["rooms"] = static_cast<double>(level.size());
}
BENCHMARK(BM_SaveLevel5Run)->Unit(benchmark::kMillisecond);

static void BM_LoadLevel5Run(benchmark::State& st) {
    levelFiveRun();
    const std::string path = std::string(QH_STAGE_DIR) + "/bench_run.sav";
    std::string err;
    if (!writeFileAtomic(path, savedRunBytes(), err)) st.SkipWithError(err.c_str());
    for (auto _ : st) {
        // What continuing does: read the file, check it, put the run in place.
        std::string bytes;
        if (!readWholeFile(path, bytes, err) || !loadSavedRunBytes(bytes, err)) st.SkipWithError(err.c_str());
        benchmark::DoNotOptimize(level.data());
    }
    std::remove(path.c_str());
    useSavedRunPath("");
    inputReset();
}
BENCHMARK(BM_LoadLevel5Run)->Unit(benchmark::kMillisecond);

}  // namespace qh
