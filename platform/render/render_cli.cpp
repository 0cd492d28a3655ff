/*
 * Turns the arguments into a RenderRequest, runs the program headless under its key script and
 * ends with an exit status. The option handlers fill the request while the command line is parsed;
 * the script is then read and parsed, and the outputs are checked against each other and against
 * the script's file. Only after that are the outputs begun and the program run, with callbacks
 * that pass its sounds, pictures and snapshots on to them. The request, the parsed script and the
 * outputs are shared by reference or pointer, so they must all live until the run is over.
 */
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
#include "text/messages.h"

#include <new>
#include <optional>

namespace {

// The longest run --max-seconds may ask for, as long as the longest pause.
constexpr std::int64_t longest_run_seconds = longest_wait_seconds;
// For the help text only, and whole seconds by integer division; the run itself starts from
// default_run_us.
constexpr std::int64_t default_run_seconds = default_run_us / 1'000'000;

std::string tool_name() {
    return std::string(edition().program_name) + "-render";
}

// An output option's description in the edition's language.
const char* output_description(const MessageTexts& texts, Output output) {
    // Without a default case, a compiler that warns about unhandled enumerators points here when
    // an Output is added; its description would otherwise be the empty string below.
    switch (output) {
    case Output::png:
        return texts.render_png;
    case Output::gif:
        return texts.render_gif;
    case Output::text:
        return texts.render_text;
    case Output::wav:
        return texts.render_wav;
    }
    return "";
}

// Each handler stores its value and returns nothing, or returns the line that refuses it. The
// handlers hold `request` by reference and run only when the line is parsed, so the CommandLine
// must not be used after the request is gone.
CommandLine command_line(RenderRequest& request) {
    using Problem = std::optional<std::string>;
    // --help in the edition's language; its notes one line a paragraph, which --help wraps.
    const MessageTexts& texts = edition().messages;
    CommandLine line{tool_name(),
                     texts.render_summary,
                     {},
                     std::string("\n") + texts.render_script + "\n" + texts.render_outputs + "\n" +
                         texts.render_exit_status + "\n",
                     command_line_words(texts)};
    line.options.push_back(
        {"--keys", "SCRIPT", texts.render_keys, [&request](const std::string& value) -> Problem {
             // An empty script is accepted, and still counts as given when render_tool looks for
             // both script options.
             request.script.script = value;
             return std::nullopt;
         }});
    line.options.push_back({"--keys-file", "FILE", texts.render_keys_file,
                            [&request](const std::string& value) -> Problem {
                                // Only an empty name is refused here: "-" passes and stands for
                                // standard input, and the file is not read before render_script.
                                if (value.empty()) {
                                    return fill(edition().messages.needs_file, {"--keys-file"});
                                }
                                request.script.file = value;
                                return std::nullopt;
                            }});
    // The same table drives same_file_problem, so an output added to it gets both its option and
    // its check. The handler's reference is to the table's element, which outlasts this loop.
    for (const OutputOption& option : output_options) {
        line.options.push_back({option.name, "FILE", output_description(texts, option.output),
                                [&request, &option](const std::string& value) -> Problem {
                                    if (value.empty()) {
                                        return fill(edition().messages.needs_file, {option.name});
                                    }
                                    request.outputs[static_cast<std::size_t>(option.output)] =
                                        value;
                                    return std::nullopt;
                                }});
    }
    line.options.push_back(
        {"--scale", "N", fill(texts.render_scale, {std::to_string(max_picture_scale)}),
         [&request](const std::string& value) -> Problem {
             // Exactly one character is taken, so "12", "+2" and an empty value fail on length.
             // This works only while max_picture_scale is a single digit.
             const bool digits = value.size() == 1 && value[0] >= '0' + min_picture_scale &&
                                 value[0] <= '0' + max_picture_scale;
             if (!digits) {
                 return fill(edition().messages.value_scale,
                             {std::to_string(min_picture_scale), std::to_string(max_picture_scale),
                              quoted_text(value)});
             }
             request.scale = value[0] - '0';
             return std::nullopt;
         }});
    line.options.push_back(
        {"--paper", "", texts.render_paper, [&request](const std::string&) -> Problem {
             request.paper = true;
             // Both switches choose the palette again from both flags, so their order does not
             // matter: --paper then --colour-safe asks for (true, false) and then (true, true),
             // the reverse for (false, true) and then (true, true).
             request.palette = &picture_colours(true, request.colour_safe);
             return std::nullopt;
         }});
    line.options.push_back(
        {"--colour-safe", "", texts.render_colour_safe, [&request](const std::string&) -> Problem {
             request.colour_safe = true;
             request.palette = &picture_colours(request.paper, true);
             return std::nullopt;
         }});
    line.options.push_back({"--clock", "HH:MM:SS", texts.render_clock,
                            [&request](const std::string& value) -> Problem {
                                // Parsed only to check it; the request keeps the text.
                                if (!parse_clock(value)) {
                                    return fill(edition().messages.value_clock,
                                                {quoted_text(value)});
                                }
                                request.run.clock = value;
                                return std::nullopt;
                            }});
    line.options.push_back(
        {"--max-seconds", "N",
         fill(texts.render_max_seconds,
              {std::to_string(default_run_seconds), std::to_string(longest_run_seconds)}),
         [&request](const std::string& value) -> Problem {
             // Given in seconds, kept in microseconds: 20 becomes 20'000'000.
             const std::optional<std::int64_t> us =
                 parse_decimal_seconds(value, longest_run_seconds);
             if (!us) {
                 return fill(edition().messages.value_max_seconds,
                             {std::to_string(longest_run_seconds), quoted_text(value)});
             }
             request.run.max_us = *us;
             return std::nullopt;
         }});
    return line;
}

// The parsed script, or one line saying why there is none. A script that the memory cannot hold
// once parsed is refused as one that is too long, not left to end the tool.
std::variant<KeyScript, std::string> render_script(const RenderRequest& request) {
    const std::optional<std::string>& file = request.script.file;
    // Made before the try block, so that the handler for exhausted memory can still name the
    // script's source.
    const std::string source = !file          ? "--keys"
                               : *file == "-" ? edition().messages.script_standard_input
                                              : shown_text(*file);
    try {
        std::string problem;
        std::optional<std::string> text =
            script_text(request.script, longest_script_bytes, problem);
        if (!text) {
            return problem;
        }
        auto parsed = parse_script(*text);
        // Frees the text before the result is used, so neither the KeyScript nor the ScriptError
        // may point into it.
        text.reset();
        if (const ScriptError* error = std::get_if<ScriptError>(&parsed)) {
            return fill(edition().messages.script_from, {source, describe(*error)});
        }
        return std::get<KeyScript>(std::move(parsed));
    } catch (const std::bad_alloc&) {
        return fill(edition().messages.script_no_memory, {source});
    }
}

} // namespace

int render_tool(const std::vector<std::string>& arguments, const std::function<void()>& program,
                const std::string& shot_directory, std::ostream& output, std::ostream& errors) {
    RenderRequest request;
    // Set before parsing, so that --max-seconds can replace it.
    request.run.max_us = default_run_us;
    request.run.break_key_stops = edition().break_key_stops;
    const CommandLine line = command_line(request);
    // A status here means there is nothing to run, as after --help or a malformed line.
    if (std::optional<int> status = handle_command_line(line, arguments, output, errors)) {
        return *status;
    }
    // Tested once the whole line is parsed, since the two options may come in either order.
    if (request.script.script && request.script.file) {
        return refuse_command_line(line, edition().messages.script_both_given, errors);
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
    // Refers into `parsed`, and the run gets a pointer to it, so `parsed` must stay untouched
    // until the run ends.
    const KeyScript& script = std::get<KeyScript>(parsed);
    // Needs the parsed script, whose snapshots name files too, and must come before the outputs
    // are begun.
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
    // Only the GIF needs the pictures as they are presented; the final picture reaches the outputs
    // through finish().
    if (request.output(Output::gif) != nullptr) {
        request.run.on_present = [&](const std::uint8_t* pixels, std::int64_t now_us) {
            outputs.present(pixels, now_us);
        };
    }
    request.run.on_shot = [&](std::string_view name, const Snapshot& shot) {
        outputs.shot(name, shot);
    };
    const RunResult result = run_headless(program, request.run);
    // Called however the run ended, so a run that is out of time still gets its outputs.
    const bool written = outputs.finish(result.final, result.elapsed_us);
    // Only a message: the exit status stays as the run's end decides.
    if (result.not_reached) {
        errors << tool_name() << ": "
               << fill(edition().messages.script_not_reached, {*result.not_reached}) << '\n';
    }
    // Outranks the run's own end: a program that exits with 1 while an output fails gives 4, not
    // 1.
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
