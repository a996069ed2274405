#include "screens.hpp"

#include <algorithm>

#include "game/bindings.hpp"
#include "game/files.hpp"
#include "game/state.hpp"
#include "screens/besttimes.hpp"

namespace qh {

namespace {

// The list on disk; a file not written yet holds the list the game started with.
std::vector<int64_t> readTimes(const std::string& path, const std::vector<int64_t>& otherwise) {
    std::string text, err;
    return readWholeFile(path, text, err) ? parseTimes(text) : otherwise;
}

bool menuScreenOpen() { return helpon || creditson || exiton || resettimes || restarton || controlson; }

}  // namespace

bool playOrTitle() { return !optionson && (intro || !pause || marioon); }

std::string screenName() {
    if (optionson) {
        if (creditson) return "credits";
        if (timeson) return "best times (menu)";
        if (helpon) return "help";
        if (exiton) return "exit dialog";
        if (controlson) return "controls";
        if (resettimes) return "reset-times dialog";
        if (restarton) return "restart dialog";
        return intro ? "options (title)" : "options";
    }
    if (intro) return "title";
    if (died) return "death";
    if (timeson) return "best times (run end)";
    if (nextlevelscreen) return "next level";
    if (endgame) return "victory";
    if (marioon) return "bonus game";
    if (shopon) return "shop";
    if (invenon) return "inventory";
    if (levMapOn) return "map";
    return pause ? "paused play" : "play";
}

void screenwatchStart(xscreenwatch& w, const std::string& timesFile) {
    w = xscreenwatch{};
    w.timesFile = timesFile;
    w.timesList = readTimes(timesFile, times);
}

void screenwatchBefore(xscreenwatch& w, const InputFrame& in) {
    w.playNoOverlay = !intro && !pause && !optionson && !invenon && !levMapOn && !shopon && !timeson && !died &&
                      !nextlevelscreen && !endgame && !marioon;
    // Escape or whatever key the player bound in its place.
    w.escapePressed = false;
    for (int k : bindingOf("back").keys)
        w.escapePressed = w.escapePressed || std::find(in.keysPressed.begin(), in.keysPressed.end(), k) != in.keysPressed.end();
    // A pad plugged in or pulled out this frame opens the menu by itself.
    w.padChanged = in.padPresent != w.padWas;
    w.padWas = in.padPresent;
    w.resetOpen = optionson && resettimes;
    w.wasEndgame = endgame;
}

std::string screenwatchAfter(xscreenwatch& w) {
    if (!optionson && menuScreenOpen())
        return "a sub-screen or dialog of the menu is open while the menu is closed (" + screenName() + ")";

    // Escape in play opens the options at once, unless the world itself put
    // up a screen in the same frame (a death, the shop, the level exit...).
    if (w.playNoOverlay && w.escapePressed && !w.padChanged && !optionson) {
        // Walking into the shop's door and pressing Escape in one frame opens
        // the shop and leaves it again: the hero then stands at its way out.
        const bool leftShop = roomNum == shopRoomNum && pl.cnt.y == shopExitY;
        const bool worldScreen = died || shopon || nextlevelscreen || endgame || marioon || intro || timeson || leftShop;
        if (!worldScreen) return "Escape in play did not open the options (now: " + screenName() + ")";
    }

    if (!pause && !intro && !died && pl.hp <= 0) return "the world runs with the hero at 0 hit points";

    const std::vector<int64_t> now = readTimes(w.timesFile, w.timesList);
    if (now != w.timesList) {
        const bool resetConfirmed = w.resetOpen && !resettimes;
        const bool runWon = endgame && !w.wasEndgame;
        if (!resetConfirmed && !runWon)
            return "the best-times file changed without a finished run or a confirmed reset (" + screenName() + ")";
        w.timesList = now;
    }
    return "";
}

}  // namespace qh
