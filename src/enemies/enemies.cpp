#include "enemies/enemies.hpp"
#include "game/access.hpp"

#include <algorithm>

#include "combat/effects.hpp"
#include "combat/lightning.hpp"
#include "enemies/movement.hpp"
#include "game/audio.hpp"
#include "game/helpers.hpp"
#include "player/damage.hpp"

namespace qh {

namespace {

constexpr size_t kKillSfx = 7;

void hitSound() { playenemyhit(); }

// One strip step: a strip has frameNum + 1 frames of width w from firstX.
void advance(float& x, float firstX, int64_t frameNum, float w) {
    if (x < firstX + static_cast<float>(frameNum) * w) x += w;
    else x = firstX;
}

void animate(xenemy& e) {
    if (e.name == "bat") {
        if (frames % 8 == 0) advance(e.img.x, e.xImg, e.frameNum, e.img.width);
    } else if (e.name == "spikehog") {
        if (frames % 4 == 0) advance(e.img.x, e.xImg, e.frameNum, e.img.width);
    } else if (e.name == "ghost" || e.name == "slime" || e.name == "rock" || e.name == "mushroom") {
        const int64_t every = e.name == "mushroom" ? 3 : 4;
        if (frames % every == 0) {
            advance(e.imgr.x, e.xImg2, e.frameNum, e.imgr.width);
            advance(e.imgl.x, e.xImg, e.frameNum, e.imgl.width);
        }
        e.img = e.velX > 0 ? e.imgr : e.imgl;
    } else if (e.name == "rabbit1") {
        if (frames % 8 == 0) advance(e.img.x, rabbit1.xl, static_cast<int64_t>(rabbit1.frames), rabbit1.W);
        // Rows of the bunny strip: down, up, right, left.
        int64_t row = 0;
        if (e.direc == 1) row = 1;
        else if (e.direc == 2) row = 2;
        else if (e.direc == 4) row = 3;
        e.img.y = rabbit1.yt + static_cast<float>(row) * rabbit1.W;
    }
}

void drawHealthBar(const xenemy& e) {
    const float x0 = e.rec.x + e.rec.width / 2 - static_cast<float>(e.hpmax) * 5 / 2;
    const float y = e.rec.y + e.rec.height + 5;
    for (int64_t i = 0; i < e.hpmax; i++) DrawRectangleLinesEx({x0 + i * 5.0f, y, 4, 4}, 1, WHITE);
    for (int64_t i = 0; i < e.hp && i < e.hpmax; i++) DrawRectangleRec({x0 + i * 5.0f, y, 4, 4}, RED);
}

// The sword: half a second of protection per hit, the kill at 0 hit points.
void swordHit(int64_t num) {
    xenemy& e = roomEnemies()[static_cast<size_t>(num)];
    // An enemy an air bomb killed earlier in this frame is not killed twice.
    if (e.off || !pl.atk || e.hppause != 0 || !CheckCollisionRecs(pl.atkrec, e.rec)) return;
    e.hppause = fps / 2;
    e.hp -= pl.atkDMG;
    if (e.hp > 0) {
        hitSound();
    } else {
        addkill(num);
        e.off = true;
        makeFX(fxKindEnemy, e.cnt);
    }
    // One chance per swing, on the first enemy it hurts (a kill counts too).
    if (mods.chainlightning && !chainLightingSwingOnOff) {
        chainLightingSwingOnOff = true;
        if (rInt(1, 7) > 2) makeChainLightning();
    }
}

}  // namespace

void addkill(int64_t num) {
    (void)num;  // every kind dies with the same sound
    playsfx(kKillSfx);
}

void enemyOnePointHit(int64_t num) {
    xenemy& e = roomEnemies()[static_cast<size_t>(num)];
    // A dead enemy is not hit again by a second contact in the same step.
    if (e.off) return;
    e.hppause = fps / 2;
    e.hp -= 1;
    if (e.hp > 0) {
        hitSound();
    } else {
        addkill(num);
        e.off = true;
        makeFX(fxKindEnemy, e.cnt);
    }
}

void drawUpEnemies() {
    if (roomNum < 0 || roomNum >= static_cast<int64_t>(level.size())) return;
    // The rules run without a window too (tests); only the drawing needs one.
    const bool draw = IsWindowReady();
    bool clear = false;
    // Rocks split off during the pass start moving with the next one.
    const size_t n = roomEnemies().size();
    for (size_t a = 0; a < n; a++) {
        const int64_t num = static_cast<int64_t>(a);
        {
            xenemy& e = roomEnemies()[a];
            if (e.off) {
                clear = true;
                continue;
            }
            if (e.T1 > 0) e.T1--;
            if (e.hppause > 0) e.hppause--;

            if (pl.hppause == 0 && CheckCollisionRecs(pl.crec, e.crec)) hitPL(0, 2);

            // A protected enemy flickers in random colours.
            const Color tint = e.hppause > 0 ? Fade(calm(picCol(), Color{230, 120, 120, 255}), e.fade) : Fade(e.col, e.fade);
            const Color anchorTint = anchorT > 0 ? picCyan() : WHITE;
            if (draw) {
                DrawTexturePro(imgs, e.img, {e.rec.x - 5, e.rec.y + 5, e.rec.width, e.rec.height}, e.ori, e.ro,
                               Fade(BLACK, 0.8f));
                if (highContrast) drawOutline(e.img, e.rec, e.ori, e.ro);
                DrawTexturePro(imgs, e.img, e.rec, e.ori, e.ro, tint);
                if (anchorT > 0 && etc.size() > 39) {
                    const float cx = e.crec.x + e.crec.width / 2;
                    const float cy = e.crec.y + e.crec.height / 2 - bsU2;
                    DrawTexturePro(imgs, etc[39], {cx - bsU / 2, cy - bsU / 2, bsU, bsU}, {0, 0}, 0, anchorTint);
                }
            }
            animate(e);
            if (draw && hpBarsOn) drawHealthBar(e);
        }
        if (anchorT == 0) moveenemy(num);
        swordHit(num);
    }
    if (clear) std::erase_if(roomEnemies(), [](const xenemy& e) { return e.off; });
}

}  // namespace qh
