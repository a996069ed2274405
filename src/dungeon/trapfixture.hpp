// Testing aid for end-to-end runs and screenshots (--fixture traps): every
// trap kind around the hero in the current room, whatever the level
// generator put there.
#pragma once

namespace qh {

// Clears the current room's blocks and replaces its objects, spikes and
// enemies with three turrets about to fire, a flying blade, a statue, a
// spike field, a spear in the top wall with the hero standing on it under a
// gas cloud, a mushroom about to shoot a spore, and a row of switch arrows
// already in flight.
void placetraps();

}  // namespace qh
