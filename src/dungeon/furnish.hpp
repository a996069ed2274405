// Room furniture: inner blocks, moving blocks, and the bounded random
// searches every furnishing step uses to find a free spot in a room.
#pragma once

#include <cstdint>

#include "game/state.hpp"

namespace qh {

// A placement search's answer: the square, and whether it passed every test
// (when it did not, rec is one more random draw the caller may still use).
struct xfound {
    Rectangle rec{};
    bool found = false;
};

// Tries a search makes before giving up.
inline constexpr int kRecPosTries = 500;
inline constexpr int kRanRecLocTries = 100;
inline constexpr int kBlokTries = 100;

// r touches one of the room's door openings.
bool overlapsDoor(const xroom& room, Rectangle r);

xblok makeBlokGenNoRecNoCntr();
xblok makeBlokGeneric(float siz, Vector2 cnt);

xfound findRecPos(float wid, int64_t numRoom);
xfound findRecPoswithSpacing(float wid, float space, int64_t numRoom);
Vector2 findRanRecLoc(float w, float h, int64_t roomNum);
Vector2 findRanCntV2();
bool checkInnerBloksExits(int64_t roomN, Rectangle rec);

void makeInnerBloks();
void makemovebloks();
bool checkMoveBlok(int64_t blokNum);
void movebloks();
// Whether moving block `self` of `room` could stand at r: inside the border
// walls, clear of the inner blocks and of the room's other moving blocks.
bool movbloksfree(const xroom& room, Rectangle r, size_t self);

// The colour inner blocks and walls of a level are drawn from.
Color innerBlokColor(int64_t levnum);

}  // namespace qh
