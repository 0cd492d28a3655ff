// Where the path of an output leads, and which file that is. Output files (output_file.h) are
// written where output_destination() says; two outputs write the same file when their
// output_identity() agree, whatever links, "..", "." or repeated slashes lead there.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>

// The name that stands for standard output, as a shell's tools take it.
inline constexpr const char* standard_output_name = "-";

// Each link followed, whether or not the file at its end is there yet (a link to a file still to
// be made leads to that file). Stops at the name of one of the program's own open descriptors
// (/dev/stdout, /dev/fd/3, /proc/self/fd/1, and "-" for standard output), which is written
// through that descriptor.
struct OutputDestination {
    std::filesystem::path path;
    std::optional<int> descriptor;
    int error = 0; // ELOOP: too many links
};
OutputDestination output_destination(const std::string& path);

// What would stop this user from replacing the plain file `target` (a destination's path) by
// another put in its place, as an error number: EACCES when the user may not write it, EPERM in
// a folder that keeps others' files (the sticky bit) when it is another's, EBUSY when something
// is mounted on it; 0 when nothing would.
int replacing_error(const std::string& target);

// A file as the outputs see it: the device and inode of the file there, or, for one not there
// yet, those of the folder it goes in (its links and ".." resolved) and its name there. A path
// that cannot be resolved so (a folder not there) is known by its tidied absolute form.
struct OutputIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    std::string name;
    bool plain_file = false;     // a plain file that is there: one that can be read as well
    bool takes_anything = false; // the null device, which any number of outputs may write

    bool operator==(const OutputIdentity& other) const {
        return device == other.device && inode == other.inode && name == other.name;
    }
};
OutputIdentity output_identity(const std::string& path);
