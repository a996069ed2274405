/*
 * Checks parseArgs, which reads an argument list into an Options record and a message string and
 * returns Run, ExitOk or ExitError. The tests cover accepted combinations, help and version,
 * refusals that must come back as one non-empty line, and --give, which only works with --practice
 * and takes comma-separated names from a fixed catalogue. Each parse gets its own fresh Options,
 * so no setting carries over from one case to the next.
 */
#include <gtest/gtest.h>

#include "game/cli.hpp"

namespace qh {

TEST(Cli, GoodArguments) {
    Options o;
    std::string msg;
    // Both --screenshot flags are appended; each value splits at its colon into a frame number and
    // a path, and the path may itself contain slashes.
    ASSERT_EQ(parseArgs({"--seed", "42", "--windowed", "1280x720", "--frames", "300", "--screenshot",
                         "100:a.png", "--screenshot", "200:/tmp/b.png", "--state-out", "s.json", "--practice", "5"},
                        o, msg),
              ParseResult::Run);
    EXPECT_EQ(*o.seed, 42u);
    EXPECT_EQ(o.winW, 1280);
    EXPECT_EQ(o.winH, 720);
    EXPECT_EQ(o.frameLimit, 300);
    ASSERT_EQ(o.screenshots.size(), 2u);
    EXPECT_EQ(o.screenshots[1].first, 200);
    EXPECT_EQ(o.screenshots[1].second, "/tmp/b.png");
    EXPECT_EQ(o.stateOutPath, "s.json");
    EXPECT_EQ(o.practiceLevel, 5);
}

// --verify is a headless replay of its file; --headless runs from a replay or to a frame limit.
TEST(Cli, VerifyAndHeadless) {
    Options o;
    std::string msg;
    // --verify also sets headless and stores its file as replayPath.
    ASSERT_EQ(parseArgs({"--verify", "run.rpl"}, o, msg), ParseResult::Run) << msg;
    EXPECT_TRUE(o.verify);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.replayPath, "run.rpl");
    // A headless run needs an end, either a frame limit or a replay; bare --headless is in the
    // refused list below.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--headless", "--frames", "9"},
                                                 std::vector<std::string>{"--headless", "--replay", "r.rpl"}}) {
        Options h;
        EXPECT_EQ(parseArgs(args, h, msg), ParseResult::Run) << msg;
        EXPECT_TRUE(h.headless);
        EXPECT_FALSE(h.verify);
    }
}

TEST(Cli, HelpAndVersionExitCleanly) {
    for (const char* a : {"--help", "--version"}) {
        Options o;
        std::string msg;
        // Help and version exit without error, yet still leave their text in msg.
        EXPECT_EQ(parseArgs({a}, o, msg), ParseResult::ExitOk);
        EXPECT_FALSE(msg.empty());
    }
}

TEST(Cli, BadArgumentsAreRefusedWithOneLine) {
    // Refused: missing values, bad or negative seeds, malformed or too-small sizes, zero or
    // scientific frame counts, practice levels 0 and 7, unknown flags, one file for both record
    // and replay, headless with no end or with screenshots, and verify with frames or recording.
    const std::vector<std::vector<std::string>> bad = {
        {"--seed"}, {"--seed", "x1"}, {"--seed", "-3"}, {"--windowed", "1280"}, {"--windowed", "10x10"},
        {"--windowed", "axb"}, {"--frames", "0"}, {"--frames", "1e3"}, {"--screenshot", "12"},
        {"--screenshot", "x:a.png"}, {"--screenshot", "5:"}, {"--practice", "7"}, {"--practice", "0"},
        {"--bogus"}, {"--record", "a", "--replay", "a"},
        {"--headless"}, {"--headless", "--frames", "10", "--screenshot", "5:a.png"}, {"--digests"},
        {"--verify"}, {"--verify", "a.rpl", "--frames", "5"}, {"--verify", "a.rpl", "--record", "b.rpl"},
    };
    for (const auto& args : bad) {
        Options o;
        std::string msg;
        EXPECT_EQ(parseArgs(args, o, msg), ParseResult::ExitError) << args[0];
        EXPECT_EQ(msg.find('\n'), std::string::npos);
        EXPECT_FALSE(msg.empty());
    }
}

}  // namespace qh

namespace qh {

TEST(Cli, GiveTakesCatalogueNamesOnlyInPractice) {
    Options o;
    std::string msg;
    // Repeated --give flags accumulate; each splits at commas, spaces after a comma are dropped,
    // and duplicates are kept in order.
    ASSERT_EQ(parseArgs({"--practice", "1", "--give", "key, health potion,key", "--give", "mario"}, o, msg),
              ParseResult::Run);
    EXPECT_EQ(o.give, (std::vector<std::string>{"key", "health potion", "key", "mario"}));

    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // Each refusal must name its cause; a newline inside a name shows as '?', so the message stays
    // on one line.
    const Case bad[] = {
        {{"--give", "key"}, "--practice"},  // would reach the best times
        {{"--practice", "2", "--give", "key,sword"}, "'sword'"},
        {{"--practice", "2", "--give", "key,,map"}, "(empty)"},
        {{"--practice", "2", "--give", "Key"}, "'Key'"},  // names are exact
        {{"--practice", "2", "--give", "a\nb"}, "'a?b'"},
        {{"--practice", "2", "--give"}, "--give"},
    };
    for (const Case& c : bad) {
        Options ob;
        std::string m;
        EXPECT_EQ(parseArgs(c.args, ob, m), ParseResult::ExitError) << c.says;
        EXPECT_NE(m.find(c.says), std::string::npos) << m;
        EXPECT_EQ(m.find('\n'), std::string::npos) << m;
    }
    // An unknown name lists every valid one.
    Options ob;
    std::string m;
    // The result is ignored; only the message is searched for the valid names.
    parseArgs({"--practice", "2", "--give", "sword"}, ob, m);
    for (const char* n : {"health potion", "throwing axe", "mr carrot", "mario", "birthday cake"})
        EXPECT_NE(m.find(n), std::string::npos) << n;
}

}  // namespace qh
