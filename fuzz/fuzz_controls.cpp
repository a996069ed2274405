// libFuzzer target: the controls.cfg reader. Any text must read without a
// crash and leave bindings the game can use: every action with one or two
// known keys, no key or button doubled between actions that may not share,
// and what it reads must write out and read back to the same text.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/bindings.hpp"
#include "game/state.hpp"

namespace {
bool mayShare(const std::string& a, const std::string& b) {
    return (a == "attack" && b == "confirm") || (a == "confirm" && b == "attack");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qh;
    std::vector<std::string> complaints;
    readControlsText(std::string(reinterpret_cast<const char*>(data), size), complaints);
    const auto& binds = controlstate.binds;
    if (binds.size() != actionNames().size()) std::abort();
    for (const xbinding& b : binds) {
        if (b.keys.empty() || b.keys.size() > kKeysPerAction) std::abort();
        for (int k : b.keys)
            if (keyName(k).empty() || k == KEY_END || k == KEY_F11) std::abort();
        if (b.button != 0 && buttonName(b.button).empty()) std::abort();
        for (const xbinding& o : binds) {
            if (&o == &b || mayShare(b.name, o.name)) continue;
            for (int k : b.keys)
                if (std::find(o.keys.begin(), o.keys.end(), k) != o.keys.end()) std::abort();
            if (b.button != 0 && b.button == o.button) std::abort();
        }
    }
    const std::string once = controlsText();
    complaints.clear();
    readControlsText(once, complaints);
    if (!complaints.empty() || controlsText() != once) std::abort();
    return 0;
}
