// Every field of every state record, listed once. The state dump, the saved
// run's writer and its reader all walk these lists, so a field added to a
// record is dumped, saved and loaded alike; the size checks below stop the
// build until it is listed here.
//
// A visitor is called as v(name, field, keep) for each field; `keep` says
// what the field is to a saved run.
#pragma once

#include <type_traits>
#include <vector>

#include "game/state.hpp"

namespace qh {

enum class Keep {
    run,      // part of the run: saved and loaded with it
    setting,  // the player's settings, the machine's devices, sizes derived at start, the best
              // times and the atlas frames: dumped, never taken from a saved run
    handle,   // loaded textures, shaders and sounds: no value to dump (lists show their size) or save
    log,      // what the tests listen to: neither dumped nor saved
};

template <class T>
struct isVector : std::false_type {};
template <class T>
struct isVector<std::vector<T>> : std::true_type {};

// Loaded GPU and audio objects: they have no value a visitor could read.
template <class T>
struct isHandle : std::bool_constant<std::is_same_v<T, Texture2D> || std::is_same_v<T, RenderTexture2D> ||
                                     std::is_same_v<T, Shader> || std::is_same_v<T, Music> ||
                                     std::is_same_v<T, Sound>> {};
template <class T>
struct isHandle<std::vector<T>> : isHandle<T> {};

// Each size below is the record's size when its list was last brought up to
// date. A field added to a record changes its size and stops the build here:
// add the field to the record's list below (and, for run state, check that a
// restart puts it back), then write the new size.
// The sizes are the 64-bit desktop's; the browser's 32-bit pointers give
// other sizes for the same fields, and the desktop build checks them anyway.
#define QH_LISTED(T, n)                           \
    static_assert(sizeof(void*) != 8 || sizeof(T) == (n), \
                  #T " has changed: add it to its field list in fields.hpp, then update this size")

QH_LISTED(xblok, 272);
QH_LISTED(xenemy, 240);
QH_LISTED(xroom, 280);
QH_LISTED(xproj, 160);
QH_LISTED(xrec, 32);
QH_LISTED(xfx, 112);
QH_LISTED(ximg, 64);
QH_LISTED(xtxt, 88);
QH_LISTED(xboss, 128);
QH_LISTED(xcompanion, 128);
QH_LISTED(xplayer, 344);
QH_LISTED(xmod, 168);
QH_LISTED(xmax, 120);
QH_LISTED(xanim, 32);
QH_LISTED(xunits, 216);
QH_LISTED(xscreen, 272);
QH_LISTED(xlevelstate, 312);
QH_LISTED(xplayerstate, 744);
QH_LISTED(xenemystate, 1240);
QH_LISTED(xcombatstate, 544);
QH_LISTED(xtextstate, 48);
QH_LISTED(xshopstate, 88);
QH_LISTED(xbonusstate, 208);
QH_LISTED(xrunstate, 288);
QH_LISTED(xoptionstate, 32);
QH_LISTED(xinputstate, 5);
QH_LISTED(xaudiostate, 152);
QH_LISTED(xspritestate, 952);

#undef QH_LISTED

#define F(field) v(#field, r.field, Keep::run)
#define S(field) v(#field, r.field, Keep::setting)
#define H(field) v(#field, r.field, Keep::handle)
#define L(field) v(#field, r.field, Keep::log)

template <class V>
void fields(V& v, xblok& r) {
    F(name); F(desc); F(img); F(rec); F(crec); F(crec2); F(drec); F(color); F(fade); F(cnt); F(ori);
    F(velX); F(velY); F(vel); F(ro); F(v2s); F(timer); F(txtT); F(movType); F(numof); F(slideDIR);
    F(numType); F(numCoins); F(shopprice); F(bump); F(onoff); F(solid); F(onoffswitch); F(fadeswitch);
    F(shopoff);
}

template <class V>
void fields(V& v, xenemy& r) {
    F(img); F(rec); F(imgl); F(imgr); F(crec); F(arec); F(cnt); F(ori); F(ro); F(vel); F(velX); F(velY);
    F(xImg); F(xImg2); F(fade); F(frameNum); F(direc); F(hp); F(hpmax); F(spawnN); F(fly); F(anim); F(off);
    F(name); F(col); F(hppause); F(T1);
}

template <class V>
void fields(V& v, xroom& r) {
    F(floor); F(walls); F(movBloks); F(etc); F(innerBloks); F(spikes); F(doorSides); F(nextRooms);
    F(visited); F(exit); F(floorT); F(wallT); F(enemies); F(doorExitRecs);
}

template <class V>
void fields(V& v, xproj& r) {
    F(cnt); F(drec); F(rec); F(crec); F(img); F(ori); F(onoff); F(col); F(dmg); F(bounceN); F(name); F(ro);
    F(vel); F(velx); F(vely); F(fade);
}

template <class V>
void fields(V& v, xrec& r) {
    F(rec); F(col); F(fade); F(velX); F(velY);
}

template <class V>
void fields(V& v, xfx& r) {
    F(timer); F(onoff); F(name); F(cnt); F(rec); F(img); F(col); F(fade); F(recs);
}

template <class V>
void fields(V& v, ximg& r) {
    F(img); F(rec); F(ro); F(fade); F(cnt); F(ori); F(col); F(off);
}

template <class V>
void fields(V& v, xtxt& r) {
    F(txt); F(txt2); F(x); F(y); F(fade); F(col); F(onoff);
}

template <class V>
void fields(V& v, xboss& r) {
    F(img); F(rec); F(crec); F(yt); F(xl); F(vel); F(velX); F(velY); F(hppause); F(timer); F(hp); F(hpmax);
    F(direc); F(atkType); F(cnt); F(off);
}

template <class V>
void fields(V& v, xcompanion& r) {
    F(img); F(imgl); F(imgr); F(rec); F(crec); F(hp); F(hpmax); F(frames); F(vel); F(velx); F(vely); F(cnt);
    F(timer);
}

template <class V>
void fields(V& v, xplayer& r) {
    F(cnt); F(ori); F(orbital1); F(orbital2); F(img); F(rec); F(crec); F(arec); F(atkrec); F(orbimg1);
    F(orbimg2); F(orbrec1); F(orbrec2); F(atkTimer); F(hppause); F(slideT); F(poisonT); F(poisonCollisT);
    F(hppotionT); F(peaceT); F(waterT); F(move); F(atk); F(slide); F(escape); F(revived); F(poison);
    F(armorHit); F(underWater); F(siz); F(ro); F(vel); F(imgAtkX); F(imgWalkX); F(sizImg); F(angle); F(direc);
    F(framesAtk); F(framesWalk); F(hp); F(hpmax); F(coins); F(atkDMG); F(slideDIR); F(poisonCount); F(armor);
    F(armorMax); F(rechargeN);
}

template <class V>
void fields(V& v, xmod& r) {
    F(axe); F(santa); F(snowon); F(fireball); F(vine); F(key); F(apple); F(planty); F(medikit); F(wallet);
    F(exitmap); F(firetrail); F(hppotion); F(invisible); F(orbital); F(chainlightning); F(recharge); F(anchor);
    F(umbrella); F(socks); F(flood); F(peace); F(alien); F(airstrike); F(fireworks); F(carrot);
    F(axeN); F(fireballN); F(bounceN); F(keyN); F(appleN); F(firetrailN); F(hppotionN); F(coffeeN);
    F(atkrangeN); F(atkdmgN); F(orbitalN); F(hpringN); F(armorN); F(cherryN); F(cakeN);
    F(axeT); F(axeT2); F(santaT);
}

template <class V>
void fields(V& v, xmax& r) {
    F(axe); F(fireball); F(bounce); F(key); F(apple); F(firetrail); F(hppotion); F(coffee); F(atkrange);
    F(atkdmg); F(orbital); F(hpring); F(armor); F(cherry); F(cake);
}

template <class V>
void fields(V& v, xanim& r) {
    F(xl); F(yt); F(frames); F(W); F(recTL);
}

template <class V>
void fields(V& v, xunits& r) {
    S(bsU); S(bsU2); S(bsU3); S(bsU4); S(bsU5); S(bsU6); S(bsU7); S(bsU8); S(bsU9); S(bsU10); S(bsU11); S(bsU12);
    S(bsUi); S(bsU2i); S(bsU3i); S(bsU4i); S(bsU5i); S(bsU6i); S(bsU7i); S(bsU8i); S(bsU9i); S(bsU10i);
    S(bsUi32); S(bsU2i32); S(bsU3i32); S(bsU4i32); S(bsU5i32); S(bsU6i32); S(bsU7i32); S(bsU8i32); S(bsU9i32);
    S(bsU10i32); S(txU); S(txU2); S(txU3); S(txU4); S(txU5); S(txU6); S(txU7); S(txU8); S(txU9); S(txU10);
    S(txtSize);
}

template <class V>
void fields(V& v, xscreen& r) {
    // The frame the world was built in goes with the run; the camera and the
    // bloom switch follow the window and the player.
    F(scrW); F(scrH); F(scrW32); F(scrH32); F(scrWF32); F(scrHF32); F(cnt); F(ori); S(cam2); S(fps); F(frames);
    F(mousev2cam); S(shaderon); F(shader2on); F(shader3on); F(fadeblink); F(fadeblink2); F(fadeblinkon);
    F(fadeblinkon2);
    H(imgs); H(renderTarget); H(renderTarget2); H(shader); H(shader2); H(shader3);
}

template <class V>
void fields(V& v, xlevelstate& r) {
    F(level); F(roomNum); F(levelnum); F(levMap); F(exitRoomNum); F(shopRoomNum); F(teleportRoomNum); F(levW);
    F(borderWallBlokSiz); F(levX); F(levY); F(levRec); F(levRecInner); F(wallT); F(roomChanged);
    F(roomChangedTimer); F(night); F(flipcam); F(exited); F(snow); F(rain); F(floodRec); F(floodImg); F(fish1);
    F(fish2); F(fishV2); F(fish2V2); F(fishSiz); F(fishSiz2); F(fishLR); F(fish2LR); F(waterLR); F(waterUP);
}

template <class V>
void fields(V& v, xplayerstate& r) {
    F(pl); F(mods); F(max); F(inven); F(invenon); F(plVineRec); F(hpHitY); F(reviveY); F(waterY); F(hpHitF);
    F(reviveF); F(waterF); F(startdmgT); F(escaped); F(escapeRoomFound); F(teleporton); F(teleportRadius);
    F(anchorT);
}

template <class V>
void fields(V& v, xenemystate& r) {
    F(enSpikes); F(enGhost); F(enSlime); F(enRock); F(enMushroom); F(bosses); F(bossnum);
    F(chainLightingSwingOnOff);
}

template <class V>
void fields(V& v, xcombatstate& r) {
    F(plProj); F(enProj); F(fx); F(chainV2); F(chainLightOn); F(chainLightTimer); F(airstrikeT);
    F(airstrikebombT); F(airstrikeDir); F(airstrikeOn); F(airstrikeV2); F(fireworksCnt); F(mrplanty); F(mralien);
    F(mrcarrot);
}

template <class V>
void fields(V& v, xtextstate& r) {
    F(gametxt); F(txtSoldlist);
}

template <class V>
void fields(V& v, xshopstate& r) {
    F(shopon); F(shopitems); F(shopnum); F(shopExitY); F(shopExitT);
    F(shopRefused); F(shopRefusedT);
}

template <class V>
void fields(V& v, xbonusstate& r) {
    F(marioon); F(mariojump); F(marioT); F(mariojumpT); F(mariorecs); F(mariocoins); F(marioPL);
    F(marioScreenRec); F(patternRec); F(marioImg); F(marioV2L); F(marioV2R); F(marioCols); F(mariocoinonoff);
}

template <class V>
void fields(V& v, xlastrun& r) {
    F(result); F(level); F(secs); F(place); F(practice);
}

template <class V>
void fields(V& v, xrunstate& r) {
    F(pause); F(intro); F(introcount); F(introT1); F(introT2); F(introT3); F(introF1); F(introF2); F(introF3);
    F(runT); F(secs); F(mins); F(minsEND); F(secsEND); F(died); F(diedscrT); F(diedRec); F(diedIMG);
    F(nextlevelscreen); F(nextlevelT); F(endgame); F(endgameT); F(endPauseT); F(endmascotrec); S(times);
    F(besttimesT); F(timeson); F(levMapOn); S(scanlinev2); F(practiceLevel); S(lastRun); F(oilBurnTold);
    F(invenDetailT); F(resumeT);
}

template <class V>
void fields(V& v, xoptionstate& r) {
    F(optionson); F(optionsChange); S(hpBarsOn); S(artifactson); S(scanlineson); S(platkrecon); S(invincible);
    S(hardcore); F(creditson); F(helpon); F(resettimes); F(restarton); F(exiton); F(exitLR); F(optionnum);
    F(optionT); F(keypressT);
}

template <class V>
void fields(V& v, xinputstate& r) {
    S(useController); S(isController); S(controllerDisconnect); S(controllerWasOn); S(contolleron);
}

template <class V>
void fields(V& v, xaudiostate& r) {
    H(music); H(backMusic); H(sfx);
    S(musicon); S(volume); S(bgMusicNum); F(victorySoundPlayed);
    L(sfxPlayed);
}

template <class V>
void fields(V& v, xspritestate& r) {
    S(walltiles); S(floortiles); S(bats); S(knight); S(etc); S(plants); S(skulls); S(candles); S(signs);
    S(splats); S(statues); S(mushrooms); S(alien); S(patterns); S(gems); S(coin); S(rabbit1); S(fireballPlayer);
    S(burn); S(plantBull); S(spikes); S(spring); S(posiongas); S(mushBull); S(blades); S(spear);
    S(firetrailanim); S(orbitalanim); S(floodanim); S(fishR); S(fishL); S(airstrikeanim); S(boss1anim);
    S(boss2anim);
}

#undef F
#undef S
#undef H
#undef L

}  // namespace qh
