#include "platform/saved_keys/saved_keys.h"

#include "platform/output_files/output_file.h"
#include "platform/script/key_script.h"
#include "platform/script_options/script_options.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A saved script is a few kilobytes; a file far larger holds something else.
constexpr std::size_t longest_replaced_script = 1 << 20;

std::string cannot(const std::string& path, const std::string& why) {
    return "cannot save the keys in \"" + path + "\": " + why;
}

} // namespace

std::optional<std::string> saved_keys_problem(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        if (errno != ENOENT) {
            return cannot(path, std::strerror(errno));
        }
        // A new file: its folder must be there and take it. A link that leads nowhere yet
        // makes the file where it leads.
        std::error_code ignored;
        std::filesystem::path target = path;
        if (std::filesystem::is_symlink(target, ignored)) {
            const auto leads_to = std::filesystem::read_symlink(target, ignored);
            target = leads_to.is_absolute() ? leads_to : target.parent_path() / leads_to;
        }
        const std::string folder =
            target.parent_path().empty() ? std::string(".") : target.parent_path().string();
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
        return cannot(path, "it is a folder");
    }
    // A terminal, a pipe, /dev/null or /dev/stdout takes the script as it stands.
    if (S_ISCHR(status.st_mode) || S_ISFIFO(status.st_mode)) {
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) {
        return cannot(path, "it is a device or a socket, not a file");
    }
    std::string problem;
    const std::optional<std::string> held =
        read_script_file(path, longest_replaced_script, problem);
    if (!held || std::holds_alternative<ScriptError>(parse_script(*held))) {
        return cannot(path, "it holds something other than a key script, which stays as it is");
    }
    if (access(path.c_str(), W_OK) != 0) {
        return cannot(path, std::strerror(errno));
    }
    return std::nullopt;
}

std::optional<std::string> save_keys(const std::string& path, const std::string& script) {
    OutputFile file;
    std::string error;
    // One line end closes the script's line, as an editor would leave it; --keys-file drops it.
    const std::string text = script + "\n";
    if (!file.open(path, error) || (file.write(text.data(), text.size()), !file.commit(error))) {
        return "cannot save the keys: " + error;
    }
    return std::nullopt;
}
