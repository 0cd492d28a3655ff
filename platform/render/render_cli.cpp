#include "platform/render/render_cli.h"
#include "platform/command_line/command_line.h"
#include "platform/common/message_text.h"
#include "platform/common/picture_scale.h"
#include "platform/headless/clock_text.h"
#include "platform/headless/headless.h"
#include "platform/output_files/output_destination.h"
#include "platform/output_files/output_group.h"
#include "platform/render/gif_writer.h"
#include "platform/render/png_writer.h"
#include "platform/render/sound_mixer.h"
#include "platform/render/text_dump.h"
#include "platform/render/wav_writer.h"
#include "platform/script_options/script_options.h"
#include "services/palette.h"
#include "text/edition.h"

#include <map>
#include <new>
#include <optional>
#include <set>

namespace {

// The longest run --max-seconds may ask for, as long as the longest pause.
constexpr std::int64_t longest_run_seconds = longest_wait_seconds;
constexpr std::int64_t default_run_seconds = 600;

// The files an option names for the tool to write. Every one takes part in the check that no two
// outputs name the same file; the writing itself is in render_tool().
struct OutputOption {
    const char* name;
    const char* description;
};
constexpr OutputOption output_options[] = {
    {"--png", "the final picture as a PNG image"},
    {"--gif", "every picture of the run as an animated GIF, at its program timing"},
    {"--text", "the final text grid as text"},
    {"--wav", "every tune of the run as a WAV file, at its real timing"},
};

struct RenderRequest {
    RunOptions run;
    ScriptChoice script; // --keys or --keys-file
    std::int64_t max_us = default_run_seconds * 1'000'000;
    int scale = 1;
    const Palette* palette = &display_colours;               // --paper: &paper_colours
    std::map<std::string, std::string, std::less<>> outputs; // by option
    const std::string* output(std::string_view option) const {
        const auto found = outputs.find(option);
        return found == outputs.end() ? nullptr : &found->second;
    }
};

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
                                    request.outputs[option.name] = value;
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
             request.max_us = *us;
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

// A file the run writes and what writes it, for the same-file check.
struct PlannedFile {
    std::string writer; // "--png", "{SHOT menu} at position 4"
    std::string path;
    OutputIdentity identity;

    PlannedFile(std::string by, std::string file)
        : writer(std::move(by)), path(std::move(file)), identity(output_identity(path)) {}
};

// Says which two outputs would write the same file, through whatever links, or which would write
// the file the key script came from. The null device takes any number of outputs; any other file,
// device, pipe or descriptor takes one. A snapshot's files are checked against the output options
// one at a time, and each name once, so that a script of many snapshots costs little to check;
// two snapshots of one name write the same files by design.
std::optional<std::string> same_file_problem(const RenderRequest& request, const KeyScript& script,
                                             const std::string& shot_directory) {
    std::optional<PlannedFile> script_file;
    if (const std::optional<std::string>& file = request.script.file) {
        script_file.emplace("the key script", *file == "-" ? "/dev/stdin" : *file);
        // A device or a pipe it was read from is not harmed by being written.
        if (!script_file->identity.plain_file) {
            script_file.reset();
        }
    }
    std::vector<PlannedFile> outputs;
    auto clash = [&](const PlannedFile& file) -> std::optional<std::string> {
        if (file.identity.takes_anything) {
            return std::nullopt;
        }
        if (script_file && script_file->identity == file.identity) {
            const std::string& script_path = *request.script.file;
            return file.writer + " would write over " +
                   (script_path == "-" ? "standard input" : "\"" + shown_text(script_path) + "\"") +
                   ", which --keys-file reads";
        }
        for (const PlannedFile& output : outputs) {
            if (output.identity == file.identity) {
                return output.writer + " and " + file.writer + " would both write \"" +
                       shown_text(file.path) + "\"";
            }
        }
        return std::nullopt;
    };
    for (const OutputOption& option : output_options) {
        if (const std::string* path = request.output(option.name)) {
            PlannedFile file(option.name, *path);
            if (std::optional<std::string> problem = clash(file)) {
                return problem;
            }
            outputs.push_back(std::move(file));
        }
    }
    if (outputs.empty() && !script_file) {
        return std::nullopt;
    }
    std::set<std::string_view> checked;
    for (const ScriptItem& item : script.items()) {
        if (item.kind != ScriptItem::Kind::shot || !checked.insert(script.shot_name(item)).second) {
            continue;
        }
        const std::string base = shot_directory + "/" + std::string(script.shot_name(item));
        const std::string writer =
            script.describe(item) + " at position " + std::to_string(item.position);
        for (const char* extension : {".png", ".txt"}) {
            if (std::optional<std::string> problem = clash(PlannedFile(writer, base + extension))) {
                return problem;
            }
        }
    }
    return std::nullopt;
}

// The outputs of one run, all written or none of them: the WAV as the sound comes and the GIF as
// the pictures come, each under a temporary name; the final picture and text grid at the end.
// They are put in place together once all are complete. When one fails, the run stops, and no
// other is put in place; a snapshot is put in place when it is taken, and stays.
class RenderOutputs {
  public:
    RenderOutputs(const RenderRequest& request, const std::string& shot_directory,
                  std::ostream& errors)
        : m_request(request), m_shot_directory(shot_directory), m_errors(errors) {}

    // Opens every output, so that one that cannot be written is known before the run; false,
    // with the reason said, when one cannot be.
    bool begin() {
        std::string error;
        if (const std::string* path = m_request.output("--png");
            path && !m_png.open(*path, error, &m_group)) {
            return fail_to_begin(error);
        }
        if (const std::string* path = m_request.output("--text");
            path && !m_text.open(*path, error, &m_group)) {
            return fail_to_begin(error);
        }
        if (const std::string* path = m_request.output("--gif")) {
            m_gif.emplace();
            if (!m_gif->open(*path, m_request.scale, *m_request.palette, error, &m_group)) {
                return fail_to_begin(error);
            }
        }
        if (const std::string* path = m_request.output("--wav")) {
            if (!m_wav.open(*path, error, &m_group)) {
                return fail_to_begin(error);
            }
            m_mixer.emplace(
                [this](std::span<const std::int16_t> samples) { m_wav.append(samples); });
        }
        return true;
    }

    // Every picture presented goes into the GIF, if there is one.
    void present(const std::uint8_t* pixels, std::int64_t now_us) {
        if (!m_gif) {
            return;
        }
        m_gif->add_picture(pixels, now_us);
        if (m_gif->failed()) {
            stop_headless_run();
        }
    }

    // Tunes without --wav are let go at once.
    void sound(std::int64_t start_us, std::span<const std::int16_t> samples) {
        if (!m_mixer) {
            return;
        }
        // Refused before the silence up to it is written: a WAV cannot hold what would follow.
        if (!m_wav.reserve(sample_at(start_us) + samples.size())) {
            stop_headless_run();
        }
        m_mixer->add(start_us, samples);
        if (m_wav.failed()) {
            stop_headless_run();
        }
    }

    void shot(std::string_view name, const Snapshot& snapshot) {
        const std::string base = m_shot_directory + "/" + std::string(name);
        std::string error;
        const std::string png = base + ".png";
        const std::string text = base + ".txt";
        if (!write_png(png, snapshot, error, m_request.scale, *m_request.palette)) {
            report(error);
        } else {
            keep_shot_file(png);
            if (!write_text_dump(text, snapshot, error)) {
                report(error);
            } else {
                keep_shot_file(text);
            }
        }
        if (m_failed) {
            stop_headless_run();
        }
    }

    // The end of the run; false when anything could not be written.
    bool finish(const Snapshot& final, std::int64_t elapsed_us) {
        std::string error;
        if (m_failed) {
            // The run stopped at an output that failed: it says why, and none is completed.
            if (m_gif && m_gif->failed()) {
                m_gif->finish(final.pixels.data(), elapsed_us, error);
                report(error);
            }
            if (m_mixer && m_wav.failed()) {
                m_wav.finish(error);
                report(error);
            }
            return report_left();
        }
        if (m_gif && !m_gif->finish(final.pixels.data(), elapsed_us, error)) {
            report(error);
            return report_left();
        }
        if (m_mixer) {
            m_mixer->finish();
            if (!m_wav.finish(error)) {
                report(error);
                return report_left();
            }
        }
        if (m_request.output("--png") &&
            !write_png(m_png, final, error, m_request.scale, *m_request.palette)) {
            report(error);
            return report_left();
        }
        if (m_request.output("--text") && !write_text_dump(m_text, final, error)) {
            report(error);
            return report_left();
        }
        if (!m_group.put_in_place(error)) {
            report(error);
            return report_left();
        }
        return true;
    }

  private:
    void report(const std::string& error) {
        m_errors << tool_name() << ": " << error << '\n';
        m_failed = true;
    }

    bool fail_to_begin(const std::string& error) {
        report(error);
        return report_left();
    }

    void keep_shot_file(const std::string& path) {
        if (m_kept_shot_paths.insert(path).second) {
            m_kept_shots.push_back(path);
        }
    }

    // After a failure: the other outputs are given up, and one line names what became of them
    // and of the snapshots taken. Always false.
    bool report_left() {
        const OutputGroup::Left left = m_group.give_up();
        std::string line;
        auto add = [&line](const char* what, const std::vector<std::string>& paths) {
            if (paths.empty()) {
                return;
            }
            line += line.empty() ? "" : "; ";
            line += what;
            for (std::size_t at = 0; at < paths.size(); ++at) {
                line += (at == 0 ? " " : ", ") + paths[at];
            }
        };
        add("not written, as an output failed:", left.not_written);
        add("incomplete, as it was written as it went:", left.incomplete);
        add("the snapshots taken stay:", m_kept_shots);
        if (!line.empty()) {
            m_errors << tool_name() << ": " << line << '\n';
        }
        return false;
    }

    const RenderRequest& m_request;
    const std::string& m_shot_directory;
    std::ostream& m_errors;
    // The group outlives its files.
    OutputGroup m_group;
    OutputFile m_png;
    OutputFile m_text;
    WavStream m_wav;
    std::optional<GifWriter> m_gif;
    std::optional<SoundMixer> m_mixer;
    std::vector<std::string> m_kept_shots; // in the order taken, each once
    std::set<std::string> m_kept_shot_paths;
    bool m_failed = false;
};

} // namespace

int render_tool(const std::vector<std::string>& arguments, const std::function<void()>& program,
                const std::string& shot_directory, std::ostream& output, std::ostream& errors) {
    RenderRequest request;
    request.run.break_key_stops = edition().break_key_stops;
    const CommandLine line = command_line(request);
    if (std::optional<int> status = handle_command_line(line, arguments, output, errors)) {
        return *status;
    }
    if (request.script.script && request.script.file) {
        return refuse_command_line(
            line, "--keys and --keys-file both give the script: give one of them", errors);
    }
    // A script that cannot be read or is malformed is said in one line: the command line
    // itself was right.
    auto refuse_script = [&](const std::string& problem) {
        errors << tool_name() << ": " << problem << '\n';
        return render_usage_status;
    };
    auto parsed = render_script(request);
    if (const std::string* problem = std::get_if<std::string>(&parsed)) {
        return refuse_script(*problem);
    }
    const KeyScript& script = std::get<KeyScript>(parsed);
    if (std::optional<std::string> clash = same_file_problem(request, script, shot_directory)) {
        return refuse_command_line(line, *clash, errors);
    }

    RenderOutputs outputs(request, shot_directory, errors);
    if (!outputs.begin()) {
        return render_write_failed_status;
    }
    request.run.script = &script;
    request.run.max_seconds = static_cast<double>(request.max_us) / 1e6;
    request.run.on_sound = [&](std::int64_t start_us, std::span<const std::int16_t> samples) {
        outputs.sound(start_us, samples);
    };
    if (request.output("--gif") != nullptr) {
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
        errors << tool_name() << ": stopped after " << seconds_text(request.max_us)
               << " seconds of program time\n";
        return render_out_of_time_status;
    case RunEnd::script_done:
        break;
    }
    return 0;
}
