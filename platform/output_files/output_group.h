// Output files that appear all together or none of them: the outputs of one render run. Each
// file joins the group as it is opened (OutputFile::open) and, once complete, waits under its
// temporary name; put_in_place() then puts them all in place. When one of them fails, the others
// are given up: their temporary files are removed and the files already there stay. A file
// written as it stands (a device, a pipe, a descriptor) cannot wait: what it was given is there.
//
// Putting them in place can be undone until the last is in place: each complete file changes
// places with the file it replaces (which then waits under the temporary name), or takes a name
// still free. When one cannot, those before it are changed back, and every old file is as it was.
// Only then are the old files removed. The signals that stop the program are held meanwhile
// (temporary_files.h), so a run stopped then ends with all of its outputs in place.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class OutputGroup {
  public:
    // How a file is moved to a name in the same folder: renameat2()'s flags RENAME_EXCHANGE or
    // RENAME_NOREPLACE (or 0, a plain rename), its result and errno as it sets them.
    using Move = int (*)(const char* from, const char* to, unsigned flags);

    // `move` is the system's own; a test may put a failing one in its place.
    explicit OutputGroup(Move move = nullptr);
    OutputGroup(const OutputGroup&) = delete;
    OutputGroup& operator=(const OutputGroup&) = delete;
    // Whatever was not put in place is given up.
    ~OutputGroup();

    // Every file of the group is complete: puts them all in place. False, with `error` set, when
    // one cannot be; then every one is given up, and what was there before is there again (save
    // one that could not be changed back, which give_up() names as in place).
    bool put_in_place(std::string& error);

    // What giving the group up leaves: the paths (as messages show them) of the files that were
    // not written, of those written as they stand that hold only part of what they should, and
    // of those in place though another failed. The files that failed themselves are in no list:
    // their own error names them.
    struct Left {
        std::vector<std::string> not_written;
        std::vector<std::string> incomplete;
        std::vector<std::string> in_place;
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
        bool exchanged = false;      // in place, the old file under the temporary name
        bool kept = false;           // in place, though the group was given up
        bool for_good = false;       // put in place by a plain rename, which cannot be undone
    };

    bool move(const Member& member, unsigned flags) const;
    // Moves a complete member's file to its name, changing places with a file already there.
    bool take_place(Member& member) const;
    // Takes back what put_in_place() did to the members before `failed`.
    void undo(std::size_t failed);

    // OutputFile's side: a file joins when it is opened, and is handed over once complete.
    std::size_t join(const std::string& shown_path, const std::string& temporary_path,
                     const std::string& target);
    void note_begun(std::size_t member) { m_members[member].begun = true; }
    void note_complete(std::size_t member) {
        m_members[member].state = State::complete;
        m_members[member].owns_temporary = !m_members[member].temporary_path.empty();
    }
    void note_failed(std::size_t member) { m_members[member].state = State::failed; }

    Move m_move;
    std::vector<Member> m_members;
};
