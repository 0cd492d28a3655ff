// Standard input, output and error as the program may find them.
#pragma once

// Points each of the descriptors 0, 1 and 2 that is closed at /dev/null, open for reading only. A
// launcher may start the program with some of them closed; the first file or socket opened would
// then take that number, and messages meant for standard error (the sound library's, the Break
// report) would be written into it. A write to one of them still fails (EBADF), so that output
// meant for a closed stream (--help, an output named /dev/stdout) is reported as not written.
// Call it first, before anything opens a file.
void open_closed_standard_streams();

// A write to a pipe whose reader has gone ("TOOL --help | true", "--gif /dev/stdout | head")
// fails with EPIPE from now on, which the program reports as a write error, instead of ending it
// by SIGPIPE without a word and with its temporary files left behind.
void report_closed_pipes_as_write_errors();
