// The item catalogue: the 35 kinds a power-up block can hold (the shop sells
// some of them), with their texts, looks, counters and caps.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "game/state.hpp"

namespace qh {

inline constexpr int64_t itemKindCount = 35;

struct xitemkind {
    const char* name;      // the kind; compared exactly everywhere
    const char* desc;      // one line for the inventory detail
    const char* soldName;  // what "<name> max" calls a copy sold off
    Color tint;            // used when ranTint is null
    Color (*ranTint)();    // a random tint, drawn once per record
    int64_t sprite;        // index into the etc sprites; -1: the fireball's first frame
    // The counter the kind raises and its cap; null for kinds held as a flag.
    int64_t xmod::* counter;
    int64_t xmax::* cap;
};

// In the order a power-up block draws them (0 to 34).
const std::array<xitemkind, itemKindCount>& itemkinds();

// Index of the kind with this exact name, or -1.
int64_t itemkindindex(const std::string& name);

// The names, in catalogue order, separated by ", " (for messages).
std::string itemnames();

// A fresh record of kind k lying centred on c: a 24-pixel square, one copy,
// switched on, its random tint drawn now. k must be 0 to 34.
xblok makeitem(int64_t k, Vector2 c);

// The same by name; false (and out untouched) for a name the catalogue lacks.
bool makeitembyname(const std::string& name, Vector2 c, xblok& out);

}  // namespace qh
