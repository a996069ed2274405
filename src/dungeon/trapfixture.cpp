/*
 * Rebuilds the current room as a fixed showcase of every trap around the hero. Every list of the
 * room is emptied first, and then the hero is moved under the top wall. A spear, three turrets, a
 * blade, a statue, a 3×3 spike field and a mushroom are set at fixed offsets from the room centre
 * cnt. The trap helper gives each object the same rec and crec, plus a draw rectangle and origin
 * at its centre. The gas cloud comes after the hero's move because it centres on pl.cnt.
 */
#include "dungeon/trapfixture.hpp"

#include "combat/enemyproj.hpp"
#include "dungeon/traps.hpp"
#include "enemies/spawn.hpp"
#include "game/helpers.hpp"
#include "game/state.hpp"
#include "player/player.hpp"

namespace qh {

namespace {

// The draw rectangle sits at the centre and the origin is half the size, so a rotated object turns
// about its centre.
xblok trap(const char* name, Rectangle r, Rectangle img) {
    xblok b;
    b.name = name;
    b.rec = b.crec = r;
    b.cnt = {r.x + r.width / 2, r.y + r.height / 2};
    b.drec = {b.cnt.x, b.cnt.y, r.width, r.height};
    b.ori = {r.width / 2, r.height / 2};
    b.img = img;
    b.fade = 1;
    b.onoff = true;
    return b;
}

}  // namespace

void placetraps() {
    xroom* room = currentroom();
    // Without a current room nothing changes, and the hero is not moved.
    if (!room) return;
    room->etc.clear();
    room->spikes.clear();
    room->enemies.clear();
    // A clear floor, so nothing the level put here stops the shots.
    room->innerBloks.clear();
    room->movBloks.clear();
    const Rectangle in = levRecInner;
    // If the etc list is too short, the turret gets an empty image rectangle.
    const Rectangle turretImg = etc.size() > 18 ? etc[18] : Rectangle{};

    // The hero under the top wall, where the spear comes out.
    pl.cnt = {cnt.x, in.y + 80};
    upPlayerRec();
    xblok sp = trap("spear", {cnt.x - 16, in.y, 32, 128}, spear.recTL);
    // An angle of 180 is the one makespearroom gives a spear in the top wall.
    sp.ro = 180;
    room->etc.push_back(sp);

    // The three turrets stand 160 units left of, right of and below the room centre.
    const Vector2 turrets[3] = {{cnt.x - 160, cnt.y}, {cnt.x + 160, cnt.y}, {cnt.x, cnt.y + 160}};
    for (int i = 0; i < 3; i++) {
        xblok t = trap("turret", {turrets[i].x - bsU, turrets[i].y - bsU, bsU2, bsU2}, turretImg);
        t.solid = true;
        t.ro = 40.f * static_cast<float>(i);
        // The timers of 5, 15 and 25 make the three turrets fire in turn.
        t.timer = 5 + 10 * i;
        room->etc.push_back(t);
    }

    xblok bl = trap("blades", {cnt.x - 230, cnt.y - 170, 48, 48}, blades.recTL);
    bl.vel = bsU * 0.25f;
    bl.velX = 3;
    bl.velY = 2;
    room->etc.push_back(bl);

    // The statue is placed only when there are statue images to show.
    if (!statues.empty()) {
        xblok st = trap("statue", {cnt.x + 200, cnt.y - 220, 64, 64}, statues[0]);
        st.solid = true;
        room->etc.push_back(st);
    }

    for (int y = 0; y < 3; y++)
        for (int x = 0; x < 3; x++) {
            // The spikes form a 3×3 block of bsU2 squares, starting 180 right of and 120 below the
            // centre.
            xblok s = trap("spikes", {cnt.x + 180 + bsU2 * x, cnt.y + 120 + bsU2 * y, bsU2, bsU2}, spikes.recTL);
            s.color = ranBlue();
            room->spikes.push_back(s);
        }

    makeEnemyTypes();
    const float m = enemySize("mushroom");
    xenemy mush = makeEnemyAt("mushroom", {cnt.x - 250, cnt.y + 150, m, m});
    mush.T1 = 1;  // its first spore flies at once
    room->enemies.push_back(mush);

    makegascloud(pl.cnt);
    makeSwitchArrows();
}

}  // namespace qh
