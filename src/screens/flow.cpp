#include "screens/flow.hpp"

#include <string>

#include "dungeon/level.hpp"
#include "game/audio.hpp"
#include "game/helpers.hpp"
#include "game/input.hpp"
#include "game/state.hpp"
#include "player/player.hpp"

namespace qh {

namespace {

Rectangle mascotStart() { return Rectangle{cnt.x - bsU4, levRec.y + levRec.height, bsU8, bsU8}; }

bool drawing() { return IsWindowReady(); }

void blackout() {
    if (drawing()) DrawRectangle(0, 0, scrW32, scrH32, BLACK);
}

// White text with a black copy 3 pixels left and lower, centred on x.
void shadowText(const char* s, float cx, int32_t top, int32_t size) {
    if (!drawing()) return;
    const int x = static_cast<int>(cx) - MeasureText(s, size) / 2;
    DrawText(s, x - 3, top + 3, size, BLACK);
    DrawText(s, x, top, size, WHITE);
}

void centredText(const std::string& s, float cx, int32_t top, int32_t size) {
    if (!drawing()) return;
    DrawText(s.c_str(), static_cast<int>(cx) - MeasureText(s.c_str(), size) / 2, top, size, WHITE);
}

// A practice run never enters the best times; the screens say so.
void practiceNote() {
    if (practiceLevel > 0) centredText("practice", cnt.x, static_cast<int32_t>(cnt.y) + txU10 + txU4, txtSize);
}

bool confirmPressed() {
    return inKeyPressed(KEY_SPACE) || inPadPressed(GAMEPAD_BUTTON_RIGHT_FACE_DOWN) ||
           inPadPressed(GAMEPAD_BUTTON_RIGHT_TRIGGER_2);
}

}  // namespace

void makeflowscreens() {
    diedRec = Rectangle{cnt.x - bsU, cnt.y - bsU, bsU2, bsU2};
    diedIMG = splats.empty() ? Rectangle{} : splats[static_cast<size_t>(rInt(0, static_cast<int64_t>(splats.size())))];
    endgameT = fps * 5;
    endmascotrec = mascotStart();
}

void drawDied() {
    blackout();
    if (diedscrT > 0) diedscrT--;

    const Color tint = ranRed();
    Color blur = ranRed();
    const float alpha = 0.1f + 0.3f * rF32(0, 1);
    blur = Fade(blur, alpha);
    if (drawing()) {
        DrawTexturePro(imgs, diedIMG, diedRec, Vector2{0, 0}, 0, tint);
        DrawTexturePro(imgs, diedIMG, BlurRec(diedRec, 10), Vector2{0, 0}, 0, blur);
    }
    diedRec.x -= 2;
    diedRec.y -= 2;
    diedRec.width += 4;
    diedRec.height += 4;

    const bool grown = diedRec.y <= levRecInner.y;
    const bool key = inKeyPressed(KEY_SPACE) || inPadPressed(GAMEPAD_BUTTON_RIGHT_FACE_DOWN) ||
                     (inPadPressed(GAMEPAD_BUTTON_RIGHT_TRIGGER_2) && diedscrT == 0);
    if (grown || key) {
        died = false;
        timeson = true;
        besttimesT = fps;
    }

    shadowText("you", cnt.x, static_cast<int32_t>(cnt.y) - txU8, txU8);
    shadowText("died", cnt.x, static_cast<int32_t>(cnt.y) + txU, txU8);
    practiceNote();
}

void drawEndGame() {
    pause = true;
    blackout();
    shaderon = false;
    if (endPauseT > 0) endPauseT--;
    if (endgameT > 0) {
        endgameT--;
        if (endmascotrec.y > levRec.y + levRec.height - endmascotrec.height) endmascotrec.y -= 2;
    }
    if (drawing() && etc.size() > 55) DrawTexturePro(imgs, etc[55], endmascotrec, Vector2{0, 0}, 0, WHITE);
    if (!victorySoundPlayed) {
        playsfx(19);
        victorySoundPlayed = true;
    }
    shadowText("you", cnt.x, static_cast<int32_t>(cnt.y) - txU8, txU8);
    shadowText("win", cnt.x, static_cast<int32_t>(cnt.y) + txU, txU8);
    practiceNote();

    if (keypressT > 0 || endPauseT > 0) return;
    if (confirmPressed() || endgameT == 0) {
        endgame = false;
        // Ready for a later victory in the same session: the delay and the
        // rise start over, as at start-up.
        endgameT = fps * 5;
        endmascotrec = mascotStart();
        victorySoundPlayed = false;
        restartgame();
    }
}

void drawnextlevelscreen() {
    centredText("prepare for level " + std::to_string(levelnum), cnt.x, static_cast<int32_t>(cnt.y) - 20, 40);
    centredText("press space or button to continue", cnt.x, static_cast<int32_t>(cnt.y) + 30, 20);
    practiceNote();
    if (nextlevelT > 0) {
        nextlevelT--;
        return;
    }
    startdmgT = fps * 5;
    bool go = inKeyPressed(KEY_SPACE);
    if (useController)
        go = go || inPadPressed(GAMEPAD_BUTTON_RIGHT_FACE_DOWN) || inPadPressed(GAMEPAD_BUTTON_RIGHT_TRIGGER_2);
    if (go) {
        nextlevelscreen = false;
        pause = false;
    }
}

void restartgame() {
    emptyrooms();
    inven.clear();
    mods = xmod{};
    airstrikeT = 0;
    airstrikeOn = false;
    fx.clear();
    plProj.clear();
    enProj.clear();
    flipcam = false;
    cam2.rotation = 0;
    night = false;
    shader2on = false;
    shader3on = false;
    pl.coins = 0;
    pl.armor = 0;
    pl.armorMax = 0;
    pl.atk = false;
    pl.slide = false;
    pl.escape = false;
    pl.revived = false;
    pl.poison = false;
    floodRec.y = scrHF32 + bsU;
    level.clear();
    levelnum = 1;
    makeplayer();
    makelevel();
    pl.cnt = cnt;
    roomNum = 0;
    introcount = true;
    introT3 = fps * 3;
    intro = true;
    startdmgT = fps * 7;
    playsfx(13);
}

}  // namespace qh
