// Standard input, output and error as the program may find them.
#pragma once

// Points each of the descriptors 0, 1 and 2 that is closed at /dev/null. A launcher may start the
// program with some of them closed; the first file or socket opened would then take that number,
// and messages meant for standard error (the sound library's, the Break report) would be written
// into it. Call it first, before anything opens a file.
void open_closed_standard_streams();
