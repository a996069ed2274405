/*
 * Builds prepared test scenes in room 0. It makes room 0 current, empties its objects and enemies,
 * and places new objects at fixed offsets from the hero's centre. When no level exists, nothing
 * happens. Each object gets a name, a rectangle, a centre and an atlas picture taken from the etc
 * table by index.
 */
#include "objects/objfixture.hpp"

#include "dungeon/furnish.hpp"
#include "game/helpers.hpp"
#include "game/state.hpp"

namespace qh {

namespace {

// The centre is the middle of rec. A picture index past the end of the table leaves img as the
// blank object had it.
xblok thing(const char* name, Rectangle rec, size_t img) {
    xblok b = makeBlokGenNoRecNoCntr();
    b.name = name;
    b.rec = rec;
    b.cnt = Vector2{rec.x + rec.width / 2, rec.y + rec.height / 2};
    if (img < etc.size()) b.img = etc[img];
    return b;
}

xroom* clearedstart() {
    if (level.empty()) return nullptr;
    roomNum = 0;
    xroom& r = level[0];
    r.etc.clear();
    r.enemies.clear();
    return &r;
}

}  // namespace

void placeobjectscene() {
    xroom* r = clearedstart();
    if (!r) return;
    const Vector2 c = pl.cnt;
    xblok chest = thing("chest", Rectangle{c.x + 40, c.y - 20, 40, 40}, 23);
    // The chest's collision square extends 8 px beyond each side (40 + 2 * 8 = 56), and cheststep
    // tests it against the hero's action square.
    chest.crec = Rectangle{chest.rec.x - 8, chest.rec.y - 8, 56, 56};
    chest.color = ranOrange();
    chest.fade = 0.8f;
    r->etc.push_back(chest);
    xblok barrel = thing("oilbarrel", Rectangle{c.x - 50, c.y - 16, 32, 32}, 20);
    barrel.solid = true;
    barrel.color = DARKGREEN;
    r->etc.push_back(barrel);
    xblok blok = thing("powerupBlok", Rectangle{c.x - 12, c.y - 50, 24, 24}, 27);
    blok.solid = true;
    blok.color = Color{255, 240, 31, 255};
    r->etc.push_back(blok);
    xblok exit = thing("exit", Rectangle{c.x - 24, c.y + 150, 48, 48}, 53);
    exit.color = ranBrown();
    r->etc.push_back(exit);
}

void placeswitchscene(int64_t type) {
    xroom* r = clearedstart();
    if (!r) return;
    xblok sw = thing("switch", Rectangle{pl.cnt.x - 16, pl.cnt.y - 16, 32, 32}, 21);
    sw.numType = type;
    // Only type 6 gets a store, five coins, which pressswitch pays out one per press.
    sw.numCoins = type == 6 ? 5 : 0;
    // Starts in the on state with the on picture etc[21], the picture pressswitch compares
    // against.
    sw.onoffswitch = true;
    sw.color = SKYBLUE;
    r->etc.push_back(sw);
}

}  // namespace qh
