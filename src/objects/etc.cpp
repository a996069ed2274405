/*
 * Runs the current room's object list once per frame. Every step looks its object up again by
 * index through at(), because opening a chest, collecting an item or breaking a block appends to
 * the list and can move its storage. For each live object the walk counts down its two timers,
 * then runs in fixed order: the kind step (hazards first, otherwise drawing plus the exit or chest
 * rules), touch, the shop door and the sword. Objects found switched off are skipped and erased
 * after the walk. A touched exit only sets exited, and the level is rebuilt once the walk is over.
 */
#include "objects/etc.hpp"

#include <algorithm>

#include "combat/projectiles.hpp"
#include "combat/effects.hpp"
#include "dungeon/level.hpp"
#include "dungeon/objects.hpp"
#include "dungeon/traps.hpp"
#include "game/access.hpp"
#include "game/audio.hpp"
#include "game/frame.hpp"
#include "game/helpers.hpp"
#include "game/state.hpp"
#include "items/inventory.hpp"
#include "items/items.hpp"
#include "items/texts.hpp"
#include "objects/blokdraw.hpp"
#include "objects/hazards.hpp"
#include "objects/powerup.hpp"

namespace qh {

namespace {

// The object at index a of the current room, looked up afresh: any call that
// appends to the list may move it, and the exit may replace the level.
xblok* at(size_t a) {
    xroom* room = currentroom();
    if (!room || a >= room->etc.size()) return nullptr;
    return &room->etc[a];
}

// Atlas x of the open chest: the closed picture etc[23].x plus two frame steps. If etc[23].x were
// 100, the open frame is 100 + 2 * 24 = 148. It falls back to 0 + 48 when the table is that short.
float chestOpenX() {
    const float closed = etc.size() > 23 ? etc[23].x : 0;
    return closed + static_cast<float>(kChestFrames - 1) * kChestFrameStep;
}

// Points 3 to 5 form the marker triangle and points 0 to 2 hold its rest position, so at least six
// points are required. The triangle rises one pixel every third frame and snaps back to the rest
// points whenever point 4 is above the shop's bottom edge.
void shopmarker(xblok& b) {
    if (b.v2s.size() < 6) return;
    if (IsWindowReady()) DrawTriangle(b.v2s[4], b.v2s[3], b.v2s[5], Fade(SKYBLUE, 0.8f));
    if (frames % 3 == 0)
        for (size_t k = 3; k <= 5; k++) b.v2s[k].y -= 1;
    if (b.v2s[4].y < b.rec.y + b.rec.height)
        for (size_t k = 3; k <= 5; k++) b.v2s[k] = b.v2s[k - 3];
}

// The black copy sits 4 px left and 4 px lower as a shadow. Touching only raises the exited flag;
// drawUpEtc builds the new level after the walk, so the list is not replaced while it is being
// walked.
void exitstep(size_t a) {
    xblok* b = at(a);
    if (!b) return;
    const int32_t w = MeasureText("exit", 20);
    const int32_t x = static_cast<int32_t>(b->rec.x + b->rec.width * 0.5f) - w / 2;
    const int32_t y = static_cast<int32_t>(b->rec.y);
    DrawText("exit", x - 3, y - 14, 20, BLACK);
    DrawText("exit", x + 1, y - 18, 20, calmCol());
    if (CheckCollisionRecs(b->rec, pl.crec)) {
        playsfx(15);
        exited = true;
    }
}

void cheststep(size_t a) {
    xblok* b = at(a);
    // Once the picture has reached the open frame the chest has no further behaviour.
    if (!b || b->img.x >= chestOpenX()) return;
    const bool near = CheckCollisionRecs(pl.arec, b->crec);
    // Opens only when a key is really used up.
    if (near && mods.key && !b->onoffswitch && usekey()) {
        playsfx(17);
        b->onoffswitch = true;
        makechestitem(static_cast<int64_t>(a));  // appends: b is stale from here
    } else if (near && !mods.key) {
        // txtT is counted down in drawUpEtc, so the "locked" text and its sound repeat at most
        // once every three seconds while the hero stays near.
        if (!b->onoffswitch && b->txtT == 0) {
            txtHere("locked", b->rec);
            b->txtT = 3 * fps;
            playsfx(25);
        }
    }
    // Looked up again because makechestitem may have moved the list.
    b = at(a);
    // The lid steps one frame every sixth frame and stops at the open picture, e.g. 100, 124, 148.
    if (b && b->onoffswitch && frames % 6 == 0) b->img.x = std::min(b->img.x + kChestFrameStep, chestOpenX());
}

void kindstep(size_t a) {
    // A hazard's own step does all its drawing and rules, so nothing below runs for it.
    if (drawUpHazard(static_cast<int64_t>(a))) return;
    xblok* b = at(a);
    if (!b) return;
    if (b->name == "powerupBlok") {
        drawBlok(*b, true, false, 4);
        return;
    }
    // Only kinds turned about their centre carry a drawing square.
    if (b->drec.width > 0) drawBlokDrec(*b, true, true, 4);
    else drawBlok(*b, true, true, 4);
    if (b->name == "exit") exitstep(a);
    else if (b->name == "chest") cheststep(a);
}

// The two-second timer stops touchstep pressing the switch again, because touchstep requires timer
// 0. The picture is compared field by field with the on picture etc[21]: a match becomes the off
// picture etc[22], and anything else becomes on. Types outside 1 to 6 only flip the picture.
void pressswitch(size_t a) {
    xblok* b = at(a);
    if (!b) return;
    playsfx(12);
    b->timer = 2 * fps;
    b->onoffswitch = !b->onoffswitch;
    const Rectangle on = etc.size() > 22 ? etc[21] : Rectangle{};
    const Rectangle off = etc.size() > 22 ? etc[22] : Rectangle{};
    const bool wasOn = b->img.x == on.x && b->img.y == on.y && b->img.width == on.width && b->img.height == on.height;
    b->img = wasOn ? off : on;
    switch (b->numType) {
        case 1: makeSwitchArrows(); break;
        case 2: night = !night; break;
        case 3:
            flipcam = !flipcam;
            cams();
            break;
        case 4:
            shader2on = !shader2on;
            shader3on = false;
            txtHere(shader2on ? "grey view on" : "grey view off", pl.rec);
            break;
        case 5:
            shader3on = !shader3on;
            shader2on = false;
            txtHere(shader3on ? "outline view on" : "outline view off", pl.rec);
            break;
        case 6:
            // One coin per press until the store is empty.
            if (b->numCoins > 0) {
                b->numCoins -= 1;
                txtAddCoin();
            }
            break;
        default: break;
    }
}

void touchstep(size_t a) {
    xblok* b = at(a);
    if (!b || !CheckCollisionRecs(pl.crec, b->rec)) return;
    if (b->name == "gem") {
        if (!b->onoff) return;
        b->onoff = false;
        // The jackpot text pays one of the gem's coins itself.
        pl.coins += b->numCoins - 1;
        txtAddCoinMulti();
    } else if (isitemname(b->name)) {
        collectInven(static_cast<int64_t>(a));
        // collectInven may append, so the object is fetched again before it is switched off.
        if ((b = at(a))) b->onoff = false;
    } else if (b->name == "switch" && b->timer == 0) {
        pressswitch(a);
    }
}

void shopentrance(size_t a) {
    xblok* b = at(a);
    // Entry uses crec2 and not rec. It is refused while the hero is escaping or while shopExitT is
    // still running.
    if (!b || b->name != "shop" || !CheckCollisionRecs(pl.crec, b->crec2)) return;
    if (pl.escape || shopExitT != 0) return;
    playsfx(16);
    // The return point is bsU2 below the shop's bottom edge.
    shopExitY = b->rec.y + b->rec.height + bsU2;
    shopon = true;
    pause = true;
}

// Sword blows only. The object must be live, the attack must be active and the attack square must
// overlap the object's rec.
void attackstep(size_t a) {
    xblok* b = at(a);
    if (!b || !b->onoff || !pl.atk || !CheckCollisionRecs(pl.atkrec, b->rec)) return;
    if (b->name == "oilbarrel") {
        makeFX(fxKindBurnOil, b->cnt);
        txtOilFire(b->rec);
        if ((b = at(a))) b->onoff = false;
        playsfx(10);
        playsfx(5);
    } else if (b->name == "powerupBlok") {
        if (mods.fireworks) {
            fireworksCnt = b->cnt;
            // The fireworks start from the block's centre, which is taken before the block is
            // destroyed.
            makeProjectile("fireworks");
        }
        destroyPowerupBlok(static_cast<int64_t>(a));
        // destroyPowerupBlok appends the item, so the block is fetched again before it is switched
        // off.
        if ((b = at(a))) b->onoff = false;
        playsfx(6);
    }
}

}  // namespace

bool isitemname(const std::string& name) { return itemkindindex(name) >= 0; }

void drawUpEtc() {
    bool tidy = false;
    // The bound is checked again on every pass, so objects appended during the walk are reached in
    // the same frame.
    for (size_t a = 0;; a++) {
        xblok* b = at(a);
        if (!b) break;
        if (!b->onoff) {
            tidy = true;
            continue;
        }
        if (b->timer > 0) b->timer--;
        if (b->txtT > 0) b->txtT--;
        if (b->name == "shop") shopmarker(*b);
        kindstep(a);
        touchstep(a);
        shopentrance(a);
        attackstep(a);
    }
    if (tidy)
        if (xroom* room = currentroom()) std::erase_if(room->etc, [](const xblok& o) { return !o.onoff; });

    if (exited) {
        pause = true;
        // Shapes need a window; tests walk the objects without one.
        if (IsWindowReady()) DrawRectangle(0, 0, scrW32, scrH32, BLACK);
        // The old room has already been tidied. exited is cleared after the build so the next
        // frame does not build again.
        makenewlevel();
        exited = false;
    }
}

}  // namespace qh
