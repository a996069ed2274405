#include "dungeon/objects.hpp"

#include "dungeon/furnish.hpp"
#include "dungeon/reach.hpp"
#include "game/helpers.hpp"
#include "game/state.hpp"

namespace qh {

namespace {

Rectangle pickimg(const std::vector<Rectangle>& list) {
    if (list.empty()) return Rectangle{};
    return list[static_cast<size_t>(rInt(0, static_cast<int64_t>(list.size())))];
}

Rectangle etcimg(size_t i) { return i < etc.size() ? etc[i] : Rectangle{}; }

// A side between lo and hi from one uniform draw.
float side(float lo, float hi) { return lo + static_cast<float>(rUnit()) * (hi - lo); }

void settle(xblok& b, Rectangle rec) {
    b.rec = rec;
    b.cnt = Vector2{rec.x + rec.width / 2, rec.y + rec.width / 2};
}

// One object found a place: settle it there and append it.
bool place(int64_t room, xblok b, const xfound& f) {
    if (!f.found) return false;
    settle(b, f.rec);
    level[static_cast<size_t>(room)].etc.push_back(b);
    return true;
}

Color springblokcolor() {
    switch (levelnum) {
        case 2: return ranBrown();
        case 3: return ranOrange();
        case 4: return ranDarkBlue();
        case 5: return ranCol();
        default: return ranBlue();
    }
}

xblok makespring(Rectangle rec, float ro, int64_t dir, bool solid) {
    xblok s;
    s.name = "spring";
    s.onoff = true;
    s.fade = 1;
    s.color = WHITE;
    s.solid = solid;
    s.img = spring.recTL;
    s.rec = rec;
    s.cnt = Vector2{rec.x + rec.width / 2, rec.y + rec.height / 2};
    s.crec = rec;
    s.drec = Rectangle{rec.x + rec.width / 2, rec.y + rec.height / 2, rec.width, rec.height};
    s.ori = Vector2{rec.width / 2, rec.height / 2};
    s.ro = ro;
    s.slideDIR = dir;
    return s;
}

void makewallsprings(int64_t a) {
    xroom& room = level[static_cast<size_t>(a)];
    const int64_t n = rInt(1, 4);
    const float s = bsU2;
    const Rectangle in = levRecInner;
    for (int64_t k = 0; k < n; k++) {
        const int64_t wall = rInt(1, 5);
        Rectangle rec{};
        bool clear = false;
        // Bounded: a wall whose every spot touched a door would never finish.
        for (int t = 0; t < kSpringTries && !clear; t++) {
            const float along = static_cast<float>(rUnit()) * (in.width - bsU2);
            switch (wall) {
                case 1: rec = {in.x + along, in.y, s, s}; break;
                case 2: rec = {in.x + in.width - s, in.y + along, s, s}; break;
                case 3: rec = {in.x + along, in.y + in.width - s, s, s}; break;
                default: rec = {in.x, in.y + along, s, s}; break;
            }
            clear = !overlapsDoor(room, rec);
        }
        if (!clear) continue;
        static constexpr float ros[5] = {0, 180, 270, 0, 90};
        static constexpr int64_t dirs[5] = {0, 3, 4, 1, 2};
        room.etc.push_back(makespring(rec, ros[wall], dirs[wall], false));
    }
}

void makespringblok(int64_t a) {
    xblok b = makeBlokGenNoRecNoCntr();
    const xfound f = findRecPoswithSpacing(bsU2, bsU2, a);
    b.solid = true;
    b.name = "springblok";
    b.fade = 1;
    b.color = springblokcolor();
    b.img = wallT;
    if (!place(a, b, f)) return;
    const Rectangle r = f.rec;
    const float d = bsU2;
    // Right, left, below, above: each side by its own coin.
    struct Side {
        float dx, dy, ro;
        int64_t dir;
    };
    static constexpr Side sides[4] = {{1, 0, 90, 2}, {-1, 0, 270, 4}, {0, 1, 180, 3}, {0, -1, 0, 1}};
    for (const Side& sd : sides) {
        if (!flipcoin()) continue;
        const Rectangle sr{r.x + sd.dx * d, r.y + sd.dy * d, r.width, r.height};
        level[static_cast<size_t>(a)].etc.push_back(makespring(sr, sd.ro, sd.dir, false));
    }
}

// A floor decoration: a square of a random side from lo to hi, faded and
// tinted, showing one of its pictures. The draws go in this order: side,
// place, fade, tint, picture.
template <typename Tint>
bool placedecor(int64_t a, const char* name, float lo, float hi, float fadeLo, float fadeHi, Tint tint,
                const std::vector<Rectangle>& pics) {
    xblok b = makeBlokGenNoRecNoCntr();
    const xfound f = findRecPos(side(lo, hi), a);
    b.name = name;
    b.fade = rF32(fadeLo, fadeHi);
    b.color = tint();
    b.img = pickimg(pics);
    return place(a, b, f);
}

// A counted kind: `want` placed, tries bounded. `atLeastOnce` makes one
// attempt even when nothing is wanted.
template <typename Make>
void placecounted(int64_t want, bool atLeastOnce, Make make) {
    int64_t placed = 0;
    int tries = 0;
    while ((placed < want || (atLeastOnce && tries == 0)) && tries < kCountedTries) {
        tries++;
        if (make()) placed++;
    }
}

void furnishroom(int64_t a) {
    if (roll6() == 6) {
        xblok b = makeBlokGenNoRecNoCntr();
        const xfound f = findRecPoswithSpacing(bsU2, bsU / 2, a);
        b.name = "gascloudtrap";
        b.color = SKYBLUE;
        b.img = etcimg(26);
        const float w = f.rec.width;
        b.drec = Rectangle{f.rec.x + w / 2, f.rec.y + w / 2, w, f.rec.height};
        b.ori = Vector2{w / 2, w / 2};
        place(a, b, f);
    }
    if (roll6() == 6) {
        xblok b = makeBlokGenNoRecNoCntr();
        const xfound f = findRecPoswithSpacing(bsU2, bsU / 2, a);
        b.name = "switch";
        b.numType = roll6();
        if (b.numType == 6) b.numCoins = rInt(3, 11);
        b.onoffswitch = flipcoin();
        b.color = SKYBLUE;
        b.img = b.onoffswitch ? etcimg(21) : etcimg(22);
        place(a, b, f);
    }
    if (roll6() == 6) {
        xblok b = makeBlokGenNoRecNoCntr();
        const xfound f = findRecPoswithSpacing(bsU / 2 + bsU2, bsU / 2, a);
        b.name = "chest";
        b.fade = rF32(0.5f, 0.8f);
        b.color = ranOrange();
        const float g = bsU / 2;
        b.crec = Rectangle{f.rec.x - g, f.rec.y - g, f.rec.width + 2 * g, f.rec.height + 2 * g};
        b.img = etcimg(23);
        place(a, b, f);
    }
    placecounted(rInt(1, 5), false, [&] {
        return placedecor(a, "skull", bsU * 0.75f, bsU * 1.5f, 0.3f, 0.6f, ranGrey, skulls);
    });
    placecounted(rInt(0, 3), true, [&] {
        return placedecor(a, "candle", bsU * 1.5f, bsU2, 0.5f, 0.8f, [] { return WHITE; }, candles);
    });
    placecounted(rInt(0, 2), true, [&] {
        return placedecor(a, "sign", bsU * 1.5f, bsU2, 0.4f, 0.7f, ranBrown, signs);
    });
    placecounted(rInt(1, 5), false, [&] {
        return placedecor(a, "plant", bsU * 1.5f, bsU2, 0.3f, 0.6f, ranGreen, plants);
    });
    placecounted(rInt(1, 5), false, [&] {
        return placedecor(a, "mushroom", bsU, bsU * 1.5f, 0.3f, 0.6f, [] { return WHITE; }, mushrooms);
    });
    if (roll6() > 2) {
        xblok b = makeBlokGenNoRecNoCntr();
        const xfound f = findRecPoswithSpacing(bsU * 1.5f, bsU / 4, a);
        b.solid = true;
        b.name = "powerupBlok";
        b.color = Color{255, 240, 31, 255};
        b.img = etcimg(27);
        place(a, b, f);
    }
    placecounted(rInt(0, 3), true, [&] {
        xblok b = makeBlokGenNoRecNoCntr();
        const xfound f = findRecPoswithSpacing(bsU2, bsU / 2, a);
        b.solid = true;
        b.name = "oilbarrel";
        b.color = DARKGREEN;
        b.img = etcimg(20);
        return place(a, b, f);
    });
    if (flipcoin()) makewallsprings(a);
    if (flipcoin()) makespringblok(a);
}

// The exit's square in `room`: searched with room around it; a room too full
// for that still gets its exit, at the last spot drawn.
Rectangle exitspot(int64_t room) {
    xfound f;
    for (int t = 0; t < kExitTries && !f.found; t++) f = findRecPoswithSpacing(bsU3, bsU2, room);
    return f.rec;
}

int64_t drawexitroom() {
    const int64_t rooms = static_cast<int64_t>(level.size());
    for (int t = 0; t < 1000; t++) {
        const int64_t r = 1 + rInt(0, rooms - 1);
        if (r != shopRoomNum) return r;
    }
    // Only when no other room exists: a level of room 0 and the shop.
    for (int64_t r = 1; r < rooms; r++)
        if (r != shopRoomNum) return r;
    return rooms > 1 ? 1 : 0;
}

// A spot for the exit: the hero can walk to it, and it keeps off every
// doorway (a spot from a search that gave up may lie anywhere).
bool goodexit(const xreachmap& m, int64_t room, Rectangle rec) {
    return reaches(m, room, rec) && !overlapsDoor(level[static_cast<size_t>(room)], rec);
}

// The exit is walkable-to if some reached position of the hero touches it.
// When every draw lands behind blocks, the exit goes on a reached spot of
// some allowed room, off its doorways, so the level can always be finished.
bool walkableexit(const xreachmap& m, int64_t& room, Rectangle& rec) {
    const int64_t rooms = static_cast<int64_t>(level.size());
    const Rectangle inner{levRecInner.x + bsU3, levRecInner.y + bsU3, levRecInner.width - bsU6,
                          levRecInner.height - bsU6};
    for (int64_t step = 0; step < rooms; step++) {
        const int64_t r = 1 + (room - 1 + step) % std::max<int64_t>(1, rooms - 1);
        if (r == shopRoomNum || r <= 0 || r >= rooms) continue;
        const int64_t n = reachedcount(m, r);
        for (int64_t k = 0; k < n; k += 7) {
            Vector2 c{};
            if (!reachedspot(m, r, k, c) || !CheckCollisionPointRec(c, inner)) continue;
            const Rectangle spot{c.x - bsU3 / 2, c.y - bsU3 / 2, bsU3, bsU3};
            // Not where a hero coming through a door lands: that would end the level at once.
            if (overlapsDoor(level[static_cast<size_t>(r)], spot)) continue;
            room = r;
            rec = spot;
            return true;
        }
    }
    return false;
}

}  // namespace

void makeetc() {
    for (size_t a = 0; a < level.size(); a++) furnishroom(static_cast<int64_t>(a));
}

void makeexit() {
    if (level.size() < 2) return;
    int64_t room = drawexitroom();
    Rectangle rec = exitspot(room);
    const xreachmap m = reachfromstart();
    for (int t = 0; t < kExitRedraws && !goodexit(m, room, rec); t++) {
        room = drawexitroom();
        rec = exitspot(room);
    }
    if (!goodexit(m, room, rec)) walkableexit(m, room, rec);

    exitRoomNum = room;
    xroom& r = level[static_cast<size_t>(room)];
    r.exit = true;
    xblok b = makeBlokGenNoRecNoCntr();
    b.img = etcimg(53);
    b.name = "exit";
    b.color = ranBrown();
    b.fade = 1;
    settle(b, rec);
    r.etc.push_back(b);
}

void makechestitem(int64_t num) {
    xroom* room = currentroom();
    if (!room || num < 0 || num >= static_cast<int64_t>(room->etc.size())) return;
    const Vector2 c = room->etc[static_cast<size_t>(num)].cnt;
    xblok g = makeBlokGeneric(bsU * 1.5f, Vector2{c.x, c.y - bsU2});
    const int64_t i = rInt(0, 8);
    g.onoff = true;
    g.numof = 1;
    g.name = "gem";
    g.color = WHITE;
    g.img = static_cast<size_t>(i) < gems.size() ? gems[static_cast<size_t>(i)] : Rectangle{};
    g.numCoins = 5 + i;
    room->etc.push_back(g);
}

}  // namespace qh
