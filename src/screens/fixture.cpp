#include "screens/fixture.hpp"

#include "dungeon/level.hpp"
#include "enemies/fightfixture.hpp"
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
    return name == "frail" || name == "exit" || name == "win" || name == "fight" || name == "play";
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
    } else if (name == "play") {
        // The first room with nothing prepared: the scene that frame-rate
        // measurements of ordinary play start from.
        skipintro();
    } else if (name == "fight") {
        skipintro();
        placefightenemies();
    }
}

}  // namespace qh
