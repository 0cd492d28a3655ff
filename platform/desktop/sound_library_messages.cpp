#include "platform/desktop/sound_library_messages.h"

#include <dlfcn.h>

namespace {

// ALSA's error handler type: file, line, function, error number, printf format and its values.
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

extern "C" void drop_alsa_message(const char*, int, const char*, int, const char*, ...) {}

} // namespace

void drop_sound_library_messages() {
    // The same library that SDL will load: the handle stays open, so the handler stays set.
    static void* const alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (alsa == nullptr) {
        return;
    }
    if (auto* set_handler =
            reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) {
        set_handler(drop_alsa_message);
    }
}
