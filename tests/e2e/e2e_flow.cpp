#include <algorithm>
#include <gtest/gtest.h>

#include "e2e_util.hpp"

using e2e::countPixels;

namespace {

bool white(Color c) { return c.r > 200 && c.g > 200 && c.b > 200; }
bool red(Color c) { return c.r > 90 && c.g < 60 && c.b < 60; }
bool green(Color c) { return c.g > 150 && c.r < 100 && c.b < 150; }

std::string stagedTimes() { return e2e::readText(e2e::userFile("sc.000")); }

// The best times each test starts from: ten known times of its own, so what
// the game shows and keeps is checked against values the game did not compute.
const std::vector<int64_t> kTimes = {95, 130, 185, 240, 301, 362, 425, 480, 540, 599};

std::string stageTimes() {
    std::string text;
    for (int64_t t : kTimes) text += (text.empty() ? "" : ",") + std::to_string(t);
    std::ofstream(e2e::userFile("sc.000"), std::ios::binary | std::ios::trunc) << text;
    return text;
}

void writeReplay(const std::string& path, uint64_t seed, const std::string& lines) {
    std::ofstream(path) << "quenthollow-replay 1\nseed " << seed << "\n" << lines;
}

}  // namespace

// The hero at one hit point is poisoned; the tick kills it, the death splat
// grows, the best times follow, Space restarts into the countdown.
TEST(E2EFlow, DeathBestTimesAndRestart) {
    const std::string rpl = e2e::out("flow_death.rpl");
    writeReplay(rpl, 3, "f 420 p 32 k 32\n");
    const std::string before = stageTimes();
    const std::string dead = e2e::out("flow_died.png"), best = e2e::out("flow_besttimes.png"),
                      count = e2e::out("flow_countdown.png"), state = e2e::out("flow_restart.json");
    ASSERT_EQ(e2e::runGame("--replay " + rpl + " --fixture frail --windowed 1280x720 --frames 620 --screenshot 100:" +
                           e2e::out("flow_alive.png") + " --screenshot 250:" + dead + " --screenshot 400:" + best +
                           " --screenshot 470:" + count + " --state-out " + state),
              0);

    Image alive = LoadImage(e2e::out("flow_alive.png").c_str());
    Image d = LoadImage(dead.c_str());
    Image b = LoadImage(best.c_str());
    Image c = LoadImage(count.c_str());
    ASSERT_TRUE(alive.data && d.data && b.data && c.data);
    // Before the tick the room is played (its wall corner is lit); on the death
    // screen it is gone:
    // black but for the red splat and "you died" in white at the centre.
    EXPECT_GT(e2e::litPixels(alive, 280, 0, 100, 100), 2000);
    EXPECT_EQ(e2e::litPixels(d, 280, 0, 100, 100), 0);
    EXPECT_GT(countPixels(d, 440, 160, 400, 400, red), 2000);
    EXPECT_GT(countPixels(d, 560, 280, 160, 60, white), 1000);   // "you"
    EXPECT_GT(countPixels(d, 560, 370, 160, 70, white), 1000);   // "died"
    // The best-times screen after a death: the run's result at the top, then
    // the title and the list in a column (ten lines as shipped).
    EXPECT_GT(countPixels(b, 400, 10, 480, 30, white), 1500);
    EXPECT_GT(countPixels(b, 590, 140, 100, 440, white), 5000);
    EXPECT_EQ(countPixels(b, 590, 600, 100, 100, white), 0);  // ten lines only
    EXPECT_EQ(countPixels(b, 0, 0, 400, 720, white), 0);
    // The restart runs the green countdown.
    EXPECT_GT(countPixels(c, 540, 240, 200, 220, green), 5000);
    UnloadImage(alive);
    UnloadImage(d);
    UnloadImage(b);
    UnloadImage(c);

    auto j = e2e::readJson(state);
    EXPECT_EQ(j["flags"]["died"], false);
    EXPECT_EQ(j["flags"]["timeson"], false);
    EXPECT_EQ(j["flags"]["intro"], false) << "the countdown has ended";
    EXPECT_EQ(j["player"]["protection"]["hppause"], 0) << "the killing hit's protection does not carry over";
    EXPECT_EQ(j["player"]["poison"]["collisT"], 0);
    EXPECT_EQ(j["flags"]["pause"], false);
    EXPECT_EQ(j["level"], 1);
    EXPECT_EQ(j["room"], 0);
    EXPECT_EQ(j["player"]["hp"], 5);
    EXPECT_EQ(j["player"]["poison"]["on"], false);
    EXPECT_GT(j["player"]["protection"]["startdmgT"].get<int>(), 0);
    EXPECT_EQ(j["times"], nlohmann::json(kTimes));
    EXPECT_EQ(stagedTimes(), before) << "a death writes nothing";
}

// One second into the run after a restart the hero stands steady: drawn the
// same on two frames running (no flicker of colours, no rising heart).
TEST(E2EFlow, OneSecondAfterARestartTheHeroIsSteady) {
    const std::string rpl = e2e::out("flow_steady.rpl");
    // Space once the death screen takes keys, Enter once the best times do.
    writeReplay(rpl, 4, "f 230 p 32 k 32\nf 300 p 257 k 257\n");
    const std::string a = e2e::out("flow_steady_a.png"), b = e2e::out("flow_steady_b.png"),
                      state = e2e::out("flow_steady.json");
    ASSERT_EQ(e2e::runGame("--replay " + rpl + " --fixture frail --windowed 1280x720 --frames 545 --screenshot 540:" + a +
                           " --screenshot 541:" + b + " --state-out " + state),
              0);
    auto j = e2e::readJson(state);
    ASSERT_EQ(j["flags"]["intro"], false) << "Space ended the death screen, Enter restarted, the countdown ran";
    ASSERT_EQ(j["flags"]["pause"], false);
    EXPECT_EQ(j["player"]["protection"]["hppause"], 0);
    // A wandering enemy over the hero would move between the two frames and
    // hide what is measured: the seed is chosen so that none is near.
    for (const auto& e : j["enemies"]) {
        const float ex = e["x"].get<float>(), ey = e["y"].get<float>();
        ASSERT_FALSE(ex > 560 && ex < 720 && ey > 260 && ey < 450) << "an enemy stands by the hero; choose another seed";
    }
    Image p = LoadImage(a.c_str()), q = LoadImage(b.c_str());
    ASSERT_TRUE(p.data && q.data);
    // The hero's square at the room's centre: his steel is the only near-white
    // there, and a box of floor beside him has none.
    auto steel = [](Color c) { return std::min({c.r, c.g, c.b}) > 140; };
    EXPECT_GT(e2e::countPixels(p, 604, 324, 72, 72, steel), 300) << "the hero is drawn";
    EXPECT_LT(e2e::countPixels(p, 504, 424, 72, 72, steel), 10);
    // Protection tints the hero in a new random colour every frame and a heart
    // rises over him; steady, his lit pixels keep their number and colour from
    // one frame to the next (his idle frames may shift a few of them).
    struct Look { long lit = 0; double r = 0, g = 0, b = 0; };
    auto look = [](const Image& img) {
        Look l;
        for (int y = 300; y < 404; y++)
            for (int x = 604; x < 676; x++) {
                const Color c = GetImageColor(img, x, y);
                if (c.r + c.g + c.b <= 150) continue;
                l.lit++;
                l.r += c.r;
                l.g += c.g;
                l.b += c.b;
            }
        if (l.lit > 0) l.r /= l.lit, l.g /= l.lit, l.b /= l.lit;
        return l;
    };
    const Look la = look(p), lb = look(q);
    EXPECT_NEAR(static_cast<double>(la.lit), static_cast<double>(lb.lit), 0.1 * static_cast<double>(la.lit));
    EXPECT_NEAR(la.r, lb.r, 8.0) << "the hero keeps his colours";
    EXPECT_NEAR(la.g, lb.g, 8.0);
    EXPECT_NEAR(la.b, lb.b, 8.0);
    UnloadImage(p);
    UnloadImage(q);
}

TEST(E2EFlow, DeathStateWhileTheSplatGrows) {
    const std::string state = e2e::out("flow_dying.json");
    ASSERT_EQ(e2e::runGame("--seed 3 --fixture frail --windowed 1280x720 --frames 250 --state-out " + state), 0);
    auto j = e2e::readJson(state);
    EXPECT_EQ(j["flags"]["died"], true);
    EXPECT_EQ(j["flags"]["pause"], true);
    EXPECT_EQ(j["player"]["hp"], 0);
    EXPECT_EQ(j["player"]["protection"]["hppause"], 120);
}

TEST(E2EFlow, PracticeDeathSaysPractice) {
    const std::string shot = e2e::out("flow_practice.png");
    ASSERT_EQ(e2e::runGame("--seed 3 --practice 1 --fixture frail --windowed 1280x720 --frames 260 --screenshot 250:" +
                           shot),
              0);
    Image img = LoadImage(shot.c_str());
    ASSERT_NE(img.data, nullptr);
    EXPECT_GT(countPixels(img, 560, 495, 160, 30, white), 200);  // "practice" under "died"
    UnloadImage(img);
}

// The flood is the room's water: risen over the room in play, it is not
// drawn over the death screen that takes the room's place.
TEST(E2EFlow, NoFloodOverTheDeathScreen) {
    const std::string play = e2e::out("flow_flood_play.png"), dead = e2e::out("flow_flood_died.png");
    ASSERT_EQ(e2e::runGame("--seed 5 --practice 1 --fixture frail --give fish --windowed 1280x720 --frames 260"
                           " --screenshot 100:" + play + " --screenshot 250:" + dead),
              0);
    Image a = LoadImage(play.c_str()), b = LoadImage(dead.c_str());
    ASSERT_NE(a.data, nullptr);
    ASSERT_NE(b.data, nullptr);
    // The band left of the room, below the "practice" label: only water lights it.
    EXPECT_GT(e2e::litPixels(a, 0, 60, 250, 660), 20000) << "the water has risen in play";
    EXPECT_EQ(e2e::litPixels(b, 0, 60, 250, 660), 0) << "no water on the death screen";
    EXPECT_GT(countPixels(b, 560, 380, 160, 60, white), 500) << "\"died\" is up";
    UnloadImage(a);
    UnloadImage(b);
}

// Taking the exit shows the next-level screen; Space in its first second is
// ignored, Space after it continues into level 2.
TEST(E2EFlow, ExitShowsPrepareForLevelTwo) {
    const std::string rpl = e2e::out("flow_exit.rpl");
    writeReplay(rpl, 4, "f 30 p 32 k 32\nf 90 p 32 k 32\n");
    const std::string screen = e2e::out("flow_nextlevel.png"), played = e2e::out("flow_level2.png"),
                      early = e2e::out("flow_exit_early.json"), state = e2e::out("flow_exit.json");

    ASSERT_EQ(e2e::runGame("--replay " + rpl + " --fixture exit --windowed 1280x720 --frames 60 --state-out " + early), 0);
    auto e = e2e::readJson(early);
    EXPECT_EQ(e["flags"]["nextlevelscreen"], true) << "Space in the first second does nothing";
    EXPECT_EQ(e["level"], 2);

    ASSERT_EQ(e2e::runGame("--replay " + rpl + " --fixture exit --windowed 1280x720 --frames 150 --screenshot 40:" +
                           screen + " --screenshot 140:" + played + " --state-out " + state),
              0);
    Image s = LoadImage(screen.c_str());
    Image p = LoadImage(played.c_str());
    ASSERT_TRUE(s.data && p.data);
    EXPECT_GT(countPixels(s, 430, 340, 420, 40, white), 1500);  // "prepare for level 2"
    EXPECT_GT(countPixels(s, 450, 390, 380, 25, white), 500);   // "press space or button to continue"
    EXPECT_EQ(e2e::litPixels(s, 280, 0, 100, 100), 0);
    EXPECT_GT(e2e::litPixels(p, 280, 0, 100, 100), 2000);   // the new level is played
    UnloadImage(s);
    UnloadImage(p);
    auto j = e2e::readJson(state);
    EXPECT_EQ(j["flags"]["nextlevelscreen"], false);
    EXPECT_EQ(j["flags"]["pause"], false);
    EXPECT_EQ(j["level"], 2);
    EXPECT_EQ(j["room"], 0);
    EXPECT_GT(j["player"]["protection"]["startdmgT"].get<int>(), 4 * 60 - 60);

    // The Space that closed the screen (frame 90) does not also swing the sword.
    const std::string after = e2e::out("flow_exit_sword.json");
    ASSERT_EQ(e2e::runGame("--replay " + rpl + " --fixture exit --windowed 1280x720 --frames 92 --state-out " + after), 0);
    auto w = e2e::readJson(after);
    ASSERT_EQ(w["flags"]["nextlevelscreen"], false);
    EXPECT_EQ(w["sword"]["atk"], false);
    EXPECT_EQ(w["sword"]["atkTimer"], 0);
}

TEST(E2EFlow, UnknownFixtureIsRefused) { EXPECT_EQ(e2e::runGame("--fixture nosuchscene"), 2); }

// The testing aid can never plant a time in the player's list, even without --practice.
TEST(E2EFlow, FixtureWinNeverRecordsATime) {
    const std::string before = stageTimes();
    ASSERT_EQ(e2e::runGame("--seed 6 --fixture win --windowed 1280x720 --frames 40"), 0);
    EXPECT_EQ(stagedTimes(), before);
}

// A won practice run: the mascot rises under "you win", the screen ends by
// its timer into a fresh run, and no time enters the list.
TEST(E2EFlow, VictoryScreenThenANewRun) {
    const std::string before = stageTimes();
    const std::string shot = e2e::out("flow_victory.png"), state = e2e::out("flow_victory.json");
    ASSERT_EQ(e2e::runGame("--seed 6 --practice 1 --fixture win --windowed 1280x720 --frames 320 --screenshot 100:" +
                           shot + " --state-out " + state),
              0);
    Image img = LoadImage(shot.c_str());
    ASSERT_NE(img.data, nullptr);
    EXPECT_GT(countPixels(img, 560, 280, 160, 60, white), 1000);  // "you"
    EXPECT_GT(countPixels(img, 560, 370, 160, 70, white), 1000);  // "win"
    // The mascot picture stands on the room's bottom edge: 128 wide, centred.
    EXPECT_GT(e2e::litPixels(img, 576, 600, 128, 60), 2000);
    EXPECT_GT(countPixels(img, 560, 495, 160, 30, white), 200);  // "practice"
    EXPECT_EQ(e2e::litPixels(img, 280, 0, 100, 100), 0);
    UnloadImage(img);
    auto j = e2e::readJson(state);
    EXPECT_EQ(j["flags"]["endgame"], false);
    EXPECT_EQ(j["flags"]["intro"], true) << "the countdown of the new run";
    EXPECT_EQ(j["level"], 1);
    EXPECT_EQ(j["times"], nlohmann::json(kTimes));
    EXPECT_EQ(stagedTimes(), before) << "a practice win is not recorded";
}

namespace {

// Each text an end screen drew lies inside the window and over no other.
void expectTextsApart(const nlohmann::json& texts, int w, int h, const std::string& what) {
    ASSERT_FALSE(texts.empty()) << what;
    for (size_t i = 0; i < texts.size(); i++) {
        const auto& t = texts[i];
        const float x = t["x"], y = t["y"], tw = t["w"], th = t["h"];
        EXPECT_GE(x, 0) << what << ": " << t["text"];
        EXPECT_GE(y, 0) << what << ": " << t["text"];
        EXPECT_LE(x + tw, w) << what << ": " << t["text"];
        EXPECT_LE(y + th, h) << what << ": " << t["text"];
        for (size_t k = 0; k < i; k++) {
            const auto& o = texts[k];
            const float ox = o["x"], oy = o["y"], ow = o["w"], oh = o["h"];
            const bool apart = x + tw <= ox || ox + ow <= x || y + th <= oy || oy + oh <= y;
            EXPECT_TRUE(apart) << what << ": " << t["text"] << " over " << o["text"];
        }
    }
}

std::vector<std::string> textsOf(const nlohmann::json& texts) {
    std::vector<std::string> v;
    for (const auto& t : texts) v.push_back(t["text"]);
    return v;
}

bool has(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

}  // namespace

// The death screen, the best times after it and the victory screen at three
// window sizes: what they say, and every text inside the window and apart.
TEST(E2EFlow, EndScreensSayHowTheRunWentAndTheirTextsStayApart) {
    stageTimes();
    const std::pair<int, int> sizes[] = {{800, 600}, {1280, 720}, {1920, 1080}};
    for (const auto& [w, h] : sizes) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        SCOPED_TRACE(size);
        // The poison kills at about frame 185; the splat ends by itself 164 frames later.
        const std::string died = e2e::out("flow_texts_died_" + size + ".json"),
                          best = e2e::out("flow_texts_best_" + size + ".json"),
                          won = e2e::out("flow_texts_won_" + size + ".json");
        ASSERT_EQ(e2e::runGame("--seed 3 --fixture frail --windowed " + size + " --frames 260 --state-out " + died, w, h), 0);
        ASSERT_EQ(e2e::runGame("--seed 3 --fixture frail --windowed " + size + " --frames 440 --state-out " + best, w, h), 0);
        ASSERT_EQ(e2e::runGame("--seed 6 --practice 1 --fixture win --windowed " + size + " --frames 150 --state-out " + won,
                               w, h),
                  0);

        auto d = e2e::readJson(died);
        ASSERT_EQ(d["flags"]["died"], true);
        EXPECT_EQ(d["lastRun"]["result"], "died");
        EXPECT_EQ(d["lastRun"]["level"], 1);
        EXPECT_EQ(d["lastRun"]["time"], 2) << "the poison kills at its first tick, the clock at two seconds";
        EXPECT_EQ(d["lastRun"]["clock"], "00:02");
        EXPECT_TRUE(d["lastRun"]["place"].is_null()) << "a death never enters the best times";
        EXPECT_TRUE(has(textsOf(d["screenTexts"]), "level 1   time 00:02"));
        expectTextsApart(d["screenTexts"], w, h, "death");

        auto b = e2e::readJson(best);
        ASSERT_EQ(b["flags"]["timeson"], true);
        const auto bt = textsOf(b["screenTexts"]);
        EXPECT_TRUE(has(bt, "you died on level 1 after 00:02"));
        EXPECT_TRUE(has(bt, "press Space or Enter (pad: A) to try again"));
        EXPECT_TRUE(has(bt, "01:35")) << "the list under it";
        expectTextsApart(b["screenTexts"], w, h, "best times");

        auto v = e2e::readJson(won);
        ASSERT_EQ(v["flags"]["endgame"], true);
        EXPECT_EQ(v["lastRun"]["result"], "won");
        EXPECT_EQ(v["lastRun"]["practice"], true);
        EXPECT_TRUE(v["lastRun"]["place"].is_null()) << "a practice win never enters";
        const auto vt = textsOf(v["screenTexts"]);
        EXPECT_TRUE(has(vt, "practice"));
        EXPECT_TRUE(has(vt, "1.  01:35"));
        EXPECT_TRUE(has(vt, "press Space or Enter (pad: A) to play again"));
        expectTextsApart(v["screenTexts"], w, h, "victory");
    }
}
