#include "items/shop.hpp"

#include <algorithm>

#include "dungeon/furnish.hpp"
#include "game/audio.hpp"
#include "game/bindings.hpp"
#include "game/helpers.hpp"
#include "game/input.hpp"
#include "items/invendraw.hpp"
#include "items/inventory.hpp"
#include "items/items.hpp"
#include "player/player.hpp"

namespace qh {

namespace {

// The right trigger buys whatever the bindings say.
constexpr int padTrigger2 = GAMEPAD_BUTTON_RIGHT_TRIGGER_2;

constexpr int kRoomTries = 100;
constexpr int64_t kSlots = 4;
constexpr int64_t kExitSlot = 4;
constexpr int64_t kPriceMin = 2, kPriceSpread = 6;  // 2 to 7 coins

const std::vector<std::string> kinds = {
    "health potion", "throwing axe", "bounce", "key",     "apple",  "map",   "fireball",  "firetrail",
    "invisible",     "coffee",       "orbital", "recharge", "anchor", "peace", "fireworks",
};

bool drawing() { return IsWindowReady(); }

Rectangle etcImg(size_t i) { return i < etc.size() ? etc[i] : Rectangle{}; }

// The square the hero starts on in room 0, with room to spare: the building,
// its door zone and its marker must stay off it, or the start-room tidy-up
// would switch the building off (and the hero could start in its doorway).
bool onstartsquare(Rectangle rec) {
    const Rectangle start{cnt.x - bsU8 / 2, cnt.y - bsU8 / 2, bsU8, bsU8};
    const Rectangle reach{rec.x - bsU, rec.y - bsU, rec.width + bsU2, rec.height + bsU2};
    return CheckCollisionRecs(reach, start);
}

xblok makestock(const std::string& name) {
    xblok it;
    makeitembyname(name, cnt, it);
    it.numof = 1;
    it.fade = 1;
    it.onoff = true;
    // The shop's key opens chests and doors alike, and says so.
    if (name == "key") it.desc = "open locked things";
    it.shopprice = kPriceMin + rInt(0, kPriceSpread);
    it.shopoff = false;
    return it;
}

void leaveshop() {
    shopExitT = 2 * fps;
    shopon = false;
    pl.cnt.y = shopExitY;
    upPlayerRec();
    pause = false;
}

void shopinput() {
    const Vector2 stick = inPadStick();
    const struct {
        bool on;
        int64_t direc;
    } moves[] = {
        {actFirstKeyPressed("left") || stick.x < 0 || actPadDown("left"), 4},
        {actFirstKeyPressed("right") || stick.x > 0 || actPadDown("right"), 2},
        {actFirstKeyPressed("down") || stick.y > 0 || actPadDown("down"), 3},
        {actFirstKeyPressed("up") || stick.y < 0 || actPadDown("up"), 1},
    };
    // Keys act once per press; a held d-pad or stick repeats at the guard's pace.
    for (const auto& m : moves) {
        if (!m.on || optionT != 0) continue;
        optionT = fps / 5;
        shopnum = shopmove(shopnum, m.direc);
        shopRefusedT = 0;  // a refusal speaks of the slot it was made on
    }
    // The shop is entered by walking, so the sword's key buys.
    if (actKeyPressed("attack") || actPadPressed("attack") || inPadPressed(padTrigger2)) {
        // The press is spent here: leaving must not also swing the sword.
        consumeConfirm();
        shopaction(shopnum);
    }
}

void drawsprite(Rectangle img, Rectangle dst, Color col) { DrawTexturePro(imgs, img, dst, Vector2{0, 0}, 0, col); }

void drawslot(int64_t i) {
    const float s = bsU5;
    const xblok& it = shopitems[static_cast<size_t>(i)];
    const Vector2 p = shopslot(i);
    const Rectangle sq{p.x, p.y, s, s};
    if (shopnum == i) DrawRectangleRec(sq, Fade(it.shopoff ? RED : GREEN, fadeblink));
    if (it.shopoff) {
        const Color c = picRed();
        drawsprite(it.img, sq, c);
        drawsprite(it.img, picBlurRec(sq, 2), Fade(c, 0.2f));
    } else {
        drawsprite(it.img, sq, it.color);
        drawsprite(it.img, picBlurRec(sq, 2), Fade(it.color, 0.2f));
        const std::string price = "x" + std::to_string(it.shopprice);
        const int32_t pw = MeasureText(price.c_str(), txtSize);
        const int32_t px = static_cast<int32_t>(p.x + s + bsU + s / 4) - pw / 2;
        const int32_t py = static_cast<int32_t>(p.y + bsU + s / 2) + bsUi32 / 3;
        DrawText(price.c_str(), px, py, txtSize, WHITE);
        drawsprite(coin, Rectangle{p.x + s + bsU, p.y + bsU, s / 2, s / 2}, WHITE);
    }
    const int32_t nw = MeasureText(it.name.c_str(), txtSize);
    DrawText(it.name.c_str(), static_cast<int32_t>(p.x) + static_cast<int32_t>(s) / 2 - nw / 2,
             static_cast<int32_t>(s) + bsUi32 / 4 + static_cast<int32_t>(p.y), txtSize, WHITE);
}

void drawshopscreen() {
    const float s = bsU5;
    DrawRectangle(0, 0, scrW32, scrH32, BLACK);
    const int32_t tw = MeasureText("shop", txU5);
    DrawText("shop", static_cast<int32_t>(cnt.x) - tw / 2, static_cast<int32_t>(levY) + txU, txU5, WHITE);

    for (int64_t i : {0, 1, 3, 2})
        if (i < static_cast<int64_t>(shopitems.size())) drawslot(i);

    const float y0 = shopslot(0).y;
    if (mods.wallet)
        drawsprite(etcImg(11), Rectangle{cnt.x - 2 * s + s / 8, y0 + 3 * s + bsU4 + s / 8, 0.75f * s, 0.75f * s},
                   picBrown());
    const float yc = y0 + 3 * s + bsU4;
    drawsprite(coin, Rectangle{cnt.x - s, yc, s, s}, WHITE);
    const std::string purse = "x" + std::to_string(pl.coins);
    DrawText(purse.c_str(), static_cast<int32_t>(cnt.x), static_cast<int32_t>(yc + s / 4), 2 * txtSize, WHITE);

    const int32_t w = MeasureText("exit", 2 * txtSize);
    const Rectangle button = shopexitrec(w);
    if (shopnum == kExitSlot) DrawRectangleRec(button, picRed());
    else DrawRectangleLinesEx(button, 2, picCol());
    const int32_t ye = static_cast<int32_t>(button.y + bsU / 4);
    DrawText("exit", static_cast<int32_t>(cnt.x) - w / 2 - 2, ye + 2, 2 * txtSize, BLACK);
    DrawText("exit", static_cast<int32_t>(cnt.x) - w / 2, ye, 2 * txtSize, WHITE);

    // What the selected slot sells, and why a purchase was just refused.
    const std::string desc = shopdesc(shopnum);
    const int32_t dy = static_cast<int32_t>(button.y + button.height) + bsUi32;
    DrawText(desc.c_str(), static_cast<int32_t>(cnt.x) - MeasureText(desc.c_str(), txtSize) / 2, dy, txtSize,
             LIGHTGRAY);
    if (shopRefusedT > 0)
        DrawText(shopRefused.c_str(), static_cast<int32_t>(cnt.x) - MeasureText(shopRefused.c_str(), txtSize) / 2,
                 dy + txtSize + txU, txtSize, RED);
}

}  // namespace

const std::vector<std::string>& shopkinds() { return kinds; }

xblok makeshopblok(Rectangle rec) {
    xblok b = makeBlokGenNoRecNoCntr();
    b.name = "shop";
    b.solid = true;
    b.onoff = true;
    b.img = etcImg(14);
    b.color = WHITE;
    b.fade = 1;
    b.rec = rec;
    b.cnt = Vector2{rec.x + rec.width / 2, rec.y + rec.height / 2};
    b.crec = Rectangle{rec.x + rec.width / 8, rec.y, rec.width * 3 / 4, rec.height};
    const float g = bsU / 2;
    b.crec2 = Rectangle{b.crec.x - g, b.crec.y - g, b.crec.width + 2 * g, b.crec.height + 2 * g};
    // A small arrow one unit below the front, pointing in: points 0 to 2 stay
    // where it starts, points 3 to 5 are the copy that rises.
    const Vector2 top{rec.x + rec.width / 2, rec.y + rec.height + bsU};
    const Vector2 right{top.x + bsU / 4, top.y + bsU / 2};
    const Vector2 left{top.x - bsU / 4, top.y + bsU / 2};
    b.v2s = {top, right, left, top, right, left};
    return b;
}

void makeshop() {
    shopitems.clear();
    shopnum = 0;
    if (level.empty()) return;

    int64_t room = 0;
    xfound place;
    for (int t = 0; t < kRoomTries; t++) {
        room = rInt(0, static_cast<int64_t>(level.size()));
        place = findRecPoswithSpacing(bsU8, bsU4, room);
        if (place.found && room == 0 && onstartsquare(place.rec)) place.found = false;
        if (place.found) break;
    }
    // Never found a free place: the building still goes up, where the last
    // search left it.
    shopRoomNum = room;
    level[static_cast<size_t>(room)].etc.push_back(makeshopblok(place.rec));

    while (static_cast<int64_t>(shopitems.size()) < kSlots) {
        const std::string& name = kinds[static_cast<size_t>(rInt(0, static_cast<int64_t>(kinds.size())))];
        if (std::any_of(shopitems.begin(), shopitems.end(), [&](const xblok& b) { return b.name == name; }))
            continue;
        shopitems.push_back(makestock(name));
    }
}

void openshop(const xblok& building) {
    playsfx(16);
    shopExitY = building.rec.y + building.rec.height + bsU2;
    shopon = true;
    pause = true;
}

void addshopitem(int64_t num) {
    if (num < 0 || num >= static_cast<int64_t>(shopitems.size())) return;
    // The inventory holds the item, not the shop's label on it.
    xblok item = shopitems[static_cast<size_t>(num)];
    item.shopprice = 0;
    item.shopoff = false;
    collectItem(item);
}

void shopaction(int64_t num) {
    if (num == kExitSlot) {
        leaveshop();
        return;
    }
    if (num < 0 || num >= static_cast<int64_t>(shopitems.size())) return;
    const size_t i = static_cast<size_t>(num);
    if (mods.wallet) {
        // The wallet pays for whatever is chosen, even goods already sold.
        mods.wallet = false;
        clearinven("wallet");
        shopitems[i].shopoff = true;
        addshopitem(num);
        playsfx(21);
        return;
    }
    if (shopitems[i].shopoff || pl.coins < shopitems[i].shopprice) {
        shopRefused = shopitems[i].shopoff ? "sold out" : "not enough coins";
        shopRefusedT = 2 * fps;
        playsfx(22);
        return;
    }
    shopitems[i].shopoff = true;
    pl.coins -= shopitems[i].shopprice;
    addshopitem(num);
    playsfx(21);
}

int64_t shopmove(int64_t from, int64_t direc) {
    switch (direc) {
        case 4: return from <= 0 ? kExitSlot : from - 1;
        case 2: return from >= kExitSlot ? 0 : from + 1;
        case 3: {
            constexpr int64_t down[] = {2, 3, 4, 4, 0};
            return from >= 0 && from <= kExitSlot ? down[from] : 0;
        }
        case 1: {
            constexpr int64_t up[] = {0, 0, 0, 1, 0};
            return from >= 0 && from <= kExitSlot ? up[from] : 0;
        }
        default: return from;
    }
}

Vector2 shopslot(int64_t i) {
    const float s = bsU5;
    const float x0 = cnt.x - 2 * s, y0 = levY + bsU6;
    return Vector2{x0 + ((i % 2) ? 2.5f * s : 0), y0 + ((i >= 2) ? 2 * s : 0)};
}

Rectangle shopexitrec(int32_t textW) {
    const float s = bsU5;
    const float ye = shopslot(0).y + 3 * s + bsU4 + s + bsU2;
    const float w = static_cast<float>(textW);
    return Rectangle{cnt.x - (bsU2 + w) / 2, static_cast<float>(static_cast<int32_t>(ye)) - bsU / 4, bsU2 + w,
                     bsU / 2 + 2 * static_cast<float>(txtSize)};
}

std::string shopdesc(int64_t slot) {
    if (slot == kExitSlot) return "leave the shop";
    if (slot < 0 || slot >= static_cast<int64_t>(shopitems.size())) return "";
    const xblok& it = shopitems[static_cast<size_t>(slot)];
    return it.shopoff ? "sold out - " + it.desc : it.desc;
}

void drawShop() {
    if (shopRefusedT > 0) shopRefusedT--;
    shopinput();
    // Leaving hands the frame back to the room, which draws right after.
    if (!shopon) return;
    upcoinimg();
    if (drawing()) drawshopscreen();
}

}  // namespace qh
