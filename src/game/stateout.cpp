#include "game/stateout.hpp"
#include "game/bindings.hpp"

#include <map>

#include "enemies/bosses.hpp"
#include "game/files.hpp"
#include "game/frame.hpp"
#include "game/helpers.hpp"
#include "game/paths.hpp"
#include "game/runs.hpp"
#include "game/state.hpp"
#include "game/suspend.hpp"
#include "dungeon/traps.hpp"
#include "player/player.hpp"
#include "rlgl.h"
#include "screens/besttimes.hpp"
#include "screens/flow.hpp"
#include "screens/settings.hpp"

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
        std::map<std::string, int64_t> kinds;
        for (const auto& o : r.etc) kinds[o.name] += 1;
        rooms.push_back({{"enemies", r.enemies.size()},
                         {"objects", r.etc.size()},
                         {"objectKinds", kinds},
                         {"exit", r.exit},
                         {"innerBloks", r.innerBloks.size()},
                         {"movBloks", r.movBloks.size()},
                         {"doors", r.doorSides},
                         {"nextRooms", r.nextRooms},
                         {"visited", r.visited}});
    }
    j["rooms"] = rooms;
    j["exitRoom"] = exitRoomNum;
    j["shopRoom"] = shopRoomNum;
    // The current room's world objects, in list order.
    nlohmann::json objects = nlohmann::json::array();
    if (const xroom* room = currentroom()) {
        for (const auto& o : room->etc)
            objects.push_back({{"name", o.name}, {"x", o.rec.x}, {"y", o.rec.y}, {"w", o.rec.width},
                               {"h", o.rec.height}, {"onoff", o.onoff}, {"onoffswitch", o.onoffswitch}, {"solid", o.solid}});
    }
    j["objects"] = objects;
    // The current room's fixed blocks, [x, y, w, h] each: enough to plan a walk.
    nlohmann::json blocks = nlohmann::json::array();
    if (const xroom* room = currentroom())
        for (const auto& b : room->innerBloks) blocks.push_back({b.crec.x, b.crec.y, b.crec.width, b.crec.height});
    j["innerBlokRecs"] = blocks;
    nlohmann::json movers = nlohmann::json::array();
    if (const xroom* room = currentroom())
        for (const auto& b : room->movBloks) movers.push_back({b.rec.x, b.rec.y, b.rec.width, b.rec.height});
    j["movBlokRecs"] = movers;
    // The current room's enemies, in list order.
    nlohmann::json enemies = nlohmann::json::array();
    if (const xroom* room = currentroom()) {
        for (const auto& e : room->enemies)
            enemies.push_back({{"kind", e.name}, {"hp", e.hp}, {"hpmax", e.hpmax}, {"x", e.rec.x}, {"y", e.rec.y}});
    }
    j["enemies"] = enemies;
    // ---- traps and enemy fire
    // Enemy projectiles in flight (ended ones wait for the pass to remove them).
    nlohmann::json shots = nlohmann::json::array();
    for (const auto& p : enProj)
        if (p.onoff) shots.push_back({{"kind", p.name}, {"x", p.cnt.x}, {"y", p.cnt.y}});
    j["enemyProjectiles"] = shots;
    // The current room's traps among its objects, in list order, and its floor spikes.
    nlohmann::json traps = nlohmann::json::array();
    size_t spikeCount = 0;
    if (const xroom* room = currentroom()) {
        for (const auto& b : room->etc) {
            if (!b.onoff || !istrap(b.name)) continue;
            traps.push_back({{"kind", b.name},
                             {"x", b.rec.x},
                             {"y", b.rec.y},
                             {"w", b.rec.width},
                             {"h", b.rec.height},
                             {"frame", b.img.x}});
        }
        spikeCount = room->spikes.size();
    }
    j["traps"] = {{"objects", traps}, {"spikes", spikeCount}};
    // ---- end traps and enemy fire
    // The boss of the final room; null before it.
    j["boss"] = nullptr;
    if (const xboss* b = levelnum == 6 ? currentboss() : nullptr) {
        j["boss"] = {{"index", bossnum},     {"name", "boss" + std::to_string(bossnum + 1)},
                     {"hp", b->hp},          {"hpmax", b->hpmax},
                     {"x", b->rec.x},        {"y", b->rec.y},
                     {"w", b->rec.width},    {"h", b->rec.height},
                     {"off", b->off},        {"atkType", b->atkType},
                     {"timer", b->timer},    {"hppause", b->hppause},
                     {"direc", b->direc}};
    }
    // How the last finished run ended, as the end screens show it; null before any.
    j["lastRun"] = nullptr;
    if (!lastRun.result.empty()) {
        j["lastRun"] = {{"result", lastRun.result},
                        {"level", lastRun.level},
                        {"time", lastRun.secs},
                        {"clock", timeText(lastRun.secs)},
                        {"place", lastRun.place >= 0 ? nlohmann::json(lastRun.place + 1) : nlohmann::json(nullptr)},
                        {"practice", lastRun.practice}};
    }
    // The texts the death, victory, best-times or next-level screen drew on
    // the last frame, boxes in window pixels.
    nlohmann::json texts = nlohmann::json::array();
    for (const xscreentext& t : screenTexts())
        texts.push_back({{"text", t.txt}, {"x", t.box.x}, {"y", t.box.y}, {"w", t.box.width}, {"h", t.box.height}});
    j["screenTexts"] = texts;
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
    // Grey scale and outline are switched by objects in the room, not saved.
    j["screenShaders"] = {{"shader2on", shader2on}, {"shader3on", shader3on}};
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
    // The shop of this level: its room, the open screen, the selection and the four slots.
    nlohmann::json slots = nlohmann::json::array();
    for (const auto& it : shopitems)
        slots.push_back({{"name", it.name}, {"price", it.shopprice}, {"sold", it.shopoff}});
    j["shop"] = {{"open", shopon}, {"room", shopRoomNum}, {"selected", shopnum},
                 {"exitT", shopExitT}, {"slots", slots}};
    // The bonus game: running or not, frames left, its coins and those still to catch.
    int64_t coinsLeft = 0;
    for (bool on : mariocoinonoff) coinsLeft += on ? 1 : 0;
    j["bonus"] = {{"on", marioon},
                  {"T", marioT},
                  {"coins", mariocoins.size()},
                  {"coinsLeft", coinsLeft},
                  {"blocks", mariorecs.size()}};
    // The kept runs: how many, and the newest file's name.
    {
        const std::vector<std::string> kept = keptRuns();
        j["runs"] = {{"kept", kept.size()},
                     {"newest", kept.empty() ? nlohmann::json(nullptr) : nlohmann::json(kept.back())},
                     {"folder", runsFolder()}};
    }
    // A run left in play and waiting on the title: whether one is on file, and its level.
    j["suspended"] = {{"onFile", savedRunOnFile().onFile},
                      {"level", savedRunOnFile().onFile ? nlohmann::json(savedRunOnFile().level) : nlohmann::json(nullptr)}};
    // The player's two files as this run uses them.
    j["files"] = {{"settings", settingsPath}, {"times", timesPath}, {"place", placeName(currentUserFiles().place)}};
    // Where the data came from and what of it loaded (a package missing a
    // file shows here).
    if (IsWindowReady()) {
        int64_t sounds = 0, tracks = 0;
        for (const Sound& snd : sfx) sounds += IsSoundValid(snd);
        for (const Music& m : backMusic) tracks += IsMusicValid(m);
        j["data"] = {{"dir", currentDataDir()},
                     {"atlas", IsTextureValid(imgs)},
                     {"shaders", shadersBuilt()},
                     {"audioDevice", IsAudioDeviceReady()},
                     {"sounds", sounds},
                     {"music", tracks}};
    }
    // The window: full screen or not, its size, the world's zoom in it.
    const bool win = IsWindowReady();
    j["window"] = {{"fullscreen", win && IsWindowFullscreen()},
                   {"width", win ? GetScreenWidth() : 0},
                   {"height", win ? GetScreenHeight() : 0},
                   {"zoom", cam2.zoom}};
    // The bindings in force: each action's keys and pad button, and the options kept with them.
    nlohmann::json controls = nlohmann::json::object();
    for (const xbinding& b : controlstate.binds) {
        nlohmann::json keys = nlohmann::json::array();
        for (int k : b.keys) keys.push_back(keyName(k));
        controls[b.name] = {{"keys", keys}, {"button", buttonName(b.button)}};
    }
    j["controls"] = controls;
    j["access"] = {{"holdToSwing", holdToSwing}, {"reduceFlashing", reduceFlashing}, {"highContrast", highContrast}};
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
