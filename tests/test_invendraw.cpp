#include <gtest/gtest.h>

#include "items/invendraw.hpp"
#include "items/items.hpp"
#include "world_fixture.hpp"

namespace qh {

// Every kind that can be held (all but the teleport) stays on screen, inside
// the room's height and left of the room, without overlapping another, at
// every window height the zoom table knows.
TEST(InvenDraw, FullColumnStaysOnScreenAtEveryHeight) {
    const int64_t sizes[][2] = {{800, 600},   {1280, 720},  {1440, 900},  {1680, 1050}, {1920, 1080},
                                {1920, 1200}, {2560, 1440}, {3840, 2160}, {1024, 768},  {2560, 1600}};
    for (const auto& s : sizes) {
        freshWorldWithSprites(1, s[0], s[1]);
        cams();
        SCOPED_TRACE(std::to_string(s[0]) + "x" + std::to_string(s[1]));
        const int64_t held = itemKindCount - 1;
        for (int64_t i = 0; i < held; i++) {
            const Rectangle r = invenslot(i);
            EXPECT_GE(r.y, levY);
            EXPECT_LE(r.y + r.height, levY + levW) << "entry " << i;
            EXPECT_LE(r.x + r.width, levX) << "left of the room";
            const Vector2 tl = GetWorldToScreen2D(Vector2{r.x, r.y}, cam2);
            const Vector2 br = GetWorldToScreen2D(Vector2{r.x + r.width, r.y + r.height}, cam2);
            EXPECT_GE(tl.x, 0) << "entry " << i;
            EXPECT_GE(tl.y, 0) << "entry " << i;
            EXPECT_LE(br.x, scrWF32) << "entry " << i;
            EXPECT_LE(br.y, scrHF32) << "entry " << i;
            for (int64_t j = 0; j < i; j++) EXPECT_FALSE(CheckCollisionRecs(r, invenslot(j))) << i << " over " << j;
        }
    }
    // The first entries keep the single column's places.
    freshWorldWithSprites(1);
    EXPECT_FLOAT_EQ(invenslot(0).x, levX - 32);
    EXPECT_FLOAT_EQ(invenslot(0).y, levY + 8);
    EXPECT_FLOAT_EQ(invenslot(3).y, levY + 8 + 3 * 28);
    EXPECT_FLOAT_EQ(invenslot(3).width, 24);
}

TEST(InvenDraw, ClockText) {
    struct Case {
        int64_t m, s;
        const char* text;
    };
    const Case cases[] = {{0, 0, "00:00"}, {0, 7, "00:07"}, {9, 59, "09:59"}, {12, 30, "12:30"}, {100, 5, "100:05"}};
    for (const Case& c : cases) EXPECT_EQ(clocktext(c.m, c.s), c.text);
}

TEST(InvenDraw, CoinSpinsEverySixthFrame) {
    freshWorldWithSprites(1);
    const float xs[] = {1136, 1152, 1168, 1184, 1120, 1136};
    for (float x : xs) {
        for (int i = 0; i < 6; i++) {
            frames++;
            upcoinimg();
        }
        EXPECT_FLOAT_EQ(coin.x, x);
    }
}

}  // namespace qh
