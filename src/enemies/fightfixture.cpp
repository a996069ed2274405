/*
 * Replaces the current room's enemies with a bat, a rabbit and a slime at fixed offsets from the
 * hero's centre, each at rest.
 */
#include "enemies/fightfixture.hpp"

#include "enemies/spawn.hpp"
#include "game/state.hpp"

namespace qh {

void placefightenemies() {
    if (roomNum < 0 || roomNum >= static_cast<int64_t>(level.size())) return;
    // The slime is copied from its template, so the templates are filled first.
    makeEnemyTypes();
    auto& list = level[static_cast<size_t>(roomNum)].enemies;
    list.clear();
    const Vector2 c = pl.cnt;
    struct Spot { const char* kind; float x, y; };
    const Spot spots[] = {{"bat", c.x - 48, c.y - 16}, {"rabbit1", c.x + 16, c.y - 16}, {"slime", c.x - 32, c.y - 90}};
    for (const Spot& s : spots) {
        const float side = enemySize(s.kind);
        xenemy e = makeEnemyAt(s.kind, {s.x, s.y, side, side});
        // Without speed no step or random turn can move them.
        e.vel = e.velX = e.velY = 0;
        list.push_back(e);
    }
}

}  // namespace qh
