#include "screens/fixture.hpp"

#include "dungeon/level.hpp"
#include "enemies/fightfixture.hpp"
#include "objects/objfixture.hpp"
#include "game/state.hpp"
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

}  // namespace

bool isfixture(const std::string& name) {
    if (name.size() == 7 && name.rfind("switch", 0) == 0 && name[6] >= '1' && name[6] <= '6') return true;
    return name == "frail" || name == "exit" || name == "win" || name == "fight" || name == "objects" || name == "play";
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
        // What the boss's death does when it ends the run.
        minsEND = mins;
        secsEND = secs;
        addtime();
        endgame = true;
    } else if (name == "fight") {
        skipintro();
        placefightenemies();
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
