// The shop: one building per level, four goods on sale, and the screen that
// sells them. The building lives in its room's objects; the world-object pass
// draws it and opens the screen when the hero walks into its door zone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/state.hpp"

namespace qh {

// The kinds the shop can stock, in the order its draw numbers them.
const std::vector<std::string>& shopkinds();

// Places the building in a random room and fills the four slots; called once
// per level by the level builder, after the blocks and statues exist.
void makeshop();

// The building's record standing in rec: door zone and entrance marker set.
xblok makeshopblok(Rectangle rec);

// What walking into the door zone does: the screen opens and the world stops.
void openshop(const xblok& building);

// The shop screen: reads its own keys, then draws. Called every frame while
// the shop is open, inside the world camera, in place of the room.
void drawShop();

// Puts the goods of slot num into the inventory by the collecting rules.
void addshopitem(int64_t num);

// The action key on slot num (0 to 3) or the exit button (4), as the screen
// does it: pays with the wallet or with coins, or refuses.
void shopaction(int64_t num);

// The line under the goods for slot (0 to 3, 4 the exit button): the item's
// description from the catalogue, marked when sold out.
std::string shopdesc(int64_t slot);

// Where a selection move from `from` leads (direction 1 up, 2 right, 3 down, 4 left).
int64_t shopmove(int64_t from, int64_t direc);

// Top-left corner of slot i (0 to 3) on the shop screen.
Vector2 shopslot(int64_t i);
// The exit button's rectangle, for the given width of its text.
Rectangle shopexitrec(int32_t textW);

}  // namespace qh
