// The game's sound effects, each a few layers of oscillators and filtered
// noise. Every effect starts with a layer at time 0 and a short attack, so it
// is heard the frame it is played.
#include "synth.hpp"

#include <cmath>

namespace synth {

namespace {

using W = Wave;
using F = Filt;

// A run of short notes, one every `step` seconds, each `len` long, all built
// from the same template layer: fanfares, chimes and jingles.
std::vector<Layer> notes(Layer tmpl, const std::vector<const char*>& names, float step, float start = 0) {
    std::vector<Layer> out;
    float at = start;
    for (const char* n : names) {
        Layer l = tmpl;
        l.at = at;
        l.f0 = float(midiHz(noteNumber(n)));
        l.f1 = 0;
        out.push_back(l);
        at += step;
    }
    return out;
}

std::vector<Layer> join(std::vector<std::vector<Layer>> parts) {
    std::vector<Layer> out;
    for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Debris and rattles: short bursts at set times, each with its own seed so no
// two sound alike.
std::vector<Layer> bursts(Layer tmpl, const std::vector<float>& times, float pitchStep) {
    std::vector<Layer> out;
    for (size_t i = 0; i < times.size(); ++i) {
        Layer l = tmpl;
        l.at = times[i];
        l.seed = tmpl.seed + uint32_t(i) * 7919u;
        l.f0 = tmpl.f0 * std::pow(pitchStep, float(i % 3));
        l.gain = tmpl.gain * (1.0f - 0.12f * float(i));
        out.push_back(l);
    }
    return out;
}

}  // namespace

std::vector<Effect> effects() {
    std::vector<Effect> e;

    // 3: sword swing. A band of noise swept upward is the air; a faint high
    // bell partial makes it read as steel rather than a stick.
    e.push_back({3, "sword swing", -3.0f, {
        {.wave = W::Noise, .len = 0.2f, .gain = 1.0f, .attack = 0.004f, .curve = 1.6f,
         .filt = F::Band, .cut0 = 700, .cut1 = 5200, .q = 2.5f, .seed = 11},
        {.wave = W::Bell, .at = 0.01f, .len = 0.16f, .f0 = 3100, .f1 = 2500, .gain = 0.12f, .curve = 2.5f,
         .fmRatio = 1.41f, .fmIndex = 1.2f},
    }});

    // 4 and 5: an enemy is hit, two takes so repeated hits do not drone.
    // 4 is a dull thud; 5 a wetter, higher slap with a squelchy wobble.
    e.push_back({4, "enemy hit, thud", -2.5f, {
        {.wave = W::Sine, .len = 0.14f, .f0 = 220, .f1 = 70, .gain = 0.8f, .attack = 0.001f, .curve = 1.8f},
        {.wave = W::Noise, .len = 0.09f, .gain = 1.0f, .attack = 0.001f, .curve = 2.2f,
         .filt = F::Band, .cut0 = 1600, .cut1 = 350, .q = 1.4f, .drive = 1.5f, .seed = 21},
    }});
    e.push_back({5, "enemy hit, slap", -2.5f, {
        {.wave = W::Noise, .len = 0.13f, .gain = 1.0f, .attack = 0.001f, .curve = 1.5f,
         .filt = F::Band, .cut0 = 1400, .cut1 = 300, .q = 3.0f, .seed = 31},
        {.wave = W::Tri, .len = 0.16f, .f0 = 320, .f1 = 120, .gain = 0.55f, .attack = 0.002f, .curve = 1.4f,
         .vibHz = 28, .vibSemis = 1.5f},
    }});

    // 6: spring. A wobbling rise that settles: the boing.
    e.push_back({6, "spring boing", -3.0f, {
        {.wave = W::Sine, .len = 0.55f, .f0 = 200, .f1 = 520, .gain = 1.0f, .attack = 0.002f, .curve = 1.3f,
         .vibHz = 13, .vibSemis = 2.5f},
        {.wave = W::Tri, .len = 0.4f, .f0 = 400, .f1 = 1040, .gain = 0.35f, .attack = 0.002f, .curve = 1.5f,
         .vibHz = 13, .vibSemis = 2.5f},
    }});

    // 7: kept for the file set; nothing plays it. A soft pop.
    e.push_back({7, "soft pop", -6.0f, {
        {.wave = W::Sine, .len = 0.08f, .f0 = 600, .f1 = 300, .gain = 1.0f, .attack = 0.001f, .curve = 2.0f},
    }});

    // 8: oil barrel explosion: a boom under a roar that darkens as it dies,
    // with crackle for the burning oil.
    e.push_back({8, "barrel explosion", -2.5f, {
        {.wave = W::Sine, .len = 0.7f, .f0 = 95, .f1 = 32, .gain = 0.9f, .attack = 0.002f, .curve = 2.0f},
        {.wave = W::Noise, .len = 0.95f, .gain = 1.0f, .attack = 0.002f, .curve = 2.4f,
         .filt = F::Low, .cut0 = 3500, .cut1 = 180, .q = 0.9f, .drive = 1.5f, .seed = 81},
        {.wave = W::Crackle, .at = 0.05f, .len = 0.6f, .f0 = 900, .f1 = 250, .gain = 0.3f, .curve = 2.0f,
         .filt = F::Band, .cut0 = 1600, .cut1 = 700, .q = 1.0f, .seed = 82},
    }});

    // 9: power-up block breaks: crunchy, a bit-crushed grind with a knock.
    e.push_back({9, "block crunch", -2.5f, {
        {.wave = W::Crackle, .len = 0.28f, .f0 = 2200, .f1 = 500, .gain = 1.0f, .attack = 0.001f, .curve = 1.7f,
         .filt = F::Low, .cut0 = 6000, .cut1 = 1500, .q = 0.8f, .drive = 2.0f, .seed = 91},
        {.wave = W::Square, .len = 0.1f, .f0 = 210, .f1 = 90, .gain = 0.45f, .attack = 0.001f, .curve = 2.0f,
         .filt = F::Low, .cut0 = 1200},
    }});

    // 10: an enemy dies: a falling growl over a heavy thump.
    e.push_back({10, "enemy kill", -2.5f, {
        {.wave = W::Square, .len = 0.38f, .f0 = 520, .f1 = 70, .gain = 0.55f, .attack = 0.002f, .curve = 1.4f,
         .filt = F::Low, .cut0 = 3000, .cut1 = 600, .duty = 0.3f},
        {.wave = W::Sine, .len = 0.22f, .f0 = 140, .f1 = 40, .gain = 1.0f, .attack = 0.001f, .curve = 1.6f},
        {.wave = W::Noise, .len = 0.16f, .gain = 0.6f, .attack = 0.001f, .curve = 2.5f,
         .filt = F::Band, .cut0 = 2500, .cut1 = 500, .q = 1.5f, .seed = 101},
    }});

    // 11: item picked up or bought: two bright bell notes a fifth apart.
    e.push_back({11, "pick-up chime", -2.5f,
        notes({.wave = W::Bell, .len = 0.45f, .gain = 0.8f, .attack = 0.002f, .curve = 2.2f,
               .fmRatio = 2.0f, .fmIndex = 1.5f},
              {"E6", "B6"}, 0.07f)});

    // 12: teleport: a sweep climbing four octaves through a shimmering
    // band of noise.
    e.push_back({12, "teleport sweep", -2.5f, {
        {.wave = W::Sine, .len = 0.85f, .f0 = 180, .f1 = 2900, .gain = 0.8f, .attack = 0.004f, .curve = 0.8f,
         .vibHz = 18, .vibSemis = 0.7f},
        {.wave = W::Square, .len = 0.85f, .f0 = 90, .f1 = 1450, .gain = 0.18f, .attack = 0.004f, .curve = 0.9f,
         .filt = F::Low, .cut0 = 800, .cut1 = 5000, .duty = 0.25f},
        {.wave = W::Noise, .len = 0.85f, .gain = 0.35f, .attack = 0.004f, .curve = 1.0f,
         .filt = F::Band, .cut0 = 500, .cut1 = 7000, .q = 6.0f, .seed = 121},
    }});

    // 14: chain lightning: crackling, fast-wobbling electric buzz.
    e.push_back({14, "lightning zap", -2.5f, {
        {.wave = W::Crackle, .len = 0.42f, .f0 = 5000, .f1 = 1200, .gain = 0.8f, .attack = 0.001f, .curve = 1.3f,
         .filt = F::High, .cut0 = 900, .seed = 141},
        {.wave = W::Saw, .len = 0.4f, .f0 = 1600, .f1 = 220, .gain = 0.45f, .attack = 0.001f, .curve = 1.2f,
         .vibHz = 37, .vibSemis = 5.0f},
    }});

    // 15: a switch: a two-part mechanical click, down then home.
    e.push_back({15, "switch click", -3.0f, {
        {.wave = W::Noise, .len = 0.012f, .gain = 0.9f, .attack = 0.0005f, .curve = 2.0f,
         .filt = F::High, .cut0 = 2000, .seed = 151},
        {.wave = W::Sine, .len = 0.03f, .f0 = 1900, .gain = 0.6f, .attack = 0.0005f, .curve = 3.0f},
        {.wave = W::Noise, .at = 0.055f, .len = 0.012f, .gain = 0.7f, .attack = 0.0005f, .curve = 2.0f,
         .filt = F::High, .cut0 = 1500, .seed = 152},
        {.wave = W::Sine, .at = 0.055f, .len = 0.035f, .f0 = 1250, .gain = 0.5f, .attack = 0.0005f, .curve = 3.0f},
    }});

    // 17: the run starts: a short rising call on a bright pulse, last note held.
    {
        Layer horn{.wave = W::Square, .len = 0.16f, .gain = 0.5f, .attack = 0.004f, .curve = 0.7f,
                   .filt = F::Low, .cut0 = 3200, .duty = 0.35f};
        auto run = notes(horn, {"G4", "C5", "E5"}, 0.12f);
        Layer last = horn;
        last.len = 0.75f;
        last.curve = 1.2f;
        last.vibHz = 6;
        last.vibSemis = 0.2f;
        auto end = notes(last, {"G5"}, 0, 0.36f);
        Layer octave = last;
        octave.wave = W::Saw;
        octave.gain = 0.2f;
        auto under = notes(octave, {"C5"}, 0, 0.36f);
        e.push_back({17, "run-start fanfare", -2.5f, join({run, end, under})});
    }

    // 18: the player is hurt: a harsh falling buzz with a grunt of noise.
    e.push_back({18, "player hurt", -2.5f, {
        {.wave = W::Square, .len = 0.3f, .f0 = 440, .f1 = 160, .gain = 0.7f, .attack = 0.001f, .curve = 1.3f,
         .filt = F::Low, .cut0 = 2600, .cut1 = 800, .vibHz = 22, .vibSemis = 1.2f, .duty = 0.4f},
        {.wave = W::Noise, .len = 0.18f, .gain = 0.6f, .attack = 0.001f, .curve = 2.0f,
         .filt = F::Band, .cut0 = 900, .cut1 = 400, .q = 2.0f, .seed = 181},
    }});

    // 19: the level exit: a rising arpeggio that rings out.
    e.push_back({19, "level exit", -2.5f, join({
        notes({.wave = W::Tri, .len = 0.5f, .gain = 0.7f, .attack = 0.003f, .curve = 1.8f},
              {"C5", "E5", "G5", "C6", "E6"}, 0.09f),
        {{.wave = W::Sine, .len = 1.1f, .f0 = 260, .f1 = 1050, .gain = 0.3f, .attack = 0.003f, .curve = 1.2f,
          .vibHz = 7, .vibSemis = 0.3f}},
    })});

    // 20: the shop's door bell: two strikes of a small bell.
    e.push_back({20, "shop bell", -2.5f,
        notes({.wave = W::Bell, .len = 1.1f, .gain = 0.8f, .attack = 0.001f, .curve = 2.6f,
               .fmRatio = 3.5f, .fmIndex = 2.2f},
              {"A5", "C#6"}, 0.18f)});

    // 21: a chest opens: a creaking hinge (slow buzz through a resonant band)
    // and the lid landing.
    e.push_back({21, "chest creak", -2.5f, {
        {.wave = W::Saw, .len = 0.62f, .f0 = 55, .f1 = 95, .gain = 1.0f, .attack = 0.004f, .curve = 0.6f,
         .filt = F::Band, .cut0 = 700, .cut1 = 1300, .q = 7.0f, .vibHz = 7, .vibSemis = 2.0f},
        {.wave = W::Sine, .at = 0.6f, .len = 0.16f, .f0 = 130, .f1 = 60, .gain = 0.6f, .attack = 0.001f, .curve = 2.0f},
        {.wave = W::Noise, .at = 0.6f, .len = 0.08f, .gain = 0.35f, .attack = 0.001f, .curve = 2.0f,
         .filt = F::Low, .cut0 = 1500, .seed = 211},
    }});

    // 22: coins: quick high pings at uneven spacing, like coins landing.
    e.push_back({22, "coin jingle", -2.5f,
        join({notes({.wave = W::Bell, .len = 0.22f, .gain = 0.7f, .attack = 0.001f, .curve = 2.5f,
                     .fmRatio = 2.76f, .fmIndex = 1.0f},
                    {"B6", "E7"}, 0.06f),
              notes({.wave = W::Bell, .len = 0.3f, .gain = 0.55f, .attack = 0.001f, .curve = 2.5f,
                     .fmRatio = 2.76f, .fmIndex = 1.0f},
                    {"G#6", "E7"}, 0.08f, 0.15f)})});

    // 23: the game is won: a triplet pickup into a held major chord.
    {
        Layer brass{.wave = W::Saw, .len = 0.14f, .gain = 0.45f, .attack = 0.006f, .curve = 0.6f,
                    .filt = F::Low, .cut0 = 2400, .q = 0.9f};
        auto pickup = notes(brass, {"G4", "G4", "G4"}, 0.11f);
        Layer held = brass;
        held.len = 1.45f;
        held.curve = 1.1f;
        held.vibHz = 5;
        held.vibSemis = 0.15f;
        auto chord = join({notes(held, {"C5"}, 0, 0.36f), notes(held, {"E5"}, 0, 0.36f),
                           notes(held, {"G5"}, 0, 0.36f), notes(held, {"C4"}, 0, 0.36f)});
        e.push_back({23, "victory fanfare", -2.5f, join({pickup, chord})});
    }

    // 24: a gas trap: a long hiss that swells a little and trails away.
    e.push_back({24, "gas hiss", -4.0f, {
        {.wave = W::Noise, .len = 1.3f, .gain = 1.0f, .attack = 0.003f, .curve = 0.9f,
         .filt = F::Band, .cut0 = 7000, .cut1 = 3500, .q = 1.2f, .seed = 241},
        {.wave = W::Noise, .len = 1.1f, .gain = 0.35f, .attack = 0.003f, .curve = 1.2f,
         .filt = F::High, .cut0 = 9000, .seed = 242},
    }});

    // 25: purchase: the drawer's "cha" and the bell's "ching".
    e.push_back({25, "purchase cha-ching", -2.5f, join({
        {{.wave = W::Noise, .len = 0.09f, .gain = 0.8f, .attack = 0.001f, .curve = 2.0f,
          .filt = F::High, .cut0 = 3000, .seed = 251}},
        notes({.wave = W::Bell, .len = 0.75f, .gain = 0.7f, .attack = 0.001f, .curve = 2.3f,
               .fmRatio = 3.0f, .fmIndex = 1.8f},
              {"E6", "B6"}, 0.0f, 0.12f),
    })});

    // 26: cannot buy: two low, beating buzzes, the universal "no".
    {
        Layer buzz{.wave = W::Square, .len = 0.15f, .gain = 0.5f, .attack = 0.002f, .curve = 0.5f,
                   .filt = F::Low, .cut0 = 1800};
        Layer buzz2 = buzz;
        buzz2.duty = 0.3f;
        e.push_back({26, "refusal buzz", -3.0f,
                     join({notes(buzz, {"A2", "A2"}, 0.2f), notes(buzz2, {"Bb2", "Bb2"}, 0.2f)})});
    }

    // 27: poisoned: two wet gulps, pitch dropping then catching.
    e.push_back({27, "poison gulp", -3.0f, {
        {.wave = W::Sine, .len = 0.16f, .f0 = 420, .f1 = 140, .gain = 1.0f, .attack = 0.002f, .curve = 1.2f,
         .filt = F::Low, .cut0 = 1200},
        {.wave = W::Tri, .at = 0.2f, .len = 0.2f, .f0 = 360, .f1 = 110, .gain = 0.9f, .attack = 0.002f, .curve = 1.2f,
         .filt = F::Low, .cut0 = 900, .vibHz = 11, .vibSemis = 1.5f},
        {.wave = W::Noise, .at = 0.2f, .len = 0.15f, .gain = 0.2f, .attack = 0.002f, .curve = 1.5f,
         .filt = F::Band, .cut0 = 500, .q = 3.0f, .seed = 271},
    }});

    // 28: bubbles under water: quick upward blips, each a rising sine.
    e.push_back({28, "bubbles", -5.0f, bursts(
        {.wave = W::Sine, .len = 0.045f, .f0 = 480, .f1 = 1300, .gain = 1.0f, .attack = 0.002f, .curve = 1.0f},
        {0.0f, 0.09f, 0.14f, 0.26f, 0.33f, 0.45f}, 1.25f)});

    // 29: a locked chest: metal latch rattling against its catch.
    e.push_back({29, "locked rattle", -2.5f, join({
        bursts({.wave = W::Bell, .len = 0.05f, .f0 = 1900, .gain = 0.8f, .attack = 0.0005f, .curve = 2.0f,
                .fmRatio = 1.73f, .fmIndex = 3.0f},
               {0.0f, 0.045f, 0.1f, 0.14f, 0.2f, 0.245f}, 0.88f),
        bursts({.wave = W::Noise, .len = 0.02f, .gain = 0.5f, .attack = 0.0005f, .curve = 2.0f,
                .filt = F::High, .cut0 = 2500, .seed = 291},
               {0.0f, 0.045f, 0.1f, 0.14f, 0.2f, 0.245f}, 1.0f),
    })});

    // 30: a spear trap strikes: a fast thrust of air, then the metal rings.
    e.push_back({30, "spear stab", -2.5f, {
        {.wave = W::Noise, .len = 0.09f, .gain = 0.8f, .attack = 0.002f, .curve = 1.0f,
         .filt = F::Band, .cut0 = 1200, .cut1 = 6000, .q = 2.0f, .seed = 301},
        {.wave = W::Bell, .at = 0.07f, .len = 0.3f, .f0 = 1480, .gain = 0.55f, .attack = 0.001f, .curve = 2.8f,
         .fmRatio = 2.41f, .fmIndex = 2.5f},
        {.wave = W::Sine, .at = 0.07f, .len = 0.1f, .f0 = 160, .f1 = 70, .gain = 0.6f, .attack = 0.001f, .curve = 2.0f},
    }});

    // 31: the vine pulls the player away: a stretching, rising creak with a
    // rustle of leaves.
    e.push_back({31, "vine pull", -3.0f, {
        {.wave = W::Saw, .len = 0.7f, .f0 = 80, .f1 = 260, .gain = 0.8f, .attack = 0.004f, .curve = 0.8f,
         .filt = F::Low, .cut0 = 400, .cut1 = 2500, .q = 4.0f, .vibHz = 9, .vibSemis = 0.8f},
        {.wave = W::Noise, .len = 0.7f, .gain = 0.5f, .attack = 0.004f, .curve = 1.0f,
         .filt = F::Band, .cut0 = 2500, .cut1 = 4500, .q = 1.5f, .seed = 311},
    }});

    // 32: an air-strike bomb: the biggest bang in the game, longer and lower
    // than the barrel.
    e.push_back({32, "bomb blast", -2.5f, {
        {.wave = W::Sine, .len = 1.3f, .f0 = 75, .f1 = 26, .gain = 1.0f, .attack = 0.002f, .curve = 1.8f},
        {.wave = W::Noise, .len = 1.6f, .gain = 1.0f, .attack = 0.002f, .curve = 2.6f,
         .filt = F::Low, .cut0 = 5000, .cut1 = 120, .q = 0.8f, .drive = 2.5f, .seed = 321},
        {.wave = W::Crackle, .at = 0.1f, .len = 1.1f, .f0 = 600, .f1 = 150, .gain = 0.25f, .curve = 2.0f,
         .filt = F::Low, .cut0 = 2000, .seed = 322},
    }});

    // 33: a boss is hit: a heavy clang on armour over a deep thud.
    e.push_back({33, "boss hit", -2.5f, {
        {.wave = W::Bell, .len = 0.55f, .f0 = 230, .gain = 0.7f, .attack = 0.001f, .curve = 2.4f,
         .fmRatio = 1.41f, .fmIndex = 4.0f},
        {.wave = W::Sine, .len = 0.25f, .f0 = 120, .f1 = 45, .gain = 0.9f, .attack = 0.001f, .curve = 1.6f},
        {.wave = W::Noise, .len = 0.1f, .gain = 0.5f, .attack = 0.001f, .curve = 2.0f,
         .filt = F::Band, .cut0 = 1800, .cut1 = 600, .q = 1.2f, .seed = 331},
    }});

    // 34: a blade trap strikes: two swishes, down then up, with a thin edge
    // ringing through them.
    e.push_back({34, "blade swish", -3.0f, {
        {.wave = W::Noise, .len = 0.17f, .gain = 1.0f, .attack = 0.003f, .curve = 1.2f,
         .filt = F::Band, .cut0 = 6000, .cut1 = 1500, .q = 3.5f, .seed = 341},
        {.wave = W::Noise, .at = 0.16f, .len = 0.2f, .gain = 0.85f, .attack = 0.01f, .curve = 1.5f,
         .filt = F::Band, .cut0 = 1500, .cut1 = 6500, .q = 3.5f, .seed = 342},
        {.wave = W::Sine, .len = 0.36f, .f0 = 4200, .f1 = 3700, .gain = 0.08f, .attack = 0.003f, .curve = 1.5f,
         .vibHz = 30, .vibSemis = 0.3f},
    }});

    // 13: debris of the barrel (played together with 8): splinters and bits
    // of hoop clattering down after the blast.
    e.push_back({13, "barrel debris", -3.0f, join({
        bursts({.wave = W::Crackle, .len = 0.06f, .f0 = 3000, .f1 = 1500, .gain = 1.0f, .attack = 0.001f, .curve = 2.0f,
                .filt = F::Band, .cut0 = 2500, .q = 1.5f, .seed = 131},
               {0.0f, 0.08f, 0.17f, 0.24f, 0.36f, 0.5f, 0.62f}, 0.8f),
        bursts({.wave = W::Bell, .len = 0.12f, .f0 = 900, .gain = 0.35f, .attack = 0.001f, .curve = 2.5f,
                .fmRatio = 2.9f, .fmIndex = 2.0f},
               {0.03f, 0.21f, 0.45f}, 1.3f),
    })});

    return e;
}

std::vector<float> renderEffect(const Effect& fx) {
    std::vector<float> buf;
    for (const Layer& l : fx.layers) renderLayer(l, buf);
    float peak = 0;
    for (float s : buf) peak = std::max(peak, std::fabs(s));
    if (peak > 0) {
        const float g = std::pow(10.0f, fx.peakDb / 20.0f) / peak;
        for (float& s : buf) s *= g;
    }
    return buf;
}

}  // namespace synth
