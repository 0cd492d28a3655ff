// Types arbitrary keys into the line editor behind input_line and input_number: every byte, special
// keys, Backspace and Esc storms, lines longer than the screen, typed one at a time or in bursts
// that overflow the keyboard queue, from any place on the screen.
//
// Input: byte 0 chooses the operation (bits 0-1) and the delivery (bit 2: bursts); bytes 1 and 2
// the row and column where the prompt starts; byte 3 the prompt's length. Every later byte is a
// key, except that 0 and the byte after it make a special key, and 1, n, k types key k n + 1
// times.
#include "platform/headless/headless.h"
#include "services/number_input.h"
#include "services/service_state.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace {

// More than the keyboard queue holds, so that every burst loses keys.
constexpr std::size_t burst_size = key_queue_capacity + 5;

void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "line input fuzzer: %s\n", what);
        std::abort();
    }
}

std::vector<std::string> decode_keys(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0 && i + 1 < size) {
            keys.push_back(std::string{'\0', static_cast<char>(data[++i])});
        } else if (data[i] == 1 && i + 2 < size) {
            keys.insert(keys.end(), data[i + 1] + 1u,
                        std::string(1, static_cast<char>(data[i + 2])));
            i += 2;
        } else {
            keys.push_back(std::string(1, static_cast<char>(data[i])));
        }
    }
    return keys;
}

struct Layout {
    int row = 1;
    int column = 1;
    std::string prompt;
};

// The cell (0 = row 1 column 1) where the typed line begins, after the prompt. After a prompt
// that ends in the last column the line begins on the next row; below the last row the picture
// scrolls up first and the line begins at the start of the last row.
int line_start_cell() {
    int row = cursor_row();
    int column = cursor_column();
    if (column > text_columns) {
        row = std::min(row + 1, text_rows);
        column = 1;
    }
    return (row - 1) * text_columns + column - 1;
}

// The line stands on the text grid where it was typed, moved up one row when the move to the next
// row scrolled the picture.
void check_echo(const std::string& line, int start_cell) {
    const int last_cell = start_cell + static_cast<int>(line.empty() ? 0 : line.size() - 1);
    // The cell after the line stays on the screen, so the echo never scrolls.
    check(line.empty() || last_cell < text_rows * text_columns - 1,
          "the line reaches the last cell of the screen");
    const int shift = last_cell / text_columns == text_rows - 1 ? text_columns : 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const int cell = start_cell + static_cast<int>(i) - shift;
        if (cell < 0) {
            continue; // scrolled off the top
        }
        const TextCell shown = text_cell(cell / text_columns + 1, cell % text_columns + 1);
        check(shown.character == static_cast<unsigned char>(line[i]), "echo differs from the line");
    }
}

void read_lines(int operation, const Layout& layout) {
    locate(layout.row, layout.column);
    set_color(11);
    for (;;) {
        if (operation == 0) {
            print_text(layout.prompt);
            const int start_cell = line_start_cell();
            const std::string line = input_line("");
            check(line.size() <= 255, "line longer than 255 characters");
            for (const char c : line) {
                check(static_cast<unsigned char>(c) >= 32, "control character in the line");
            }
            check(cursor_column() == 1, "cursor not at column 1 after the line");
            check_echo(line, start_cell);
        } else {
            const float value = input_number(layout.prompt, operation == 1);
            check(std::isfinite(value), "input_number gave a number that is not finite");
            check(cursor_column() == 1, "cursor not at column 1 after the number");
        }
        check(cursor_row() >= 1 && cursor_row() <= text_rows, "cursor row off the grid");
    }
}

// The number reader on its own, against the C library's reading of the same text.
void check_number_reading(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const NumberReading reading = parse_number(text);
    if (reading.outcome == NumberReading::Outcome::not_a_number || text.find('\0') != text.npos) {
        return;
    }
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        check(reading.value == 0, "a blank line is not 0");
        return;
    }
    const std::string trimmed = text.substr(first, text.find_last_not_of(' ') + 1 - first);
    char* end = nullptr;
    errno = 0;
    const float expected = std::strtof(trimmed.c_str(), &end);
    check(end == trimmed.c_str() + trimmed.size(), "accepted a text the C library does not read");
    if (reading.outcome == NumberReading::Outcome::overflow) {
        check(errno == ERANGE && std::isinf(expected), "overflow for a number that fits");
        return;
    }
    check(std::isfinite(reading.value), "a number that is not finite");
    const float underflowed = std::fabs(expected) < 1e-30f ? 0.0f : expected;
    check(reading.value == expected || (reading.value == 0 && underflowed == 0),
          "the value differs from the C library's");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::cerr.setstate(std::ios::badbit); // the program's own messages would flood the output
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    check_number_reading(data, size);
    if (size < 4) {
        return 0;
    }
    const int operation = data[0] % 3;
    const bool bursts = (data[0] & 4) != 0;
    Layout layout;
    layout.row = data[1] % text_rows + 1;
    layout.column = data[2] % text_columns + 1;
    layout.prompt.assign(data[3] % 100, 'P');
    const std::vector<std::string> keys = decode_keys(data + 4, size - 4);

    std::size_t next = 0;
    RunOptions options;
    options.max_us = std::int64_t{1'000'000'000} * 1'000'000;
    options.on_wait = [&](std::int64_t) {
        if (!key_queue_empty()) {
            return;
        }
        if (next == keys.size()) {
            stop_headless_run();
        }
        const std::size_t count = bursts ? std::min(burst_size, keys.size() - next) : 1;
        std::size_t taken = 0;
        for (std::size_t i = 0; i < count; ++i) {
            taken += push_key(keys[next++]) ? 1 : 0;
        }
        check(taken <= static_cast<std::size_t>(key_queue_capacity), "the key queue overflowed");
    };
    const RunResult result = run_headless([&] { read_lines(operation, layout); }, options);
    check(result.end == RunEnd::script_done, "the line editor ended the run");
    return 0;
}
