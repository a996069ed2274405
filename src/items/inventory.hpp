// The inventory: collecting items into it and using them up.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/state.hpp"

namespace qh {

void collectInven(int64_t blokNum);       // entry blokNum of the current room's etc
// Collects one item record: stacking, caps, the sale of a copy too many and
// the item's effects. Lying items and shop goods both come through here.
void collectItem(const xblok& item);
void delInven(const std::string& name);   // uses up one of a stacked kind
void clearinven(const std::string& name); // removes the entry with this name

// One random present of a birthday cake; nothing when none can apply.
void birthdaycake();

// Uses one key: the key count, the key flag and the inventory's stack move
// together. False (and nothing changes) when no key is held.
bool usekey();

// Practice aid: collects each named kind in turn, as if picked up where the
// hero stands. Unknown names are skipped; nothing at all outside a practice run.
void giveitems(const std::vector<std::string>& names);

}  // namespace qh
