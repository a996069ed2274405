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

namespace qh {

namespace {
// Text width as the built-in font gives it, near enough: a size-wide cell
// for every two characters plus the spacing.
int32_t roughWidth(const std::string& t, int32_t size) {
    return static_cast<int32_t>(t.size()) * (size / 2 + size / 10);
}
}  // namespace

// The inventory view: text no smaller than the HUD's figures (its clock and
// coins, txU3), every line inside the area given, none over another, and what
// does not fit goes on a further page, never lost.
TEST(InvenDraw, DetailIsReadableInsideItsAreaAndPaged) {
    freshWorldWithSprites(1);
    const std::vector<std::string> names = {"health potion", "throwing axe", "bounce",   "key",     "apple",
                                            "medi kit",      "wallet",       "map",      "fireball", "firetrail",
                                            "invisible",     "coffee",       "orbital",  "recharge", "anchor",
                                            "peace",         "fireworks",    "umbrella", "armor",    "health ring"};
    for (const std::string& n : names) {
        xblok it;
        ASSERT_TRUE(makeitembyname(n, cnt, it)) << n;
        it.numof = 1;
        inven.push_back(it);
    }
    EXPECT_GE(invendetailsize(), txU3);
    const Rectangle areas[] = {{0, 0, 1000, 700}, {100, 50, 600, 450}, {0, 0, 1280, 660}};
    for (const Rectangle& area : areas) {
        SCOPED_TRACE(std::to_string(area.width) + "x" + std::to_string(area.height));
        const std::vector<xdetailline> lines = invendetaillayout(area, roughWidth);
        std::vector<bool> named(inven.size(), false);
        for (size_t i = 0; i < lines.size(); i++) {
            const xdetailline& d = lines[i];
            if (d.name) named[d.item] = true;
            EXPECT_GE(d.box.x, area.x) << d.txt;
            EXPECT_GE(d.box.y, area.y) << d.txt;
            EXPECT_LE(d.box.x + d.box.width, area.x + area.width) << d.txt;
            EXPECT_LE(d.box.y + d.box.height, area.y + area.height) << d.txt;
            EXPECT_EQ(d.box.height, static_cast<float>(invendetailsize()));
            for (size_t k = 0; k < i; k++)
                if (lines[k].page == d.page) EXPECT_FALSE(CheckCollisionRecs(lines[k].box, d.box)) << d.txt;
        }
        for (size_t i = 0; i < named.size(); i++) EXPECT_TRUE(named[i]) << inven[i].name << " is on some page";
        EXPECT_GT(lines.back().page, 0) << "twenty kinds do not fit one page at this size";
    }
    // Pages turn every four seconds, back to the first after the last.
    EXPECT_EQ(invendetailpage(0, 3), 0);
    EXPECT_EQ(invendetailpage(4 * fps - 1, 3), 0);
    EXPECT_EQ(invendetailpage(4 * fps, 3), 1);
    EXPECT_EQ(invendetailpage(12 * fps, 3), 0);
    EXPECT_EQ(invendetailpage(500, 1), 0);
}

}  // namespace qh
