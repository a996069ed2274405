#include <algorithm>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/atlas.hpp"
#include "game/atlas_manifest.hpp"
#include "game/state.hpp"
#include "raylib.h"

namespace qh {
namespace {

namespace am = atlas;

bool overlaps(const am::ARect& a, const am::ARect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// ------------------------------------------------------------------ the manifest alone

TEST(AtlasManifest, NamesAreUniqueAndEveryRegionFitsTheImage) {
    std::set<std::string_view> names;
    for (const auto& s : am::strips()) EXPECT_TRUE(names.insert(s.name).second) << s.name;
    // The image is no bigger than its sprites need: it is all decoded at start.
    float right = 0, bottom = 0;
    for (const auto& rg : am::regions()) right = std::max(right, rg.r.x + rg.r.w), bottom = std::max(bottom, rg.r.y + rg.r.h);
    EXPECT_EQ(right, am::kAtlasW);
    EXPECT_EQ(bottom, am::kAtlasH);
    for (const auto& rg : am::regions()) {
        SCOPED_TRACE(std::string(rg.strip->name));
        EXPECT_GT(rg.r.w, 0);
        EXPECT_GT(rg.r.h, 0);
        EXPECT_GE(rg.r.x, 0);
        EXPECT_GE(rg.r.y, 0);
        EXPECT_LE(rg.r.x + rg.r.w, am::kAtlasW);
        EXPECT_LE(rg.r.y + rg.r.h, am::kAtlasH);
    }
}

// Different sprites must not claim the same pixels, except the pairs the
// fixed positions force together; entries the game never draws are left empty.
TEST(AtlasManifest, SpritesOnlyShareThePixelsTheLayoutForces) {
    const auto regs = am::regions();
    std::set<std::pair<std::string_view, std::string_view>> seen;
    for (size_t i = 0; i < regs.size(); i++)
        for (size_t j = i + 1; j < regs.size(); j++) {
            const auto &a = regs[i], &b = regs[j];
            if (!overlaps(a.r, b.r)) continue;
            if (a.strip == b.strip) {
                ADD_FAILURE() << a.strip->name << " frames overlap each other";
                continue;
            }
            if (!a.strip->drawn || !b.strip->drawn) continue;
            EXPECT_TRUE(am::mayShare(a.strip->name, b.strip->name))
                << a.strip->name << " overlaps " << b.strip->name;
            seen.insert({a.strip->name, b.strip->name});
        }
    // Every declared exception is real, so the list cannot silently rot.
    for (const auto& p : am::sharedPixels())
        EXPECT_TRUE(seen.count({p.a, p.b}) || seen.count({p.b, p.a})) << p.a << " / " << p.b;
}

// The frames the game reaches follow each animating rule; run the rules and
// check the manifest paints exactly the frames they visit.
TEST(AtlasManifest, StripsCoverEveryFrameTheSteppingRulesReach) {
    // After an advance, back to the first frame when x >= end (AtOrPast) or x > end (Past);
    // the enemy rule instead adds a step only while x is below the end (BelowAdds).
    enum Wrap { AtOrPast, Past, BelowAdds };
    struct Case {
        const char* name;
        float step;  // pixels per advance (0: the frame width)
        Wrap wrap;
        float end;  // the limit, relative to the first x (0: declared frames x width)
    };
    const Case cases[] = {
        {"fireballPlayer", 17, AtOrPast, 3 * 17}, {"burn", 17, AtOrPast, 3 * 17},
        {"plantBull", 0, AtOrPast, 0},            {"spikes", 0, AtOrPast, 0},
        {"spring", 0, Past, 0},                   {"blades", 0, Past, 0},
        {"spear", 0, Past, 0},                    {"firetrailanim", 0, Past, 0},
        {"airstrikeanim", 0, Past, 0},            {"orbitalanim", 0, Past, 0},
        {"floodanim", 0, Past, 0},                {"boss1anim", 0, Past, 0},
        {"boss2anim", 0, Past, 0},                {"mushBull", 0, Past, 0},
        {"fishR", 0, Past, 0},                    {"fishL", 0, Past, 0},
        {"rabbit1", 0, BelowAdds, 0},             {"bats", 0, BelowAdds, 3 * 16},
        {"spikehog", 0, BelowAdds, 15 * 44},      {"ghost left", 0, BelowAdds, 9 * 44},
        {"slime right", 0, BelowAdds, 9 * 44},    {"rock left", 0, BelowAdds, 13 * 22},
        {"mushroom right", 0, BelowAdds, 13 * 32},
        {"mrcarrot left", 0, Past, 5 * 38},       {"mrplanty right", 0, Past, 7 * 44},
        {"boss2", 0, Past, 2 * 48},               {"coin", 0, AtOrPast, 80},
        {"knight walk", 0, Past, 7 * 32},         {"knight attack", 0, Past, 5 * 32},
        {"alien", 0, AtOrPast, 192},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const am::Strip* s = am::findStrip(c.name);
        ASSERT_NE(s, nullptr);
        const float step = c.step ? c.step : s->first.w;
        const float end = c.end ? c.end : s->animFrames * s->first.w;
        std::set<float> visited;
        float x = 0;
        for (int i = 0; i < 64; i++) {
            visited.insert(x);
            if (c.wrap == BelowAdds) {
                x = x < end ? x + step : 0;
            } else {
                x += step;
                if (c.wrap == AtOrPast ? x >= end : x > end) x = 0;
            }
        }
        std::set<float> painted;
        for (int f = 0; f < s->frames; f++) painted.insert(f * s->fx);
        EXPECT_EQ(visited, painted);
    }
}

// ------------------------------------------------------------------ the image

class AtlasImage : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        SetTraceLogLevel(LOG_WARNING);
        img = LoadImage((std::string(QH_STAGE_DIR) + "/img/imgs.png").c_str());
        if (img.data) ImageFormat(&img, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8);
    }
    static void TearDownTestSuite() { UnloadImage(img); }
    static unsigned alpha(int x, int y) {
        return static_cast<const unsigned char*>(img.data)[(size_t(y) * img.width + x) * 4 + 3];
    }
    static int solidPixels(const am::ARect& r) {
        int n = 0;
        for (int y = int(r.y); y < int(r.y + r.h); y++)
            for (int x = int(r.x); x < int(r.x + r.w); x++) n += alpha(x, y) > 0;
        return n;
    }
    static Image img;
};
Image AtlasImage::img{};

TEST_F(AtlasImage, HasTheManifestSize) {
    ASSERT_NE(img.data, nullptr) << "run the build: the atlas is generated";
    EXPECT_EQ(img.width, am::kAtlasW);
    EXPECT_EQ(img.height, am::kAtlasH);
}

// The least share of its frame a drawn sprite covers: the thinnest, the
// spear trap's first frame with only its slot, covers under 7 in 100.
constexpr int kPaintedPercent = 5;

TEST_F(AtlasImage, EveryFrameTheGameDrawsIsPainted) {
    ASSERT_NE(img.data, nullptr);
    for (const auto& rg : am::regions()) {
        if (!rg.strip->drawn) continue;
        SCOPED_TRACE(std::string(rg.strip->name) + " entry " + std::to_string(rg.entry) + " frame " +
                     std::to_string(rg.frame));
        // A real sprite, not a few stray pixels: it covers a good share of
        // its frame, whatever the frame's size.
        const int area = int(rg.r.w * rg.r.h);
        const int solid = solidPixels(rg.r);
        EXPECT_GE(solid * 100, area * kPaintedPercent) << solid << " of " << area << " pixels";
    }
}

TEST_F(AtlasImage, TilesAreFullyOpaque) {
    ASSERT_NE(img.data, nullptr);
    for (const char* name : {"floortiles", "walltiles"}) {
        for (const auto& rg : am::regions()) {
            if (rg.strip->name == name) {
                EXPECT_EQ(solidPixels(rg.r), int(rg.r.w * rg.r.h)) << name << rg.entry;
            }
        }
    }
}

// Adjacent boss sheets touch, so each boss keeps its frames' outer columns clear.
TEST_F(AtlasImage, BossFramesKeepTheSeamClear) {
    ASSERT_NE(img.data, nullptr);
    for (const auto& rg : am::regions()) {
        if (rg.strip->list != "boss") continue;
        for (float dx : {0.f, 1.f, rg.r.w - 2, rg.r.w - 1})
            EXPECT_EQ(solidPixels({rg.r.x + dx, rg.r.y, 1, rg.r.h}), 0)
                << rg.strip->name << " column " << dx << " frame " << rg.frame;
    }
}

// ------------------------------------------------------------------ makeimgs

class MakeImgs : public ::testing::Test {
protected:
    void SetUp() override {
        resetState();
        makeimgs();
    }
    void TearDown() override { resetState(); }
};

void expectRect(const Rectangle& r, float x, float y, float w, float h) {
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.width, w);
    EXPECT_FLOAT_EQ(r.height, h);
}

TEST_F(MakeImgs, ListsHaveTheirCountsAndEndWhereTheyShould) {
    struct Case {
        const std::vector<Rectangle>* list;
        size_t count;
        Rectangle last;
    };
    const Case cases[] = {
        {&etc, 59, {841, 818, 128, 128}},       {&plants, 10, {457, 35, 14, 14}},
        {&floortiles, 56, {880, 0, 16, 16}},    {&walltiles, 16, {240, 16, 16, 16}},
        {&bats, 3, {1, 383, 16, 16}},           {&knight, 8, {735, 364, 32, 32}},
        {&skulls, 7, {570, 34, 16, 16}},        {&candles, 3, {618, 34, 16, 16}},
        {&signs, 5, {698, 34, 16, 16}},         {&splats, 6, {640, 1072, 128, 128}},
        {&statues, 16, {720, 175, 48, 48}},     {&mushrooms, 4, {799, 34, 16, 16}},
        {&patterns, 12, {642, 926, 128, 128}},  {&gems, 8, {224, 297, 32, 32}},
        {&alien, 12, {1136, 962, 64, 64}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(c.list->size(), c.count);
        expectRect(c.list->back(), c.last.x, c.last.y, c.last.width, c.last.height);
    }
}

TEST_F(MakeImgs, EntriesOtherCodeAddressesByIndex) {
    expectRect(etc[2], 42, 36, 16, 16);  // heart
    expectRect(etc[23], 445, 58, 17, 17);  // chest
    expectRect(etc[38], 641, 57, 16, 16);  // armour
    expectRect(etc[53], 966, 35, 14, 14);  // exit
    expectRect(etc[54], 41, 1219, 565, 300);
    expectRect(etc[55], 748, 1214, 308, 305);
    expectRect(etc[56], 10, 1532, 256, 256);
    // knight: walk rows right, up, left, down, then the attack rows
    expectRect(knight[0], 935, 268, 32, 32);
    expectRect(knight[3], 935, 364, 32, 32);
    expectRect(knight[4], 735, 268, 32, 32);
    EXPECT_FLOAT_EQ(pl.imgWalkX, 935);
    EXPECT_FLOAT_EQ(pl.imgAtkX, 735);
    // patterns alternate upper and lower row; alien goes row by row
    expectRect(patterns[1], 2, 926, 128, 128);
    expectRect(patterns[2], 130, 798, 128, 128);
    expectRect(alien[3], 1008, 834, 64, 64);
    expectRect(floodImg, 900, 82, 16, 16);
    expectRect(coin, 1120, 250, 16, 16);
}

TEST_F(MakeImgs, AnimationDescriptorsCarryTheDeclaredFrames) {
    struct Case {
        const xanim* a;
        float xl, yt, frames, W, h;
    };
    const Case cases[] = {
        {&rabbit1, 68, 335, 3, 16, 16},        {&fireballPlayer, 1, 60, 3, 16, 16},
        {&burn, 72, 60, 3, 16, 16},            {&plantBull, 276, 60, 4, 16, 16},
        {&spikes, 0, 90, 13, 32, 32},          {&spring, 382, 59, 2, 16, 16},
        {&posiongas, 686, 638, 3, 128, 128},   {&mushBull, 516, 59, 3, 16, 16},
        {&blades, 456, 92, 7, 32, 32},         {&spear, 1004, 5, 7, 16, 64},
        {&firetrailanim, 724, 82, 3, 16, 16},  {&orbitalanim, 800, 84, 5, 16, 16},
        {&floodanim, 900, 82, 3, 16, 16},      {&fishR, 724, 105, 3, 16, 16},
        {&fishL, 794, 105, 3, 16, 16},         {&airstrikeanim, 664, 614, 3, 32, 32},
        {&boss1anim, 977, 83, 3, 16, 16},      {&boss2anim, 866, 107, 3, 16, 16},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(c.a->xl, c.xl);
        EXPECT_FLOAT_EQ(c.a->yt, c.yt);
        EXPECT_FLOAT_EQ(c.a->frames, c.frames);
        EXPECT_FLOAT_EQ(c.a->W, c.W);
        expectRect(c.a->recTL, c.xl, c.yt, c.W, c.h);
    }
}

}  // namespace
}  // namespace qh
