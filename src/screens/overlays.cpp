#include "screens/overlays.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "game/access.hpp"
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
#include "screens/world.hpp"

namespace qh {

namespace {

bool skipPressed() {
    const bool pressed = actKeyPressed("confirm") || actPadPressed("confirm");
    if (pressed) consumeConfirm();
    return pressed;
}

void textCentred(const char* txt, float y, int size, Color col) {
    DrawText(txt, static_cast<int>(cnt.x) - MeasureText(txt, size) / 2, static_cast<int>(y), size, col);
}

Rectangle etcImg(size_t i) { return i < etc.size() ? etc[i] : Rectangle{}; }

// Draws an atlas picture at its own size centred on the screen; returns where.
Rectangle pictureCentred(Rectangle img, float alpha) {
    const Rectangle dst{cnt.x - img.width / 2, cnt.y - img.height / 2, img.width, img.height};
    DrawTexturePro(imgs, img, dst, Vector2{0, 0}, 0, Fade(WHITE, alpha));
    return dst;
}

void drawflood() {
    if (!pictureOn()) {
        upflood();
        return;
    }
    DrawRectangleRec(floodRec, Fade(SKYBLUE, calmAlpha(static_cast<float>(0.07 + 0.05 * picUnit()), 0.095f)));
    for (float x = floodRec.x; x < scrWF32; x += bsU2)
        DrawTexturePro(imgs, floodImg, Rectangle{x, floodRec.y - bsU, bsU2, bsU2}, Vector2{0, 0}, 0, SKYBLUE);
    DrawTexturePro(imgs, fish1, Rectangle{fishV2.x - fishSiz / 2, fishV2.y - fishSiz / 2, fishSiz, fishSiz},
                   Vector2{0, 0}, 0, SKYBLUE);
    DrawTexturePro(imgs, fish2, Rectangle{fish2V2.x - fishSiz2 / 2, fish2V2.y - fishSiz2 / 2, fishSiz2, fishSiz2},
                   Vector2{0, 0}, 0, SKYBLUE);
    upflood();
}

void drawrain() {
    for (Rectangle& r : rain) {
        DrawRectangleRec(r, Fade(calm(picCyan(), Color{80, 220, 230, 255}), calmAlpha(static_cast<float>(0.4 + 0.3 * picUnit()), 0.55f)));
        r.y += 8;
        if (r.y > scrHF32) r.y = picF32(-scrHF32, -bsU);
    }
}

void drawteleport() {
    if (!pictureOn()) {
        upteleport();
        return;
    }
    // Each ring is drawn before it shrinks; the one that closes ends the pass.
    for (float r : teleportRadius) {
        DrawCircleLines(static_cast<int>(cnt.x), static_cast<int>(cnt.y), r, calmCol());
        if (r - bsU <= 0) break;
    }
    upteleport();
}

void drawscanlines() {
    for (Vector2& p : scanlinev2) {
        DrawLineEx(p, Vector2{p.x + scrWF32, p.y}, 1, Fade(BLACK, 0.5f));
        p.y += 1;
        if (p.y > scrHF32 + 2) p.y = 0;
    }
}

}  // namespace

void teleportarrive() {
    teleporton = false;
    // A destination this level does not have (drawn on a level since left)
    // is no place to land: the teleport just ends.
    if (teleportRoomNum < 0 || teleportRoomNum >= static_cast<int64_t>(level.size())) return;
    pl.cnt = Vector2{levRecInner.x + levRecInner.width / 2, levRecInner.y + bsU3};
    upPlayerRec();
    for (const xblok& b : level[static_cast<size_t>(teleportRoomNum)].innerBloks) {
        if (!CheckCollisionRecs(pl.crec, b.rec)) continue;
        pl.cnt.x += b.rec.x + b.rec.width + bsU / 4 - pl.rec.x;
        upPlayerRec();
        break;
    }
    // In the room arrived at: the companion's spot is sought among its blocks.
    roomNum = teleportRoomNum;
    placeCompanions(pl.cnt);
}

void upteleport() {
    for (float& r : teleportRadius) {
        r -= bsU;
        if (r <= 0) {
            teleportarrive();
            return;
        }
    }
}

void upflood() {
    if (frames % 3 == 0) {
        floodImg.x += floodanim.W;
        if (floodImg.x > floodanim.xl + floodanim.W * floodanim.frames) floodImg.x = floodanim.xl;
    }
    if (frames % 10 == 0) {
        auto advance = [](Rectangle& img, const xanim& strip) {
            img.x += strip.W;
            if (img.x > strip.xl + strip.W * strip.frames) img.x = strip.xl;
        };
        advance(fish1, fishLR ? fishL : fishR);
        advance(fish2, fish2LR ? fishR : fishL);
    }
}

xmapfill mapFill(int64_t a) {
    const bool here = a == roomNum, shop = a == shopRoomNum, exit = a == exitRoomNum;
    const bool visited = a >= 0 && a < static_cast<int64_t>(level.size()) && level[a].visited;
    if (shop && here) return {GREEN, MAGENTA, true};
    if (exit && here) return {GREEN, YELLOW, true};
    if (exit && (mods.exitmap || visited)) return {YELLOW, YELLOW, false};
    if (shop) return {MAGENTA, MAGENTA, false};
    if (here) return {GREEN, GREEN, false};
    if (visited) return {BLUE, BLUE, false};
    return {RED, RED, false};
}

bool pictureGlow() {
    // The intro and the victory screen have a look of their own: dark logos,
    // then a glowing title, and a plain victory. That look never touches the
    // player's bloom setting, which the menu shows and changes meanwhile.
    if (endgame) return false;
    if (intro && !optionson) return introT1 < 1 && introT2 < 1;
    return shaderon;
}

xmaplayout maplayout(const std::vector<Rectangle>& squares, size_t shown, float W, float H) {
    xmaplayout m;
    const float k = H / 720.0f;
    m.textSize = std::clamp(static_cast<int32_t>(static_cast<float>(txU4) * k), txU2, txU4 * 3);
    const float ts = static_cast<float>(m.textSize);
    m.titleY = static_cast<int32_t>(ts / 4);
    m.legendY = static_cast<int32_t>(H - ts - ts / 4);
    const float gap = ts / 2, margin = ts / 2;
    const float top = static_cast<float>(m.titleY) + ts + gap;
    m.area = Rectangle{margin, top, std::max(W - 2 * margin, 1.0f),
                       std::max(static_cast<float>(m.legendY) - gap - top, 1.0f)};
    shown = std::min(shown, squares.size());
    if (shown == 0) return m;
    float x0 = squares[0].x, y0 = squares[0].y, x1 = x0 + squares[0].width, y1 = y0 + squares[0].height;
    for (size_t i = 1; i < shown; i++) {
        x0 = std::min(x0, squares[i].x);
        y0 = std::min(y0, squares[i].y);
        x1 = std::max(x1, squares[i].x + squares[i].width);
        y1 = std::max(y1, squares[i].y + squares[i].height);
    }
    // The whole level fits the area; a small one grows no more than the
    // window does from the 720-line screen the squares were made for.
    m.scale = std::min({m.area.width / (x1 - x0), m.area.height / (y1 - y0), std::max(k, 0.5f)});
    m.from = Vector2{(x0 + x1) / 2, (y0 + y1) / 2};
    m.to = Vector2{m.area.x + m.area.width / 2, m.area.y + m.area.height / 2};
    return m;
}

Rectangle mapsquare(const xmaplayout& m, Rectangle sq) {
    return Rectangle{m.to.x + (sq.x - m.from.x) * m.scale, m.to.y + (sq.y - m.from.y) * m.scale, sq.width * m.scale,
                     sq.height * m.scale};
}

void drawlevmap() {
    // The final level keeps the previous level's squares but has one room:
    // only squares whose room exists are shown.
    const size_t shown = std::min(levMap.size(), level.size());
    const xmaplayout m = maplayout(levMap, shown, scrWF32, scrHF32);
    const int32_t ts = m.textSize;
    const std::string title = "level " + std::to_string(levelnum);
    DrawText(title.c_str(), static_cast<int>(cnt.x) - MeasureText(title.c_str(), ts) / 2, m.titleY, ts, WHITE);
    for (size_t a = 0; a < shown; a++) {
        const Rectangle sq = mapsquare(m, levMap[a]);
        const xmapfill f = mapFill(static_cast<int64_t>(a));
        if (f.split) {
            DrawRectangleRec(Rectangle{sq.x, sq.y, sq.width / 2, sq.height}, Fade(f.left, 0.2f));
            DrawRectangleRec(Rectangle{sq.x + sq.width / 2, sq.y, sq.width / 2, sq.height}, Fade(f.right, 0.2f));
        } else {
            DrawRectangleRec(sq, Fade(f.left, 0.2f));
        }
    }
    for (size_t a = 0; a < shown; a++) DrawRectangleLinesEx(mapsquare(m, levMap[a]), 1, BLACK);
    int x = static_cast<int>(cnt.x) - MeasureText("player visited shop exit", ts) / 2;
    const std::pair<const char*, Color> legend[] = {
        {"player ", GREEN}, {"visited ", BLUE}, {"shop ", MAGENTA}, {"exit ", YELLOW}};
    for (const auto& [word, col] : legend) {
        DrawText(word, x, m.legendY, ts, col);
        x += MeasureText(word, ts);
    }
}

std::string savedRunLine() {
    const xsavedrun& r = savedRunOnFile();
    std::string line = "level " + std::to_string(r.level) + "  " + timeText(r.mins * 60 + r.secs);
    if (r.practice) line += "  practice";
    return line;
}

xintroview upintro() {
    xintroview v;
    if (introT1 >= 1) {
        v.phase = 1;
        v.alpha = introF1;
        if (introF1 < 1) introF1 += 0.01f;
        v.credit = introF1 > 0.5f;
        introT1 -= 1;
        if (skipPressed()) introT1 = 0;
        return v;
    }
    if (introT2 >= 1) {
        v.phase = 2;
        v.alpha = introF2;
        if (introF2 < 1) introF2 += 0.01f;
        v.credit = introF2 > 0.5f;
        introT2 -= 1;
        if (skipPressed()) introT2 = 0;
        return v;
    }
    if (introcount) {
        v.phase = 4;
        introT3 -= 1;
        const int32_t t = introT3;
        v.digit = t > fps * 2 ? 3 : t > fps ? 2 : t >= 1 ? 1 : 0;
        if (v.digit == 0) {
            intro = false;
            pause = false;
            runT = 0;
            mins = 0;
            secs = 0;
            startmusic();
        }
        return v;
    }
    v.phase = 3;
    v.alpha = introF3;
    if (introF3 < 1) introF3 += 0.01f;
    v.prompts = introF3 >= 1;
    v.credit = introF3 > 0.5f;
    v.saved = savedRunOnFile().onFile;
    // With a saved run, confirming goes on with it (once the frame is over)
    // and the new-run key throws it away and starts afresh.
    bool fresh = false;
    if (v.saved && (inKeyPressed(KEY_N) || inPadPressed(GAMEPAD_BUTTON_RIGHT_FACE_LEFT))) {
        inConsumeKey(KEY_N);
        discardSavedRun();
        fresh = true;
    } else if (skipPressed()) {
        if (v.saved) continueRequested = true;
        else fresh = true;
    }
    if (fresh) {
        introcount = true;
        startdmgT = fps * 7;
        playsfx(13);
    }
    return v;
}

void drawintro() {
    const xintroview v = upintro();
    if (!pictureOn()) return;
    if (v.phase == 1 || v.phase == 2) {
        const Rectangle dst = pictureCentred(etcImg(v.phase == 1 ? 56 : 55), v.alpha);
        if (v.credit)
            textCentred(v.phase == 1 ? "made with raylib" : "written in C++20", dst.y + dst.height + bsU / 2, 20, WHITE);
    } else if (v.phase == 3) {
        const Rectangle dst = pictureCentred(etcImg(54), v.alpha);
        if (v.prompts && v.saved) {
            const std::string cont = "continue  " + savedRunLine();
            const std::string keys = controlname("confirm") + ": continue    " + controlname("new run") + ": new run";
            const std::string menu = controlname("options") + ": options, help and controls";
            textCentred(cont.c_str(), dst.y + dst.height + bsU2, txU3, GREEN);
            textCentred(keys.c_str(), dst.y + dst.height + bsU2 + txU4, txtSize, GREEN);
            textCentred(menu.c_str(), dst.y + dst.height + bsU2 + txU4 + txU3, txtSize, GREEN);
        } else if (v.prompts) {
            const std::string start = "press " + controlname("confirm") + " to start";
            const std::string menu = controlname("options") + ": options, help and controls";
            textCentred(start.c_str(), dst.y + dst.height + bsU2, txU3, GREEN);
            textCentred(menu.c_str(), dst.y + dst.height + bsU2 + txU4, txtSize, GREEN);
        }
        // The site stays small: the prompt is what a player must read.
        if (v.credit) textCentred("quenthollow.games", static_cast<float>(scrH - txU4), txtSize, GRAY);
    } else if (v.digit > 0) {
        const std::string d = std::to_string(v.digit);
        textCentred(d.c_str(), cnt.y - 100, 200, GREEN);
    }
}

void drawnocam() {
    if (intro && !optionson) drawintro();
    // A continued run counts down over its room, as a new one does.
    if (resumeT > 0 && !optionson && pictureOn()) {
        const std::string d = std::to_string(resumeT > fps * 2 ? 3 : resumeT > fps ? 2 : 1);
        // The hero may stand anywhere: the count goes in the half of the room he is not in.
        const float top = pl.cnt.y > cnt.y ? levRec.y + levRec.height * 0.08f : cnt.y + levRec.height * 0.08f;
        textCentred(d.c_str(), top, 200, GREEN);
        textCentred(("continuing  level " + std::to_string(levelnum)).c_str(), top + 210, txU3, GREEN);
    }
    // The water belongs to the dungeon, not to the bonus game or the screens
    // (death, victory, menus) drawn in its place.
    if (mods.flood && !marioon && !screenshown()) drawflood();
    // Rain, scan lines, the map and the practice label are picture alone.
    const bool pic = pictureOn();
    if (pic && mods.umbrella) drawrain();
    if (teleporton) drawteleport();
    if (pic && scanlineson) drawscanlines();
    // The level map is drawn after the picture's shaders (drawnoRender), so
    // grey scale or the outline never takes its colours.
    if (pic) drawpracticelabel();
}

}  // namespace qh
