// Driving the celestial vault view in a headless run: keys typed at the moment the screen asks
// for them, and what the screen shows meanwhile.
#pragma once

#include "platform/headless/headless.h"
#include "services/picture_view.h"
#include "services/service_state.h"
#include "text/edition.h"
#include "text/texts.h"
#include "views/views.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace celestial_test {

// The characters of a row as the screen shows them now; cells never printed read as blanks.
inline std::string live_row(int row, int column = 1, int length = 80) {
    std::string text;
    for (int c = column; c < column + length; ++c) {
        const TextCell cell = text_cell(row, c);
        text += cell.printed ? static_cast<char>(cell.character) : ' ';
    }
    return text;
}

inline bool row_starts_with(int row, std::string_view text) {
    return live_row(row, 1, static_cast<int>(text.size())) == text;
}

inline int live_pixel(int x, int y) {
    return PictureView(screen_pixels()).at(x, y);
}

inline bool pen_at(int x, int y) {
    const Point pen = pen_position();
    return std::nearbyint(pen.x) == x && std::nearbyint(pen.y) == y;
}

// Keys typed at the first waiting call at which `ready` holds; `then` notes what the test
// wants to know at that moment, before the keys go in.
struct Cue {
    std::function<bool()> ready;
    std::vector<std::string> keys;
    std::function<void(std::int64_t now_us)> then = {};
};

// Keys typed at the waiting call after the one at which the cue before was taken.
inline Cue at_the_next_wait(std::vector<std::string> keys) {
    return {[asked = false]() mutable { return std::exchange(asked, true); }, std::move(keys)};
}

// Every character of `text` as a key of its own.
inline std::vector<std::string> typed(std::string_view text) {
    std::vector<std::string> keys;
    for (char c : text) {
        keys.emplace_back(1, c);
    }
    return keys;
}

// Runs `program` with the cues taken in order; `watch` sees every waiting call first. A key typed
// while the program waits for one is read when the backend's wait step ends, which may be an
// hour of program time later: hence the long limit.
// `script` is a key script typed besides, for keys that must arrive in the middle of a wait.
inline RunResult run_with_cues(const std::function<void()>& program, std::vector<Cue> cues,
                               std::function<void()> watch = {}, std::string script = "") {
    std::size_t next = 0;
    RunOptions options;
    options.keys = std::move(script);
    options.max_us = std::int64_t{86'400} * 1'000'000;
    options.on_wait = [&](std::int64_t now_us) {
        if (watch) {
            watch();
        }
        while (next < cues.size() && cues[next].ready()) {
            if (cues[next].then) {
                cues[next].then(now_us);
            }
            for (const std::string& key : cues[next].keys) {
                push_key(key);
            }
            ++next;
        }
    };
    RunResult result = run_headless(program, options);
    EXPECT_EQ(next, cues.size()) << "the screen never asked for the keys of cue " << next;
    return result;
}

// A test case's name made of its inputs: "-7.5" becomes "m7p5", blanks "_", nothing "none".
inline std::string case_name(std::string_view inputs) {
    std::string name;
    for (char c : inputs) {
        const bool plain =
            (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        name += plain ? std::string(1, c) : c == '-' ? "m" : c == '.' ? "p" : "_";
    }
    return name.empty() ? "none" : name;
}

inline std::string case_name(float value) {
    std::ostringstream text;
    text << value;
    return case_name(text.str());
}

inline const CelestialTexts& text() {
    return texts().celestial;
}

// The latitude prompt with nothing typed after it yet.
inline bool latitude_asked() {
    const std::string_view prompt = text().latitude_prompt;
    return row_starts_with(28, prompt) &&
           !text_cell(28, static_cast<int>(prompt.size()) + 1).printed;
}

inline bool vault_asked() {
    const std::string_view question = text().vault_question;
    return row_starts_with(28, question) &&
           !text_cell(28, static_cast<int>(question.size()) + 1).printed;
}

inline bool row_28_shows(const char* prompt) {
    return row_starts_with(28, prompt);
}

inline bool closing_asked() {
    return row_28_shows(text().closing_prompt);
}

inline bool result_shown() {
    return text_cell(2, 28).printed;
}

// The dialogue: the latitude and the answer to the vault question, each ended by Enter.
inline std::vector<Cue> answers(std::string_view latitude, std::string_view vault_answer) {
    return {{latitude_asked, typed(std::string(latitude) + "\r")},
            {vault_asked, typed(std::string(vault_answer) + "\r")}};
}

// The two keys of the closing screen.
inline std::vector<Cue> closing_keys() {
    return {{closing_asked, {"a"}}, {result_shown, {"b"}}};
}

// A whole visit of the view: the dialogue, the test's own cues, the closing screen.
inline RunResult run_view(std::string_view latitude, std::string_view vault_answer,
                          std::vector<Cue> during = {}, std::function<void()> watch = {},
                          std::string script = "") {
    std::vector<Cue> cues = answers(latitude, vault_answer);
    cues.insert(cues.end(), during.begin(), during.end());
    const std::vector<Cue> closing = closing_keys();
    cues.insert(cues.end(), closing.begin(), closing.end());
    return run_with_cues(celestial_vault_view, std::move(cues), std::move(watch),
                         std::move(script));
}

// The picture as it last was while a condition still held: `note` at every waiting call.
struct PictureBefore {
    explicit PictureBefore(std::function<bool()> condition) : still(std::move(condition)) {}

    std::function<bool()> still;
    std::vector<std::uint8_t> pixels;
    std::uint64_t version = ~std::uint64_t{0};

    void note() {
        if (still() && screen_version() != version) {
            version = screen_version();
            pixels.assign(screen_pixels(), screen_pixels() + screen_width * screen_height);
        }
    }
};

} // namespace celestial_test
