// Every record and every piece of game state. The game is one thread and one
// world, so state is global; each concern keeps its values in one aggregate
// whose default member initialisers are the start values, and the bare names
// the rest of the code uses are references into those aggregates. resetState()
// puts every value back, which is what gives each test a clean world.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "raylib.h"

namespace qh {

// ---------------------------------------------------------------- records

struct xblok {
    // stateJson counts a room's etc objects per name and picks traps out with istrap(name);
    // inventory entries and shop slots are reported by it too.
    std::string name;
    std::string desc;
    // For a trap object, stateJson reports img.x as its frame.
    Rectangle img{};
    // This is the box stateJson reports for placed objects and moving blocks.
    Rectangle rec{};
    // For inner blocks, stateJson reports this box rather than rec.
    Rectangle crec{};
    Rectangle crec2{};
    Rectangle drec{};
    Color color{255, 255, 255, 255};
    float fade = 0;
    Vector2 cnt{};
    Vector2 ori{};
    float velX = 0, velY = 0;
    float vel = 0;
    float ro = 0;
    std::vector<Vector2> v2s;
    int32_t timer = 0;
    int32_t txtT = 0;
    int64_t movType = 0;
    // In the inventory this is the stack size, reported beside the name.
    int64_t numof = 0;
    int64_t slideDIR = 0;
    int64_t numType = 0;
    int64_t numCoins = 0;
    // The price stateJson reports for a shop slot.
    int64_t shopprice = 0;
    bool bump = false;
    // Objects with this off are left out of the reported traps; its value is also listed for every
    // object of the current room.
    bool onoff = false;
    bool solid = false;
    bool onoffswitch = false;
    bool fadeswitch = false;
    // Reported as sold for a shop slot.
    bool shopoff = false;
};

// A room's enemies are kept as these, and enemystate holds five more single records of this type.
struct xenemy {
    Rectangle img{};
    Rectangle rec{};
    Rectangle imgl{}, imgr{};
    Rectangle crec{};
    Rectangle arec{};
    Vector2 cnt{};
    Vector2 ori{};
    float ro = 0;
    float vel = 0;
    float velX = 0, velY = 0;
    float xImg = 0, xImg2 = 0;
    float fade = 0;
    int64_t frameNum = 0;
    int64_t direc = 0;
    // Reported as hp and hpmax for each enemy of the current room.
    int64_t hp = 0, hpmax = 0;
    int64_t spawnN = 0;
    bool fly = false;
    bool anim = false;
    bool off = false;
    // Reported as the enemy's kind.
    std::string name;
    Color col{255, 255, 255, 255};
    int32_t hppause = 0;
    int32_t T1 = 0;
};

// One room: its blocks by role, its enemies and its doors. levelstate.level holds a level's rooms
// in the order stateJson lists them.
struct xroom {
    std::vector<xblok> floor;
    std::vector<xblok> walls;
    std::vector<xblok> movBloks;
    std::vector<xblok> etc;
    std::vector<xblok> innerBloks;
    std::vector<xblok> spikes;
    // stateJson reports both lists whole for every room, not just the current one.
    std::vector<int64_t> doorSides;
    std::vector<int64_t> nextRooms;
    bool visited = false;
    bool exit = false;
    Rectangle floorT{};
    Rectangle wallT{};
    // Counted for every room; listed in full only for the current one.
    std::vector<xenemy> enemies;
    std::vector<Rectangle> doorExitRecs;
};

// One shot. combatstate keeps the player's shots and the enemies' shots in separate lists of this
// type, and stateJson lists only those whose onoff is set.
struct xproj {
    Vector2 cnt{};
    Rectangle drec{};
    Rectangle rec{};
    Rectangle crec{};
    Rectangle img{};
    Vector2 ori{};
    bool onoff = false;
    Color col{255, 255, 255, 255};
    int64_t dmg = 0;
    int64_t bounceN = 0;
    std::string name;
    float ro = 0;
    float vel = 0;
    float velx = 0, vely = 0;
    float fade = 0;
};

// A coloured rectangle with its own velocity and fade; an xfx carries a list of them.
struct xrec {
    Rectangle rec{};
    Color col{255, 255, 255, 255};
    float fade = 0;
    float velX = 0, velY = 0;
};

// One effect: a timer, an on flag and the xrec pieces it holds.
struct xfx {
    int32_t timer = 0;
    bool onoff = false;
    std::string name;
    Vector2 cnt{};
    Rectangle rec{};
    Rectangle img{};
    Color col{255, 255, 255, 255};
    float fade = 0;
    std::vector<xrec> recs;
};

// An image placement; levelstate.snow is a list of these.
struct ximg {
    Rectangle img{};
    Rectangle rec{};
    float ro = 0;
    float fade = 0;
    Vector2 cnt{};
    Vector2 ori{};
    Color col{255, 255, 255, 255};
    bool off = false;
};

// A text with position, fade and colour; textstate keeps two lists of them.
struct xtxt {
    std::string txt;
    std::string txt2;
    int32_t x = 0, y = 0;
    float fade = 0;
    Color col{255, 255, 255, 255};
    bool onoff = false;
};

// One boss. stateJson reads the one currentboss() returns, and only on level 6, naming it from
// bossnum + 1, so bossnum 0 reads as boss1.
struct xboss {
    Rectangle img{};
    Rectangle rec{};
    Rectangle crec{};
    float yt = 0;
    float xl = 0;
    float vel = 0;
    float velX = 0, velY = 0;
    int32_t hppause = 0;
    int32_t timer = 0;
    int64_t hp = 0, hpmax = 0;
    int64_t direc = 0;
    int64_t atkType = 0;
    Vector2 cnt{};
    bool off = false;
};

// An ally; combatstate holds three. The one whose mods flag is set is reported at the centre of
// rec, so x 100 with width 32 gives 116.
struct xcompanion {
    Rectangle img{};
    Rectangle imgl{}, imgr{};
    Rectangle rec{};
    Rectangle crec{};
    int64_t hp = 0, hpmax = 0;
    int64_t frames = 0;
    float vel = 0;
    float velx = 0, vely = 0;
    Vector2 cnt{};
    int32_t timer = 0;
};

// The hero's record. stateJson reports hp, armor, coins, cnt and direc from it, groups the poison
// and protection timers, and reads atk with atkTimer as a swing under way.
struct xplayer {
    Vector2 cnt{};
    Vector2 ori{};
    Vector2 orbital1{}, orbital2{};
    Rectangle img{};
    Rectangle rec{};
    Rectangle crec{};
    Rectangle arec{};
    Rectangle atkrec{};
    Rectangle orbimg1{}, orbimg2{};
    Rectangle orbrec1{}, orbrec2{};
    int32_t atkTimer = 0;
    // hppause, peaceT and the player state's startdmgT are reported together as protection.
    int32_t hppause = 0;
    int32_t slideT = 0;
    // poison, poisonT, poisonCount and poisonCollisT are reported together under poison.
    int32_t poisonT = 0;
    int32_t poisonCollisT = 0;
    int32_t hppotionT = 0;
    int32_t peaceT = 0;
    int32_t waterT = 0;
    bool move = false;
    bool atk = false;
    bool slide = false;
    bool escape = false;
    bool revived = false;
    bool poison = false;
    bool armorHit = false;
    bool underWater = false;
    float siz = 0;
    float ro = 0;
    float vel = 0;
    float imgAtkX = 0;
    float imgWalkX = 0;
    float sizImg = 0;
    float angle = 0;
    int64_t direc = 0;
    int64_t framesAtk = 0;
    int64_t framesWalk = 0;
    int64_t hp = 0, hpmax = 0;
    // The purse, reported both with the player and under items.
    int64_t coins = 0;
    int64_t atkDMG = 0;
    int64_t slideDIR = 0;
    int64_t poisonCount = 0;
    int64_t armor = 0, armorMax = 0;
    int64_t rechargeN = 0;
};

// Power-up flags and counters. stateJson names each field here by hand under items.mods, so a
// field added here is missing from that output until it is listed there too.
struct xmod {
    bool axe = false, santa = false, snowon = false, fireball = false, vine = false,
         key = false, apple = false, planty = false, medikit = false, wallet = false,
         exitmap = false, firetrail = false, hppotion = false, invisible = false,
         orbital = false, chainlightning = false, recharge = false, anchor = false,
         umbrella = false, socks = false, flood = false, peace = false, alien = false,
         airstrike = false, fireworks = false, carrot = false;
    // Counters named after the flags with an N suffix; their partners in xmax drop the N, as axeN
    // pairs with xmax::axe.
    int64_t axeN = 0, fireballN = 0, bounceN = 0, keyN = 0, appleN = 0, firetrailN = 0,
            hppotionN = 0, coffeeN = 0, atkrangeN = 0, atkdmgN = 0, orbitalN = 0,
            hpringN = 0, armorN = 0, cherryN = 0, cakeN = 0;
    // Timers, also reported under items.mods.
    int32_t axeT = 0, axeT2 = 0, santaT = 0;
};

// One value per xmod counter, named without the N.
struct xmax {
    int64_t axe = 0, fireball = 0, bounce = 0, key = 0, apple = 0, firetrail = 0,
            hppotion = 0, coffee = 0, atkrange = 0, atkdmg = 0, orbital = 0, hpring = 0,
            armor = 0, cherry = 0, cake = 0;
};

// xspritestate holds its named animations as these.
struct xanim {
    float xl = 0;
    float yt = 0;
    float frames = 0;
    float W = 0;
    Rectangle recTL{};
};

// ---------------------------------------------------------------- state by concern

// Size units; init() derives them, and the start values already agree with it.
struct xunits {
    // The base unit. Each bsUn is n times it, so bsU5 = 5 * 16 = 80. init() derives them, and the
    // inline names below only read them.
    float bsU = 16;
    float bsU2 = 32, bsU3 = 48, bsU4 = 64, bsU5 = 80, bsU6 = 96, bsU7 = 112, bsU8 = 128,
          bsU9 = 144, bsU10 = 160, bsU11 = 176, bsU12 = 192;
    // The same multiples as int64_t, then as int32_t, so integer code needs no cast. These two
    // sets stop at 10, while the floats reach 12.
    int64_t bsUi = 16;
    int64_t bsU2i = 32, bsU3i = 48, bsU4i = 64, bsU5i = 80, bsU6i = 96, bsU7i = 112,
            bsU8i = 128, bsU9i = 144, bsU10i = 160;
    int32_t bsUi32 = 16;
    int32_t bsU2i32 = 32, bsU3i32 = 48, bsU4i32 = 64, bsU5i32 = 80, bsU6i32 = 96,
            bsU7i32 = 112, bsU8i32 = 128, bsU9i32 = 144, bsU10i32 = 160;
    // A second scale on base 10, so txU7 = 70.
    int32_t txU = 10;
    int32_t txU2 = 20, txU3 = 30, txU4 = 40, txU5 = 50, txU6 = 60, txU7 = 70, txU8 = 80,
            txU9 = 90, txU10 = 100;
    int32_t txtSize = 20;
};

// Window, camera and render state. resetWorldState leaves all of it alone, so a fresh world inside
// a running program keeps its window, textures and shaders.
struct xscreen {
    int64_t scrW = 0, scrH = 0;
    int32_t scrW32 = 0, scrH32 = 0;
    float scrWF32 = 0, scrHF32 = 0;
    Vector2 cnt{};
    Vector2 ori{};
    Camera2D cam2{};
    int32_t fps = 60;
    // Counted frames, reported at the top of stateJson. Only resetState sets this back to 0;
    // resetWorldState keeps counting.
    int64_t frames = 0;
    Vector2 mousev2cam{};
    // stateJson reports whether this texture loaded as the atlas. statedump skips it, the render
    // targets and the shaders as handles.
    Texture2D imgs{};
    RenderTexture2D renderTarget{};
    RenderTexture2D renderTarget2{};  // second target for bloom followed by another pass
    Shader shader{}, shader2{}, shader3{};
    // shaderon is reported with the saved settings, while shader2on and shader3on are switched by
    // room objects and reported apart.
    bool shaderon = false, shader2on = false, shader3on = false;
    float fadeblink = 0.5f, fadeblink2 = 0.5f;
    bool fadeblinkon = false, fadeblinkon2 = false;
};

// The current level and room and what the room shows; stateJson reports levelnum, roomNum, the
// rooms, and the exit and shop rooms from here.
struct xlevelstate {
    std::vector<xroom> level;
    int64_t roomNum = 0;
    // Starts at 1; stateJson looks for a boss only when this is 6.
    int64_t levelnum = 1;
    std::vector<Rectangle> levMap;
    int64_t exitRoomNum = -1, shopRoomNum = -1;  // -1: not placed on this level (yet)
    // Unlike the exit and shop rooms, this starts at 0, not -1.
    int64_t teleportRoomNum = 0;
    float levW = 720;
    float borderWallBlokSiz = 16;
    float levX = 0, levY = 0;
    Rectangle levRec{}, levRecInner{};
    Rectangle wallT{};
    bool roomChanged = false;
    int32_t roomChangedTimer = 0;
    bool night = false;
    bool flipcam = false;
    bool exited = false;
    std::vector<ximg> snow;
    std::vector<Rectangle> rain;
    Rectangle floodRec{}, floodImg{}, fish1{}, fish2{};
    Vector2 fishV2{}, fish2V2{};
    float fishSiz = 0, fishSiz2 = 0;
    bool fishLR = false, fish2LR = false, waterLR = false, waterUP = false;
};

// The hero, the power-ups, the inventory and the timers that go with them.
struct xplayerstate {
    xplayer pl{};
    xmod mods{};
    xmax max{};
    // Reported in order, once as names and once with stacks under items.
    std::vector<xblok> inven;
    bool invenon = false;
    Rectangle plVineRec{};
    float hpHitY = 0, reviveY = 0, waterY = 0;
    // These three start at 1, while their Y partners start at 0.
    float hpHitF = 1, reviveF = 1, waterF = 1;
    // Reported with the hero's protection timers.
    int32_t startdmgT = 0;
    bool escaped = false, escapeRoomFound = false, teleporton = false;
    std::vector<float> teleportRadius;
    int32_t anchorT = 0;
};

// Enemy records by kind and the boss list.
struct xenemystate {
    xenemy enSpikes{}, enGhost{}, enSlime{}, enRock{}, enMushroom{};
    std::vector<xboss> bosses;
    int64_t bossnum = 0;
    bool chainLightingSwingOnOff = false;
};

// Projectiles, effects, chain and airstrike state, and the three allies.
struct xcombatstate {
    std::vector<xproj> plProj, enProj;
    std::vector<xfx> fx;
    std::vector<Vector2> chainV2;
    bool chainLightOn = false;
    int32_t chainLightTimer = 0;
    int32_t airstrikeT = 0, airstrikebombT = 0;
    int64_t airstrikeDir = 0;
    bool airstrikeOn = false;
    std::vector<Vector2> airstrikeV2;
    Vector2 fireworksCnt{};
    // stateJson checks carrot, alien and planty in that order and lets a later one overwrite an
    // earlier one, so with both the carrot and planty flags set, mr planty is reported.
    xcompanion mrplanty{}, mralien{}, mrcarrot{};
};

struct xtextstate {
    std::vector<xtxt> gametxt, txtSoldlist;
};

// The shop screen and its slots; the shop's room is shopRoomNum in levelstate.
struct xshopstate {
    bool shopon = false;
    std::vector<xblok> shopitems;
    // Reported as the selected slot.
    int64_t shopnum = 0;
    float shopExitY = 0;
    int32_t shopExitT = 0;
    std::string shopRefused;  // why the last purchase was refused, shown while shopRefusedT runs
    int32_t shopRefusedT = 0;
};

struct xbonusstate {
    bool marioon = false, mariojump = false;
    // marioT is reported as the bonus game's frames left.
    int32_t marioT = 0, mariojumpT = 0;
    std::vector<Rectangle> mariorecs, mariocoins;
    Rectangle marioPL{}, marioScreenRec{}, patternRec{}, marioImg{};
    Vector2 marioV2L{}, marioV2R{};
    std::vector<Color> marioCols;
    // Each true entry is a coin still to catch; stateJson counts them, so two trues among five
    // coins read as coinsLeft 2.
    std::vector<bool> mariocoinonoff;
};

// How the last finished run ended, as the end screens tell it: result
// "died" or "won" (empty: no run finished yet), the level reached, the run's
// time in seconds and its place in the best times (0 the best, -1 not entered).
struct xlastrun {
    std::string result;
    int64_t level = 0;
    int64_t secs = 0;
    // stateJson shows place + 1, so the best time reads as 1, and -1 becomes null.
    int64_t place = -1;
    bool practice = false;
};

// The run's clock, its screens and the best times; resetWorldState starts all of it again for a
// fresh world.
struct xrunstate {
    bool pause = false, intro = false, introcount = false;
    int32_t introT1 = 0, introT2 = 0, introT3 = 0;
    float introF1 = 0, introF2 = 0, introF3 = 0;
    int32_t runT = 0;
    // The run clock, reported as mins and secs.
    int64_t secs = 0, mins = 0;
    int64_t minsEND = 0, secsEND = 0;
    bool died = false;
    int32_t diedscrT = 0;
    Rectangle diedRec{}, diedIMG{};
    bool nextlevelscreen = false;
    int32_t nextlevelT = 0;
    bool endgame = false;
    int32_t endgameT = 0, endPauseT = 0;
    Rectangle endmascotrec{};
    // Best times, reported whole by stateJson.
    std::vector<int64_t> times;
    int32_t besttimesT = 0;
    bool timeson = false;
    bool levMapOn = false;
    std::vector<Vector2> scanlinev2;
    int64_t practiceLevel = 0;  // --practice: the level a practice run starts at; 0 for a real run
    xlastrun lastRun;
    bool oilBurnTold = false;  // the first burning barrel of a run is named on screen
    int32_t invenDetailT = 0;  // frames the inventory view has been open: its pages turn by it
    int32_t resumeT = 0;       // a continued run shows its room, still, this many frames before it goes on
};

// Option menu flags and selection; stateJson splits them into settings and options-menu state.
struct xoptionstate {
    // hardcore, invincible and the display switches are reported as settings; helpon, creditson,
    // exiton, resettimes, restarton and exitLR are reported as menu state.
    bool optionson = false, optionsChange = false, hpBarsOn = false, artifactson = false,
         scanlineson = false, platkrecon = false, invincible = false, hardcore = false,
         creditson = false, helpon = false, resettimes = false, restarton = false,
         exiton = false, exitLR = false;
    int64_t optionnum = 0;
    int32_t optionT = 0;
    int32_t keypressT = 0;
};

struct xinputstate {
    bool useController = false, isController = false, controllerDisconnect = false,
         controllerWasOn = false;
    // The only input flag that starts true; stateJson uses this same spelling as its key.
    bool contolleron = true;
};

// One rebindable action: up to two keys and one gamepad button (0: none).
struct xbinding {
    // stateJson keys the controls by this name, so two bindings with one name would show only the
    // later one.
    std::string name;
    // Each key is reported through keyName, and the button through buttonName.
    std::vector<int> keys;
    int button = 0;
};

// The player's bindings and the options kept with them in controls.cfg, and
// the controls screen's own state.
struct xcontrolstate {
    // Today's keys; "reset to defaults" brings these back.
    std::vector<xbinding> binds = {
        {"up", {KEY_W, KEY_UP}, GAMEPAD_BUTTON_LEFT_FACE_UP},
        {"down", {KEY_S, KEY_DOWN}, GAMEPAD_BUTTON_LEFT_FACE_DOWN},
        {"left", {KEY_A, KEY_LEFT}, GAMEPAD_BUTTON_LEFT_FACE_LEFT},
        {"right", {KEY_D, KEY_RIGHT}, GAMEPAD_BUTTON_LEFT_FACE_RIGHT},
        {"attack", {KEY_SPACE}, GAMEPAD_BUTTON_RIGHT_FACE_DOWN},
        {"inventory", {KEY_TAB}, GAMEPAD_BUTTON_RIGHT_FACE_UP},
        {"map", {KEY_RIGHT_CONTROL}, GAMEPAD_BUTTON_RIGHT_FACE_RIGHT},
        {"back", {KEY_ESCAPE}, GAMEPAD_BUTTON_MIDDLE_RIGHT},
        {"confirm", {KEY_SPACE, KEY_ENTER}, GAMEPAD_BUTTON_RIGHT_FACE_DOWN},
    };
    // Reported together under access.
    bool holdToSwing = false, reduceFlashing = false, highContrast = false;
    bool controlsChange = false;  // something in controls.cfg changed since it was read or saved
    bool controlson = false;      // the controls screen is up
    int64_t ctlRow = 0, ctlColumn = 0;
    bool ctlWaiting = false;      // the next key or button goes to the chosen slot
    int32_t ctlWaitT = 0;
    std::string ctlMessage;
    int32_t ctlMessageT = 0;
};

// Music, sounds and their settings. resetWorldState keeps this aggregate, so loaded sounds stay
// across a fresh world; only resetState clears it.
struct xaudiostate {
    Music music{};
    std::vector<Music> backMusic;
    std::vector<Sound> sfx;
    bool musicon = false;
    // Starts at 0.2. It is stored as a float, so statedump prints it as 0.200000003.
    float volume = 0.2f;
    int64_t bgMusicNum = 0;
    std::vector<int64_t> sfxPlayed;   // every sfx index played, oldest first: what tests listen to
    bool victorySoundPlayed = false;  // the victory sound plays once per win
};

struct xspritestate {
    std::vector<Rectangle> walltiles, floortiles, bats, knight, etc, plants, skulls, candles,
        signs, splats, statues, mushrooms, alien, patterns, gems;
    // The only sprite field with a start value of its own, so a reset brings it back rather than
    // zeroing it.
    Rectangle coin{1120, 250, 16, 16};
    xanim rabbit1{}, fireballPlayer{}, burn{}, plantBull{}, spikes{}, spring{}, posiongas{},
        mushBull{}, blades{}, spear{}, firetrailanim{}, orbitalanim{}, floodanim{}, fishR{},
        fishL{}, airstrikeanim{}, boss1anim{}, boss2anim{};
};

// Defined once in state.cpp. The names below are references into these objects, which is why the
// resets assign new values to them instead of replacing them.
extern xunits units;
extern xscreen screen;
extern xlevelstate levelstate;
extern xplayerstate playerstate;
extern xenemystate enemystate;
extern xcombatstate combatstate;
extern xtextstate textstate;
extern xshopstate shopstate;
extern xbonusstate bonusstate;
extern xrunstate runstate;
extern xoptionstate optionstate;
extern xinputstate inputstate;
extern xcontrolstate controlstate;
extern xaudiostate audiostate;
extern xspritestate spritestate;

// Restores every start value above (assets already loaded are forgotten, not
// unloaded: tests call this, the game never needs to).
void resetState();
// The world's part of it: everything but the window's and the audio device's
// handles, the player's bindings and the input layer, which a fresh world
// started inside a running program (after watching a kept run) keeps.
void resetWorldState();

// ---------------------------------------------------------------- the names the game uses

#define QH_REF(group, name) inline auto& name = group.name;

// units
inline const float& bsU = units.bsU;
// Const references: code can read the units through these names but cannot change them.
inline const float &bsU2 = units.bsU2, &bsU3 = units.bsU3, &bsU4 = units.bsU4, &bsU5 = units.bsU5,
                   &bsU6 = units.bsU6, &bsU7 = units.bsU7, &bsU8 = units.bsU8, &bsU9 = units.bsU9,
                   &bsU10 = units.bsU10, &bsU11 = units.bsU11, &bsU12 = units.bsU12;
inline const int64_t& bsUi = units.bsUi;
inline const int64_t &bsU2i = units.bsU2i, &bsU3i = units.bsU3i, &bsU4i = units.bsU4i,
                     &bsU5i = units.bsU5i, &bsU6i = units.bsU6i, &bsU7i = units.bsU7i,
                     &bsU8i = units.bsU8i, &bsU9i = units.bsU9i, &bsU10i = units.bsU10i;
inline const int32_t& bsUi32 = units.bsUi32;
inline const int32_t &bsU2i32 = units.bsU2i32, &bsU3i32 = units.bsU3i32, &bsU4i32 = units.bsU4i32,
                     &bsU5i32 = units.bsU5i32, &bsU6i32 = units.bsU6i32, &bsU7i32 = units.bsU7i32,
                     &bsU8i32 = units.bsU8i32, &bsU9i32 = units.bsU9i32, &bsU10i32 = units.bsU10i32;
inline const int32_t& txU = units.txU;
inline const int32_t &txU2 = units.txU2, &txU3 = units.txU3, &txU4 = units.txU4, &txU5 = units.txU5,
                     &txU6 = units.txU6, &txU7 = units.txU7, &txU8 = units.txU8, &txU9 = units.txU9,
                     &txU10 = units.txU10;
inline const int32_t& txtSize = units.txtSize;

// screen, camera, rendering
QH_REF(screen, scrW) QH_REF(screen, scrH) QH_REF(screen, scrW32) QH_REF(screen, scrH32)
QH_REF(screen, scrWF32) QH_REF(screen, scrHF32) QH_REF(screen, cnt) QH_REF(screen, ori)
QH_REF(screen, cam2) QH_REF(screen, fps) QH_REF(screen, frames) QH_REF(screen, mousev2cam)
QH_REF(screen, imgs) QH_REF(screen, renderTarget) QH_REF(screen, renderTarget2)
QH_REF(screen, shader) QH_REF(screen, shader2) QH_REF(screen, shader3)
QH_REF(screen, shaderon) QH_REF(screen, shader2on) QH_REF(screen, shader3on)
QH_REF(screen, fadeblink) QH_REF(screen, fadeblink2) QH_REF(screen, fadeblinkon)
QH_REF(screen, fadeblinkon2)

// level and rooms
QH_REF(levelstate, level) QH_REF(levelstate, roomNum) QH_REF(levelstate, levelnum)
QH_REF(levelstate, levMap) QH_REF(levelstate, exitRoomNum) QH_REF(levelstate, shopRoomNum)
QH_REF(levelstate, teleportRoomNum) QH_REF(levelstate, levW) QH_REF(levelstate, borderWallBlokSiz)
QH_REF(levelstate, levX) QH_REF(levelstate, levY) QH_REF(levelstate, levRec)
QH_REF(levelstate, levRecInner) QH_REF(levelstate, wallT) QH_REF(levelstate, roomChanged)
QH_REF(levelstate, roomChangedTimer) QH_REF(levelstate, night) QH_REF(levelstate, flipcam)
QH_REF(levelstate, exited) QH_REF(levelstate, snow) QH_REF(levelstate, rain)
QH_REF(levelstate, floodRec) QH_REF(levelstate, floodImg) QH_REF(levelstate, fish1)
QH_REF(levelstate, fish2) QH_REF(levelstate, fishV2) QH_REF(levelstate, fish2V2)
QH_REF(levelstate, fishSiz) QH_REF(levelstate, fishSiz2) QH_REF(levelstate, fishLR)
QH_REF(levelstate, fish2LR) QH_REF(levelstate, waterLR) QH_REF(levelstate, waterUP)

// player and power-ups
QH_REF(playerstate, pl) QH_REF(playerstate, mods) QH_REF(playerstate, max)
QH_REF(playerstate, inven) QH_REF(playerstate, invenon) QH_REF(playerstate, plVineRec)
QH_REF(playerstate, hpHitY) QH_REF(playerstate, reviveY) QH_REF(playerstate, waterY)
QH_REF(playerstate, hpHitF) QH_REF(playerstate, reviveF) QH_REF(playerstate, waterF)
QH_REF(playerstate, startdmgT) QH_REF(playerstate, escaped) QH_REF(playerstate, escapeRoomFound)
QH_REF(playerstate, teleporton) QH_REF(playerstate, teleportRadius) QH_REF(playerstate, anchorT)

// enemies and bosses
QH_REF(enemystate, enSpikes) QH_REF(enemystate, enGhost) QH_REF(enemystate, enSlime)
QH_REF(enemystate, enRock) QH_REF(enemystate, enMushroom) QH_REF(enemystate, bosses)
QH_REF(enemystate, bossnum) QH_REF(enemystate, chainLightingSwingOnOff)

// projectiles, effects, allies
QH_REF(combatstate, plProj) QH_REF(combatstate, enProj) QH_REF(combatstate, fx)
QH_REF(combatstate, chainV2) QH_REF(combatstate, chainLightOn) QH_REF(combatstate, chainLightTimer)
QH_REF(combatstate, airstrikeT) QH_REF(combatstate, airstrikebombT) QH_REF(combatstate, airstrikeDir)
QH_REF(combatstate, airstrikeOn) QH_REF(combatstate, airstrikeV2) QH_REF(combatstate, fireworksCnt)
QH_REF(combatstate, mrplanty) QH_REF(combatstate, mralien) QH_REF(combatstate, mrcarrot)

// floating texts
QH_REF(textstate, gametxt) QH_REF(textstate, txtSoldlist)

// shop
QH_REF(shopstate, shopon) QH_REF(shopstate, shopitems) QH_REF(shopstate, shopnum)
QH_REF(shopstate, shopExitY) QH_REF(shopstate, shopExitT) QH_REF(shopstate, shopRefused)
QH_REF(shopstate, shopRefusedT)

// bonus platform game
QH_REF(bonusstate, marioon) QH_REF(bonusstate, mariojump) QH_REF(bonusstate, marioT)
QH_REF(bonusstate, mariojumpT) QH_REF(bonusstate, mariorecs) QH_REF(bonusstate, mariocoins)
QH_REF(bonusstate, marioPL) QH_REF(bonusstate, marioScreenRec) QH_REF(bonusstate, patternRec)
QH_REF(bonusstate, marioImg) QH_REF(bonusstate, marioV2L) QH_REF(bonusstate, marioV2R)
QH_REF(bonusstate, marioCols) QH_REF(bonusstate, mariocoinonoff)

// run, flow screens, best times
QH_REF(runstate, pause) QH_REF(runstate, intro) QH_REF(runstate, introcount)
QH_REF(runstate, introT1) QH_REF(runstate, introT2) QH_REF(runstate, introT3)
QH_REF(runstate, introF1) QH_REF(runstate, introF2) QH_REF(runstate, introF3)
QH_REF(runstate, runT) QH_REF(runstate, secs) QH_REF(runstate, mins)
QH_REF(runstate, minsEND) QH_REF(runstate, secsEND) QH_REF(runstate, died)
QH_REF(runstate, diedscrT) QH_REF(runstate, diedRec) QH_REF(runstate, diedIMG)
QH_REF(runstate, nextlevelscreen) QH_REF(runstate, nextlevelT) QH_REF(runstate, endgame)
QH_REF(runstate, endgameT) QH_REF(runstate, endPauseT) QH_REF(runstate, endmascotrec)
QH_REF(runstate, times) QH_REF(runstate, besttimesT) QH_REF(runstate, timeson)
QH_REF(runstate, levMapOn) QH_REF(runstate, scanlinev2) QH_REF(runstate, practiceLevel)
QH_REF(runstate, lastRun) QH_REF(runstate, oilBurnTold) QH_REF(runstate, invenDetailT)
QH_REF(runstate, resumeT)

// options and settings
QH_REF(optionstate, optionson) QH_REF(optionstate, optionsChange) QH_REF(optionstate, hpBarsOn)
QH_REF(optionstate, artifactson) QH_REF(optionstate, scanlineson) QH_REF(optionstate, platkrecon)
QH_REF(optionstate, invincible) QH_REF(optionstate, hardcore) QH_REF(optionstate, creditson)
QH_REF(optionstate, helpon) QH_REF(optionstate, resettimes) QH_REF(optionstate, restarton)
QH_REF(optionstate, exiton) QH_REF(optionstate, exitLR) QH_REF(optionstate, optionnum)
QH_REF(optionstate, optionT) QH_REF(optionstate, keypressT)

// input
QH_REF(inputstate, useController) QH_REF(inputstate, isController)
QH_REF(inputstate, controllerDisconnect) QH_REF(inputstate, controllerWasOn)
QH_REF(inputstate, contolleron)
QH_REF(controlstate, holdToSwing) QH_REF(controlstate, reduceFlashing) QH_REF(controlstate, highContrast)
QH_REF(controlstate, controlsChange) QH_REF(controlstate, controlson)

// audio
QH_REF(audiostate, music) QH_REF(audiostate, backMusic) QH_REF(audiostate, sfx)
QH_REF(audiostate, musicon) QH_REF(audiostate, volume) QH_REF(audiostate, bgMusicNum)
QH_REF(audiostate, sfxPlayed) QH_REF(audiostate, victorySoundPlayed)

// sprites
QH_REF(spritestate, walltiles) QH_REF(spritestate, floortiles) QH_REF(spritestate, bats)
QH_REF(spritestate, knight) QH_REF(spritestate, etc) QH_REF(spritestate, plants)
QH_REF(spritestate, skulls) QH_REF(spritestate, candles) QH_REF(spritestate, signs)
QH_REF(spritestate, splats) QH_REF(spritestate, statues) QH_REF(spritestate, mushrooms)
QH_REF(spritestate, alien) QH_REF(spritestate, patterns) QH_REF(spritestate, gems)
QH_REF(spritestate, coin) QH_REF(spritestate, rabbit1) QH_REF(spritestate, fireballPlayer)
QH_REF(spritestate, burn) QH_REF(spritestate, plantBull) QH_REF(spritestate, spikes)
QH_REF(spritestate, spring) QH_REF(spritestate, posiongas) QH_REF(spritestate, mushBull)
QH_REF(spritestate, blades) QH_REF(spritestate, spear) QH_REF(spritestate, firetrailanim)
QH_REF(spritestate, orbitalanim) QH_REF(spritestate, floodanim) QH_REF(spritestate, fishR)
QH_REF(spritestate, fishL) QH_REF(spritestate, airstrikeanim) QH_REF(spritestate, boss1anim)
QH_REF(spritestate, boss2anim)

#undef QH_REF

}  // namespace qh
