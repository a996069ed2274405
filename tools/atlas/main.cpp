// genatlas: paints every sprite of the atlas manifest and writes
//   <out>/img/imgs.png   the atlas
//   <out>/img/imgs.qoi   the same pixels in a format that decodes several
//                        times faster, which the game loads when present
//   <sheet>              a contact sheet for people: every region x3, named
// Usage: genatlas <atlas.png> <contact.png> [dir for one sheet per list]
//        genatlas --icons <dir> <name>   the desktop icons, <dir>/<n>x<n>/apps/<name>.png
#include <cstdio>
#include <string>

#include "atlas_manifest.hpp"
#include "canvas.hpp"
#include "icons.hpp"
#include "paint.hpp"
#include "raylib.h"

using namespace art;
namespace am = qh::atlas;

namespace {

int facingOfKnightRow(int entry) { return entry; }  // rows are right, up, left, down

void paintRegion(const am::Region& rg, Spr& s) {
    const am::Strip& st = *rg.strip;
    std::string_view list = st.list, name = st.name;
    int e = rg.entry, f = rg.frame;
    if (list == "floortiles") return paintFloor(s, e);
    if (list == "walltiles") return paintWall(s, e);
    if (list == "skulls" || list == "candles" || list == "signs" || list == "mushrooms")
        return paintProp(s, list, e);
    if (list == "plants") return paintProp(s, list, name.back() - '0');
    if (list == "statues") return paintStatue(s, e);
    if (list == "gems") return paintGem(s, e);
    if (list == "splats") return paintSplat(s, e);
    if (list == "patterns") return paintPattern(s, f * 2 + e);
    if (list == "bats") return paintBat(s, e, f);
    if (list == "knight")
        return paintKnight(s, facingOfKnightRow(e), name == "knight attack", f);
    if (list == "alien") return paintAlien(s, e, f);
    if (list == "enemy") return paintEnemy(s, name, f);
    if (list == "boss") return paintBoss(s, name.back() - '1', e, f);
    if (list == "companion") return paintCompanion(s, name, f);
    if (name == "rabbit1") return paintRabbit(s, e, f);
    if (name == "floodImg") return paintEffect(s, "floodanim", 0, 0);
    if (list == "anim" || list == "coin") return paintEffect(s, name, e, f);
    if (list == "etc") {
        if (!st.drawn) return;
        if (name == "title" || name == "intro 1" || name == "intro 2") return paintPicture(s, name);
        if (name == "chest") return paintChest(s, f);
        if (paintItem(s, name)) return;
        return paintWorldThing(s, name);
    }
    std::fprintf(stderr, "genatlas: no painter for %s\n", std::string(name).c_str());
}

bool save(const Spr& s, const std::string& path) {
    Image img{const_cast<Col*>(s.px.data()), s.w, s.h, 1, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8};
    return ExportImage(img, path.c_str());
}

// Contact sheet: every strip on its own line(s), frames x3, names above.
Spr contactSheet(const Spr& atlas, std::string_view only = {}) {
    const int k = 3, maxW = 2400, pad = 6, labelH = 10;
    struct Cell {
        const am::Region* rg;
        int x, y;
    };
    std::vector<am::Region> regs = am::regions();
    std::vector<Cell> cells;
    std::vector<std::pair<std::string, int>> headers;
    int x = pad, y = pad, rowH = 0;
    std::string_view group;
    auto newline = [&] {
        if (x > pad) y += rowH + pad, x = pad, rowH = 0;
    };
    for (size_t i = 0; i < regs.size(); i++) {
        const am::Region& rg = regs[i];
        std::string_view g = rg.strip->list;
        if (!only.empty() && g != only) continue;
        if (g != group) {
            newline();
            group = g;
            headers.push_back({std::string(g), y});
            y += 16;
        }
        // An animated strip starts its own line; list entries flow on.
        if (rg.strip->frames > 1 && rg.frame == 0) newline();
        int cw = int(rg.r.w) * k, ch = int(rg.r.h) * k + labelH;
        if (x + cw > maxW) newline();
        cells.push_back({&regs[i], x, y});
        x += cw + pad;
        rowH = std::max(rowH, ch);
    }
    newline();
    Spr out(maxW, y + pad);
    for (int j = 0; j < out.h; j++)
        for (int i = 0; i < out.w; i++)
            out.set(i, j, ((i / 8 + j / 8) & 1) ? hex(0x34343c) : hex(0x2a2a30));
    for (auto& [name, hy] : headers) text(out, pad, hy + 2, name, 2, pal::gold2);
    for (const Cell& c : cells) {
        const am::Region& rg = *c.rg;
        std::string label = std::string(rg.strip->name);
        if (rg.strip->count > 1) label += " " + std::to_string(rg.entry);
        if (rg.strip->frames > 1) label += " f" + std::to_string(rg.frame);
        int cw = int(rg.r.w) * k;
        if (textWidth(label, 1) > cw) label = label.substr(0, std::max(1, cw / 6));
        text(out, c.x, c.y, label, 1, pal::n4);
        Spr piece = atlas.crop(int(rg.r.x), int(rg.r.y), int(rg.r.w), int(rg.r.h));
        out.frame(c.x - 1, c.y + labelH - 1, cw + 2, int(rg.r.h) * k + 2, hex(0x5a5a66));
        out.drawScaled(piece, c.x, c.y + labelH, k);
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    SetTraceLogLevel(LOG_WARNING);
    if (argc == 4 && std::string_view(argv[1]) == "--icons") return writeIcons(argv[2], argv[3]) ? 0 : 1;
    if (argc < 3) {
        std::fprintf(stderr, "usage: genatlas <atlas.png> <contact.png> [sheet dir]\n"
                             "       genatlas --icons <dir> <name>\n");
        return 2;
    }
    Spr atlas(am::kAtlasW, am::kAtlasH);
    for (const am::Region& rg : am::regions()) {
        Spr s(int(rg.r.w), int(rg.r.h));
        paintRegion(rg, s);
        // Regions that share pixels were painted to leave the shared part to
        // one owner, so blending keeps both intact.
        atlas.draw(s, int(rg.r.x), int(rg.r.y));
    }
    if (!save(atlas, argv[1])) return 1;
    {
        std::string qoi = argv[1];
        const size_t dot = qoi.rfind('.');
        if (dot != std::string::npos && !save(atlas, qoi.substr(0, dot) + ".qoi")) return 1;
    }
    if (!save(contactSheet(atlas), argv[2])) return 1;
    // Optional: one sheet per list, easier to look at than the whole.
    if (argc > 3) {
        std::string_view last;
        for (const am::Strip& st : am::strips())
            if (st.list != last) {
                last = st.list;
                save(contactSheet(atlas, st.list), std::string(argv[3]) + "/sheet_" + std::string(st.list) + ".png");
            }
    }
    return 0;
}
