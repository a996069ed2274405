// What the browser build does differently: the page drives the frame loop,
// the player's files live in the browser's storage, and the canvas follows
// the page's size. Empty on the desktop.
#pragma once

#include <cstdint>
#include <string>

namespace qh {

#ifdef __EMSCRIPTEN__
// Hands the page's storage the files just saved, so they outlive the page:
// between this frame and the next.
void webPersist();
// Hands one file to the page's storage at once, in a single request made
// before this returns: for a page that is being closed, which waits for nothing.
void webStoreNow(const std::string& path);
// Whether the music tracks, fetched beside the page rather than packed with
// what the first frame needs, are in the game's folder; the first call asks
// for them.
bool webMusicArrived();
// Runs `step` at most `fps` times a second (0: once per animation frame)
// until it returns false, then `done`. Returns at once: the browser calls
// back into the game from then on.
void webRunLoop(bool (*step)(void*), void (*done)(void*), void* arg, int fps);
// The size of the page's window when it differs from w x h.
bool webWindowResized(int64_t w, int64_t h, int64_t& nw, int64_t& nh);
#endif

}  // namespace qh
