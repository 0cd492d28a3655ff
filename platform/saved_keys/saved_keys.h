// --save-keys FILE: the way a run took, saved as a key script when the program ends, for
// --keys-file and the render tool. The file is written as the render tool writes its outputs
// (under a temporary name beside it, renamed into place), and what it would replace is checked
// before the window opens: a folder that can take the file, or a file that holds a key script
// already (the run's own --keys-file among them), a terminal or a pipe. A folder, a disc or any
// other device, or a file that holds something else, is refused, so that a slip of the hand
// cannot overwrite a picture or a document with keys.
#pragma once

#include <optional>
#include <string>

// What is wrong with saving the keys at `path`, as one line; nothing when it can be done.
std::optional<std::string> saved_keys_problem(const std::string& path);

// Writes the script; what went wrong, as one line, when it could not be written.
std::optional<std::string> save_keys(const std::string& path, const std::string& script);
