/*
 * Turns the command-line words into an Options record, or into the text to print and an exit
 * verdict. parseArgs walks the words left to right. An option that needs a value takes the next
 * word and moves the index past it, so that value is never read as an option. Numbers go through
 * parseNum, and --give names go through itemList and trimmed. Once every word is accepted, the
 * combined options are checked against each other, and the first clash found is the one reported.
 * --help stops at once with usageText plus the file locations, which resolveUserFiles works out
 * for this run.
 */
#include "game/cli.hpp"

#include <charconv>

#include "game/practice.hpp"
#include "game/paths.hpp"
#include "items/items.hpp"
#include "screens/fixture.hpp"

namespace qh {

namespace {
// Succeeds only when from_chars reads the whole string as a T. For example "12x" stops at the x
// and fails. Leading spaces and a "+" sign fail too. A value out of T's range, or "-1" read into
// an unsigned type, gives a non-zero ec and fails.
template <typename T>
bool parseNum(const std::string& s, T& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Strips only spaces, not tabs, from both ends; a string that is all spaces becomes "".
std::string trimmed(const std::string& s) {
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return "";
    // find_last_not_of cannot return npos here, because position a already holds a non-space
    // character.
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// Splits NAME[,NAME...] into catalogue names; the first unknown one, if any, in bad.
std::vector<std::string> itemList(const std::string& v, std::string& bad) {
    // Each piece between commas is trimmed, so "key, health potion" gives "key" and "health
    // potion". Empty pieces are kept, as in "key,,x".
    std::vector<std::string> names;
    size_t start = 0;
    while (true) {
        const size_t comma = v.find(',', start);
        // With no comma left, the piece runs to the end of v; otherwise it is the comma - start
        // characters before the comma.
        const std::string n = trimmed(v.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        // Only the first unknown name is recorded, because bad is filled only while it is still
        // empty. A caller must pass bad in empty.
        if (itemkindindex(n) < 0 && bad.empty()) {
            bad = n.empty() ? "(empty)" : n;
            for (char& ch : bad)  // the message stays one printable line
                if (static_cast<unsigned char>(ch) < 32) ch = '?';
        }
        // Unknown names are added as well; parseArgs throws the whole list away when bad is set.
        names.push_back(n);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return names;
}
}  // namespace

std::string usageText() {
    return "usage: quenthollow [options]\n"
           "  --help               show this help and exit\n"
           "  --version            show the version and exit\n"
           "  --seed N             play a reproducible run from seed N\n"
           "  --windowed WxH       run in a window of W x H pixels instead of full screen\n"
           "  --frames N           quit after N frames\n"
           "  --screenshot N:FILE  save the screen as PNG right after frame N (repeatable)\n"
           "  --record FILE        record every frame's input, the seed and state digests to FILE\n"
           "  --replay FILE        play back input recorded with --record; exit 3 where the run diverges\n"
           "  --state-out FILE     at exit, write a JSON summary of the game state\n"
           "  --practice N         practice run starting at level N (1-6, 6 the boss room); no best time\n"
           "  --fast               do not hold 60 frames per second (for tests)\n"
           "  --headless           no window, picture or sound: run the world as fast as it goes\n"
           "                       (with --replay, or --frames N); needs no display\n"
           "  --digests FILE       testing aid: write every frame's state digest to FILE\n"
           "  --verify FILE        re-play a recorded run headless and check it: exit 0 when it reproduces\n"
           "                       to its end and its claims hold, 3 when it diverges, 2 when malformed\n"
           "  --check-invariants   testing aid: check the world's rules after every frame; exit 4 at the first breach\n"
           "  --fixture NAME       testing aid: start in a prepared scene (frail, exit, win, fight, traps, shop,\n"
           "                       play, objects, switch1-6, boss)\n"
           "  --give NAME[,NAME]   practice aid (with --practice): collect these items at the start\n"
           "  --user-dir DIR       keep the settings, best times and saved run in DIR (also QUENTHOLLOW_USER_DIR)\n"
           "  --continue           go on with the run saved when the game was last left, skipping the title;\n"
           "                       --frames and --screenshot then count on from the saved run's frames\n"
           "\n"
           "The settings (st.000) live in $XDG_CONFIG_HOME/quenthollow/ (~/.config/quenthollow/)\n"
           "and the best times (sc.000) in $XDG_DATA_HOME/quenthollow/ (~/.local/share/quenthollow/).\n"
           "A portable copy whose etc/ beside the executable is writable and holds both files\n"
           "keeps them there. F11 or Alt+Enter switches between full screen and a window.\n";
}

namespace {
// --help shows where this very run would keep its files, so a --user-dir
// given after it still counts.
std::string userDirArg(const std::vector<std::string>& args) {
    // The last --user-dir wins. A --user-dir that is the final word has no value and is ignored,
    // because the loop stops one word early.
    std::string dir;
    for (size_t i = 0; i + 1 < args.size(); i++)
        if (args[i] == "--user-dir") dir = args[i + 1];
    return dir;
}
}  // namespace

ParseResult parseArgs(const std::vector<std::string>& args, Options& opt, std::string& msg) {
    // Every error message gets the same prefix and hint, and the lambda hands back ExitError so
    // that each branch can simply return fail(...).
    auto fail = [&](const std::string& why) {
        msg = "quenthollow: " + why + " (try --help)";
        return ParseResult::ExitError;
    };
    for (size_t i = 0; i < args.size(); i++) {
        const std::string& a = args[i];
        // Advances the loop index past the value it takes. At the end of the list it returns false
        // and leaves out untouched.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            // Returns before any later word is checked, so "--help --bogus" still prints the help.
            // Only --user-dir is looked for again, across the whole list.
            msg = usageText() + "\n" + filesHelpText(resolveUserFiles(pathEnvFromProcess(userDirArg(args))));
            return ParseResult::ExitOk;
        } else if (a == "--version") {
            msg = std::string("quenthollow ") + QH_VERSION + "\n";
            return ParseResult::ExitOk;
        } else if (a == "--seed") {
            uint64_t s = 0;
            // Held as an optional, so even "--seed 0" counts as a given seed.
            if (!value(v) || !parseNum(v, s)) return fail("--seed needs a whole number");
            opt.seed = s;
        } else if (a == "--windowed") {
            if (!value(v)) return fail("--windowed needs WxH, for example 1280x720");
            // Splits at the first 'x': "1280x720" gives 1280 and 720, while "1280x720x" fails
            // because "720x" is not a whole number.
            size_t x = v.find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !parseNum(v.substr(0, x), w) || !parseNum(v.substr(x + 1), h) ||
                w < 64 || h < 64 || w > 16384 || h > 16384)
                return fail("--windowed needs WxH with sides from 64 to 16384, got '" + v + "'");
            opt.winW = w;
            opt.winH = h;
        } else if (a == "--frames") {
            int64_t n = 0;
            if (!value(v) || !parseNum(v, n) || n < 1) return fail("--frames needs a number above 0");
            opt.frameLimit = n;
        } else if (a == "--screenshot") {
            if (!value(v)) return fail("--screenshot needs N:FILE");
            size_t c = v.find(':');
            int64_t n = 0;
            // Splits at the first colon, so the file name may hold more colons: "30:a:b.png" gives
            // frame 30 and file "a:b.png". An empty file name after the colon is refused.
            if (c == std::string::npos || !parseNum(v.substr(0, c), n) || n < 1 || c + 1 >= v.size())
                return fail("--screenshot needs N:FILE with N above 0, got '" + v + "'");
            // Repeatable: the shots are appended in the order given.
            opt.screenshots.emplace_back(n, v.substr(c + 1));
        } else if (a == "--record") {
            if (!value(v) || v.empty()) return fail("--record needs a file");
            opt.recordPath = v;
        } else if (a == "--replay") {
            if (!value(v) || v.empty()) return fail("--replay needs a file");
            opt.replayPath = v;
        } else if (a == "--state-out") {
            if (!value(v) || v.empty()) return fail("--state-out needs a file");
            opt.stateOutPath = v;
        } else if (a == "--check-invariants") {
            opt.checkInvariants = true;
        } else if (a == "--fast") {
            opt.fast = true;
        } else if (a == "--headless") {
            opt.headless = true;
        } else if (a == "--verify") {
            if (!value(v) || v.empty()) return fail("--verify needs a file");
            // Also turns on headless play and sets the replay file. A later --replay word replaces
            // that file.
            opt.verify = true;
            opt.headless = true;
            opt.replayPath = v;
        } else if (a == "--digests") {
            if (!value(v) || v.empty()) return fail("--digests needs a file");
            opt.digestsPath = v;
        } else if (a == "--practice") {
            int64_t n = 0;
            // The boss room is not built yet, so level 6 would be an empty void.
            if (!value(v) || !parseNum(v, n) || n < 1 || n > kLastPracticeLevel) return fail("--practice needs a level from 1 to 6");
            // The upper bound comes from kLastPracticeLevel, not from the numbers in the message.
            opt.practiceLevel = n;
        } else if (a == "--fixture") {
            if (!value(v) || !isfixture(v)) return fail("--fixture needs a scene name: frail, exit, win, fight, traps, shop, play, objects, switch1 to switch6 or boss");
            opt.fixture = v;
        } else if (a == "--give") {
            if (!value(v)) return fail("--give needs item names, for example --give \"key,health potion\"");
            std::string bad;
            const std::vector<std::string> names = itemList(v, bad);
            // Nothing from this --give is kept when any name in it is unknown.
            if (!bad.empty()) return fail("--give: unknown item '" + bad + "'; valid names: " + itemnames());
            // Several --give options add up, and repeated names are kept.
            opt.give.insert(opt.give.end(), names.begin(), names.end());
        } else if (a == "--continue") {
            opt.continueRun = true;
        } else if (a == "--user-dir") {
            if (!value(v) || v.empty()) return fail("--user-dir needs a folder");
            opt.userDir = v;
        } else {
            // Any word that is not a known option, including a bare value, ends parsing.
            return fail("unknown option '" + a + "'");
        }
    }
    // Recording while replaying writes the same input again in this version's
    // format, with state digests; it must not truncate the file it reads.
    if (!opt.recordPath.empty() && opt.recordPath == opt.replayPath)
        return fail("--record and --replay need different files");
    // frameLimit stays 0 unless --frames was given, because parsing it demands a number above 0.
    if (opt.verify && (!opt.recordPath.empty() || opt.frameLimit > 0))
        return fail("--verify plays the whole file: no --record or --frames with it");
    // Nothing would ever end a run that no replay drives and no limit stops.
    if (opt.headless && opt.replayPath.empty() && opt.frameLimit == 0)
        return fail("--headless needs --replay FILE or --frames N");
    // --verify sets headless too, so it cannot be combined with --screenshot either.
    if (opt.headless && !opt.screenshots.empty()) return fail("--headless draws no picture: --screenshot needs a window");
    // Items handed out must never make a run that enters the best times.
    if (opt.continueRun && (!opt.replayPath.empty() || !opt.fixture.empty() || opt.practiceLevel > 0 || opt.seed))
        return fail("--continue goes on with the saved run: no --replay, --fixture, --practice or --seed with it");
    // Items are handed out only in practice runs.
    if (!opt.give.empty() && opt.practiceLevel == 0) return fail("--give works only with --practice N");
    return ParseResult::Run;
}

}  // namespace qh
