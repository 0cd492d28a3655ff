// The render tools run as processes, as batch scripts run them: the exit status, what standard
// error says, and which files the folder holds afterwards.
#include "tests/support_files.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Each path comes from the build as a macro. The file name at its end is what run_all expects in
// front of the tool's messages.
const std::string english_tool = SOLVAREN_RENDER;
const std::string dutch_tool = SOLVARNL_RENDER;

struct Finished {
    int status = -1; // the exit status, or 128 + the signal that killed the tool
    std::string output;
    std::string errors;
};

// Where a started tool's standard output goes: a file beside the folder, a pipe whose reader
// has gone ("TOOL | head" once head is done), or nowhere, closed as some launchers leave it.
enum class Output { file, closed_pipe, closed };

// The user a run may be made as, for files that are another's: nobody.
constexpr uid_t another_user = 65534;
// The files given to that user get this group too.
constexpr gid_t another_group = 65534;

// Starts `tool` in `folder` with these arguments, `input` on standard input and, when not 0, a
// limit on the size of the files it writes; standard error closed, as some launchers leave it,
// when `close_errors`. Its output goes to files beside the folder.
pid_t start_tool(const std::string& tool, const std::vector<std::string>& arguments,
                 const fs::path& folder, const std::string& input, rlim_t file_size_limit,
                 bool close_errors = false, Output output = Output::file,
                 bool as_another_user = false,
                 const std::vector<std::pair<std::string, std::string>>& bind_mounts = {}) {
    // Kept beside the folder, not in it, so that a listing of the folder shows just what the test
    // and the tool put there. The names are the same for each run, so two tools whose folders
    // share a parent cannot run at once.
    const fs::path in = folder.parent_path() / "stdin";
    const fs::path out = folder.parent_path() / "stdout";
    const fs::path err = folder.parent_path() / "stderr";
    // The temporary stream closes at the end of the statement, so the input is on disc before the
    // tool starts.
    std::ofstream(in, std::ios::binary) << input;
    // Emptied even when the output goes to a pipe or nowhere: wait_for_tool reads this file in all
    // cases and must not find an earlier run's text.
    std::ofstream(out, std::ios::binary | std::ios::trunc);
    // -1 means no pipe, and both closes below are then skipped.
    int pipe_ends[2] = {-1, -1};
    if (output == Output::closed_pipe && pipe(pipe_ends) != 0) {
        ADD_FAILURE() << "no pipe";
    }
    // The reader is gone before the tool starts, so whatever it writes meets a closed pipe.
    if (pipe_ends[0] >= 0) {
        close(pipe_ends[0]);
    }
    // From here the child leaves only by execv or _exit. Returning would run the rest of the tests
    // a second time, and exit would flush the buffers it shares with the parent.
    const pid_t child = fork();
    if (child == 0) {
        // The names in the arguments and in bind_mounts are relative, so the child must stand in
        // the folder before they are used. Status 125 marks a failed preparation, not an answer of
        // the tool.
        if (chdir(folder.c_str()) != 0) {
            _exit(125);
        }
        // The streams are opened before the user is changed below, so that user needs no access to
        // these files.
        dup2(open(in.c_str(), O_RDONLY), 0);
        if (output == Output::closed_pipe) {
            dup2(pipe_ends[1], 1);
            close(pipe_ends[1]);
        } else {
            dup2(open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
        }
        dup2(open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
        if (close_errors) {
            // Closed after being redirected, which leaves number 2 free: the next file the tool
            // opens may be given it, as the lowest free descriptor is taken first.
            close(2);
        }
        if (output == Output::closed) {
            close(1);
        }
        // Each mounted over its name, seen by the tool alone; 77 where that cannot be done.
        if (!bind_mounts.empty() &&
            (unshare(CLONE_NEWNS) != 0 ||
             mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)) {
            // run_all takes 77 for "cannot be done here" and skips the test instead of failing it.
            _exit(77);
        }
        // Mounting needs privileges, so it comes before the change of user. The tool has a mount
        // namespace of its own, so the mounts vanish with it and the test's folder can be removed
        // afterwards.
        for (const auto& [name, source] : bind_mounts) {
            if (mount(source.c_str(), name.c_str(), nullptr, MS_BIND, nullptr) != 0) {
                _exit(77);
            }
        }
        // The groups go first: once setuid has given up root, the process may no longer change
        // them.
        if (as_another_user && (setgroups(0, nullptr) != 0 || setgid(another_group) != 0 ||
                                setuid(another_user) != 0)) {
            _exit(125);
        }
        // As a shell leaves it: a file size limit kills a program that does not see to it, and
        // so do a closed pipe and the signals that stop it from outside. No core file is left
        // in the folder by the signals that would leave one.
        for (int signal_number :
             {SIGXFSZ, SIGPIPE, SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGUSR1, SIGALRM}) {
            // An ignored signal stays ignored across execv, so whatever the test runner was
            // started with would otherwise reach the tool.
            signal(signal_number, SIG_DFL);
        }
        const rlimit no_core{0, 0};
        setrlimit(RLIMIT_CORE, &no_core);
        // Both the soft and the hard limit are set, so a tool without privileges cannot raise it
        // again. The limit counts for redirected output files as well, not just for those the tool
        // creates.
        if (file_size_limit != 0) {
            const rlimit limit{file_size_limit, file_size_limit};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        // The array borrows the strings' own memory, which lives until execv replaces the process.
        // The cast is there because execv takes char* without changing the text.
        std::vector<char*> argv{const_cast<char*>(tool.c_str())};
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        // execv finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        execv(tool.c_str(), argv.data());
        // Reached only when execv failed, for instance because the tool is not there.
        _exit(126);
    }
    // The child has its own copy; without this the test process would keep one more descriptor
    // open after each such run.
    if (pipe_ends[1] >= 0) {
        close(pipe_ends[1]);
    }
    // The child is still running. The caller has to pass it to wait_for_tool, which collects its
    // status and output.
    return child;
}

// Waits for the tool started for `folder` to end: its status and what it wrote.
Finished wait_for_tool(pid_t child, const fs::path& folder) {
    // The same paths that start_tool derives from this folder, so both must be given the same one.
    const fs::path out = folder.parent_path() / "stdout";
    const fs::path err = folder.parent_path() / "stderr";
    int status = 0;
    // Waits without a time limit. The files are read after this, when the tool can add nothing
    // more.
    waitpid(child, &status, 0);
    Finished finished;
    // The way a shell reports it: a tool ended by SIGTERM, signal 15, gives 143. A tool that
    // itself exits with 143 looks the same here.
    finished.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    finished.output = file_text(out);
    finished.errors = file_text(err);
    return finished;
}

// Starts the tool and waits for it, for runs that need nothing done while the tool is at work.
Finished run_tool(const std::string& tool, const std::vector<std::string>& arguments,
                  const fs::path& folder, const std::string& input, rlim_t file_size_limit,
                  bool close_errors = false, Output output = Output::file,
                  bool as_another_user = false,
                  const std::vector<std::pair<std::string, std::string>>& bind_mounts = {}) {
    return wait_for_tool(start_tool(tool, arguments, folder, input, file_size_limit, close_errors,
                                    output, as_another_user, bind_mounts),
                         folder);
}

// Put into files before a run and compared afterwards, so a file that was replaced, emptied or
// partly overwritten is noticed. One run also reads it as its key script.
const std::string old_contents = "the picture of an earlier run";

// One row of a table for run_all. Short cases give the first members by position, others name
// them; named members must follow the order of declaration, and those left out keep the defaults
// below.
struct ToolRun {
    const char* what;
    std::vector<std::string> arguments;
    // The exit status expected, or 128 + the signal number.
    int status;
    // The first line of standard error after "TOOL: "; empty when nothing may be said.
    std::string message = "";
    // The lines of standard error after the first, each after "TOOL: ".
    std::vector<std::string> more_messages = {};
    // Every file the folder holds afterwards: nothing half written, no temporary file left.
    std::vector<std::string> files = {};
    // Points at one of the two constants above, so a row can choose the Dutch tool without copying
    // its path.
    const std::string* tool = &english_tool;
    // What the tool finds on standard input, used when the script is given as "-".
    std::string input = "";
    // In bytes; 0 sets no limit.
    rlim_t file_size_limit = 0;
    // Files that hold old_contents before the run; a name ending in '/' is a folder.
    std::vector<std::string> old_files = {};
    // Symbolic links made before the run (after old_files): the link's name and where it points.
    std::vector<std::pair<std::string, std::string>> links = {};
    Output output = Output::file;
    // Called last with the folder and the result, for what the other members cannot express, such
    // as the contents of a file.
    std::function<void(const fs::path& folder, const Finished&)> check = nullptr;
    // Run as another user in a folder that keeps each user's files (mode 1777), where old_files
    // are that user's but for those named in others_files; chmod_files as they are named.
    bool as_another_user = false;
    // Names that also stand in old_files. They are left with the user who runs the tests.
    std::vector<std::string> others_files = {};
    // The mode given replaces the file's whole mode and is set after the owners are.
    std::vector<std::pair<std::string, fs::perms>> chmod_files = {};
    // Files mounted over names in the folder (after old_files): the name and the file mounted.
    std::vector<std::pair<std::string, std::string>> bind_mounts = {};
};

// Runs tables of command lines against the built tools and compares the status, the messages and
// the folder's contents with what each row expects.
class RenderToolRuns : public FolderTest {
  protected:
    // Each row starts in a folder made anew and is prepared in a fixed order: files, links,
    // owners, modes, then the run. A failed EXPECT lets the next row run; a failed ASSERT or a
    // skip leaves this function and drops the rows that are left.
    void run_all(const std::vector<ToolRun>& runs) {
        for (const ToolRun& run : runs) {
            SCOPED_TRACE(run.what);
            // One level below the test's own folder, so the files for the standard streams, which
            // go beside it, land in the test's folder.
            const fs::path folder = this->folder() / "folder";
            fs::remove_all(folder);
            fs::create_directories(folder);
            for (const std::string& name : run.old_files) {
                if (name.ends_with('/')) {
                    // Makes one level only, so an outer folder has to be listed before what it
                    // holds, as "far/" is before "far/deep/".
                    fs::create_directory(folder / name);
                } else {
                    std::ofstream(folder / name, std::ios::binary) << old_contents;
                }
            }
            for (const auto& [name, target] : run.links) {
                // The target is stored as written and is followed from the link's own folder. It
                // need not exist: some rows want a link to a file not yet there.
                fs::create_symlink(target, folder / name);
            }
            if (run.as_another_user) {
                // Anyone may create files here, but with the sticky bit a file can be renamed over
                // or removed only by its owner, the folder's owner or root. That is how /tmp is
                // commonly set up.
                fs::permissions(folder, fs::perms::all | fs::perms::sticky_bit);
                for (const std::string& name : run.old_files) {
                    if (std::find(run.others_files.begin(), run.others_files.end(), name) ==
                        run.others_files.end()) {
                        // Needs root, which the test that uses these rows checks before it calls
                        // run_all.
                        EXPECT_EQ(chown((folder / name).c_str(), another_user, another_group), 0);
                    }
                }
            }
            for (const auto& [name, permissions] : run.chmod_files) {
                fs::permissions(folder / name, permissions);
            }
            const Finished finished =
                run_tool(*run.tool, run.arguments, folder, run.input, run.file_size_limit, false,
                         run.output, run.as_another_user, run.bind_mounts);
            // The skip returns from run_all, so rows after this one would not be run: a row with
            // bind_mounts belongs at the end of its table.
            if (!run.bind_mounts.empty() && finished.status == 77) {
                GTEST_SKIP() << "cannot mount a file here";
            }
            EXPECT_EQ(finished.status, run.status) << finished.errors;
            const std::vector<std::string> errors = lines_of(finished.errors);
            const std::string name = fs::path(*run.tool).filename().string();
            // Every message is one line that a terminal shows as it stands: no control bytes.
            for (const std::string& line : errors) {
                // Bytes of multi-byte UTF-8 characters are negative where char is signed. Without
                // the first condition they would count as below 0x20 and names with accents would
                // fail.
                EXPECT_TRUE(std::none_of(line.begin(), line.end(), [](char c) {
                    return c >= 0 && (c < 0x20 || c == 0x7F);
                })) << line;
            }
            if (run.message.empty()) {
                // A row without a message demands silence, so an unexpected warning fails it even
                // when the status is right.
                EXPECT_EQ(finished.errors, "");
            } else {
                ASSERT_FALSE(errors.empty());
                // Only the beginning is compared, the 2 being the ": " after the name. A row may
                // therefore stop its message early, as those do that leave out the value quoted at
                // the end.
                EXPECT_EQ(errors[0].substr(0, name.size() + 2 + run.message.size()),
                          name + ": " + run.message);
                // Nothing but the tool's own words: no line of a library's.
                EXPECT_EQ(finished.errors.find("libpng"), std::string::npos) << finished.errors;
                // A mistake of option syntax is followed by the usage; one in the key script, a
                // script that cannot be read, or outputs that would write one file, is said in
                // one line.
                const bool one_line = run.message.find("key script") != std::string::npos ||
                                      run.message.find(" would ") != std::string::npos;
                // Status 2 covers both kinds of mistake, so the wording decides which is expected:
                // a message with "key script" or " would " stands alone, other mistakes of status
                // 2 bring the usage.
                if (run.status != 2 || one_line) {
                    EXPECT_EQ(errors.size(), 1 + run.more_messages.size()) << finished.errors;
                    for (std::size_t at = 0; at < run.more_messages.size(); ++at) {
                        // When lines are missing, the count above has already failed; this keeps
                        // the loop from reading past the end.
                        if (at + 1 < errors.size()) {
                            EXPECT_EQ(errors[at + 1], name + ": " + run.more_messages[at]);
                        }
                    }
                } else {
                    ASSERT_GE(errors.size(), 2u);
                    EXPECT_EQ(errors[1].rfind("Usage: " + name, 0), 0u);
                }
            }
            // Whole lists are compared, so the order counts too and a row gives its names in the
            // order folder_names returns them. Links and folders are listed by name, and what lies
            // inside a folder is not.
            EXPECT_EQ(folder_names(folder), run.files);
            // Holds for all rows, also those that succeed: a file the run is meant to replace must
            // not stand in old_files.
            for (const std::string& name : run.old_files) {
                if (!name.ends_with('/')) {
                    EXPECT_TRUE(file_text(folder / name) == old_contents)
                        << name << " was not kept";
                }
            }
            if (run.check) {
                run.check(folder, finished);
            }
        }
    }
};

// The sizes of a WAV file's header agree with the file.
void expect_whole_wav(const fs::path& path) {
    const std::string wav = file_text(path);
    ASSERT_GE(wav.size(), 44u);
    auto number = [&](std::size_t at) {
        std::uint32_t value = 0;
        for (int byte = 3; byte >= 0; --byte) {
            // Little-endian, highest byte first; the cast prevents sign extension.
            value = value << 8 | static_cast<std::uint8_t>(wav[at + byte]);
        }
        return value;
    };
    // This field counts what follows it, which is all but the first 8 bytes; the one at 40 counts
    // the sound after the 44-byte header.
    EXPECT_EQ(number(4), wav.size() - 8);
    EXPECT_EQ(number(40), wav.size() - 44);
    // 44100 bytes are 22050 samples of two bytes, half a second at 44100 samples a second.
    EXPECT_GT(wav.size(), 44u + 44100u) << "the menu's tune lasts more than half a second";
}

TEST_F(RenderToolRuns, RefuseABadCommandLineBeforeWritingAnything) {
    // The value that was refused follows in quotes. The row for 1000000000.1 ends its message
    // here, so it does not check how that value is repeated.
    const std::string seconds = "--max-seconds needs seconds from 0 to 1000000000 in decimal "
                                "digits (600, 0.5), not ";
    // No row lists files, so the folder must be empty afterwards even where --png was given first.
    // Positions count characters from 1, not items: in "a{WAIT 1}{AHEAD ...}" the pause takes 2 to
    // 9 and the type-ahead starts at 10. A snapshot named p stands for both p.png and p.txt, so it
    // can clash with --png as well as with --text.
    run_all({
        {"beyond the range", {"--max-seconds", "1e12", "--png", "p.png"}, 2, seconds + "\"1e12\""},
        {"hexadecimal", {"--max-seconds", "0x10"}, 2, seconds + "\"0x10\""},
        {"a leading blank", {"--max-seconds", " 5"}, 2, seconds + "\" 5\""},
        {"an exponent", {"--max-seconds", "1e300"}, 2, seconds + "\"1e300\""},
        {"negative", {"--max-seconds", "-1"}, 2, seconds + "\"-1\""},
        {"just past the most", {"--max-seconds", "1000000000.1"}, 2, seconds},
        {"a repeated option",
         {"--png", "a.png", "--png", "b.png"},
         2,
         "--png is given more than once"},
        {"a repeated script", {"--keys", "a", "--keys", "b"}, 2, "--keys is given more than once"},
        {"two scripts",
         {"--keys", "a", "--keys-file", "-"},
         2,
         "--keys and --keys-file both give the script"},
        {"the same file twice",
         {"--png", "F", "--text", "F"},
         2,
         "--png and --text would both write \"F\""},
        {"the same file by two paths",
         {"--png", "F", "--wav", "./F"},
         2,
         "--png and --wav would both write \"./F\""},
        {"a snapshot on an output",
         {"--keys", "x{SHOT p}", "--png", "p.png"},
         2,
         "--png and {SHOT p} at position 2 would both write"},
        {"a snapshot's text on an output",
         {"--keys", "{SHOT p}", "--text", "./p.txt"},
         2,
         "--text and {SHOT p} at position 1 would both write"},
        {"an empty path", {"--png", ""}, 2, "--png needs a file name"},
        {"an empty script file name", {"--keys-file="}, 2, "--keys-file needs a file name"},
        {"a script file that is not there",
         {"--keys-file", "nowhere.txt"},
         2,
         "cannot read the key script \"nowhere.txt\": No such file or directory"},
        {"a character without a key",
         {"--keys", "a\xE2\x82\xAC", "--png", "p.png"},
         2,
         "key script (--keys), position 2, item \"\xE2\x82\xAC\": U+20AC is not in code page 437"},
        {"a control character",
         {"--keys", "a\tb"},
         2,
         "key script (--keys), position 2, item \"U+0009\""},
        {"a '}' that ends type-ahead early",
         {"--keys", "{AHEAD a}}"},
         2,
         "key script (--keys), position 1, item \"{AHEAD a}\": '{' without a closing '}'"},
        {"type-ahead beyond the queue's 15 keys",
         {"--keys", "a{WAIT 1}{AHEAD 12.3456789012345678{ENTER}}"},
         2,
         "key script (--keys), position 10, item \"{AHEAD 12.3456789012345678{ENTER}}\": AHEAD "
         "types at most 15 keys"},
        {"a pause inside type-ahead",
         {"--keys", "{AHEAD {WAIT 1}}"},
         2,
         "key script (--keys), position 8, item \"{WAIT 1}\": {WAIT} cannot stand inside "
         "{AHEAD ...}"},
        // Refused once the limit is passed, however much the file would hold.
        {"a script longer than 16 MiB",
         {"--keys-file", "/dev/zero", "--png", "p.png"},
         2,
         "the key script \"/dev/zero\" is longer than 16 MiB"},
        {.what = "a bad script from standard input",
         .arguments = {"--keys-file", "-"},
         .status = 2,
         .message = "key script (standard input), position 4, item \"{WAIT x}\"",
         .input = "abc{WAIT x}\n"},
    });
}

TEST_F(RenderToolRuns, WriteFilesWholeOrNotAtAll) {
    // /dev/full refuses any write for want of space. The limit of 2048 bytes is below the size of
    // the PNG, so the write fails midway and the old p.png must still be whole. The long WAV
    // passes 4 GiB because 300,000,000 seconds of two-byte samples do so even at eight samples a
    // second. The longest snapshot name is 251 characters, as ".png" brings it to 255, the usual
    // most for a file name.
    run_all({
        {"a full disc",
         {"--keys", "x", "--png", "/dev/full"},
         4,
         "/dev/full: cannot write it: No space left on device"},
        {.what = "a file size limit",
         .arguments = {"--keys", "x", "--png", "p.png"},
         .status = 4,
         .message = "p.png: cannot write it: File too large",
         .files = {"p.png"},
         .file_size_limit = 2048,
         .old_files = {"p.png"}},
        // The run stops at the snapshot that failed: the next is not tried (one line only).
        {.what = "a file size limit under a snapshot",
         .arguments = {"--keys", "x{SHOT p}y{SHOT q}"},
         .status = 4,
         .message = "./p.png: cannot write it: File too large",
         .files = {"p.png"},
         .file_size_limit = 2048,
         .old_files = {"p.png"}},
        {.what = "a folder in the way",
         .arguments = {"--text", "sub"},
         .status = 4,
         .message = "sub: cannot create it: Is a directory",
         .files = {"sub"},
         .old_files = {"sub/"}},
        {"a folder that is not there",
         {"--png", "no/such/p.png"},
         4,
         "no/such/p.png: cannot create it: No such file or directory"},
        {.what = "a WAV past 4 GiB",
         .arguments = {"--keys", "t{WAIT 300000000}{SPACE}", "--max-seconds", "1000000000", "--wav",
                       "x.wav"},
         .status = 4,
         .message = "x.wav: the sound runs past the 4 GiB that a WAV file can hold",
         .files = {"x.wav"},
         .old_files = {"x.wav"}},
        {.what = "a whole WAV",
         .arguments = {"--keys", "{WAIT 3}", "--wav", "m.wav"},
         .status = 0,
         .files = {"m.wav"},
         .check = [](const fs::path& folder,
                     const Finished&) { expect_whole_wav(folder / "m.wav"); }},
        // The temporary files' names are short enough for any name the file system takes.
        {.what = "the longest names",
         .arguments = {"--keys", "x{SHOT " + std::string(251, 's') + "}", "--png",
                       std::string(255, 'p')},
         .status = 0,
         .files = {std::string(255, 'p'), std::string(251, 's') + ".png",
                   std::string(251, 's') + ".txt"}},
        {.what = "'-' is standard output",
         .arguments = {"--keys", "A12", "--text", "-"},
         .status = 0,
         .check =
             [](const fs::path&, const Finished& finished) {
                 // The keys "A12" open the question and type 12 after it, so the text grid must
                 // hold both, and must have reached standard output.
                 EXPECT_NE(finished.output.find("(0-90)? 12"), std::string::npos)
                     << finished.output;
             }},
        {.what = "a device is written as it stands",
         .arguments = {"--keys", "A12", "--text", "/dev/stdout"},
         .status = 0,
         .check =
             [](const fs::path&, const Finished& finished) {
                 EXPECT_NE(finished.output.find("(0-90)? 12"), std::string::npos)
                     << finished.output;
             }},
    });
}

// A short run that draws, types and sounds: the celestial vault's first stages.
const std::string short_run = "c50{ENTER}n{ENTER}{WAIT 5}";

// The file begins with these bytes.
std::function<void(const fs::path&, const Finished&)> begins_with(std::string name,
                                                                  std::string start) {
    // Both strings are captured by value: the check is called after begins_with has returned, when
    // its parameters are gone.
    return [name, start](const fs::path& folder, const Finished&) {
        EXPECT_EQ(file_text(folder / name).substr(0, start.size()), start) << name;
    };
}

TEST_F(RenderToolRuns, NoTwoOutputsWriteOneFileWhateverLeadsThere) {
    // Outputs are compared by where they lead, not by how they are spelled, and the message names
    // the path as it was given last. With status 2 nothing is written, so the folder still holds
    // just the links and files made for the row. Position 27 follows from short_run, which is 26
    // characters long. The null device is the exception that several outputs may share.
    run_all({
        {.what = "a link to a file not yet there, and that file",
         .arguments = {"--keys", short_run, "--png", "l.png", "--gif", "t.png"},
         .status = 2,
         .message = "--png and --gif would both write \"t.png\"",
         .files = {"l.png"},
         .links = {{"l.png", "t.png"}}},
        {.what = "two links to one file not yet there",
         .arguments = {"--keys", short_run, "--png", "q1", "--text", "q2"},
         .status = 2,
         .message = "--png and --text would both write \"q2\"",
         .files = {"q1", "q2"},
         .links = {{"q1", "qq"}, {"q2", "qq"}}},
        {.what = "a link to the folder itself",
         .arguments = {"--keys", short_run, "--png", "m.png", "--text", "sub/m.png"},
         .status = 2,
         .message = "--png and --text would both write \"sub/m.png\"",
         .files = {"sub"},
         .links = {{"sub", "."}}},
        {.what = "a snapshot through a link to the folder",
         .arguments = {"--keys", short_run + "{SHOT m}", "--text", "sub/m.txt"},
         .status = 2,
         .message = "--text and {SHOT m} at position 27 would both write \"./m.txt\"",
         .files = {"sub"},
         .links = {{"sub", "."}}},
        {.what = "a link as a snapshot's file",
         .arguments = {"--keys", "{SHOT m}", "--png", "out.png"},
         .status = 2,
         .message = "--png and {SHOT m} at position 1 would both write \"./m.png\"",
         .files = {"m.png"},
         .links = {{"m.png", "out.png"}}},
        {.what = "'..' after a link goes on from where the link leads",
         .arguments = {"--keys", short_run, "--png", "a2.png", "--gif", "lnk/../a2.png"},
         .status = 0,
         .files = {"a2.png", "far", "lnk"},
         .old_files = {"far/", "far/deep/"},
         .links = {{"lnk", "far/deep"}},
         .check =
             [](const fs::path& folder, const Finished& finished) {
                 // The link leads to far/deep, so ".." from there is far and the GIF belongs in
                 // far/a2.png. Shortening "lnk/.." as text would give a2.png for both. The
                 // contents are checked because the folder's listing does not show what lies
                 // inside far.
                 begins_with("a2.png", "\x89PNG")(folder, finished);
                 begins_with("far/a2.png", "GIF89a")(folder, finished);
             }},
        {.what = "the key script's own file",
         .arguments = {"--keys-file", "lesson.keys", "--text", "lesson.keys"},
         .status = 2,
         .message = "--text would write over \"lesson.keys\", which --keys-file reads",
         .files = {"lesson.keys"},
         .old_files = {"lesson.keys"}},
        {.what = "the key script's file through a link",
         .arguments = {"--keys-file", "lesson.keys", "--wav", "l"},
         .status = 2,
         .message = "--wav would write over \"lesson.keys\", which --keys-file reads",
         .files = {"l", "lesson.keys"},
         .old_files = {"lesson.keys"},
         .links = {{"l", "lesson.keys"}}},
        {.what = "the file the key script comes in on",
         .arguments = {"--keys-file", "-", "--png", "../stdin"},
         .status = 2,
         .message = "--png would write over standard input, which --keys-file reads",
         .input = "x"},
        {.what = "the null device for several outputs",
         .arguments = {"--keys", short_run, "--png", "/dev/null", "--text", "/dev/null", "--gif",
                       "/dev/./null", "--wav", "/dev/null"},
         .status = 0},
        {.what = "any other device twice",
         .arguments = {"--png", "/dev/zero", "--text", "/dev/zero"},
         .status = 2,
         .message = "--png and --text would both write \"/dev/zero\""},
        {.what = "standard output twice as '-'",
         .arguments = {"--png", "-", "--text", "-"},
         .status = 2,
         .message = "--png and --text would both write \"-\""},
        {.what = "standard output as '-' and by its name",
         .arguments = {"--gif", "-", "--wav", "/dev/stdout"},
         .status = 2,
         .message = "--gif and --wav would both write \"/dev/stdout\""},
        {.what = "one descriptor by two names",
         .arguments = {"--png", "/dev/stdout", "--text", "/dev/fd/1"},
         .status = 2,
         .message = "--png and --text would both write \"/dev/fd/1\""},
    });
}

TEST_F(RenderToolRuns, WhenAnOutputFailsNoneIsPutInPlace) {
    // A run with several outputs puts them in place together or not at all, so the old files must
    // survive even where their own output had no trouble. Snapshots are the exception: those taken
    // before the failure stay. The folder named b.png makes the second snapshot fail at a known
    // point, after "a" has been taken and "x" typed. What has gone to standard output cannot be
    // withdrawn, and is reported as incomplete instead of not written.
    run_all({
        {.what = "a full disc under the sound",
         .arguments = {"--keys", short_run, "--wav", "/dev/full", "--png", "ok.png", "--text",
                       "ok.txt", "--gif", "ok.gif"},
         .status = 4,
         .message = "/dev/full: cannot write it: No space left on device",
         .more_messages = {"not written, as an output failed: ok.png, ok.txt, ok.gif"},
         .files = {"ok.gif", "ok.png", "ok.txt"},
         .old_files = {"ok.gif", "ok.png", "ok.txt"}},
        // The PNG is the first written at the end: the text grid is not written after it.
        {.what = "a file size limit at the end of the run",
         .arguments = {"--keys", short_run, "--png", "p.png", "--text", "t.txt"},
         .status = 4,
         .message = "p.png: cannot write it: File too large",
         .more_messages = {"not written, as an output failed: t.txt"},
         .files = {"t.txt"},
         .file_size_limit = 2048,
         .old_files = {"t.txt"}},
        {.what = "the snapshots taken stay",
         .arguments = {"--keys", "{SHOT a}x{SHOT b}", "--png", "ok.png", "--text", "ok.txt"},
         .status = 4,
         .message = "./b.png: cannot create it: Is a directory",
         .more_messages = {"not written, as an output failed: ok.png, ok.txt; the snapshots "
                           "taken stay: ./a.png, ./a.txt"},
         .files = {"a.png", "a.txt", "b.png", "ok.png"},
         .old_files = {"b.png/", "ok.png"}},
        // The GIF's opening frames wait for its header, which waits for them.
        {.what = "a GIF given up before anything of it went out leaves nothing",
         .arguments = {"--keys", "x{SHOT b}", "--gif", "/dev/stdout", "--text", "ok.txt"},
         .status = 4,
         .message = "./b.png: cannot create it: Is a directory",
         .more_messages = {"not written, as an output failed: ok.txt, /dev/stdout"},
         .files = {"b.png"},
         .old_files = {"b.png/"},
         .check = [](const fs::path&,
                     const Finished& finished) { EXPECT_EQ(finished.output, ""); }},
        // Ten seconds of the solar sweep are more than it holds back, and send them out.
        {.what = "what went out as it was written cannot be taken back",
         .arguments = {"--keys", "s50{ENTER}{WAIT 10}x{SHOT b}", "--gif", "/dev/stdout", "--text",
                       "ok.txt"},
         .status = 4,
         .message = "./b.png: cannot create it: Is a directory",
         .more_messages = {"not written, as an output failed: ok.txt; incomplete, as it was "
                           "written as it went: /dev/stdout"},
         .files = {"b.png"},
         .old_files = {"b.png/"},
         .check =
             [](const fs::path&, const Finished& finished) {
                 // The header did go out, unlike in the row before, where the output must be
                 // empty.
                 EXPECT_EQ(finished.output.substr(0, 6), "GIF89a");
             }},
        // Nothing runs: the snapshot is not taken.
        {.what = "an output's folder is checked before the run",
         .arguments = {"--keys", "{SHOT s}", "--png", "no/such/p.png", "--gif", "g.gif"},
         .status = 4,
         .message = "no/such/p.png: cannot create it: No such file or directory"},
        {.what = "a file where the folder should be",
         .arguments = {"--keys", "{SHOT s}", "--gif", "g.gif", "--text", "f/t.txt"},
         .status = 4,
         .message = "f/t.txt: cannot create it: Not a directory",
         .files = {"f"},
         .old_files = {"f"}},
    });
}

TEST_F(RenderToolRuns, AClosedPipeIsAWriteError) {
    // start_tool sets SIGPIPE back to its default, which would kill the tool with status 128 + 13
    // = 141. The statuses 1 and 4 therefore show that the tool handles the broken pipe itself and
    // still reports it.
    run_all({
        {.what = "--help",
         .arguments = {"--help"},
         .status = 1,
         .message = "write error: Broken pipe",
         .output = Output::closed_pipe},
        {.what = "--version",
         .arguments = {"--version"},
         .status = 1,
         .message = "write error: Broken pipe",
         .output = Output::closed_pipe},
        {.what = "a GIF into the pipe, with a WAV under way",
         .arguments = {"--keys", short_run, "--gif", "/dev/stdout", "--wav", "w.wav"},
         .status = 4,
         .message = "/dev/stdout: cannot write it: Broken pipe",
         .more_messages = {"not written, as an output failed: w.wav"},
         .output = Output::closed_pipe},
        {.what = "the text grid into the pipe",
         .arguments = {"--keys", short_run, "--text", "/dev/stdout", "--png", "p.png"},
         .status = 4,
         .message = "/dev/stdout: kan het niet schrijven: Broken pipe", // the Dutch tool's words
         .more_messages = {"niet geschreven, omdat een uitvoer mislukte: p.png"},
         .tool = &dutch_tool,
         .output = Output::closed_pipe},
    });
}

// A standard stream closed when the tool started takes nothing: what was meant for it is not
// written, and says so where standard error is open.
TEST_F(RenderToolRuns, AStreamClosedAtTheStartIsAWriteError) {
    // Descriptor 1 is not open at all here, so the error is a bad descriptor instead of a broken
    // pipe. In the third row neither the snapshot nor t.txt is there afterwards, as the output is
    // refused before the run.
    run_all({
        {.what = "--help",
         .arguments = {"--help"},
         .status = 1,
         .message = "write error: Bad file descriptor",
         .output = Output::closed},
        {.what = "--version",
         .arguments = {"--version"},
         .status = 1,
         .message = "schrijffout: Bad file descriptor", // the Dutch tool's own words
         .tool = &dutch_tool,
         .output = Output::closed},
        {.what = "an output named by the stream's name, before the run",
         .arguments = {"--keys", "{SHOT s}", "--png", "/dev/stdout", "--text", "t.txt"},
         .status = 4,
         .message = "/dev/stdout: cannot write it: Bad file descriptor",
         .output = Output::closed},
        {.what = "an output given as '-'",
         .arguments = {"--keys", "x", "--text", "-"},
         .status = 4,
         .message = "-: cannot write it: Bad file descriptor",
         .output = Output::closed},
    });
}

// Made as another user, a run refuses at once what it could not put in place at the end (a file
// of someone else's in a folder that keeps each user's files, one the user may not write).
TEST_F(RenderToolRuns, AFileThatCannotBeReplacedIsRefusedBeforeTheRun) {
    // Changing user and giving files away both need root.
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs to start the tool as another user";
    }
    // That user must be able to start it: the build may lie in a folder closed to others.
    const pid_t probe = fork();
    // The probe takes the same steps as start_tool, in a child because giving up root cannot be
    // undone in the test process.
    if (probe == 0) {
        // access judges by the real user, which setuid changes too when root calls it, so the
        // answer is the other user's. It covers the folders on the way as well as the tool itself.
        const bool can = setgroups(0, nullptr) == 0 && setgid(another_group) == 0 &&
                         setuid(another_user) == 0 && access(english_tool.c_str(), X_OK) == 0;
        _exit(can ? 0 : 1);
    }
    int probed = 0;
    waitpid(probe, &probed, 0);
    // A probe that was killed counts as a no as well.
    if (!WIFEXITED(probed) || WEXITSTATUS(probed) != 0) {
        GTEST_SKIP() << "another user cannot start " << english_tool;
    }
    // Root passes by ordinary file permissions, which is why most of these rows need another user.
    // The folder is writable, so t.txt could be replaced by renaming over it; the tool refuses
    // because the file itself is read-only. The mount row runs as the test's own user and fails
    // because a name with something mounted on it is busy.
    run_all({
        {.what = "another's file in a folder that keeps each user's files",
         .arguments = {"--keys", short_run, "--png", "ok.png", "--gif", "r.gif"},
         .status = 4,
         .message = "r.gif: cannot replace it: Operation not permitted",
         .more_messages = {"not written, as an output failed: ok.png"},
         .files = {"ok.png", "r.gif"},
         .old_files = {"ok.png", "r.gif"},
         .as_another_user = true,
         .others_files = {"r.gif"},
         // Writable by anyone: only the folder keeps it from being replaced.
         .chmod_files = {{"r.gif", fs::perms::owner_read | fs::perms::owner_write |
                                       fs::perms::others_read | fs::perms::others_write}}},
        {.what = "a new file beside another's",
         .arguments = {"--keys", "x", "--text", "new.txt"},
         .status = 0,
         .files = {"new.txt", "r.gif"},
         .old_files = {"r.gif"},
         .as_another_user = true,
         .others_files = {"r.gif"}},
        {.what = "a file the user may not write",
         .arguments = {"--keys", "{SHOT s}", "--text", "t.txt"},
         .status = 4,
         .message = "t.txt: cannot replace it: Permission denied",
         .files = {"t.txt"},
         .old_files = {"t.txt"},
         .as_another_user = true,
         .chmod_files = {{"t.txt", fs::perms::owner_read | fs::perms::group_read}}},
        // Last: skipped where a file cannot be mounted.
        {.what = "a file something is mounted on",
         .arguments = {"--keys", short_run, "--png", "ok.png", "--wav", "o.wav"},
         .status = 4,
         .message = "o.wav: cannot replace it: Device or resource busy",
         .more_messages = {"not written, as an output failed: ok.png"},
         .files = {"mounted", "o.wav", "ok.png"},
         .old_files = {"mounted", "o.wav", "ok.png"},
         .bind_mounts = {{"o.wav", "mounted"}}},
    });
}

TEST_F(RenderToolRuns, MessagesAreOneLineAndRepeatScriptTextCut) {
    const std::string long_name(100'000, 'A');
    // Quoted text is cut to 37 characters and "...", 40 in all. The opening of an item counts: "{"
    // leaves room for 36 of the name and "{SHOT " for 31.
    const std::string cut_name = std::string(37, 'A') + "...";
    // A character that would not print appears as U+ and its number, so a name or value cannot
    // break the line, move the cursor or turn the text round. A byte that is not UTF-8, such as a
    // lone 0x9B, appears as 0x9B. In the right-to-left row the string is split before "b", which
    // would otherwise be read as one more digit of the hexadecimal escape.
    run_all({
        {"a line break inside an item",
         {"--keys", "{WAIT 1\n}"},
         2,
         "key script (--keys), position 1, item \"{WAIT 1U+000A}\": WAIT needs"},
        {"an escape sequence inside an item",
         {"--keys", "{\x1b[31mRED}"},
         2,
         "key script (--keys), position 1, item \"{U+001B[31mRED}\": unknown name "
         "\"U+001B[31mRED\""},
        {"a character that prints nothing, outside an item",
         {"--keys", "a\xC2\x85"},
         2,
         "key script (--keys), position 2, item \"U+0085\": U+0085 is not in code page 437"},
        {.what = "an unknown name of 100,000 characters",
         .arguments = {"--keys", "{" + long_name + "}"},
         .status = 2,
         .message = "key script (--keys), position 1, item \"{" + std::string(36, 'A') +
                    "...\": unknown name \"" + cut_name + "\"",
         .check = [](const fs::path&,
                     const Finished& finished) { EXPECT_LT(finished.errors.size(), 200u); }},
        {"a snapshot name too long for a folder",
         {"--keys", "{SHOT " + std::string(252, 'a') + "}"},
         2,
         "key script (--keys), position 1, item \"{SHOT " + std::string(31, 'a') +
             "...\": a SHOT name has at most 251 characters"},
        {"an item not reached",
         {"--keys", "{SPACE}{SPACE}{AHEAD {F12}{F12}{F12}{F12}{F12}{F12}{F12}{F12}}"},
         0,
         "the program ended before the script was done; the first item not reached: position "
         "15, item \"{AHEAD {F12}{F12}{F12}{F12}{F12}{F12}...\""},
        {"a script file's name",
         {"--keys-file", "a\nb"},
         2,
         "cannot read the key script \"aU+000Ab\": No such file or directory"},
        {"a script file's name that turns the line right to left",
         {"--keys-file", "a\xE2\x80\xAE\xE2\x80\x8B"
                         "b"},
         2,
         "cannot read the key script \"aU+202EU+200Bb\": No such file or directory"},
        {"an output's name",
         {"--png", "p\x1b.png", "--text", "./p\x1b.png"},
         2,
         "--png and --text would both write \"./pU+001B.png\""},
        {"an unknown option", {"--x\r"}, 2, "unknown option \"--xU+000D\""},
        {"--gif's name", {"--gif", "no/\x1b[2J.gif"}, 4, "no/U+001B[2J.gif: cannot create it"},
        {"--text's name", {"--text", "no/\x9b.txt"}, 4, "no/0x9B.txt: cannot create it"},
        {"--wav's name", {"--wav", "no/\r.wav"}, 4, "no/U+000D.wav: cannot create it"},
        {"--scale's value", {"--scale", "\x1b"}, 2, "--scale needs a whole number from 1 to"},
        {"--max-seconds' value",
         {"--max-seconds", "1\x1b[2J"},
         2,
         "--max-seconds needs seconds from 0 to 1000000000 in decimal digits (600, 0.5), not "
         "\"1U+001B[2J\""},
        {"an option's value",
         {"--clock", std::string(50, '1') + "\n"},
         2,
         "--clock needs a time of day as HH:MM:SS, not \"" + std::string(37, '1') + "...\""},
    });
}

TEST_F(RenderToolRuns, StatusesTellTheProgramsEndFromTheToolsOwn) {
    // Leftover script items are reported but leave the status at 0, and pauses alone are not worth
    // a message. A plain blank types the same key as {SPACE}, so in "{SPACE} xyz" the program ends
    // at position 8 and "x" at 9 is the first item not reached.
    run_all({
        {"the program's own end", {"--keys", "{SPACE}{SPACE}"}, 0},
        {"the time ran out",
         {"--keys", "{WAIT 5}", "--max-seconds", "0.5"},
         3,
         "stopped after 0.5 seconds of program time"},
        {"items after the program's end",
         {"--keys", "{SPACE}{WAIT 1}{SPACE}{WAIT 1}{SHOT after}xyz"},
         0,
         "the program ended before the script was done; the first item not reached: position "
         "31, item \"{SHOT after}\""},
        {"keys after the program's end",
         {"--keys", "{SPACE} xyz"},
         0,
         "the program ended before the script was done; the first item not reached: position "
         "9, item \"x\""},
        {"only pauses after the end", {"--keys", "{SPACE}{SPACE}{WAIT 5}{WAIT 1}"}, 0},
    });
    // The program's own words and status: the Dutch edition stops at Ctrl+Break.
    fs::create_directories(folder() / "break");
    // Called directly, not through run_all, because this message comes from the program and has no
    // tool name in front.
    const Finished stopped = run_tool(dutch_tool, {"--keys", "{BREAK}"}, folder() / "break", "", 0);
    EXPECT_EQ(stopped.status, 1);
    // Searching backwards from 0 can match only at the very start, so nothing may come before the
    // message.
    EXPECT_EQ(stopped.errors.rfind("*Break*", 0), 0u) << stopped.errors;
    EXPECT_EQ(lines_of(stopped.errors).size(), 1u) << stopped.errors;

    // Started with standard error closed, the report goes nowhere, never into an output file
    // that was opened in its place.
    fs::create_directories(folder() / "closed");
    // The last argument closes standard error, so w.wav or another file could be given descriptor
    // 2, and a message written there would end up in it. The pause gives the tune time to put
    // sound in the file before the break.
    const Finished unheard = run_tool(dutch_tool, {"--keys", "{WAIT 1}{BREAK}", "--wav", "w.wav"},
                                      folder() / "closed", "", 0, true);
    EXPECT_EQ(unheard.status, 1);
    // A break ends the program with status 1 but is no failed output, so the sound so far must be
    // in place and whole.
    expect_whole_wav(folder() / "closed" / "w.wav");
    EXPECT_EQ(file_text(folder() / "closed" / "w.wav").find("*Break*"), std::string::npos);
}

// The hidden files that outputs are written under until they are complete.
std::vector<std::string> hidden_names(const fs::path& folder) {
    // Shows how far a running tool is: a hidden name appears when an output is begun and is gone
    // once it is put in place or given up.
    std::vector<std::string> hidden;
    for (const std::string& name : folder_names(folder)) {
        if (name.starts_with(".")) {
            hidden.push_back(name);
        }
    }
    return hidden;
}

TEST_F(RenderToolRuns, AStoppedRunLeavesNoHalfWrittenFile) {
    // Long enough in real time to be stopped half-way: the vault drawn again and again.
    std::string script;
    // The pauses alone add up to 2000 * 5 = 10,000 seconds of program time, well below the limit
    // of 1,000,000, so the time limit cannot end the run before the signal does.
    for (int round = 0; round < 2000; ++round) {
        script += "c50{ENTER}y{ENTER}{WAIT 5}{ESC}";
    }
    for (int signal_number : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGUSR1, SIGALRM}) {
        SCOPED_TRACE(strsignal(signal_number));
        const fs::path folder = this->folder() / "stopped";
        // Each signal starts afresh, so a file left by the one before cannot be counted as begun.
        fs::remove_all(folder);
        fs::create_directories(folder);
        for (const char* name : {"v.gif", "v.wav"}) {
            std::ofstream(folder / name, std::ios::binary) << old_contents;
        }
        // Not run_tool, which would wait for the end: the signal has to arrive while the tool is
        // at work.
        const pid_t child = start_tool(
            english_tool,
            {"--keys-file", "-", "--gif", "v.gif", "--wav", "v.wav", "--max-seconds", "1000000"},
            folder, script, 0);
        // Stopped once both files are begun: the run itself would last many seconds more.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // Looks every 5 milliseconds and gives up after 60 seconds, so a tool that fails at the
        // start does not hang the test.
        while (hidden_names(folder).size() < 2 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // An EXPECT, so that the test goes on to stop and collect the child even when the files
        // never appeared.
        EXPECT_EQ(hidden_names(folder).size(), 2u);
        kill(child, signal_number);
        const Finished finished = wait_for_tool(child, folder);
        // The status must still tell of the signal, so tidying up may not turn the stop into an
        // ordinary exit.
        EXPECT_EQ(finished.status, 128 + signal_number) << finished.errors;
        // No hidden name may be left, and the old files must be there under their own names.
        EXPECT_EQ(folder_names(folder), (std::vector<std::string>{"v.gif", "v.wav"}));
        for (const char* name : {"v.gif", "v.wav"}) {
            EXPECT_TRUE(file_text(folder / name) == old_contents) << name << " was not kept";
        }
    }
}

TEST_F(RenderToolRuns, TypeEachCharacterAsOneKeyFromAnyScriptSource) {
    auto tilt_line = [](std::string typed) {
        // Makes a check for one expected answer. The text is copied into it, as the check runs
        // after tilt_line has returned.
        return [typed](const fs::path& folder, const Finished&) {
            const std::vector<std::string> rows = lines_of(file_text(folder / "t.txt"));
            // Leaves only this check when the grid is too short, before row 9 is read.
            ASSERT_GE(rows.size(), 10u);
            // The grid pads its rows with blanks, which are cut off here. For a row of blanks
            // alone the search gives npos, and npos + 1 wraps to 0, so the result is empty.
            EXPECT_EQ(rows[9].substr(0, rows[9].find_last_not_of(' ') + 1),
                      "         -> Inclination equator-ecliptica (0-90)? " + typed);
        };
    };
    // The first key opens the question and the rest must appear behind it, one character for each
    // key. Inside type-ahead "}}" stands for one "}", so {AHEAD 1}}2} types 1}2. The script on
    // standard input ends in a carriage return and a line feed, which must not be typed: the line
    // would otherwise differ from "4" and the accented letter.
    run_all({
        {.what = "UTF-8 as the desktop types it",
         .arguments = {"--keys", "A1\xC3\xA9\xC3\xBC\xC2\xB0", "--text", "t.txt"},
         .status = 0,
         .files = {"t.txt"},
         .check = tilt_line("1\xC3\xA9\xC3\xBC\xC2\xB0")},
        {.what = "'}}' inside type-ahead",
         .arguments = {"--keys", "A{AHEAD 1}}2}", "--text", "t.txt"},
         .status = 0,
         .files = {"t.txt"},
         .check = tilt_line("1}2")},
        {.what = "a script on standard input",
         .arguments = {"--keys-file", "-", "--text", "t.txt"},
         .status = 0,
         .files = {"t.txt"},
         .input = "A4\xC3\xA9\r\n",
         .check = tilt_line("4\xC3\xA9")},
        {.what = "a script in a file",
         .arguments = {"--keys-file", "script.txt", "--text", "t.txt"},
         .status = 0,
         .files = {"script.txt", "t.txt"},
         .old_files = {"script.txt"},
         .check =
             [](const fs::path& folder, const Finished&) {
                 // The file held old_contents: typed at the menu, "t" of "the" opened the view.
                 EXPECT_NE(file_text(folder / "t.txt").find("alfa"), std::string::npos);
             }},
    });
}

} // namespace
