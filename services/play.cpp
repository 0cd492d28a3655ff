// play: a music-macro tune through the backend's sound, timed by the program clock.
#include "services/internal.h"
#include "services/runtime_internal.h"
#include "services/tune.h"

namespace {

TuneSettings tune_settings;

} // namespace

void reset_tune_settings() {
    tune_settings = TuneSettings{};
}

void play(std::string_view tune, Where where) {
    begin_operation(where);
    const ParsedTune parsed = parse_tune(tune, tune_settings);
    if (parsed.error) {
        argument_error(where, "play: " + *parsed.error);
    }
    const std::int64_t end_us = backend().now_us() + tune_duration_us(parsed.notes);
    const std::vector<std::int16_t> samples = synthesise_tune(parsed.notes);
    if (!samples.empty()) {
        backend().sound(samples);
    }
    // The same timing whether or not a device sounds: the tune's own duration on the clock.
    wait_for_deadline(end_us, where);
}
