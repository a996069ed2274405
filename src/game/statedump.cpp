#include "game/statedump.hpp"

#include <cstdio>
#include <type_traits>

#include "game/state.hpp"

namespace qh {

namespace {

// Each size below is the record's size when the dump was last brought up to
// date. A field added to a record changes its size and stops the build here:
// add the field to the record's dump below (and, for run state, check that a
// restart puts it back), then write the new size.
#define QH_DUMPED(T, n) \
    static_assert(sizeof(T) == (n), #T " has changed: extend its dump in statedump.cpp, then update this size")

QH_DUMPED(xblok, 272);
QH_DUMPED(xenemy, 240);
QH_DUMPED(xroom, 280);
QH_DUMPED(xproj, 160);
QH_DUMPED(xrec, 32);
QH_DUMPED(xfx, 112);
QH_DUMPED(ximg, 64);
QH_DUMPED(xtxt, 88);
QH_DUMPED(xboss, 128);
QH_DUMPED(xcompanion, 128);
QH_DUMPED(xplayer, 344);
QH_DUMPED(xmod, 168);
QH_DUMPED(xmax, 120);
QH_DUMPED(xanim, 32);
QH_DUMPED(xunits, 216);
QH_DUMPED(xscreen, 272);
QH_DUMPED(xlevelstate, 312);
QH_DUMPED(xplayerstate, 744);
QH_DUMPED(xenemystate, 1240);
QH_DUMPED(xcombatstate, 544);
QH_DUMPED(xtextstate, 48);
QH_DUMPED(xshopstate, 88);
QH_DUMPED(xbonusstate, 208);
QH_DUMPED(xrunstate, 280);
QH_DUMPED(xoptionstate, 32);
QH_DUMPED(xinputstate, 5);
QH_DUMPED(xaudiostate, 152);
QH_DUMPED(xspritestate, 952);

#undef QH_DUMPED

using Out = xstatedump;

std::string num(double v) {
    char b[40];
    std::snprintf(b, sizeof b, "%.9g", v);
    return b;
}

void put(Out& o, const std::string& k, const std::string& v) { o[k] = "\"" + v + "\""; }
void put(Out& o, const std::string& k, bool v) { o[k] = v ? "true" : "false"; }
template <typename T>
    requires std::is_arithmetic_v<T>
void put(Out& o, const std::string& k, T v) {
    o[k] = std::is_floating_point_v<T> ? num(static_cast<double>(v)) : std::to_string(v);
}
void put(Out& o, const std::string& k, Rectangle r) {
    o[k] = num(r.x) + "," + num(r.y) + "," + num(r.width) + "," + num(r.height);
}
void put(Out& o, const std::string& k, Vector2 v) { o[k] = num(v.x) + "," + num(v.y); }
void put(Out& o, const std::string& k, Color c) {
    o[k] = std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a);
}
void put(Out& o, const std::string& k, const Camera2D& c) {
    put(o, k + ".offset", c.offset);
    put(o, k + ".target", c.target);
    put(o, k + ".rotation", c.rotation);
    put(o, k + ".zoom", c.zoom);
}

void put(Out& o, const std::string& k, const xblok& v);
void put(Out& o, const std::string& k, const xenemy& v);
void put(Out& o, const std::string& k, const xroom& v);
void put(Out& o, const std::string& k, const xproj& v);
void put(Out& o, const std::string& k, const xrec& v);
void put(Out& o, const std::string& k, const xfx& v);
void put(Out& o, const std::string& k, const ximg& v);
void put(Out& o, const std::string& k, const xtxt& v);
void put(Out& o, const std::string& k, const xboss& v);
void put(Out& o, const std::string& k, const xcompanion& v);

template <typename T>
void put(Out& o, const std::string& k, const std::vector<T>& list) {
    o[k + ".size"] = std::to_string(list.size());
    for (size_t i = 0; i < list.size(); i++) {
        if constexpr (std::is_same_v<T, bool>) put(o, k + "[" + std::to_string(i) + "]", static_cast<bool>(list[i]));
        else put(o, k + "[" + std::to_string(i) + "]", list[i]);
    }
}

#define F(field) put(o, k + "." #field, v.field)

void put(Out& o, const std::string& k, const xblok& v) {
    F(name); F(desc); F(img); F(rec); F(crec); F(crec2); F(drec); F(color); F(fade); F(cnt); F(ori);
    F(velX); F(velY); F(vel); F(ro); F(v2s); F(timer); F(txtT); F(movType); F(numof); F(slideDIR);
    F(numType); F(numCoins); F(shopprice); F(bump); F(onoff); F(solid); F(onoffswitch); F(fadeswitch);
    F(shopoff);
}

void put(Out& o, const std::string& k, const xenemy& v) {
    F(img); F(rec); F(imgl); F(imgr); F(crec); F(arec); F(cnt); F(ori); F(ro); F(vel); F(velX); F(velY);
    F(xImg); F(xImg2); F(fade); F(frameNum); F(direc); F(hp); F(hpmax); F(spawnN); F(fly); F(anim); F(off);
    F(name); F(col); F(hppause); F(T1);
}

void put(Out& o, const std::string& k, const xroom& v) {
    F(floor); F(walls); F(movBloks); F(etc); F(innerBloks); F(spikes); F(doorSides); F(nextRooms);
    F(visited); F(exit); F(floorT); F(wallT); F(enemies); F(doorExitRecs);
}

void put(Out& o, const std::string& k, const xproj& v) {
    F(cnt); F(drec); F(rec); F(crec); F(img); F(ori); F(onoff); F(col); F(dmg); F(bounceN); F(name); F(ro);
    F(vel); F(velx); F(vely); F(fade);
}

void put(Out& o, const std::string& k, const xrec& v) { F(rec); F(col); F(fade); F(velX); F(velY); }

void put(Out& o, const std::string& k, const xfx& v) {
    F(timer); F(onoff); F(name); F(cnt); F(rec); F(img); F(col); F(fade); F(recs);
}

void put(Out& o, const std::string& k, const ximg& v) { F(img); F(rec); F(ro); F(fade); F(cnt); F(ori); F(col); F(off); }

void put(Out& o, const std::string& k, const xtxt& v) { F(txt); F(txt2); F(x); F(y); F(fade); F(col); F(onoff); }

void put(Out& o, const std::string& k, const xboss& v) {
    F(img); F(rec); F(crec); F(yt); F(xl); F(vel); F(velX); F(velY); F(hppause); F(timer); F(hp); F(hpmax);
    F(direc); F(atkType); F(cnt); F(off);
}

void put(Out& o, const std::string& k, const xcompanion& v) {
    F(img); F(imgl); F(imgr); F(rec); F(crec); F(hp); F(hpmax); F(frames); F(vel); F(velx); F(vely); F(cnt);
    F(timer);
}

void put(Out& o, const std::string& k, const xplayer& v) {
    F(cnt); F(ori); F(orbital1); F(orbital2); F(img); F(rec); F(crec); F(arec); F(atkrec); F(orbimg1);
    F(orbimg2); F(orbrec1); F(orbrec2); F(atkTimer); F(hppause); F(slideT); F(poisonT); F(poisonCollisT);
    F(hppotionT); F(peaceT); F(waterT); F(move); F(atk); F(slide); F(escape); F(revived); F(poison);
    F(armorHit); F(underWater); F(siz); F(ro); F(vel); F(imgAtkX); F(imgWalkX); F(sizImg); F(angle); F(direc);
    F(framesAtk); F(framesWalk); F(hp); F(hpmax); F(coins); F(atkDMG); F(slideDIR); F(poisonCount); F(armor);
    F(armorMax); F(rechargeN);
}

void put(Out& o, const std::string& k, const xmod& v) {
    F(axe); F(santa); F(snowon); F(fireball); F(vine); F(key); F(apple); F(planty); F(medikit); F(wallet);
    F(exitmap); F(firetrail); F(hppotion); F(invisible); F(orbital); F(chainlightning); F(recharge); F(anchor);
    F(umbrella); F(socks); F(flood); F(peace); F(alien); F(airstrike); F(fireworks); F(carrot);
    F(axeN); F(fireballN); F(bounceN); F(keyN); F(appleN); F(firetrailN); F(hppotionN); F(coffeeN);
    F(atkrangeN); F(atkdmgN); F(orbitalN); F(hpringN); F(armorN); F(cherryN); F(cakeN);
    F(axeT); F(axeT2); F(santaT);
}

void put(Out& o, const std::string& k, const xmax& v) {
    F(axe); F(fireball); F(bounce); F(key); F(apple); F(firetrail); F(hppotion); F(coffee); F(atkrange);
    F(atkdmg); F(orbital); F(hpring); F(armor); F(cherry); F(cake);
}

void put(Out& o, const std::string& k, const xanim& v) { F(xl); F(yt); F(frames); F(W); F(recTL); }

void put(Out& o, const std::string& k, const xunits& v) {
    F(bsU); F(bsU2); F(bsU3); F(bsU4); F(bsU5); F(bsU6); F(bsU7); F(bsU8); F(bsU9); F(bsU10); F(bsU11); F(bsU12);
    F(bsUi); F(bsU2i); F(bsU3i); F(bsU4i); F(bsU5i); F(bsU6i); F(bsU7i); F(bsU8i); F(bsU9i); F(bsU10i);
    F(bsUi32); F(bsU2i32); F(bsU3i32); F(bsU4i32); F(bsU5i32); F(bsU6i32); F(bsU7i32); F(bsU8i32); F(bsU9i32);
    F(bsU10i32); F(txU); F(txU2); F(txU3); F(txU4); F(txU5); F(txU6); F(txU7); F(txU8); F(txU9); F(txU10);
    F(txtSize);
}

void put(Out& o, const std::string& k, const xscreen& v) {
    // imgs, renderTarget, renderTarget2, shader, shader2, shader3: GPU handles.
    F(scrW); F(scrH); F(scrW32); F(scrH32); F(scrWF32); F(scrHF32); F(cnt); F(ori); F(cam2); F(fps); F(frames);
    F(mousev2cam); F(shaderon); F(shader2on); F(shader3on); F(fadeblink); F(fadeblink2); F(fadeblinkon);
    F(fadeblinkon2);
}

void put(Out& o, const std::string& k, const xlevelstate& v) {
    F(level); F(roomNum); F(levelnum); F(levMap); F(exitRoomNum); F(shopRoomNum); F(teleportRoomNum); F(levW);
    F(borderWallBlokSiz); F(levX); F(levY); F(levRec); F(levRecInner); F(wallT); F(roomChanged);
    F(roomChangedTimer); F(night); F(flipcam); F(exited); F(snow); F(rain); F(floodRec); F(floodImg); F(fish1);
    F(fish2); F(fishV2); F(fish2V2); F(fishSiz); F(fishSiz2); F(fishLR); F(fish2LR); F(waterLR); F(waterUP);
}

void put(Out& o, const std::string& k, const xplayerstate& v) {
    F(pl); F(mods); F(max); F(inven); F(invenon); F(plVineRec); F(hpHitY); F(reviveY); F(waterY); F(hpHitF);
    F(reviveF); F(waterF); F(startdmgT); F(escaped); F(escapeRoomFound); F(teleporton); F(teleportRadius);
    F(anchorT);
}

void put(Out& o, const std::string& k, const xenemystate& v) {
    F(enSpikes); F(enGhost); F(enSlime); F(enRock); F(enMushroom); F(bosses); F(bossnum);
    F(chainLightingSwingOnOff);
}

void put(Out& o, const std::string& k, const xcombatstate& v) {
    F(plProj); F(enProj); F(fx); F(chainV2); F(chainLightOn); F(chainLightTimer); F(airstrikeT);
    F(airstrikebombT); F(airstrikeDir); F(airstrikeOn); F(airstrikeV2); F(fireworksCnt); F(mrplanty); F(mralien);
    F(mrcarrot);
}

void put(Out& o, const std::string& k, const xtextstate& v) { F(gametxt); F(txtSoldlist); }

void put(Out& o, const std::string& k, const xshopstate& v) { F(shopon); F(shopitems); F(shopnum); F(shopExitY); F(shopExitT);
    F(shopRefused); F(shopRefusedT);
}

void put(Out& o, const std::string& k, const xbonusstate& v) {
    F(marioon); F(mariojump); F(marioT); F(mariojumpT); F(mariorecs); F(mariocoins); F(marioPL);
    F(marioScreenRec); F(patternRec); F(marioImg); F(marioV2L); F(marioV2R); F(marioCols); F(mariocoinonoff);
}

void put(Out& o, const std::string& k, const xlastrun& v) { F(result); F(level); F(secs); F(place); F(practice); }

void put(Out& o, const std::string& k, const xrunstate& v) {
    F(pause); F(intro); F(introcount); F(introT1); F(introT2); F(introT3); F(introF1); F(introF2); F(introF3);
    F(runT); F(secs); F(mins); F(minsEND); F(secsEND); F(died); F(diedscrT); F(diedRec); F(diedIMG);
    F(nextlevelscreen); F(nextlevelT); F(endgame); F(endgameT); F(endPauseT); F(endmascotrec); F(times);
    F(besttimesT); F(timeson); F(levMapOn); F(scanlinev2); F(practiceLevel); F(lastRun); F(oilBurnTold);
    F(invenDetailT);
}

void put(Out& o, const std::string& k, const xoptionstate& v) {
    F(optionson); F(optionsChange); F(hpBarsOn); F(artifactson); F(scanlineson); F(platkrecon); F(invincible);
    F(hardcore); F(creditson); F(helpon); F(resettimes); F(restarton); F(exiton); F(exitLR); F(optionnum);
    F(optionT); F(keypressT);
}

void put(Out& o, const std::string& k, const xinputstate& v) {
    F(useController); F(isController); F(controllerDisconnect); F(controllerWasOn); F(contolleron);
}

void put(Out& o, const std::string& k, const xaudiostate& v) {
    // music, backMusic, sfx: loaded audio handles; only how many there are.
    o[k + ".backMusic.size"] = std::to_string(v.backMusic.size());
    o[k + ".sfx.size"] = std::to_string(v.sfx.size());
    F(musicon); F(volume); F(bgMusicNum); F(victorySoundPlayed);
    // sfxPlayed is the tests' log of sounds heard, not run state.
}

void put(Out& o, const std::string& k, const xspritestate& v) {
    F(walltiles); F(floortiles); F(bats); F(knight); F(etc); F(plants); F(skulls); F(candles); F(signs);
    F(splats); F(statues); F(mushrooms); F(alien); F(patterns); F(gems); F(coin); F(rabbit1); F(fireballPlayer);
    F(burn); F(plantBull); F(spikes); F(spring); F(posiongas); F(mushBull); F(blades); F(spear);
    F(firetrailanim); F(orbitalanim); F(floodanim); F(fishR); F(fishL); F(airstrikeanim); F(boss1anim);
    F(boss2anim);
}

#undef F

}  // namespace

xstatedump statedump() {
    Out o;
    put(o, "units", units);
    put(o, "screen", screen);
    put(o, "levelstate", levelstate);
    put(o, "playerstate", playerstate);
    put(o, "enemystate", enemystate);
    put(o, "combatstate", combatstate);
    put(o, "textstate", textstate);
    put(o, "shopstate", shopstate);
    put(o, "bonusstate", bonusstate);
    put(o, "runstate", runstate);
    put(o, "optionstate", optionstate);
    put(o, "inputstate", inputstate);
    put(o, "audiostate", audiostate);
    put(o, "spritestate", spritestate);
    return o;
}

std::vector<std::string> dumpdiff(const xstatedump& a, const xstatedump& b, const std::vector<std::string>& skip) {
    std::vector<std::string> out;
    auto skipped = [&](const std::string& k) {
        // A name is skipped with everything under it, but "times" does not skip "timeson".
        for (const std::string& s : skip)
            if (k.compare(0, s.size(), s) == 0 && (k.size() == s.size() || k[s.size()] == '.' || k[s.size()] == '['))
                return true;
        return false;
    };
    auto ia = a.begin(), ib = b.begin();
    while (ia != a.end() || ib != b.end()) {
        if (ib == b.end() || (ia != a.end() && ia->first < ib->first)) {
            if (!skipped(ia->first)) out.push_back(ia->first + ": " + ia->second + " / (none)");
            ++ia;
        } else if (ia == a.end() || ib->first < ia->first) {
            if (!skipped(ib->first)) out.push_back(ib->first + ": (none) / " + ib->second);
            ++ib;
        } else {
            if (ia->second != ib->second && !skipped(ia->first))
                out.push_back(ia->first + ": " + ia->second + " / " + ib->second);
            ++ia;
            ++ib;
        }
    }
    return out;
}

}  // namespace qh
