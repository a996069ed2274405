// Rules that hold after every frame of any run, whatever the player does.
// The soak tool checks them every frame, and so does the game itself under
// --check-invariants, which every end-to-end run passes.
#pragma once

#include <cstddef>
#include <string>

namespace qh {

// Upper bounds on the lists that grow during play. Each is far above what a
// run ever needs, so reaching one means something appends without end.
inline constexpr size_t kMaxRooms = 12;         // a level has 7 to 12 rooms
inline constexpr size_t kMaxRoomObjects = 600;  // a room's etc list
inline constexpr size_t kMaxRoomEnemies = 96;   // a room's enemies, split rocks included
inline constexpr size_t kMaxProjectiles = 400;  // plProj and enProj, each
inline constexpr size_t kMaxEffects = 600;      // fx
inline constexpr size_t kMaxTexts = 200;        // gametxt and txtSoldlist, each
inline constexpr size_t kMaxSnow = 2000;
inline constexpr size_t kMaxInventory = 35;     // one entry per item kind at most
inline constexpr size_t kMaxBosses = 3;
inline constexpr size_t kMaxSoundLog = 4096;    // sfxPlayed keeps only its recent past
inline constexpr long kMaxHeroHp = 20;          // hit points and armour, including every ring and potion

// Empty when every rule holds; otherwise the first broken one, in words
// ("hero outside the room: 12.5,900").
std::string checkinvariants();

}  // namespace qh
