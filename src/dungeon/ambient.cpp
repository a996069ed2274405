/*
 * Fills the snow list with randomly placed, sized and turned flakes, starts the flood's two fish
 * off-screen on opposite sides, and resets per-room state whenever the player changes room.
 */
#include "dungeon/ambient.hpp"

#include "game/helpers.hpp"
#include "game/state.hpp"

namespace qh {

void makesnow() {
    const int64_t n = rInt(50, 100);
    for (int64_t i = 0; i < n; i++) {
        ximg f;
        const float x = rF32(0, scrWF32);
        // Flakes start above the level's top edge, between bsU and a screen height higher.
        const float y = levY - rF32(bsU, scrHF32);
        const float s = rF32(bsU, bsU3);
        f.rec = Rectangle{x, y, s, s};
        f.cnt = Vector2{x + s / 2, y + s / 2};
        f.ori = Vector2{s / 2, s / 2};
        // Picture 15, 16 or 17 of etc; with fewer pictures loaded the flake keeps its default
        // image.
        const int64_t k = 15 + rInt(0, 3);
        if (k < static_cast<int64_t>(etc.size())) f.img = etc[k];
        f.ro = rF32(0, 360);
        f.fade = static_cast<float>(0.3 + 0.4 * rUnit());
        f.col = WHITE;
        f.off = false;
        snow.push_back(f);
    }
}

void makefish() {
    fishSiz = rF32(bsU4, bsU7);
    fishSiz2 = rF32(bsU4, bsU7);
    fishV2 = Vector2{-fishSiz, rF32(scrHF32 / 3, scrHF32)};
    fish2V2 = Vector2{scrWF32 + fishSiz2, rF32(scrHF32 / 3, scrHF32)};
    fish1 = fishR.recTL;
    fish2 = fishL.recTL;
}

void upRoomChange() {
    // Nothing flies or burns across a door.
    plProj.clear();
    enProj.clear();
    fx.clear();
    if (mods.flood) {
        pl.underWater = false;
        floodRec = Rectangle{0, scrHF32 + bsU, scrWF32, scrHF32};
        makefish();
    }
    if (mods.recharge && mods.armorN > 0) {
        const int64_t before = pl.rechargeN;
        pl.rechargeN += 1;
        // Every second room entered adds one armor up to armorMax: 0 becomes 1, then 1 becomes 2
        // and drops back to 0.
        if (before == 1) {
            pl.rechargeN = 0;
            if (pl.armor < pl.armorMax) pl.armor += 1;
        }
    }
    if (mods.peace) pl.peaceT = 2 * fps;
    if (mods.anchor) anchorT = 2 * fps;
}

}  // namespace qh
