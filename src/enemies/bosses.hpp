// The three bosses of the final room.
#pragma once

#include <cstdint>

#include "game/state.hpp"

namespace qh {

inline constexpr int64_t kBossCount = 3;

// Boss i (0 to 2) as it waits at the top of a fresh final room: full hit
// points, first volley four seconds away, its own random speed, heading and
// volley kind.
xboss makeboss(int64_t i);

// Every run starts with the three bosses unhurt and at rest; the one chosen
// for the final room takes its random speed and volley kind from makeboss
// when that room is built. Draws no random number, so a seed's first level
// does not depend on the bosses.
void makebosses();

// The boss of this run's final room, or nullptr when there is none.
xboss* currentboss();

// Whether a hit box of the boss's size at rec may stand there: its crec
// inside the room's inner area and clear of every inner block.
bool bossStepFree(Rectangle crec);

void drawUpBoss();  // the boss pass of one frame, level 6 only
void moveboss();
void bossdeath();   // the chosen boss has fallen below 1 hit point: end the run

}  // namespace qh
