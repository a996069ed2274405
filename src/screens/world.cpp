#include "screens/world.hpp"

#include "game/helpers.hpp"
#include "combat/effects.hpp"
#include "combat/enemyproj.hpp"
#include "combat/lightning.hpp"
#include "combat/projectiles.hpp"
#include "enemies/bosses.hpp"
#include "enemies/enemies.hpp"
#include "game/state.hpp"
#include "items/invendraw.hpp"
#include "items/shop.hpp"
#include "objects/blokdraw.hpp"
#include "objects/etc.hpp"
#include "objects/mario.hpp"
#include "player/damage.hpp"
#include "player/playerdraw.hpp"
#include "screens/besttimes.hpp"
#include "screens/flow.hpp"
#include "screens/options.hpp"

namespace qh {

namespace {

constexpr float kTextFadeStep = 0.02f;
constexpr int kGrainSpecks = 100;

// Floor spikes flicker red and step through their strip every third frame.
void drawspikes(xroom& room) {
    const bool pic = pictureOn();
    for (xblok& s : room.spikes) {
        if (pic) {
            DrawTexturePro(imgs, s.img, Rectangle{s.rec.x - 5, s.rec.y + 5, s.rec.width, s.rec.height}, Vector2{0, 0},
                           0, Fade(BLACK, 0.8f));
            DrawTexturePro(imgs, s.img, s.rec, Vector2{0, 0}, 0, picRed());
        }
        if (frames % 3 == 0) upspikeimg(s.img);
        // The player's own protection time limits how often this hurts.
        if (CheckCollisionRecs(pl.crec, s.rec)) hitPL(0, 2);
    }
}

}  // namespace

void upgametxt() {
    bool anyOff = false;
    for (xtxt& t : gametxt) {
        if (!t.onoff) {
            anyOff = true;
            continue;
        }
        t.fade -= kTextFadeStep;
        t.y -= 1;
        if (t.fade <= 0) {
            t.onoff = false;
            anyOff = true;
        }
    }
    if (anyOff) removeDead(gametxt, [](const xtxt& t) { return !t.onoff; });
}

void drawgametxt() {
    for (const xtxt& t : gametxt)
        if (t.onoff && pictureOn()) DrawText(t.txt.c_str(), t.x, t.y, 20, Fade(t.col, t.fade));
    upgametxt();
}

void upsnow() {
    bool anyOff = false;
    for (ximg& f : snow) {
        if (f.off) continue;
        f.ro += 2;
        f.rec.y += 2;
        if (f.rec.y > scrHF32) {
            f.off = true;
            anyOff = true;
        }
    }
    if (anyOff) removeDead(snow, [](const ximg& f) { return f.off; });
}

void drawsnow() {
    for (const ximg& f : snow)
        if (!f.off && pictureOn()) DrawTexturePro(imgs, f.img, f.rec, f.ori, f.ro, Fade(f.col, f.fade));
    upsnow();
}

void upspikeimg(Rectangle& img) {
    img.x += spikes.W;
    if (img.x >= spikes.xl + spikes.frames * spikes.W) img.x = spikes.xl;
}

void drawgrain() {
    for (int i = 0; i < kGrainSpecks; i++) {
        const float x = levX - bsU6 + picF32(0, levW + bsU12);
        const float y = levY + picF32(0, levW);
        const float s = picF32(1, 3);
        DrawRectangleRec(Rectangle{x, y, s, s}, BLACK);
    }
}

bool screenshown() {
    // As drawscreens decides; the bonus game waits for the intro unseen.
    return optionson || timeson || shopon || (marioon && !intro) || endgame || nextlevelscreen || died;
}

void drawscreens() {
    if (optionson) {
        drawOptions();
    } else if (timeson) {
        drawTimes();
    } else if (shopon) {
        drawShop();
    } else if (marioon) {
        // A bonus game handed over before play begins waits for the intro.
        if (!intro) drawUpMario();
    } else if (endgame) {
        drawEndGame();
    } else if (nextlevelscreen) {
        drawnextlevelscreen();
    } else if (died) {
        drawDied();
    }
}

void drawcam() {
    // At most one world-space screen (options, best times, shop, bonus game,
    // victory, next level, death, in that order of precedence) is drawn here
    // first; each joins as it is built. They pause the game while open.
    upcursor();
    drawscreens();
    const bool pic = pictureOn();
    if (!pause && currentroom()) {
        // The families update as they draw, so this order is the order of
        // the game's rules within a frame; without a picture they skip the
        // drawing only. The room is looked up afresh at each step: taking
        // the exit builds a new level in the middle.
        if (pic) for (const xblok& b : currentroom()->floor) drawBlok(b, false, false, 0);
        drawspikes(*currentroom());
        if (pic) for (const xblok& b : currentroom()->walls) drawBlok(b, false, false, 0);
        if (pic) for (const xblok& b : currentroom()->innerBloks) drawBlok(b, false, true, 4);
        if (!enProj.empty()) drawUpEnProj();
        if (!fx.empty()) drawupfx();
        if (currentroom() && !currentroom()->etc.empty()) drawUpEtc();
        if (!plProj.empty()) drawUpPlayerProj();
        if (chainLightOn) drawChainLight();
        if (currentroom() && !currentroom()->enemies.empty()) drawUpEnemies();
        // Not in the frame the exit builds the final room: its clock starts with play.
        if (levelnum == 6 && !pause) drawUpBoss();
        if (pic && currentroom())
            for (const xblok& b : currentroom()->movBloks) drawBlok(b, true, false, 0);
        drawPlayer();
        drawgametxt();
        if (airstrikeOn) drawUpAirStrike();
        drawsnow();
        if (pic && !inven.empty()) drawInven();
        drawPlayerInfo();
    } else if (pic && resumeT > 0 && !screenshown() && currentroom()) {
        // A continued run's countdown: its room as it was left, a still
        // picture drawn without stepping anything.
        const xroom& r = *currentroom();
        for (const xblok& b : r.floor) drawBlok(b, false, false, 0);
        for (const xblok& b : r.walls) drawBlok(b, false, false, 0);
        for (const xblok& b : r.innerBloks) drawBlok(b, false, false, 0);
        for (const xblok& b : r.etc) drawBlok(b, false, false, 0);
        for (const xblok& b : r.movBloks) drawBlok(b, true, false, 0);
        for (const xenemy& e : r.enemies)
            if (!e.off) DrawTexturePro(imgs, e.img, e.rec, Vector2{0, 0}, 0, WHITE);
        DrawTexturePro(imgs, pl.img, pl.rec, Vector2{0, 0}, 0, WHITE);
        DrawRectangle(0, 0, scrW32, scrH32, Fade(BLACK, 0.4f));
    }
    if (pic && artifactson) drawgrain();
}

}  // namespace qh
