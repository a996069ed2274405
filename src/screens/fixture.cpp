#include "screens/fixture.hpp"

#include <vector>

#include "dungeon/level.hpp"
#include "dungeon/trapfixture.hpp"
#include "enemies/bosses.hpp"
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

// The boss's hit box ends a few pixels inside the top of the sword's reach
// around the hero at the centre, and the boss no longer moves.
void holdbossoverhero() {
    xboss* b = currentboss();
    if (b == nullptr) return;
    const float reachTop = pl.cnt.y - pl.atkrec.height / 2;
    b->rec = Rectangle{cnt.x - bsU4, reachTop + bsU / 2 - bsU8, bsU8, bsU8};
    b->crec = Rectangle{b->rec.x + b->rec.width / 4, b->rec.y + b->rec.height / 5, b->rec.width / 2,
                        b->rec.height * 4 / 5};
    b->cnt = Vector2{b->rec.x + b->rec.width / 2, b->rec.y + b->rec.height / 2};
    // Facing follows the velocity, so a downward drift far too slow to see
    // keeps it turned towards the hero.
    b->vel = b->velX = 0;
    b->velY = 0.001f;
    b->direc = 3;
    // No inner block may hold it there.
    if (!level.empty())
        std::erase_if(level[0].innerBloks, [&](const xblok& ib) { return CheckCollisionRecs(ib.crec, b->rec); });
}

}  // namespace

bool isfixture(const std::string& name) {
    if (name.size() == 7 && name.rfind("switch", 0) == 0 && name[6] >= '1' && name[6] <= '6') return true;
    return name == "frail" || name == "exit" || name == "win" || name == "fight" || name == "traps" ||
           name == "shop" || name == "objects" || name == "play" ||
           name == "boss";
}

void applyfixture(const std::string& name) {
    if (name == "frail") {
        skipintro();
        pl.hp = 1;
        pl.armor = 0;
        pl.hppause = 0;
        // The poison's tick is what kills: no enemy of the start room gets there first.
        if (!level.empty()) level[0].enemies.clear();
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
        // The boss's death, whichever boss and wherever the run is.
        bossdeath();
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
    } else if (name == "boss") {
        if (levelnum != 6) {
            // Never a real run's time: the room was not reached by play.
            if (practiceLevel == 0) practiceLevel = 6;
            levelnum = 5;
            makenewlevel();
            nextlevelscreen = false;
            nextlevelT = 0;
        }
        skipintro();
        holdbossoverhero();
    }
}

}  // namespace qh
