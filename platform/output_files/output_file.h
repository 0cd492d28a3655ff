// An output file that appears whole or not at all. It is written under a temporary name in the
// same folder and renamed into place once complete, so a write that fails half-way (a full disc,
// a file size limit) leaves the file that was there before as it was, and no part of the new one.
// A path that names something other than a plain file (a device, a pipe) is written directly, and
// one that names an open descriptor of the program (/dev/stdout, /dev/fd/3) through that
// descriptor, at its place and in its mode: what is written there cannot be taken back. A link
// stays, and the file it leads to is written, whether or not that file is there yet
// (output_destination.h).
//
// Use: open(), write() (or file() for a library that writes through a FILE), then commit(); an
// error is "PATH: REASON" with the path as a message shows it (message_text.h). Several files
// that belong together join an OutputGroup when they are opened (output_group.h): commit() then
// completes a file, and the group puts them all in place together, or none of them.
#pragma once

#include <cstdio>
#include <string>

class OutputGroup;

class OutputFile {
  public:
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    // Without commit(), nothing is put in place and the temporary file is removed.
    ~OutputFile();

    // False, with `error` set to "PATH: cannot create it: REASON", when it cannot be begun. The
    // group, if any, must outlive the file.
    bool open(const std::string& path, std::string& error, OutputGroup* group = nullptr);
    std::FILE* file() const { return m_file; }
    // Written as it stands (a device, a pipe, a descriptor), not under a temporary name.
    bool direct() const { return m_file != nullptr && m_temporary_path.empty(); }

    // Writes the bytes; false once anything failed (the error is kept for commit()).
    bool write(const void* bytes, std::size_t size);
    // Notes a failure met while writing, for commit() to report, as "PATH: REASON".
    void fail(const std::string& reason);
    bool failed() const { return !m_failure.empty(); }

    // Completes the file and puts it in place, or in a group leaves that to the group; false,
    // with `error` set, when anything failed, and then nothing is put in place.
    bool commit(std::string& error);
    // Gives the file up: the temporary file is removed, what was at the path stays.
    void abandon();

  private:
    bool begin(const std::string& path, std::string& error);
    bool complete();

    std::string m_shown_path;     // the path as messages show it
    std::string m_target;         // the file to replace: the path, or the file a link points to
    std::string m_temporary_path; // empty when the path is written directly
    std::FILE* m_file = nullptr;
    std::string m_failure;
    OutputGroup* m_group = nullptr;
    std::size_t m_member = 0; // its place in the group
};
