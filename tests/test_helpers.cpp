/*
 * Checks the seeded random helpers, the separate picture generator, a few geometry helpers and two
 * list-removal helpers. seedRandom resets the world's generator, which the rInt and rF32 ranges,
 * the dice, flipcoin and the ran colours draw from. The pic functions draw from a generator of
 * their own, and rStateMix is read before and after them to show the world's generator has not
 * moved. Tests that need repeatable numbers call seedRandom first.
 */
#include <gtest/gtest.h>

#include <map>

#include "game/digest.hpp"
#include "game/helpers.hpp"

namespace qh {

TEST(Random, RangesAreHalfOpen) {
    seedRandom(7);
    for (int i = 0; i < 2000; i++) {
        // rInt(5, 6) can only give 5, which shows that the top of the range is excluded.
        EXPECT_EQ(rInt(5, 6), 5);
        int64_t r = rInt(-3, 4);
        EXPECT_GE(r, -3);
        EXPECT_LT(r, 4);
        float f = rF32(-2.f, 2.f);
        EXPECT_GE(f, -2.f);
        EXPECT_LT(f, 2.f);
    }
}

TEST(Random, DiceCoverTheirFacesOnly) {
    seedRandom(11);
    struct Case { int64_t (*die)(); int64_t top; };
    // Over 20000 rolls each die must show 1 as its lowest face, top as its highest, and exactly
    // top distinct faces, so no face is skipped.
    for (const Case c : {Case{roll6, 6}, Case{roll12, 12}, Case{roll18, 18}, Case{roll36, 36}}) {
        std::map<int64_t, int> seen;
        for (int i = 0; i < 20000; i++) seen[c.die()]++;
        EXPECT_EQ(seen.begin()->first, 1);
        EXPECT_EQ(seen.rbegin()->first, c.top);
        EXPECT_EQ(static_cast<int64_t>(seen.size()), c.top);
    }
}

TEST(Random, FlipcoinIsNearlyFair) {
    seedRandom(3);
    int heads = 0;
    const int n = 200000;
    for (int i = 0; i < n; i++) heads += flipcoin();
    // With 200000 flips the standard deviation of the share of heads is about 0.0011, so the 0.01
    // tolerance is roughly nine deviations.
    EXPECT_NEAR(heads / double(n), 0.5, 0.01);
}

TEST(Random, SameSeedSameSequenceDifferentSeedDiffers) {
    seedRandom(42);
    std::vector<int64_t> a, b, c;
    for (int i = 0; i < 50; i++) a.push_back(rInt(0, 1000000));
    seedRandom(42);
    for (int i = 0; i < 50; i++) b.push_back(rInt(0, 1000000));
    seedRandom(43);
    for (int i = 0; i < 50; i++) c.push_back(rInt(0, 1000000));
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST(Random, ColoursStayInTheirChannels) {
    seedRandom(5);
    struct Case { Color (*fn)(); int r0, r1, g0, g1, b0, b1; };
    // Colour channel bounds are inclusive at both ends, unlike rInt; for example, ranOrange's red
    // channel is fixed at 255.
    const Case cases[] = {
        {ranCol, 0, 255, 0, 255, 0, 255},       {ranRed, 140, 255, 0, 59, 0, 59},
        {ranGreen, 0, 59, 140, 255, 0, 59},     {ranDarkGreen, 0, 29, 40, 89, 0, 39},
        {ranBlue, 0, 59, 0, 59, 140, 255},      {ranDarkBlue, 0, 19, 0, 19, 100, 159},
        {ranCyan, 0, 119, 200, 255, 150, 255},  {ranPink, 200, 255, 10, 109, 130, 179},
        {ranYellow, 245, 255, 200, 255, 0, 99}, {ranOrange, 255, 255, 70, 169, 0, 49},
        {ranBrown, 100, 149, 50, 119, 30, 89},  {ranGrey, 170, 219, 170, 219, 170, 219},
        {ranDarkGrey, 90, 119, 90, 119, 90, 119},
    };
    for (const auto& c : cases) {
        int minR = 255, maxR = 0;
        for (int i = 0; i < 3000; i++) {
            Color col = c.fn();
            ASSERT_GE(col.r, c.r0); ASSERT_LE(col.r, c.r1);
            ASSERT_GE(col.g, c.g0); ASSERT_LE(col.g, c.g1);
            ASSERT_GE(col.b, c.b0); ASSERT_LE(col.b, c.b1);
            ASSERT_EQ(col.a, 255);
            minR = std::min<int>(minR, col.r);
            maxR = std::max<int>(maxR, col.r);
        }
        // Inclusive bounds: both ends of the red range are reached.
        EXPECT_EQ(minR, c.r0);
        EXPECT_EQ(maxR, c.r1);
    }
}

// The picture's numbers come from a generator of its own: however many the
// picture takes, the world's generator stands where it was, and the world's
// draws go on exactly as if the picture had taken none.
TEST(PictureRandom, NeverMovesTheWorldsGenerator) {
    seedRandom(77);
    std::vector<int64_t> plain;
    for (int i = 0; i < 20; i++) plain.push_back(rInt(0, 1000000));

    seedRandom(77);
    std::vector<int64_t> mixed;
    for (int i = 0; i < 20; i++) {
        // rStateMix is read once per round and compared after 50 draws of each pic kind, so any
        // single draw from the world's generator fails and names the kind.
        const uint64_t before = rStateMix();
        struct Draw { const char* name; void (*take)(); };
        const Draw draws[] = {
            {"picUnit", [] { picUnit(); }},         {"picInt", [] { picInt(0, 18); }},
            {"picF32", [] { picF32(-3, 3); }},      {"picCoin", [] { picCoin(); }},
            {"picCol", [] { picCol(); }},           {"picRed", [] { picRed(); }},
            {"picGreen", [] { picGreen(); }},       {"picCyan", [] { picCyan(); }},
            {"picYellow", [] { picYellow(); }},     {"picOrange", [] { picOrange(); }},
            {"picBrown", [] { picBrown(); }},       {"picBlurRec", [] { picBlurRec({0, 0, 8, 8}, 4); }},
        };
        for (const Draw& d : draws) {
            for (int k = 0; k < 50; k++) d.take();
            ASSERT_EQ(rStateMix(), before) << d.name << " moved the world's generator";
        }
        // One world draw per round; the whole sequence must equal the plain run.
        mixed.push_back(rInt(0, 1000000));
    }
    EXPECT_EQ(plain, mixed);
}

// Its tints keep the same channels as the world's, and its ranges are half open.
TEST(PictureRandom, ColoursAndRangesKeepTheirBounds) {
    seedRandom(5);
    struct Case { Color (*pic)(); Color (*world)(); };
    const Case cases[] = {{picCol, ranCol},       {picRed, ranRed},       {picGreen, ranGreen}, {picCyan, ranCyan},
                          {picYellow, ranYellow}, {picOrange, ranOrange}, {picBrown, ranBrown}};
    for (const Case& c : cases) {
        // The lowest and highest value seen in each channel, tracked separately for the pic
        // version and the world version; after 4000 draws both must reach the same extremes.
        Color lo{255, 255, 255, 255}, hi{0, 0, 0, 255}, wlo = lo, whi = hi;
        for (int i = 0; i < 4000; i++) {
            const Color p = c.pic(), w = c.world();
            ASSERT_EQ(p.a, 255);
            lo = {std::min(lo.r, p.r), std::min(lo.g, p.g), std::min(lo.b, p.b), 255};
            hi = {std::max(hi.r, p.r), std::max(hi.g, p.g), std::max(hi.b, p.b), 255};
            wlo = {std::min(wlo.r, w.r), std::min(wlo.g, w.g), std::min(wlo.b, w.b), 255};
            whi = {std::max(whi.r, w.r), std::max(whi.g, w.g), std::max(whi.b, w.b), 255};
        }
        EXPECT_EQ(lo.r, wlo.r); EXPECT_EQ(lo.g, wlo.g); EXPECT_EQ(lo.b, wlo.b);
        EXPECT_EQ(hi.r, whi.r); EXPECT_EQ(hi.g, whi.g); EXPECT_EQ(hi.b, whi.b);
    }
    std::map<int64_t, int> seen;
    for (int i = 0; i < 5000; i++) {
        // picInt(-2, 3) must give exactly the five values from -2 to 2.
        seen[picInt(-2, 3)]++;
        const float f = picF32(1, 3);
        ASSERT_GE(f, 1.f);
        ASSERT_LT(f, 3.f);
    }
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen.begin()->first, -2);
    EXPECT_EQ(seen.rbegin()->first, 2);
}

TEST(Geometry, Basics) {
    // absdiff gives the distance between two numbers: -3 and 4 are 7 apart.
    EXPECT_FLOAT_EQ(absdiff(-3, 4), 7);
    EXPECT_FLOAT_EQ(absdiff(-3, -5), 2);
    EXPECT_FLOAT_EQ(absdiff(2, 2), 0);
    EXPECT_FLOAT_EQ(getabs(-2.5f), 2.5f);
    Rectangle r{10, 20, 30, 40};
    // makeDrec moves the corner to the centre and keeps the size: x = 10 + 30 / 2 = 25 and y = 20
    // + 40 / 2 = 40. makeCnt gives the same centre from a block's rec.
    Rectangle d = makeDrec(r);
    EXPECT_FLOAT_EQ(d.x, 25);
    EXPECT_FLOAT_EQ(d.y, 40);
    EXPECT_FLOAT_EQ(d.width, 30);
    xblok b;
    b.rec = r;
    Vector2 c = makeCnt(b);
    EXPECT_FLOAT_EQ(c.x, 25);
    EXPECT_FLOAT_EQ(c.y, 40);
}

TEST(Geometry, BlurRecStaysWithinDistance) {
    seedRandom(9);
    Rectangle r{100, 100, 16, 16};
    // Distance 0 leaves the corner in place; distance 3 moves x and y by at most 3 each and keeps
    // the size.
    Rectangle same = BlurRec(r, 0);
    EXPECT_FLOAT_EQ(same.x, 100);
    EXPECT_FLOAT_EQ(same.y, 100);
    for (int i = 0; i < 1000; i++) {
        Rectangle b = BlurRec(r, 3);
        EXPECT_LE(std::abs(b.x - 100), 3.f);
        EXPECT_LE(std::abs(b.y - 100), 3.f);
        EXPECT_FLOAT_EQ(b.width, 16);
    }
}

TEST(Lists, RemovalKeepsOrder) {
    std::vector<xblok> l(4);
    for (int i = 0; i < 4; i++) l[i].name = std::to_string(i);
    auto names = [](const std::vector<xblok>& v) {
        std::string s;
        for (auto& b : v) s += b.name;
        return s;
    };
    // Each call starts from "0123", so remBlok returns a shortened copy in the original order and
    // leaves l as it was.
    EXPECT_EQ(names(remBlok(l, 3)), "012");
    EXPECT_EQ(names(remBlok(l, 0)), "123");
    EXPECT_EQ(names(remBlok(l, 1)), "023");
    EXPECT_TRUE(remBlok(std::vector<xblok>(1), 0).empty());
    // An index past the end returns all four entries.
    EXPECT_EQ(remBlok(l, 9).size(), 4u);  // out of range: unchanged
}

TEST(Lists, RemoveDeadSkipsTheEntryThatSlidDown) {
    // Two dead neighbours: the second slides into the handled index and waits a frame.
    std::vector<xtxt> l(4);
    // Pass one removes index 1, and the dead entry at index 2 slides into index 1 without being
    // checked again. That leaves 3 entries with index 1 still dead, and the second pass brings the
    // list to 2.
    l[1].onoff = false;
    l[2].onoff = false;
    l[0].onoff = l[3].onoff = true;
    removeDead(l, [](const xtxt& t) { return !t.onoff; });
    ASSERT_EQ(l.size(), 3u);
    EXPECT_FALSE(l[1].onoff);
    removeDead(l, [](const xtxt& t) { return !t.onoff; });
    EXPECT_EQ(l.size(), 2u);
}

}  // namespace qh
