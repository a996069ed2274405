// Temporary stand-ins for functions whose real versions are being written in
// parallel. Each block is deleted by the change that brings the real one;
// this file must be empty of blocks (and then removed) before a release.
#include <string>

#include "dungeon/traps.hpp"
#include "game/state.hpp"
#include "items/inventory.hpp"
#include "items/texts.hpp"
#include "objects/hazards.hpp"
#include "objects/powerup.hpp"
#include "combat/enemyproj.hpp"
#include "combat/projectiles.hpp"

namespace qh {

// ---- floating texts (pending)
void txtHere(const std::string&, Rectangle) {}
void txtSold(const std::string&) {}
void txtAddCoin() { pl.coins += 1; }
void txtAddCoinMulti() {}
void txtCompanion(const std::string&) {}
// ---- end floating texts

// ---- hazards (pending)
bool drawUpHazard(int64_t) { return false; }
// ---- end hazards

// ---- trap effects (pending)
void makeSwitchArrows() {}
void makegascloud(Vector2) {}
// ---- end trap effects

// ---- player projectiles (pending)
void makeProjectile(const std::string&) {}
void drawUpPlayerProj() {}
// ---- end player projectiles

// ---- enemy projectiles (pending)
void makeProjectileEnemy(int, Vector2) {}
void drawUpEnProj() {}
// ---- end enemy projectiles

// ---- trap placement (pending)
void makespikes() {}
void maketurrets() {}
void makespears() {}
void makeblades() {}
// ---- end trap placement

}  // namespace qh
