// Sprite painters. Each paints one frame into a sprite of the frame's size,
// with (0, 0) at the frame's top-left.
#pragma once

#include <string_view>

#include "canvas.hpp"

namespace art {

void paintFloor(Spr& s, int i);
void paintWall(Spr& s, int i);
void paintProp(Spr& s, std::string_view list, int i);  // skulls, candles, signs, mushrooms, plants
void paintStatue(Spr& s, int i);
void paintGem(Spr& s, int i);
void paintSplat(Spr& s, int i);
void paintPattern(Spr& s, int i);
void paintWorldThing(Spr& s, std::string_view name);  // etc entries that are not items
bool paintItem(Spr& s, std::string_view name);
void paintChest(Spr& s, int frame);  // closed, opening, open
void paintEffect(Spr& s, std::string_view name, int entry, int frame);
void paintKnight(Spr& s, int facing, bool attack, int frame);  // facing 0 right,1 up,2 left,3 down
void paintEnemy(Spr& s, std::string_view name, int frame);
void paintBat(Spr& s, int kind, int frame);
void paintRabbit(Spr& s, int row, int frame);
void paintBoss(Spr& s, int boss, int row, int frame);
void paintCompanion(Spr& s, std::string_view name, int frame);
void paintAlien(Spr& s, int row, int frame);
void paintPicture(Spr& s, std::string_view name);

}  // namespace art
