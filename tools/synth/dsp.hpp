// Small building blocks for the sound and music synthesizer: a seeded noise
// source, band-limited oscillators, a state-variable filter and a layer
// renderer that the effect definitions and the drum kit are written in.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace synth {

constexpr int rate = 44100;
constexpr double pi = 3.14159265358979323846;

// xorshift32: tiny, and the same numbers on every machine, so files are
// byte-identical from build to build.
struct Noise {
    uint32_t s;
    explicit Noise(uint32_t seed) : s(seed ? seed : 0x9e3779b9u) {}
    float next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return float(s) * (2.0f / 4294967295.0f) - 1.0f;
    }
};

// Corrects the step of a naive saw or square at a discontinuity so high notes
// and fast sweeps do not alias into metallic whine.
inline double polyblep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

enum class Filt { None, Low, Band, High };

// Trapezoidal state-variable filter: stays stable while the cutoff sweeps.
struct Svf {
    double ic1 = 0, ic2 = 0;
    double lastCut = -1, lastQ = -1, k = 0, a1 = 0, a2 = 0, a3 = 0;
    double run(double v0, double cutoff, double q, Filt mode) {
        if (mode == Filt::None) return v0;
        if (cutoff > rate * 0.45) cutoff = rate * 0.45;
        if (cutoff < 10) cutoff = 10;
        // The tangent is the costly part; a cutoff that moved less than a
        // few cents since the last one keeps the old coefficients.
        if (q != lastQ || std::fabs(cutoff - lastCut) > lastCut * 0.002) {
            const double g = std::tan(pi * cutoff / rate);
            k = 1.0 / q;
            a1 = 1.0 / (1.0 + g * (g + k));
            a2 = g * a1;
            a3 = g * a2;
            lastCut = cutoff;
            lastQ = q;
        }
        double v3 = v0 - ic2;
        double v1 = a1 * ic1 + a2 * v3;
        double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        switch (mode) {
            case Filt::Low: return v2;
            case Filt::Band: return v1;
            case Filt::High: return v0 - k * v1 - v2;
            default: return v0;
        }
    }
};

enum class Wave {
    Sine,
    Tri,
    Saw,
    Square,
    Noise,    // white noise, shaped by the filter
    Crackle,  // noise held for one period of the pitch: gritty, pitched noise
    Bell,     // two-operator FM: inharmonic ratios ring like metal
};

// One voice of a sound. Fields are in the order the definitions list them.
struct Layer {
    Wave wave = Wave::Sine;
    float at = 0;            // start, seconds
    float len = 0.1f;        // length, seconds
    float f0 = 440, f1 = 0;  // pitch sweep, Hz (f1 = 0: no sweep)
    float gain = 1;
    float attack = 0.002f;   // seconds to full level
    float curve = 1;         // decay shape: 1 straight, >1 falls fast, <1 holds
    Filt filt = Filt::None;
    float cut0 = 1000, cut1 = 0;  // filter cutoff sweep, Hz (cut1 = 0: fixed)
    float q = 0.707f;
    float vibHz = 0, vibSemis = 0;    // pitch wobble
    float fmRatio = 1, fmIndex = 0;   // Bell only
    float drive = 0;                  // tanh saturation amount, 0 = clean
    float duty = 0.5f;                // Square only
    uint32_t seed = 1;                // Noise and Crackle
};

// Adds one layer into buf (mono) at its start time; grows buf as needed.
inline void renderLayer(const Layer& l, std::vector<float>& buf) {
    const size_t start = size_t(l.at * rate + 0.5);
    const size_t n = size_t(l.len * rate + 0.5);
    if (buf.size() < start + n) buf.resize(start + n, 0.0f);
    Noise rng(l.seed);
    Svf svf;
    double phase = 0, modPhase = 0;
    float held = rng.next();
    const double f1 = l.f1 > 0 ? l.f1 : l.f0;
    const double c1 = l.cut1 > 0 ? l.cut1 : l.cut0;
    const double driveNorm = l.drive > 0 ? std::tanh(double(l.drive)) : 1.0;
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        const double x = double(i) / double(n);
        double f = l.f0 * std::pow(f1 / l.f0, x);
        if (l.vibSemis != 0) f *= std::pow(2.0, l.vibSemis * std::sin(2 * pi * l.vibHz * t) / 12.0);
        const double dt = f / rate;
        double env = t < l.attack ? t / l.attack : std::pow(1.0 - (t - l.attack) / (l.len - l.attack), double(l.curve));
        if (env < 0) env = 0;
        double v = 0;
        switch (l.wave) {
            case Wave::Sine: v = std::sin(2 * pi * phase); break;
            case Wave::Tri: v = phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase; break;
            case Wave::Saw: v = 2 * phase - 1 - polyblep(phase, dt); break;
            case Wave::Square: {
                double p2 = phase + 1.0 - l.duty;
                p2 -= std::floor(p2);
                v = (phase < l.duty ? 1.0 : -1.0) + polyblep(phase, dt) - polyblep(p2, dt);
                break;
            }
            case Wave::Noise: v = rng.next(); break;
            case Wave::Crackle: v = held; break;
            case Wave::Bell:
                v = std::sin(2 * pi * phase + l.fmIndex * env * std::sin(2 * pi * modPhase));
                modPhase += dt * l.fmRatio;
                modPhase -= std::floor(modPhase);
                break;
        }
        phase += dt;
        if (phase >= 1.0) {
            phase -= std::floor(phase);
            held = rng.next();
        }
        v = svf.run(v, l.cut0 * std::pow(c1 / l.cut0, x), l.q, l.filt);
        if (l.drive > 0) v = std::tanh(l.drive * v) / driveNorm;
        buf[start + i] += float(v * env * l.gain);
    }
}

inline double midiHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// "A4", "C#3", "Bb2" -> MIDI note number (C4 = 60); -1 if not a note.
inline int noteNumber(const std::string& s) {
    static const int base[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (s.empty() || s[0] < 'A' || s[0] > 'G') return -1;
    int n = base[s[0] - 'A'];
    size_t i = 1;
    if (i < s.size() && s[i] == '#') n++, i++;
    else if (i < s.size() && s[i] == 'b') n--, i++;
    if (i >= s.size() || s[i] < '0' || s[i] > '9') return -1;
    return n + 12 * (s[i] - '0' + 1);
}

}  // namespace synth
