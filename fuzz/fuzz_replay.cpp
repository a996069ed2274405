// libFuzzer target: the replay reader, from the text to playback. Any text
// must be refused with a reason or loaded; a loaded replay must answer every
// frame, and each line it read must write out and read back the same.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/input.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qh;
    const std::string text(reinterpret_cast<const char*>(data), size);
    uint64_t seed = 0;
    std::vector<xreplayspan> spans;
    xreplayinfo info;
    std::string err;
    if (!parseReplay(text, seed, spans, info, err)) {
        if (err.empty()) std::abort();
        return 0;
    }
    if (spans.empty()) return 0;
    for (const xreplayspan& sp : spans) {
        if (sp.first < 1 || sp.last < sp.first) std::abort();
        uint64_t s2 = 0;
        std::vector<xreplayspan> again;
        const std::string line = "quenthollow-replay 1\nseed 1\n" + formatReplayLine(sp.first, sp.f) + "\n";
        if (!parseReplay(line, s2, again, err) || again.size() != 1 || !(again[0].f == sp.f)) std::abort();
    }
    inputReset();
    xreplayinfo loaded;
    if (!inputLoadReplayText(text, seed, loaded, err)) std::abort();
    // Play the first frames and the edges of every span.
    for (int64_t n = 1; n <= 40; n++) inputBeginFrame(n);
    for (const xreplayspan& sp : spans)
        for (int64_t n : {sp.first - 1, sp.first, sp.first + 1, sp.last, sp.last + 1})
            if (n >= 1) inputBeginFrame(n);
    // Nothing overlaps the last line: it plays exactly as written, its
    // presses on its first frame only.
    const xreplayspan& last = spans.back();
    inputBeginFrame(last.first);
    if (!(inputCurrent() == last.f)) std::abort();
    if (last.last > last.first) {
        inputBeginFrame(last.first + 1);
        const InputFrame& f = inputCurrent();
        if (f.keysDown != last.f.keysDown || !f.keysPressed.empty() || !f.padPressed.empty()) std::abort();
    }
    for (const auto& [frame, digest] : loaded.digests) {
        if (digestDue(frame)) inputDigest(frame, digest ^ 1);
    }
    inputReset();
    return 0;
}
