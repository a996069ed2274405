// Floating texts: words that rise over the room and side notes beside it.
#pragma once

#include <string>

#include "raylib.h"

namespace qh {

void txtHere(const std::string& txt, Rectangle rec);  // over a rectangle of the room
void txtSold(const std::string& name);                // "<name> max" / "extra sold"
void txtAddCoin();                                    // "+1 coin", pays the coin
void txtAddCoinMulti();                               // "jackpot", pays one coin
void txtCompanion(const std::string& name);           // a second companion is refused
// A barrel bursting into fire: named over it the first time in a run only.
void txtOilFire(Rectangle rec);

// Where side notes show first (their top); one below it waits its turn.
int32_t sidespot();
// The side notes: drawn with the player info, then risen and faded by one
// frame (uptxtSoldlist alone ages them). Spent notes leave the list.
void drawtxtSoldlist();
void uptxtSoldlist();

}  // namespace qh
