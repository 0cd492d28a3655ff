#include "platform/output_files/output_file.h"
#include "platform/common/message_text.h"
#include "platform/output_files/output_destination.h"
#include "platform/output_files/output_group.h"
#include "platform/output_files/temporary_files.h"
#include "text/edition.h"
#include "text/messages.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// What an output is written under until it is complete, in the folder it goes in.
constexpr const char* temporary_name = ".solvardo-XXXXXX";

// The edition's message (each after "PATH: ") with the system's reason.
std::string because(const char* MessageTexts::*message, int error_number) {
    return fill(edition().messages.*message, {std::strerror(error_number)});
}

// The mode a new file gets from fopen: 0666 less the umask.
mode_t new_file_mode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

} // namespace

OutputFile::~OutputFile() {
    abandon();
}

bool OutputFile::open(const std::string& path, std::string& error, OutputGroup* group) {
    abandon();
    m_shown_path = shown_text(path);
    m_failure.clear();
    m_target.clear();
    m_group = nullptr;
    if (!begin(path, error)) {
        return false;
    }
    if (group != nullptr) {
        m_group = group;
        m_member = group->join(m_shown_path, m_temporary_path, m_target);
    }
    return true;
}

bool OutputFile::begin(const std::string& path, std::string& error) {
    const OutputDestination destination = output_destination(path);
    if (destination.error != 0) {
        error =
            m_shown_path + ": " + because(&MessageTexts::output_cannot_create, destination.error);
        return false;
    }
    if (destination.descriptor) {
        // Open for reading only: a standard stream closed when the program started is such a
        // descriptor (standard_streams.h), and what is written to it would go nowhere.
        const int flags = fcntl(*destination.descriptor, F_GETFL);
        if (flags != -1 && (flags & O_ACCMODE) == O_RDONLY) {
            error = m_shown_path + ": " + because(&MessageTexts::output_cannot_write, EBADF);
            return false;
        }
        const int copy = fcntl(*destination.descriptor, F_DUPFD_CLOEXEC, 3);
        m_file = copy < 0 ? nullptr : fdopen(copy, "wb");
        if (m_file == nullptr) {
            error = m_shown_path + ": " + because(&MessageTexts::output_cannot_open, errno);
            if (copy >= 0) {
                close(copy);
            }
            return false;
        }
        return true;
    }
    // The file a link leads to is replaced, and the link stays.
    const std::string target = destination.path.string();
    struct stat status {};
    const bool exists = stat(target.c_str(), &status) == 0;
    if (exists && S_ISDIR(status.st_mode)) {
        error = m_shown_path + ": " + because(&MessageTexts::output_cannot_create, EISDIR);
        return false;
    }
    if (exists && !S_ISREG(status.st_mode)) {
        m_target = target;
        m_file = std::fopen(target.c_str(), "wb");
        if (m_file == nullptr) {
            error = m_shown_path + ": " + because(&MessageTexts::output_cannot_open, errno);
            return false;
        }
        return true;
    }
    // What would refuse the file its place at the end is refused now, before anything is done.
    if (const int refusal = exists ? replacing_error(target) : 0; refusal != 0) {
        error = m_shown_path + ": " + because(&MessageTexts::output_cannot_replace, refusal);
        return false;
    }
    // A short name of the tool's own fits beside any name the file system takes.
    const fs::path folder = fs::path(target).parent_path();
    std::string name = ((folder.empty() ? fs::path(".") : folder) / temporary_name).string();
    const int descriptor = make_temporary_file(name.data());
    if (descriptor < 0) {
        error = m_shown_path + ": " + because(&MessageTexts::output_cannot_create, errno);
        return false;
    }
    if (exists) {
        // The file keeps its owner where the user may give it that, and its mode, as a plain
        // write leaves them (a change of owner clears the set-user and set-group bits).
        if (status.st_uid != geteuid() || status.st_gid != getegid()) {
            [[maybe_unused]] const int kept = fchown(descriptor, status.st_uid, status.st_gid);
        }
        fchmod(descriptor, status.st_mode & 07777);
    } else {
        fchmod(descriptor, new_file_mode());
    }
    m_file = fdopen(descriptor, "wb");
    if (m_file == nullptr) {
        error = m_shown_path + ": " + because(&MessageTexts::output_cannot_create, errno);
        close(descriptor);
        unlink(name.c_str());
        forget_temporary_file(name.c_str());
        return false;
    }
    m_temporary_path = name;
    // Renamed over the target, not over a link to it.
    m_target = target;
    return true;
}

bool OutputFile::write(const void* bytes, std::size_t size) {
    if (m_file == nullptr || failed()) {
        return false;
    }
    if (size > 0 && m_group != nullptr && m_temporary_path.empty()) {
        m_group->note_begun(m_member);
    }
    if (size > 0 && std::fwrite(bytes, 1, size, m_file) != size) {
        fail(because(&MessageTexts::output_cannot_write, errno));
        return false;
    }
    return true;
}

void OutputFile::fail(const std::string& why) {
    if (m_failure.empty()) {
        m_failure = why;
    }
}

// Flushes and closes the file; false once anything failed.
bool OutputFile::complete() {
    if (!failed() && std::fflush(m_file) != 0) {
        fail(because(&MessageTexts::output_cannot_write, errno));
    }
    std::FILE* file = m_file;
    m_file = nullptr;
    if (std::fclose(file) != 0) {
        fail(because(&MessageTexts::output_cannot_write, errno));
    }
    return !failed();
}

bool OutputFile::commit(std::string& error) {
    if (m_file == nullptr) {
        error = m_shown_path + ": " + edition().messages.output_not_open;
        return false;
    }
    if (complete() && m_group != nullptr) {
        // The group renames it, or removes it, from now on.
        m_group->note_complete(m_member);
        m_temporary_path.clear();
        return true;
    }
    if (!failed() && !m_temporary_path.empty() &&
        std::rename(m_temporary_path.c_str(), m_target.c_str()) != 0) {
        fail(because(&MessageTexts::output_cannot_put_in_place, errno));
    }
    if (!failed() && !m_temporary_path.empty()) {
        forget_temporary_file(m_temporary_path.c_str());
    }
    if (failed()) {
        error = m_shown_path + ": " + m_failure;
        if (m_group != nullptr) {
            m_group->note_failed(m_member);
        }
        abandon();
        return false;
    }
    m_temporary_path.clear();
    return true;
}

void OutputFile::abandon() {
    if (m_file != nullptr) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    if (!m_temporary_path.empty()) {
        unlink(m_temporary_path.c_str());
        forget_temporary_file(m_temporary_path.c_str());
        m_temporary_path.clear();
    }
}
