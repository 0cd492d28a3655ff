// The files a render run is to write, checked before it starts: no two outputs may write one
// file, through whatever links, and none may write the file the key script is read from.
#pragma once

#include "platform/render/render_request.h"
#include "platform/script/key_script.h"

#include <optional>
#include <string>

// Says, in one line, which two outputs would write the same file, or which would write the file
// the key script came from. The null device takes any number of outputs; any other file, device,
// pipe or descriptor takes one. The {SHOT} files go into `shot_directory`.
std::optional<std::string> same_file_problem(const RenderRequest& request, const KeyScript& script,
                                             const std::string& shot_directory);
