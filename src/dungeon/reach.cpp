/*
 * Works out where the hero can walk by flood-filling a grid of his possible centres in every room,
 * starting from the start centre in room 0. blockedcells first marks, for each room, the centres
 * where his widened box would overlap a wall, a solid inner block or a solid object that cannot be
 * broken. The fill keeps a stack of seeds and marks a cell as seen before pushing it. A seed that
 * lies outside the room rectangle is treated as a door crossing and carries the fill into the room
 * behind that door. reaches, reachedcount and reachedspot only read the finished seen grids.
 */
#include "dungeon/reach.hpp"

#include <cmath>

namespace qh {

namespace {

constexpr float kMargin = 2;  // spare room on each side of the hero's box
// The grid reaches this far past the level on every side, so the door openings beyond the border
// are cells the fill can step onto, which triggers the room change; with step 4 there are (levW +
// 48) / 4 + 1 cells per side.
constexpr float kReachPad = 24;

// One pending cell of the fill: the room index and the grid cell.
struct Seed {
    int64_t room;
    int32_t i, j;
};

bool breakable(const xblok& b) { return b.name == "oilbarrel" || b.name == "powerupBlok"; }

// Marks every centre position from which the hero's box would overlap r.
void block(const xreachmap& m, std::vector<uint8_t>& blocked, Rectangle r) {
    // Each bound is widened by half the hero's box plus the margin, so every centre in the range
    // would overlap r. For example, r.x = 100, width 32, halfW 12 gives 86..146; with x0 = 0 and
    // step 4, ceil and floor keep cells 22..36, clamped to the grid.
    const float lx = r.x - m.halfW - kMargin, hx = r.x + r.width + m.halfW + kMargin;
    const float ly = r.y - m.halfH - kMargin, hy = r.y + r.height + m.halfH + kMargin;
    const int32_t i0 = std::max<int32_t>(0, static_cast<int32_t>(std::ceil((lx - m.x0) / m.step)));
    const int32_t i1 = std::min<int32_t>(m.n - 1, static_cast<int32_t>(std::floor((hx - m.x0) / m.step)));
    const int32_t j0 = std::max<int32_t>(0, static_cast<int32_t>(std::ceil((ly - m.y0) / m.step)));
    const int32_t j1 = std::min<int32_t>(m.n - 1, static_cast<int32_t>(std::floor((hy - m.y0) / m.step)));
    for (int32_t j = j0; j <= j1; j++)
        for (int32_t i = i0; i <= i1; i++) blocked[static_cast<size_t>(j) * m.n + i] = 1;
}

std::vector<uint8_t> blockedcells(const xreachmap& m, size_t room) {
    std::vector<uint8_t> blocked(static_cast<size_t>(m.n) * m.n, 0);
    const xroom& r = level[room];
    // On room 0, startSq (bsU8 wide) drops the inner blocks around the start, and near (bsU4 wide)
    // drops the objects there.
    const Rectangle startSq{cnt.x - bsU8 / 2, cnt.y - bsU8 / 2, bsU8, bsU8};
    const Rectangle near{cnt.x - bsU4 / 2, cnt.y - bsU4 / 2, bsU4, bsU4};
    // Walls block by their rec, inner blocks by their collision rec crec, and objects by their
    // rec.
    for (const xblok& w : r.walls) block(m, blocked, w.rec);
    for (const xblok& b : r.innerBloks) {
        if (!b.solid) continue;
        if (room == 0 && CheckCollisionRecs(b.rec, startSq)) continue;  // the tidy-up removes it
        block(m, blocked, b.crec);
    }
    for (const xblok& o : r.etc) {
        if (!o.solid || !o.onoff || breakable(o)) continue;
        if (room == 0 && CheckCollisionRecs(o.rec, near)) continue;  // gone on the first frame
        block(m, blocked, o.rec);
    }
    return blocked;
}

// Nearest cell by rounding: an offset of 10 at step 4 is 2.5, and lround gives cell 3.
int32_t cellOf(const xreachmap& m, float v, float origin) {
    return static_cast<int32_t>(std::lround((v - origin) / m.step));
}

}  // namespace

xreachmap reachfromstart() {
    xreachmap m;
    // If the hero's collision box has no size yet, the default half sizes of 12 and 18 are kept.
    if (pl.crec.width > 0 && pl.crec.height > 0) {
        m.halfW = pl.crec.width / 2;
        m.halfH = pl.crec.height / 2;
    }
    m.x0 = levX - kReachPad;
    m.y0 = levY - kReachPad;
    m.n = static_cast<int32_t>((levW + 2 * kReachPad) / m.step) + 1;
    const size_t rooms = level.size();
    m.seen.assign(rooms, {});
    // With no rooms every seen list is empty, so reaches and reachedspot return false and
    // reachedcount returns 0.
    if (rooms == 0) return m;

    std::vector<std::vector<uint8_t>> blocked(rooms);
    for (size_t r = 0; r < rooms; r++) {
        blocked[r] = blockedcells(m, r);
        m.seen[r].assign(static_cast<size_t>(m.n) * m.n, 0);
    }

    std::vector<Seed> todo;
    // Off-grid, blocked and already seen cells are ignored, and a cell is marked before it is
    // pushed, so each cell is pushed at most once per room.
    auto visit = [&](int64_t room, int32_t i, int32_t j) {
        if (i < 0 || j < 0 || i >= m.n || j >= m.n) return;
        const size_t k = static_cast<size_t>(j) * m.n + i;
        auto& seen = m.seen[static_cast<size_t>(room)];
        if (seen[k] || blocked[static_cast<size_t>(room)][k]) return;
        seen[k] = 1;
        todo.push_back({room, i, j});
    };
    visit(0, cellOf(m, cnt.x, m.x0), cellOf(m, cnt.y, m.y0));

    // The stack gives a depth-first order, and the set of reached cells does not depend on that
    // order.
    while (!todo.empty()) {
        const Seed s = todo.back();
        todo.pop_back();
        const Vector2 c{m.x0 + static_cast<float>(s.i) * m.step, m.y0 + static_cast<float>(s.j) * m.step};
        // Inside the room the fill spreads to the four neighbouring cells; outside it, the cell
        // counts as a door crossing.
        if (c.x >= levRec.x && c.x < levRec.x + levRec.width && c.y >= levRec.y && c.y < levRec.y + levRec.height) {
            visit(s.room, s.i + 1, s.j);
            visit(s.room, s.i - 1, s.j);
            visit(s.room, s.i, s.j + 1);
            visit(s.room, s.i, s.j - 1);
            continue;
        }
        // Out through a door: the walk lands just inside the facing door of
        // the room behind it, as the room change puts it.
        int64_t side = 0;
        Vector2 land = c;
        // Sides are numbered 4 for the left border, 2 for the right, 1 for the top and 3 for the
        // bottom. Only the crossing axis moves to land just inside the opposite wall; the other
        // coordinate is kept.
        if (c.x <= levX) {
            side = 4;
            land.x = levRecInner.x + levRecInner.width - bsU;
        } else if (c.x >= levX + levW) {
            side = 2;
            land.x = levRecInner.x + bsU;
        } else if (c.y <= levY) {
            side = 1;
            land.y = levRecInner.y + levRecInner.width - bsU;
        } else {
            side = 3;
            land.y = levRecInner.y + bsU;
        }
        const xroom& here = level[static_cast<size_t>(s.room)];
        // The first door on that side decides the crossing. If its next room is out of range, that
        // path ends there.
        for (size_t d = 0; d < here.doorSides.size() && d < here.nextRooms.size(); d++) {
            if (here.doorSides[d] != side) continue;
            const int64_t next = here.nextRooms[d];
            if (next >= 0 && next < static_cast<int64_t>(rooms))
                visit(next, cellOf(m, land.x, m.x0), cellOf(m, land.y, m.y0));
            break;
        }
    }
    return m;
}

bool reaches(const xreachmap& m, int64_t room, Rectangle rec) {
    if (room < 0 || room >= static_cast<int64_t>(m.seen.size())) return false;
    const auto& seen = m.seen[static_cast<size_t>(room)];
    for (int32_t j = 0; j < m.n; j++) {
        const float y = m.y0 + static_cast<float>(j) * m.step;
        // A whole row is skipped when the hero's vertical extent misses rec. The overlap tests are
        // strict, so boxes that only touch at an edge do not count.
        if (y - m.halfH >= rec.y + rec.height || y + m.halfH <= rec.y) continue;
        for (int32_t i = 0; i < m.n; i++) {
            if (!seen[static_cast<size_t>(j) * m.n + i]) continue;
            const float x = m.x0 + static_cast<float>(i) * m.step;
            if (x - m.halfW < rec.x + rec.width && x + m.halfW > rec.x) return true;
        }
    }
    return false;
}

int64_t reachedcount(const xreachmap& m, int64_t room) {
    if (room < 0 || room >= static_cast<int64_t>(m.seen.size())) return 0;
    int64_t n = 0;
    // The seen flags are 0 or 1, so their sum is the number of reached cells.
    for (uint8_t v : m.seen[static_cast<size_t>(room)]) n += v;
    return n;
}

bool reachedspot(const xreachmap& m, int64_t room, int64_t k, Vector2& out) {
    const int64_t n = reachedcount(m, room);
    if (n == 0) return false;
    // With n = 5 and k = 7, k becomes 2 and the third reached cell in row-major order is returned.
    // A negative k keeps its sign under %, so the first reached cell is returned.
    k %= n;
    const auto& seen = m.seen[static_cast<size_t>(room)];
    for (size_t c = 0; c < seen.size(); c++) {
        if (!seen[c] || k-- > 0) continue;
        // The flat index c becomes the cell (c % n, c / n) and then its world position.
        out = Vector2{m.x0 + static_cast<float>(c % m.n) * m.step, m.y0 + static_cast<float>(c / m.n) * m.step};
        return true;
    }
    return false;
}

}  // namespace qh
