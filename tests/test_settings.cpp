#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "game/files.hpp"
#include "game/state.hpp"
#include "screens/settings.hpp"

namespace qh {

TEST(Settings, RoundTripKeepsEverythingButTheGamepadField) {
    resetState();
    hpBarsOn = false;
    scanlineson = true;
    shaderon = true;
    musicon = true;
    bgMusicNum = 2;
    volume = 0.3f;
    hardcore = true;
    useController = false;
    const std::string text = settingsText();
    EXPECT_EQ(text, "0,1,0,1,0,0,0,1,2,3,1");
    resetState();
    readSettingsText(text);
    EXPECT_FALSE(hpBarsOn);
    EXPECT_TRUE(scanlineson);
    EXPECT_TRUE(shaderon);
    EXPECT_TRUE(musicon);
    EXPECT_EQ(bgMusicNum, 2);
    EXPECT_FLOAT_EQ(volume, 0.3f);
    EXPECT_TRUE(hardcore);
    EXPECT_TRUE(useController);
    EXPECT_TRUE(contolleron);
}

TEST(Settings, OddFiles) {
    struct Case { const char* text; bool hardcore; int64_t track; float volume; };
    const Case cases[] = {
        {"1,0,0,1,0,0,1,1,2,3,1\n", true, 2, 0.3f},   // an editor's line end is not part of the field
        {"1,0,0,1,0,0,1,1,2,3,1\r\n", true, 2, 0.3f},
        {"1, 0, 0, 1, 0, 0, 1, 1, 1 , 4 ,\t1 ", true, 1, 0.4f},  // blanks around fields
        {"1,0,0,1,0,0,1,1,7,3,1", true, 0, 0.3f},     // no such track: the first
        {"1,0,0,1,0,0,1,1,-1,30,1", true, 0, 1.0f},   // volume is capped
        {"1,0,0", false, 0, 0.2f},                    // short file: the rest keep their values
        {"garbage", false, 0, 0.2f},
    };
    for (const auto& c : cases) {
        resetState();
        readSettingsText(c.text);
        EXPECT_EQ(hardcore, c.hardcore) << c.text;
        EXPECT_EQ(bgMusicNum, c.track) << c.text;
        EXPECT_FLOAT_EQ(volume, c.volume) << c.text;
    }
}

TEST(Files, AtomicWriteReplacesWholeAndLeavesNoTemp) {
    auto dir = std::filesystem::temp_directory_path() / "qh_files_test";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "f.txt").string();
    std::string err, back;
    ASSERT_TRUE(writeFileAtomic(path, "first", err)) << err;
    ASSERT_TRUE(writeFileAtomic(path, "second", err)) << err;
    ASSERT_TRUE(readWholeFile(path, back, err));
    EXPECT_EQ(back, "second");
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    EXPECT_FALSE(writeFileAtomic((dir / "missing" / "f.txt").string(), "x", err));
    EXPECT_FALSE(err.empty());
    EXPECT_FALSE(readWholeFile((dir / "nope").string(), back, err));
    std::filesystem::remove_all(dir);
}

}  // namespace qh
