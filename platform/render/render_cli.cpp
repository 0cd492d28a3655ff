#include "platform/render/render_cli.h"
#include "platform/command_line/command_line.h"
#include "platform/common/message_text.h"
#include "platform/common/picture_scale.h"
#include "platform/headless/clock_text.h"
#include "platform/headless/headless.h"
#include "platform/render/output_plan.h"
#include "platform/render/render_outputs.h"
#include "platform/render/render_request.h"
#include "platform/script_options/script_options.h"
#include "services/palette.h"
#include "text/edition.h"

#include <new>
#include <optional>

namespace {

// The longest run --max-seconds may ask for, as long as the longest pause.
constexpr std::int64_t longest_run_seconds = longest_wait_seconds;
constexpr std::int64_t default_run_seconds = default_run_us / 1'000'000;

std::string tool_name() {
    return std::string(edition().program_name) + "-render";
}

const char* help_details =
    "\n"
    "SCRIPT: each character is typed as that key (UTF-8, typed in code page 437); {{ types '{';\n"
    "  {ENTER} {BKSP} {ESC} {TAB} {SPACE} {UP} {DOWN} {LEFT} {RIGHT} {HOME} {END} {PGUP}\n"
    "  {PGDN} {INS} {DEL} {F1}..{F12} type keys; {BREAK} presses Ctrl+Break; {WAIT s} lets s\n"
    "  seconds pass; {AHEAD text} types the text at once (}} types '}' in it); {SHOT name}\n"
    "  writes name.png and name.txt in the current folder.\n"
    "FILE - is standard output. It, a device and a pipe are written as they go;\n"
    "  the other outputs are put in place together once all are whole, or none.\n"
    "Exit status: the program's own when it ends itself (0 after SPACE, SPACE; 1 after\n"
    "  Ctrl+Break in the Dutch edition), 0 when the script is done, 2 for a bad command line or\n"
    "  script, 3 when --max-seconds of program time passed first, 4 when an output could not be\n"
    "  written.\n";

CommandLine command_line(RenderRequest& request) {
    using Problem = std::optional<std::string>;
    CommandLine line{tool_name(),
                     "Runs the program on a virtual clock, typing a key script, and writes what it"
                     " shows and sounds.",
                     {},
                     help_details};
    line.options.push_back({"--keys", "SCRIPT", "the keys to type, in the script language below",
                            [&request](const std::string& value) -> Problem {
                                request.script.script = value;
                                return std::nullopt;
                            }});
    line.options.push_back({"--keys-file", "FILE",
                            "the key script read from FILE (- for standard input)",
                            [&request](const std::string& value) -> Problem {
                                if (value.empty()) {
                                    return "--keys-file needs a file name";
                                }
                                request.script.file = value;
                                return std::nullopt;
                            }});
    for (const OutputOption& option : output_options) {
        line.options.push_back({option.name, "FILE", option.description,
                                [&request, &option](const std::string& value) -> Problem {
                                    if (value.empty()) {
                                        return std::string(option.name) + " needs a file name";
                                    }
                                    request.outputs[static_cast<std::size_t>(option.output)] =
                                        value;
                                    return std::nullopt;
                                }});
    }
    line.options.push_back({"--scale", "N",
                            "enlarges the PNG, GIF and snapshot pictures N times (1 to " +
                                std::to_string(max_picture_scale) + "; 1)",
                            [&request](const std::string& value) -> Problem {
                                const bool digits = value.size() == 1 &&
                                                    value[0] >= '0' + min_picture_scale &&
                                                    value[0] <= '0' + max_picture_scale;
                                if (!digits) {
                                    return "--scale needs a whole number from " +
                                           std::to_string(min_picture_scale) + " to " +
                                           std::to_string(max_picture_scale) + ", not \"" +
                                           quoted_text(value) + "\"";
                                }
                                request.scale = value[0] - '0';
                                return std::nullopt;
                            }});
    line.options.push_back({"--paper", "",
                            "the PNG, GIF and snapshot pictures in the colours for white paper",
                            [&request](const std::string&) -> Problem {
                                request.palette = &paper_colours;
                                return std::nullopt;
                            }});
    line.options.push_back({"--clock", "HH:MM:SS",
                            "the time of day at which the clock starts (12:00:00)",
                            [&request](const std::string& value) -> Problem {
                                if (!parse_clock(value)) {
                                    return "--clock needs a time of day as HH:MM:SS, not \"" +
                                           quoted_text(value) + "\"";
                                }
                                request.run.clock = value;
                                return std::nullopt;
                            }});
    line.options.push_back(
        {"--max-seconds", "N",
         "stops the run after N seconds of program time (" + std::to_string(default_run_seconds) +
             "; 0 to " + std::to_string(longest_run_seconds) + ")",
         [&request](const std::string& value) -> Problem {
             const std::optional<std::int64_t> us =
                 parse_decimal_seconds(value, longest_run_seconds);
             if (!us) {
                 return "--max-seconds needs seconds from 0 to " +
                        std::to_string(longest_run_seconds) +
                        " in decimal digits (600, 0.5), not \"" + quoted_text(value) + "\"";
             }
             request.run.max_us = *us;
             return std::nullopt;
         }});
    return line;
}

// A script file this long types keys for years of program time; a longer file is taken for a
// mistake rather than read into memory.
constexpr std::size_t longest_script_file = std::size_t{256} << 20;

// The parsed script, or one line saying why there is none. A script that the memory cannot hold
// once parsed is refused as one that is too long, not left to end the tool.
std::variant<KeyScript, std::string> render_script(const RenderRequest& request) {
    const std::optional<std::string>& file = request.script.file;
    const std::string source = !file          ? "--keys"
                               : *file == "-" ? "standard input"
                                              : shown_text(*file);
    try {
        std::string problem;
        std::optional<std::string> text = script_text(request.script, longest_script_file, problem);
        if (!text) {
            return problem;
        }
        auto parsed = parse_script(*text);
        text.reset();
        if (const ScriptError* error = std::get_if<ScriptError>(&parsed)) {
            return "key script (" + source + "), " + describe(*error);
        }
        return std::get<KeyScript>(std::move(parsed));
    } catch (const std::bad_alloc&) {
        return "key script (" + source + "): too long to hold in the memory there is";
    }
}

} // namespace

int render_tool(const std::vector<std::string>& arguments, const std::function<void()>& program,
                const std::string& shot_directory, std::ostream& output, std::ostream& errors) {
    RenderRequest request;
    request.run.max_us = default_run_us;
    request.run.break_key_stops = edition().break_key_stops;
    const CommandLine line = command_line(request);
    if (std::optional<int> status = handle_command_line(line, arguments, output, errors)) {
        return *status;
    }
    if (request.script.script && request.script.file) {
        return refuse_command_line(
            line, "--keys and --keys-file both give the script: give one of them", errors);
    }
    // A script that cannot be read or is malformed, or outputs that would write one file, is
    // said in one line: the command line itself was right.
    auto refuse_in_one_line = [&](const std::string& problem) {
        errors << tool_name() << ": " << problem << '\n';
        return render_usage_status;
    };
    auto parsed = render_script(request);
    if (const std::string* problem = std::get_if<std::string>(&parsed)) {
        return refuse_in_one_line(*problem);
    }
    const KeyScript& script = std::get<KeyScript>(parsed);
    if (std::optional<std::string> clash = same_file_problem(request, script, shot_directory)) {
        return refuse_in_one_line(*clash);
    }

    RenderOutputs outputs(request, shot_directory, tool_name(), errors);
    if (!outputs.begin()) {
        return render_write_failed_status;
    }
    request.run.script = &script;
    request.run.on_sound = [&](std::int64_t start_us, std::span<const std::int16_t> samples) {
        outputs.sound(start_us, samples);
    };
    if (request.output(Output::gif) != nullptr) {
        request.run.on_present = [&](const std::uint8_t* pixels, std::int64_t now_us) {
            outputs.present(pixels, now_us);
        };
    }
    request.run.on_shot = [&](std::string_view name, const Snapshot& shot) {
        outputs.shot(name, shot);
    };
    const RunResult result = run_headless(program, request.run);
    const bool written = outputs.finish(result.final, result.elapsed_us);
    if (result.not_reached) {
        errors << tool_name()
               << ": the program ended before the script was done; the first item not reached: "
               << *result.not_reached << '\n';
    }
    if (!written) {
        return render_write_failed_status;
    }
    switch (result.end) {
    case RunEnd::program_ended:
        return result.exit_status;
    case RunEnd::out_of_time:
        errors << tool_name() << ": stopped after " << seconds_text(request.run.max_us)
               << " seconds of program time\n";
        return render_out_of_time_status;
    case RunEnd::script_done:
        break;
    }
    return 0;
}
