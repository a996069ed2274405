// The enemy pass in a crowded room: every kind, hardcore numbers, slimes
// laying trails and mushrooms shooting. Read it against BM_EmptyFrame.
#include <benchmark/benchmark.h>

#include "bench_common.hpp"
#include "combat/companions.hpp"
#include "combat/projectiles.hpp"
#include "dungeon/furnish.hpp"
#include "enemies/enemies.hpp"
#include "enemies/spawn.hpp"
#include "game/atlas.hpp"
#include "game/helpers.hpp"
#include "game/state.hpp"
#include "items/inventory.hpp"
#include "items/items.hpp"
#include "player/player.hpp"
#include "screens/world.hpp"

namespace qh {

namespace {

void crowdedRoom() {
    makeimgs();
    levelnum = 5;
    hardcore = true;
    hpBarsOn = true;
    makeEnemyTypes();
    level.assign(1, xroom{});
    roomNum = 0;
    for (float x : {450.f, 700.f, 850.f}) {
        xblok b;
        b.rec = b.crec = {x, 250, 64, 64};
        level[0].innerBloks.push_back(b);
    }
    // Three hardcore placements' worth, then one of each kind for certain.
    for (int i = 0; i < 3; i++) makeroomenemies(0, findRecPos);
    for (const char* kind : {"mushroom", "ghost", "slime", "rock", "spikehog", "bat", "rabbit1"}) {
        const float s = enemySize(kind);
        const xfound f = findRecPos(s, 0);
        if (f.found) level[0].enemies.push_back(makeEnemyAt(kind, f.rec));
    }
    pl.cnt = cnt;
    pl.rec = pl.crec = {cnt.x - 16, cnt.y - 16, 32, 32};
    pl.hppause = 1000;  // the hero is not what is measured
}

}  // namespace

static void BM_EnemyPassCrowdedLevel5(benchmark::State& st) {
    benchSetup();
    pause = false;
    crowdedRoom();
    st.counters["enemies"] = static_cast<double>(level[0].enemies.size());
    for (auto _ : st) {
        frames += 1;
        BeginDrawing();
        ClearBackground(BLACK);
        BeginMode2D(cam2);
        drawUpEnemies();
        EndMode2D();
        EndDrawing();
        // Trails and shots are owned by other passes that would end them;
        // keep their number at what a room holds for a few seconds.
        auto& trails = level[0].etc;
        if (trails.size() > 40) trails.erase(trails.begin(), trails.begin() + 20);
        if (enProj.size() > 20) enProj.erase(enProj.begin(), enProj.begin() + 10);
    }
}
BENCHMARK(BM_EnemyPassCrowdedLevel5)->Unit(benchmark::kMicrosecond);

// A whole frame of play in the same crowded room (the room pass and the
// player update), swinging the sword three times a second: with argument 1
// every lasting power-up at its cap (two orbitals, eight bouncing fireballs a
// swing, ten axes, three fire trails, footprints, a companion, chain
// lightning and the air strike), with 0 none, to read the power-ups' share.
static void BM_CrowdedRoomFrameLevel5(benchmark::State& st) {
    benchSetup();
    pause = false;
    crowdedRoom();
    makecompanions();
    makeplayer();
    pl.hppause = 1000;
    const struct {
        const char* name;
        int copies;
    } gifts[] = {{"orbital", 2},  {"fireball", 8},     {"bounce", 4},      {"throwing axe", 10},
                 {"firetrail", 3}, {"moldy socks", 1}, {"mr alien", 1},    {"chain lightning", 1},
                 {"air strike", 1}, {"fireworks", 1}};
    for (const auto& g : gifts) {
        for (int i = 0; i < g.copies && st.range(0) == 1; i++) {
            xblok item;
            if (makeitembyname(g.name, pl.cnt, item)) collectItem(item);
        }
    }
    for (auto _ : st) {
        frames += 1;
        // A swing every third of a second, as a player would hold the key.
        if (frames % 20 == 0) {
            pl.atk = true;
            pl.atkTimer = 20;
            chainLightingSwingOnOff = false;
            if (mods.fireball) makeProjectile("fireball");
        }
        BeginDrawing();
        ClearBackground(BLACK);
        BeginMode2D(cam2);
        drawcam();
        EndMode2D();
        upplayer();
        EndDrawing();
        // Keep the room what a few seconds of play leave in it.
        auto& objects = level[0].etc;
        if (objects.size() > 60) objects.erase(objects.begin(), objects.begin() + 30);
        if (enProj.size() > 20) enProj.erase(enProj.begin(), enProj.begin() + 10);
        if (level[0].enemies.size() < 10) {
            for (int i = 0; i < 3; i++) makeroomenemies(0, findRecPos);
        }
    }
    st.counters["projectiles"] = static_cast<double>(plProj.size());
}
BENCHMARK(BM_CrowdedRoomFrameLevel5)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace qh
