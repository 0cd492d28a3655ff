#include "platform/headless/render_cli.h"
#include "platform/headless/headless.h"
#include "platform/headless/key_script.h"
#include "platform/headless/png_writer.h"
#include "platform/headless/text_dump.h"
#include "platform/headless/wav_writer.h"
#include "text/edition.h"

#include <cmath>
#include <cstdlib>
#include <optional>

namespace {

struct RenderRequest {
    RunOptions run;
    std::string png_path;
    std::string text_path;
    std::string wav_path;
    bool help = false;
};

std::string tool_name() {
    return std::string(edition().program_name) + "-render";
}

std::string usage() {
    return "usage: " + tool_name() +
           " [--keys SCRIPT] [--png FILE] [--text FILE] [--wav FILE] [--clock HH:MM:SS]"
           " [--max-seconds N]\n"
           "Runs the program with a virtual clock, typing SCRIPT, and writes what it shows and"
           " sounds.\n"
           "SCRIPT: characters are typed as they stand; {{ types '{'; {ENTER} {BKSP} {ESC} {TAB}"
           " {SPACE}\n"
           "  {UP} {DOWN} {LEFT} {RIGHT} {HOME} {END} {PGUP} {PGDN} {INS} {DEL} {F1}..{F12}"
           " type keys;\n"
           "  {BREAK} presses Ctrl+Break; {WAIT s} lets s seconds pass; {AHEAD text} types the"
           " text at once;\n"
           "  {SHOT name} writes name.png and name.txt in the current directory.\n"
           "Exit status: the program's own when it ends, 0 when the script is done, 2 for a bad"
           " command line\n"
           "  or script, 3 when --max-seconds (default 600) of program time passed first.\n";
}

std::optional<double> parse_max_seconds(const std::string& text) {
    char* end = nullptr;
    double seconds = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(seconds) || seconds < 0) {
        return std::nullopt;
    }
    return seconds;
}

// The request, or a message saying what is wrong with the command line.
std::optional<RenderRequest> parse_arguments(const std::vector<std::string>& arguments,
                                             std::string& problem) {
    RenderRequest request;
    request.run.break_key_stops = edition().break_key_stops;
    for (std::size_t at = 0; at < arguments.size(); ++at) {
        std::string option = arguments[at];
        std::optional<std::string> value;
        if (std::size_t equals = option.find('=');
            option.starts_with("--") && equals != std::string::npos) {
            value = option.substr(equals + 1);
            option.resize(equals);
        }
        if (option == "--help" || option == "-h") {
            request.help = true;
            continue;
        }
        std::string* text_target = option == "--keys"    ? &request.run.keys
                                   : option == "--png"   ? &request.png_path
                                   : option == "--text"  ? &request.text_path
                                   : option == "--wav"   ? &request.wav_path
                                   : option == "--clock" ? &request.run.clock
                                                         : nullptr;
        if (!text_target && option != "--max-seconds") {
            problem = "unknown option \"" + arguments[at] + "\"";
            return std::nullopt;
        }
        if (!value) {
            if (at + 1 == arguments.size()) {
                problem = option + " needs a value";
                return std::nullopt;
            }
            value = arguments[++at];
        }
        if (text_target) {
            *text_target = *value;
        } else if (std::optional<double> seconds = parse_max_seconds(*value)) {
            request.run.max_seconds = *seconds;
        } else {
            problem = "--max-seconds needs a number of seconds, not \"" + *value + "\"";
            return std::nullopt;
        }
    }
    if (!parse_clock(request.run.clock)) {
        problem = "--clock needs a time of day as HH:MM:SS, not \"" + request.run.clock + "\"";
        return std::nullopt;
    }
    if (std::optional<ScriptError> error = check_script(request.run.keys)) {
        problem = "key script, position " + std::to_string(error->position) +
                  " (from 0): " + error->message;
        return std::nullopt;
    }
    return request;
}

// Writes every file asked for; false when one could not be written.
bool write_outputs(const RenderRequest& request, const RunResult& result,
                   const std::string& shot_directory, std::ostream& errors) {
    bool written = true;
    std::string error;
    auto report = [&](bool ok) {
        if (!ok) {
            errors << tool_name() << ": " << error << '\n';
            written = false;
        }
    };
    if (!request.png_path.empty()) {
        report(write_png(request.png_path, result.final, error));
    }
    if (!request.text_path.empty()) {
        report(write_text_dump(request.text_path, result.final, error));
    }
    if (!request.wav_path.empty()) {
        report(write_wav(request.wav_path, sound_track(result.sounds), error));
    }
    for (const auto& [name, shot] : result.shots) {
        std::string base = shot_directory + "/" + name;
        report(write_png(base + ".png", shot, error));
        report(write_text_dump(base + ".txt", shot, error));
    }
    return written;
}

} // namespace

int render_tool(const std::vector<std::string>& arguments, const std::function<void()>& program,
                const std::string& shot_directory, std::ostream& output, std::ostream& errors) {
    std::string problem;
    std::optional<RenderRequest> request = parse_arguments(arguments, problem);
    if (!request) {
        errors << tool_name() << ": " << problem << '\n' << usage();
        return render_usage_status;
    }
    if (request->help) {
        output << usage();
        return 0;
    }
    RunResult result = run_headless(program, request->run);
    if (!write_outputs(*request, result, shot_directory, errors)) {
        return render_write_failed_status;
    }
    switch (result.end) {
    case RunEnd::program_ended:
        return result.exit_status;
    case RunEnd::out_of_time:
        errors << tool_name() << ": stopped after " << request->run.max_seconds
               << " seconds of program time\n";
        return render_out_of_time_status;
    case RunEnd::script_done:
        break;
    }
    return 0;
}
