// The three music tracks: instruments, note patterns, and a small step
// sequencer that renders one loop. Everything is rendered on a ring the
// length of the loop: note tails and the echo and reverb that run past the
// end land at the start, so the last sample flows into the first and the
// track loops without a click.
#include "synth.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <tuple>
#include <stdexcept>

namespace synth {

namespace {

// ---------------------------------------------------------------- instruments

enum class Kind { Osc, Pluck, Drum };

// Holds the settings for all three kinds of sound. Osc uses the wave, voices, envelope, filter,
// vibrato and FM fields; Pluck reads only r and pluckDecay; Drum reads only hit.
struct Instrument {
    Kind kind = Kind::Osc;
    Wave wave = Wave::Saw;
    // renderOsc spreads the copies evenly around the note and divides each by the count, so adding
    // voices widens the sound without making it louder.
    int voices = 1;          // detuned copies for width
    float detune = 0;        // cents between neighbouring copies
    float a = 0.005f, d = 0.1f, s = 0.7f, r = 0.1f;  // envelope, seconds / level
    // The cutoff starts at cutoff + envCut and falls back toward cutoff with time constant fdecay.
    // For the crawl bass that is 220 + 900 = 1120 Hz at the note start and about 220 + 331 = 551
    // Hz after 0.09 s.
    float cutoff = 0, envCut = 0, fdecay = 0.2f, q = 0.707f;  // low-pass; cutoff 0 = open
    float vibHz = 0, vibSemis = 0;
    float fmRatio = 1, fmIndex = 0;  // Bell
    float duty = 0.5f;
    float pluckDecay = 0.996f;       // Pluck: string loss per period
    // Each layer is rendered with its gain scaled by the hit's velocity.
    std::vector<Layer> hit = {};     // Drum: the layers of one hit
};

// phase runs from 0 to 1 over one cycle, and dt is the phase step per sample, which the edge terms
// need. Bell, noise and any other wave fall to the default and give 0, because renderOsc computes
// Bell itself.
double oscValue(Wave w, double phase, double dt, float duty) {
    switch (w) {
        case Wave::Sine: return std::sin(2 * pi * phase);
        // A triangle rising from -1 at phase 0 to 1 at phase 0.5, then falling back to -1.
        case Wave::Tri: return phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
        case Wave::Saw: return 2 * phase - 1 - polyblep(phase, dt);
        case Wave::Square: {
            // Shifts the phase so that p2 is 0 at the falling edge (phase == duty). With duty 0.25
            // and phase 0.25, p2 = 1.0, which wraps to 0.
            double p2 = phase + 1.0 - duty;
            p2 -= std::floor(p2);
            return (phase < duty ? 1.0 : -1.0) + polyblep(phase, dt) - polyblep(p2, dt);
        }
        default: return 0;
    }
}

// gate is how long the note is held, in seconds. Attack rises linearly to 1 over a, decay falls
// linearly to s over d, and then the level holds at s. The release starts from whatever level the
// note had reached at the gate, even mid-attack, so short notes do not jump.
double envelope(const Instrument& in, double t, double gate) {
    auto held = [&](double u) {
        if (u < in.a) return u / in.a;
        if (u < in.a + in.d) return 1.0 - (1.0 - in.s) * (u - in.a) / in.d;
        return double(in.s);
    };
    if (t < gate) return held(t);
    // x is the fraction of the release that has passed; at or after 1 the note is silent.
    const double x = (t - gate) / in.r;
    // With r = 0, x is infinite and the note stops dead at the gate.
    if (x >= 1) return 0;
    // Exponential fall, pulled to exactly zero at the end of the release.
    return held(gate) * std::exp(-4.0 * x) * (1.0 - x);
}

// Renders one note as gate + r seconds of samples. It sums the detuned voices first, then runs one
// filter pass, then applies the amplitude envelope and velocity. Results depend only on the
// arguments, which is what lets renderSong cache them.
std::vector<float> renderOsc(const Instrument& in, double freq, double gate, float vel) {
    const size_t n = size_t((gate + in.r) * rate);
    std::vector<float> out(n, 0.0f);
    for (int v = 0; v < in.voices; ++v) {
        // The offsets are centred on zero. Three voices with detune 11 get -11, 0 and +11 cents;
        // two voices with detune 8 get -4 and +4.
        const double cents = in.detune * (v - (in.voices - 1) * 0.5);
        const double f = freq * std::pow(2.0, cents / 1200.0);
        // Voices start at phases 0, 0.37, 0.74 and so on, so the copies do not begin aligned.
        double phase = std::fmod(0.37 * v, 1.0);
        double mod = 0;
        for (size_t i = 0; i < n; ++i) {
            const double t = double(i) / rate;
            double fi = f;
            // Vibrato bends the pitch by ±vibSemis semitones; 0.2 is a fifth of a semitone each
            // way.
            if (in.vibSemis != 0) fi *= std::pow(2.0, in.vibSemis * std::sin(2 * pi * in.vibHz * t) / 12.0);
            const double dt = fi / rate;
            double s;
            if (in.wave == Wave::Bell) {
                // The modulator's phase runs at fmRatio times the carrier's rate. Its depth
                // follows the envelope, so the bell loses brightness as it fades.
                s = std::sin(2 * pi * phase + in.fmIndex * envelope(in, t, gate) * std::sin(2 * pi * mod));
                mod += dt * in.fmRatio;
                mod -= std::floor(mod);
            } else {
                s = oscValue(in.wave, phase, dt, in.duty);
            }
            phase += dt;
            phase -= std::floor(phase);
            // Dividing by the voice count keeps the summed copies at the level of one.
            out[i] += float(s / in.voices);
        }
    }
    // One filter object serves the whole note, so its state carries from each sample to the next.
    Svf svf;
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        double s = out[i];
        // With cutoff 0 the filter is skipped entirely, so envCut has no effect either.
        if (in.cutoff > 0) s = svf.run(s, in.cutoff + in.envCut * std::exp(-t / in.fdecay), in.q, Filt::Low);
        out[i] = float(s * envelope(in, t, gate) * vel);
    }
    return out;
}

// Karplus-Strong plucked string: a burst of noise circulating in a delay
// line one period long, softened a little on every pass.
std::vector<float> renderPluck(const Instrument& in, double freq, double gate, float vel, uint32_t seed) {
    // The length matches renderOsc: held time plus release.
    const size_t n = size_t((gate + in.r) * rate);
    // The delay is the period in samples. Half a sample comes off because the two-point average in
    // the loop adds that much delay, which would otherwise flatten the pitch.
    const double delay = rate / freq - 0.5;  // the averaging adds half a sample
    // The extra two slots let the fractional read and its next neighbour both fit behind the write
    // position.
    const size_t len = size_t(delay) + 2;
    std::vector<double> line(len);
    Noise rng(seed);
    double lp = 0;
    // A one-pole smoothing of the noise fills exactly one period of the line; the line is the only
    // excitation the string gets.
    for (double& x : line) {
        lp += 0.5 * (rng.next() - lp);  // a darker burst sounds more like gut than wire
        x = lp;
    }
    std::vector<float> out(n, 0.0f);
    size_t w = 0;
    double prev = 0;
    for (size_t i = 0; i < n; ++i) {
        // The read point trails the write point by delay samples, wrapped into the line. The
        // fractional part is interpolated linearly between two neighbours.
        double rp = double(w) - delay;
        while (rp < 0) rp += double(len);
        const size_t i0 = size_t(rp);
        const double fr = rp - double(i0);
        const double y = line[i0 % len] * (1 - fr) + line[(i0 + 1) % len] * fr;
        // Averaging the current and previous reads is a gentle low-pass, and pluckDecay removes a
        // little energy on each pass. High partials therefore die first.
        const double fed = in.pluckDecay * 0.5 * (y + prev);
        prev = y;
        line[w] = fed;
        w = (w + 1) % len;
        const double t = double(i) / rate;
        // There is no attack, so the string sounds from the first sample. After the gate, a
        // straight-line fade reaches zero at r.
        const double env = t < gate ? 1.0 : std::max(0.0, 1.0 - (t - gate) / in.r);
        out[i] = float(y * env * vel);
    }
    return out;
}

// Mixes the kit piece's layers into one buffer through renderLayer, as the effects do, with
// velocity applied to each layer's gain.
std::vector<float> renderDrum(const Instrument& in, float vel) {
    std::vector<float> out;
    for (Layer l : in.hit) {
        l.gain *= vel;
        renderLayer(l, out);
    }
    return out;
}

// ------------------------------------------------------------------- sequencer

// A part plays one instrument from a line of tokens, each `span` steps long:
//   "A4"      a note;  "C3+Eb3+G3" a chord;  "-" holds the previous note;
//   "."       silence; "x" / "o"   a drum hit, full / soft;  "|" is only a bar line.
// A line shorter than the song repeats until the song is full.
struct Part {
    std::string name;
    Instrument in;
    // The number of sixteenth steps each token lasts.
    int span;
    std::string line;
    float gain;
    // Turned into left and right gains by a constant-power law in renderSong.
    float pan;   // -1 left .. 1 right
    // That share of the part, after pan, also goes to the effects bus; 0 keeps the part dry.
    float send;  // share sent to the echo and reverb
};

struct Song {
    int file;
    std::string name;
    float bpm;
    int bars;                // of 16 sixteenth-note steps
    std::vector<Part> parts;
    // Also the echo line's length, so it must round to at least one sample.
    float echoSteps;         // echo delay in steps
    float echoFeedback;
    float echoMix, reverbMix;
    float roomSize;          // reverb feedback, 0.7 .. 0.9
};

// One sounding token after holds are merged: the start step, the length in steps, the MIDI notes
// (empty for drum hits) and the velocity.
struct Event {
    size_t step;
    int steps;  // length in steps
    std::vector<int> notes;
    float vel;
};

// Splits on whitespace and drops bar lines, so a "|" only works when spaces surround it. "A4|"
// would reach parse as a bad note.
std::vector<std::string> tokens(const std::string& line) {
    std::istringstream ss(line);
    std::vector<std::string> out;
    std::string t;
    while (ss >> t)
        if (t != "|") out.push_back(t);
    return out;
}

// Expands a part's line into events over the whole song. The line repeats whole: in the depths the
// drone's 6 tokens × 16 steps = 96 steps repeat 3 times to fill 18 × 16 = 288.
std::vector<Event> parse(const Part& p, size_t totalSteps) {
    const auto tok = tokens(p.line);
    const size_t cycle = tok.size() * size_t(p.span);
    // The empty check comes first, so the modulo never sees a zero cycle.
    if (tok.empty() || totalSteps % cycle != 0)
        throw std::runtime_error("part '" + p.name + "': line does not fill the song evenly");
    std::vector<Event> ev;
    for (size_t rep = 0; rep < totalSteps / cycle; ++rep) {
        for (size_t i = 0; i < tok.size(); ++i) {
            const std::string& t = tok[i];
            const size_t step = rep * cycle + i * size_t(p.span);
            if (t == ".") continue;
            if (t == "-") {
                // A hold lengthens the previous event only if that event ends exactly here. After
                // a "." the hold is ignored, and a hold at the start of a repeat continues the
                // note that ended the previous pass. In "D3+F3+A3 - ..." with span 16, the chord
                // lasts 32 steps.
                if (!ev.empty() && ev.back().step + size_t(ev.back().steps) == step) ev.back().steps += p.span;
                continue;
            }
            Event e{step, p.span, {}, 1.0f};
            if (t == "x" || t == "o") {
                // Hits carry no notes; velocity alone tells "x" (1.0) from "o" (0.55).
                e.vel = t == "x" ? 1.0f : 0.55f;
            } else {
                std::istringstream cs(t);
                std::string n;
                // A chord splits on "+", and every part must parse, or the whole render stops with
                // the part's name in the error.
                while (std::getline(cs, n, '+')) {
                    const int m = noteNumber(n);
                    if (m < 0) throw std::runtime_error("part '" + p.name + "': bad note '" + n + "'");
                    e.notes.push_back(m);
                }
            }
            ev.push_back(e);
        }
    }
    return ev;
}

// Adds a mono sound into the stereo ring at `pos`, wrapping past the end.
void mixRing(std::vector<float>& l, std::vector<float>& r, const std::vector<float>& snd, size_t pos, float gl,
             float gr) {
    // Each sample's index is taken modulo the ring, so a sound longer than the loop would wrap
    // more than once and overlap itself.
    const size_t len = l.size();
    for (size_t i = 0; i < snd.size(); ++i) {
        const size_t k = (pos + i) % len;
        l[k] += snd[i] * gl;
        r[k] += snd[i] * gr;
    }
}

// Ping-pong echo with a darkening feedback path.
struct Echo {
    // Two delay lines of equal length share one write index. lpl and lpr are the one-pole states
    // that darken each repeat.
    std::vector<float> bl, br;
    size_t w = 0;
    float fb;
    float lpl = 0, lpr = 0;
    Echo(size_t delay, float feedback) : bl(delay, 0), br(delay, 0), fb(feedback) {}
    // Reads before writing, so the output is exactly one delay old. Feedback crosses sides, so
    // each repeat moves to the other channel. The output is wet only. In the crawl, 3 steps at 100
    // bpm make a 0.45 s delay.
    void run(float inl, float inr, float& outl, float& outr) {
        const float dl = bl[w], dr = br[w];
        lpl += 0.35f * (dl - lpl);
        lpr += 0.35f * (dr - lpr);
        bl[w] = inl + fb * lpr;
        br[w] = inr + fb * lpl;
        w = (w + 1) % bl.size();
        outl = dl;
        outr = dr;
    }
};

// A compact Schroeder reverb: four damped combs into two all-passes per
// side, the right side's lengths slightly longer for width.
struct Reverb {
    // A feedback comb with one-pole damping inside the loop. With damp 0.3, each pass keeps 70% of
    // the new sample and 30% of the stored one.
    struct Comb {
        std::vector<float> b;
        size_t i = 0;
        float store = 0;
        float run(float x, float fb, float damp) {
            const float y = b[i];
            store = y * (1 - damp) + store * damp;
            b[i] = x + store * fb;
            i = (i + 1) % b.size();
            return y;
        }
    };
    // A delay with feedback 0.5. Its output, y - x, adds the input back inverted.
    struct Allpass {
        std::vector<float> b;
        size_t i = 0;
        float run(float x) {
            const float y = b[i];
            b[i] = x + y * 0.5f;
            i = (i + 1) % b.size();
            return y - x;
        }
    };
    Comb cl[4], cr[4];
    Allpass al[2], ar[2];
    float room;
    explicit Reverb(float roomSize) : room(roomSize) {
        // Line lengths in samples. The right side's extra 23 samples keep the two channels from
        // matching exactly.
        const size_t comb[4] = {1116, 1188, 1277, 1356};
        const size_t ap[2] = {556, 441};
        for (int k = 0; k < 4; ++k) {
            cl[k].b.assign(comb[k], 0);
            cr[k].b.assign(comb[k] + 23, 0);
        }
        for (int k = 0; k < 2; ++k) {
            al[k].b.assign(ap[k], 0);
            ar[k].b.assign(ap[k] + 23, 0);
        }
    }
    void run(float inl, float inr, float& outl, float& outr) {
        // Both channels are summed to one input and scaled well down before the four combs, which
        // add their outputs together.
        const float x = (inl + inr) * 0.05f;
        float sl = 0, sr = 0;
        for (int k = 0; k < 4; ++k) {
            sl += cl[k].run(x, room, 0.3f);
            sr += cr[k].run(x, room, 0.3f);
        }
        for (int k = 0; k < 2; ++k) {
            sl = al[k].run(sl);
            sr = ar[k].run(sr);
        }
        outl = sl;
        outr = sr;
    }
};

// Renders one loop as interleaved stereo (left, right, left, ...). At 152 bpm a step is 60 / 152 /
// 4 ≈ 0.0987 s, so the battle's 640 steps last about 63.2 s.
std::vector<float> renderSong(const Song& song) {
    const size_t totalSteps = size_t(song.bars) * 16;
    const double stepLen = 60.0 / song.bpm / 4.0;  // seconds per sixteenth
    const size_t loop = size_t(std::llround(double(totalSteps) * stepLen * rate));
    // dl/dr is the dry mix and sl/sr the bus fed to the echo and reverb; both are the loop's
    // length.
    std::vector<float> dl(loop, 0), dr(loop, 0), sl(loop, 0), sr(loop, 0);

    // Each song starts its pluck seeds from its own file number. Every pluck increments the seed,
    // so renders repeat exactly from one build to the next.
    uint32_t seed = 1000u + uint32_t(song.file);
    // Patterns repeat, so most notes and every drum hit are rendered once and
    // reused (plucks excepted: each gets its own burst of noise).
    std::map<std::tuple<const Part*, int, int, float>, std::vector<float>> cache;
    for (const Part& p : song.parts) {
        // Constant-power pan. At pan -1 the angle is 0, so left gets the full gain and right none;
        // at pan 0 both get gain × 0.707, and the summed power stays the same.
        const float gl = p.gain * float(std::cos((p.pan + 1) * pi / 4));
        const float gr = p.gain * float(std::sin((p.pan + 1) * pi / 4));
        for (const Event& e : parse(p, totalSteps)) {
            // Each event's start is rounded to a sample on its own, so timing errors do not build
            // up along the loop.
            const size_t pos = size_t(std::llround(double(e.step) * stepLen * rate));
            const double gate = e.steps * stepLen;
            auto mix = [&](const std::vector<float>& s) {
                mixRing(dl, dr, s, pos, gl, gr);
                if (p.send > 0) mixRing(sl, sr, s, pos, gl * p.send, gr * p.send);
            };
            auto cached = [&](int note, float vel, auto render) -> const std::vector<float>& {
                // try_emplace inserts an empty entry and reports whether it is new; only then is
                // the sound rendered. Drums use note -1 in the key. The returned reference stays
                // valid, since map nodes do not move when others are added.
                auto [it, fresh] = cache.try_emplace({&p, note, e.steps, vel});
                if (fresh) it->second = render();
                return it->second;
            };
            if (p.in.kind == Kind::Drum) {
                mix(cached(-1, e.vel, [&] { return renderDrum(p.in, e.vel); }));
                continue;
            }
            // Three notes at 1/√3 ≈ 0.577 each sum, for unrelated pitches, to about the power of
            // one note at 1.0.
            const float vel = 1.0f / std::sqrt(float(e.notes.size()));  // chords no louder than notes
            for (int m : e.notes) {
                // The seed is incremented before use, and pluck results never enter the cache.
                if (p.in.kind == Kind::Pluck) mix(renderPluck(p.in, midiHz(m), gate, vel, ++seed));
                else mix(cached(m, vel, [&] { return renderOsc(p.in, midiHz(m), gate, vel); }));
            }
        }
    }

    // The effects run twice round the ring and only the second lap is kept:
    // by then their state holds the tail of the loop's end, as it will when
    // the game loops the track.
    Echo echo(size_t(std::llround(song.echoSteps * stepLen * rate)), song.echoFeedback);
    Reverb verb(song.roomSize);
    std::vector<float> out(loop * 2);
    for (int lap = 0; lap < 2; ++lap) {
        for (size_t i = 0; i < loop; ++i) {
            float el, er, rl, rr;
            echo.run(sl[i], sr[i], el, er);
            // The reverb hears the dry send plus half the echo, so the repeats are reverberated
            // too.
            verb.run(sl[i] + el * 0.5f, sr[i] + er * 0.5f, rl, rr);
            if (lap == 1) {
                out[2 * i] = dl[i] + song.echoMix * el + song.reverbMix * rl;
                out[2 * i + 1] = dr[i] + song.echoMix * er + song.reverbMix * rr;
            }
        }
    }
    return out;
}

// All three tracks are brought to the same average level, kept well under
// the effects, with a soft ceiling for the rare peaks. The ceiling is a plain
// curve with no memory, so it cannot disturb the loop's seam.
void master(std::vector<float>& s) {
    // Levels are measured over both channels' samples together. All-silent audio gives rms 0,
    // which leaves the gain at 1.
    constexpr double targetRms = 0.1;   // -20 dBFS
    constexpr double ceiling = 0.708;   // -3 dBFS
    constexpr double knee = 0.45;
    double sum = 0;
    for (float x : s) sum += double(x) * x;
    const double rms = std::sqrt(sum / double(s.size()));
    const double g = rms > 0 ? targetRms / rms : 1.0;
    for (float& x : s) {
        double v = x * g;
        const double a = std::fabs(v);
        // Below the knee the samples pass unchanged. Above it a tanh curve bends them toward the
        // ceiling with matching slope, so 0.6 becomes 0.45 + 0.258 × tanh(0.581) ≈ 0.585, and
        // nothing exceeds 0.708.
        if (a > knee) v = std::copysign(knee + (ceiling - knee) * std::tanh((a - knee) / (ceiling - knee)), v);
        x = float(v);
    }
}

// Puts " | " after every copy. Nested calls leave extra bar marks, which tokens drops.
std::string rep(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s + " | ";
    return out;
}

// silence(8, 4) gives 32 rests. With span 2 that is 64 steps, four bars.
std::string silence(int tokensPerBar, int bars) { return rep(rep(".", tokensPerBar), bars); }

// ------------------------------------------------------------------- drum kit

Instrument drum(std::vector<Layer> layers) {
    Instrument in;
    in.kind = Kind::Drum;
    in.hit = std::move(layers);
    return in;
}

// Each kit piece is built once and shared by every song. Its noise layers use fixed seeds, so
// every hit of a piece sounds the same.
const Instrument kick = drum({
    {.wave = Wave::Sine, .len = 0.32f, .f0 = 150, .f1 = 42, .gain = 1.0f, .attack = 0.001f, .curve = 1.6f},
    {.wave = Wave::Noise, .len = 0.012f, .gain = 0.3f, .attack = 0.0005f, .curve = 2.0f,
     .filt = Filt::Low, .cut0 = 3000, .seed = 7},
});
const Instrument snare = drum({
    {.wave = Wave::Noise, .len = 0.2f, .gain = 0.8f, .attack = 0.001f, .curve = 1.8f,
     .filt = Filt::Band, .cut0 = 2000, .q = 0.7f, .seed = 8},
    {.wave = Wave::Tri, .len = 0.09f, .f0 = 230, .f1 = 170, .gain = 0.6f, .attack = 0.001f, .curve = 1.5f},
});
const Instrument hat = drum({
    {.wave = Wave::Noise, .len = 0.045f, .gain = 1.0f, .attack = 0.0005f, .curve = 2.2f,
     .filt = Filt::High, .cut0 = 7500, .seed = 9},
});
const Instrument crash = drum({
    {.wave = Wave::Noise, .len = 1.6f, .gain = 0.7f, .attack = 0.001f, .curve = 2.2f,
     .filt = Filt::High, .cut0 = 4500, .seed = 10},
    {.wave = Wave::Bell, .len = 1.2f, .f0 = 3700, .gain = 0.15f, .attack = 0.001f, .curve = 2.5f,
     .fmRatio = 1.47f, .fmIndex = 3.0f},
});
const Instrument tom = drum({
    {.wave = Wave::Sine, .len = 0.35f, .f0 = 140, .f1 = 80, .gain = 1.0f, .attack = 0.001f, .curve = 1.4f},
    {.wave = Wave::Noise, .len = 0.05f, .gain = 0.25f, .attack = 0.001f, .curve = 2.0f,
     .filt = Filt::Low, .cut0 = 1500, .seed = 11},
});
const Instrument block = drum({  // a hollow wooden knock
    {.wave = Wave::Bell, .len = 0.06f, .f0 = 1100, .gain = 1.0f, .attack = 0.0005f, .curve = 2.5f,
     .fmRatio = 1.5f, .fmIndex = 1.2f},
});
const Instrument heart = drum({
    {.wave = Wave::Sine, .len = 0.3f, .f0 = 70, .f1 = 38, .gain = 1.0f, .attack = 0.002f, .curve = 1.5f},
    {.wave = Wave::Noise, .len = 0.06f, .gain = 0.2f, .attack = 0.002f, .curve = 2.0f,
     .filt = Filt::Low, .cut0 = 400, .seed = 12},
});

// ------------------------------------------------------------ 1: the crawl
// D minor at a walking pace: a pulsing low pulse, a cold pad, a plucked
// figure that comes and goes, a wooden tick and a thin whistling line on top.

Song crawl() {
    Instrument bass{.wave = Wave::Saw, .voices = 2, .detune = 8, .a = 0.004f, .d = 0.2f, .s = 0.35f, .r = 0.08f,
                    .cutoff = 220, .envCut = 900, .fdecay = 0.09f, .q = 1.1f};
    Instrument pad{.wave = Wave::Saw, .voices = 3, .detune = 11, .a = 0.9f, .d = 0.6f, .s = 0.8f, .r = 1.4f,
                   .cutoff = 650, .envCut = 200, .fdecay = 1.5f, .vibHz = 0.3f, .vibSemis = 0.05f};
    // A pluck reads only r and pluckDecay; its pitch comes from the notes.
    Instrument pluck{.kind = Kind::Pluck, .r = 0.15f, .pluckDecay = 0.994f};
    Instrument whistle{.wave = Wave::Tri, .a = 0.12f, .d = 0.3f, .s = 0.75f, .r = 0.45f,
                       .vibHz = 5.2f, .vibSemis = 0.18f};

    // Eight tokens a bar at span 2 are eighth notes, and each block covers four bars.
    const std::string bassA = "D2 D2 D2 D2 D2 D2 Eb2 D2 | D2 D2 D2 D2 D2 D2 F2 E2 | "
                              "Bb1 Bb1 Bb1 Bb1 Bb1 Bb1 C2 Bb1 | A1 A1 A1 A1 A1 A1 C#2 E2 | ";
    const std::string bassB = "G1 G1 G1 G1 G1 G1 A1 G1 | G1 G1 G1 G1 Bb1 Bb1 A1 G1 | "
                              "Eb2 Eb2 Eb2 Eb2 Eb2 Eb2 D2 Eb2 | A1 A1 A1 A1 A1 A1 A1 A1 | ";
    // One chord a bar at span 16; the "-" holds the first chord across two bars.
    const std::string padA = "D3+F3+A3 - Bb2+D3+F3 A2+C#3+E3 | ";
    const std::string padB = "G2+Bb2+D3 - G2+Bb2+Eb3 A2+C#3+E3 | ";
    const std::string rest8 = silence(8, 4);
    const std::string m1 = "D5 . A4 . F5 . E5 . | D5 . . . A4 . . . | F5 . D5 . Bb4 . D5 . | E5 . C#5 . A4 . . . | ";
    const std::string m2 = "A5 . F5 . E5 . D5 . | E5 . F5 . A4 . . . | D5 . F5 . Bb5 . A5 . | G5 . E5 . C#5 . E5 . | ";
    const std::string m3 = "G5 . D5 . Bb4 . D5 . | G5 . A5 . Bb5 . A5 . | G5 . Eb5 . Bb4 . G4 . | A4 . C#5 . E5 . A5 . | ";
    const std::string m4 = "D5 . . . Bb4 . . . | G4 . . . D5 . . . | Eb5 . . . G5 . . . | E5 . C#5 . A4 . . . | ";
    const std::string rest4 = silence(4, 4);
    const std::string w1 = "D5 - - Eb5 | D5 - Bb4 - | G4 - - - | A4 - - - | ";
    const std::string w2 = "Bb4 - A4 G4 | F#4 - G4 - | Bb4 - - A4 | A4 - - - | ";
    const std::string none16 = silence(16, 4);
    const std::string kickBar = "x . . . . . . . . . x . . . . . | ";
    const std::string hatBar = ". . o . . . o . . . o . . . o . | ";
    const std::string hatTurn = ". . o . . . o . . . o . . o o . | ";
    const std::string tickBar = ". . . . . . . . . . . . x . . . | ";

    // Fields in order: file 1, 100 bpm, 28 bars, a 3-step echo with feedback 0.35, echo mix 0.35,
    // reverb mix 0.6, room 0.8.
    Song s{1, "dungeon crawl", 100, 28, {}, 3, 0.35f, 0.35f, 0.6f, 0.8f};
    // Every line must fill the 28 bars evenly, or parse throws: the pluck's 4 rest bars plus six
    // 4-bar phrases make 28, and the kick's 4 silent bars plus 24 bars do too.
    s.parts = {
        {"bass", bass, 2, bassA + bassA + bassA + bassB + bassB + bassA + bassB, 0.42f, 0, 0.05f},
        {"pad", pad, 16, padA + padA + padA + padB + padB + padA + padB, 0.22f, 0, 0.5f},
        {"pluck", pluck, 2, rest8 + m1 + m2 + m3 + m4 + m1 + m4, 0.5f, 0.35f, 0.7f},
        {"whistle", whistle, 4, rest4 + rest4 + rest4 + w1 + w2 + rest4 + w2, 0.16f, -0.3f, 0.6f},
        {"kick", kick, 1, none16 + rep(kickBar, 24), 0.55f, 0, 0.1f},
        {"hat", hat, 1, rep(rep(hatBar, 3) + hatTurn, 7), 0.12f, 0.25f, 0.2f},
        {"tick", block, 1, none16 + none16 + none16 + rep(tickBar, 8) + none16 + rep(tickBar, 4), 0.14f, -0.4f, 0.5f},
    };
    return s;
}

// ------------------------------------------------------------ 2: the battle
// E minor, fast: a galloping bass, four-on-the-floor drums, power-chord
// stabs and a bright lead.

std::string gallop(const char* root, const char* high) {
    // Sixteen one-step tokens make one bar of the root in eighth-plus-two-sixteenths figures, with
    // the high note on the thirteenth step.
    const std::string r = root, o = high;
    return r + " . " + r + " " + r + " " + r + " . " + r + " " + r + " " + r + " . " + r + " " + r + " " + o +
           " . " + r + " " + r + " | ";
}

Song battle() {
    Instrument bass{.wave = Wave::Saw, .voices = 2, .detune = 6, .a = 0.002f, .d = 0.08f, .s = 0.5f, .r = 0.05f,
                    .cutoff = 300, .envCut = 1600, .fdecay = 0.05f, .q = 1.3f};
    Instrument stab{.wave = Wave::Saw, .voices = 2, .detune = 14, .a = 0.003f, .d = 0.12f, .s = 0.45f, .r = 0.1f,
                    .cutoff = 1200, .envCut = 2500, .fdecay = 0.08f};
    Instrument pad{.wave = Wave::Saw, .voices = 3, .detune = 9, .a = 0.25f, .d = 0.4f, .s = 0.7f, .r = 0.6f,
                   .cutoff = 900, .envCut = 300, .fdecay = 0.6f};
    Instrument lead{.wave = Wave::Square, .a = 0.008f, .d = 0.15f, .s = 0.7f, .r = 0.12f, .cutoff = 2600,
                    .envCut = 1800, .fdecay = 0.15f, .vibHz = 5.8f, .vibSemis = 0.12f, .duty = 0.25f};

    const std::string bassA = gallop("E2", "E3") + gallop("E2", "D3") + gallop("C2", "C3") + gallop("D2", "D3");
    const std::string bassB = gallop("E2", "E3") + gallop("E2", "G2") + gallop("A1", "A2") + gallop("B1", "B2");
    const std::string bassBreak = "E2 - - - - - - - . . . . . . . . | E2 - - - - - - - . . . . E2 . E2 . | "
                                  "C2 - - - - - - - . . . . . . . . | D2 - - - - - - - . . . . D2 D2 D2 D2 | ";
    const std::string padA = "E3+G3+B3 - C3+E3+G3 D3+F#3+A3 | ";
    const std::string padB = "E3+G3+B3 - A2+C3+E3 B2+D#3+F#3 | ";
    const std::string stabB = ". E3+B3 . E3+B3 . E3+B3 E3+B3 . | . E3+B3 . E3+B3 . G3+D4 G3+D4 . | "
                              ". A2+E3 . A2+E3 . A2+E3 A2+E3 . | . B2+F#3 . B2+F#3 B2+F#3 . B2+F#3 . | ";
    const std::string rest8 = silence(8, 4);
    const std::string a1 = "E5 - - B4 E5 - F#5 G5 | F#5 - E5 - D5 - B4 - | C5 - - E5 G5 - - E5 | F#5 - - - D5 - - - | ";
    const std::string a2 = "E5 - - B4 E5 - G5 B5 | A5 - G5 - F#5 - E5 - | E5 - G5 - C6 - B5 A5 | F#5 - - - A5 - - - | ";
    const std::string b1 = "G5 - F#5 - E5 - B4 - | G5 - A5 - B5 - - - | C6 - B5 - A5 - E5 - | D#5 - - - F#5 - - - | ";
    const std::string b2 = "B5 - - A5 G5 - F#5 - | E5 - F#5 G5 A5 - - - | C6 - - B5 A5 - G5 - | F#5 - D#5 - B4 - - - | ";
    const std::string none16 = silence(16, 4);

    const std::string kickBar = "x . . . x . . . x . . . x . . . | ";
    const std::string kickBreak = "x . . . . . . . x . . . . . . . | ";
    const std::string snareBar = ". . . . x . . . . . . . x . . . | ";
    const std::string snareFill = ". . . . x . . . x . x . x x x x | ";
    const std::string hatBar = "x . o . x . o . x . o . x . o o | ";
    // Three silent bars lead into a fill bar, so the fill lands just before the next section.
    const std::string tomFill = silence(16, 3) + "x . . x . . x . x . x . x x x x | ";
    const std::string crashIn = "x . . . . . . . . . . . . . . . | " + silence(16, 3);

    const std::string snareSec = rep(snareBar, 3) + snareFill;
    // At 152 bpm, the 3-step echo is about 0.3 s. All ten 4-bar blocks of each line add up to the
    // 40 bars.
    Song s{2, "battle", 152, 40, {}, 3, 0.3f, 0.25f, 0.35f, 0.75f};
    s.parts = {
        {"bass", bass, 1, bassA + bassA + bassA + bassB + bassB + bassBreak + bassA + bassA + bassB + bassB,
         0.4f, 0, 0.0f},
        {"pad", pad, 16, padA + padA + padA + padB + padB + padA + padA + padA + padB + padB, 0.12f, 0, 0.4f},
        {"stab", stab, 2, rest8 + rest8 + rest8 + stabB + stabB + rest8 + rest8 + rest8 + stabB + stabB,
         0.2f, -0.35f, 0.25f},
        {"lead", lead, 2, rest8 + a1 + a2 + b1 + b2 + rest8 + a1 + a2 + b1 + b2, 0.2f, 0.2f, 0.45f},
        {"kick", kick, 1, rep(kickBar, 20) + rep(kickBreak, 4) + rep(kickBar, 16), 0.6f, 0, 0.05f},
        {"snare", snare, 1,
         silence(16, 3) + snareFill + snareSec + snareSec + snareSec + snareSec + none16 + snareSec + snareSec +
             snareSec + snareSec,
         0.4f, 0.05f, 0.2f},
        {"hat", hat, 1, rep(hatBar, 20) + none16 + rep(hatBar, 16), 0.14f, 0.3f, 0.1f},
        {"tom", tom, 1, none16 + none16 + none16 + none16 + none16 + tomFill + none16 + none16 + none16 + none16,
         0.5f, -0.2f, 0.3f},
        {"crash", crash, 1,
         none16 + crashIn + none16 + crashIn + none16 + none16 + crashIn + none16 + crashIn + none16, 0.3f, -0.3f,
         0.3f},
    };
    return s;
}

// ------------------------------------------------------------- 3: the depths
// C minor, slow: a low drone, a dim choir, a heartbeat, far-off bells and a
// bowed line that leans on the flat second.

Song depths() {
    Instrument drone{.wave = Wave::Tri, .voices = 2, .detune = 5, .a = 0.6f, .d = 1.0f, .s = 0.85f, .r = 1.6f,
                     .cutoff = 320, .envCut = 150, .fdecay = 2.0f};
    Instrument choir{.wave = Wave::Saw, .voices = 3, .detune = 13, .a = 1.6f, .d = 1.0f, .s = 0.8f, .r = 2.2f,
                     .cutoff = 460, .envCut = 120, .fdecay = 2.0f, .vibHz = 4.3f, .vibSemis = 0.08f};
    // With sustain 0 and a 2.2 s decay, a bell fades on its own even while held, like a struck
    // bell.
    Instrument bell{.wave = Wave::Bell, .a = 0.002f, .d = 2.2f, .s = 0.0f, .r = 1.2f, .fmRatio = 3.5f, .fmIndex = 1.6f};
    Instrument bow{.wave = Wave::Saw, .a = 0.35f, .d = 0.5f, .s = 0.75f, .r = 0.8f, .cutoff = 900, .envCut = 400,
                   .fdecay = 0.8f, .q = 0.9f, .vibHz = 4.8f, .vibSemis = 0.2f};

    const std::string droneLine = "C2 - Ab1 Db2 F1 G1 | ";
    const std::string choirLine = "C3+Eb3+G3 - C3+Eb3+Ab3 Db3+F3+Ab3 C3+F3+Ab3 B2+D3+G3 | ";
    // Six bars of rests: 24 tokens at span 4.
    const std::string bellRest = silence(4, 6);
    const std::string bells1 = "G4 . . Eb4 | C5 . . . | Eb5 . C5 . | F5 . . Ab4 | C5 . . . | B4 . D5 . | ";
    const std::string bells2 = "C5 . G4 . | Eb5 . D5 . | C5 . . . | Db5 . . . | Ab4 . F4 . | G4 . . . | ";
    const std::string bowLine = "C4 - - - | Eb4 - D4 C4 | Ab3 - - - | Db4 - C4 - | F3 - Ab3 C4 | B3 - - - | ";
    const std::string heartBar = "x . o . . . . . x . o . . . . . | ";

    // The file number names this track's output file, as it does for the others. At 64 bpm, the
    // 6-step echo is about 1.41 s.
    Song s{16, "depths", 64, 18, {}, 6, 0.4f, 0.2f, 0.9f, 0.86f};
    s.parts = {
        {"drone", drone, 16, droneLine, 0.45f, 0, 0.2f},
        {"choir", choir, 16, choirLine, 0.2f, 0, 0.6f},
        {"bells", bell, 4, bellRest + bells1 + bells2, 0.16f, 0.4f, 0.9f},
        {"bow", bow, 4, bellRest + bellRest + bowLine, 0.18f, -0.25f, 0.5f},
        {"heart", heart, 1, rep(heartBar, 18), 0.5f, 0, 0.15f},
    };
    return s;
}

}  // namespace

std::vector<Track> musicTracks() {
    std::vector<Track> out;
    // Each track is mastered on its own, so all three reach the same average level regardless of
    // their mixes.
    for (const Song& s : {crawl(), battle(), depths()}) {
        Track t{s.file, s.name, renderSong(s)};
        master(t.stereo);
        out.push_back(std::move(t));
    }
    return out;
}

}  // namespace synth
