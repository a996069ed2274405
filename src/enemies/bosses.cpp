#include "enemies/bosses.hpp"
#include "game/access.hpp"

#include "combat/effects.hpp"
#include "combat/enemyproj.hpp"
#include "dungeon/endlevel.hpp"
#include "game/audio.hpp"
#include "game/helpers.hpp"
#include "screens/besttimes.hpp"
#include "screens/flow.hpp"

namespace qh {

namespace {

constexpr size_t kBossHitSfx = 29;
constexpr float kSheetX[kBossCount] = {308, 450, 593};
constexpr float kSheetY = 1561;
constexpr float kFrame = 48;
constexpr int64_t kBossHp = 20;
// Volley kinds of makeProjectileEnemy: atkType 1, 2, 3 fire kinds 7, 8, 9.
constexpr int kFirstVolleyKind = 6;

Rectangle hitbox(Rectangle r) { return Rectangle{r.x + r.width / 4, r.y + r.height / 5, r.width / 2, r.height * 4 / 5}; }

// The waiting boss: everything but its random speed, heading and volley kind.
xboss restingboss(int64_t i) {
    xboss b;
    b.xl = kSheetX[i];
    b.yt = kSheetY;
    b.img = Rectangle{b.xl, b.yt, kFrame, kFrame};
    b.hp = b.hpmax = kBossHp;
    b.timer = 4 * fps;
    // Centred across the top of the room, clear of the hero's start square.
    b.rec = bossStartSquare();
    b.crec = hitbox(b.rec);
    b.cnt = cnt;
    b.direc = 3;
    return b;
}

// Facing from the velocity: the larger component wins, ties face up or down.
int64_t facing(float vx, float vy) {
    if (getabs(vx) > getabs(vy)) return vx > 0 ? 2 : 4;
    return vy > 0 ? 3 : 1;
}

// Sheet rows: down, left, right, up.
float sheetRow(int64_t direc) {
    switch (direc) {
        case 1: return 3;
        case 2: return 2;
        case 4: return 1;
        default: return 0;
    }
}

void drawHealthBar(const xboss& b) {
    const float x0 = b.rec.x + b.rec.width / 2 - static_cast<float>(b.hpmax) * 5 / 2;
    const float y = b.rec.y + b.rec.height + 5;
    for (int64_t i = 0; i < b.hpmax; i++) DrawRectangleLinesEx({x0 + i * 5.0f, y, 4, 4}, 1, WHITE);
    for (int64_t i = 0; i < b.hp && i < b.hpmax; i++) DrawRectangleRec({x0 + i * 5.0f, y, 4, 4}, RED);
}

// A hit of dmg points that starts a second of protection. The boss's death
// ends the run; sound says whether this hit plays the boss-hit sound (some
// contact hits only sound when they kill).
void hitboss(xboss& b, int64_t dmg, bool sound) {
    b.hppause = fps;
    b.hp -= dmg;
    const bool dead = b.hp < 1;
    if (sound || dead) playsfx(kBossHitSfx);
    if (dead) bossdeath();
}

bool touching(const xblok& o, const char* name, const Rectangle& area, const Rectangle& bossrec) {
    return o.onoff && o.name == name && CheckCollisionRecs(area, bossrec);
}

// The contact power-ups, one point each, after a step the boss could take.
// The room's objects are indexed afresh each time: a death in between
// builds nothing, but holding no reference across a call is the rule here.
void contacthits(xboss& b) {
    xroom* room = currentroom();
    if (room == nullptr) return;
    if (mods.socks && b.hppause == 0) {
        for (size_t i = 0; i < room->etc.size() && !b.off; i++) {
            const xblok& o = room->etc[i];
            if (b.hppause == 0 && touching(o, "footprints", o.rec, b.crec)) hitboss(b, 1, true);
        }
    }
    if (mods.orbital && b.hppause == 0 && !b.off) {
        if (CheckCollisionRecs(pl.orbrec1, b.crec)) hitboss(b, 1, false);
        // The second orb is not held back by the first one's protection.
        if (mods.orbitalN == 2 && !b.off && CheckCollisionRecs(pl.orbrec2, b.crec)) hitboss(b, 1, true);
    }
    if (mods.airstrike && b.hppause == 0) {
        // Every bomb on the boss hits in the same frame: bombs are not held
        // back by the protection an earlier bomb started.
        for (size_t i = 0; i < room->etc.size() && !b.off; i++) {
            const xblok& o = room->etc[i];
            if (touching(o, "airbomb", o.crec, b.crec)) hitboss(b, 1, false);
        }
    }
    if (mods.firetrail) {
        for (size_t i = 0; i < room->etc.size() && !b.off; i++) {
            const xblok& o = room->etc[i];
            if (b.hppause == 0 && touching(o, "flamefiretrail", o.rec, b.crec)) hitboss(b, 1, true);
        }
    }
}

}  // namespace

xboss makeboss(int64_t i) {
    xboss b = restingboss(i);
    b.vel = rF32(bsU / 8, bsU / 4);
    b.velX = rF32(-b.vel, b.vel);
    b.velY = rF32(-b.vel, b.vel);
    b.atkType = rInt(1, 4);
    b.direc = facing(b.velX, b.velY);
    return b;
}

void makebosses() {
    bosses.clear();
    for (int64_t i = 0; i < kBossCount; i++) bosses.push_back(restingboss(i));
}

xboss* currentboss() {
    if (bossnum < 0 || bossnum >= static_cast<int64_t>(bosses.size())) return nullptr;
    return &bosses[static_cast<size_t>(bossnum)];
}

bool bossStepFree(Rectangle c) {
    const Vector2 corners[4] = {{c.x, c.y}, {c.x + c.width, c.y}, {c.x + c.width, c.y + c.height}, {c.x, c.y + c.height}};
    for (const Vector2& p : corners)
        if (!CheckCollisionPointRec(p, levRecInner)) return false;
    if (const xroom* room = currentroom())
        for (const xblok& ib : room->innerBloks)
            if (CheckCollisionRecs(c, ib.crec)) return false;
    return true;
}

void bossdeath() {
    // A caller that already marked the boss dead has started its burst too.
    xboss* b = currentboss();
    if (b != nullptr && !b->off) {
        b->off = true;
        makeFX(fxKindEnemy, b->cnt);
    }
    // Only the first death of a run ends it; later hits in the same frame
    // (a second orb, another bomb) find the victory already under way.
    if (endgame) return;
    pause = true;
    minsEND = mins;
    secsEND = secs;
    recordrun("won", addtime());
    startvictory();
}

void drawUpBoss() {
    xboss* bp = currentboss();
    if (bp == nullptr || bp->off) return;
    xboss& b = *bp;
    const bool draw = IsWindowReady();
    const Color tint = b.hppause > 0 ? picCol() : WHITE;
    if (draw) {
        DrawTexturePro(imgs, b.img, Rectangle{b.rec.x - 4, b.rec.y + 4, b.rec.width, b.rec.height}, Vector2{0, 0}, 0,
                       Fade(BLACK, 0.7f));
        if (highContrast) drawOutline(b.img, b.rec, Vector2{0, 0}, 0);
        DrawTexturePro(imgs, b.img, b.rec, Vector2{0, 0}, 0, tint);
    }
    if (frames % 6 == 0) {
        b.img.x += b.img.width;
        if (b.img.x > b.xl + 2 * b.img.width) b.img.x = b.xl;
    }
    b.img.y = b.yt + sheetRow(b.direc) * b.img.height;
    if (draw && hpBarsOn) drawHealthBar(b);

    b.timer--;
    if (b.timer < 1) {
        b.timer = fps * static_cast<int32_t>(1 + rInt(0, 3));
        if (b.atkType >= 1 && b.atkType <= 3) makeProjectileEnemy(kFirstVolleyKind + static_cast<int>(b.atkType), b.cnt);
    }
    if (b.hppause > 0) b.hppause--;

    if (pl.atk && b.hppause == 0 && CheckCollisionRecs(pl.atkrec, b.crec)) hitboss(b, pl.atkDMG, true);
    if (b.off) return;
    moveboss();
}

void moveboss() {
    xboss* bp = currentboss();
    if (bp == nullptr || bp->off) return;
    xboss& b = *bp;
    const Rectangle trial{b.crec.x + b.velX, b.crec.y + b.velY, b.crec.width, b.crec.height};
    if (bossStepFree(trial)) {
        b.rec.x += b.velX;
        b.rec.y += b.velY;
        b.crec = hitbox(b.rec);
        b.cnt = Vector2{b.rec.x + b.rec.width / 2, b.rec.y + b.rec.height / 2};
        contacthits(b);
    } else {
        b.velX = rF32(-b.vel, b.vel);
        b.velY = rF32(-b.vel, b.vel);
    }
    b.direc = facing(b.velX, b.velY);
}

}  // namespace qh
