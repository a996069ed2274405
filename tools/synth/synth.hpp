// What the synthesizer makes: the effect definitions and the music tracks.
#pragma once

#include "dsp.hpp"

#include <string>
#include <vector>

namespace synth {

struct Effect {
    int file;             // written as audio/<file>.ogg
    std::string name;
    float peakDb;         // the mix is scaled so its peak sits here
    std::vector<Layer> layers;
};

std::vector<Effect> effects();
std::vector<float> renderEffect(const Effect& fx);  // mono

struct Track {
    int file;
    std::string name;
    std::vector<float> stereo;  // interleaved L R, one whole loop
};

std::vector<Track> musicTracks();

}  // namespace synth
