// Music-macro tunes: what the notes are, how long they last, what the samples sound like, and
// play's timing, lasting settings and errors.
#include "services/backend.h"
#include "services/service_state.h"
#include "services/services.h"
#include "services/tune.h"
#include "support_fake_backend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Tune strings are parsed into notes, the notes are turned into samples, and the tests measure
// pitch, length and loudness from those samples. Parsing here starts from fresh settings each
// time, so one string's length or octave cannot affect the next. The later tests call play against
// a fake backend with its own clock, where settings do carry over between calls until the services
// are started again. Invalid tunes must end the program before any sound is handed over.
std::vector<Note> notes_of(const std::string& tune) {
    TuneSettings settings;
    const ParsedTune parsed = parse_tune(tune, settings);
    EXPECT_FALSE(parsed.error) << *parsed.error;
    return parsed.notes;
}

// Frequency of a square wave from its sign changes over these samples.
double measured_frequency_hz(const std::vector<std::int16_t>& samples, std::size_t first,
                             std::size_t count) {
    int changes = 0;
    for (std::size_t i = first + 1; i < first + count; ++i) {
        if ((samples[i] > 0) != (samples[i - 1] > 0)) {
            ++changes;
        }
    }
    // A square wave changes sign twice per cycle, so half the changes divided by the stretch's
    // length in seconds gives the frequency. The caller must keep first + count within the
    // samples.
    return changes / 2.0 / (static_cast<double>(count) / sound_sample_rate_hz);
}

struct Tone {
    std::string tune;
    double frequency_hz;
};

class ToneTest : public testing::TestWithParam<Tone> {};

TEST_P(ToneTest, SoundsAtItsEqualTemperamentFrequency) {
    const std::vector<Note> notes = notes_of(GetParam().tune);
    ASSERT_EQ(notes.size(), 1u);
    const std::vector<std::int16_t> samples = synthesise_tune(notes);
    // Away from the fades, over most of the note's sounding 7/8.
    const double measured = measured_frequency_hz(samples, 200, samples.size() * 7 / 8 - 400);
    // The fixed 2 Hz allows for counting whole sign changes, which matters for low notes. At 1760
    // Hz the tolerance is 19.6 Hz, far less than the step to the next semitone.
    EXPECT_NEAR(measured, GetParam().frequency_hz, GetParam().frequency_hz * 0.01 + 2);
}

// Expected values derive from o6c at 4186 Hz: each octave down halves it and each semitone up
// multiplies it by 2^(1/12), so o3d is 4186 / 8 * 2^(2/12), about 587 Hz. "<" at octave 0 and ">"
// at octave 6 leave the octave unchanged.
INSTANTIATE_TEST_SUITE_P(Notes, ToneTest,
                         testing::Values(Tone{"o4a", 1760}, Tone{"o6c", 4186}, Tone{"o6b", 7902},
                                         Tone{"o6B", 7902},
                                         Tone{"o3d", 4186 / 8.0 * std::pow(2, 2 / 12.0)},
                                         Tone{"o4e", 4186 / 4.0 * std::pow(2, 4 / 12.0)},
                                         Tone{"o4f", 4186 / 4.0 * std::pow(2, 5 / 12.0)},
                                         Tone{"o4g", 4186 / 4.0 * std::pow(2, 7 / 12.0)},
                                         Tone{"o0c", 4186 / 64.0}, Tone{"o0<c", 4186 / 64.0},
                                         Tone{"o6>c", 4186}, Tone{"o5<a", 1760}, Tone{"o3>a", 1760},
                                         Tone{"l8 o4 a", 1760}));

TEST(TuneSynthesis, SoundsSevenEighthsAtAQuarterOfFullScaleWithoutClicks) {
    const std::vector<std::int16_t> samples = synthesise_tune(notes_of("l4o4a"));
    ASSERT_EQ(samples.size(), 22050u); // half a second
    const auto last_sounding =
        std::find_if(samples.rbegin(), samples.rend(), [](std::int16_t s) { return s != 0; });
    // The search runs backwards, so the distance from its match to rend is the index of the last
    // non-zero sample plus one: the length of the sounding part.
    const auto sounding = static_cast<std::size_t>(samples.rend() - last_sounding);
    EXPECT_NEAR(static_cast<double>(sounding), 22050 * 7 / 8.0, 2);
    int peak = 0;
    for (std::size_t i = 0; i < sounding; ++i) {
        peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    }
    EXPECT_NEAR(peak, 32767 / 4, 32767 / 20);
    // The tone rises from silence and falls back to it.
    EXPECT_LT(std::abs(samples.front()), peak / 10);
    EXPECT_LT(std::abs(samples[sounding - 1]), peak / 10);
    // Ten samples before the end the level must already be below half the peak, so the sound fades
    // out instead of dropping in the last sample.
    EXPECT_LT(std::abs(samples[sounding - 10]), peak / 2);
}

TEST(TuneSynthesis, PausesAreSilentAndNotesStartOnTime) {
    const std::vector<std::int16_t> samples = synthesise_tune(notes_of("l12o4dp12d"));
    // A whole note lasts 2 seconds, so a twelfth lasts 1/6 second, or 7350 samples.
    const std::size_t note = std::llround(sound_sample_rate_hz * 2 / 12.0);
    ASSERT_EQ(samples.size(), 3 * note);
    // The silent stretch covers the last eighth of the first note as well as the pause: samples
    // 6432 to 14699.
    EXPECT_TRUE(std::all_of(samples.begin() + note * 7 / 8 + 1, samples.begin() + 2 * note,
                            [](std::int16_t s) { return s == 0; }));
    EXPECT_NE(samples[2 * note + 100], 0);
}

struct Duration {
    std::string tune;
    std::int64_t duration_us;
};

class DurationTest : public testing::TestWithParam<Duration> {};

TEST_P(DurationTest, LastsTheSumOfItsNotes) {
    EXPECT_EQ(tune_duration_us(notes_of(GetParam().tune)), GetParam().duration_us);
}

// Lengths are added before rounding to microseconds: three l3 notes give exactly 2,000,000, where
// rounding each to 666,667 would give 2,000,001. The menu tune is four notes of 2/21 second and
// one of 2/12, together 547,619.
INSTANTIATE_TEST_SUITE_P(Tunes, DurationTest,
                         testing::Values(Duration{"l12o4dp12d", 500'000},
                                         Duration{"l12o4d", 166'667}, Duration{"o4l12d", 166'667},
                                         Duration{"l21o3c<b>cdl12c", 547'619},
                                         Duration{"c", 500'000}, Duration{"l64cp1", 2'031'250},
                                         Duration{"l3ccc", 2'000'000}, Duration{"", 0}));

struct PlayTest : testing::Test {
    PlayTest() { start_services(backend, false); }
    FakeBackend backend;
};

TEST_F(PlayTest, HandsTheSamplesOverAndReturnsWhenTheTuneHasSounded) {
    const std::int64_t start = backend.now_us();
    // The key arrives 0.1 seconds into the tune. It must neither cut the tune short nor be lost,
    // so the poll after play still returns it.
    backend.key_at(start + 100'000, "k");
    play("l21o3c<b>cdl12c");
    EXPECT_EQ(backend.now_us(), start + 547'619);
    ASSERT_EQ(backend.sounds.size(), 1u);
    EXPECT_EQ(backend.sounds[0].start_us, start);
    EXPECT_EQ(backend.sounds[0].samples, synthesise_tune(notes_of("l21o3c<b>cdl12c")));
    EXPECT_EQ(poll_key(), "k");
}

TEST_F(PlayTest, LengthAndOctaveLastFromOneTuneToTheNext) {
    play("l8o2");
    play("c");
    // The first tune holds only settings, so it hands over no sound; the single entry belongs to
    // "c".
    ASSERT_EQ(backend.sounds.size(), 1u);
    const std::vector<std::int16_t>& samples = backend.sounds[0].samples;
    EXPECT_EQ(samples.size(), sound_sample_rate_hz / 4u);
    EXPECT_NEAR(measured_frequency_hz(samples, 200, samples.size() * 7 / 8 - 400), 4186 / 16.0, 3);
    // Starting the services again restores the default quarter note, so the same "c" now lasts
    // half a second instead of a quarter.
    start_services(backend, false);
    play("c");
    EXPECT_EQ(backend.sounds.back().samples.size(), sound_sample_rate_hz / 2u);
}

// The fixture joins PlayTest's started services with a string parameter, so each bad tune gets its
// own backend with an empty list of sounds.
class TuneErrorTest : public PlayTest, public testing::WithParamInterface<std::string> {};

TEST_P(TuneErrorTest, StopsTheProgramNamingTheCaller) {
    testing::internal::CaptureStderr();
    try {
        play(GetParam());
        FAIL() << "played";
    } catch (const ProgramExit& exit) {
        EXPECT_NE(exit.status, 0);
    }
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("play"), std::string::npos) << message;
    // The message must name the source file that called play, so renaming this file means changing
    // this text too.
    EXPECT_NE(message.find("test_tune.cpp"), std::string::npos) << message;
    // "c#" and "t120c" contain a valid note, yet nothing may sound: an error anywhere refuses the
    // whole tune.
    EXPECT_TRUE(backend.sounds.empty());
}

// The numbers lie just outside the accepted ranges, such as l0 and l65 around 1 to 64. The others
// lack a required number or use letters and signs the parser does not accept.
INSTANTIATE_TEST_SUITE_P(Tunes, TuneErrorTest,
                         testing::Values("x", "l0c", "l65c", "o7c", "p0", "p65", "p", "lc", "o",
                                         "c#", "t120c", "h"));

} // namespace
