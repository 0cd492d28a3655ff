/*
 * Checks command-line handling through a small sample program whose option functions write what
 * they receive into a record. One helper runs a list of arguments against that sample with string
 * streams in place of standard output and error, and gathers the status, both texts and the
 * record, so that a test can compare them all. An empty status means that the program should go on
 * and run, a number that it should end with that status. Expected usage text is spelled out in
 * full in the usage tests and taken from usage_text elsewhere.
 */
#include "platform/command_line/command_line.h"

#include "solvardo_version.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

// A program with one option that takes a value and one that takes none; what they were given
// is recorded.
struct Recorded {
    std::string script;
    bool quiet = false;
};

// The option functions hold a reference to the record, so it must outlive the returned line. Each
// returns nothing when it accepts its value, or the message to report when it refuses.
CommandLine sample_line(Recorded& recorded) {
    return {"sample",
            "Does what a sample does.",
            {{"--keys", "SCRIPT", "the keys to type",
              [&recorded](const std::string& value) -> std::optional<std::string> {
                  // The one refused value; it returns before the record changes, and its message
                  // is expected word for word in the table of errors below.
                  if (value == "bad") {
                      return "--keys cannot take \"bad\"";
                  }
                  recorded.script = value;
                  return std::nullopt;
              }},
             {"--quiet", "", "says nothing",
              [&recorded](const std::string&) -> std::optional<std::string> {
                  recorded.quiet = true;
                  return std::nullopt;
              }}},
            "\nExample: sample --keys x\n"};
}

struct Outcome {
    std::optional<int> status;
    std::string output;
    std::string errors;
    Recorded recorded;
};

// The sample line writes straight into the outcome's own record, so each call starts from a fresh
// one.
Outcome handle(const std::vector<std::string>& arguments) {
    Outcome outcome;
    std::ostringstream output, errors;
    outcome.status = handle_command_line(sample_line(outcome.recorded), arguments, output, errors);
    outcome.output = output.str();
    outcome.errors = errors.str();
    return outcome;
}

TEST(CommandLine, UsageListsEveryOptionWithItsValueAndDescription) {
    Recorded recorded;
    EXPECT_EQ(usage_text(sample_line(recorded)),
              "Usage: sample [--keys SCRIPT] [--quiet] [--help] [--version]\n"
              "Does what a sample does.\n"
              "\n"
              "  --keys SCRIPT  the keys to type\n"
              "  --quiet        says nothing\n"
              "  --help         display this help and exit\n"
              "  --version      output version information and exit\n"
              "\n"
              "Example: sample --keys x\n");
}

TEST(CommandLine, TheSynopsisWrapsBeforeEightyColumnsUnderItsFirstOption) {
    CommandLine line{"render", "Renders.", {}, ""};
    for (const char* name : {"--first", "--second", "--third", "--fourth", "--fifth"}) {
        line.options.push_back({name, "FILE", "a file", nullptr});
    }
    const std::string usage = usage_text(line);
    // The first line is 75 columns long; " [--fifth FILE]" would bring it to 90, so it moves down,
    // indented by the 14 columns of "Usage: render ".
    EXPECT_EQ(usage.substr(0, usage.find("\nRenders.")),
              "Usage: render [--first FILE] [--second FILE] [--third FILE] [--fourth FILE]\n"
              "              [--fifth FILE] [--help] [--version]");
}

TEST(CommandLine, HelpAndVersionGoToStandardOutputAndEndWithStatusZero) {
    Recorded recorded;
    // The unknown option after --help must go unnoticed: help ends the handling as soon as it is
    // reached.
    const Outcome help = handle({"--keys", "x", "--help", "--bogus"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.output, usage_text(sample_line(recorded)));
    EXPECT_EQ(help.errors, "");

    const Outcome version = handle({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output.substr(0, version.output.find('\n')),
              std::string("sample (Solvardo) ") + solvardo_version);
    EXPECT_EQ(version.errors, "");
}

// Standard output that takes nothing, as on a full disc.
class RefusingBuffer : public std::streambuf {
  protected:
    // The buffer has no room of its own, so the first character written already comes here and
    // fails, which marks the stream as bad.
    int_type overflow(int_type) override { return traits_type::eof(); }
};

TEST(CommandLine, HelpAndVersionThatCannotBeWrittenAreAWriteError) {
    Recorded recorded;
    for (const char* option : {"--help", "--version"}) {
        SCOPED_TRACE(option);
        // A new stream for each option, since a failed one stays bad and would spoil the next
        // round.
        RefusingBuffer refusing;
        std::ostream output(&refusing);
        std::ostringstream errors;
        EXPECT_EQ(handle_command_line(sample_line(recorded), {option}, output, errors), 1);
        EXPECT_EQ(errors.str(), "sample: write error\n");
    }
}

TEST(CommandLine, OptionsHandTheirValuesOverAndTheProgramRuns) {
    struct Case {
        std::vector<std::string> arguments;
        std::string script;
        bool quiet;
    };
    // A value is split off at the first equals sign only, an empty one after it still counts as
    // given, and the argument after --keys is its value even when it looks like an option.
    const Case cases[] = {
        {{}, "", false},
        {{"--keys", "c50{ENTER}"}, "c50{ENTER}", false},
        {{"--keys=a=b"}, "a=b", false},
        {{"--keys="}, "", false},
        {{"--quiet", "--keys", "--quiet"}, "--quiet", true},
    };
    for (const Case& example : cases) {
        const Outcome outcome = handle(example.arguments);
        SCOPED_TRACE(::testing::PrintToString(example.arguments));
        EXPECT_EQ(outcome.status, std::nullopt);
        EXPECT_EQ(outcome.recorded.script, example.script);
        EXPECT_EQ(outcome.recorded.quiet, example.quiet);
        EXPECT_EQ(outcome.output + outcome.errors, "");
    }
}

TEST(CommandLine, AnythingElseIsOneLineOfErrorThenTheUsageWithStatusTwo) {
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // A lone dash is an argument, not an option; names are case-sensitive; and both ways of giving
    // a value count towards the same option.
    const Case cases[] = {
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"-x"}, "unknown option \"-x\""},
        {{"--bogus=1"}, "unknown option \"--bogus=1\""},
        {{"menu.png"}, "unexpected argument \"menu.png\""},
        {{"-"}, "unexpected argument \"-\""},
        {{"--keys"}, "--keys needs a value (SCRIPT)"},
        {{"--keys", "a", "--keys=b"}, "--keys is given more than once"},
        {{"--quiet=yes"}, "--quiet takes no value"},
        {{"--help=me"}, "--help takes no value"},
        {{"--keys", "bad"}, "--keys cannot take \"bad\""},
        {{"--KEYS", "a"}, "unknown option \"--KEYS\""},
    };
    // Serves only to build the usage text; handle keeps its own record.
    Recorded recorded;
    for (const Case& example : cases) {
        const Outcome outcome = handle(example.arguments);
        SCOPED_TRACE(::testing::PrintToString(example.arguments));
        EXPECT_EQ(outcome.status, command_line_usage_status);
        EXPECT_EQ(outcome.output, "");
        EXPECT_EQ(outcome.errors,
                  "sample: " + example.message + "\n" + usage_text(sample_line(recorded)));
    }
}

} // namespace
