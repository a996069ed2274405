#include "objects/powerup.hpp"

#include "combat/effects.hpp"
#include "game/helpers.hpp"
#include "game/state.hpp"
#include "items/items.hpp"

namespace qh {

void destroyPowerupBlok(int64_t blokNum) {
    xroom* room = currentroom();
    if (!room || blokNum < 0 || blokNum >= static_cast<int64_t>(room->etc.size())) return;
    const Rectangle r = room->etc[static_cast<size_t>(blokNum)].rec;
    const Vector2 c{r.x + r.width / 2, r.y + r.height / 2};
    makeFX(fxKindBarrel, c);
    // Every kind is equally likely, whatever the level or the hero holds.
    const int64_t k = rInt(0, itemKindCount);
    // Appending may move the list: nothing above is held by reference.
    room->etc.push_back(makeitem(k, c));
}

}  // namespace qh
