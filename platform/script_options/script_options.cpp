/*
 * Turns the key script given on the command line into items to type. The options' callbacks fill a
 * ScriptChoice; chosen_script() then has script_text() take the text from the option's value or
 * through read_script_file(), and parses it. Both sources are held to the same byte limit,
 * measured before keep_as_written() trims the text. Failures come back as message text: a reading
 * problem through `problem`, a parse error wrapped in a message of its own.
 */
#include "platform/script_options/script_options.h"

#include "platform/common/message_text.h"
#include "platform/script/live_script.h"
#include "text/edition.h"
#include "text/messages.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// "256 MiB", "1 MiB", or bytes for a size that is no whole number of MiB.
std::string size_text(std::size_t bytes) {
    // The shift alone would drop a remainder: 1572864 bytes, one and a half MiB, would read as "1
    // MiB", so such a size is given in bytes.
    return bytes % (1 << 20) == 0 ? std::to_string(bytes >> 20) + " MiB"
                                  : std::to_string(bytes) + " bytes";
}

// Reads what the descriptor holds, but never more than `most_bytes` and one byte beyond, the one
// that tells a file that is too long. Blocks of a fixed size are joined once at the end, so a
// stream of unknown length is held at most twice over while it is read, never more.
std::optional<std::string> read_at_most(int descriptor, std::size_t most_bytes, int& error) {
    constexpr std::size_t block_bytes = std::size_t{1} << 20;
    std::vector<std::string> blocks;
    std::size_t total = 0;
    while (total <= most_bytes) {
        if (blocks.empty() || blocks.back().size() >= block_bytes) {
            blocks.emplace_back().reserve(std::min(block_bytes, most_bytes + 1 - total));
        }
        std::string& block = blocks.back();
        const std::size_t held = block.size();
        // At least 1, since `total` has not passed `most_bytes` here, so a read of 0 can only mean
        // the end of the input. With `most_bytes` 10 and 8 bytes held, 3 are asked for, and an
        // eleventh byte ends the loop.
        const std::size_t wanted = std::min(block_bytes - held, most_bytes + 1 - total);
        block.resize(held + wanted);
        const ssize_t got = read(descriptor, block.data() + held, wanted);
        // Cuts off what the read did not fill, which is the whole addition when it failed, so a
        // retry after EINTR goes on at the same place.
        block.resize(held + static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            error = errno;
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        total += static_cast<std::size_t>(got);
    }
    std::string text;
    text.reserve(total);
    for (std::string& block : blocks) {
        text += block;
        // Swapping with an empty string gives the block's memory back at once; clear() could keep
        // it.
        std::string().swap(block);
    }
    return text;
}

// Keeps of the text what script_as_written() keeps, in place.
void keep_as_written(std::string& text) {
    // The view points into `text` itself, so its offset is taken before anything changes, and the
    // tail is cut before the front shifts. For a 3-byte mark, "T" and a line end, `start` is 3:
    // the text is cut to 4 bytes, then loses 3, leaving "T".
    const std::string_view kept = script_as_written(text);
    const auto start = static_cast<std::size_t>(kept.data() - text.data());
    text.resize(start + kept.size());
    text.erase(0, start);
}

} // namespace

std::optional<std::string> read_script_file(const std::string& path, std::size_t most_bytes,
                                            std::string& problem) {
    const bool standard_input = path == "-";
    const MessageTexts& messages = edition().messages;
    const std::string name = standard_input ? std::string(messages.script_from_standard_input)
                                            : "\"" + shown_text(path) + "\"";
    const int descriptor = standard_input ? 0 : open(path.c_str(), O_RDONLY | O_CLOEXEC);
    int error = 0;
    std::optional<std::string> text;
    if (descriptor < 0) {
        error = errno;
    } else {
        text = read_at_most(descriptor, most_bytes, error);
        // Descriptor 0 was not opened here, so it stays open. The read's error is already kept in
        // `error`, where close() cannot overwrite it.
        if (!standard_input) {
            close(descriptor);
        }
    }
    if (!text) {
        problem = fill(messages.script_unreadable, {name, std::strerror(error)});
        return std::nullopt;
    }
    // Measured before trimming: a script of exactly `most_bytes` passes, but the same script with
    // a closing line end is refused.
    if (text->size() > most_bytes) {
        problem = fill(messages.script_file_too_long, {name, size_text(most_bytes)});
        return std::nullopt;
    }
    keep_as_written(*text);
    return text;
}

std::vector<CommandOption> script_options(ScriptChoice& choice) {
    // Keeps the value in `target` unless a script was given already.
    auto keep_in = [&choice](std::optional<std::string>& target) {
        // `target` refers to a field of `choice`, which must therefore outlive the options
        // returned. A script in either field refuses the value, so giving the same option twice
        // fails as well.
        return [&choice, &target](const std::string& value) -> std::optional<std::string> {
            if (choice.script || choice.file) {
                return edition().messages.script_both_options;
            }
            target = value;
            return std::nullopt;
        };
    };
    return {
        {"--keys", "SCRIPT", "types SCRIPT into the program as it starts (see below)",
         keep_in(choice.script)},
        {"--keys-file", "FILE",
         "types the script in FILE (-: standard input), at most " + size_text(longest_script_bytes),
         keep_in(choice.file)},
    };
}

std::string script_help(const std::string& program, const MessageTexts& texts) {
    return "\n" + fill(texts.script_help, {program}) + "\n\n" + texts.examples + "\n  " + program +
           " --keys 'c50{ENTER}y{ENTER}'\n      " + texts.example_vault + "\n  " + program +
           " --keys 'a82{ENTER}s52{ENTER}'\n      " + texts.example_tilt + "\n";
}

std::optional<std::string> script_text(const ScriptChoice& choice, std::size_t most_bytes,
                                       std::string& problem) {
    if (choice.file) {
        return read_script_file(*choice.file, most_bytes, problem);
    }
    std::string text = choice.script.value_or("");
    if (text.size() > most_bytes) {
        problem = fill(edition().messages.script_option_too_long, {size_text(most_bytes)});
        return std::nullopt;
    }
    keep_as_written(text);
    return text;
}

std::variant<KeyScript, std::string> chosen_script(const ScriptChoice& choice) {
    std::string problem;
    const std::optional<std::string> script = script_text(choice, longest_script_bytes, problem);
    if (!script) {
        return problem;
    }
    auto parsed = parse_live_script(*script);
    if (const ScriptError* fault = std::get_if<ScriptError>(&parsed)) {
        return fill(edition().messages.script_given, {describe(*fault)});
    }
    // Moved out only once no fault was found, since `fault` points into `parsed`.
    return std::get<KeyScript>(std::move(parsed));
}
