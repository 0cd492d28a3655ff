#include "platform/render/output_file.h"
#include "platform/render/temporary_files.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string reason(int error_number) {
    return std::strerror(error_number);
}

// The mode a new file gets from fopen: 0666 less the umask.
mode_t new_file_mode() {
    // The umask can be read only by setting it, so it is put back at once; 022 gives mode 0644.
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// The descriptor that a path names when it is one of the program's own open descriptors
// (/dev/stdout, /dev/fd/3, /proc/self/fd/1): such a path is written through the descriptor, at
// its place and in its mode, as a shell's ">>" asks, never by replacing the file behind it.
std::optional<int> descriptor_named(const fs::path& path) {
    const std::string text = path.lexically_normal().string();
    for (const auto& [name, descriptor] :
         {std::pair{"/dev/stdin", 0}, std::pair{"/dev/stdout", 1}, std::pair{"/dev/stderr", 2}}) {
        if (text == name) {
            return descriptor;
        }
    }
    for (const std::string& folder :
         {std::string("/dev/fd/"), std::string("/proc/self/fd/"),
          std::string("/proc/thread-self/fd/"), "/proc/" + std::to_string(getpid()) + "/fd/"}) {
        if (!text.starts_with(folder)) {
            continue;
        }
        const std::string number = text.substr(folder.size());
        if (number.empty() || number.size() > 9 ||
            number.find_first_not_of("0123456789") != std::string::npos) {
            return std::nullopt;
        }
        return std::stoi(number);
    }
    return std::nullopt;
}

// Where a path leads: each link followed, whether or not the file at its end is there yet (a
// link to a file still to be made leads to that file). Stops at a descriptor's name.
struct Destination {
    fs::path path;
    std::optional<int> descriptor;
    int error = 0; // too many links
};

Destination follow_links(const std::string& start) {
    fs::path path = start;
    for (int links = 0; links <= 40; ++links) {
        if (std::optional<int> descriptor = descriptor_named(fs::absolute(path))) {
            return {path, descriptor};
        }
        struct stat status {};
        if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return {path, std::nullopt};
        }
        std::error_code error;
        const fs::path target = fs::read_symlink(path, error);
        if (error) {
            return {path, std::nullopt};
        }
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return {start, std::nullopt, ELOOP};
}

} // namespace

OutputFile::~OutputFile() {
    abandon();
}

bool OutputFile::open(const std::string& path, std::string& error) {
    abandon();
    m_path = path;
    m_failure.clear();
    const Destination destination = follow_links(path);
    if (destination.error != 0) {
        error = path + ": cannot create it: " + reason(destination.error);
        return false;
    }
    if (destination.descriptor) {
        const int copy = fcntl(*destination.descriptor, F_DUPFD_CLOEXEC, 3);
        m_file = copy < 0 ? nullptr : fdopen(copy, "wb");
        if (m_file == nullptr) {
            error = path + ": cannot open it: " + reason(errno);
            if (copy >= 0) {
                close(copy);
            }
            return false;
        }
        return true;
    }
    // The file a link leads to is replaced, and the link stays.
    const std::string target = destination.path.string();
    struct stat status {};
    const bool exists = stat(target.c_str(), &status) == 0;
    if (exists && S_ISDIR(status.st_mode)) {
        error = path + ": cannot create it: " + reason(EISDIR);
        return false;
    }
    if (exists && !S_ISREG(status.st_mode)) {
        m_target = target;
        m_file = std::fopen(target.c_str(), "wb");
        if (m_file == nullptr) {
            error = path + ": cannot open it: " + reason(errno);
            return false;
        }
        return true;
    }
    const fs::path folder = fs::path(target).parent_path();
    std::string name =
        (folder.empty() ? fs::path(".") : folder) /
        std::string(".").append(fs::path(target).filename().string()).append(".XXXXXX");
    const int descriptor = make_temporary_file(name.data());
    if (descriptor < 0) {
        error = path + ": cannot create it: " + reason(errno);
        return false;
    }
    fchmod(descriptor, exists ? status.st_mode & 07777 : new_file_mode());
    m_file = fdopen(descriptor, "wb");
    if (m_file == nullptr) {
        error = path + ": cannot create it: " + reason(errno);
        close(descriptor);
        unlink(name.c_str());
        forget_temporary_file(name.c_str());
        return false;
    }
    m_temporary_path = name;
    // Renamed over the target, not over a link to it.
    m_target = target;
    return true;
}

bool OutputFile::write(const void* bytes, std::size_t size) {
    if (m_file == nullptr || failed()) {
        return false;
    }
    if (size > 0 && std::fwrite(bytes, 1, size, m_file) != size) {
        fail("cannot write it: " + reason(errno));
        return false;
    }
    return true;
}

void OutputFile::fail(const std::string& why) {
    // Later failures often follow from the first, so that one is kept.
    if (m_failure.empty()) {
        m_failure = why;
    }
}

bool OutputFile::commit(std::string& error) {
    if (m_file == nullptr) {
        error = m_path + ": not open";
        return false;
    }
    if (!failed() && std::fflush(m_file) != 0) {
        fail("cannot write it: " + reason(errno));
    }
    std::FILE* file = m_file;
    m_file = nullptr;
    if (std::fclose(file) != 0) {
        fail("cannot write it: " + reason(errno));
    }
    if (!failed() && !m_temporary_path.empty() &&
        std::rename(m_temporary_path.c_str(), m_target.c_str()) != 0) {
        fail("cannot put it in place: " + reason(errno));
    }
    if (!failed() && !m_temporary_path.empty()) {
        forget_temporary_file(m_temporary_path.c_str());
    }
    if (failed()) {
        error = m_path + ": " + m_failure;
        abandon();
        return false;
    }
    m_temporary_path.clear();
    return true;
}

// Does nothing after a successful commit, which leaves no stream and no temporary path.
void OutputFile::abandon() {
    if (m_file != nullptr) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    if (!m_temporary_path.empty()) {
        unlink(m_temporary_path.c_str());
        forget_temporary_file(m_temporary_path.c_str());
        m_temporary_path.clear();
    }
}
