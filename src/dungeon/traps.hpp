// Traps: placed when a level is built, plus the two trap effects of play.
#pragma once

#include "raylib.h"

namespace qh {

// Trap placement over every room of the level being built.
void makespikes();
void maketurrets();
void makespears();
void makeblades();

void makeSwitchArrows();         // a row of arrows from one wall of the current room
void makegascloud(Vector2 cnt);  // a poison cloud centred on cnt in the current room

}  // namespace qh
