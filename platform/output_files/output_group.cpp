#include "platform/output_files/output_group.h"
#include "platform/output_files/temporary_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

OutputGroup::~OutputGroup() {
    give_up();
}

std::size_t OutputGroup::join(const std::string& shown_path, const std::string& temporary_path,
                              const std::string& target) {
    m_members.push_back({shown_path, temporary_path, target});
    return m_members.size() - 1;
}

bool OutputGroup::put_in_place(std::string& error) {
    for (Member& member : m_members) {
        if (member.state != State::complete) {
            continue;
        }
        if (member.owns_temporary &&
            std::rename(member.temporary_path.c_str(), member.target.c_str()) != 0) {
            error = member.shown_path + ": cannot put it in place: " + std::strerror(errno);
            member.state = State::failed;
            return false;
        }
        if (member.owns_temporary) {
            forget_temporary_file(member.temporary_path.c_str());
            member.owns_temporary = false;
        }
        member.state = State::placed;
    }
    return true;
}

OutputGroup::Left OutputGroup::give_up() {
    Left left;
    for (Member& member : m_members) {
        if (member.owns_temporary) {
            unlink(member.temporary_path.c_str());
            forget_temporary_file(member.temporary_path.c_str());
            member.owns_temporary = false;
        }
        const bool as_it_stands = member.temporary_path.empty();
        switch (member.state) {
        case State::placed:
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
