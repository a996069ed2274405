#include "items/invendraw.hpp"

#include <algorithm>

#include "game/helpers.hpp"
#include "game/state.hpp"
#include "items/texts.hpp"

namespace qh {

namespace {

constexpr Vector2 noOrigin{0, 0};

void drawSprite(Rectangle img, Rectangle dest, Color col) { DrawTexturePro(imgs, img, dest, noOrigin, 0, col); }

// A stack count at an icon's lower right, over a black copy.
void drawCount(int64_t n, Rectangle icon) {
    const std::string s = std::to_string(n);
    const int32_t tx = static_cast<int32_t>(icon.x + icon.width) - txU / 2;
    const int32_t ty = static_cast<int32_t>(icon.y + icon.height) - txU / 2;
    DrawText(s.c_str(), tx - 2, ty - 2, txU, BLACK);
    DrawText(s.c_str(), tx, ty, txU, WHITE);
}

Rectangle sprite(size_t k) { return k < etc.size() ? etc[k] : Rectangle{}; }

std::string twoDigits(int64_t n) { return n < 10 ? "0" + std::to_string(std::max<int64_t>(n, 0)) : std::to_string(n); }

}  // namespace

Rectangle invenslot(int64_t i) {
    const float t = bsU * 1.5f;
    const float step = t + bsU / 4;
    const float top = bsU / 2;
    // As many rows as fit inside the room's height, at least one.
    const int64_t rows = std::max<int64_t>(1, static_cast<int64_t>((levW - top - t) / step) + 1);
    const int64_t col = i / rows, row = i % rows;
    const float x = levX - bsU2 - static_cast<float>(col) * (t + bsU / 2);
    const float y = levY + top + static_cast<float>(row) * step;
    return Rectangle{x, y, t, t};
}

std::string clocktext(int64_t m, int64_t s) { return twoDigits(m) + ":" + twoDigits(s); }

void upcoinimg() {
    if (frames % 6 != 0) return;
    coin.x += 16;
    if (coin.x >= 1200) coin.x = 1120;
}

void drawInven() {
    for (size_t i = 0; i < inven.size(); i++) {
        const xblok& it = inven[i];
        const Rectangle r = invenslot(static_cast<int64_t>(i));
        drawSprite(it.img, r, it.color);
        drawSprite(it.img, picBlurRec(r, 1), Fade(it.color, 0.1f + 0.1f * picF32(0, 1)));
        if (it.numof > 1) drawCount(it.numof, r);
    }
}

void drawPlayerInfo() {
    if (!pictureOn()) {
        upcoinimg();
        uptxtSoldlist();
        return;
    }
    const std::string clock = clocktext(mins, secs);
    DrawText(clock.c_str(), static_cast<int32_t>(levRec.x + levRec.width + bsU / 2), static_cast<int32_t>(levY + bsU / 4),
             txU3, WHITE);

    const float x = levX + levW + bsU / 2;
    const float t = bsU * 1.5f;
    const float y0 = levY + bsU2 + bsU / 2;
    const Rectangle heart = sprite(2), shield = sprite(38);

    // Empty ones first: what was lost shows as dark copies under the rest.
    for (int64_t i = 0; i < pl.hpmax; i++)
        drawSprite(heart, Rectangle{x, y0 + static_cast<float>(i) * t, t, t}, DARKGRAY);
    for (int64_t i = 0; i < pl.hp; i++) {
        const Color c = pl.poison ? GREEN : RED;
        const Rectangle r{x, y0 + static_cast<float>(i) * t, t, t};
        drawSprite(heart, r, c);
        drawSprite(heart, picBlurRec(r, 2), Fade(c, 0.1f + 0.2f * picF32(0, 1)));
    }

    const float ya = y0 + static_cast<float>(pl.hpmax) * t + bsU / 2;
    for (int64_t j = 0; j < pl.armorMax; j++)
        drawSprite(shield, Rectangle{x, ya + static_cast<float>(j) * t, t, t}, DARKGRAY);
    for (int64_t j = 0; j < pl.armor; j++) {
        const Color c = picCyan();
        const Rectangle r{x, ya + static_cast<float>(j) * t, t, t};
        drawSprite(shield, r, c);
        drawSprite(shield, picBlurRec(r, 2), Fade(c, 0.1f + 0.2f * picF32(0, 1)));
    }

    const float yc = levY + levW - (bsU / 2 + bsU2);
    drawSprite(coin, Rectangle{x, yc, bsU2, bsU2}, WHITE);
    upcoinimg();
    const int32_t tx = static_cast<int32_t>(x + bsU2) + bsUi32 / 2;
    DrawText("x ", tx, static_cast<int32_t>(yc), txU3, WHITE);
    const std::string purse = std::to_string(pl.coins);
    DrawText(purse.c_str(), tx + MeasureText("x ", txU3), static_cast<int32_t>(yc) + 2, txU3, WHITE);

    drawtxtSoldlist();
}

void drawInvenDetail() {
    if (inven.empty()) {
        const char* l1 = "you have nothing...";
        const char* l2 = "find something";
        DrawText(l1, static_cast<int32_t>(cnt.x) - MeasureText(l1, txU8) / 2, static_cast<int32_t>(cnt.y) - txU8, txU8,
                 WHITE);
        DrawText(l2, static_cast<int32_t>(cnt.x) - MeasureText(l2, txU8) / 2, static_cast<int32_t>(cnt.y) + txU, txU8,
                 WHITE);
        return;
    }
    const float s = bsU;
    float y = levY + s / 4;
    int32_t ty = static_cast<int32_t>(y) + txU / 4;
    for (const xblok& it : inven) {
        const std::string line = it.name + " - " + it.desc;
        const int32_t w = MeasureText(line.c_str(), txU);
        const int32_t px = static_cast<int32_t>(cnt.x) - w / 2;
        DrawText(line.c_str(), px - 1, ty + 1, txU, BLACK);
        DrawText(line.c_str(), px, ty, txU, WHITE);
        const Rectangle icon{static_cast<float>(px) - bsU * 1.5f, y, s, s};
        drawSprite(it.img, icon, it.color);
        if (it.numof > 1) drawCount(it.numof, icon);
        y += s + s / 4;
        ty += static_cast<int32_t>(s / 4 + s);
    }
}

}  // namespace qh
