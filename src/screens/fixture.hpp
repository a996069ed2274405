// Testing aid (--fixture NAME): sets up one scene right after start-up so
// that end-to-end runs reach the flow screens through the game's own rules.
#pragma once

#include <string>

namespace qh {

// The names --fixture accepts.
bool isfixture(const std::string& name);

// "frail": play has begun (intro over, no start grace) and the hero, at one
//          hit point, has just been poisoned; the poison's first tick kills
//          (the start room's enemies are sent away so nothing else does).
// "exit":  play has begun and the hero takes the level exit.
// "win":   play has begun and the run is won (time recorded, victory screen).
// "fight": play has begun and standing enemies wait within the sword's reach.
// "traps": play has begun in a room holding every trap kind (placetraps).
// "shop":  play has begun and the hero, with 12 coins, has just walked into
//          the shop's door: the shop screen is open.
// "play":  play has begun on the level as built (the intro is skipped).
// "objects": play has begun in an emptied start room with a closed chest
//          beside the hero, a barrel and a power-up block within reach and
//          the exit below him.
// "switch1" to "switch6": play has begun and the hero stands on a switch of
//          that type (it is pressed on the first frame).
// "boss":  play has begun in the final room (a practice run unless one is
//          already under way) and the boss hovers, held still, just above
//          the hero within the sword's reach; its volleys keep their clock.
void applyfixture(const std::string& name);

}  // namespace qh
