#include "game/access.hpp"

#include "game/state.hpp"

namespace qh {

Color calm(Color flicker, Color steady) { return reduceFlashing ? steady : flicker; }

void drawOutline(Rectangle img, Rectangle dest, Vector2 ori, float ro) {
    constexpr float d = 2;
    const Vector2 around[] = {{-d, 0}, {d, 0}, {0, -d}, {0, d}, {-d, -d}, {d, -d}, {-d, d}, {d, d}};
    for (const Vector2& o : around)
        DrawTexturePro(imgs, img, Rectangle{dest.x + o.x, dest.y + o.y, dest.width, dest.height}, ori, ro, BLACK);
}

}  // namespace qh
