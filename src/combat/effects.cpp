/*
 * Spawns and runs the short-lived effects kept in fx. makeFX appends by kind: twenty drifting
 * pieces for block debris or an enemy's death, or burning spots placed by makeWoodFires or
 * makeOilFires. Once a frame, drawupfx draws, moves and fades each particle, animates each fire
 * along the burn strip and hurts the player on contact. It also counts every effect's timer down
 * and erases those switched off in one sweep at the end. makefxinitial is separate: it fills the
 * rain drops and scan-line rows.
 */
#include "combat/effects.hpp"

#include <algorithm>

#include "game/helpers.hpp"
#include "player/damage.hpp"

namespace qh {

namespace {

Rectangle squareAt(Vector2 centre, float side) {
    return {centre.x - side / 2, centre.y - side / 2, side, side};
}

// Every effect starts switched on; drawupfx turns it off when its timer reaches zero.
xfx newEffect(const char* name, Vector2 cnt, int32_t timer) {
    xfx e;
    e.name = name;
    e.onoff = true;
    e.timer = timer;
    e.cnt = cnt;
    return e;
}

// start is kept as cnt while the drawn square sits at `at`; each fire lasts fps * 4 frames with
// its own orange and fade.
void addFire(const char* name, Vector2 start, Vector2 at) {
    xfx f = newEffect(name, start, fps * 4);
    f.rec = squareAt(at, bsU2);
    f.img = burn.recTL;
    f.col = ranOrange();
    f.fade = rF32(0.7f, 1.1f);
    fx.push_back(f);
}

// The eight neighbours of a grid point, one step away on each axis at most.
constexpr int kNeighbours[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};

void makeWoodFires(Vector2 cnt) {
    const int64_t n = rInt(1, 4);
    // at is not reset between fires, so each walk starts where the last fire stopped and the fires
    // trail away from the barrel.
    Vector2 at = cnt;
    for (int64_t i = 0; i < n; i++) {
        // Walk until the fire would stand inside the room; a walk that never
        // gets in still lays its fire where it stopped.
        int steps = 0;
        do {
            const auto& d = kNeighbours[rInt(0, 8)];
            at.x += d[0] * bsU2;
            at.y += d[1] * bsU2;
            steps++;
        } while (!CheckCollisionPointRec(at, levRecInner) && steps < 21);
        addFire("fxBurnWoodBarrel", cnt, at);
    }
}

// Each of the 32 candidate spots gets its own coin flip and must lie in the inner room, so an
// inner-ring spot can get two fires, one from each pass.
void makeOilFires(Vector2 cnt) {
    // The 3 x 3 ring first, then the 5 x 5 ring (which includes the inner
    // ring again), row by row from the top left, centre left out.
    for (int radius : {1, 2}) {
        for (int dy = -radius; dy <= radius; dy++) {
            for (int dx = -radius; dx <= radius; dx++) {
                if (dx == 0 && dy == 0) continue;
                const Vector2 at{cnt.x + dx * bsU2, cnt.y + dy * bsU2};
                const bool coin = flipcoin();
                if (coin && CheckCollisionPointRec(at, levRecInner)) addFire("fxBurnOilBarrel", cnt, at);
            }
        }
    }
}

bool isFire(const xfx& e) { return e.name == "fxBurnOilBarrel" || e.name == "fxBurnWoodBarrel"; }

}  // namespace

void makefxinitial() {
    // Drops start above the screen, between -scrHF32 and -bsU, each a square of side 2 to 5.
    for (int i = 0; i < 300; i++) {
        const float side = picF32(2, 5);
        const float x = picF32(0, scrWF32);
        const float y = picF32(-scrHF32, -bsU);
        rain.push_back({x, y, side, side});
    }
    // One row every 3 pixels from y = -2; for a 720-pixel screen that is -2, 1, ..., 718, which
    // makes 241 rows.
    for (float y = -2; y < scrHF32 + 1; y += 3) scanlinev2.push_back({0, y});
}

void makeFX(int64_t numType, Vector2 cnt) {
    switch (numType) {
    case fxKindBarrel: {
        xfx e = newEffect("fxBarrel", cnt, fps * 2);
        for (int i = 0; i < 20; i++) {
            xrec p;
            p.rec = {cnt.x, cnt.y, bsU / 2, bsU / 2};
            p.col = BROWN;
            p.fade = 0.8f;
            p.velX = rF32(-bsU, bsU);
            p.velY = rF32(-bsU, bsU);
            e.recs.push_back(p);
        }
        fx.push_back(std::move(e));
        break;
    }
    case fxKindEnemy: {
        xfx e = newEffect("fxEnemy", cnt, fps * 2);
        for (int i = 0; i < 20; i++) {
            xrec p;
            p.rec = squareAt(cnt, rF32(bsU, bsU3));
            p.col = ranRed();
            p.fade = rF32(0.7f, 1.1f);
            p.velX = rF32(-bsU, bsU);
            p.velY = rF32(-bsU, bsU);
            e.recs.push_back(p);
        }
        fx.push_back(std::move(e));
        break;
    }
    case fxKindBurnWood:
        makeWoodFires(cnt);
        break;
    case fxKindBurnOil:
        makeOilFires(cnt);
        break;
    default:
        break;
    }
}

void drawupfx() {
    // The rules run without a window too (tests); only the drawing needs one.
    const bool draw = IsWindowReady();
    bool clear = false;
    for (size_t a = 0; a < fx.size(); a++) {
        xfx& e = fx[a];
        if (e.name == "fxEnemy") {
            for (xrec& p : e.recs) {
                if (draw)
                    DrawCircleV({p.rec.x + p.rec.width / 2, p.rec.y + p.rec.height / 2}, p.rec.width / 2,
                                Fade(p.col, p.fade));
                p.rec.x += p.velX;
                p.rec.y += p.velY;
                p.fade -= 0.05f;
                p.rec.width += 0.1f;
                p.rec.height += 0.1f;
            }
        } else if (e.name == "fxBarrel") {
            for (xrec& p : e.recs) {
                if (draw) DrawRectangleRec(p.rec, Fade(p.col, p.fade));
                p.rec.x += p.velX;
                p.rec.y += p.velY;
                // Debris starts at fade 0.8, so at 0.05 a frame it is gone after 16 frames while
                // shrinking by the same step.
                p.fade -= 0.05f;
                p.rec.width -= 0.05f;
                p.rec.height -= 0.05f;
            }
        } else if (isFire(e)) {
            // Colour, the blurred copy's rectangle and its fade are picked anew each frame, so the
            // fire flickers.
            const Color c = picOrange();
            const Rectangle blur = picBlurRec(e.rec, 4);
            const float blurFade = picF32(0.2f, 0.5f);
            if (draw) {
                DrawTexturePro(imgs, e.img, e.rec, {0, 0}, 0, c);
                DrawTexturePro(imgs, e.img, blur, {0, 0}, 0, Fade(c, blurFade));
            }
            if (frames % 3 == 0) {
                e.img.x += 17;
                // The strip is burn.frames cells of 17 pixels from burn.xl, stepped every third
                // frame.
                if (e.img.x >= burn.xl + burn.frames * 17) e.img.x = burn.xl;
            }
            // Checked on every frame of overlap, not only on entry.
            if (CheckCollisionRecs(pl.crec, e.rec)) hitPL(0, 2);
        }
        // An effect is still drawn on the frame its timer runs out and is flagged for removal on
        // the next, so a timer of 120 shows for 121 frames.
        if (e.onoff) {
            e.timer--;
            if (e.timer <= 0) e.onoff = false;
        } else {
            clear = true;
        }
    }
    // Runs only when something ended; erase_if keeps the rest in order.
    if (clear) std::erase_if(fx, [](const xfx& e) { return !e.onoff; });
}

}  // namespace qh
