// Two power-ups that strike the whole room: chain lightning after a sword
// hit, and the air strike's planes and bombs.
#pragma once

namespace qh {

// Collects the living enemies' centres and starts the lightning (a room of
// fewer than two enemies gets none).
void makeChainLightning();
// One frame of the lightning: draws it, follows the enemies, and on its last
// frame takes one hit point from every living enemy of the room.
void drawChainLight();

// Places a new formation of three planes just outside the room and starts it.
void makeairstrike();
// One frame of the formation: draws and flies the planes, drops the salvos.
void drawUpAirStrike();

}  // namespace qh
