// Draws a row of sprites from every list and animation of the atlas, the way
// the game draws them (the game's own atlas loading and makeimgs, then
// DrawTexturePro from the lists), and saves a screenshot. For judging the art
// in a real window: spritescene OUT.png [stage-dir]
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "game/atlas.hpp"
#include "game/state.hpp"
#include "raylib.h"
#include "rlgl.h"

namespace {

struct Row {
    const char* label;
    std::vector<Rectangle> frames;
    Color tint = WHITE;
};

std::vector<Rectangle> animFrames(const qh::xanim& a, float height) {
    std::vector<Rectangle> out;
    for (int i = 0; i < static_cast<int>(a.frames); i++) out.push_back({a.xl + i * a.W, a.yt, a.W, height});
    return out;
}

std::vector<Rectangle> firstN(const std::vector<Rectangle>& v, size_t n) {
    return std::vector<Rectangle>(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(std::min(n, v.size())));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: spritescene OUT.png [stage-dir]\n");
        return 2;
    }
    SetTraceLogLevel(LOG_ERROR);
    InitWindow(1600, 1000, "QUENTHOLLOW sprite scene");
    if (argc > 2) ChangeDirectory(argv[2]);
    qh::imgs = LoadTexture("img/imgs.png");
    qh::makeimgs();
    using namespace qh;
    std::vector<Row> rows = {
        {"etc 1-20", std::vector<Rectangle>(etc.begin() + 1, etc.begin() + 21)},
        {"etc 21-53", std::vector<Rectangle>(etc.begin() + 21, etc.begin() + 54)},
        {"floortiles (tinted)", firstN(floortiles, 28), Color{150, 120, 90, 255}},
        {"walltiles (tinted)", walltiles, Color{110, 110, 140, 255}},
        {"knight walk/atk", {}},
        {"bats, rabbit", firstN(bats, 3)},
        {"skulls candles signs mushrooms plants", {}, Color{200, 190, 170, 255}},
        {"statues", firstN(statues, 16), Color{170, 170, 180, 255}},
        {"gems, coin", gems},
        {"spikes", animFrames(spikes, 32), Color{230, 60, 50, 255}},
        {"blades, spear", animFrames(blades, 32)},
        {"splats", firstN(splats, 6), Color{180, 20, 20, 255}},
        {"alien", alien},
    };
    for (int f = 0; f < 8; f++) rows[4].frames.push_back({pl.imgWalkX + f * 32, knight[0].y, 32, 32});
    for (int f = 0; f < 6; f++) rows[4].frames.push_back({pl.imgAtkX + f * 32, knight[3].y, 32, 32});
    for (auto& r : animFrames(rabbit1, 16)) rows[5].frames.push_back(r);
    for (auto* list : {&skulls, &candles, &signs, &mushrooms, &plants})
        for (auto& r : *list) rows[6].frames.push_back(r);
    rows[8].frames.push_back(coin);
    for (auto& r : animFrames(spear, 64)) rows[10].frames.push_back(r);

    BeginDrawing();
    ClearBackground(Color{24, 20, 28, 255});
    float y = 8;
    for (const auto& row : rows) {
        DrawText(row.label, 8, static_cast<int>(y), 10, LIGHTGRAY);
        float x = 8, rowH = 0;
        for (const auto& src : row.frames) {
            // Big sprites are shown smaller so a whole row fits.
            float scale = src.height > 100 ? 0.5f : src.height > 40 ? 1.0f : 2.0f;
            Rectangle dst{x, y + 12, src.width * scale, src.height * scale};
            if (x + dst.width > 1590) break;
            DrawTexturePro(imgs, src, dst, Vector2{0, 0}, 0, row.tint);
            x += dst.width + 4;
            rowH = std::max(rowH, dst.height);
        }
        y += rowH + 18;
    }
    rlDrawRenderBatchActive();  // flush queued sprites before reading the screen back
    Image shot = LoadImageFromScreen();
    EndDrawing();
    bool ok = ExportImage(shot, argv[1]);
    UnloadImage(shot);
    CloseWindow();
    return ok ? 0 : 1;
}
