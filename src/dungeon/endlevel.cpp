#include "dungeon/endlevel.hpp"

#include <algorithm>
#include <vector>

#include "dungeon/furnish.hpp"
#include "dungeon/level.hpp"
#include "dungeon/traps.hpp"
#include "enemies/bosses.hpp"
#include "game/helpers.hpp"
#include "game/state.hpp"

namespace qh {

namespace {

// A counted kind gives up after this many failed searches; the final room
// is far too roomy for that to happen in play.
constexpr int kPlaceTries = 200;

// Sprite lists are filled by the atlas at start; tests may build without it.
Rectangle sprite(const std::vector<Rectangle>& list, size_t i) { return i < list.size() ? list[i] : Rectangle{}; }
Rectangle anysprite(const std::vector<Rectangle>& list) {
    return list.empty() ? Rectangle{} : list[static_cast<size_t>(rInt(0, static_cast<int64_t>(list.size())))];
}

bool place(xblok& b, const xfound& f) {
    if (!f.found) return false;
    b.rec = f.rec;
    b.cnt = Vector2{f.rec.x + f.rec.width / 2, f.rec.y + f.rec.width / 2};
    return true;
}

void addswitch() {
    xblok b = makeBlokGenNoRecNoCntr();
    if (!place(b, findRecPoswithSpacing(bsU2, bsU / 2, 0))) return;
    b.name = "switch";
    b.numType = roll6();
    if (b.numType == 6) b.numCoins = rInt(3, 11);
    b.onoffswitch = flipcoin();
    b.color = SKYBLUE;
    b.img = sprite(etc, b.onoffswitch ? 21 : 22);
    level[0].etc.push_back(b);
}

bool addskull() {
    xblok b = makeBlokGenNoRecNoCntr();
    const float side = bsU * 0.75f + static_cast<float>(rUnit()) * (bsU * 1.5f - bsU * 0.75f);
    if (!place(b, findRecPos(side, 0))) return false;
    b.name = "skull";
    b.fade = rF32(0.3f, 0.6f);
    b.color = ranGrey();
    b.img = anysprite(skulls);
    level[0].etc.push_back(b);
    return true;
}

bool addbarrel() {
    xblok b = makeBlokGenNoRecNoCntr();
    if (!place(b, findRecPoswithSpacing(bsU2, bsU / 2, 0))) return false;
    b.solid = true;
    b.name = "oilbarrel";
    b.color = DARKGREEN;
    b.img = sprite(etc, 20);
    level[0].etc.push_back(b);
    return true;
}

void placecounted(int64_t n, bool (*add)()) {
    int64_t placed = 0;
    for (int tries = 0; placed < n && tries < kPlaceTries; tries++)
        if (add()) placed++;
}

}  // namespace

Rectangle bossStartSquare() { return Rectangle{cnt.x - bsU4, levRecInner.y + bsU2, bsU8, bsU8}; }

void makeendlevel() {
    level.clear();
    roomNum = 0;
    shopRoomNum = -1;
    exitRoomNum = -1;
    bossnum = rInt(0, kBossCount);
    // A boss from an earlier run of this program must not come back hurt,
    // dead or elsewhere: the chosen one starts over.
    if (static_cast<int64_t>(bosses.size()) < kBossCount) makebosses();
    bosses[static_cast<size_t>(bossnum)] = makeboss(bossnum);

    const Rectangle floorT = anysprite(floortiles);
    wallT = anysprite(walltiles);
    level.push_back(makeroom(floorT, wallT, ranRed, ranRed));
    level[0].visited = true;
    // The map shows the one room there is.
    levMap.assign(1, Rectangle{cnt.x - bsU6 / 2, cnt.y - bsU6 / 2, bsU6, bsU6});

    for (int i = 0; i < 2; i++)
        if (flipcoin()) addswitch();
    placecounted(rInt(1, 5), addskull);
    placecounted(rInt(2, 7), addbarrel);

    makeInnerBloks();
    makemovebloks();
    makeblades();
    maketurrets();
    makespears();
    makespikes();

    // Nothing may stand where the boss starts, however many blocks landed there.
    const Rectangle bossSq = bossStartSquare();
    auto onboss = [&](const xblok& b) { return CheckCollisionRecs(b.rec, bossSq); };
    std::erase_if(level[0].innerBloks, onboss);
    std::erase_if(level[0].movBloks, onboss);
    cleanlevel();
}

}  // namespace qh
