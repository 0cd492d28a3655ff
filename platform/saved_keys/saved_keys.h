// --save-keys FILE: the way a run took, saved as a key script when the program ends, for
// --keys-file and the render tool. The file is written as the render tool writes its outputs
// (under a temporary name beside it, put in place once whole), and what it would replace is
// checked before the window opens, following links as the writer does: a folder that can take
// a new file; a file that the run's own --keys-file reads, or whose name ends in ".keys" and that
// holds a key script already; a terminal, a pipe, the null device, or one of the program's own
// open descriptors (/dev/stdout, /dev/fd/3, "-" for standard output), written as they stand. A
// folder, any other device, any other file, or a file the writer could not replace (one the user
// may not write, another's in a folder that keeps each user's files), is refused, so that a slip
// of the hand cannot overwrite a picture or a document with keys, nor lose the keys at the end.
#pragma once

#include <optional>
#include <string>

// What is wrong with saving the keys at `path`, as one line; nothing when it can be done.
// `keys_file` is the run's own --keys-file, if any, which may be replaced.
std::optional<std::string> saved_keys_problem(const std::string& path,
                                              const std::optional<std::string>& keys_file = {});

// Writes the script; what went wrong, as one line, when it could not be written.
std::optional<std::string> save_keys(const std::string& path, const std::string& script);
