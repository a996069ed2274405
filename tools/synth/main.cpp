// Renders every sound effect and music track of the game and writes them as
// Ogg Vorbis files: synth <output folder>  ->  <folder>/1.ogg ... 34.ogg
#include "ogg.hpp"
#include "synth.hpp"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

constexpr float quality = 0.4f;
const float ceiling = std::pow(10.0f, -1.5f / 20.0f);  // decoded peaks stay under -1.5 dBFS

// One serial number per file, fixed, so two builds write the same bytes.
uint32_t serialFor(int file) { return 0x51480000u + uint32_t(file); }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "synth: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    // Writes one file; if coding pushed its peak over the ceiling, scales the
    // samples down by the excess and writes it again.
    auto write = [&](int file, std::vector<float> s, int channels) {
        const std::string path = (dir / (std::to_string(file) + ".ogg")).string();
        for (int attempt = 0; attempt < 4; ++attempt) {
            if (!synth::writeOgg(path, s, channels, synth::rate, quality, serialFor(file))) {
                std::fprintf(stderr, "synth: cannot write %s\n", path.c_str());
                return false;
            }
            const float peak = synth::decodedPeak(path);
            if (peak < 0) {
                std::fprintf(stderr, "synth: cannot read back %s\n", path.c_str());
                return false;
            }
            if (peak <= ceiling) return true;
            const float g = ceiling / peak * 0.97f;
            for (float& x : s) x *= g;
        }
        std::fprintf(stderr, "synth: %s stays above the ceiling\n", path.c_str());
        return false;
    };
    try {
        for (const synth::Effect& fx : synth::effects())
            if (!write(fx.file, synth::renderEffect(fx), 1)) return 1;
        for (const synth::Track& t : synth::musicTracks())
            if (!write(t.file, t.stereo, 2)) return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "synth: %s\n", e.what());
        return 1;
    }
    return 0;
}
