#include "objects/mario.hpp"

#include <algorithm>
#include <string>

#include "game/audio.hpp"
#include "game/bindings.hpp"
#include "game/helpers.hpp"
#include "game/input.hpp"

namespace qh {

namespace {

// raylib gamepad buttons of pad 0 the bonus game reads.
constexpr int padTrigger2 = GAMEPAD_BUTTON_RIGHT_TRIGGER_2;

constexpr float kRun = 8, kRise = 12, kFall = 8;
constexpr int kCoinTick = 6;

bool drawing() { return IsWindowReady(); }

Rectangle pickpattern() {
    if (patterns.empty()) return Rectangle{};
    return patterns[static_cast<size_t>(rInt(0, static_cast<int64_t>(patterns.size())))];
}

Rectangle knightframe(size_t i) { return i < knight.size() ? knight[i] : Rectangle{}; }

void placefeet() {
    marioV2L = Vector2{marioPL.x, marioPL.y + marioPL.height + 2};
    marioV2R = Vector2{marioPL.x + marioPL.width, marioPL.y + marioPL.height + 2};
}

void movehero(float dx, float dy) {
    marioPL.x += dx;
    marioPL.y += dy;
    placefeet();
}

// One block with its own one-in-three coin sitting on top.
void addblock(Rectangle rec, Color col) {
    mariorecs.push_back(rec);
    marioCols.push_back(col);
    if (roll6() > 4) {
        mariocoins.push_back(Rectangle{rec.x, rec.y - rec.height, rec.width / 2, rec.height / 2});
        mariocoinonoff.push_back(true);
    }
}

// A floating platform of n blocks in the left or right half of the view. On
// a narrow view (a half narrower than the platform) it starts at the half's
// edge and is kept inside the view rather than spilling off either side.
void addplatform(bool righthalf, float top, Color (*tint)()) {
    const float s = bsU4;
    const int64_t n = rInt(5, 9);
    const Rectangle v = marioScreenRec;
    const float span = static_cast<float>(n) * s;
    const float range = std::max(0.0f, v.width / 2 - span);
    float x = v.x + (righthalf ? v.width / 2 : 0) + rF32(0, range);
    x = std::max(v.x, std::min(x, v.x + v.width - span));
    for (int64_t j = 0; j < n; j++) addblock(Rectangle{x + static_cast<float>(j) * s, top, s, s}, tint());
}

bool footdown() {
    for (const Rectangle& r : mariorecs)
        if (CheckCollisionPointRec(marioV2L, r) || CheckCollisionPointRec(marioV2R, r)) return true;
    return false;
}

void drawbackdrop() {
    const Rectangle v = marioScreenRec;
    for (float y = v.y; y < v.y + v.height; y += bsU10)
        for (float x = v.x; x < v.x + v.width; x += bsU10)
            DrawTexturePro(imgs, patternRec, Rectangle{x, y, bsU10, bsU10}, Vector2{0, 0}, 0, Fade(picCol(), 0.05f));
}

void drawblocks() {
    for (size_t i = 0; i < mariorecs.size(); i++) {
        DrawTexturePro(imgs, wallT, mariorecs[i], Vector2{0, 0}, 0, marioCols[i]);
        DrawTexturePro(imgs, wallT, picBlurRec(mariorecs[i], 2), Vector2{0, 0}, 0, Fade(marioCols[i], 0.2f));
    }
}

void upcoins() {
    if (drawing())
        for (size_t i = 0; i < mariocoins.size(); i++)
            if (mariocoinonoff[i]) DrawTexturePro(imgs, coin, mariocoins[i], Vector2{0, 0}, 0, WHITE);
    // Coins are caught only on the tick, and every coin still there turns
    // the shared coin sprite one frame.
    if (marioT % kCoinTick != 0) return;
    for (size_t i = 0; i < mariocoins.size(); i++) {
        if (!mariocoinonoff[i]) continue;
        coin.x += 16;
        if (coin.x >= 1200) coin.x = 1120;
        if (CheckCollisionRecs(marioPL, mariocoins[i])) {
            pl.coins += 1;
            mariocoinonoff[i] = false;
            playsfx(18);
        }
    }
}

void walkframe() {
    if (frames % 4 != 0) return;
    marioImg.x += pl.sizImg;
    if (marioImg.x > pl.imgWalkX + static_cast<float>(pl.framesWalk - 1) * pl.sizImg) marioImg.x = pl.imgWalkX;
}

}  // namespace

float marioground() { return levRecInner.y + levRec.width - (bsU + bsU4); }

void makemario() {
    const float s = bsU4;
    mariorecs.clear();
    marioCols.clear();
    mariocoins.clear();
    mariocoinonoff.clear();
    marioT = 5 * fps;
    mariojump = false;
    mariojumpT = 0;
    marioImg = knightframe(0);
    const float zoom = cam2.zoom > 0 ? cam2.zoom : 1;
    marioScreenRec = Rectangle{cnt.x - scrWF32 / (2 * zoom), cnt.y - scrHF32 / (2 * zoom), scrWF32 / zoom,
                               scrHF32 / zoom};
    patternRec = pickpattern();

    // The ground runs the whole width the camera shows, which is wider than
    // the screen when zoomed out: the hero cannot run off its end and fall.
    const float g = marioground();
    const Rectangle v = marioScreenRec;
    for (float x = v.x; x < v.x + v.width; x += s) addblock(Rectangle{x, g, s, s}, ranBrown());

    marioPL = Rectangle{scrWF32 / 2, g - s, s, s};
    placefeet();

    addplatform(false, g - 3 * s, ranGreen);
    addplatform(true, g - 3 * s, ranOrange);
    addplatform(false, g - 6 * s, ranCyan);
    addplatform(true, g - 6 * s, ranPink);
}

void drawUpMario() {
    // The dungeon stays still underneath for as long as the game runs.
    pause = true;
    // The countdown stands at the top middle: the corners belong to the
    // screen's own labels (the practice note sits top left).
    if (drawing()) {
        const std::string left = std::to_string(marioT);
        DrawText(left.c_str(), static_cast<int32_t>(cnt.x) - MeasureText(left.c_str(), txtSize) / 2,
                 static_cast<int32_t>(marioScreenRec.y) + bsUi32, txtSize, WHITE);
    }
    marioT -= 1;

    const Vector2 stick = inPadStick();
    if (actFirstKeyDown("right") || stick.x > 0 || actPadDown("right")) {
        movehero(kRun, 0);
        marioImg.y = knightframe(0).y;
    } else if (actFirstKeyDown("left") || stick.x < 0 || actPadDown("left")) {
        movehero(-kRun, 0);
        marioImg.y = knightframe(2).y;
    }
    // Up or the sword jumps.
    if ((actFirstKeyPressed("up") || actPadPressed("attack") || inPadPressed(padTrigger2)) && !mariojump) {
        mariojump = true;
        mariojumpT = fps / 3;
    }

    if (drawing()) {
        drawbackdrop();
        drawblocks();
    }
    upcoins();
    if (drawing()) {
        const Rectangle r = marioPL;
        DrawTexturePro(imgs, marioImg, Rectangle{r.x - r.width / 4, r.y - r.height / 4, 1.5f * r.width, 1.5f * r.height},
                       Vector2{0, 0}, 0, WHITE);
    }
    walkframe();

    if (mariojumpT > 0) {
        mariojumpT -= 1;
        movehero(0, -kRise);
    } else if (footdown()) {
        mariojump = false;
    } else {
        movehero(0, kFall);
    }

    const Rectangle v = marioScreenRec;
    const bool offside = marioPL.x + marioPL.width < v.x || marioPL.x > v.x + v.width;
    if (marioT <= 0 || offside) {
        marioon = false;
        pause = false;
    }
}

}  // namespace qh
