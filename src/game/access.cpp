#include "game/access.hpp"

#include "game/helpers.hpp"
#include "game/state.hpp"
#include "rlgl.h"

namespace qh {

namespace {

// Loaded the first time an outline is drawn; none without a window.
Shader silhouette{};
bool silhouetteTried = false;

bool haveSilhouette() {
    if (!silhouetteTried && IsWindowReady()) {
        silhouetteTried = true;
        silhouette = LoadShader(nullptr, "shaders/silhouette.fs");
    }
    return silhouette.id != 0 && silhouette.id != rlGetShaderIdDefault();
}

void ring(Rectangle img, Rectangle dest, Vector2 ori, float ro, float d, Color col) {
    const Vector2 around[] = {{-d, 0}, {d, 0}, {0, -d}, {0, d}, {-d, -d}, {d, -d}, {-d, d}, {d, d}};
    for (const Vector2& o : around)
        DrawTexturePro(imgs, img, Rectangle{dest.x + o.x, dest.y + o.y, dest.width, dest.height}, ori, ro, col);
}

}  // namespace

Color calm(Color flicker, Color steady) { return reduceFlashing ? steady : flicker; }
Color calmCol() { return calm(picCol(), Color{90, 220, 120, 255}); }
float calmAlpha(float flicker, float steady) { return reduceFlashing ? steady : flicker; }

void drawOutline(Rectangle img, Rectangle dest, Vector2 ori, float ro) {
    // A bright line outside a dark one: one of the two stands out on any floor.
    if (haveSilhouette()) {
        BeginShaderMode(silhouette);
        ring(img, dest, ori, ro, 3, Color{255, 250, 200, 255});
        EndShaderMode();
    }
    ring(img, dest, ori, ro, 1.5f, BLACK);
}

}  // namespace qh
