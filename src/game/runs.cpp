/*
 * Keeps each ended run's replay as a file in a chosen folder and trims the folder. keepRun names
 * the file with runFileName, writes it, then deletes what runsToPrune picks from keptRuns.
 * runsBehindTimes maps each best time to a kept win by parsing the seconds back out of file names
 * with wonSecs. useRunsFolder must set a folder first; while it is empty nothing is written or
 * listed.
 */
#include "game/runs.hpp"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "game/files.hpp"

namespace qh {

xwatch watch;

namespace {
std::string folder;
// The last failure line printed. A repeat of the same line is suppressed, and a success clears it
// so the next failure prints again.
std::string lastFailure;

bool isRunFile(const std::string& name) {
    // "run-" plus ".rpl" make eight characters, so a name must be longer than eight to have
    // anything between them.
    return name.size() > 8 && name.rfind("run-", 0) == 0 && name.compare(name.size() - 4, 4, ".rpl") == 0;
}

// The seconds of a win named by runFileName ("...-won-754s.rpl"), or -1.
int64_t wonSecs(const std::string& name) {
    const size_t at = name.rfind("-won-");
    if (at == std::string::npos) return -1;
    const size_t s = name.find("s.rpl", at);
    // Example: "...-won-754s.rpl" puts the digits between at+5 and s, giving 754. No digits, a
    // practice win (no "s.rpl" after "-won-") or a non-digit gives -1.
    if (s == std::string::npos || s == at + 5) return -1;
    int64_t v = 0;
    for (size_t i = at + 5; i < s; i++) {
        // Stops before v * 10 could overflow int64_t.
        if (name[i] < '0' || name[i] > '9' || v > 1'000'000'000) return -1;
        v = v * 10 + (name[i] - '0');
    }
    return v;
}
}  // namespace

void useRunsFolder(const std::string& dir) {
    folder = dir;
    lastFailure.clear();
}

const std::string& runsFolder() { return folder; }

std::string runFileName(const RunEnd& end, const std::string& stamp) {
    std::string name = "run-" + stamp + "-f" + std::to_string(end.frames) + "-" + end.result;
    if (end.practice) name += "-practice";
    else if (end.result == "won") name += "-" + std::to_string(end.mins * 60 + end.secs) + "s";
    return name + ".rpl";
}

std::vector<std::string> runsToPrune(std::vector<std::string> names, const std::vector<int64_t>& bestSecs, size_t keep) {
    names.erase(std::remove_if(names.begin(), names.end(), [](const std::string& n) { return !isRunFile(n); }),
                names.end());
    std::sort(names.begin(), names.end());
    std::vector<std::string> out;
    if (names.size() <= keep) return out;
    // Names sort oldest first, so only the older names.size() - keep are candidates. With 52 files
    // and keep 50, only the two oldest are checked, and a win whose seconds match a best time
    // survives.
    for (size_t i = 0; i < names.size() - keep; i++) {
        const int64_t secs = wonSecs(names[i]);
        if (secs >= 0 && std::find(bestSecs.begin(), bestSecs.end(), secs) != bestSecs.end()) continue;
        out.push_back(names[i]);
    }
    return out;
}

std::vector<std::string> keptRuns() {
    std::vector<std::string> names;
    std::error_code ec;
    if (folder.empty()) return names;
    // A missing or unreadable folder, or an error partway through, ends the listing with what was
    // gathered so far.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string n = it->path().filename().string();
        if (isRunFile(n)) names.push_back(n);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> runsBehindTimes(const std::vector<int64_t>& times, const std::vector<std::string>& names) {
    std::vector<std::string> out(times.size());
    std::vector<bool> used(names.size(), false);
    for (size_t t = 0; t < times.size(); t++) {
        // Names sort by age: the newest win with this time first.
        for (size_t i = names.size(); i-- > 0;) {
            if (used[i] || !isRunFile(names[i]) || wonSecs(names[i]) != times[t]) continue;
            used[i] = true;
            out[t] = names[i];
            break;
        }
    }
    return out;
}

bool keepRun(const std::string& text, const RunEnd& end, const std::vector<int64_t>& bestSecs) {
    if (folder.empty()) return false;
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    // UTC with fixed-width fields, so plain string order matches time order.
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const std::string path = folder + "/" + runFileName(end, stamp);
    std::string err;
    if (!makeFolderFor(path, err) || !writeFileAtomic(path, text, err)) {
        const std::string line = "quenthollow: could not keep the run in " + folder + ": " + err;
        if (line != lastFailure) std::fprintf(stderr, "%s\n", line.c_str());
        lastFailure = line;
        return false;
    }
    lastFailure.clear();
    // Pruning runs after the write, so the new file counts among the newest kept.
    for (const std::string& n : runsToPrune(keptRuns(), bestSecs)) {
        std::error_code ec;
        std::filesystem::remove(folder + "/" + n, ec);
    }
    userFilesChanged();
    return true;
}

}  // namespace qh
