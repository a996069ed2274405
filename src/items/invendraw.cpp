/*
 * Draws what the player carries around the room and lays out the inventory detail view. drawInven
 * places each item with invenslot, and drawPlayerInfo stacks the clock, hearts, armour and coin
 * purse down the room's right side. drawInvenDetail picks a world-space area from the window
 * through invendetailcamera, has invendetaillayout wrap and paginate it, then shows one page
 * chosen by invendetailpage from invenDetailT, which it advances once per drawn frame. upcoinimg
 * animates the shared coin sprite on every sixth frame.
 */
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
    // The digits start half a text unit left of and above the icon's lower right corner; the black
    // copy drawn first, 2 pixels up and left, keeps the figure readable on any sprite.
    const int32_t tx = static_cast<int32_t>(icon.x + icon.width) - txU / 2;
    const int32_t ty = static_cast<int32_t>(icon.y + icon.height) - txU / 2;
    DrawText(s.c_str(), tx - 2, ty - 2, txU, BLACK);
    DrawText(s.c_str(), tx, ty, txU, WHITE);
}

// An index past the sprite table gives an empty rectangle, so the draw shows nothing instead of
// reading out of range.
Rectangle sprite(size_t k) { return k < etc.size() ? etc[k] : Rectangle{}; }

// Negative values clamp to "00"; values of 10 and more are never padded or cut, so 100 minutes
// shows as "100".
std::string twoDigits(int64_t n) { return n < 10 ? "0" + std::to_string(std::max<int64_t>(n, 0)) : std::to_string(n); }

}  // namespace

Rectangle invenslot(int64_t i) {
    const float t = bsU * 1.5f;
    const float step = t + bsU / 4;
    const float top = bsU / 2;
    // As many rows as fit inside the room's height, at least one.
    const int64_t rows = std::max<int64_t>(1, static_cast<int64_t>((levW - top - t) / step) + 1);
    const int64_t col = i / rows, row = i % rows;
    // Each further column sits t + bsU/2 further left, so the column grows away from the room.
    const float x = levX - bsU2 - static_cast<float>(col) * (t + bsU / 2);
    const float y = levY + top + static_cast<float>(row) * step;
    return Rectangle{x, y, t, t};
}

std::string clocktext(int64_t m, int64_t s) { return twoDigits(m) + ":" + twoDigits(s); }

void upcoinimg() {
    if (frames % 6 != 0) return;
    coin.x += 16;
    // The source x walks in 16-pixel steps and wraps from 1200 back to 1120, so the coin cycles
    // through the five frames 1120 to 1184.
    if (coin.x >= 1200) coin.x = 1120;
}

void drawInven() {
    for (size_t i = 0; i < inven.size(); i++) {
        const xblok& it = inven[i];
        const Rectangle r = invenslot(static_cast<int64_t>(i));
        drawSprite(it.img, r, it.color);
        // A second, faded copy over a blurred rectangle gives the icon its glow; its strength
        // changes with picF32(0, 1) from draw to draw.
        drawSprite(it.img, picBlurRec(r, 1), Fade(it.color, 0.1f + 0.1f * picF32(0, 1)));
        if (it.numof > 1) drawCount(it.numof, r);
    }
}

void drawPlayerInfo() {
    // With the picture off nothing is drawn, but the coin and the sold notes still step on so they
    // stay in time with the frames.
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
        // Poison shows as green hearts instead of red.
        const Color c = pl.poison ? GREEN : RED;
        const Rectangle r{x, y0 + static_cast<float>(i) * t, t, t};
        drawSprite(heart, r, c);
        drawSprite(heart, picBlurRec(r, 2), Fade(c, 0.1f + 0.2f * picF32(0, 1)));
    }

    // The armour column starts below every heart slot, lost ones included, so it never moves when
    // hit points change.
    const float ya = y0 + static_cast<float>(pl.hpmax) * t + bsU / 2;
    for (int64_t j = 0; j < pl.armorMax; j++)
        drawSprite(shield, Rectangle{x, ya + static_cast<float>(j) * t, t, t}, DARKGRAY);
    for (int64_t j = 0; j < pl.armor; j++) {
        const Color c = picCyan();
        const Rectangle r{x, ya + static_cast<float>(j) * t, t, t};
        drawSprite(shield, r, c);
        drawSprite(shield, picBlurRec(r, 2), Fade(c, 0.1f + 0.2f * picF32(0, 1)));
    }

    // The purse sits at the bottom of the room's height: its coin is bsU2 tall and ends bsU/2
    // above the room's lower edge.
    const float yc = levY + levW - (bsU / 2 + bsU2);
    drawSprite(coin, Rectangle{x, yc, bsU2, bsU2}, WHITE);
    upcoinimg();
    const int32_t tx = static_cast<int32_t>(x + bsU2) + bsUi32 / 2;
    DrawText("x ", tx, static_cast<int32_t>(yc), txU3, WHITE);
    const std::string purse = std::to_string(pl.coins);
    DrawText(purse.c_str(), tx + MeasureText("x ", txU3), static_cast<int32_t>(yc) + 2, txU3, WHITE);

    drawtxtSoldlist();
}

int32_t invendetailsize() { return txU3; }

namespace {

// Splits words into lines no wider than w (a single long word stands alone).
std::vector<std::string> wrapwords(const std::string& txt, int32_t w, int32_t size,
                                   int32_t (*measure)(const std::string&, int32_t)) {
    std::vector<std::string> lines;
    std::string line, word;
    auto flush = [&] {
        if (word.empty()) return;
        const std::string longer = line.empty() ? word : line + " " + word;
        // A line breaks only when it already holds a word, so a word wider than w still gets a
        // line of its own; repeated spaces give empty words, which flush skips.
        if (!line.empty() && measure(longer, size) > w) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
        word.clear();
    };
    for (char c : txt) {
        if (c == ' ') flush();
        else word += c;
    }
    flush();
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace

std::vector<xdetailline> invendetaillayout(Rectangle area, int32_t (*measure)(const std::string&, int32_t)) {
    const int32_t size = invendetailsize();
    // Lines are a fifth of the figure size apart: a size of 30 gives a step of 36, and an entry of
    // a name and two description lines is 108 tall.
    const float step = static_cast<float>(size + size / 5);
    const float indent = static_cast<float>(size + txU);  // room for the icon
    // The width never drops below one figure size, however narrow the area.
    const int32_t textW = std::max(static_cast<int32_t>(area.width - indent), size);
    std::vector<xdetailline> out;
    int64_t page = 0;
    float y = area.y;
    for (size_t i = 0; i < inven.size(); i++) {
        std::vector<xdetailline> entry;
        entry.push_back(xdetailline{i, true, inven[i].name, {}, 0});
        // Description lines stand one figure size further in than the name, so they wrap to that
        // much less width.
        for (const std::string& l : wrapwords(inven[i].desc, textW - size, size, measure))
            entry.push_back(xdetailline{i, false, l, {}, 0});
        const float h = step * static_cast<float>(entry.size());
        // An entry that does not fit below the others starts the next page.
        if (y > area.y && y + h > area.y + area.height) {
            page++;
            y = area.y;
        }
        for (size_t k = 0; k < entry.size(); k++) {
            xdetailline& d = entry[k];
            const float x = area.x + indent + (d.name ? 0 : static_cast<float>(size));
            d.box = Rectangle{x, y, static_cast<float>(measure(d.txt, size)), static_cast<float>(size)};
            d.page = page;
            y += step;
            out.push_back(d);
        }
        y += static_cast<float>(size) / 3;
    }
    return out;
}

int64_t invendetailpage(int32_t t, int64_t pages) {
    if (pages <= 1) return 0;
    // Pages turn every 4 * fps frames: with fps 60 and 3 pages, t 500 gives 500 / 240 = 2, the
    // third page.
    return (t / (4 * fps)) % pages;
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
    // The part of the world the window shows, less a margin: the list never
    // runs past the window's edges, whatever the zoom.
    const Camera2D view = invendetailcamera();
    const Vector2 tl = GetScreenToWorld2D(Vector2{0, 0}, view);
    const Vector2 br =
        GetScreenToWorld2D(Vector2{static_cast<float>(GetScreenWidth()), static_cast<float>(GetScreenHeight())}, view);
    const int32_t size = invendetailsize();
    const float margin = static_cast<float>(txU2);
    // The list is never wider than the room plus bsU10, even in a wide window.
    const float w = std::min(br.x - tl.x - 2 * margin, levW + bsU10);
    // The practice label keeps the window's top left corner.
    const float labelBottom = practiceLevel > 0 ? static_cast<float>(txU + txtSize + txU / 2) : 0;
    const float top = std::max(tl.y + margin, GetScreenToWorld2D(Vector2{0, labelBottom}, view).y);
    // The area's height leaves one figure size under it for the page label drawn at its bottom
    // edge.
    const Rectangle area{cnt.x - w / 2, top, w, br.y - top - margin - static_cast<float>(size)};
    const auto measure = [](const std::string& t, int32_t sz) { return MeasureText(t.c_str(), sz); };
    const std::vector<xdetailline> lines = invendetaillayout(area, measure);
    // The last line's page is the highest, since layout only ever counts pages up.
    const int64_t pages = lines.empty() ? 1 : lines.back().page + 1;
    const int64_t page = invendetailpage(invenDetailT, pages);
    invenDetailT++;
    DrawRectangleRec(Rectangle{tl.x, tl.y, br.x - tl.x, br.y - tl.y}, Fade(BLACK, 0.6f));
    for (const xdetailline& d : lines) {
        if (d.page != page) continue;
        const xblok& it = inven[d.item];
        const int32_t x = static_cast<int32_t>(d.box.x), y = static_cast<int32_t>(d.box.y);
        DrawText(d.txt.c_str(), x - 2, y + 2, size, BLACK);
        DrawText(d.txt.c_str(), x, y, size, d.name ? WHITE : LIGHTGRAY);
        if (!d.name) continue;
        // The icon goes back by the layout's indent, to the area's left edge, with the name's
        // height as its size.
        const Rectangle icon{d.box.x - static_cast<float>(size + txU), d.box.y, static_cast<float>(size),
                             static_cast<float>(size)};
        drawSprite(it.img, icon, it.color);
        if (it.numof > 1) drawCount(it.numof, icon);
    }
    if (pages > 1) {
        const std::string p = "page " + std::to_string(page + 1) + " of " + std::to_string(pages);
        DrawText(p.c_str(), static_cast<int32_t>(area.x + area.width) - MeasureText(p.c_str(), txU2),
                 static_cast<int32_t>(area.y + area.height), txU2, LIGHTGRAY);
    }
}

Camera2D invendetailcamera() {
    // Upright even while a switch has turned the room upside down.
    Camera2D c = cam2;
    c.rotation = 0;
    return c;
}

}  // namespace qh
