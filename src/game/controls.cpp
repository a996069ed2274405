#include "combat/projectiles.hpp"
#include "game/audio.hpp"
#include "game/bindings.hpp"
#include "game/controls.hpp"

#include "game/input.hpp"
#include "game/state.hpp"
#include "player/player.hpp"
#include "screens/flow.hpp"
#include "screens/options.hpp"
#include "screens/settings.hpp"

namespace qh {

namespace {

// The right trigger attacks whatever the bindings say.
constexpr int padTrigger2 = GAMEPAD_BUTTON_RIGHT_TRIGGER_2;

// The pad's side of an action counts only while the pad is in use.
bool padPressed(const char* action) { return useController && actPadPressed(action); }
bool padDown(const char* action) { return useController && actPadDown(action); }

bool onlyOverlay(bool which) {
    const int open = exiton + shopon + levMapOn + invenon + creditson + helpon + timeson;
    return which && open == 1;
}

// The death, best-times, next-level and victory screens own the keys while they are up.
bool flowscreenon() { return died || timeson || nextlevelscreen || endgame; }

bool noOverlay() { return !(exiton || shopon || levMapOn || invenon || creditson || helpon || timeson); }

void saveIfChanged() {
    if (optionsChange) savesettings();
}

// Opening from play: the world stops behind the menu.
void openOptions() {
    pause = true;
    closeMenuScreen();
    optionson = true;
    optionsChange = false;
    optionnum = 0;
}

// Every way of closing the menu: nothing it held stays open behind it.
void closeOptions() {
    saveIfChanged();
    closeMenuScreen();
    optionson = false;
    // A flow screen behind the menu keeps the world stopped.
    pause = flowscreenon();
}

// The best-times screen after a finished run owns its keys: the menu never
// opens over it, so its confirm cannot restart a run in play and closing the
// menu cannot bring a dead hero back.
bool runEndTimesOn() { return timeson && !optionson; }

void escapeKey() {
    if (optionson) {
        // A sub-screen or dialog goes back to the menu; the menu itself closes.
        if (!closeMenuScreen()) closeOptions();
    } else if (onlyOverlay(shopon)) {
        shopon = false;
        pl.cnt.y = shopExitY;
        upPlayerRec();
        pause = false;
    } else if (onlyOverlay(levMapOn)) {
        levMapOn = false;
        pause = false;
    } else if (onlyOverlay(invenon)) {
        invenon = false;
        pause = false;
    } else if (onlyOverlay(timeson)) {
        timeson = false;
        restartgame();
    } else if (noOverlay()) {
        openOptions();
    }
}

// The intro stays paused whichever way the options go.
void introOptions(bool escape, bool menuButton) {
    if (optionson && escape && closeMenuScreen()) return;
    if (escape || menuButton) {
        if (optionson) {
            saveIfChanged();
            closeMenuScreen();
            optionson = false;
        } else {
            closeMenuScreen();
            optionson = true;
            optionsChange = false;
            optionnum = 0;
        }
    }
    if (optionson && padPressed("map")) {
        saveIfChanged();
        closeMenuScreen();
        optionson = false;
    }
}

void padFaceRightRows() {
    const bool screens = timeson || helpon || creditson || controlson;
    if (optionson) {
        // B backs out of help, credits and best times; elsewhere it closes the menu.
        if (!(screens && closeMenuScreen())) closeOptions();
        return;
    }
    if (shopon || nextlevelscreen || screens) return;
    if (invenon) {
        invenon = false;
        pause = false;
    } else if (!endgame) {
        levMapOn = !levMapOn;
        pause = levMapOn;
    }
}

void attack() {
    if (pl.atkTimer == 0) {
        playsfx(0);
        chainLightingSwingOnOff = false;
        pl.atk = true;
        pl.atkTimer = fps / 3;
        pl.img.x = pl.imgAtkX;
        if (mods.fireball) makeProjectile("fireball");
    }
    keypressT = fps / 2;
}

// One step in direction d if it is free; the facing turns either way.
void walk(int64_t d) {
    if (checkplayermove(d)) {
        switch (d) {
            case 1: pl.cnt.y -= pl.vel; break;
            case 2: pl.cnt.x += pl.vel; break;
            case 3: pl.cnt.y += pl.vel; break;
            case 4: pl.cnt.x -= pl.vel; break;
            default: break;
        }
    } else {
        nudgetowarddoor(d);
    }
    pl.direc = d;
    if (pl.atkTimer == 0) pl.move = true;
}

}  // namespace

void checkcontroller() {
    isController = inPadAvailable();
    // The options switch decides whether a present pad is read; a pad the
    // player switched off stays off while it stays plugged in.
    useController = isController && contolleron;
    if (!isController) controllerDisconnect = true;
    if (isController) {
        controllerDisconnect = false;
        // Only a pad that is read counts as in use, so unplugging a switched-off
        // pad does not stop the game.
        controllerWasOn = useController;
    }
    if (controllerDisconnect && controllerWasOn && !pause) {
        contolleron = false;
        controllerWasOn = false;
        optionson = true;
        optionnum = 0;
        pause = true;
    }
}

void inp() {
    // Switching to another window during play stops the game in the options
    // menu, as Escape would; coming back does not start it again by itself.
    if (inFocusLost() && !pause && !optionson && !(intro || marioon || died || nextlevelscreen || endgame)) {
        openOptions();
        // An Escape in the same frame must not close what the focus loss opened.
        consumeAction("back");
    }

    // The controls screen waiting for a key takes every press itself.
    if (controlson && controlstate.ctlWaiting) return;

    if (actKeyPressed("back") && !(intro || marioon || died || nextlevelscreen || endgame)) {
        escapeKey();
        // A restart from the best times turns the intro on: the same press must
        // not then open the options there too. Nor may the pad's back button in
        // the same frame undo what the key did: one toggle a frame.
        consumeAction("back");
    }

    if (intro) introOptions(actKeyPressed("back"), padPressed("back"));

    if (padPressed("back") && !runEndTimesOn() &&
        !(invenon || shopon || levMapOn || intro || marioon || died || nextlevelscreen || endgame)) {
        if (optionson) closeOptions();
        else openOptions();
    }

    if (intro || marioon || died) return;

    if (actKeyPressed("inventory") && !flowscreenon() &&
        !(optionson || levMapOn || shopon || nextlevelscreen)) {
        invenon = !invenon;
        pause = invenon;
    }
    if (actKeyPressed("map") && !flowscreenon() && !(optionson || invenon || shopon || nextlevelscreen)) {
        levMapOn = !levMapOn;
        pause = levMapOn;
    }

    if (useController) {
        if (padPressed("map")) padFaceRightRows();
        if (padPressed("inventory") && !flowscreenon() &&
            !(optionson || levMapOn || shopon || timeson || nextlevelscreen || helpon || creditson)) {
            invenon = !invenon;
            pause = invenon;
        }
    }

    if (pause || pl.escape) return;

    const bool trigger = useController && inPadPressed(padTrigger2);
    if (actKeyPressed("attack") || padPressed("attack") || trigger) {
        attack();
    } else if (holdToSwing && pl.atkTimer == 0 &&
               (actKeyDown("attack") || padDown("attack") || (useController && inPadDown(padTrigger2)))) {
        // Held: the next swing comes on the first frame the sword is ready.
        attack();
    }

    pl.move = false;
    if (!pl.slide) {
        if (actKeyDown("up")) walk(1);
        if (actKeyDown("down")) walk(3);
        if (actKeyDown("left")) walk(4);
        if (actKeyDown("right")) walk(2);
    }
    if (useController && !pl.slide) {
        const Vector2 stick = inPadStick();
        if (stick.y < 0 || padDown("up")) walk(1);
        if (stick.y > 0 || padDown("down")) walk(3);
        if (stick.x < 0 || padDown("left")) walk(4);
        if (stick.x > 0 || padDown("right")) walk(2);
    }

    upPlayerRec();
}

}  // namespace qh
