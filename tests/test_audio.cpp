#include <gtest/gtest.h>
#include <unistd.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "dungeon/level.hpp"
#include "game/audio.hpp"
#include "game/controls.hpp"
#include "game/frame.hpp"
#include "game/helpers.hpp"
#include "game/input.hpp"
#include "game/state.hpp"
#include "objects/etc.hpp"
#include "player/damage.hpp"
#include "player/player.hpp"
#include "screens/besttimes.hpp"
#include "screens/flow.hpp"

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

// Which file each slot holds, written out from the game's sound list: the
// event is what the slot is played for.
struct SlotFile {
    int slot, file;
    const char* event;
};
const SlotFile kSoundFiles[] = {
    {0, 3, "sword swing"},         {1, 4, "enemy hit"},          {2, 5, "enemy hit, other"},
    {3, 6, "spring"},              {4, 7, "not played"},         {5, 8, "oil barrel"},
    {6, 9, "power-up block"},      {7, 10, "enemy killed"},      {8, 11, "item collected"},
    {9, 12, "teleport"},           {10, 13, "oil barrel, second"}, {11, 14, "chain lightning"},
    {12, 15, "switch"},            {13, 17, "run starts"},       {14, 18, "player hurt"},
    {15, 19, "level exit"},        {16, 20, "shop entered"},     {17, 21, "chest opens"},
    {18, 22, "coins"},             {19, 23, "game won"},         {20, 24, "gas-cloud trap"},
    {21, 25, "item bought"},       {22, 26, "cannot buy"},       {23, 27, "poisoned"},
    {24, 28, "bubbles"},           {25, 29, "locked chest"},     {26, 30, "spear trap"},
    {27, 31, "vine"},              {28, 32, "air-strike bomb"},  {29, 33, "boss hit"},
    {30, 34, "blade trap"},
};

TEST(AudioFiles, EachSlotLoadsItsOwnFile) {
    ASSERT_EQ(std::size(sfxFiles), std::size(kSoundFiles));
    for (const SlotFile& s : kSoundFiles)
        EXPECT_EQ(sfxFiles[s.slot], s.file) << "sfx[" << s.slot << "], " << s.event;
    const int tracks[] = {1, 2, 16};
    ASSERT_EQ(std::size(musicFiles), std::size(tracks));
    for (size_t i = 0; i < std::size(tracks); i++) EXPECT_EQ(musicFiles[i], tracks[i]) << "backMusic[" << i << "]";
}

// The files played so far, by the slot table above.
std::vector<int> filesPlayed() {
    std::vector<int> out;
    for (int64_t i : sfxPlayed) {
        int file = -1;
        for (const SlotFile& s : kSoundFiles)
            if (s.slot == i) file = s.file;
        out.push_back(file);
    }
    return out;
}

// Each event plays its own file: the slot it asks for, looked up in the
// table written out above, not in the game's own list.
// An oil barrel just below the hero's start, in the first room.
static void placeOilBarrel() {
    xblok b;
    b.name = "oilbarrel";
    b.solid = true;
    b.onoff = true;
    b.rec = {600, 200, 32, 32};
    b.cnt = {616, 216};
    level[0].etc.push_back(b);
}

TEST(AudioEvents, EachEventPlaysItsFile) {
    struct Case {
        const char* event;
        std::function<void()> act;
        std::vector<int> files;
    };
    const auto world = [](uint64_t seed) {
        resetState();
        init();
        setScreenSize(1280, 720);
        cams();
        seedRandom(seed);
        makeflowscreens();
        makeplayer();
        upPlayerRec();
        level.assign(2, xroom{});
        roomNum = 0;
    };
    const auto keyFrame = [](int k) {
        InputFrame f;
        f.keysPressed = {k};
        f.keysDown = {k};
        inputSetScriptFrame(f);
        inputBeginFrame(1);
    };
    const Case cases[] = {
        {"sword swing",
         [&] {
             inputUseScript(true);
             keyFrame(KEY_SPACE);
             inp();
         },
         {3}},
        {"player hurt", [] { hitPL(0, 2); }, {18}},
        {"teleport", [] { maketeleport(); }, {12}},
        {"oil barrel",
         [] {
             placeOilBarrel();
             checkNextMove(Rectangle{610, 180, 20, 20}, 0, 10, true);
         },
         {13, 8}},
        {"oil barrel, struck by the sword",
         [] {
             placeOilBarrel();
             pl.atk = true;
             pl.atkrec = {590, 190, 30, 30};
             drawUpEtc();
         },
         {13, 8}},
        {"run restarts", [] { restartgame(); }, {17}},
        {"victory, once however long it shows",
         [] {
             endgame = true;
             for (int i = 0; i < 40; i++) drawEndGame();
         },
         {23}},
    };
    const std::string savedTimes = timesPath;
    const auto dir = std::filesystem::temp_directory_path() / ("qh_audio_events_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    timesPath = (dir / "sc.000").string();  // a restart must never touch the real list
    for (const auto& c : cases) {
        world(4);
        c.act();
        EXPECT_EQ(filesPlayed(), c.files) << c.event;
        inputReset();
    }
    timesPath = savedTimes;
    std::filesystem::remove_all(dir);
}

// The levels raylib ends up with. Needs an audio device (the null device of
// a machine without sound serves); the master level is read back from raylib.
TEST(AudioVolume, OneSettingDrivesThreeLevels) {
    SetTraceLogLevel(LOG_ERROR);
    const bool hadDevice = IsAudioDeviceReady();
    if (!hadDevice) {
        // A machine without a sound card gets ALSA's null device, which
        // takes every call and plays nothing.
        // The file lives as long as the process: ALSA may read it again.
        struct NullAlsa {
            std::filesystem::path conf;
            NullAlsa() {
                if (std::getenv("ALSA_CONFIG_PATH")) return;
                conf = std::filesystem::temp_directory_path() / ("qh_alsa_" + std::to_string(::getpid()) + ".conf");
                std::ofstream(conf) << "pcm.!default { type null }\nctl.!default { type hw card 0 }\n";
                ::setenv("ALSA_CONFIG_PATH", conf.c_str(), 1);
            }
            ~NullAlsa() {
                if (!conf.empty()) std::filesystem::remove(conf);
            }
        };
        static NullAlsa nullAlsa;
        InitAudioDevice();
    }
    if (!IsAudioDeviceReady()) GTEST_SKIP() << "no audio device, not even a null one";
    struct Case {
        float volume;
        xaudiolevels want;
    };
    const Case cases[] = {
        {0.0f, {0.0f, 0.0f, 0.1f}},  // master 0 silences everything, sounds included
        {0.2f, {0.2f, 0.2f, 0.3f}},
        {0.7f, {0.7f, 0.7f, 0.8f}},
        {1.0f, {1.0f, 1.0f, 1.1f}},
    };
    for (const auto& c : cases) {
        resetState();
        SetMasterVolume(0.55f);
        volume = c.volume;
        upvolume();
        EXPECT_FLOAT_EQ(GetMasterVolume(), c.want.master) << c.volume;
        const xaudiolevels got = appliedlevels();
        EXPECT_FLOAT_EQ(got.master, c.want.master) << c.volume;
        EXPECT_FLOAT_EQ(got.music, c.want.music) << c.volume;
        EXPECT_FLOAT_EQ(got.sounds, c.want.sounds) << c.volume;
    }
    if (!hadDevice) CloseAudioDevice();
    resetState();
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
    EXPECT_FLOAT_EQ(appliedlevels().sounds, 0.0f) << "nothing is applied without a device";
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
