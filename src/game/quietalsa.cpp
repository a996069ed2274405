#include "game/quietalsa.hpp"

#ifndef __EMSCRIPTEN__
#include <alsa/asoundlib.h>
#endif

namespace qh {

#ifdef __EMSCRIPTEN__
// The browser's audio has no ALSA to quieten.
void quietAlsa() {}
#else
namespace {
void silent(const char*, int, const char*, int, const char*, ...) {}
}  // namespace

void quietAlsa() { snd_lib_error_set_handler(silent); }
#endif

}  // namespace qh
