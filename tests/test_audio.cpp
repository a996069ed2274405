#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/audio.hpp"
#include "game/state.hpp"

namespace qh {

namespace {

struct Decoded {
    bool ok = false;
    int rate = 0;
    int channels = 0;
    std::vector<std::vector<float>> ch;  // one vector per channel
    double seconds() const { return ch.empty() ? 0 : double(ch[0].size()) / rate; }
};

Decoded decode(int file) {
    Decoded d;
    const std::string path = std::string(QH_STAGE_DIR) + "/audio/" + std::to_string(file) + ".ogg";
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) return d;
    const vorbis_info* vi = ov_info(&vf, -1);
    d.rate = int(vi->rate);
    d.channels = vi->channels;
    d.ch.resize(size_t(d.channels));
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        const long n = ov_read_float(&vf, &pcm, 4096, &section);
        if (n < 0) {
            ov_clear(&vf);
            return d;
        }
        if (n == 0) break;
        for (int c = 0; c < d.channels; ++c) d.ch[size_t(c)].insert(d.ch[size_t(c)].end(), pcm[c], pcm[c] + n);
    }
    ov_clear(&vf);
    d.ok = true;
    return d;
}

float peakOf(const Decoded& d) {
    float p = 0;
    for (const auto& c : d.ch)
        for (float s : c) p = std::max(p, std::fabs(s));
    return p;
}

double rmsDb(const Decoded& d) {
    double sum = 0;
    size_t n = 0;
    for (const auto& c : d.ch) {
        for (float s : c) sum += double(s) * s;
        n += c.size();
    }
    return 10 * std::log10(sum / double(n));
}

bool isMusic(int file) { return std::find(std::begin(musicFiles), std::end(musicFiles), file) != std::end(musicFiles); }

const float fullScaleMinus1dB = std::pow(10.0f, -1.0f / 20.0f);

}  // namespace

// Every file the game loads is there, decodes as Ogg Vorbis, has the length
// its use needs, and leaves headroom so nothing clips when sounds overlap.
TEST(AudioFiles, DecodeWithExpectedFormatLengthAndHeadroom) {
    std::vector<int> all(std::begin(musicFiles), std::end(musicFiles));
    all.insert(all.end(), std::begin(sfxFiles), std::end(sfxFiles));
    ASSERT_EQ(all.size(), 34u);
    for (int f = 1; f <= 34; ++f) EXPECT_EQ(std::count(all.begin(), all.end(), f), 1) << f << ".ogg loaded once";

    for (int f : all) {
        SCOPED_TRACE(std::to_string(f) + ".ogg");
        const Decoded d = decode(f);
        ASSERT_TRUE(d.ok);
        EXPECT_EQ(d.rate, 44100);
        if (isMusic(f)) {
            EXPECT_EQ(d.channels, 2);
            EXPECT_GE(d.seconds(), 60.0);
            EXPECT_LE(d.seconds(), 120.0);
        } else {
            EXPECT_EQ(d.channels, 1);
            EXPECT_GE(d.seconds(), 0.05);
            EXPECT_LE(d.seconds(), 2.0);
        }
        EXPECT_LE(peakOf(d), fullScaleMinus1dB);
        EXPECT_GT(peakOf(d), 0.1f) << "audible";

        // raylib's own decoder, the one the game plays through, reads the
        // same samples.
        SetTraceLogLevel(LOG_ERROR);
        const std::string path = std::string(QH_STAGE_DIR) + "/audio/" + std::to_string(f) + ".ogg";
        Wave w = LoadWave(path.c_str());
        EXPECT_TRUE(IsWaveValid(w));
        EXPECT_EQ(w.sampleRate, unsigned(d.rate));
        EXPECT_EQ(w.channels, unsigned(d.channels));
        EXPECT_EQ(w.frameCount, d.ch[0].size());
        UnloadWave(w);
    }
}

// An effect is heard on the frame it is played: its first 5 ms already carry
// sound (no silent lead-in before the event).
TEST(AudioFiles, EffectsStartAtOnce) {
    for (int f : sfxFiles) {
        const Decoded d = decode(f);
        ASSERT_TRUE(d.ok) << f;
        const auto& s = d.ch[0];
        const size_t first5ms = size_t(d.rate * 0.005);
        float early = 0;
        for (size_t i = 0; i < first5ms && i < s.size(); ++i) early = std::max(early, std::fabs(s[i]));
        EXPECT_GE(early, 0.02f) << f << ".ogg is silent in its first 5 ms";
    }
}

// The game loops the tracks: the jump from the last sample back to the first
// must be no bigger than the jumps the music makes between neighbouring
// samples anyway, or the seam clicks.
TEST(AudioFiles, MusicLoopsWithoutAClick) {
    for (int f : musicFiles) {
        const Decoded d = decode(f);
        ASSERT_TRUE(d.ok) << f;
        for (size_t c = 0; c < d.ch.size(); ++c) {
            const auto& s = d.ch[c];
            std::vector<float> steps;
            steps.reserve(s.size());
            for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
            auto at = steps.begin() + std::ptrdiff_t(steps.size() * 999 / 1000);
            std::nth_element(steps.begin(), at, steps.end());
            const float typicalMax = *at;
            const float seam = std::fabs(s.front() - s.back());
            EXPECT_LE(seam, typicalMax) << f << ".ogg channel " << c;
            // Nor is the seam hidden by fading out and in: the music plays
            // through it (above -45 dBFS on both sides).
            const size_t edge = size_t(d.rate / 10);
            auto rms = [&](size_t from) {
                double sum = 0;
                for (size_t i = from; i < from + edge; ++i) sum += double(s[i]) * s[i];
                return std::sqrt(sum / double(edge));
            };
            EXPECT_GT(rms(0), 0.0056) << f << ".ogg starts silent";
            EXPECT_GT(rms(s.size() - edge), 0.0056) << f << ".ogg ends silent";
        }
    }
}

// The three tracks sit at one level, quieter than the effects, so changing
// the track does not change the loudness and effects stay on top.
TEST(AudioFiles, MusicLevelsMatchAndSitUnderEffects) {
    std::vector<double> music, effects;
    for (int f : musicFiles) music.push_back(rmsDb(decode(f)));
    for (int f : sfxFiles) effects.push_back(rmsDb(decode(f)));
    const auto [lo, hi] = std::minmax_element(music.begin(), music.end());
    EXPECT_LE(*hi - *lo, 2.0) << "music tracks differ in loudness";
    std::sort(effects.begin(), effects.end());
    const double medianEffect = effects[effects.size() / 2];
    EXPECT_LE(*hi, medianEffect - 2.0);
}

TEST(AudioVolume, OneSettingDrivesThreeLevels) {
    struct Case {
        float volume;
        xaudiolevels want;
    };
    const Case cases[] = {
        {0.0f, {0.0f, 0.0f, 0.1f}},  // master 0 silences everything, sounds included
        {0.2f, {0.2f, 0.2f, 0.3f}},
        {0.5f, {0.5f, 0.5f, 0.6f}},
        {1.0f, {1.0f, 1.0f, 1.1f}},
    };
    for (const auto& c : cases) {
        resetState();
        volume = c.volume;
        upvolume();  // works without a device; the levels are still computed
        const xaudiolevels got = appliedlevels();
        EXPECT_FLOAT_EQ(got.master, c.want.master) << c.volume;
        EXPECT_FLOAT_EQ(got.music, c.want.music) << c.volume;
        EXPECT_FLOAT_EQ(got.sounds, c.want.sounds) << c.volume;
    }
}

TEST(AudioTracks, PickAndWrap) {
    const int64_t big = std::numeric_limits<int64_t>::max(), small = std::numeric_limits<int64_t>::min();
    struct Pick {
        int64_t n, want;
    };
    for (const Pick& p : {Pick{0, 0}, Pick{1, 1}, Pick{2, 2}, Pick{3, 0}, Pick{-1, 0}, Pick{big, 0}, Pick{small, 0}})
        EXPECT_EQ(picktrack(p.n), p.want) << p.n;
    struct Step {
        int64_t n, step, want;
    };
    for (const Step& s : {Step{0, 1, 1}, Step{1, 1, 2}, Step{2, 1, 0}, Step{0, -1, 2}, Step{2, -1, 1},
                          Step{1, -1, 0}, Step{9, -1, 2}, Step{big, 1, 1}, Step{small, -1, 2}})
        EXPECT_EQ(wraptrack(s.n, s.step), s.want) << s.n << " " << s.step;
}

// The music controls against three stand-in tracks told apart by their frame
// count. Their streams are empty, so raylib never plays them, device or not.
class MusicControls : public ::testing::Test {
protected:
    void SetUp() override {
        resetState();
        for (unsigned i = 0; i < 3; ++i) {
            Music m{};
            m.frameCount = 1000 + i;
            backMusic.push_back(m);
        }
    }
    int64_t playing() const { return int64_t(music.frameCount) - 1000; }
};

TEST_F(MusicControls, ChangeTrackWrapsAndSwitchesTheStream) {
    struct Case {
        int64_t from, step, to;
    };
    const Case cases[] = {{0, 1, 1}, {2, 1, 0}, {0, -1, 2}, {1, -1, 0}, {7, 1, 1}, {-4, -1, 2}};
    for (const auto& c : cases) {
        bgMusicNum = c.from;
        music = Music{};
        changetrack(c.step);
        EXPECT_EQ(bgMusicNum, c.to) << c.from << " " << c.step;
        EXPECT_EQ(playing(), c.to);
        EXPECT_TRUE(music.looping);
        EXPECT_FALSE(musicon) << "changing the track does not turn music on";
    }
}

TEST_F(MusicControls, OnRestartsTheChosenTrackOffOnlyClearsTheFlag) {
    bgMusicNum = 2;
    turnmusicon();
    EXPECT_TRUE(musicon);
    EXPECT_EQ(playing(), 2);
    EXPECT_TRUE(music.looping);

    turnmusicoff();
    EXPECT_FALSE(musicon);
    EXPECT_EQ(playing(), 2) << "the stream is left as it is, only no longer fed";
}

TEST_F(MusicControls, StartUpFallsBackToTheFirstTrackForABadSetting) {
    for (int64_t bad : {int64_t(3), int64_t(-1), int64_t(1) << 40}) {
        bgMusicNum = bad;
        music = Music{};
        makemusic();
        EXPECT_EQ(bgMusicNum, 0) << bad;
        EXPECT_EQ(playing(), 0) << bad;
        EXPECT_TRUE(music.looping);
    }
    bgMusicNum = 1;
    makemusic();
    EXPECT_EQ(playing(), 1);
}

TEST(AudioLoad, WithoutADeviceEverySlotExistsAndNothingBreaks) {
    if (IsAudioDeviceReady()) GTEST_SKIP() << "this process has an audio device";
    resetState();
    volume = 0.4f;
    musicon = true;
    bgMusicNum = 5;
    makeaudio();
    ASSERT_EQ(backMusic.size(), 3u);
    ASSERT_EQ(sfx.size(), 31u);
    EXPECT_FLOAT_EQ(appliedlevels().sounds, 0.5f);
    makemusic();
    startmusic();
    upaudio();
    playenemyhit();
    changetrack(1);
    EXPECT_EQ(bgMusicNum, 1);
    unloadaudio();
    EXPECT_TRUE(sfx.empty());
    EXPECT_TRUE(backMusic.empty());
}

}  // namespace qh
