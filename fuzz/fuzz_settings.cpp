// libFuzzer target: the settings file reader. Any text must read without a
// crash, leave every setting in its range, and what it reads must write out
// and read back to the same settings.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/state.hpp"
#include "screens/settings.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qh;
    // Every input starts from the same settings, so a saved crash replays alike.
    readSettingsText("0,0,0,0,0,0,0,0,0,2,0");
    readSettingsText(std::string(reinterpret_cast<const char*>(data), size));
    if (bgMusicNum < 0 || bgMusicNum > 2) std::abort();
    if (!(volume >= 0.0f && volume <= 1.0f)) std::abort();
    const std::string once = settingsText();
    readSettingsText(once);
    if (settingsText() != once) std::abort();
    return 0;
}
