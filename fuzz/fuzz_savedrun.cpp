// libFuzzer target: the saved run's reader. Any bytes must be refused with a
// reason and leave the world exactly as it was, or be loaded; a loaded run
// must save and load back the same. Half the inputs are taken as a body and
// sealed with a valid header first, so the checksum does not hide the body's
// reader from the fuzzer.
//
// With QH_FUZZ_SEED_DIR set, start-up first writes a few saved runs made by
// the game itself into that folder, as the seed corpus.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "game/frame.hpp"
#include "game/helpers.hpp"
#include "game/state.hpp"
#include "game/suspend.hpp"
#include "items/inventory.hpp"
#include "screens/fixture.hpp"
#include "screens/flow.hpp"

namespace {

void startWorld(uint64_t seed, int64_t practice) {
    using namespace qh;
    resetState();
    init();
    setScreenSize(1280, 720);
    seedRandom(seed);
    practiceLevel = practice;
    makeprogramstate();
    startrun();
}

std::string worldAtStart;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    using namespace qh;
    if (const char* dir = std::getenv("QH_FUZZ_SEED_DIR")) {
        struct Seed {
            const char* name;
            uint64_t seed;
            int64_t practice;
            const char* fixture;
        };
        for (const Seed& s : {Seed{"level1", 3, 0, "play"}, Seed{"shop3", 4, 3, "shop"}, Seed{"boss", 5, 6, "boss"}}) {
            startWorld(s.seed, s.practice);
            applyfixture(s.fixture);
            std::ofstream(std::string(dir) + "/seed_" + s.name + ".sav", std::ios::binary) << savedRunBytes();
        }
    }
    startWorld(1, 0);
    worldAtStart = savedRunBytes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qh;
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (size > 0 && (data[0] & 1)) bytes = sealSavedRunBody(bytes.substr(1));
    const std::string before = savedRunBytes();
    std::string err;
    if (!loadSavedRunBytes(bytes, err)) {
        if (err.empty()) std::abort();
        if (savedRunBytes() != before) std::abort();
        return 0;
    }
    // What was loaded writes out and reads back unchanged.
    const std::string again = savedRunBytes();
    std::string err2;
    if (!loadSavedRunBytes(again, err2) || savedRunBytes() != again) std::abort();
    xsavedrun peek;
    if (!peekSavedRunBytes(again, peek, err2) || !peek.onFile) std::abort();
    // The next input starts from the same world.
    if (!loadSavedRunBytes(worldAtStart, err2)) std::abort();
    return 0;
}
