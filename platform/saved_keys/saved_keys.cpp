#include "platform/saved_keys/saved_keys.h"

#include "platform/common/message_text.h"
#include "platform/output_files/output_destination.h"
#include "platform/output_files/output_file.h"
#include "platform/script/key_script.h"
#include "platform/script_options/script_options.h"
#include "text/edition.h"
#include "text/messages.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// A saved script is a few kilobytes; a file far larger holds something else.
constexpr std::size_t longest_replaced_script = 1 << 20;

// What a saved key script's name ends in, by which an existing file may be replaced.
constexpr std::string_view script_ending = ".keys";

std::string cannot(const std::string& path, const std::string& why) {
    return fill(edition().messages.keys_not_saved_in, {shown_text(path), why});
}

// A terminal, which shows the script: the virtual consoles and serial lines, /dev/tty and the
// console, and the pseudo-terminals of terminal windows.
bool is_terminal(const struct stat& status) {
    const unsigned major_number = major(status.st_rdev);
    const unsigned minor_number = minor(status.st_rdev);
    return major_number == 4 || (major_number == 5 && minor_number <= 1) ||
           (major_number >= 136 && major_number <= 143);
}

bool is_null_device(const struct stat& status) {
    struct stat null_device {};
    return stat("/dev/null", &null_device) == 0 && status.st_rdev == null_device.st_rdev;
}

// The run's own --keys-file, a lesson extended, may be replaced.
bool is_keys_file(const std::string& path, const std::optional<std::string>& keys_file) {
    return keys_file && *keys_file != "-" && output_identity(*keys_file) == output_identity(path);
}

bool holds_a_script(const std::string& path) {
    std::string problem;
    const std::optional<std::string> held =
        read_script_file(path, longest_replaced_script, problem);
    return held && !std::holds_alternative<ScriptError>(parse_script(*held));
}

} // namespace

std::optional<std::string> saved_keys_problem(const std::string& path,
                                              const std::optional<std::string>& keys_file) {
    const OutputDestination destination = output_destination(path);
    if (destination.error != 0) {
        return cannot(path, std::strerror(destination.error));
    }
    if (destination.descriptor) {
        // Open for writing, as a closed standard stream is not (standard_streams.h).
        const int flags = fcntl(*destination.descriptor, F_GETFL);
        if (flags == -1 || (flags & O_ACCMODE) == O_RDONLY) {
            return cannot(path, std::strerror(EBADF));
        }
        return std::nullopt;
    }
    const std::string target = destination.path.string();
    struct stat status {};
    if (stat(target.c_str(), &status) != 0) {
        if (errno != ENOENT) {
            return cannot(path, std::strerror(errno));
        }
        // A new file: its folder must be there and take it.
        const std::filesystem::path parent = destination.path.parent_path();
        const std::string folder = parent.empty() ? std::string(".") : parent.string();
        struct stat folder_status {};
        if (stat(folder.c_str(), &folder_status) != 0) {
            return cannot(path, std::strerror(errno));
        }
        if (!S_ISDIR(folder_status.st_mode)) {
            return cannot(path, std::strerror(ENOTDIR));
        }
        if (access(folder.c_str(), W_OK | X_OK) != 0) {
            return cannot(path, std::strerror(errno));
        }
        return std::nullopt;
    }
    if (S_ISDIR(status.st_mode)) {
        return cannot(path, edition().messages.keys_in_folder);
    }
    if (S_ISFIFO(status.st_mode) ||
        (S_ISCHR(status.st_mode) && (is_terminal(status) || is_null_device(status)))) {
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) {
        return cannot(path, edition().messages.keys_in_device);
    }
    if (!is_keys_file(path, keys_file)) {
        if (!destination.path.filename().string().ends_with(script_ending)) {
            return cannot(path, edition().messages.keys_in_no_script_file);
        }
        if (!holds_a_script(target)) {
            return cannot(path, edition().messages.keys_in_other_file);
        }
    }
    if (const int refusal = replacing_error(target); refusal != 0) {
        return cannot(path, std::strerror(refusal));
    }
    return std::nullopt;
}

std::optional<std::string> save_keys(const std::string& path, const std::string& script) {
    OutputFile file;
    std::string error;
    // One line end closes the script's line, as an editor would leave it; --keys-file drops it.
    const std::string text = script + "\n";
    if (!file.open(path, error) || (file.write(text.data(), text.size()), !file.commit(error))) {
        return fill(edition().messages.keys_not_saved, {error});
    }
    return std::nullopt;
}
