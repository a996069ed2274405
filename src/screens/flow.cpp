#include "screens/flow.hpp"
#include "game/access.hpp"

#include <algorithm>
#include <string>

#include "dungeon/level.hpp"
#include "enemies/bosses.hpp"
#include "game/audio.hpp"
#include "game/bindings.hpp"
#include "game/helpers.hpp"
#include "game/input.hpp"
#include "game/keynames.hpp"
#include "game/practice.hpp"
#include "game/state.hpp"
#include "game/suspend.hpp"
#include "player/player.hpp"
#include "screens/besttimes.hpp"

namespace qh {

namespace {

Rectangle mascotStart() { return Rectangle{cnt.x - bsU4, levRec.y + levRec.height, bsU8, bsU8}; }

std::string clockText(int64_t secs) { return timeText(secs); }

bool drawing() { return IsWindowReady(); }

std::vector<xscreentext> shown;

void blackout() {
    if (drawing()) DrawRectangle(0, 0, scrW32, scrH32, BLACK);
}

// White text with a black copy 3 pixels left and lower, centred on x.
void shadowText(const char* s, float cx, int32_t top, int32_t size) {
    if (!drawing()) return;
    const int x = static_cast<int>(cx) - MeasureText(s, size) / 2;
    DrawText(s, x - 3, top + 3, size, BLACK);
    drawScreenText(s, x, top, size, WHITE);
}

// Lines under the big words of the death and victory screens.
int32_t lineTop(int32_t n) { return static_cast<int32_t>(cnt.y) + txU10 + n * txU4; }

// A practice run never enters the best times; the screens say so.
void practiceNote() {
    if (practiceLevel > 0) centredText("practice", cnt.x, lineTop(1), txtSize);
}

bool confirmPressed() {
    return actKeyPressed("confirm") || actPadPressed("confirm") ||
           inPadPressed(GAMEPAD_BUTTON_RIGHT_TRIGGER_2);
}

}  // namespace

void makeflowscreens() {
    diedRec = Rectangle{cnt.x - bsU, cnt.y - bsU, bsU2, bsU2};
    diedIMG = splats.empty() ? Rectangle{} : splats[static_cast<size_t>(rInt(0, static_cast<int64_t>(splats.size())))];
    endgameT = fps * 5;
    endmascotrec = mascotStart();
}

int32_t endScreenGuard() { return fps / 2; }

void startdeath() {
    diedscrT = fps * 3;
    pause = true;
    died = true;
    diedRec = Rectangle{cnt.x - bsU, cnt.y - bsU, bsU2, bsU2};
    diedIMG = splats.empty() ? Rectangle{} : splats[static_cast<size_t>(rInt(0, static_cast<int64_t>(splats.size())))];
    recordrun("died", -1);
    // An ended run leaves nothing to continue.
    if (savedRunOnFile().onFile) discardSavedRun();
}

void recordrun(const std::string& result, int64_t place) {
    lastRun.result = result;
    lastRun.level = levelnum;
    lastRun.secs = result == "won" ? minsEND * 60 + secsEND : mins * 60 + secs;
    lastRun.place = place;
    lastRun.practice = practiceLevel > 0;
}

std::string runResultText() {
    if (lastRun.result == "won") return "you won in " + clockText(lastRun.secs);
    if (lastRun.result == "died")
        return "you died on level " + std::to_string(lastRun.level) + " after " + clockText(lastRun.secs);
    return "";
}

void beginScreenTexts() { shown.clear(); }

void centredText(const std::string& s, float cx, int32_t top, int32_t size, Color col) {
    if (!drawing()) return;
    drawScreenText(s, static_cast<int>(cx) - MeasureText(s.c_str(), size) / 2, top, size, col);
}

void drawScreenText(const std::string& s, int32_t x, int32_t y, int32_t size, Color col) {
    if (!drawing()) return;
    DrawText(s.c_str(), x, y, size, col);
    // The box in window pixels, through the camera the screens are drawn with.
    const Vector2 a = GetWorldToScreen2D(Vector2{static_cast<float>(x), static_cast<float>(y)}, cam2);
    const Vector2 b = GetWorldToScreen2D(
        Vector2{static_cast<float>(x + MeasureText(s.c_str(), size)), static_cast<float>(y + size)}, cam2);
    shown.push_back(xscreentext{s, Rectangle{a.x, a.y, b.x - a.x, b.y - a.y}});
}

const std::vector<xscreentext>& screenTexts() { return shown; }

void drawDied() {
    beginScreenTexts();
    blackout();
    if (diedscrT > 0) diedscrT--;

    const Color tint = calm(picRed(), Color{180, 30, 30, 255});
    Color blur = picRed();
    const float alpha = 0.1f + 0.3f * picF32(0, 1);
    blur = calm(Fade(blur, alpha), Fade(Color{180, 30, 30, 255}, 0.15f));
    if (drawing()) {
        DrawTexturePro(imgs, diedIMG, diedRec, Vector2{0, 0}, 0, tint);
        DrawTexturePro(imgs, diedIMG, picBlurRec(diedRec, 10), Vector2{0, 0}, 0, blur);
    }
    diedRec.x -= 2;
    diedRec.y -= 2;
    diedRec.width += 4;
    diedRec.height += 4;

    const bool grown = diedRec.y <= levRecInner.y;
    const bool ready = diedscrT <= fps * 3 - endScreenGuard();
    const bool key = ready && (actKeyPressed("confirm") || actPadPressed("confirm") ||
                               (inPadPressed(GAMEPAD_BUTTON_RIGHT_TRIGGER_2) && diedscrT == 0));
    if (key) consumeConfirm();
    if (grown || key) {
        died = false;
        timeson = true;
        besttimesT = fps;
    }

    shadowText("you", cnt.x, static_cast<int32_t>(cnt.y) - txU8, txU8);
    shadowText("died", cnt.x, static_cast<int32_t>(cnt.y) + txU, txU8);
    centredText("level " + std::to_string(lastRun.level) + "   time " + clockText(lastRun.secs), cnt.x, lineTop(0),
                txU3);
    practiceNote();
}

float mascotRestY() { return levRec.y + levRec.height - bsU2 - endmascotrec.height; }

namespace {

// The best times over the victory words: two columns of five, the new
// time in yellow.
void victoryTimes() {
    const int32_t top = static_cast<int32_t>(levY) + txU;
    centredText("best times", cnt.x, top, txU4);
    const int32_t rows = 5, step = txU3 + txU / 2;
    const float colW = bsU10;
    for (size_t i = 0; i < times.size() && i < 2 * static_cast<size_t>(rows); i++) {
        const int32_t col = static_cast<int32_t>(i) / rows, row = static_cast<int32_t>(i) % rows;
        const std::string line = std::to_string(i + 1) + ".  " + timeText(times[i]);
        const bool theirs = static_cast<int64_t>(i) == lastRun.place;
        const float cx = cnt.x + (col == 0 ? -colW / 2 : colW / 2);
        centredText(line, cx, top + txU6 + row * step, txU3, theirs ? YELLOW : WHITE);
    }
}

}  // namespace

void drawEndGame() {
    pause = true;
    beginScreenTexts();
    blackout();
    if (endPauseT > 0) endPauseT--;
    if (endgameT > 0) {
        endgameT--;
        if (endmascotrec.y > mascotRestY()) endmascotrec.y = std::max(mascotRestY(), endmascotrec.y - 2);
    }
    if (drawing() && etc.size() > 55) DrawTexturePro(imgs, etc[55], endmascotrec, Vector2{0, 0}, 0, WHITE);
    if (!victorySoundPlayed) {
        playsfx(19);
        victorySoundPlayed = true;
    }
    shadowText("you", cnt.x, static_cast<int32_t>(cnt.y) - txU8, txU8);
    shadowText("win", cnt.x, static_cast<int32_t>(cnt.y) + txU, txU8);
    victoryTimes();
    centredText("time " + clockText(lastRun.secs), cnt.x, lineTop(0), txU3);
    if (practiceLevel > 0) practiceNote();
    else if (lastRun.place >= 0)
        centredText("a new best time: " + placeText(lastRun.place) + " place", cnt.x, lineTop(1), txtSize, YELLOW);
    else centredText("not among the best times", cnt.x, lineTop(1), txtSize);

    if (keypressT > 0 || endPauseT > 0) return;
    centredText("press " + controlname("confirm") + " to play again", cnt.x, lineTop(1) + txU3, txtSize, GREEN);
    if (confirmPressed() || endgameT == 0) {
        consumeConfirm();
        endgame = false;
        // Ready for a later victory in the same session: the delay and the
        // rise start over, as at start-up.
        endgameT = fps * 5;
        endmascotrec = mascotStart();
        victorySoundPlayed = false;
        restartgame();
    }
}

void startvictory() {
    pause = true;
    endmascotrec = mascotStart();
    endgameT = fps * 5;
    // The last sword presses of the fight cannot skip the screen at once.
    endPauseT = fps;
    victorySoundPlayed = false;
    endgame = true;
    if (savedRunOnFile().onFile) discardSavedRun();
}

void drawnextlevelscreen() {
    beginScreenTexts();
    centredText("prepare for level " + std::to_string(levelnum), cnt.x, static_cast<int32_t>(cnt.y) - 20, 40);
    centredText("press " + controlname("confirm") + " to continue", cnt.x, static_cast<int32_t>(cnt.y) + 30, 20);
    practiceNote();
    if (nextlevelT > 0) {
        nextlevelT--;
        return;
    }
    startdmgT = fps * 5;
    bool go = actKeyPressed("confirm");
    if (useController)
        go = go || actPadPressed("confirm") || inPadPressed(GAMEPAD_BUTTON_RIGHT_TRIGGER_2);
    if (go) {
        // The press that closes the screen must not also swing the sword.
        consumeConfirm();
        nextlevelscreen = false;
        pause = false;
    }
}

void startrun() {
    levelnum = 1;
    // Before any level: a practice run may start in the final room.
    makebosses();
    makelevel();
    startpractice();
    makeplayer();
    // The flood water waits below the screen until the flood is used.
    floodRec.y = scrHF32 + bsU;
    makeflowscreens();
}

void resetrun() {
    // A new run starts from the start values of every run aggregate. What
    // outlives a run is carried across: the room geometry that start-up
    // derived from the screen, the screen-wide rain and scan lines, the
    // atlas frames held in run records, the intro pictures already shown
    // once, the best times, whether this is a practice run, and the
    // companions' records (made once; inactive until their item is found).
    {
        xlevelstate fresh;
        fresh.levW = levW;
        fresh.borderWallBlokSiz = borderWallBlokSiz;
        fresh.levX = levX;
        fresh.levY = levY;
        fresh.levRec = levRec;
        fresh.levRecInner = levRecInner;
        fresh.rain = std::move(rain);
        fresh.floodImg = floodImg;
        levelstate = std::move(fresh);
    }
    {
        xplayerstate fresh;
        fresh.pl.imgWalkX = pl.imgWalkX;
        fresh.pl.imgAtkX = pl.imgAtkX;
        playerstate = std::move(fresh);
    }
    enemystate = xenemystate{};
    {
        xcombatstate fresh;
        fresh.mrplanty = mrplanty;
        fresh.mralien = mralien;
        fresh.mrcarrot = mrcarrot;
        combatstate = std::move(fresh);
    }
    textstate = xtextstate{};
    shopstate = xshopstate{};
    bonusstate = xbonusstate{};
    {
        xrunstate fresh;
        fresh.pause = pause;
        fresh.introT1 = introT1;
        fresh.introT2 = introT2;
        fresh.introF1 = introF1;
        fresh.introF2 = introF2;
        fresh.introF3 = introF3;
        fresh.times = std::move(times);
        fresh.scanlinev2 = std::move(scanlinev2);
        fresh.practiceLevel = practiceLevel;
        fresh.lastRun = lastRun;
        runstate = std::move(fresh);
    }
    // Switches of the world that the run turned.
    cam2.rotation = 0;
    shader2on = false;
    shader3on = false;
}

void restartgame() {
    resetrun();
    startrun();
    introcount = true;
    introT3 = fps * 3;
    intro = true;
    startdmgT = fps * 7;
    playsfx(13);
}

}  // namespace qh
