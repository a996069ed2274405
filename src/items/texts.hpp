// Floating texts: words that rise over the room and side notes beside it.
#pragma once

#include <string>

#include "raylib.h"

namespace qh {

void txtHere(const std::string& txt, Rectangle rec);  // over a rectangle of the room
void txtSold(const std::string& name);                // "<name> max" / "extra sold"
void txtAddCoin();                                    // "+1 coin", pays the coin
void txtAddCoinMulti();                               // the coins of a gem
void txtCompanion(const std::string& name);           // a companion joins

}  // namespace qh
