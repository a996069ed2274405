#include "screens/fixture.hpp"

#include "dungeon/level.hpp"
#include "dungeon/trapfixture.hpp"
#include "enemies/fightfixture.hpp"
#include "objects/objfixture.hpp"
#include "game/state.hpp"
#include "items/shop.hpp"
#include "player/player.hpp"
#include "player/damage.hpp"
#include "screens/besttimes.hpp"

namespace qh {

namespace {

// Where the countdown would have left the run.
void skipintro() {
    introT1 = 0;
    introT2 = 0;
    introT3 = 0;
    introF1 = introF2 = introF3 = 1;
    introcount = true;
    intro = false;
    pause = false;
    runT = 0;
    mins = 0;
    secs = 0;
    startdmgT = 0;
}

// The hero, a purse of coins, at the shop's door: it opens as walking in does.
void shopfixture() {
    if (shopRoomNum < 0 || shopRoomNum >= static_cast<int64_t>(level.size())) return;
    xroom& room = level[static_cast<size_t>(shopRoomNum)];
    for (const xblok& b : room.etc) {
        if (b.name != "shop") continue;
        roomNum = shopRoomNum;
        room.visited = true;
        pl.coins = 12;
        // Just inside the door zone, clear of the building itself.
        pl.cnt = Vector2{b.cnt.x, b.crec2.y + b.crec2.height + pl.crec.height / 2 - 4};
        upPlayerRec();
        openshop(b);
        return;
    }
}

}  // namespace

bool isfixture(const std::string& name) {
    if (name.size() == 7 && name.rfind("switch", 0) == 0 && name[6] >= '1' && name[6] <= '6') return true;
    return name == "frail" || name == "exit" || name == "win" || name == "fight" || name == "traps" ||
           name == "shop" || name == "objects" || name == "play";
}

void applyfixture(const std::string& name) {
    if (name == "frail") {
        skipintro();
        pl.hp = 1;
        pl.armor = 0;
        pl.hppause = 0;
        poisonPL();
    } else if (name == "exit") {
        skipintro();
        // What touching the exit does at the end of the world-object step.
        pause = true;
        makenewlevel();
    } else if (name == "win") {
        skipintro();
        // A win nobody played must never reach the player's best times.
        if (practiceLevel == 0) practiceLevel = levelnum;
        // What the boss's death does when it ends the run.
        minsEND = mins;
        secsEND = secs;
        addtime();
        endgame = true;
    } else if (name == "fight") {
        skipintro();
        placefightenemies();
    } else if (name == "traps") {
        skipintro();
        placetraps();
    } else if (name == "shop") {
        skipintro();
        shopfixture();
    } else if (name == "play") {
        skipintro();
    } else if (name == "objects") {
        skipintro();
        placeobjectscene();
    } else if (name.rfind("switch", 0) == 0) {
        skipintro();
        placeswitchscene(name[6] - '0');
    }
}

}  // namespace qh
