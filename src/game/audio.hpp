// Music and sound effects: loading, the one volume that drives master, music
// and sounds, the music controls used by the intro and the options menu.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "game/state.hpp"

namespace qh {

// Files beside the executable, in load order: three tracks into backMusic,
// then the sound effects into sfx (sfx[i] is the i-th file here).
inline constexpr int musicFiles[] = {1, 2, 16};
inline constexpr int sfxFiles[] = {3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 17, 18, 19,
                                   20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34};
inline constexpr int64_t trackCount = 3;
// A file's place, from the game's folder.
std::string audioPath(int file);

// The three raylib levels one volume setting stands for.
struct xaudiolevels {
    float master = 0;
    float music = 0;
    float sounds = 0;
};
xaudiolevels volumelevels(float vol);
// What upvolume last handed to raylib; the master level is read back from
// raylib. Nothing is applied without an audio device.
xaudiolevels appliedlevels();
void forgetappliedlevels();  // part of resetState()

void makeaudio();      // loads backMusic and sfx, then upvolume
void makemusic();      // start-up: music = the chosen track, looping; volumes applied
void upvolume();
void upaudio();        // feeds the music stream; call every frame while musicon
void playenemyhit();   // one of the two enemy-hit sounds at random
// Plays sfx[i] and notes i in sfxPlayed; silent when the sounds are not
// loaded (tests, no audio device).
void playsfx(size_t i);
void unloadaudio();    // stops the music, releases tracks and sounds
// Loads the tracks that were not in the folder at makeaudio (the browser
// fetches them later) and starts the music if the run has asked for it.
void loadlatemusic();

void startmusic();     // end of the intro: plays the track if musicon
void turnmusicon();    // restarts the chosen track from its beginning, musicon = true
void turnmusicoff();   // musicon = false only: the stream starves and falls silent
void changetrack(int64_t step);  // bgMusicNum +-1 with wrap 0..2, restarts the track

// A usable track index for n: n itself inside 0..2, otherwise 0 (a settings
// file may hold anything).
int64_t picktrack(int64_t n);
// picktrack(n) moved one track in the direction of step: past 2 is 0, below
// 0 is 2.
int64_t wraptrack(int64_t n, int64_t step);

}  // namespace qh
