// --save-keys: what it may replace is checked before the run, and the script is written whole.
#include "platform/saved_keys/saved_keys.h"
#include "tests/support_files.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>

namespace {

class SavedKeys : public FolderTest {
  protected:
    void write(const std::string& name, const std::string& text) {
        std::ofstream(path(name), std::ios::binary) << text;
    }
};

TEST_F(SavedKeys, ReplacesOnlyAKeyScriptOrWhatTakesTextAsItStands) {
    write("lesson.keys", "c50{ENTER}n{ENTER}\n");
    write("empty.keys", "");
    write("picture.png", "\x89PNG\r\n\x1a\n");
    write("notes.txt", "line one\nline two\n");
    std::filesystem::create_directory(path("sub"));
    std::filesystem::create_symlink("lesson.keys", path("link.keys"));
    std::filesystem::create_symlink("sub/new.keys", path("dangling.keys"));
    struct Case {
        std::string path;
        std::string problem; // "" when it can be saved there
    };
    const Case cases[] = {
        {path("new.keys"), ""},
        {path("lesson.keys"), ""}, // a lesson extended: its own --keys-file
        {path("empty.keys"), ""},
        {path("link.keys"), ""},
        {path("dangling.keys"), ""},
        {"/dev/null", ""},
        {"/dev/stdout", ""},
        {path("picture.png"), "it holds something other than a key script, which stays as it is"},
        {path("notes.txt"), "it holds something other than a key script, which stays as it is"},
        {path("sub"), "it is a folder"},
        {path("none/new.keys"), "No such file or directory"},
        {path("lesson.keys/new.keys"), "Not a directory"},
    };
    for (const Case& test : cases) {
        const std::optional<std::string> problem = saved_keys_problem(test.path);
        if (test.problem.empty()) {
            EXPECT_FALSE(problem) << test.path << ": " << *problem;
        } else {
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
    ASSERT_LT(name.size(), sizeof address.sun_path);
    name.copy(address.sun_path, name.size());
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const std::optional<std::string> problem = saved_keys_problem(name);
    close(listener);
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find("not a file"), std::string::npos) << *problem;
}

TEST_F(SavedKeys, WritesTheScriptWholeWithALineEnd) {
    write("lesson.keys", "c50{ENTER}\n");
    EXPECT_FALSE(save_keys(path("lesson.keys"), "c50{ENTER}{WAIT 2.5}y{ENTER}"));
    EXPECT_EQ(file_text(path("lesson.keys")), "c50{ENTER}{WAIT 2.5}y{ENTER}\n");
    EXPECT_EQ(folder_names(folder()), std::vector<std::string>{"lesson.keys"});
    EXPECT_EQ(save_keys("/dev/full", "x"),
              "cannot save the keys: /dev/full: cannot write it: No space left on device");
}

} // namespace
