#include "game/quietalsa.hpp"

#include <alsa/asoundlib.h>

namespace qh {

namespace {
void silent(const char*, int, const char*, int, const char*, ...) {}
}  // namespace

void quietAlsa() { snd_lib_error_set_handler(silent); }

}  // namespace qh
