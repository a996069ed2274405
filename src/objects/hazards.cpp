#include "objects/hazards.hpp"

#include "combat/enemyproj.hpp"
#include "dungeon/traps.hpp"
#include "game/audio.hpp"
#include "game/helpers.hpp"
#include "game/state.hpp"
#include "objects/blokdraw.hpp"
#include "player/damage.hpp"
#include "player/player.hpp"

namespace qh {

namespace {

// Strips wrap one frame late: the frame at xl + W * frames is still shown.
void advance(Rectangle& img, const xanim& a) {
    img.x += a.W;
    if (img.x > a.xl + a.W * a.frames) img.x = a.xl;
}

bool soundPlaying(size_t i) { return i < sfx.size() && IsAudioDeviceReady() && IsSoundPlaying(sfx[i]); }

// A trail that fades out at `step` per frame and is then switched off.
void fadeOut(xblok& b, float step) {
    b.fade -= step;
    if (b.fade <= 0) b.onoff = false;
}

xblok& obj(int64_t a) { return level[static_cast<size_t>(roomNum)].etc[static_cast<size_t>(a)]; }

void upturret(int64_t a) {
    xblok& b = obj(a);
    drawBlokDrec(b, true, false, 0);
    b.ro += 1;
    if (b.timer <= 0) {
        b.timer = fps * rI32(1, 3);
        makeProjectileEnemy(1, b.cnt);
    }
}

void upspring(int64_t a) {
    xblok& b = obj(a);
    drawBlokDrec(b, false, true, 4);
    if (CheckCollisionRecs(pl.crec, b.crec) && b.timer == 0) {
        b.timer = 3 * fps;
        b.onoffswitch = true;
        pl.slide = true;
        pl.slideT = fps / 2;
        pl.slideDIR = b.slideDIR;
        playsfx(3);
    }
    if (frames % 4 != 0) return;
    if (b.onoffswitch) {
        advance(b.img, spring);
        if (b.img.x == spring.xl) b.onoffswitch = false;
    } else if (b.img.x > spring.xl) {
        b.img.x -= spring.W;
        if (b.img.x < spring.xl) b.img.x = spring.xl;
    }
}

void upgastrap(int64_t a) {
    drawBlokDrec(obj(a), false, true, 4);
    obj(a).ro += 1;
    if (CheckCollisionRecs(pl.crec, obj(a).rec) && obj(a).timer == 0) {
        obj(a).timer = 3 * fps;
        // Appends to this very list: no reference may be held across it.
        makegascloud(obj(a).cnt);
        playsfx(20);
    }
}

void upgascloud(int64_t a) {
    xblok& b = obj(a);
    const Rectangle pic = etc.size() > 58 ? etc[58] : b.img;
    const float r = static_cast<float>(picUnit());
    // fade is 1 for most of its life and thins the cloud out at the end.
    DrawTexturePro(imgs, pic, b.drec, b.ori, b.ro, Fade(picGreen(), (0.3f + 0.5f * r) * b.fade));
    if (CheckCollisionRecs(pl.crec, b.crec) && poisonPL()) playsfx(23);
    // A wavering haze around the body.
    DrawTexturePro(imgs, pic, picBlurRec(b.drec, 5), b.ori, b.ro, Fade(picGreen(), (0.1f + 0.2f * r) * b.fade));
    DrawTexturePro(imgs, pic, picBlurRec(b.drec, 7), b.ori, b.ro, Fade(picGreen(), (0.1f + 0.2f * r) * b.fade));
    b.ro += 5;
    if (b.timer == 0) fadeOut(b, 1.0f / static_cast<float>(fps * kGasCloudFadeSecs));
    if (checknextmoveV2innerRec(b.cnt, b.velX, b.velY)) {
        for (Rectangle* rr : {&b.rec, &b.drec, &b.crec}) {
            rr->x += b.velX;
            rr->y += b.velY;
        }
        b.cnt.x += b.velX;
        b.cnt.y += b.velY;
    } else {
        b.velX = static_cast<float>(-static_cast<double>(b.vel) + rUnit() * 2.0 * b.vel);
        b.velY = static_cast<float>(-static_cast<double>(b.vel) + rUnit() * 2.0 * b.vel);
    }
}

void uptrail(int64_t a) {
    xblok& b = obj(a);
    drawBlok(b, false, true, 7);
    fadeOut(b, 0.005f);
    if (b.name == "slimetrail" && CheckCollisionRecs(pl.crec, b.crec)) poisonPL();
}

void upfootprints(int64_t a) {
    xblok& b = obj(a);
    drawBlokDrec(b, false, true, 4);
    fadeOut(b, 0.01f);
}

void upblades(int64_t a) {
    drawBlok(obj(a), true, true, 4);
    if (frames % 2 == 0) advance(obj(a).img, blades);
    const xblok now = obj(a);
    // May break a barrel or a power-up block, which appends to this list.
    if (checkNextMove(now.rec, now.velX, now.velY, true)) {
        xblok& b = obj(a);
        b.rec.x += b.velX;
        b.rec.y += b.velY;
        b.cnt = Vector2{b.rec.x + b.rec.width / 2, b.rec.y + b.rec.width / 2};
    } else {
        // Each component turns somewhere between its opposite and itself, so
        // a bounce never speeds a blade up; and it never slows below its
        // least speed, or most blades would stall within a minute.
        xblok& b = obj(a);
        b.velX = bladecomponent(static_cast<float>(-b.velX + rUnit() * 2.0 * b.velX), b.vel);
        b.velY = bladecomponent(static_cast<float>(-b.velY + rUnit() * 2.0 * b.velY), b.vel);
    }
    if (CheckCollisionRecs(pl.crec, obj(a).rec)) {
        if (!soundPlaying(30)) playsfx(30);
        hitPL(0, 2);
    }
}

void upspear(int64_t a) {
    drawBlokDrec(obj(a), false, true, 4);
    if (CheckCollisionRecs(pl.crec, obj(a).crec)) {
        hitPL(0, 2);
        if (frames % 4 == 0) {
            if (obj(a).img.x == spear.xl) playsfx(26);
            advance(obj(a).img, spear);
        }
    } else if (frames % 4 == 0 && obj(a).img.x != spear.xl) {
        obj(a).img.x -= spear.W;
    }
}

void upflametrail(int64_t a) {
    xblok& b = obj(a);
    drawBlok(b, false, true, 4);
    if (frames % 3 == 0) advance(b.img, firetrailanim);
    fadeOut(b, 0.005f);
}

void upairbomb(int64_t a) {
    xblok& b = obj(a);
    drawBlok(b, false, true, 4);
    if (frames % 5 == 0) {
        if (b.img.x == airstrikeanim.xl) playsfx(28);
        advance(b.img, airstrikeanim);
    }
    fadeOut(b, 0.03f);
}

}  // namespace

bool drawUpHazard(int64_t a) {
    const xroom* room = currentroom();
    if (!room || a < 0 || a >= static_cast<int64_t>(room->etc.size())) return false;
    const std::string& n = room->etc[static_cast<size_t>(a)].name;
    if (n == "turret") upturret(a);
    else if (n == "spring") upspring(a);
    else if (n == "gascloudtrap") upgastrap(a);
    else if (n == "gascloud") upgascloud(a);
    else if (n == "slimetrail" || n == "playerblood") uptrail(a);
    else if (n == "footprints") upfootprints(a);
    else if (n == "blades") upblades(a);
    else if (n == "spear") upspear(a);
    else if (n == "flamefiretrail") upflametrail(a);
    else if (n == "airbomb") upairbomb(a);
    else return false;
    return true;
}

}  // namespace qh
