#include "game/audio.hpp"

#include <string>

#include "game/helpers.hpp"

namespace qh {

namespace {

xaudiolevels applied;
// The run has asked for its music: a track that arrives later starts then.
bool musicAsked = false;

// Without a device raylib's audio calls touch an uninitialised mixer; the
// game then simply stays silent (start-up has already said so once).
bool ready() { return IsAudioDeviceReady(); }

bool playable(const Music& m) { return ready() && IsMusicValid(m); }

// music = the chosen track with looping on. bgMusicNum is made usable first,
// so a bad value from the settings becomes track 0 and is saved as such.
void settrack() {
    bgMusicNum = picktrack(bgMusicNum);
    if (bgMusicNum < static_cast<int64_t>(backMusic.size())) music = backMusic[static_cast<size_t>(bgMusicNum)];
    music.looping = true;
}

}  // namespace

std::string audioPath(int file) { return "audio/" + std::to_string(file) + ".ogg"; }

xaudiolevels volumelevels(float vol) { return {vol, vol, vol + 0.1f}; }

xaudiolevels appliedlevels() { return applied; }

void forgetappliedlevels() { applied = {}; }

int64_t picktrack(int64_t n) { return n >= 0 && n < trackCount ? n : 0; }

int64_t wraptrack(int64_t n, int64_t step) {
    n = picktrack(n) + (step > 0 ? 1 : step < 0 ? -1 : 0);
    if (n > trackCount - 1) n = 0;
    if (n < 0) n = trackCount - 1;
    return n;
}

void makeaudio() {
    backMusic.clear();
    sfx.clear();
    // Without a device every slot still exists (empty), so sfx[i] and the
    // track switches stay valid and simply make no sound.
    for (int f : musicFiles) backMusic.push_back(ready() ? LoadMusicStream(audioPath(f).c_str()) : Music{});
    for (int f : sfxFiles) sfx.push_back(ready() ? LoadSound(audioPath(f).c_str()) : Sound{});
    upvolume();
}

void makemusic() {
    settrack();
    if (ready()) {
        SetMasterVolume(4.0f);
        SetMusicVolume(music, volume);
    }
    upvolume();
}

void upvolume() {
    if (!ready()) return;
    const xaudiolevels want = volumelevels(volume);
    // Noted as each level is handed to raylib, so a test sees what was set.
    SetMusicVolume(music, want.music);
    applied.music = want.music;
    for (const Sound& s : sfx) SetSoundVolume(s, want.sounds);
    applied.sounds = want.sounds;
    SetMasterVolume(want.master);
    applied.master = GetMasterVolume();
}

void upaudio() {
    if (playable(music)) UpdateMusicStream(music);
}

void playsfx(size_t i) {
    if (i >= std::size(sfxFiles)) return;
    // Only the recent past is kept, so a long session does not grow it for good.
    if (sfxPlayed.size() >= 4096) sfxPlayed.erase(sfxPlayed.begin(), sfxPlayed.begin() + 2048);
    sfxPlayed.push_back(static_cast<int64_t>(i));
    if (i < sfx.size() && IsAudioDeviceReady()) PlaySound(sfx[i]);
}

void playenemyhit() {
    // Which of the two is heard is the picture's coin, never the world's: a
    // sound must not move the run.
    const size_t i = picCoin() ? 1 : 2;
    playsfx(i);
}

void unloadaudio() {
    if (ready()) {
        if (playable(music)) StopMusicStream(music);
        // music shares its stream with one of backMusic, so it is released there.
        for (const Music& m : backMusic)
            if (IsMusicValid(m)) UnloadMusicStream(m);
        for (const Sound& s : sfx) UnloadSound(s);
    }
    music = Music{};
    backMusic.clear();
    sfx.clear();
    musicAsked = false;
}

void startmusic() {
    musicAsked = true;
    if (musicon && playable(music)) PlayMusicStream(music);
}

void loadlatemusic() {
    if (!ready()) return;
    for (size_t i = 0; i < std::size(musicFiles) && i < backMusic.size(); i++)
        if (!IsMusicValid(backMusic[i])) backMusic[i] = LoadMusicStream(audioPath(musicFiles[i]).c_str());
    settrack();
    upvolume();
    if (musicAsked) startmusic();
}

void turnmusicon() {
    if (playable(music)) StopMusicStream(music);
    settrack();
    if (playable(music)) PlayMusicStream(music);
    musicon = true;
}

void turnmusicoff() { musicon = false; }

void changetrack(int64_t step) {
    bgMusicNum = wraptrack(bgMusicNum, step);
    if (playable(music)) StopMusicStream(music);
    settrack();
    if (playable(music)) PlayMusicStream(music);
}

}  // namespace qh
