// The enemy kinds and their placement when a level is built.
#pragma once

#include <cstdint>
#include <functional>

#include "dungeon/furnish.hpp"
#include "game/state.hpp"

namespace qh {

// The placement search: a square of side wid in room numRoom, and whether it is free.
using EnemySpotSearch = std::function<xfound(float wid, int64_t numRoom)>;

// Fills the five templates enSpikes, enGhost, enSlime, enRock, enMushroom.
void makeEnemyTypes();

// Appends the enemies of room numRoom, placing each with the given search.
// The templates must already be filled.
void makeroomenemies(int64_t numRoom, const EnemySpotSearch& find);

// Builds the templates, then the enemies of every room of the level.
void makeenemies();

// Where no enemy is placed in room 0: the hero's start square and one enemy
// square around it.
Rectangle startguard();
// The placement search makeenemies uses: findRecPos, with a spot in room 0
// that falls on startguard() pushed out of it (or given up when no push is
// free); it draws no more random numbers than findRecPos.
xfound findoffstart(float wid, int64_t numRoom);

// A record of the kind at rec with every per-kind start value drawn; rec's
// size is the kind's. Kinds: the seven enemy names.
xenemy makeEnemyAt(const std::string& name, Rectangle rec);
// The side of a kind's square.
float enemySize(const std::string& name);

// The collision box of a kind for its body rec (ghosts also get arec).
void setEnemyBoxes(xenemy& e);

}  // namespace qh
