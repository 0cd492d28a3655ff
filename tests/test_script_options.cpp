// --keys and --keys-file of the live programs: the script from the command line or from a file,
// and the one line that says what is wrong with it.
#include "platform/script_options/script_options.h"
#include "tests/support_files.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Key scripts from the command line and from files in a folder of the test's own.
class ScriptOptions : public FolderTest {
  protected:
    // A file of the folder holding `text`: its path.
    std::string script_file(const std::string& name, const std::string& text) const {
        std::ofstream(path(name), std::ios::binary) << text;
        return path(name);
    }
};

// The keys of the items in order; a pause as "|".
std::vector<std::string> keys_of(const KeyScript& script) {
    std::vector<std::string> keys;
    for (const ScriptItem& item : script.items()) {
        if (item.kind == ScriptItem::Kind::wait) {
            keys.push_back("|");
        }
        for (std::string_view key : script.keys(item)) {
            keys.emplace_back(key);
        }
    }
    return keys;
}

// What the command line makes of these arguments: the keys, or the problem.
std::string outcome(const std::vector<std::string>& arguments) {
    ScriptChoice choice;
    const CommandLine line{"solvaren", "", script_options(choice), ""};
    std::ostringstream output, errors;
    if (std::optional<int> status = handle_command_line(line, arguments, output, errors)) {
        return "status " + std::to_string(*status) + ": " +
               errors.str().substr(0, errors.str().find('\n'));
    }
    auto script = chosen_script(choice);
    if (const std::string* problem = std::get_if<std::string>(&script)) {
        return *problem;
    }
    std::string joined;
    for (const std::string& key : keys_of(std::get<KeyScript>(script))) {
        joined += key == "\r" ? "<CR>" : key == "\n" ? "<LF>" : key;
    }
    return joined;
}

TEST_F(ScriptOptions, TakeTheScriptFromTheLineOrAFile) {
    const std::string plain = script_file("plain", "t++");
    const std::string with_line_end = script_file("line-end", "c50{ENTER}\n");
    const std::string with_crlf = script_file("crlf", "t{WAIT 1}+\r\n");
    const std::string two_lines = script_file("two-lines", "t+\n+\n");
    const std::string marked = script_file("marked", "\xEF\xBB\xBFt+\n");
    const std::string missing = path("missing");
    struct Case {
        std::vector<std::string> arguments;
        std::string outcome;
    };
    const Case cases[] = {
        {{}, ""},
        {{"--keys", "t++"}, "t++"},
        {{"--keys=c50{ENTER}"}, "c50<CR>"},
        {{"--keys-file", plain}, "t++"},
        // The file's last line end is not typed; one inside it is a control character, which
        // types no key.
        {{"--keys-file", with_line_end}, "c50<CR>"},
        {{"--keys-file", with_crlf}, "t|+"},
        {{"--keys-file", two_lines},
         "key script, position 3, item \"U+000A\": a control character types no key; {ENTER}, "
         "{TAB}, {BKSP} and {ESC} name those keys"},
        {{"--keys-file", missing},
         "cannot read the key script \"" + missing + "\": No such file or directory"},
        {{"--keys-file", "/"}, "cannot read the key script \"/\": Is a directory"},
        // A byte order mark that an editor put before the file's text is no key; typed on the
        // command line, it is a character that code page 437 lacks.
        {{"--keys-file", marked}, "t+"},
        {{"--keys", "\xEF\xBB\xBFt+"},
         "key script, position 1, item \"\xEF\xBB\xBF\": U+FEFF is not in code page 437, so no key "
         "types it"},
        {{"--keys", "t", "--keys-file", plain},
         "status 2: solvaren: --keys and --keys-file cannot be used together"},
        {{"--keys", "c{FOO}"}, "key script, position 2, item \"{FOO}\": unknown name \"FOO\""},
        // One line that a terminal shows as it stands, the script's text in it cut.
        {{"--keys", "{WAIT 1\n}"},
         "key script, position 1, item \"{WAIT 1U+000A}\": WAIT needs seconds as digits with an "
         "optional fraction, at most 1000000000"},
        {{"--keys", "{\x1b[31mRED}"},
         "key script, position 1, item \"{U+001B[31mRED}\": unknown name \"U+001B[31mRED\""},
        {{"--keys", "{" + std::string(100'000, 'A') + "}"},
         "key script, position 1, item \"{" + std::string(36, 'A') + "...\": unknown name \"" +
             std::string(37, 'A') + "...\""},
        {{"--keys", "t{SHOT x}"},
         "key script, position 2, item \"{SHOT x}\": {SHOT} writes pictures for the render tool "
         "only"},
    };
    for (const Case& test : cases) {
        std::string what;
        for (const std::string& argument : test.arguments) {
            what += argument + " ";
        }
        EXPECT_EQ(outcome(test.arguments), test.outcome) << what;
    }
}

// A stream longer than the most is read no further than one byte past it: the rest is still there.
TEST_F(ScriptOptions, AStreamTooLongIsReadOneBytePastTheMost) {
    struct Case {
        std::size_t written;
        std::size_t most;
        bool taken;
    };
    const Case cases[] = {{100, 10, false},
                          {11, 10, false},
                          {10, 10, true},
                          {0, 10, true},
                          {3 << 20, (2 << 20) + 5, false}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.written);
        // A file behind a pipe, as from /dev/zero or `yes`: its size is not known beforehand.
        const std::string text(test.written, 'x');
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        const pid_t writer = fork();
        if (writer == 0) {
            close(ends[0]);
            // Fed in pieces, as a pipe is.
            for (std::size_t at = 0; at < text.size(); at += 4096) {
                if (write(ends[1], text.data() + at,
                          std::min<std::size_t>(4096, text.size() - at)) < 0) {
                    _exit(1);
                }
            }
            _exit(0);
        }
        close(ends[1]);
        std::string problem;
        const std::optional<std::string> read =
            read_script_file("/dev/fd/" + std::to_string(ends[0]), test.most, problem);
        std::size_t left = 0;
        char rest[65536];
        for (ssize_t got; (got = ::read(ends[0], rest, sizeof rest)) > 0;) {
            left += static_cast<std::size_t>(got);
        }
        close(ends[0]);
        waitpid(writer, nullptr, 0);
        EXPECT_EQ(read.has_value(), test.taken) << problem;
        if (test.taken) {
            EXPECT_EQ(*read, text);
            EXPECT_EQ(left, 0u);
        } else {
            EXPECT_EQ(left, test.written - test.most - 1);
            EXPECT_NE(problem.find(" is longer than "), std::string::npos) << problem;
        }
    }
}

TEST_F(ScriptOptions, HelpGivesTwoExamplesForTheProgram) {
    const std::string help = script_help("solvarnl");
    std::size_t examples = 0;
    for (std::size_t at = help.find("\n  solvarnl --keys "); at != std::string::npos;
         at = help.find("\n  solvarnl --keys ", at + 1)) {
        ++examples;
        // Each example's script, between its quotes, is one the program takes.
        const std::size_t open = help.find('\'', at);
        const std::size_t close = help.find('\'', open + 1);
        ASSERT_NE(close, std::string::npos) << help;
        ScriptChoice choice{help.substr(open + 1, close - open - 1), std::nullopt};
        auto script = chosen_script(choice);
        EXPECT_TRUE(std::holds_alternative<KeyScript>(script)) << *choice.script;
    }
    EXPECT_EQ(examples, 2u) << help;
    EXPECT_NE(help.find("solvarnl-render"), std::string::npos) << help;
}

} // namespace
