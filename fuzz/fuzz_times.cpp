// libFuzzer target: the best-times reader. Any text must read without a
// crash into a sorted list of times no run could undercut below zero, and
// the list must write out and read back unchanged.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "screens/besttimes.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qh;
    const auto list = parseTimes(std::string(reinterpret_cast<const char*>(data), size));
    if (!std::is_sorted(list.begin(), list.end())) std::abort();
    for (int64_t t : list)
        if (t < 0) std::abort();
    if (parseTimes(timesText(list)) != list) std::abort();
    for (int64_t t : list)
        if (timeText(t).empty()) std::abort();
    return 0;
}
