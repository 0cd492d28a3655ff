/*
 * Puts a set of finished files in place together, or takes back the earlier moves when one fails.
 * Members are registered with join(), and put_in_place() then moves those marked complete, in
 * joining order. Swapping a new file with the old one, instead of overwriting it, keeps the old
 * one under the temporary name, so undo() can swap them back. give_up() removes the temporary
 * files still owned and sorts out what became of the members; the destructor runs it too.
 */
#include "platform/output_files/output_group.h"
#include "platform/output_files/temporary_files.h"
#include "text/edition.h"
#include "text/messages.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int system_move(const char* from, const char* to, unsigned flags) {
    return renameat2(AT_FDCWD, from, AT_FDCWD, to, flags);
}

} // namespace

// A replacement for system_move must also return 0 on success and set errno on failure, since
// take_place() and put_in_place() choose their next step by errno.
OutputGroup::OutputGroup(Move move) : m_move(move != nullptr ? move : system_move) {}

OutputGroup::~OutputGroup() {
    give_up();
}

std::size_t OutputGroup::join(const std::string& shown_path, const std::string& temporary_path,
                              const std::string& target) {
    m_members.push_back({shown_path, temporary_path, target});
    // The index is the member's handle in OutputFile, so members must keep their positions.
    return m_members.size() - 1;
}

bool OutputGroup::move(const Member& member, unsigned flags) const {
    return m_move(member.temporary_path.c_str(), member.target.c_str(), flags) == 0;
}

bool OutputGroup::take_place(Member& member) const {
    struct stat status {};
    // lstat, because a rename acts on the name itself and not on what a link there leads to.
    member.exchanged = lstat(member.target.c_str(), &status) == 0;
    // Another program may make or remove the file between the look and the move (two builds
    // writing one picture): the move's answer then says which way to try again.
    for (int tries = 0; tries < 4; ++tries) {
        if (move(member, member.exchanged ? RENAME_EXCHANGE : RENAME_NOREPLACE)) {
            return true;
        }
        const bool made_meanwhile = errno == EEXIST && !member.exchanged;
        const bool removed_meanwhile = errno == ENOENT && member.exchanged;
        if (!made_meanwhile && !removed_meanwhile) {
            return false;
        }
        // For example, a target absent at the look but made before the move gives EEXIST, so the
        // next try exchanges; ENOENT on an exchange turns it back to a plain placing.
        member.exchanged = made_meanwhile;
    }
    return false;
}

bool OutputGroup::put_in_place(std::string& error) {
    // Lives until the function returns, so it spans the moves, any undo() and the removal of old
    // files.
    const StoppingSignalsHeld held;
    for (std::size_t at = 0; at < m_members.size(); ++at) {
        Member& member = m_members[at];
        if (member.state != State::complete) {
            continue;
        }
        if (member.owns_temporary) {
            bool moved = take_place(member);
            if (!moved && errno == EINVAL) {
                // A file system that cannot change two names' places: a plain rename, for good.
                member.exchanged = false;
                member.for_good = true;
                moved = move(member, 0);
            }
            if (!moved) {
                error = member.shown_path + ": " +
                        fill(edition().messages.output_cannot_put_in_place, {std::strerror(errno)});
                // Nothing was swapped for this member, so its temporary name still holds the new
                // file. The message is built first because undo() can change errno.
                member.exchanged = false;
                undo(at);
                member.state = State::failed;
                return false;
            }
        }
        member.state = State::placed;
    }
    // All are in place: the old files go.
    for (Member& member : m_members) {
        if (member.state == State::placed && member.owns_temporary) {
            if (member.exchanged) {
                // After an exchange the temporary name holds the old file; after a plain move that
                // name is already gone.
                unlink(member.temporary_path.c_str());
            }
            forget_temporary_file(member.temporary_path.c_str());
            member.owns_temporary = false;
        }
    }
    return true;
}

void OutputGroup::undo(std::size_t failed) {
    // Backwards from the member before the failed one: with failed = 2 it visits 1, then 0, and
    // with 0 none.
    for (std::size_t at = failed; at-- > 0;) {
        Member& member = m_members[at];
        if (member.state != State::placed || !member.owns_temporary) {
            continue;
        }
        // Changed back, the new file waits under the temporary name again; a new name is freed.
        const bool undone = member.for_good ? false
                            : member.exchanged
                                ? move(member, RENAME_EXCHANGE)
                                : m_move(member.target.c_str(), member.temporary_path.c_str(),
                                         RENAME_NOREPLACE) == 0;
        if (undone) {
            member.state = State::complete;
        } else {
            // In place to stay; the old file, if any, goes.
            if (member.exchanged) {
                unlink(member.temporary_path.c_str());
            }
            forget_temporary_file(member.temporary_path.c_str());
            member.owns_temporary = false;
            member.kept = true;
        }
    }
}

OutputGroup::Left OutputGroup::give_up() {
    Left left;
    for (Member& member : m_members) {
        if (member.owns_temporary) {
            unlink(member.temporary_path.c_str());
            forget_temporary_file(member.temporary_path.c_str());
            member.owns_temporary = false;
        }
        // The path stays set after ownership ends, so it still tells the two kinds of member
        // apart.
        const bool as_it_stands = member.temporary_path.empty();
        switch (member.state) {
        case State::placed:
            if (member.kept) {
                left.in_place.push_back(member.shown_path);
            }
            // Goes on to the next member, leaving this state as it is.
            continue;
        case State::failed:
        case State::given_up:
            continue;
        case State::complete:
            // One written as it stands is whole; one under a temporary name is gone now.
            if (!as_it_stands) {
                left.not_written.push_back(member.shown_path);
            }
            break;
        case State::open:
            (as_it_stands && member.begun ? left.incomplete : left.not_written)
                .push_back(member.shown_path);
            break;
        }
        member.state = State::given_up;
    }
    return left;
}
