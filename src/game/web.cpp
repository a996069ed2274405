#ifdef __EMSCRIPTEN__
#include "game/web.hpp"

#include <algorithm>
#include <cstdio>
#include <string>

#include <emscripten.h>
#include <emscripten/html5.h>

#include "game/audio.hpp"
#include "game/digest.hpp"
#include "game/state.hpp"
#include "game/suspend.hpp"
#include "screens/overlays.hpp"

namespace qh {

namespace {
bool persistDue = false;

void persistNow() {
    persistDue = false;
    // Asynchronous: the page keeps running while the browser stores it.
    EM_ASM({
        FS.syncfs(false, function(err) {
            if (err) console.warn('quenthollow: could not store the saved files: ' + err);
        });
    });
}
}  // namespace

// The store is made between frames, once for all of a frame's saves. Made at
// once, its first step (reading what the storage holds) would hold up a
// store that a closing page needs to finish now (webStoreNow) until both were
// abandoned with the page.
void webPersist() { persistDue = true; }

void webStoreNow(const std::string& path) {
    // The ordinary store first reads what the storage holds, then writes, and
    // a closing page never sees the second step. Here the write is asked for
    // and committed now, into the store the mounted folder is kept in, in the
    // form its own store writes, so the next start reads it back as usual.
    EM_ASM(
        {
            var path = UTF8ToString($0);
            try {
                var mount = FS.lookupPath(path).node.mount.mountpoint;
                var db = IDBFS.dbs[mount];
                if (!db) return;
                IDBFS.loadLocalEntry(path, function(err, entry) {
                    if (err) throw err;
                    var tx = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
                    tx.objectStore(IDBFS.DB_STORE_NAME).put(entry, path);
                    if (tx.commit) tx.commit();
                });
            } catch (e) {
                console.warn('quenthollow: could not store ' + path + ': ' + e);
            }
        },
        path.c_str());
}

bool webMusicArrived() {
    // Asked for once; each track counts as arrived when it is in the folder
    // or could not be fetched (it is then silent, as without a device).
    static int waiting = -1;
    if (waiting < 0) {
        waiting = 0;
        for (int f : musicFiles) {
            const std::string path = audioPath(f);
            if (FileExists(path.c_str())) continue;
            waiting++;
            emscripten_async_wget(
                path.c_str(), path.c_str(), [](const char*) { waiting--; },
                [](const char* file) {
                    std::printf("could not fetch the music %s: it stays silent\n", file);
                    waiting--;
                });
        }
    }
    return waiting == 0;
}

namespace {
struct Loop {
    bool (*step)(void*) = nullptr;
    void (*done)(void*) = nullptr;
    void* arg = nullptr;
    double frameMs = 0;  // 0: every animation frame
    double due = 0;
    bool shown = false;  // the first frame is drawn
};
Loop loop;

void tick() {
    if (persistDue) persistNow();
    if (loop.frameMs > 0) {
        // The world moves a step per frame, so a faster screen must not
        // make a faster game: frames come no sooner than 1/60 s apart. A
        // little slack keeps a 60 Hz screen from skipping every other one.
        const double now = emscripten_get_now();
        if (now < loop.due - 2.0) return;
        loop.due = std::max(loop.due + loop.frameMs, now - loop.frameMs);
    }
    const bool more = loop.step(loop.arg);
    if (!loop.shown) {
        loop.shown = true;
        std::printf("startup first frame at %.0f ms\n", emscripten_get_now());
    }
    if (more) return;
    emscripten_cancel_main_loop();
    loop.done(loop.arg);
    // No frame follows to store what the last one saved.
    if (persistDue) persistNow();
}
}  // namespace

void webRunLoop(bool (*step)(void*), void (*done)(void*), void* arg, int fps) {
    loop = {step, done, arg, fps > 0 ? 1000.0 / fps : 0.0, emscripten_get_now()};
    // Driven by the browser's animation frames. Not simulating an infinite
    // loop lets runGame return; main's stack is gone then, so everything the
    // loop needs lives in `arg`.
    emscripten_set_main_loop(tick, 0, 0);
}

bool webWindowResized(int64_t w, int64_t h, int64_t& nw, int64_t& nh) {
    nw = EM_ASM_INT({ return window.innerWidth; });
    nh = EM_ASM_INT({ return window.innerHeight; });
    return nw > 0 && nh > 0 && (nw != w || nh != h);
}

}  // namespace qh

// RGFW fills in its WebGL attributes and then asks emscripten for the
// defaults, which resets them to WebGL 1. rlgl is built for GLSL ES 3.00 and
// the glow's copy uses glBlitFramebuffer, so ask for WebGL 2 here.
extern "C" EMSCRIPTEN_WEBGL_CONTEXT_HANDLE __real_emscripten_webgl_create_context(
    const char* target, const EmscriptenWebGLContextAttributes* attrs);
extern "C" EMSCRIPTEN_WEBGL_CONTEXT_HANDLE __wrap_emscripten_webgl_create_context(
    const char* target, const EmscriptenWebGLContextAttributes* attrs) {
    EmscriptenWebGLContextAttributes a = *attrs;
    a.majorVersion = 2;
    a.minorVersion = 0;
    // What RGFW asked for before the defaults overwrote it: no multisampling
    // (raylib asks for none without its MSAA flag), which the software
    // renderer pays for on every pixel and in making the context.
    a.antialias = EM_FALSE;
    // The frame is redrawn whole every time; keeping it only costs copies.
    a.preserveDrawingBuffer = EM_FALSE;
    return __real_emscripten_webgl_create_context(target, &a);
}

// RGFW yields to the browser in every poll for events, which needs the whole
// program rebuilt for asynchrony (slower and larger). The page already gets
// control back after each frame, and its events arrive then, so the poll
// need not wait.
extern "C" void __wrap_emscripten_sleep(unsigned int) {}

// For the page and its tests: what the game is showing, as JSON.
extern "C" EMSCRIPTEN_KEEPALIVE const char* qh_web_state() {
    using namespace qh;
    static std::string out;
    char buf[512];
    std::snprintf(buf, sizeof buf,
                  "{\"frames\":%lld,\"intro\":%s,\"title\":%s,\"countdown\":%s,\"pause\":%s,\"options\":%s,\"exitDialog\":%s,\"row\":%lld,\"died\":%s,\"level\":%lld,"
                  "\"x\":%.2f,\"y\":%.2f,\"scanlines\":%s,\"glow\":%s,\"music\":%s,\"musicPlaying\":%s,\"suspended\":%s,\"digest\":\"%016llx\"}",
                  static_cast<long long>(frames), intro ? "true" : "false",
                  intro && introT1 < 1 && introT2 < 1 && !introcount ? "true" : "false", introcount ? "true" : "false",
                  pause ? "true" : "false",
                  optionson ? "true" : "false", exiton ? "true" : "false", static_cast<long long>(optionnum), died ? "true" : "false", static_cast<long long>(levelnum),
                  pl.cnt.x, pl.cnt.y, scanlineson ? "true" : "false",
                  pictureGlow() ? "true" : "false", musicon ? "true" : "false",
                  IsAudioDeviceReady() && IsMusicValid(music) && IsMusicStreamPlaying(music) ? "true" : "false",
                  savedRunOnFile().onFile ? "true" : "false",
                  static_cast<unsigned long long>(statedigest()));
    out = buf;
    return out.c_str();
}
#endif
