// The player's side's projectiles: fireballs, axes, fireworks, companion shots.
#pragma once

#include <string>

namespace qh {

void makeProjectile(const std::string& name);  // appends one volley of this kind to plProj
void drawUpPlayerProj();                        // flies, draws, hits and retires plProj

}  // namespace qh
