// A level-5 room with every trap kind at work and a full volley of enemy
// shots in flight: the hazard steps and the enemy-projectile pass together.
// Read it against BM_EmptyFrame.
#include <benchmark/benchmark.h>

#include "bench_common.hpp"
#include "combat/enemyproj.hpp"
#include "dungeon/furnish.hpp"
#include "dungeon/traps.hpp"
#include "game/atlas.hpp"
#include "game/helpers.hpp"
#include "game/state.hpp"
#include "objects/hazards.hpp"
#include "player/player.hpp"

namespace qh {

namespace {

void trapRoom() {
    makeimgs();
    levelnum = 5;
    level.assign(1, xroom{});
    roomNum = 0;
    makeplayer();
    pl.hppause = 1000000;  // the hero is not what is measured
    // Every placed kind, more than one room would ever get.
    for (int i = 0; i < 6; i++) {
        makestatueroom(0);
        makebladeroom(0);
        maketurretsroom(0);
        makespearroom(0);
        makespikesroom(0);
    }
    auto add = [](const char* name, Rectangle img, float fade) {
        xblok b;
        b.name = name;
        b.rec = b.crec = findRecPos(bsU2, 0).rec;
        b.cnt = {b.rec.x + bsU, b.rec.y + bsU};
        b.drec = {b.cnt.x, b.cnt.y, bsU2, bsU2};
        b.ori = {bsU, bsU};
        b.img = img;
        b.fade = fade;
        b.onoff = true;
        level[0].etc.push_back(b);
    };
    add("gascloudtrap", etc[26], 1);
    add("spring", spring.recTL, 1);
    for (int i = 0; i < 3; i++) makegascloud(findRanCntV2());
}

// A full volley: every boss kind, a row of switch arrows and turret stars.
void volley() {
    for (int k : {7, 8, 9}) makeProjectileEnemy(k, cnt);
    makeSwitchArrows();
    for (int i = 0; i < 5; i++) makeProjectileEnemy(1, findRanCntV2());
}

}  // namespace

static void BM_TrapRoomWithVolleyLevel5(benchmark::State& st) {
    benchSetup();
    pause = false;
    trapRoom();
    volley();
    st.counters["objects"] = static_cast<double>(level[0].etc.size());
    st.counters["spikes"] = static_cast<double>(level[0].spikes.size());
    for (auto _ : st) {
        frames += 1;
        BeginDrawing();
        ClearBackground(BLACK);
        BeginMode2D(cam2);
        drawUpEnProj();
        auto& list = level[0].etc;
        for (size_t a = 0; a < list.size(); a++) {
            if (list[a].timer > 0) list[a].timer--;
            drawUpHazard(static_cast<int64_t>(a));
        }
        EndMode2D();
        EndDrawing();
        // Keep a volley in the air, and the room from filling with clouds.
        if (enProj.size() < 20) volley();
        if (list.size() > 60) list.resize(60);
    }
}
BENCHMARK(BM_TrapRoomWithVolleyLevel5)->Unit(benchmark::kMicrosecond);

}  // namespace qh
