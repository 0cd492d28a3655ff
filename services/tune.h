// Music-macro tunes: the parser that turns a tune text into notes, and the square-wave synthesis
// of those notes. Pure functions; play (services/play.cpp) joins them to the backend.
//
// Commands (letters in either case, blanks ignored):
//   l n    length of the following notes, an n-th of a whole note (1-64)
//   o n    octave (0-6); octave 6 runs from C at 4186 Hz to B at 7902 Hz
//   < >    one octave down or up, kept within 0-6
//   a-g    a note of the current length in the current octave
//   p n    a pause of an n-th of a whole note (1-64)
// At 120 quarter notes a minute, a note of length n lasts 2 / n seconds and sounds for its first
// 7/8; the rest of it is silence.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a tune leaves behind for the next one.
struct TuneSettings {
    int length = 4;
    int octave = 4;
};

struct Note {
    float frequency_hz = 0; // 0: a pause
    int length = 4;         // lasts 2 / length seconds
};

struct ParsedTune {
    std::vector<Note> notes;
    std::optional<std::string> error; // what is wrong, and where; notes then incomplete
};

// The notes of the tune; `settings` starts as the previous tune left it and ends as this one
// leaves it.
ParsedTune parse_tune(std::string_view tune, TuneSettings& settings);

// Equal temperament: semitone 0 (C) to 11 (B) of an octave 0-6.
float note_frequency_hz(int octave, int semitone);

// The whole tune's time: the exact sum of the notes' durations, to the microsecond.
std::int64_t tune_duration_us(const std::vector<Note>& notes);

// Peak of the square wave, about a quarter of full scale.
inline constexpr std::int16_t tune_amplitude = 8192;
// Each tone fades in and out over this many samples (1.5 ms), so that its edges do not click.
inline constexpr int tune_fade_samples = 66;

// Mono samples at sound_sample_rate_hz covering the whole tune, silences included; each note
// starts at the sample nearest to its exact start time.
std::vector<std::int16_t> synthesise_tune(const std::vector<Note>& notes);
