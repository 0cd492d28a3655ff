// The text grid as a text file: 30 lines of the characters (UTF-8, a blank where nothing was
// printed), a line "--", then 30 lines of the colours they were printed in as hexadecimal
// digits (0 where nothing was printed).
#pragma once

#include "platform/headless/headless.h"
#include "platform/output_files/output_file.h"

#include <string>

std::string text_dump(const Snapshot& snapshot);

// false, with `error` set, when the file cannot be written.
// The same into a file opened already, which it commits.
bool write_text_dump(OutputFile& file, const Snapshot& snapshot, std::string& error);
