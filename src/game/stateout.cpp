#include "game/stateout.hpp"

#include "game/files.hpp"
#include "game/helpers.hpp"
#include "game/state.hpp"
#include "player/player.hpp"

namespace qh {

nlohmann::json stateJson(uint64_t seed) {
    nlohmann::json j;
    j["seed"] = seed;
    j["frames"] = frames;
    j["level"] = levelnum;
    j["room"] = roomNum;
    j["clock"] = {{"mins", mins}, {"secs", secs}};
    j["player"] = {{"hp", pl.hp},           {"hpmax", pl.hpmax}, {"armor", pl.armor},
                   {"coins", pl.coins},     {"x", pl.cnt.x},     {"y", pl.cnt.y},
                   {"direc", pl.direc}};
    j["player"]["armorMax"] = pl.armorMax;
    j["player"]["poison"] = {{"on", pl.poison},
                             {"T", pl.poisonT},
                             {"count", pl.poisonCount},
                             {"collisT", pl.poisonCollisT}};
    j["player"]["protection"] = {{"hppause", pl.hppause}, {"peaceT", pl.peaceT}, {"startdmgT", startdmgT}};
    j["times"] = times;
    nlohmann::json names = nlohmann::json::array();
    for (const auto& it : inven) names.push_back(it.name);
    j["inventory"] = names;
    nlohmann::json rooms = nlohmann::json::array();
    for (const auto& r : level) {
        rooms.push_back({{"enemies", r.enemies.size()},
                         {"objects", r.etc.size()},
                         {"innerBloks", r.innerBloks.size()},
                         {"movBloks", r.movBloks.size()},
                         {"doors", r.doorSides},
                         {"visited", r.visited}});
    }
    j["rooms"] = rooms;
    // The current room's enemies, in list order.
    nlohmann::json enemies = nlohmann::json::array();
    if (const xroom* room = currentroom()) {
        for (const auto& e : room->enemies)
            enemies.push_back({{"kind", e.name}, {"hp", e.hp}, {"hpmax", e.hpmax}, {"x", e.rec.x}, {"y", e.rec.y}});
    }
    j["enemies"] = enemies;
    j["flags"] = {{"pause", pause},   {"intro", intro},
                  {"died", died},     {"timeson", timeson},
                  {"endgame", endgame}, {"nextlevelscreen", nextlevelscreen}};
    // The last walk through a door (frame 0 and rooms -1: none yet).
    const xroomchange& rc = lastroomchange();
    j["roomChange"] = {{"frame", rc.frame}, {"from", rc.from}, {"to", rc.to},
                       {"side", rc.side},   {"x", rc.at.x},    {"y", rc.at.y}};
    // ---- options menu and settings
    j["settings"] = {{"hpBarsOn", hpBarsOn},       {"scanlineson", scanlineson}, {"artifactson", artifactson},
                     {"shaderon", shaderon},       {"platkrecon", platkrecon},   {"invincible", invincible},
                     {"useController", useController}, {"contolleron", contolleron}, {"musicon", musicon},
                     {"bgMusicNum", bgMusicNum},   {"volume", volume},           {"hardcore", hardcore}};
    j["options"] = {{"optionson", optionson}, {"optionnum", optionnum},   {"optionsChange", optionsChange},
                    {"helpon", helpon},       {"creditson", creditson},   {"exiton", exiton},
                    {"resettimes", resettimes}, {"restarton", restarton}, {"exitLR", exitLR},
                    {"pointer", IsWindowReady() && !IsCursorHidden()}};
    // ---- end options menu and settings
    // Items: the inventory with its stacks, the power-up flags and counters, the purse.
    nlohmann::json held = nlohmann::json::array();
    for (const auto& it : inven) held.push_back({{"name", it.name}, {"numof", it.numof}});
    const xmod& m = mods;
    j["items"] = {
        {"inventory", held},
        {"coins", pl.coins},
        {"mods",
         {{"axe", m.axe},           {"santa", m.santa},         {"snowon", m.snowon},
          {"fireball", m.fireball}, {"vine", m.vine},           {"key", m.key},
          {"apple", m.apple},       {"planty", m.planty},       {"medikit", m.medikit},
          {"wallet", m.wallet},     {"exitmap", m.exitmap},     {"firetrail", m.firetrail},
          {"hppotion", m.hppotion}, {"invisible", m.invisible}, {"orbital", m.orbital},
          {"chainlightning", m.chainlightning}, {"recharge", m.recharge}, {"anchor", m.anchor},
          {"umbrella", m.umbrella}, {"socks", m.socks},         {"flood", m.flood},
          {"peace", m.peace},       {"alien", m.alien},         {"airstrike", m.airstrike},
          {"fireworks", m.fireworks}, {"carrot", m.carrot},     {"axeN", m.axeN},
          {"fireballN", m.fireballN}, {"bounceN", m.bounceN},   {"keyN", m.keyN},
          {"appleN", m.appleN},     {"firetrailN", m.firetrailN}, {"hppotionN", m.hppotionN},
          {"coffeeN", m.coffeeN},   {"atkrangeN", m.atkrangeN}, {"atkdmgN", m.atkdmgN},
          {"orbitalN", m.orbitalN}, {"hpringN", m.hpringN},     {"armorN", m.armorN},
          {"cherryN", m.cherryN},   {"cakeN", m.cakeN},         {"axeT", m.axeT},
          {"axeT2", m.axeT2},       {"santaT", m.santaT}}}};
    // The sword: whether a swing is under way.
    j["sword"] = {{"atk", pl.atk}, {"atkTimer", pl.atkTimer}};
    // The player's projectiles in flight (centres), in list order.
    nlohmann::json flying = nlohmann::json::array();
    for (const auto& p : plProj)
        if (p.onoff) flying.push_back({{"name", p.name}, {"x", p.cnt.x}, {"y", p.cnt.y}});
    j["projectiles"] = flying;
    // The companion with the hero (the centre of its body), or null.
    const struct {
        const char* name;
        bool on;
        const xcompanion& c;
    } companions[] = {{"mr carrot", mods.carrot, mrcarrot}, {"mr alien", mods.alien, mralien},
                      {"mr planty", mods.planty, mrplanty}};
    j["companion"] = nullptr;
    for (const auto& c : companions)
        if (c.on) j["companion"] = {{"name", c.name},
                              {"x", c.c.rec.x + c.c.rec.width / 2},
                              {"y", c.c.rec.y + c.c.rec.height / 2}};
    return j;
}

bool writeStateOut(const std::string& path, uint64_t seed, std::string& err) {
    return writeFileAtomic(path, stateJson(seed).dump(2) + "\n", err);
}

}  // namespace qh
