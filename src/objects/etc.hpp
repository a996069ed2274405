// The world objects of the current room, one pass per frame: each is drawn
// and applies its rules in list order (touches, the sword, chests, switches,
// the shop's door and the level exit).
#pragma once

#include <cstdint>
#include <string>

namespace qh {

// The walk over the current room's objects. Objects appended during the walk
// (a gem, a power-up block's item, a gas cloud) act in the same frame; objects
// switched off are removed after a later walk has seen them. When the exit was
// touched the next level is built at the end.
void drawUpEtc();

// The chest's three pictures step this far apart in the atlas; the third is
// the open chest.
inline constexpr float kChestFrameStep = 24;
inline constexpr int kChestFrames = 3;

// Whether a name is one of the items picked up by touch.
bool isitemname(const std::string& name);

}  // namespace qh
