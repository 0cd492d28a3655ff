// The run's backend, the start of every operation, the Ctrl+Break check and the ways a run ends.
#include "services/internal.h"
#include "services/runtime_internal.h"
#include "services/service_state.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

Backend* current_backend = nullptr;
bool break_key_stops = false;
bool break_pressed = false;
std::uint64_t operation_count = 0;

// The folder that holds this program's sources, as the compiler names the files: the break report
// shows file names from there on ("views/solar_paths.cpp").
std::string_view source_root() {
    // The root is what stands before services/runtime.cpp in this file's own compiled name:
    // "/src/services/runtime.cpp" gives "/src/". When the name ends otherwise the result is empty,
    // and short_file_name then leaves file names whole.
    constexpr std::string_view this_file = __FILE__;
    constexpr std::string_view own_part = "services/runtime.cpp";
    if (this_file.ends_with(own_part)) {
        return this_file.substr(0, this_file.size() - own_part.size());
    }
    return {};
}

std::string_view short_file_name(std::string_view file) {
    const std::string_view root = source_root();
    if (!root.empty() && file.starts_with(root)) {
        file.remove_prefix(root.size());
    }
    return file;
}

// One line on standard error. Through the C library's stream: the program has no C++ streams, which
// would make the web edition's program much larger.
void write_error_line(const std::string& line) {
    std::fputs(line.c_str(), stderr);
    std::fputc('\n', stderr);
}

// "void terrestrial_latitudes_view()" -> "terrestrial_latitudes_view"; a helper's file-local
// namespace is left out too.
std::string bare_function_name(std::string_view signature) {
    // Parameters go first because they may contain blanks themselves; the last blank left then
    // separates the return type from the name.
    const std::size_t parameters = signature.find('(');
    if (parameters != std::string_view::npos) {
        signature = signature.substr(0, parameters);
    }
    const std::size_t blank = signature.rfind(' ');
    if (blank != std::string_view::npos) {
        signature.remove_prefix(blank + 1);
    }
    std::string name(signature);
    constexpr std::string_view file_local = "{anonymous}::";
    for (std::size_t at = name.find(file_local); at != std::string::npos;
         at = name.find(file_local)) {
        name.erase(at, file_local.size());
    }
    return name;
}

std::string place(const Where& where) {
    return bare_function_name(where.function_name()) + " (" +
           std::string(short_file_name(where.file_name())) + ":" + std::to_string(where.line()) +
           ")";
}

[[noreturn]] void stop_at_break(const Where& where) {
    break_pressed = false; // the report itself is printed through operations
    const std::string report = "*Break* in " + place(where);
    if (cursor_column() != 1) {
        print_text_nl("", where);
    }
    print_text_nl(report, where);
    write_error_line(report);
    throw ProgramExit{1};
}

} // namespace

void start_services(Backend& backend, bool stops_on_break) {
    current_backend = &backend;
    break_key_stops = stops_on_break;
    break_pressed = false;
    operation_count = 0;
    reset_keyboard();
    reset_clock();
    reset_tune_settings();
    reset_input_cursor();
    reset_screen();
}

Backend& backend() {
    if (current_backend == nullptr) {
        write_error_line("solvardo: a service was used before start_services");
        throw ProgramExit{3};
    }
    return *current_backend;
}

std::uint64_t operations_begun() {
    return operation_count;
}

// Only records the key; the program stops later, at the next begin_operation or inside a wait that
// calls stop_if_break_pressed. Without break_key_stops the press leaves no trace.
void press_break() {
    if (break_key_stops) {
        break_pressed = true;
    }
}

bool break_pending() {
    return break_pressed;
}

void stop_if_break_pressed(const Where& where) {
    if (break_pressed) {
        stop_at_break(where);
    }
}

// Must come first in an operation, before it changes any state: a pending break then stops the
// program with the operation neither counted nor partly done.
void begin_operation(const Where& where) {
    stop_if_break_pressed(where);
    ++operation_count;
}

void stop_program(const std::string& message) {
    write_error_line(message);
    throw ProgramExit{2};
}

// Does not return, so callers may use the checked value right after the call. Colour 16 gives
// "solvardo: colour 16 is not within 0-15, called from ...", followed by function, file and line.
void argument_error(const Where& where, const std::string& what) {
    stop_program("solvardo: " + what + ", called from " + place(where));
}

// A break still pending wins here: the run then ends with status 1 and the break report instead of
// 0.
void end_program(Where where) {
    begin_operation(where);
    throw ProgramExit{0};
}
