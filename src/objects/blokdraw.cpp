/*
 * Draws a block record from the shared sprite sheet in up to three passes. The passes are an
 * optional black shadow shifted down and left, the sprite at its own fade, and an optional blur
 * copy at a random offset and low random alpha. drawBlok places the sprite by rec with its
 * top-left corner, and adds a flickering glow under candles. drawBlokDrec places it by drec and
 * rotates it about the centre.
 */
#include "objects/blokdraw.hpp"

#include "game/helpers.hpp"

namespace qh {

namespace {

// The shadow sits 5 pixels left of and 5 below the sprite.
constexpr float kShadowX = -5, kShadowY = 5;

Rectangle moved(Rectangle r, float dx, float dy) { return Rectangle{r.x + dx, r.y + dy, r.width, r.height}; }

float jitter(float d) { return picF32(-d, d); }

// The blur copy's alpha is 0.05 plus 0.15 times picUnit(), drawn anew on every call.
float blurAlpha() { return static_cast<float>(0.05 + 0.15 * picUnit()); }

}  // namespace

void drawBlok(xblok blok, bool shadow, bool blur, float blurDist) {
    const Vector2 o{0, 0};
    if (shadow) DrawTexturePro(imgs, blok.img, moved(blok.rec, kShadowX, kShadowY), o, blok.ro, Fade(BLACK, 0.8f));
    // The glow is drawn before the sprite, so the candle is painted over it.
    if (blok.name == "candle") {
        // Radius, colour and strength change every frame, so the glow flickers.
        const float radius = picF32(bsU3, bsU5);
        const float alpha = static_cast<float>(0.05 + 0.25 * picUnit());
        const Color glow = Fade(picYellow(), alpha);
        // The shape needs a window; the numbers are the picture's own.
        if (IsWindowReady())
            DrawCircleGradient(Vector2{static_cast<float>(static_cast<int>(blok.cnt.x)),
                                       static_cast<float>(static_cast<int>(blok.cnt.y))},
                               radius, glow, BLANK);
    }
    DrawTexturePro(imgs, blok.img, blok.rec, o, blok.ro, Fade(blok.color, blok.fade));
    if (blur) {
        // Skulls and candles shake half as far; for example, a blurDist of 4 gives offsets between
        // -2 and 2.
        const float d = (blok.name == "skull" || blok.name == "candle") ? blurDist / 2 : blurDist;
        const float dx = jitter(d), dy = jitter(d);
        DrawTexturePro(imgs, blok.img, moved(blok.rec, -dx, -dy), o, blok.ro, Fade(blok.color, blurAlpha()));
    }
}

void drawBlokDrec(xblok blok, bool shadow, bool blur, float blurDist) {
    // With the origin at half the size, ro turns the sprite about its centre, and drec's x and y
    // mark where that centre lands.
    const Vector2 o{blok.drec.width / 2, blok.drec.height / 2};
    if (shadow) DrawTexturePro(imgs, blok.img, moved(blok.drec, kShadowX, kShadowY), o, blok.ro, Fade(BLACK, 0.8f));
    DrawTexturePro(imgs, blok.img, blok.drec, o, blok.ro, Fade(blok.color, blok.fade));
    if (blur) {
        const float dx = jitter(blurDist), dy = jitter(blurDist);
        DrawTexturePro(imgs, blok.img, moved(blok.drec, -dx, -dy), o, blok.ro, Fade(blok.color, blurAlpha()));
    }
}

}  // namespace qh
