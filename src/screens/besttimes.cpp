#include "screens/besttimes.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "game/files.hpp"
#include "game/keynames.hpp"
#include "game/paths.hpp"
#include "game/bindings.hpp"
#include "game/runs.hpp"
#include "game/input.hpp"
#include "game/state.hpp"
#include "screens/flow.hpp"

namespace qh {

std::string timesPath = "etc/sc.000";

std::vector<int64_t> defaultTimes() { return std::vector<int64_t>(10, 600); }

namespace {

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

std::string twoDigits(int64_t v) {
    if (v == 0) return "00";
    if (v < 10) return "0" + std::to_string(v);
    return std::to_string(v);
}

}  // namespace

std::vector<int64_t> parseTimes(const std::string& text) {
    std::vector<int64_t> out;
    std::string_view rest(text);
    while (true) {
        const size_t c = rest.find(',');
        const std::string_view piece = trim(rest.substr(0, c));
        int64_t v = 0;
        auto [p, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), v);
        // A run cannot take a negative time; such a piece is as unreadable as a word.
        if (!piece.empty() && ec == std::errc() && p == piece.data() + piece.size() && v >= 0) out.push_back(v);
        if (c == std::string_view::npos) break;
        rest.remove_prefix(c + 1);
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::string timesText(const std::vector<int64_t>& list) {
    std::string s;
    for (size_t i = 0; i < list.size(); i++) {
        if (i > 0) s += ',';
        s += std::to_string(list[i]);
    }
    return s;
}

std::string timeText(int64_t seconds) { return twoDigits(seconds / 60) + ":" + twoDigits(seconds % 60); }

void maketimes() {
    std::string text, err;
    // No list of the player's yet: the shipped one (or an older copy).
    const std::string from = readSourceFor(timesPath, timesOlder, timesShipped);
    if (!readWholeFile(from, text, err)) {
        std::printf("File reading error %s: using the default best times\n", err.c_str());
        times = defaultTimes();
        return;
    }
    times = parseTimes(text);
    if (times.empty()) {
        // An empty list could never record a time again.
        std::printf("File reading error %s holds no times: using the default best times\n", from.c_str());
        times = defaultTimes();
    }
}

void savetimes() {
    saveUserFile(timesPath, timesText(times));
}

int64_t addtime() {
    if (practiceLevel > 0) return -1;
    if (times.empty()) return -1;
    const int64_t t = minsEND * 60 + secsEND;
    auto worst = std::max_element(times.begin(), times.end());  // the first of equals
    if (t >= *worst) return -1;
    *worst = t;
    std::sort(times.begin(), times.end());
    savetimes();
    // An equal older time keeps the better place.
    return std::upper_bound(times.begin(), times.end(), t) - times.begin() - 1;
}

std::string placeText(int64_t place) {
    const int64_t n = place + 1;
    const int64_t tens = n % 100, ones = n % 10;
    const char* suffix = (tens >= 11 && tens <= 13) ? "th" : ones == 1 ? "st" : ones == 2 ? "nd" : ones == 3 ? "rd" : "th";
    return std::to_string(n) + suffix;
}

void resetalltimes() {
    for (auto& t : times) t = 600;
    savetimes();
}

bool watchOffered() {
    // Only where no run in play could be lost: the list after a run ended,
    // or the menu's list on the title.
    return inputWatchAllowed() && !runsFolder().empty() && (!optionson || intro);
}

void drawWatchBanner() {
    const std::string line = "watching a kept run   " + controlname("options") + " leaves";
    const int32_t y = static_cast<int32_t>(levRec.y + levRec.height) - txU4;
    const int32_t w = MeasureText(line.c_str(), txtSize);
    DrawRectangle(static_cast<int>(levRec.x + levRec.width / 2) - w / 2 - txU, y - txU / 2, w + 2 * txU,
                  txtSize + txU, Fade(BLACK, 0.6f));
    centredText(line, levRec.x + levRec.width / 2, y, txtSize, SKYBLUE);
}

void drawTimes() {
    if (besttimesT > 0) besttimesT--;
    // The list opened anew: nothing picked yet, and the runs folder is read
    // once for it rather than every frame.
    if (watch.listFrame != frames - 1) {
        watch.pick = -1;
        watch.behind = watchOffered() ? runsBehindTimes(times, keptRuns()) : std::vector<std::string>{};
    }
    watch.listFrame = frames;
    if (watch.behind.size() != times.size()) watch.behind.resize(times.size());
    const std::vector<std::string>& behind = watch.behind;
    std::vector<int64_t> marked;
    for (size_t i = 0; i < behind.size(); i++)
        if (!behind[i].empty()) marked.push_back(static_cast<int64_t>(i));
    if (std::find(marked.begin(), marked.end(), watch.pick) == marked.end()) watch.pick = -1;
    if (!marked.empty()) {
        const bool down = actKeyPressed("down") || actPadPressed("down");
        const bool upk = actKeyPressed("up") || actPadPressed("up");
        auto at = std::find(marked.begin(), marked.end(), watch.pick);
        if (down) watch.pick = (watch.pick < 0 || at + 1 == marked.end()) ? marked.front() : *(at + 1);
        else if (upk) watch.pick = (watch.pick < 0 || at == marked.begin()) ? marked.back() : *(at - 1);
        if (down) consumeAction("down");
        if (upk) consumeAction("up");
    }

    beginScreenTexts();

    if (IsWindowReady()) {
        DrawRectangle(0, 0, scrW32, scrH32, BLACK);
        int32_t top = static_cast<int32_t>(levY) + txU;
        // After a finished run (not opened from the menu): what happened and
        // how to go again come first, the list under them.
        const bool afterRun = !optionson && !lastRun.result.empty();
        int64_t mine = -1;
        if (afterRun) {
            centredText(runResultText(), cnt.x, top, txU3, WHITE);
            if (besttimesT <= 0)
                centredText("press " + controlname("confirm") + " to try again", cnt.x, top + txU4, txtSize, GREEN);
            top += txU8;
            mine = lastRun.place;
        }
        centredText("best times", cnt.x, top, afterRun ? txU4 : txU5, WHITE);
        int32_t y = top + (afterRun ? txU5 + txU / 2 : txU7);
        // A very long list ends above the practice note at the room's edge.
        const float bottom = levRec.y + levRec.height - txU4 - 2 * txtSize;
        const int32_t size = 2 * txtSize;
        for (size_t i = 0; i < times.size(); i++) {
            if (static_cast<float>(y) > bottom) break;
            const bool theirs = static_cast<int64_t>(i) == mine;
            const bool picked = watch.pick == static_cast<int64_t>(i);
            const std::string t = timeText(times[i]);
            centredText(t, cnt.x, y, size, theirs || picked ? YELLOW : WHITE);
            const int32_t half = MeasureText(t.c_str(), size) / 2;
            // The mark: this time's run is kept and can be watched.
            if (i < behind.size() && !behind[i].empty())
                DrawCircle(static_cast<int>(cnt.x) + half + txU2, y + size / 2, static_cast<float>(txU) * 0.6f,
                           picked ? YELLOW : SKYBLUE);
            if (picked)
                DrawRectangleLines(static_cast<int>(cnt.x) - half - txU, y - txU / 2, 2 * half + txU * 4,
                                   size + txU, YELLOW);
            y += txU / 2 + size;
        }
        if (!marked.empty())
            centredText(actionKeysText("up") + ", " + actionKeysText("down") + " pick a kept run   " +
                            actionKeysText("confirm") + " watch   " + actionKeysText("back") + " leave", cnt.x,
                        static_cast<int32_t>(levRec.y + levRec.height) - txU7, txtSize, SKYBLUE);
        if (practiceLevel > 0 && !optionson)
            centredText("practice", cnt.x, static_cast<int32_t>(levRec.y + levRec.height) - txU4, txtSize, WHITE);
    }

    const bool confirm = actKeyPressed("confirm") || actPadPressed("confirm") ||
                         inPadPressed(GAMEPAD_BUTTON_RIGHT_TRIGGER_2);
    if (confirm && watch.pick >= 0) {
        // Watch the picked run; the loop plays it and brings the list back.
        consumeConfirm();
        watch.request = runsFolder() + "/" + behind[static_cast<size_t>(watch.pick)];
        watch.fromMenu = optionson;
        watch.pick = -1;
        return;
    }
    if (confirm && besttimesT <= 0) {
        consumeConfirm();
        timeson = false;
        // Shown after a finished run: the next run starts.
        if (!optionson) restartgame();
    }
}

}  // namespace qh
