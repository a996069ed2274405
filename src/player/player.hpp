// The hero: start values, the per-frame update, the step tests and the walk
// from room to room; plus the two movement tests other moving things share.
#pragma once

#include <cstdint>

#include "raylib.h"

namespace qh {

// Start values of pl and the stack caps in max. Leaves coins, armour and the
// timers alone: a restart clears what it needs itself.
void makeplayer();

// One frame of the player: timers, slide, escape walk, sprite frame, the
// room change and the attack timer. Runs only while the game is not paused.
void upplayer();

// Re-centres rec, crec, arec and atkrec on pl.cnt.
void upPlayerRec();

// True if a step of pl.vel in direc (1 up, 2 right, 3 down, 4 left) is free.
bool checkplayermove(int64_t direc);
// True if the hero's collision box could stand at c: no wall, moving block,
// solid object or inner block in the way.
bool playerboxfree(Rectangle c);

// A step into a door opening that a jamb refused: when the hero is at most
// kDoorNudge pixels off the opening, he slides that way instead (one walking
// step at most per frame), so a doorway need not be hit to the pixel.
// Returns whether he moved; the caller re-centres his rectangles.
inline constexpr float kDoorNudge = 8;
bool nudgetowarddoor(int64_t direc);

// True if rec moved by (velx, vely) stays inside the room and touches nothing
// solid. With destroyEtc it breaks the oil barrels and power-up blocks it hits.
bool checkNextMove(Rectangle rec, float velx, float vely, bool destroyEtc);

// True if the point cnt + (velx, velxy) lies inside the room's inner square.
bool checknextmoveV2innerRec(Vector2 cnt, float velx, float velxy);

// The last walk through a door: on which frame, from which room to which,
// leaving by which side, and where the hero landed. Kept for the state summary.
struct xroomchange {
    int64_t frame = 0, from = -1, to = -1, side = 0;
    Vector2 at{};
};
const xroomchange& lastroomchange();

// One frame of the vine's escape walk: up and out, into a random other room, down in.
void escapeplayer();

// Puts the companions the player owns, centred, on a point (room changes,
// new levels and teleports all gather them around the hero).
void placeCompanions(Vector2 centre);

}  // namespace qh
