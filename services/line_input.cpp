// Reading a typed line: input_line and input_number, and the input cursor the backends show.
//
// The line is edited in place: printable characters are echoed in the current colour,
// Backspace removes the last one and blanks its cell, Esc clears the whole line, Enter ends it;
// special keys and other control characters are ignored. A line holds at most
// longest_input_line characters and never more than fit from its first cell to the end of the
// screen (keeping the cell for the next character on the screen), so the echo never scrolls
// the picture while the line is edited.
#include "services/internal.h"
#include "services/number_input.h"
#include "services/runtime_internal.h"
#include "services/service_state.h"

#include <algorithm>
#include <string>

namespace {

constexpr std::size_t longest_input_line = 255;
// How long the cursor shows one blink phase; a backend that blinks it is woken this often.
constexpr std::int64_t cursor_blink_us = 250'000;

InputCursor shown_cursor;
std::uint64_t lines_begun = 0;

// A cell of the text grid counted from row 1 column 1 (0) to row 30 column 80.
struct CellIndex {
    int index = 0;
    int row() const { return index / text_columns + 1; }
    int column() const { return index % text_columns + 1; }
};

// Shows the input cursor for as long as it lives, also when the wait ends the run.
struct ShownInputCursor {
    explicit ShownInputCursor(const InputCursor& cursor) { set_input_cursor(cursor); }
    ~ShownInputCursor() { reset_input_cursor(); }
    ShownInputCursor(const ShownInputCursor&) = delete;
    ShownInputCursor& operator=(const ShownInputCursor&) = delete;
};

std::string next_typed_key(const CellIndex& cursor_cell, const Where& where) {
    {
        const ShownInputCursor shown(
            {true, cursor_cell.row(), cursor_cell.column(), current_text_colour()});
        const KeyWait waiting;
        while (key_queue_empty()) {
            stop_if_break_pressed(where);
            backend_wait_until(backend().now_us() + cursor_blink_us);
        }
    }
    return poll_key(where);
}

void blank_cell(CellIndex cell, const Where& where) {
    locate(cell.row(), cell.column(), where);
    print_text(" ", where);
    locate(cell.row(), cell.column(), where);
}

// Reads one edited line from the cursor on, then moves to column 1 of the next row.
std::string read_edited_line(const Where& where) {
    ++lines_begun;
    // A cursor that a text left just past column 80 stands at the start of the next row. On the
    // bottom row that row is made now, as the first echoed character would make it, so that the
    // line has room; the cursor then already stands where an empty line leaves it.
    int start_row = cursor_row();
    int start_column = cursor_column();
    bool on_new_bottom_row = false;
    if (start_column > text_columns && start_row == text_rows) {
        print_text_nl("", where);
        start_column = 1;
        on_new_bottom_row = true;
    } else if (start_column > text_columns) {
        start_row += 1;
        start_column = 1;
    }
    const CellIndex start{(start_row - 1) * text_columns + start_column - 1};
    const int cells_left = text_rows * text_columns - start.index - 1;
    const std::size_t longest = std::min<std::size_t>(longest_input_line, std::max(cells_left, 0));

    std::string line;
    bool echoed = false; // the cursor has moved since the line began
    for (;;) {
        const CellIndex next{start.index + static_cast<int>(line.size())};
        const std::string key = next_typed_key(next, where);
        if (key.size() != 1) {
            continue; // a special key
        }
        const auto code = static_cast<unsigned char>(key[0]);
        if (key == "\r") {
            break;
        }
        if (key == "\b") {
            if (!line.empty()) {
                line.pop_back();
                blank_cell(CellIndex{next.index - 1}, where);
            }
        } else if (key == "\x1b") {
            for (int i = static_cast<int>(line.size()) - 1; i >= 0; --i) {
                blank_cell(CellIndex{start.index + i}, where);
            }
            line.clear();
        } else if (code >= 32 && line.size() < longest) {
            locate(next.row(), next.column(), where);
            print_text(key, where);
            line += key;
            echoed = true;
        }
    }
    // Leave the cursor as the echo of the whole line would have left it, then go to the next row.
    if (!line.empty()) {
        const CellIndex last{start.index + static_cast<int>(line.size()) - 1};
        locate(last.row(), last.column(), where);
        print_text(line.substr(line.size() - 1), where);
    } else if (echoed) {
        locate(start.row(), start.column(), where);
    } else if (on_new_bottom_row) {
        return line;
    }
    print_text_nl("", where);
    return line;
}

void print_prompt(std::string_view prompt, bool add_question_mark, const Where& where) {
    print_text(prompt, where);
    if (add_question_mark) {
        print_text("? ", where);
    }
}

} // namespace

InputCursor input_cursor() {
    return shown_cursor;
}
std::uint64_t line_inputs_begun() {
    return lines_begun;
}
void set_input_cursor(const InputCursor& cursor) {
    shown_cursor = cursor;
}
void reset_input_cursor() {
    shown_cursor = InputCursor{};
}

std::string input_line(std::string_view prompt, Where where) {
    begin_operation(where);
    print_text(prompt, where);
    return read_edited_line(where);
}

float input_number(std::string_view prompt, bool add_question_mark, Where where) {
    begin_operation(where);
    print_prompt(prompt, add_question_mark, where);
    for (;;) {
        const NumberReading reading = parse_number(read_edited_line(where));
        if (reading.outcome == NumberReading::Outcome::number) {
            return reading.value;
        }
        if (reading.outcome == NumberReading::Outcome::overflow) {
            print_text_nl("Overflow", where);
        }
        print_text_nl("Redo from start", where);
        print_prompt(prompt, add_question_mark, where);
    }
}
