/*
 * Tests the settings file format and the file helpers it rests on. SettingsFile points the global
 * settingsPath at a folder of this process's own for one test and puts it back on destruction.
 * setOptions copies a row of Options into the game's globals, so savesettings writes them; each
 * row is then compared with the exact file text and read back with makesettings. OddFiles feeds
 * text straight to readSettingsText after resetState to check what a hand-edited or broken file
 * yields. The last test checks that writeFileAtomic replaces the whole content, names its
 * temporary file by process id, and fails in a missing folder.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <unistd.h>

#include "game/files.hpp"
#include "game/state.hpp"
#include "screens/settings.hpp"

namespace qh {

namespace {

// The settings file pointed into a folder of this process's own for one test.
struct SettingsFile {
    std::filesystem::path dir;
    std::string path;
    // Taken by the member initializer before the constructor body repoints settingsPath, so it
    // holds the game's own path for the destructor to restore.
    const char* saved = settingsPath;
    SettingsFile() {
        dir = std::filesystem::temp_directory_path() / ("qh_settings_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        path = (dir / "st.000").string();
        // settingsPath keeps a pointer into the member path, so this object must outlive every use
        // of it; the destructor restores the old pointer before path is destroyed.
        settingsPath = path.c_str();
    }
    ~SettingsFile() {
        settingsPath = saved;
        std::filesystem::remove_all(dir);
    }
    // Read failure is ignored: a missing file gives empty text, which then fails the byte-for-byte
    // comparison instead of stopping the test.
    std::string read() const {
        std::string text, err;
        readWholeFile(path, text, err);
        return text;
    }
};

// Field order matches the file's: eight switches, then track, volume and hardcore, eleven
// comma-separated fields in all.
struct Options {
    bool hpBars, scanlines, artifacts, shader, reach, invincible, pad, music;
    int64_t track;
    float volume;
    bool hardcore;
};

void setOptions(const Options& o) {
    hpBarsOn = o.hpBars;
    scanlineson = o.scanlines;
    artifactson = o.artifacts;
    shaderon = o.shader;
    platkrecon = o.reach;
    invincible = o.invincible;
    // One switch sets both pad flags, as the file has a single field for them.
    useController = contolleron = o.pad;
    musicon = o.music;
    bgMusicNum = o.track;
    volume = o.volume;
    hardcore = o.hardcore;
}

}  // namespace

// What savesettings puts on disk, byte for byte, and what makesettings makes
// of it again. Each row has every field differ from its neighbours, so two
// fields written in each other's place show; a volume between two tenths
// shows truncation instead of rounding.
TEST(Settings, FileHoldsTheFieldsInOrderAndReadsBack) {
    struct Case {
        Options set;
        const char* file;
        float volumeBack;
    };
    // Volume is stored in tenths: 0.66 is written as 7 and reads back as 0.7, 0.34 as 3 and back
    // as 0.3, 1.0 as 10.
    const Case cases[] = {
        {{true, false, true, false, true, false, true, false, 2, 0.7f, true}, "1,0,1,0,1,0,1,0,2,7,1", 0.7f},
        {{false, true, false, true, false, true, false, true, 1, 0.66f, false}, "0,1,0,1,0,1,0,1,1,7,0", 0.7f},
        {{false, true, false, true, false, true, false, true, 0, 0.34f, false}, "0,1,0,1,0,1,0,1,0,3,0", 0.3f},
        {{true, false, true, false, true, false, true, false, 2, 1.0f, true}, "1,0,1,0,1,0,1,0,2,10,1", 1.0f},
    };
    for (const auto& c : cases) {
        SettingsFile f;
        resetState();
        setOptions(c.set);
        savesettings();
        EXPECT_EQ(f.read(), c.file);
        resetState();
        // The pad flags are flipped before reading so the checks below show makesettings set them
        // from the file, not the reset values.
        useController = contolleron = !c.set.pad;
        makesettings();
        const Options& o = c.set;
        EXPECT_EQ(hpBarsOn, o.hpBars) << c.file;
        EXPECT_EQ(scanlineson, o.scanlines) << c.file;
        EXPECT_EQ(artifactson, o.artifacts) << c.file;
        EXPECT_EQ(shaderon, o.shader) << c.file;
        EXPECT_EQ(platkrecon, o.reach) << c.file;
        EXPECT_EQ(invincible, o.invincible) << c.file;
        EXPECT_EQ(contolleron, o.pad) << c.file << ": the pad switch is the player's choice";
        EXPECT_EQ(useController, o.pad) << c.file;
        EXPECT_EQ(musicon, o.music) << c.file;
        EXPECT_EQ(bgMusicNum, o.track) << c.file;
        EXPECT_FLOAT_EQ(volume, c.volumeBack) << c.file;
        EXPECT_EQ(hardcore, o.hardcore) << c.file;
    }
}

TEST(Settings, OddFiles) {
    struct Case { const char* text; bool hardcore; int64_t track; float volume; bool pad; };
    // A track of 7 or -1 reads back as 0, a volume of 30 as 1.0, and a non-digit pad field as off;
    // short or garbage text leaves the resetState values: hardcore off, track 0, volume 0.2, pad
    // on.
    const Case cases[] = {
        {"1,0,0,1,0,0,1,1,2,3,1\n", true, 2, 0.3f, true},   // an editor's line end is not part of the field
        {"1,0,0,1,0,0,1,1,2,3,1\r\n", true, 2, 0.3f, true},
        {"1, 0, 0, 1, 0, 0, 1, 1, 1 , 4 ,\t1 ", true, 1, 0.4f, true},  // blanks around fields
        {"1,0,0,1,0,0,1,1,7,3,1", true, 0, 0.3f, true},     // no such track: the first
        {"1,0,0,1,0,0,1,1,-1,30,1", true, 0, 1.0f, true},   // volume is capped
        {"1,0,0,1,0,0,0,1,0,3,0", false, 0, 0.3f, false},   // the pad switched off stays off
        {"1,0,0,1,0,0,x,1,0,3,0", false, 0, 0.3f, false},
        {"1,0,0", false, 0, 0.2f, true},                    // short file: the rest keep their values
        {"garbage", false, 0, 0.2f, true},
    };
    for (const auto& c : cases) {
        resetState();
        readSettingsText(c.text);
        EXPECT_EQ(hardcore, c.hardcore) << c.text;
        EXPECT_EQ(bgMusicNum, c.track) << c.text;
        EXPECT_FLOAT_EQ(volume, c.volume) << c.text;
        EXPECT_EQ(contolleron, c.pad) << c.text;
    }
}

TEST(Files, AtomicWriteReplacesWholeAndLeavesNoTemp) {
    auto dir = std::filesystem::temp_directory_path() / ("qh_files_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "f.txt").string();
    std::string err, back;
    ASSERT_TRUE(writeFileAtomic(path, "first", err)) << err;
    ASSERT_TRUE(writeFileAtomic(path, "second", err)) << err;
    ASSERT_TRUE(readWholeFile(path, back, err));
    EXPECT_EQ(back, "second");
    // The temporary file is the path plus a dot, the process id and ".tmp"; once a write has
    // succeeded it is gone.
    EXPECT_EQ(tempPathFor(path), path + "." + std::to_string(::getpid()) + ".tmp");
    EXPECT_FALSE(std::filesystem::exists(tempPathFor(path)));
    // A missing parent folder makes the write fail and fills err rather than creating the folder.
    EXPECT_FALSE(writeFileAtomic((dir / "missing" / "f.txt").string(), "x", err));
    EXPECT_FALSE(err.empty());
    EXPECT_FALSE(readWholeFile((dir / "nope").string(), back, err));
    std::filesystem::remove_all(dir);
}

}  // namespace qh
