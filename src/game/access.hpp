// What the accessibility options change in the picture. Neither draws a
// number from the world's generator, so the world runs alike with them on or off.
#pragma once

#include "raylib.h"

namespace qh {

// With "reduce flashing" on, a steady colour in place of one that changes
// every frame. The flickering colour is still drawn by the caller, so the
// world's numbers run alike either way.
Color calm(Color flicker, Color steady);
// The menus' and signs' blinking colour, or a steady green.
Color calmCol();
// A random strength, or its middle.
float calmAlpha(float flicker, float steady);

// "high-contrast hero": the atlas picture's silhouette in black around where
// it will be drawn, so the figure stands clear of a busy floor. Draw it first.
void drawOutline(Rectangle img, Rectangle dest, Vector2 ori, float ro);

}  // namespace qh
