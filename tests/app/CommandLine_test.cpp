/*
 * Tests ParseCommandLine through Parse, which puts a program name first as a real argument list
 * has. The cases cover the two spellings of --port, which gathers paths in order, and of
 * --journal-dir; a single bare argument taken as the profile; --help, -h and --version overriding
 * anything else; the exact error text of each misuse; and Qt's standard options passed over
 * together with their values.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CommandLine.h"

namespace {

CommandLine Parse(std::vector<const char*> arguments)
{
    // The cases list only the arguments after the program name; the vector is taken by value, so
    // the caller's list is untouched.
    arguments.insert(arguments.begin(), "verrin");
    return ParseCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

TEST(CommandLine, PortsInTheOrderGivenAndOneProfile)
{
    const CommandLine command =
        Parse({"--port", "/dev/pts/9", "--port=/dev/pts/10", "run 1.profile", "--port", "/dev/ttyUSB0"});
    EXPECT_EQ(command.action, CommandLine::Action::Run);
    EXPECT_EQ(command.ports, (std::vector<std::string>{"/dev/pts/9", "/dev/pts/10", "/dev/ttyUSB0"}));
    EXPECT_EQ(command.profile, "run 1.profile");

    EXPECT_EQ(Parse({"--journal-dir", "/tmp/runs", "a.profile"}).journalDir, "/tmp/runs");
    EXPECT_EQ(Parse({"--journal-dir=/tmp/my runs"}).journalDir, "/tmp/my runs");

    const CommandLine plain = Parse({});
    EXPECT_EQ(plain.action, CommandLine::Action::Run);
    EXPECT_TRUE(plain.ports.empty());
    EXPECT_EQ(plain.profile, "");
}

TEST(CommandLine, HelpAndVersionWinOverEverythingElse)
{
    EXPECT_EQ(Parse({"--port", "/dev/x", "--help"}).action, CommandLine::Action::Help);
    // Help wins even over an unknown option that would otherwise make a Misuse.
    EXPECT_EQ(Parse({"-h", "--bogus"}).action, CommandLine::Action::Help);
    EXPECT_EQ(Parse({"--version"}).action, CommandLine::Action::Version);
    EXPECT_EQ(VersionText(), "verrin 1.4\n");
}

TEST(CommandLine, MisusesNameWhatWasWrong)
{
    struct Case {
        std::vector<const char*> arguments;
        const char* error;
    };
    // A Qt option still needs its value, "=" with nothing after it or an empty argument counts as
    // no value, a near-miss such as -styles is unknown, and a fifth --port exceeds the four
    // panels.
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-platform"}, "option '-platform' needs a value"},
        {{"-stylesheet"}, "option '-stylesheet' needs a value"},
        {{"-platform=offscreen"}, "unknown option '-platform=offscreen'"},
        {{"-styles", "fusion"}, "unknown option '-styles'"},
        {{"run1.profile", "run2.profile"}, "only one profile can be given"},
        {{"--port"}, "option '--port' needs a path"},
        {{"--journal-dir"}, "option '--journal-dir' needs a folder"},
        {{"--journal-dir="}, "option '--journal-dir' needs a folder"},
        {{"--port="}, "option '--port' needs a path"},
        {{"--port", ""}, "option '--port' needs a path"},
        {{"--port", "a", "--port", "b", "--port", "c", "--port", "d", "--port", "e"},
         "at most four ports can be given (panels A to D)"},
    };
    for (const Case& c : cases) {
        const CommandLine command = Parse(c.arguments);
        EXPECT_EQ(command.action, CommandLine::Action::Misuse) << c.error;
        EXPECT_EQ(command.error, c.error);
    }
}

// Qt's own options are Qt's to read: their values are no profile, and they
// are no misuse.
TEST(CommandLine, QtsStandardOptionsAreSteppedOver)
{
    struct Case {
        std::vector<const char*> arguments;
        const char* profile;
    };
    // Values after -platform, -style, -stylesheet, -qwindowtitle and -display are consumed, never
    // taken as the profile; -reverse and -widgetcount take none.
    const Case cases[] = {
        {{"-platform", "offscreen", "a.profile"}, "a.profile"},
        {{"-style", "fusion", "-stylesheet", "dark.qss"}, ""},
        {{"-style=fusion", "-stylesheet=dark.qss", "b.profile"}, "b.profile"},
        {{"c.profile", "-reverse", "-qwindowtitle", "Bench 2", "-display", ":1"}, "c.profile"},
        {{"-platformtheme", "gtk3", "-widgetcount", "-qmljsdebugger=port:1234"}, ""},
    };
    for (const Case& c : cases) {
        const CommandLine command = Parse(c.arguments);
        // The parser's error is printed with any failure to show what it objected to.
        EXPECT_EQ(command.action, CommandLine::Action::Run) << c.arguments[0] << " " << command.error;
        EXPECT_EQ(command.profile, c.profile) << c.arguments[0];
        EXPECT_TRUE(command.ports.empty());
    }
}

}  // namespace
