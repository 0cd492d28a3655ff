// Parses arbitrary texts as tunes, and plays the short ones on the headless backend: a bad tune
// stops the program with a message, a good one takes exactly its length of program time.
//
// Input: bytes 0 and 1 the length and octave that a previous tune left; the rest the tune.
#include "platform/headless/headless.h"
#include "services/services.h"
#include "services/tune.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

namespace {

// Longer tunes are parsed but not sounded, to keep each run short.
constexpr std::int64_t longest_played_us = 1'000'000;

void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "tune fuzzer: %s\n", what);
        std::abort();
    }
}

void check_parsed(const ParsedTune& parsed, const TuneSettings& settings) {
    check(settings.length >= 1 && settings.length <= 64, "length setting out of range");
    check(settings.octave >= 0 && settings.octave <= 6, "octave setting out of range");
    const float lowest = note_frequency_hz(0, 0);
    const float highest = note_frequency_hz(6, 11);
    for (const Note& note : parsed.notes) {
        check(note.length >= 1 && note.length <= 64, "note length out of range");
        check(note.frequency_hz == 0 ||
                  (note.frequency_hz >= lowest && note.frequency_hz <= highest),
              "note frequency out of range");
    }
    if (parsed.error) {
        check(parsed.error->find("position") != std::string::npos, "error without its place");
    }
}

void check_samples(const ParsedTune& parsed) {
    const std::int64_t duration_us = tune_duration_us(parsed.notes);
    const std::vector<std::int16_t> samples = synthesise_tune(parsed.notes);
    const double expected = static_cast<double>(duration_us) * sound_sample_rate_hz / 1e6;
    check(std::abs(static_cast<double>(samples.size()) - expected) <= 1, "samples not the length");
    for (const std::int16_t sample : samples) {
        check(sample >= -tune_amplitude && sample <= tune_amplitude, "sample beyond the amplitude");
    }
}

void check_played(const std::string& tune) {
    TuneSettings start;
    const ParsedTune parsed = parse_tune(tune, start);
    const std::int64_t duration_us = tune_duration_us(parsed.notes);
    if (duration_us > longest_played_us) {
        return;
    }
    RunOptions options;
    options.max_us = 60'000'000;
    options.on_wait = [](std::int64_t) {}; // the run ends with the tune, not when it first waits
    const RunResult result = run_headless([&] { play(tune); }, options);
    if (parsed.error) {
        check(result.end == RunEnd::program_ended && result.exit_status != 0,
              "a bad tune did not stop the program");
        check(result.elapsed_us == 0, "a bad tune took time");
    } else {
        check(result.end == RunEnd::program_ended && result.exit_status == 0,
              "a good tune stopped the program");
        check(result.elapsed_us == duration_us, "the tune did not take its own length");
        check(result.sounds.size() == (parsed.notes.empty() ? 0u : 1u), "not sounded once");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::cerr.setstate(std::ios::badbit); // the stop messages of bad tunes would flood the output
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    TuneSettings settings{data[0] % 64 + 1, data[1] % 7};
    const std::string tune(reinterpret_cast<const char*>(data + 2), size - 2);
    const ParsedTune parsed = parse_tune(tune, settings);
    check_parsed(parsed, settings);
    if (tune_duration_us(parsed.notes) <= longest_played_us) {
        check_samples(parsed);
    }
    check_played(tune);
    return 0;
}
