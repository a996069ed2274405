#include "objects/powerup.hpp"

#include "combat/effects.hpp"
#include "game/audio.hpp"
#include "game/helpers.hpp"
#include "game/state.hpp"
#include "items/items.hpp"
#include "items/texts.hpp"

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

void breakobject(int64_t i) {
    xroom* room = currentroom();
    if (!room || i < 0 || i >= static_cast<int64_t>(room->etc.size())) return;
    const xblok& o = room->etc[static_cast<size_t>(i)];
    // Already broken and waiting for the walk to tidy it away: a second hit
    // in the meantime (the next arrow of a row, a blade after the sword, a
    // shot before the walk) finds nothing left to break.
    if (!o.onoff) return;
    if (o.name == "oilbarrel") {
        makeFX(fxKindBurnOil, o.cnt);
        txtOilFire(o.rec);
        room->etc[static_cast<size_t>(i)].onoff = false;
        playsfx(10);
        playsfx(5);
    } else if (o.name == "powerupBlok") {
        const Vector2 centre = o.cnt;
        destroyPowerupBlok(i);  // appends to etc: o may dangle from here on
        makeFX(fxKindBurnWood, centre);
        room->etc[static_cast<size_t>(i)].onoff = false;
        playsfx(6);
    }
}

}  // namespace qh
