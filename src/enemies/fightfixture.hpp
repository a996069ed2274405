// Testing aid for end-to-end runs (--fixture fight): standing targets around
// the hero in the first room, so a fight can be replayed whatever the level
// generator puts elsewhere.
#pragma once

namespace qh {

// Replaces the current room's enemies with a bat left of the hero, a rabbit
// right of it and a slime above it, all within the sword's reach, none
// touching the hero, none moving.
void placefightenemies();

}  // namespace qh
