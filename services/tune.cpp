/*
 * Turns the text of a tune into timed notes, and the notes into 16-bit samples of a square wave.
 * parse_tune walks the text once with a TuneReader, keeps octave and length in the caller's
 * settings, and returns the notes together with an error if a command is wrong; the caller must
 * look at the error first. tune_duration_us and synthesise_tune both take their times from
 * note_starts_s, so the clock and the sound agree on where the tune ends.
 */
#include "services/tune.h"

#include "services/backend.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

// Semitones above C of the notes a to g.
constexpr int semitones_from_a[7] = {9, 11, 0, 2, 4, 5, 7};

struct TuneReader {
    std::string_view tune;
    std::size_t position = 0;

    void skip_blanks() {
        while (position < tune.size() && tune[position] == ' ') {
            ++position;
        }
    }
    bool at_end() {
        skip_blanks();
        return position >= tune.size();
    }
    // Call only after at_end() returned false, since the position is not checked here. The cast
    // matters because tolower is undefined for negative char values.
    char next_command() {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(tune[position++])));
    }
    // A number of at most a few digits; nullopt when no digit follows.
    std::optional<int> number() {
        skip_blanks();
        int value = 0;
        std::size_t digits = 0;
        while (position < tune.size() && std::isdigit(static_cast<unsigned char>(tune[position]))) {
            // The cap keeps a long row of digits from overflowing int; the digits are still
            // consumed, and the value fails the caller's range check.
            value = std::min(value * 10 + (tune[position] - '0'), 1'000'000);
            ++position;
            ++digits;
        }
        if (digits == 0) {
            return std::nullopt;
        }
        return value;
    }
};

std::string describe(std::string_view tune, std::size_t position, const std::string& what) {
    return what + " at position " + std::to_string(position + 1) + " of tune \"" +
           std::string(tune) + "\"";
}

} // namespace

// Octave 6, semitone 0 is 4186 Hz, and an octave less halves it: octave 2, semitone 9 gives 4186 *
// 2^(-3.25), about 440 Hz.
float note_frequency_hz(int octave, int semitone) {
    return 4186.0f *
           std::exp2(static_cast<float>(octave - 6) + static_cast<float>(semitone) / 12.0f);
}

// Settings change as commands are read and stay changed for the caller's next tune, including
// those read before an error.
ParsedTune parse_tune(std::string_view tune, TuneSettings& settings) {
    ParsedTune parsed;
    TuneReader reader{tune};
    while (!reader.at_end()) {
        // Taken after at_end() skipped the blanks and before the letter is consumed, so that
        // errors point at the command itself.
        const std::size_t command_position = reader.position;
        const char command = reader.next_command();
        auto ranged_number = [&](int low, int high) -> std::optional<int> {
            const std::optional<int> value = reader.number();
            if (!value || *value < low || *value > high) {
                parsed.error = describe(tune, command_position,
                                        std::string("\"") + command + "\" needs a number from " +
                                            std::to_string(low) + " to " + std::to_string(high));
                return std::nullopt;
            }
            return value;
        };
        if (command >= 'a' && command <= 'g') {
            // A note takes the octave and length in force at this point; later commands do not
            // alter it.
            parsed.notes.push_back(
                {note_frequency_hz(settings.octave, semitones_from_a[command - 'a']),
                 settings.length});
        } else if (command == 'l' || command == 'o' || command == 'p') {
            const std::optional<int> value =
                command == 'o' ? ranged_number(0, 6) : ranged_number(1, 64);
            if (!value) {
                return parsed;
            }
            if (command == 'l') {
                settings.length = *value;
            } else if (command == 'o') {
                settings.octave = *value;
            } else {
                // Frequency 0 marks a pause. Its number is its own length and leaves the length
                // for notes as it was.
                parsed.notes.push_back({0, *value});
            }
        } else if (command == '<') {
            // Steps beyond octaves 0 and 6 stay at the limit without an error, unlike "o7", which
            // is refused.
            settings.octave = std::max(settings.octave - 1, 0);
        } else if (command == '>') {
            settings.octave = std::min(settings.octave + 1, 6);
        } else {
            parsed.error =
                describe(tune, command_position,
                         std::string("unknown command \"") + tune[command_position] + "\"");
            return parsed;
        }
    }
    return parsed;
}

namespace {

// Start of each note in seconds, and the end of the tune as the last entry. Summed in double
// from exact fractions 2 / n, so that the error stays far below a microsecond.
std::vector<double> note_starts_s(const std::vector<Note>& notes) {
    // There is one entry more than there are notes, so starts[i + 1] exists for each note and
    // back() is valid for an empty tune. Two notes of length 4 give 0, 0.5 and 1.
    std::vector<double> starts{0.0};
    for (const Note& note : notes) {
        starts.push_back(starts.back() + 2.0 / note.length);
    }
    return starts;
}

std::int64_t sample_at(double seconds) {
    return std::llround(seconds * sound_sample_rate_hz);
}

} // namespace

std::int64_t tune_duration_us(const std::vector<Note>& notes) {
    return std::llround(note_starts_s(notes).back() * 1e6);
}

std::vector<std::int16_t> synthesise_tune(const std::vector<Note>& notes) {
    const std::vector<double> starts = note_starts_s(notes);
    // Filled with zeros, so pauses and the gaps after notes need no writing. An empty tune gives
    // no samples.
    std::vector<std::int16_t> samples(static_cast<std::size_t>(sample_at(starts.back())), 0);
    for (std::size_t i = 0; i < notes.size(); ++i) {
        if (notes[i].frequency_hz <= 0) {
            continue;
        }
        const std::int64_t first = sample_at(starts[i]);
        // A note sounds for 7/8 of its time and the rest is silence, which separates repeated
        // notes: length 4 sounds 0.4375 s of 0.5 s. Rounding points in time rather than durations
        // keeps errors from adding up.
        const std::int64_t sounding =
            sample_at(starts[i] + (starts[i + 1] - starts[i]) * 7 / 8) - first;
        // At most half the note, so that the rise and the fall cannot overlap in a very short one.
        const std::int64_t fade = std::min<std::int64_t>(tune_fade_samples, sounding / 2);
        // The phase in double: in float it would drift within a long note.
        const double periods_per_sample =
            static_cast<double>(notes[i].frequency_hz) / sound_sample_rate_hz;
        for (std::int64_t k = 0; k < sounding; ++k) {
            const double phase = static_cast<double>(k) * periods_per_sample;
            const double high = phase - std::floor(phase) < 0.5 ? 1.0 : -1.0;
            // Distance to the nearer end of the note, so one formula serves rise and fall: with a
            // fade of 3 the first samples have 1/4, 1/2 and 3/4 of full strength.
            const std::int64_t edge_distance = std::min(k, sounding - 1 - k);
            const double envelope =
                edge_distance < fade ? static_cast<double>(edge_distance + 1) / (fade + 1) : 1.0;
            samples[static_cast<std::size_t>(first + k)] =
                static_cast<std::int16_t>(std::lround(high * envelope * tune_amplitude));
        }
    }
    return samples;
}
