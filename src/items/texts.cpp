#include "items/texts.hpp"

#include <algorithm>

#include "game/audio.hpp"
#include "game/helpers.hpp"
#include "game/state.hpp"

namespace qh {

int32_t sidespot() { return static_cast<int32_t>(levW + levY) - bsU5i32; }

namespace {

constexpr int32_t kHereSize = 20;
constexpr float kSideFadeStep = 0.01f;

int32_t sideheight(const xtxt& t) { return txU2 * (t.txt2.empty() ? 1 : 2) + txU / 2; }

// Side notes all start at the same spot beside the room, low on its right.
// One made while another still covers the spot waits below it, unseen, and
// shows when it reaches the spot: notes of one frame follow one another.
void sidetxt(const std::string& txt, const std::string& txt2) {
    xtxt t;
    t.txt = txt;
    t.txt2 = txt2;
    t.x = static_cast<int32_t>(levW + levX) + bsUi32;
    t.y = sidespot();
    for (const xtxt& o : txtSoldlist)
        if (o.onoff) t.y = std::max(t.y, o.y + sideheight(o));
    t.fade = 1;
    t.col = WHITE;
    t.onoff = true;
    txtSoldlist.push_back(t);
}

}  // namespace

void txtHere(const std::string& txt, Rectangle rec) {
    xtxt t;
    t.txt = txt;
    const int32_t w = MeasureText(txt.c_str(), kHereSize);
    t.x = static_cast<int32_t>(rec.x + rec.width / 2) - w / 2;
    t.y = static_cast<int32_t>(rec.y - static_cast<float>(kHereSize));
    t.fade = 1;
    t.onoff = true;
    t.col = txt == "poisoned" ? GREEN : WHITE;
    gametxt.push_back(t);
}

void txtSold(const std::string& name) {
    // The caller pays the coin of the sale.
    sidetxt(name + " max", "extra sold");
    playsfx(18);
}

void txtAddCoin() {
    sidetxt("+1 coin", "");
    playsfx(18);
    pl.coins += 1;
}

void txtAddCoinMulti() {
    // One coin of the jackpot; callers that give more add the rest themselves.
    sidetxt("jackpot", "");
    playsfx(18);
    pl.coins += 1;
}

void txtCompanion(const std::string&) { sidetxt("1 companion", "allowed"); }

void txtOilFire(Rectangle rec) {
    // Later fires speak for themselves.
    if (oilBurnTold) return;
    oilBurnTold = true;
    txtHere("burning oil - keep clear", rec);
}

void uptxtSoldlist() {
    bool anyOff = false;
    for (xtxt& t : txtSoldlist) {
        if (!t.onoff) {
            anyOff = true;
            continue;
        }
        const bool waiting = t.y > sidespot();
        t.y -= 1;
        if (waiting) continue;
        t.fade -= kSideFadeStep;
        if (t.fade <= 0) {
            t.onoff = false;
            anyOff = true;
        }
    }
    if (anyOff) removeDead(txtSoldlist, [](const xtxt& t) { return !t.onoff; });
}

void drawtxtSoldlist() {
    for (const xtxt& t : txtSoldlist) {
        if (!t.onoff || t.y > sidespot()) continue;
        DrawText(t.txt.c_str(), t.x, t.y, txU2, Fade(t.col, t.fade));
        if (!t.txt2.empty()) DrawText(t.txt2.c_str(), t.x, t.y + txU2, txU2, Fade(t.col, t.fade));
    }
    uptxtSoldlist();
}

}  // namespace qh
