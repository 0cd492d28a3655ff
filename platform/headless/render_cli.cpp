#include "platform/headless/render_cli.h"
#include "platform/command_line.h"
#include "platform/headless/clock_text.h"
#include "platform/headless/gif_writer.h"
#include "platform/headless/headless.h"
#include "platform/headless/picture_scale.h"
#include "platform/headless/png_writer.h"
#include "platform/headless/sound_mixer.h"
#include "platform/headless/text_dump.h"
#include "platform/headless/wav_writer.h"
#include "platform/script/script_options.h"
#include "services/palette.h"
#include "text/edition.h"

#include <filesystem>
#include <map>
#include <new>
#include <optional>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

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
    const Palette* palette = &display_palette();             // --paper: paper_palette()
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
    line.options.push_back(
        {"--scale", "N",
         "enlarges the PNG, GIF and snapshot pictures N times (1 to " +
             std::to_string(max_picture_scale) + "; 1)",
         [&request](const std::string& value) -> Problem {
             const bool digits = value.size() == 1 && value[0] >= '0' + min_picture_scale &&
                                 value[0] <= '0' + max_picture_scale;
             if (!digits) {
                 return "--scale needs a whole number from " + std::to_string(min_picture_scale) +
                        " to " + std::to_string(max_picture_scale) + ", not \"" + value + "\"";
             }
             request.scale = value[0] - '0';
             return std::nullopt;
         }});
    line.options.push_back({"--paper", "",
                            "the PNG, GIF and snapshot pictures in the colours for white paper",
                            [&request](const std::string&) -> Problem {
                                request.palette = &paper_palette();
                                return std::nullopt;
                            }});
    line.options.push_back(
        {"--clock", "HH:MM:SS", "the time of day at which the clock starts (12:00:00)",
         [&request](const std::string& value) -> Problem {
             if (!parse_clock(value)) {
                 return "--clock needs a time of day as HH:MM:SS, not \"" + value + "\"";
             }
             request.run.clock = value;
             return std::nullopt;
         }});
    line.options.push_back({"--max-seconds", "N",
                            "stops the run after N seconds of program time (" +
                                std::to_string(default_run_seconds) + "; 0 to " +
                                std::to_string(longest_run_seconds) + ")",
                            [&request](const std::string& value) -> Problem {
                                const std::optional<std::int64_t> us =
                                    parse_decimal_seconds(value, longest_run_seconds);
                                if (!us) {
                                    return "--max-seconds needs seconds from 0 to " +
                                           std::to_string(longest_run_seconds) +
                                           " in decimal digits (600, 0.5), not \"" + value + "\"";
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
    const std::string source = !file ? "--keys" : *file == "-" ? "standard input" : *file;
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
    std::string normal;                              // made absolute and tidied
    std::optional<std::pair<dev_t, ino_t>> identity; // of the file there now, if any

    PlannedFile(std::string by, std::string file) : writer(std::move(by)), path(std::move(file)) {
        std::error_code ignored;
        normal = fs::absolute(path, ignored).lexically_normal().string();
        struct stat status {};
        if (stat(path.c_str(), &status) == 0) {
            identity = {status.st_dev, status.st_ino};
        }
    }
    // The same path, or two names of one existing file (a link).
    bool same_as(const PlannedFile& other) const {
        return normal == other.normal || (identity && identity == other.identity);
    }
};

// Says which two outputs would write the same file. A snapshot's files are checked against the
// output options one at a time, so that a script of many snapshots costs nothing to check; two
// snapshots of one name write the same files by design, and two names never do.
std::optional<std::string> same_file_problem(const RenderRequest& request, const KeyScript& script,
                                             const std::string& shot_directory) {
    std::vector<PlannedFile> outputs;
    auto clash = [&](const PlannedFile& file) -> std::optional<std::string> {
        for (const PlannedFile& output : outputs) {
            if (output.same_as(file)) {
                return output.writer + " and " + file.writer + " would both write \"" + file.path +
                       "\"";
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
    if (outputs.empty()) {
        return std::nullopt;
    }
    for (const ScriptItem& item : script.items()) {
        if (item.kind != ScriptItem::Kind::shot) {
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

// The outputs of one run, written as the run goes: each snapshot when it is taken, the sound as
// it comes, the final picture and text grid at the end.
class RenderOutputs {
  public:
    RenderOutputs(const RenderRequest& request, const std::string& shot_directory,
                  std::ostream& errors)
        : m_request(request), m_shot_directory(shot_directory), m_errors(errors) {}

    // Begins the WAV and the GIF; false when one cannot be.
    bool begin() {
        std::string error;
        if (const std::string* path = m_request.output("--gif")) {
            m_gif.emplace();
            if (!m_gif->open(*path, m_request.scale, error, *m_request.palette)) {
                report(error);
                return false;
            }
        }
        const std::string* path = m_request.output("--wav");
        if (path == nullptr) {
            return true;
        }
        if (!m_wav.open(*path, error)) {
            report(error);
            return false;
        }
        m_mixer.emplace([this](std::span<const std::int16_t> samples) { m_wav.append(samples); });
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
        if (!write_png(base + ".png", snapshot, error, m_request.scale, *m_request.palette)) {
            report(error);
        } else if (!write_text_dump(base + ".txt", snapshot, error)) {
            report(error);
        }
        if (m_failed) {
            stop_headless_run();
        }
    }

    // The end of the run; false when anything could not be written.
    bool finish(const Snapshot& final, std::int64_t elapsed_us) {
        std::string error;
        if (m_gif && !m_gif->finish(final.pixels.data(), elapsed_us, error)) {
            report(error);
        }
        if (m_mixer) {
            m_mixer->finish();
            if (!m_wav.finish(error)) {
                report(error);
            }
        }
        if (const std::string* path = m_request.output("--png");
            path && !write_png(*path, final, error, m_request.scale, *m_request.palette)) {
            report(error);
        }
        if (const std::string* path = m_request.output("--text");
            path && !write_text_dump(*path, final, error)) {
            report(error);
        }
        return !m_failed;
    }

  private:
    void report(const std::string& error) {
        m_errors << tool_name() << ": " << error << '\n';
        m_failed = true;
    }

    const RenderRequest& m_request;
    const std::string& m_shot_directory;
    std::ostream& m_errors;
    WavStream m_wav;
    std::optional<GifWriter> m_gif;
    std::optional<SoundMixer> m_mixer;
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
