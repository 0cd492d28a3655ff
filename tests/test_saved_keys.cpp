// --save-keys: what it may replace is checked before the run, and the script is written whole.
#include "platform/saved_keys/saved_keys.h"
#include "tests/support_files.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>

namespace {

// Fixture for the tests of saved_keys_problem, which gives the reason a path is refused or
// nothing, and of save_keys, which writes the script and returns nothing or an error.
class SavedKeys : public FolderTest {
  protected:
    void write(const std::string& name, const std::string& text) {
        // The stream is a temporary, so the file is flushed and closed when the statement ends,
        // before the code under test reads it. Binary mode keeps the picture's "\r\n" bytes as
        // given.
        std::ofstream(path(name), std::ios::binary) << text;
    }
};

TEST_F(SavedKeys, ReplacesOnlyAKeyScriptOrWhatTakesTextAsItStands) {
    write("lesson.keys", "c50{ENTER}n{ENTER}\n");
    write("empty.keys", "");
    write("picture.png", "\x89PNG\r\n\x1a\n");
    write("notes.txt", "line one\nline two\n");
    write("note.txt", "Bring the projector cable\n"); // a line that parses as a key script
    write("picture.keys", "\x89PNG\r\n\x1a\n");
    write("own.txt", "c50{ENTER}\n");
    std::filesystem::create_directory(path("sub"));
    std::filesystem::create_symlink("lesson.keys", path("link.keys"));
    // Link targets are relative to the link's own folder. This one names a file that does not
    // exist yet in a folder that does, so it can be created; a.keys leads through b.keys to a
    // folder that is absent, so it cannot.
    std::filesystem::create_symlink("sub/new.keys", path("dangling.keys"));
    std::filesystem::create_symlink("b.keys", path("a.keys"));
    std::filesystem::create_symlink("missing/x.keys", path("b.keys"));
    std::filesystem::create_symlink("note.txt", path("note.keys"));
    struct Case {
        std::string path;
        std::string problem; // "" when it can be saved there
        std::optional<std::string> keys_file = {};
    };
    const std::string other_file =
        "it is neither the run's --keys-file nor a key script whose name ends in .keys, and "
        "stays as it is";
    const std::string something_else =
        "it holds something other than a key script, which stays as it is";
    // own.txt appears twice: accepted when the keys file is the same file spelled "./own.txt",
    // which a plain comparison of the strings would miss, and refused when it is lesson.keys.
    const Case cases[] = {
        {path("new.keys"), ""},
        {path("lesson.keys"), ""},
        {path("empty.keys"), ""},
        {path("link.keys"), ""},
        {path("dangling.keys"), ""},
        {"/dev/null", ""},
        {"/dev/stdout", ""},
        {"-", ""},
        {"/dev/tty", ""},
        // A lesson extended: its own --keys-file, by whatever name.
        {path("own.txt"), "", path("./own.txt")},
        {path("own.txt"), other_file, path("lesson.keys")},
        {path("picture.png"), other_file},
        {path("notes.txt"), other_file},
        {path("note.txt"), other_file},
        {path("note.keys"), other_file}, // the name of the file replaced counts, not the link's
        {path("picture.keys"), something_else},
        {path("a.keys"), "No such file or directory"}, // links followed as the writer does
        {"/dev/full", "it is a device or a socket, not a file"},
        {"/dev/zero", "it is a device or a socket, not a file"},
        {path("sub"), "it is a folder"},
        {path("none/new.keys"), "No such file or directory"},
        {path("lesson.keys/new.keys"), "Not a directory"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.path);
        const std::optional<std::string> problem = saved_keys_problem(test.path, test.keys_file);
        if (test.problem.empty()) {
            // The message after << is evaluated only when the check fails, so an empty problem is
            // never dereferenced here.
            EXPECT_FALSE(problem) << test.path << ": " << *problem;
        } else {
            // ASSERT leaves the test when there is no problem, which keeps the dereference below
            // valid but also skips the remaining cases.
            ASSERT_TRUE(problem) << test.path;
            EXPECT_EQ(*problem, "cannot save the keys in \"" + test.path + "\": " + test.problem);
        }
    }
}

TEST_F(SavedKeys, ASocketIsNoFileForKeys) {
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string name = path("socket");
    // Strictly less, because copy() adds no terminator: the last zero byte of the zeroed address
    // has to remain.
    ASSERT_LT(name.size(), sizeof address.sun_path);
    name.copy(address.sun_path, name.size());
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const std::optional<std::string> problem = saved_keys_problem(name);
    // Closed before the assertions, so that a failing one does not leak the descriptor; the
    // socket's name stays in the folder.
    close(listener);
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find("not a file"), std::string::npos) << *problem;
}

TEST_F(SavedKeys, WritesTheScriptWholeWithALineEnd) {
    write("lesson.keys", "c50{ENTER}\n");
    EXPECT_FALSE(save_keys(path("lesson.keys"), "c50{ENTER}{WAIT 2.5}y{ENTER}"));
    EXPECT_EQ(file_text(path("lesson.keys")), "c50{ENTER}{WAIT 2.5}y{ENTER}\n");
    // The folder holds nothing but the script, so no temporary file is left behind.
    EXPECT_EQ(folder_names(folder()), std::vector<std::string>{"lesson.keys"});
    // Opening /dev/full succeeds and writing to it fails, which exercises the error path of the
    // write itself.
    EXPECT_EQ(save_keys("/dev/full", "x"),
              "cannot save the keys: /dev/full: cannot write it: No space left on device");
}

} // namespace
