#include "game/startreport.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sys/resource.h>
#include <unistd.h>

namespace qh {

namespace {
double nowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec * 1e-6;
}

// Milliseconds since the kernel started this process (loading and linking included).
double processAgeMs() {
    std::ifstream f("/proc/self/stat");
    std::string all((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    const size_t close = all.rfind(')');
    if (close == std::string::npos) return -1;
    const char* p = all.c_str() + close + 2;  // field 3
    unsigned long long start = 0;
    for (int field = 3; field <= 22 && *p; field++) {
        if (field == 22) start = std::strtoull(p, nullptr, 10);
        while (*p && *p != ' ') p++;
        while (*p == ' ') p++;
    }
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return (ts.tv_sec + ts.tv_nsec * 1e-9) * 1000.0 - start * 1000.0 / sysconf(_SC_CLK_TCK);
}

// CPU seconds of every thread of the process (the software renderer's included):
// on a machine shared with other work this measures our frames where the
// clock on the wall cannot.
double cpuSec() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_utime.tv_usec * 1e-6 + u.ru_stime.tv_sec + u.ru_stime.tv_usec * 1e-6;
}

// The same, read precisely enough to time one frame.
double processCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec * 1e-6;
}

long peakKb() {
    std::ifstream f("/proc/self/status");
    std::string line;
    while (std::getline(f, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

struct StartupClock {
    bool on = false;
    double last = 0;
    std::string text;
    // CPU time, not wall time: start-up is one thread's work (and the
    // renderer's), and a busy machine stretches the wall clock, not this.
    void mark(const char* what) {
        if (!on) return;
        const double t = cpuSec() * 1000.0;
        char buf[64];
        std::snprintf(buf, sizeof buf, " %s %.0f", what, t - last);
        text += buf;
        last = t;
    }
};
StartupClock startupClock;

// The frames counted: their times after the warm-up, and what happened in
// each that had anything happen.
struct FrameClock {
    double firstFrameMs = 0, firstFrameCpuMs = 0, countFrom = 0, cpuFrom = 0, last = 0, lastCpu = 0;
    int64_t counted = 0;
    std::vector<double> ms, cpuMs;
    std::vector<int64_t> frameOf;
    std::vector<std::string> events;
};
FrameClock frameClock;
constexpr int64_t kWarmUp = 60;
}  // namespace

void reportBegin(bool on) {
    startupClock = StartupClock{};
    frameClock = FrameClock{};
    startupClock.on = on;
    startupClock.last = cpuSec() * 1000.0;
}

bool reporting() { return startupClock.on; }

void startupMark(const char* what) { startupClock.mark(what); }

void frameDone(int64_t frame, const std::string& events) {
    if (!startupClock.on) return;
    FrameClock& c = frameClock;
    const double now = nowMs(), nowCpu = processCpuMs();
    if (frame == 1) {
        c.firstFrameMs = processAgeMs();
        c.firstFrameCpuMs = cpuSec() * 1000.0;
        startupClock.mark("frame1");
    }
    if (frame == kWarmUp) {
        c.countFrom = now;
        c.cpuFrom = cpuSec();
    }
    if (frame > kWarmUp) {
        c.counted++;
        c.ms.push_back(now - c.last);
        c.cpuMs.push_back(nowCpu - c.lastCpu);
        c.frameOf.push_back(frame);
        c.events.push_back(events);
    }
    c.last = now;
    c.lastCpu = nowCpu;
}

FrameTimes frameTimes(const std::vector<double>& ms) {
    FrameTimes t;
    if (ms.empty()) return t;
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    const size_t n = sorted.size();
    t.median = n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    // Nearest rank: the smallest time that at least 99% of the frames keep to.
    const size_t rank = (n * 99 + 99) / 100;
    t.p99 = sorted[std::clamp<size_t>(rank, 1, n) - 1];
    t.worstAt = static_cast<size_t>(std::max_element(ms.begin(), ms.end()) - ms.begin());
    t.worst = ms[t.worstAt];
    return t;
}

void printReport() {
    if (!startupClock.on) return;
    const FrameClock& c = frameClock;
    const double secs = (nowMs() - c.countFrom) / 1000.0, cpu = cpuSec() - c.cpuFrom;
    const FrameTimes t = frameTimes(c.ms), tc = frameTimes(c.cpuMs);
    auto named = [&c](const FrameTimes& f) {
        const std::string e = c.ms.empty() ? "" : c.events[f.worstAt];
        return e.empty() ? std::string("nothing named") : e;
    };
    const std::string what = named(t), cpuWhat = named(tc);
    std::fprintf(stderr,
                 "fps %.1f cpufps %.1f frames %lld seconds %.2f start_ms %.0f start_cpu_ms %.0f peak_kb %ld\n"
                 "frame_ms median %.2f p99 %.2f worst %.2f worst_frame %lld worst_what %s\n"
                 "frame_cpu_ms median %.2f p99 %.2f worst %.2f worst_frame %lld worst_what %s\n"
                 "startup_ms%s\n",
                 c.counted > 0 && secs > 0 ? c.counted / secs : 0.0, c.counted > 0 && cpu > 0 ? c.counted / cpu : 0.0,
                 static_cast<long long>(c.counted), secs, c.firstFrameMs, c.firstFrameCpuMs, peakKb(), t.median, t.p99,
                 t.worst, static_cast<long long>(c.ms.empty() ? 0 : c.frameOf[t.worstAt]), what.c_str(), tc.median,
                 tc.p99, tc.worst, static_cast<long long>(c.ms.empty() ? 0 : c.frameOf[tc.worstAt]), cpuWhat.c_str(),
                 startupClock.text.c_str());
}

}  // namespace qh
