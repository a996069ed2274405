#include "screens/settings.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "game/bindings.hpp"
#include "game/files.hpp"
#include "game/paths.hpp"
#include "game/state.hpp"

namespace qh {

const char* settingsPath = "etc/st.000";

namespace {
// An editor may add a line end after the last field, or blanks after commas;
// neither is part of a value.
std::string trimmed(const std::string& s) {
    const char* blank = " \t\r\n";
    const size_t a = s.find_first_not_of(blank);
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(blank) - a + 1);
}

std::vector<std::string> splitCommas(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t c = text.find(',', start);
        out.push_back(trimmed(text.substr(start, c == std::string::npos ? std::string::npos : c - start)));
        if (c == std::string::npos) break;
        start = c + 1;
    }
    return out;
}

int64_t parseIntOrZero(const std::string& s) {
    int64_t v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() ? v : 0;
}
}  // namespace

void readSettingsText(const std::string& text) {
    const auto f = splitCommas(text);
    auto on = [&](size_t i, bool& flag) {
        if (i < f.size()) flag = f[i] == "1";
    };
    on(0, hpBarsOn);
    on(1, scanlineson);
    on(2, artifactson);
    on(3, shaderon);
    on(4, platkrecon);
    on(5, invincible);
    // Field 7 is the player's own choice: a pad switched off stays off. A file
    // too short to hold it leaves the pad allowed.
    contolleron = f.size() > 6 ? f[6] == "1" : true;
    useController = contolleron;
    on(7, musicon);
    if (f.size() > 8) {
        bgMusicNum = parseIntOrZero(f[8]);
        // Only three tracks exist; anything else falls back to the first.
        if (bgMusicNum < 0 || bgMusicNum > 2) bgMusicNum = 0;
    }
    if (f.size() > 9) {
        int64_t tenths = parseIntOrZero(f[9]);
        if (tenths < 0) tenths = 0;
        if (tenths > 10) tenths = 10;
        volume = static_cast<float>(tenths) / 10.0f;
    }
    on(10, hardcore);
}

std::string settingsText() {
    auto b = [](bool v) { return v ? "1" : "0"; };
    std::string s;
    s += b(hpBarsOn);
    s += ',';
    s += b(scanlineson);
    s += ',';
    s += b(artifactson);
    s += ',';
    s += b(shaderon);
    s += ',';
    s += b(platkrecon);
    s += ',';
    s += b(invincible);
    s += ',';
    // The choice, not whether a pad happens to be plugged in right now.
    s += b(contolleron);
    s += ',';
    s += b(musicon);
    s += ',';
    s += std::to_string(bgMusicNum);
    s += ',';
    s += std::to_string(static_cast<int64_t>(std::lround(volume * 10)));
    s += ',';
    s += b(hardcore);
    return s;
}

void makesettings() {
    std::string text, err;
    // No file of the player's yet: the shipped defaults (or an older copy).
    const std::string from = readSourceFor(settingsPath, settingsOlder, settingsShipped);
    if (!readWholeFile(from, text, err)) {
        std::printf("File reading error %s\n", err.c_str());
        return;
    }
    readSettingsText(text);
}

void savesettings() {
    saveUserFile(settingsPath, settingsText());
    // The bindings and the options kept with them have a file of their own.
    if (controlsChange) savecontrols();
}

}  // namespace qh
