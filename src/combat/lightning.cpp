/*
 * Runs two room-wide power-ups over shared state. makeChainLightning gathers enemy centres into
 * chainV2 and starts a timer. Once a frame, drawChainLight draws bolts between consecutive centres
 * and regathers the centres so the bolt follows the enemies; when the timer ends, it strikes every
 * living enemy once. makeairstrike places three planes in airstrikeV2 outside one side of the
 * room. drawUpAirStrike flies them across, ends the run once a wing passes the far side, and on
 * its bomb timer drops one bomb per plane into the room's objects.
 */
#include "combat/lightning.hpp"

#include "combat/effects.hpp"
#include "enemies/enemies.hpp"
#include "game/audio.hpp"
#include "game/helpers.hpp"
#include "game/state.hpp"

namespace qh {

namespace {

bool drawing() { return IsWindowReady(); }

// The centres of the room's living enemies. One that has not moved yet has no
// centre and stays out of the picture.
void collectchain() {
    chainV2.clear();
    const xroom* room = currentroom();
    if (!room) return;
    for (const xenemy& e : room->enemies)
        if (!e.off && e.cnt.x > levRecInner.x && e.cnt.y > levRecInner.y) chainV2.push_back(e.cnt);
}

void strike() {
    xroom* room = currentroom();
    if (!room) return;
    // Every living enemy, whatever its protection; the dead are not killed twice.
    for (size_t i = 0; i < room->enemies.size(); i++) {
        xenemy& e = room->enemies[i];
        if (e.off) continue;
        // hppause is set to fps / 2 on every struck enemy, whether it survives or is killed.
        e.hppause = fps / 2;
        e.hp -= 1;
        if (e.hp > 0) {
            playenemyhit();
        } else {
            addkill(static_cast<int64_t>(i));
            e.off = true;
            makeFX(fxKindEnemy, e.cnt);
        }
    }
}

xblok airbomb(Vector2 at) {
    xblok b;
    b.name = "airbomb";
    b.cnt = at;
    // The drawn square is bsU8 wide, while crec, the hit square, is half that; both are centred on
    // the drop point.
    b.rec = Rectangle{at.x - bsU4, at.y - bsU4, bsU8, bsU8};
    b.crec = Rectangle{at.x - bsU2, at.y - bsU2, bsU4, bsU4};
    b.img = airstrikeanim.recTL;
    b.color = WHITE;
    b.fade = 1;
    b.onoff = true;
    return b;
}

void salvo() {
    xroom* room = currentroom();
    if (!room) return;
    const bool vertical = airstrikeDir == 1 || airstrikeDir == 3;
    for (const Vector2& plane : airstrikeV2) {
        Vector2 at = plane;
        const float shift = rF32(-bsU4, bsU4);
        (vertical ? at.x : at.y) += shift;
        room->etc.push_back(airbomb(at));
    }
}

}  // namespace

void makeChainLightning() {
    chainV2.clear();
    const xroom* room = currentroom();
    // Counts every entry of the enemy list, dead ones too.
    if (!room || room->enemies.size() < 2) return;
    collectchain();
    // fps / 3 frames before the strike, e.g. 20 at 60 frames a second.
    chainLightTimer = fps / 3;
    chainLightOn = true;
    playsfx(11);
}

void drawChainLight() {
    const bool draw = drawing();
    // n centres give n - 1 bolts, each joining neighbours in list order.
    for (size_t a = 1; draw && a < chainV2.size(); a++) {
        const float thick = picF32(2, 12);
        const Color col = picCyan();
        const float alpha = picF32(0.2f, 0.5f);
        // Reduced: one steady, dim bolt instead of a flickering one; the chain still shows.
        if (reduceFlashing) DrawLineEx(chainV2[a], chainV2[a - 1], 4, Fade(Color{60, 200, 210, 255}, 0.25f));
        else DrawLineEx(chainV2[a], chainV2[a - 1], thick, Fade(col, alpha));
    }
    // Regathered after drawing, so enemies killed meanwhile drop out of the next frame's chain.
    collectchain();
    chainLightTimer -= 1;
    if (chainLightTimer <= 0) {
        strike();
        chainLightOn = false;
    }
}

void makeairstrike() {
    airstrikeV2.clear();
    airstrikeDir = rInt(1, 5);
    const Rectangle& in = levRecInner;
    const float r = static_cast<float>(rUnit());
    const float along = (airstrikeDir == 1 || airstrikeDir == 3) ? in.x : in.y;
    // r of 0 puts the lead bsU4 past the room's edge; r of 1 puts it bsU8 short of in.width beyond
    // that edge.
    const float p = along + bsU4 + r * (in.width - bsU8 - bsU4);
    switch (airstrikeDir) {
        case 1: {
            // The lead is at p, with the two wings bsU4 behind it and bsU4 to either side.
            airstrikeV2 = {{p, in.y - bsU4}, {p - bsU4, in.y - bsU8}, {p + bsU4, in.y - bsU8}};
            break;
        }
        case 2: {
            const float x = in.x + in.width + bsU4;
            airstrikeV2 = {{x, p}, {x + bsU4, p - bsU4}, {x + bsU4, p + bsU4}};
            break;
        }
        case 3: {
            const float y = in.y + in.width + bsU4;
            airstrikeV2 = {{p, y}, {p - bsU4, y + bsU4}, {p + bsU4, y + bsU4}};
            break;
        }
        default: {
            const float x = in.x - bsU4;
            airstrikeV2 = {{x, p}, {x - bsU4, p - bsU4}, {x - bsU4, p + bsU4}};
            break;
        }
    }
    // The first bomb comes after fps / 4 to 2 * fps frames.
    airstrikebombT = rI32(fps / 4, 2 * fps);
    airstrikeOn = true;
}

void drawUpAirStrike() {
    float ro = 0;
    Vector2 step{0, 0};
    switch (airstrikeDir) {
        // Every heading moves 7 pixels a frame; ro turns the plane sprite to face it.
        case 1: ro = 180; step = {0, 7}; break;
        case 2: ro = 270; step = {-7, 0}; break;
        case 3: ro = 0; step = {0, -7}; break;
        default: ro = 90; step = {7, 0}; break;
    }
    const bool draw = drawing() && etc.size() > 48;
    for (Vector2& plane : airstrikeV2) {
        if (draw)
            DrawTexturePro(imgs, etc[48], Rectangle{plane.x, plane.y, bsU2, bsU2}, Vector2{bsU, bsU}, ro, WHITE);
        plane.x += step.x;
        plane.y += step.y;
    }
    if (airstrikeV2.size() > 1) {
        const Vector2 wing = airstrikeV2[1];
        bool gone = false;
        switch (airstrikeDir) {
            case 1: gone = wing.y > levRec.y + levRec.width; break;
            case 2: gone = wing.x < levRec.x - bsU2; break;
            case 3: gone = wing.y < levRec.y - bsU2; break;
            default: gone = wing.x > levRec.x + levRec.width; break;
        }
        if (gone) airstrikeOn = false;
    } else {
        airstrikeOn = false;
    }

    const int32_t before = airstrikebombT;
    airstrikebombT -= 1;
    // Only the lead decides: the wings' bombs may fall just outside.
    if (before <= 1 && !airstrikeV2.empty() && CheckCollisionPointRec(airstrikeV2[0], levRecInner)) {
        salvo();
        airstrikebombT = rI32(fps / 4, 2 * fps);
    }
}

}  // namespace qh
