#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "game/files.hpp"
#include "game/frame.hpp"
#include "game/helpers.hpp"
#include "game/input.hpp"
#include "game/runs.hpp"
#include "game/state.hpp"
#include "screens/besttimes.hpp"

namespace qh {

namespace {

// Points the best-times file into a fresh temp folder for one test.
struct TimesFile {
    std::filesystem::path dir;
    std::string saved = timesPath;
    TimesFile() {
        dir = std::filesystem::temp_directory_path() /
              ("qh_times_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        timesPath = (dir / "sc.000").string();
        resetState();
        init();
        setScreenSize(1280, 720);
    }
    ~TimesFile() {
        timesPath = saved;
        std::filesystem::remove_all(dir);
    }
    void write(const std::string& text) const { std::ofstream(timesPath, std::ios::binary) << text; }
    std::string read() const {
        std::ifstream in(timesPath, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};

using List = std::vector<int64_t>;

}  // namespace

TEST(BestTimes, FileContentsBecomeASortedListOfTheReadablePieces) {
    struct Case {
        const char* why;
        std::string text;
        List want;
    };
    const Case cases[] = {
        {"plain", "600,300,450", {300, 450, 600}},
        {"line end after the last number", "600,600,599\n", {599, 600, 600}},
        {"Windows line end and blanks", " 300 ,\t200 \r\n", {200, 300}},
        {"a word among numbers", "600,abc,500", {500, 600}},
        {"a number with trailing letters", "12a,7", {7}},
        {"empty pieces", ",,600,", {600}},
        {"too large for the clock", "99999999999999999999,5", {5}},
        {"negative", "-5,600", {600}},
        {"empty file", "", {}},
        {"only garbage", "x, ,y\n", {}},
        {"zero is a number", "0,600", {0, 600}},
    };
    for (const auto& c : cases) EXPECT_EQ(parseTimes(c.text), c.want) << c.why;
}

TEST(BestTimes, UnusableFilesFallBackToTheDefaultListWithOneLine) {
    TimesFile f;
    struct Case {
        const char* why;
        bool present;
        std::string text;
    };
    const Case cases[] = {{"missing", false, ""}, {"empty", true, ""}, {"garbage", true, "nothing,here\n"}};
    for (const auto& c : cases) {
        std::filesystem::remove(timesPath);
        if (c.present) f.write(c.text);
        times = {1, 2};
        ::testing::internal::CaptureStdout();
        maketimes();
        const std::string out = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(times, defaultTimes()) << c.why;
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << c.why << ": " << out;
        EXPECT_THAT(out, ::testing::HasSubstr("File reading error")) << c.why;
    }
    EXPECT_EQ(defaultTimes(), List(10, 600));
}

TEST(BestTimes, ShippedFileIsTheDefaultList) {
    TimesFile f;
    timesPath = std::string(QH_SOURCE_DIR) + "/data/etc/sc.000";
    ::testing::internal::CaptureStdout();
    maketimes();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(times, defaultTimes());
}

TEST(BestTimes, SaveWritesOneLineWithoutTrailingCommaOrLineEnd) {
    TimesFile f;
    f.write(" 700, 600 ,\n650\r\n");
    maketimes();
    EXPECT_EQ(times, (List{600, 650, 700}));
    savetimes();
    EXPECT_EQ(f.read(), "600,650,700");
    times.clear();
    maketimes();
    EXPECT_EQ(times, (List{600, 650, 700}));

    // A very long list survives the round trip whole and in order.
    List many;
    for (int64_t i = 5000; i > 0; i--) many.push_back(i * 3);
    times = many;
    savetimes();
    maketimes();
    ASSERT_EQ(times.size(), many.size());
    EXPECT_TRUE(std::is_sorted(times.begin(), times.end()));
    EXPECT_EQ(times.front(), 3);
    EXPECT_EQ(times.back(), 15000);
}

TEST(BestTimes, AddTimeEntersOnlyARunThatBeatsTheWorstAndSavesAtOnce) {
    TimesFile f;
    f.write("600,600,600");
    maketimes();

    minsEND = 9, secsEND = 59;  // 599 s
    addtime();
    EXPECT_EQ(times, (List{599, 600, 600}));
    EXPECT_EQ(f.read(), "599,600,600");  // on disk before any exit

    struct Case {
        const char* why;
        int64_t mins, secs;
    };
    const Case noEntry[] = {{"slower than all", 11, 40}, {"equal to the worst", 10, 0}};
    for (const auto& c : noEntry) {
        minsEND = c.mins, secsEND = c.secs;
        addtime();
        EXPECT_EQ(times, (List{599, 600, 600})) << c.why;
        EXPECT_EQ(f.read(), "599,600,600") << c.why;
    }

    // The worst is replaced, not the best, and the list stays ordered.
    minsEND = 1, secsEND = 0;
    addtime();
    EXPECT_EQ(times, (List{60, 599, 600}));
}

TEST(BestTimes, PracticeRunsNeverEnter) {
    TimesFile f;
    f.write("600,600");
    maketimes();
    practiceLevel = 3;
    minsEND = 0, secsEND = 30;
    addtime();
    EXPECT_EQ(times, (List{600, 600}));
    EXPECT_EQ(f.read(), "600,600");
}

TEST(BestTimes, ResetMakesEveryEntryTenMinutesAndKeepsTheCount) {
    TimesFile f;
    f.write("61,99,300,1200");
    maketimes();
    resetalltimes();
    EXPECT_EQ(times, (List{600, 600, 600, 600}));
    EXPECT_EQ(f.read(), "600,600,600,600");
}

TEST(BestTimes, ScreenFormat) {
    struct Case {
        int64_t t;
        const char* want;
    };
    const Case cases[] = {{0, "00:00"}, {9, "00:09"}, {65, "01:05"}, {599, "09:59"},
                          {600, "10:00"}, {3599, "59:59"}, {6000, "100:00"}};
    for (const auto& c : cases) EXPECT_EQ(timeText(c.t), c.want) << c.t;
}

TEST(BestTimes, AStaleTemporaryFileFromACrashIsIgnored) {
    TimesFile f;
    f.write("500,600");
    // A game that crashed after writing its temporary file, before the rename.
    const std::string stale = timesPath + ".99999999.tmp";
    std::ofstream(stale, std::ios::binary) << "1,2";
    maketimes();
    EXPECT_EQ(times, (List{500, 600}));
    minsEND = 5, secsEND = 0;
    addtime();
    EXPECT_EQ(f.read(), "300,500");
    EXPECT_FALSE(std::filesystem::exists(tempPathFor(timesPath))) << "this save leaves no temporary file";
}

namespace {
int stopPipe = -1;
// In the child: tell the parent the new list is on disk but not yet in
// place, then wait to be killed.
void stopBeforeRename(const std::string&) {
    const char c = 'x';
    if (::write(stopPipe, &c, 1) != 1) ::_exit(3);
    for (;;) ::pause();
}
}  // namespace

TEST(BestTimes, AGameKilledInTheMiddleOfSavingLeavesTheOldListWhole) {
    TimesFile f;
    f.write("500,600,700");
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        stopPipe = fds[1];
        beforeRenameHook = stopBeforeRename;
        times = List{100, 200, 300};
        savetimes();
        ::_exit(0);  // not reached: the parent kills this process first
    }
    ::close(fds[1]);
    char c = 0;
    const bool stopped = ::read(fds[0], &c, 1) == 1;
    ::close(fds[0]);
    // The new list is written and flushed beside the old one; the game dies
    // now, in a way it cannot catch or ignore.
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(stopped) << "the child never reached the rename";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    std::string tmp, err;
    const std::string childTmp = timesPath + "." + std::to_string(child) + ".tmp";
    ASSERT_TRUE(readWholeFile(childTmp, tmp, err))
        << "the child had its new list on disk";
    EXPECT_EQ(tmp, "100,200,300");
    EXPECT_EQ(f.read(), "500,600,700");
    maketimes();
    EXPECT_EQ(times, (List{500, 600, 700}));
}

}  // namespace qh

namespace qh {

// On the menu's list on the title, down picks the first time with a kept
// run and a confirm asks for that file to be watched; when the file is gone
// the time has no mark, down picks nothing and the confirm only closes the
// list. What is offered follows the files present, read at each showing.
TEST(BestTimes, OnlyTimesWhoseRunIsKeptCanBePickedToWatch) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("qh-watch-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string kept = "run-20260101-000001-f900-won-130s.rpl";
    struct Case {
        const char* what;
        std::vector<std::string> files;
        std::string request;  // the file asked for; "" none
    };
    const Case cases[] = {
        {"the second time's run is kept", {kept, "run-20260101-000002-f90-died.rpl"}, kept},
        {"only a death is kept", {"run-20260101-000002-f90-died.rpl"}, ""},
        {"a win of a time not on the list", {"run-20260101-000003-f900-won-131s.rpl"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetState();
        init();
        setScreenSize(1280, 720);
        inputUseScript(true);
        for (const auto& e : std::filesystem::directory_iterator(dir)) std::filesystem::remove(e.path());
        for (const std::string& f : c.files) std::ofstream(dir / f) << "x";
        useRunsFolder(dir.string());
        times = {95, 130, 185};
        intro = true;
        optionson = true;
        timeson = true;
        auto frame = [](int key) {
            InputFrame f;
            if (key) f.keysPressed = {key}, f.keysDown = {key};
            inputSetScriptFrame(f);
            inputBeginFrame(++frames);
            drawTimes();
        };
        frame(0);
        frame(KEY_DOWN);
        EXPECT_EQ(watch.pick, c.request.empty() ? -1 : 1);
        frame(KEY_ENTER);
        EXPECT_EQ(watch.request, c.request.empty() ? "" : (dir / c.request).string());
        // A confirm that asks for a run leaves the list to the loop; one that does not closes it.
        EXPECT_EQ(timeson, !c.request.empty());
    }
    useRunsFolder("");
    inputReset();
    std::filesystem::remove_all(dir);
}

}  // namespace qh
