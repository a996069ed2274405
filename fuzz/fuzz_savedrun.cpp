// libFuzzer target: the saved run's reader. Any bytes must be refused with a
// reason and leave the world exactly as it was, or be loaded; a loaded run
// must save and load back the same. An input that starts with 's' is a body
// alone, sealed with a valid header first, so the checksum does not hide the
// body's reader from the fuzzer.
//
// With QH_FUZZ_SEED_DIR set, start-up first writes saved runs made by the
// game itself into that folder, as the seed corpus: a one-room world (whole,
// and as a body) and a real first level (as a body).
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

// One room with a little in it: small enough that every input runs quickly.
void smallWorld() {
    using namespace qh;
    resetState();
    init();
    setScreenSize(1280, 720);
    seedRandom(2);
    xroom room;
    room.floor.assign(3, xblok{"floor", "", {}, {16, 16, 16, 16}});
    room.nextRooms = {-1, -1, -1, -1};
    room.enemies.push_back(xenemy{});
    room.enemies.back().name = "slime";
    level.assign(1, room);
    roomNum = 0;
    inven.push_back(xblok{"key"});
    pl.cnt = cnt;
}

std::string worldAtStart;
constexpr size_t kHeader = 28;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    using namespace qh;
    if (const char* dir = std::getenv("QH_FUZZ_SEED_DIR")) {
        auto write = [dir](const char* name, const std::string& bytes) {
            std::ofstream(std::string(dir) + "/seed_" + name, std::ios::binary) << bytes;
        };
        smallWorld();
        const std::string small = savedRunBytes();
        write("small.sav", small);
        write("small.body", "s" + small.substr(kHeader));
        startWorld(3, 0);
        applyfixture("play");
        write("level1.body", "s" + savedRunBytes().substr(kHeader));
    }
    smallWorld();
    worldAtStart = savedRunBytes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qh;
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (size > 0 && data[0] == 's') bytes = sealSavedRunBody(bytes.substr(1));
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
