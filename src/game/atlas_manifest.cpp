/*
 * Builds the atlas strip table once and answers questions about it: the whole list, every single
 * frame rectangle, and a lookup by name. build() fills the Strip aggregate through four small
 * makers (one, run, anim, strip), each setting different defaults for steps, frames and
 * animFrames. strips() keeps the result in a function-local static, so the Strip pointers handed
 * out by regions() and findStrip stay valid for the whole program. The order inside build matters,
 * because makeimgs appends list entries in manifest order and the game indexes those lists by
 * position. sharedPixels and mayShare name the strip pairs whose rectangles are allowed to
 * overlap.
 */
#include "atlas_manifest.hpp"

namespace qh::atlas {
namespace {

// A single sprite: one entry, one frame, no steps and animFrames 0. Passing drawn = false marks
// art the game never shows.
Strip one(std::string_view list, std::string_view name, float x, float y, float w, float h,
          bool tinted, std::string_view shows, bool drawn = true) {
    return {list, name, {x, y, w, h}, 1, 0, 0, 1, 0, 0, tinted, drawn, shows};
}

// count entries, each one frame wide, stepping (cx, cy); the name is the list itself, so
// findStrip("floortiles") finds the run. For floortiles (56 entries, cx 16) entry 55 sits at x =
// 55 * 16 = 880.
Strip run(std::string_view list, float x, float y, float w, float h, int count, float cx,
          float cy, bool tinted, std::string_view shows) {
    return {list, list, {x, y, w, h}, count, cx, cy, 1, 0, 0, tinted, true, shows};
}

// An animation descriptor: `shown` is how many frames its stepping rule reaches.
Strip anim(std::string_view name, float xl, float yt, int frames, float W, float H, int shown,
           bool tinted, std::string_view shows, float fx = 0) {
    // frames becomes `shown` and animFrames becomes the declared `frames`. fx defaults to W, so
    // frames sit edge to edge. With fx 17 and W 16, as for fireballPlayer, frames start at x 1, 18
    // and 35, one pixel apart.
    return {"anim", name, {xl, yt, W, H}, 1, 0, 0, shown, fx == 0 ? W : fx, frames, tinted, true,
            shows};
}

// A strip that is not a descriptor (enemies, bosses, companions, coin).
Strip strip(std::string_view list, std::string_view name, float x, float y, float w, float h,
            int frames, bool tinted, std::string_view shows, int rows = 1, float rowStep = 0) {
    // rows become count, stepping rowStep downwards; frames step right by the width; animFrames is
    // 0 because these are not descriptors. For a boss (4 rows, rowStep 48, 3 frames of 48) the
    // last frame starts at x + 96, y 1561 + 144.
    return {list, name, {x, y, w, h}, rows, 0, rowStep, frames, w, 0, tinted, true, shows};
}

// Position inside a list is the index the game uses. Inserting a strip before others in the same
// list shifts every later index, while the "anim" strips are read by name and so do not depend on
// their order.
std::vector<Strip> build() {
    std::vector<Strip> s;
    // etc, in list order; the index is the position among the "etc" strips.
    const Strip etc[] = {
        one("etc", "etc0", 2, 36, 18, 18, false, "unused", false),
        one("etc", "health potion", 24, 36, 16, 16, true, "item"),
        one("etc", "heart", 42, 36, 16, 16, true, "hearts of the HUD and hit mark"),
        one("etc", "throwing axe", 60, 36, 14, 14, true, "item and projectile"),
        one("etc", "santa", 77, 36, 18, 18, false, "item"),
        one("etc", "bounce", 99, 36, 13, 13, true, "item"),
        one("etc", "vine", 115, 36, 16, 16, true, "item and escape rope"),
        one("etc", "key", 132, 35, 17, 17, false, "item"),
        one("etc", "apple", 151, 35, 16, 16, false, "item"),
        one("etc", "mr planty", 170, 36, 17, 17, false, "item"),
        one("etc", "medi kit", 192, 36, 18, 18, false, "item"),
        one("etc", "wallet", 215, 38, 16, 16, true, "item and free-purchase mark"),
        one("etc", "recharge", 235, 38, 15, 15, false, "item"),
        one("etc", "etc13", 1082, 234, 32, 32, false, "unused", false),
        one("etc", "shop stall", 993, 156, 104, 104, false, "the shop"),
        one("etc", "snow flake 1", 1132, 228, 17, 17, true, "snow"),
        one("etc", "snow flake 2", 1157, 229, 15, 15, true, "snow"),
        one("etc", "snow flake 3", 1182, 228, 15, 15, true, "snow"),
        one("etc", "turret", 254, 37, 16, 16, false, "trap"),
        one("etc", "ninja", 274, 38, 14, 14, true, "turret shot (throwing star)"),
        one("etc", "oil barrel", 292, 36, 16, 16, true, "breakable barrel"),
        one("etc", "switch on", 344, 60, 15, 15, true, "lever, on"),
        one("etc", "switch off", 361, 60, 15, 15, true, "lever, off"),
        // Closed, opening and open, 24 pixels apart.
        {"etc", "chest", {445, 58, 17, 17}, 1, 0, 0, 3, 24, 0, true, true, "chest"},
        one("etc", "switcharrow", 717, 37, 12, 12, true, "falling arrow"),
        one("etc", "night light", 998, 414, 200, 200, false, "darkness around the player"),
        one("etc", "gas trap", 731, 33, 18, 18, true, "gas vent"),
        one("etc", "powerup block", 256, 16, 16, 16, true, "crate holding an item"),
        one("etc", "map", 820, 34, 18, 18, true, "item"),
        one("etc", "firetrail", 842, 32, 18, 18, true, "item"),
        one("etc", "invisible", 863, 35, 16, 16, false, "item"),
        one("etc", "coffee", 883, 33, 17, 17, false, "item"),
        one("etc", "teleport", 905, 34, 18, 18, false, "item"),
        one("etc", "attack range", 927, 35, 16, 16, false, "item"),
        one("etc", "attack damage", 945, 35, 16, 16, false, "item"),
        one("etc", "orbital", 587, 58, 15, 15, false, "item"),
        one("etc", "chain lightning", 607, 58, 16, 16, false, "item"),
        one("etc", "health ring", 624, 57, 16, 16, false, "item"),
        one("etc", "armor", 641, 57, 16, 16, true, "item and armour icons"),
        one("etc", "anchor", 661, 56, 18, 18, false, "item and held-enemy mark"),
        one("etc", "umbrella", 681, 55, 18, 18, false, "item"),
        one("etc", "etc41", 705, 57, 14, 14, false, "unused", false),
        one("etc", "moldy socks", 724, 56, 18, 18, false, "item"),
        one("etc", "cherry", 748, 56, 17, 17, false, "item"),
        one("etc", "fish", 770, 58, 15, 15, true, "item"),
        one("etc", "birthday cake", 789, 57, 18, 18, false, "item"),
        one("etc", "peace", 811, 58, 16, 16, false, "item and peace mark"),
        one("etc", "mr alien", 831, 58, 16, 16, false, "item"),
        one("etc", "air strike", 850, 57, 16, 16, false, "item and bomber plane"),
        one("etc", "fireworks", 893, 58, 14, 14, false, "item and rocket"),
        one("etc", "mr carrot", 909, 58, 14, 14, false, "item and thrown carrot"),
        one("etc", "mario", 870, 55, 18, 18, false, "item"),
        one("etc", "footprint", 1132, 80, 64, 64, true, "sock footprints"),
        one("etc", "exit", 966, 35, 14, 14, true, "level exit"),
        one("etc", "title", 41, 1219, 565, 300, false, "title picture"),
        one("etc", "intro 2", 748, 1214, 308, 305, false, "second intro and victory picture"),
        one("etc", "intro 1", 10, 1532, 256, 256, false, "first intro picture"),
        one("etc", "boss3 shot", 938, 104, 20, 20, false, "third boss's shot"),
        one("etc", "poison cloud", 841, 818, 128, 128, true, "poison gas cloud"),
    };
    // The etc entries go in as one block, so a strip's place in this array is its index in the
    // game's etc list. The entries marked drawn = false still hold their places, which keeps the
    // later indices fixed.
    s.insert(s.end(), std::begin(etc), std::end(etc));

    // Each plant has its own size and position, so each becomes its own one() instead of a run;
    // plant i becomes index i of the plants list.
    const float plants[10][4] = {{315, 36, 13, 13}, {329, 38, 11, 11}, {341, 37, 12, 12},
                                 {354, 31, 18, 18}, {373, 31, 18, 18}, {392, 33, 16, 16},
                                 {409, 33, 16, 16}, {425, 33, 16, 16}, {442, 35, 14, 14},
                                 {457, 35, 14, 14}};
    // The names are string literals, so the string_views stored in each Strip point at storage
    // that lasts the whole program.
    static const char* plantNames[10] = {"plant0", "plant1", "plant2", "plant3", "plant4",
                                         "plant5", "plant6", "plant7", "plant8", "plant9"};
    for (int i = 0; i < 10; i++)
        s.push_back(one("plants", plantNames[i], plants[i][0], plants[i][1], plants[i][2],
                        plants[i][3], true, "plant prop"));

    // One row at y 0 with 16-pixel steps: tile i starts at x = 16 * i.
    s.push_back(run("floortiles", 0, 0, 16, 16, 56, 16, 0, true, "floor tiles"));
    // The wall row sits directly under the floor row, at y 16.
    s.push_back(run("walltiles", 0, 16, 16, 16, 16, 16, 0, true, "wall and block tiles"));
    // Bats: three colourings, each the first frame of a four-frame flap
    // (the bat strip wraps one frame late).
    s.push_back({"bats", "bats", {1, 351, 16, 16}, 3, 0, 16, 4, 16, 0, false, true, "bats"});
    // The knight: rows right, up, left, down; makeimgs lists walk rows then attack rows.
    s.push_back({"knight", "knight walk", {935, 268, 32, 32}, 4, 0, 32, 8, 32, 0, false, true,
                 "knight walking"});
    // The knight list gets the four walk rows (indices 0–3, at y 268, 300, 332, 364) and then the
    // four attack rows (4–7). appendList adds one rectangle per row, not per frame.
    s.push_back({"knight", "knight attack", {735, 268, 32, 32}, 4, 0, 32, 6, 32, 0, false, true,
                 "knight swinging the sword"});
    s.push_back(run("skulls", 474, 34, 16, 16, 7, 16, 0, true, "skull props"));
    s.push_back(run("candles", 586, 34, 16, 16, 3, 16, 0, true, "candle props"));
    s.push_back(run("signs", 634, 34, 16, 16, 5, 16, 0, true, "sign props"));
    // Splats are 128-pixel squares, six across from y 1072, so the last one starts at x 640.
    s.push_back(run("splats", 0, 1072, 128, 128, 6, 128, 0, true, "splats of blood and slime"));
    s.push_back(run("statues", 0, 175, 48, 48, 16, 48, 0, false, "statues"));
    s.push_back(run("mushrooms", 751, 34, 16, 16, 4, 16, 0, true, "mushroom props"));
    // Bonus-game backdrops: two rows of six; makeimgs lists them column by column.
    s.push_back({"patterns", "patterns", {2, 798, 128, 128}, 2, 0, 128, 6, 128, 0, true, true,
                 "bonus-game backdrops"});
    // Eight gems of 32 pixels on one row, ending at x 256.
    s.push_back(run("gems", 0, 297, 32, 32, 8, 32, 0, false, "gems"));
    // mr alien: rows down, left, right, up; makeimgs lists every frame row by row.
    s.push_back({"alien", "alien", {1008, 770, 64, 64}, 4, 0, 64, 3, 64, 0, false, true,
                 "companion mr alien"});

    // Animation descriptors, in the order makeimgs sets them.
    s.push_back({"anim", "rabbit1", {68, 335, 16, 16}, 4, 0, 16, 4, 16, 3, true, true,
                 "bunny, rows down, up, right, left"});
    // Declared and shown frame counts are equal here, so this descriptor does not use the
    // wrap-one-late rule.
    s.push_back(anim("fireballPlayer", 1, 60, 3, 16, 16, 3, true, "fireball, points right", 17));
    s.push_back(anim("burn", 72, 60, 3, 16, 16, 3, true, "fire", 17));
    s.push_back(anim("plantBull", 276, 60, 4, 16, 16, 4, true, "seed bubble"));
    // Thirteen 32-pixel frames, spanning x 0 to 416.
    s.push_back(anim("spikes", 0, 90, 13, 32, 32, 13, true, "floor spikes rising and sinking"));
    // Declares 2 frames but 3 are shown: the third frame, at x 382 + 32 = 414, is the frame
    // reached by the late wrap.
    s.push_back(anim("spring", 382, 59, 2, 16, 16, 3, false, "spring, points up"));
    s.push_back(anim("posiongas", 686, 638, 3, 128, 128, 3, true, "poison gas"));
    s.push_back(anim("mushBull", 516, 59, 3, 16, 16, 4, true, "spore shot"));
    s.push_back(anim("blades", 456, 92, 7, 32, 32, 8, false, "spinning blade"));
    s.push_back(anim("spear", 1004, 5, 7, 16, 64, 8, false, "spear coming out, points up"));
    s.push_back(anim("firetrailanim", 724, 82, 3, 16, 16, 4, true, "flames"));
    s.push_back(anim("orbitalanim", 800, 84, 5, 16, 16, 6, false, "orb"));
    s.push_back(anim("floodanim", 900, 82, 3, 16, 16, 4, true, "water surface"));
    s.push_back(anim("fishR", 724, 105, 3, 16, 16, 4, true, "fish swimming right"));
    s.push_back(anim("fishL", 794, 105, 3, 16, 16, 4, true, "fish swimming left"));
    s.push_back(anim("airstrikeanim", 664, 614, 3, 32, 32, 4, false, "bomb blast"));
    s.push_back(anim("boss1anim", 977, 83, 3, 16, 16, 4, false, "first boss's shot"));
    s.push_back(anim("boss2anim", 866, 107, 3, 16, 16, 4, false, "second boss's shot"));
    // Same rectangle as floodanim's first frame, which is why the pair appears in sharedPixels.
    s.push_back(one("floodImg", "floodImg", 900, 82, 16, 16, true, "first water frame"));

    // Strips that only the enemy, boss and companion code address.
    s.push_back(strip("enemy", "spikehog", 0, 404, 44, 44, 16, false, "spikehog"));
    s.push_back(strip("enemy", "ghost left", 4, 506, 44, 44, 10, false, "ghost facing left"));
    s.push_back(strip("enemy", "ghost right", 454, 506, 44, 44, 10, false, "ghost facing right"));
    s.push_back(strip("enemy", "slime left", 4, 556, 44, 44, 10, false, "slime facing left"));
    s.push_back(strip("enemy", "slime right", 458, 556, 44, 44, 10, false, "slime facing right"));
    s.push_back(strip("enemy", "rock left", 4, 608, 22, 22, 14, false, "rock facing left"));
    s.push_back(strip("enemy", "rock right", 318, 608, 22, 22, 14, false, "rock facing right"));
    s.push_back(strip("enemy", "mushroom left", 4, 634, 32, 32, 14, false, "mushroom facing left"));
    s.push_back(
        strip("enemy", "mushroom right", 4, 668, 32, 32, 14, false, "mushroom facing right"));
    // The three bosses differ only in x, so one loop adds them. Each has four facing rows 48 apart
    // and three 48-pixel frames.
    for (auto [name, x] : {std::pair{"boss1", 308.f}, {"boss2", 450.f}, {"boss3", 593.f}})
        s.push_back(strip("boss", name, x, 1561, 48, 48, 3, false,
                          "boss sheet, rows down, left, right, up", 4, 48));
    s.push_back(strip("companion", "mrcarrot left", 0, 248, 38, 38, 6, false, "mr carrot"));
    s.push_back(strip("companion", "mrcarrot right", 228, 248, 38, 38, 6, false, "mr carrot"));
    s.push_back(strip("companion", "mrplanty left", 0, 454, 44, 44, 8, false, "mr planty"));
    s.push_back(strip("companion", "mrplanty right", 352, 454, 44, 44, 8, false, "mr planty"));
    // The coin strip is five 16-pixel frames with no descriptor.
    s.push_back(strip("coin", "coin", 1120, 250, 16, 16, 5, false, "spinning coin"));
    return s;
}

}  // namespace

// Built on first call, and the language makes that first initialisation thread-safe. The vector is
// never changed afterwards, so pointers into it never dangle.
const std::vector<Strip>& strips() {
    static const std::vector<Strip> all = build();
    return all;
}

// Each strip expands into count × frames rectangles at first + e·(cx, cy) + f·fx. For knight walk,
// entry 2 frame 3 is at x 935 + 96 = 1031, y 268 + 64 = 332; the chest's three frames sit at x
// 445, 469 and 493. A fresh vector is built on every call.
std::vector<Region> regions() {
    std::vector<Region> out;
    for (const Strip& s : strips())
        for (int e = 0; e < s.count; e++)
            for (int f = 0; f < s.frames; f++)
                out.push_back({&s, e, f,
                               {s.first.x + e * s.cx + f * s.fx, s.first.y + e * s.cy,
                                s.first.w, s.first.h}});
    return out;
}

// A linear scan that returns the first strip with that name, or null when no strip has it.
const Strip* findStrip(std::string_view name) {
    for (const Strip& s : strips())
        if (s.name == name) return &s;
    return nullptr;
}

// Why these pairs share pixels:
// - floodImg is by definition the first frame of floodanim.
// - The boss sheets start 142 and 143 pixels apart but are 144 wide, so the
//   last column of one touches the first of the next; boss art keeps two
//   clear pixels on each side of every frame so the seam stays empty.
// - The poison-gas strip starts 8 rows above the bottom of the air-strike
//   blasts; the gas clouds keep their top rows clear and the blasts own them.
const std::vector<SharedPixels>& sharedPixels() {
    // Built once; each pair names two strips by their Strip::name.
    static const std::vector<SharedPixels> pairs = {
        {"floodanim", "floodImg"},
        {"boss1", "boss2"},
        {"boss2", "boss3"},
        {"airstrikeanim", "posiongas"},
    };
    return pairs;
}

// The order of the two names does not matter: mayShare("posiongas", "airstrikeanim") is true, the
// same as the reverse.
bool mayShare(std::string_view a, std::string_view b) {
    for (const auto& p : sharedPixels())
        if ((p.a == a && p.b == b) || (p.a == b && p.b == a)) return true;
    return false;
}

}  // namespace qh::atlas
