// Traps: placed when a level is built, plus the two trap effects of play.
#pragma once

#include <cstdint>
#include <string_view>

#include "raylib.h"

namespace qh {

// Level build: each runs its room step over every room of the level.
void makespikes();   // spike fields in about half of the rooms
void maketurrets();  // one to three turrets in about half of the rooms
void makespears();   // at most one wall spear per room
void makeblades();   // at most one blade, in about half of the rooms
void makestatues();  // at most one statue, in about a third of the rooms

// The same for one room (index into level), chance included, so a special
// room can be furnished on its own.
void makespikesroom(int64_t r);
void maketurretsroom(int64_t r);
void makespearroom(int64_t r);
void makebladeroom(int64_t r);
void makestatueroom(int64_t r);

// Tries for one turret's spot before that turret is left out.
inline constexpr int kTurretTries = 100;

// Whether a room object of this name is a trap: turret, spear, blades,
// statue, gas trap or gas cloud (floor spikes live in their own list).
bool istrap(std::string_view name);

// A blade's speed along one axis never falls below this share of its top
// speed: a bounce may slow it, but it never stalls.
inline constexpr float kBladeLeastSpeed = 0.5f;
// v kept at least kBladeLeastSpeed x vel in size, its sign kept (0 counts as positive).
float bladecomponent(float v, float vel);

// A gas cloud drifts at full strength for this many seconds, then thins
// out over kGasCloudFadeSecs and goes.
inline constexpr int32_t kGasCloudLifeSecs = 12;
inline constexpr int32_t kGasCloudFadeSecs = 3;

void makeSwitchArrows();         // a row of arrows from one wall of the current room
void makegascloud(Vector2 cnt);  // a poison cloud centred on cnt in the current room

}  // namespace qh
