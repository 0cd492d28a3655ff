#include "platform/output_files/output_destination.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The descriptor that a path names when it is one of the program's own open descriptors: such a
// path is written through the descriptor, at its place and in its mode, as a shell's ">>" asks,
// never by replacing the file behind it.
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

// The null device takes what any number of writers give it, and gives nothing back.
bool is_null_device(const struct stat& status) {
    struct stat null_device {};
    return S_ISCHR(status.st_mode) && stat("/dev/null", &null_device) == 0 &&
           status.st_rdev == null_device.st_rdev;
}

OutputIdentity identity_of(const struct stat& status) {
    OutputIdentity identity;
    identity.device = status.st_dev;
    identity.inode = status.st_ino;
    identity.plain_file = S_ISREG(status.st_mode);
    identity.takes_anything = is_null_device(status);
    return identity;
}

OutputIdentity by_name(const fs::path& path) {
    std::error_code ignored;
    OutputIdentity identity;
    identity.name = fs::absolute(path, ignored).lexically_normal().string();
    return identity;
}

// The mount a file is on: different for a file mounted over a name of its folder, even one from
// the same file system.
std::optional<std::uint64_t> mount_of(const std::string& path) {
    struct statx status {};
    if (statx(AT_FDCWD, path.c_str(), 0, STATX_MNT_ID, &status) != 0 ||
        (status.stx_mask & STATX_MNT_ID) == 0) {
        return std::nullopt;
    }
    return status.stx_mnt_id;
}

} // namespace

OutputDestination output_destination(const std::string& start) {
    if (start == standard_output_name) {
        return {start, STDOUT_FILENO};
    }
    fs::path path = start;
    for (int links = 0; links <= 40; ++links) {
        std::error_code ignored;
        if (std::optional<int> descriptor = descriptor_named(fs::absolute(path, ignored))) {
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

OutputIdentity output_identity(const std::string& path) {
    const OutputDestination destination = output_destination(path);
    if (destination.error != 0) {
        return by_name(path);
    }
    struct stat status {};
    if (destination.descriptor) {
        if (fstat(*destination.descriptor, &status) != 0) {
            return by_name(destination.path);
        }
        return identity_of(status);
    }
    if (stat(destination.path.c_str(), &status) == 0) {
        return identity_of(status);
    }
    // Not there yet: the folder it is to go in, with every link and ".." of its path resolved.
    const fs::path folder = destination.path.parent_path();
    char resolved[PATH_MAX];
    if (realpath(folder.empty() ? "." : folder.c_str(), resolved) == nullptr ||
        stat(resolved, &status) != 0) {
        return by_name(destination.path);
    }
    OutputIdentity identity;
    identity.device = status.st_dev;
    identity.inode = status.st_ino;
    identity.name = destination.path.filename().string();
    return identity;
}

int replacing_error(const std::string& target) {
    if (faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
        return errno;
    }
    const fs::path parent = fs::path(target).parent_path();
    const std::string folder = parent.empty() ? std::string(".") : parent.string();
    struct stat file {};
    struct stat place {};
    if (stat(target.c_str(), &file) != 0 || stat(folder.c_str(), &place) != 0) {
        return errno;
    }
    const uid_t user = geteuid();
    if ((place.st_mode & S_ISVTX) != 0 && user != 0 && file.st_uid != user &&
        place.st_uid != user) {
        return EPERM;
    }
    const std::optional<std::uint64_t> file_mount = mount_of(target);
    const std::optional<std::uint64_t> folder_mount = mount_of(folder);
    if (file.st_dev != place.st_dev || (file_mount && folder_mount && file_mount != folder_mount)) {
        return EBUSY;
    }
    return 0;
}
