// Writes float samples as an Ogg Vorbis file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace synth {

// samples are interleaved when channels is 2. The fixed serial number keeps
// the output byte-identical between builds. Returns false on any failure.
bool writeOgg(const std::string& path, const std::vector<float>& samples, int channels,
              int sampleRate, float quality, uint32_t serial);

// The largest absolute sample of a written file once decoded, or -1 if it
// cannot be read. Lossy coding can overshoot the input's peak a little.
float decodedPeak(const std::string& path);

}  // namespace synth
