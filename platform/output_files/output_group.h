// Output files that appear all together or none of them: the outputs of one render run. Each
// file joins the group as it is opened (OutputFile::open) and, once complete, waits under its
// temporary name; put_in_place() then renames them all into place. When one of them fails, the
// others are given up: their temporary files are removed and the files already there stay. A file
// written as it stands (a device, a pipe, a descriptor) cannot wait: what it was given is there.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class OutputGroup {
  public:
    OutputGroup() = default;
    OutputGroup(const OutputGroup&) = delete;
    OutputGroup& operator=(const OutputGroup&) = delete;
    // Whatever was not put in place is given up.
    ~OutputGroup();

    // Every file of the group is complete: renames them into place. False, with `error` set,
    // when one cannot be; then that one and the rest are given up (the ones before it stand).
    bool put_in_place(std::string& error);

    // What giving the group up leaves: the paths (as messages show them) of the files that were
    // not written and of those written as they stand that hold only part of what they should.
    // The files that failed themselves are in neither list: their own error names them.
    struct Left {
        std::vector<std::string> not_written;
        std::vector<std::string> incomplete;
    };
    // Removes every temporary file of the group.
    Left give_up();

  private:
    friend class OutputFile;
    enum class State { open, complete, failed, placed, given_up };
    struct Member {
        std::string shown_path;
        std::string temporary_path; // empty for a file written as it stands
        std::string target;
        State state = State::open;
        bool begun = false;          // written as it stands, and given bytes
        bool owns_temporary = false; // complete: the group renames or removes it
    };

    // OutputFile's side: a file joins when it is opened, and is handed over once complete.
    std::size_t join(const std::string& shown_path, const std::string& temporary_path,
                     const std::string& target);
    void note_begun(std::size_t member) { m_members[member].begun = true; }
    void note_complete(std::size_t member) {
        m_members[member].state = State::complete;
        m_members[member].owns_temporary = !m_members[member].temporary_path.empty();
    }
    void note_failed(std::size_t member) { m_members[member].state = State::failed; }

    std::vector<Member> m_members;
};
