/*
 * Runs parseCommandLine over a table of argument lists and compares the parsed fields with those
 * expected. Every row states a full result, so it also proves that options it leaves out keep
 * their defaults and that a refused value sets nothing. Help and version are tested separately, in
 * both spellings, along with the usage text.
 */
#include "engine/show/CommandLine.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace brillor;

namespace {

// One row: the arguments and the whole result they must give. The list starts with the first
// option, with no program name in front.
struct Case {
    const char* what;
    std::vector<std::string> args;
    // nullopt means no time was given, which must stay distinct from 0, a valid time.
    std::optional<int> quitAfterMs;
    std::string openWindow;
    std::string grabFile;
    bool midiJack;
    std::string error;
};

// Two rows hinge on how values are consumed. After --home the first --open is swallowed as its
// value, and the second one takes "desk". In the last row --grab fails for want of a value, yet
// "desk" from the earlier --open is still expected beside the error.
const Case kCases[] = {
    {"nothing given runs the program plainly", {}, std::nullopt, "", "", false, ""},
    {"a smoke run opens, grabs and quits", {"--open", "stage", "--grab", "/tmp/s.png", "--quit-after", "4000"}, 4000,
     "stage", "/tmp/s.png", false, ""},
    {"zero milliseconds is a time", {"--quit-after", "0"}, 0, "", "", false, ""},
    {"the home folder's value is not taken for an option", {"--home", "--open", "--open", "desk"}, std::nullopt,
     "desk", "", false, ""},
    {"Qt's own options are left alone", {"-platform", "offscreen", "--open", "main"}, std::nullopt, "main", "", false,
     ""},
    {"jack is chosen by name", {"--midi", "jack"}, std::nullopt, "", "", true, ""},
    {"alsa is the default said aloud", {"--midi", "alsa"}, std::nullopt, "", "", false, ""},
    {"another MIDI system is refused", {"--midi", "oss"}, std::nullopt, "", "", false,
     "--midi needs alsa or jack, not \"oss\""},
    {"a time that is not a number is refused", {"--quit-after", "abc"}, std::nullopt, "", "", false,
     "--quit-after needs milliseconds, not \"abc\""},
    {"a time with trailing letters is refused", {"--quit-after", "10s"}, std::nullopt, "", "", false,
     "--quit-after needs milliseconds, not \"10s\""},
    {"a negative time is refused", {"--quit-after", "-5"}, std::nullopt, "", "", false,
     "--quit-after needs milliseconds, not \"-5\""},
    {"an option without its value is refused", {"--open"}, std::nullopt, "", "", false, "--open needs a value"},
    {"a grab without its file is refused", {"--open", "desk", "--grab"}, std::nullopt, "desk", "", false,
     "--grab needs a value"},
};

} // namespace

TEST(CommandLine, OptionsAndTheirValues)
{
    for (const Case& c : kCases) {
        // All rows share the expectations below, so the trace is what tells which row failed.
        SCOPED_TRACE(c.what);
        const CommandLine cmd = parseCommandLine(c.args);
        EXPECT_EQ(cmd.quitAfterMs, c.quitAfterMs);
        EXPECT_EQ(cmd.openWindow, c.openWindow);
        EXPECT_EQ(cmd.grabFile, c.grabFile);
        EXPECT_EQ(cmd.midiJack, c.midiJack);
        EXPECT_EQ(cmd.error, c.error);
        EXPECT_FALSE(cmd.help);
        EXPECT_FALSE(cmd.version);
    }
}

TEST(CommandLine, HelpAndVersionInLongAndShortForm)
{
    EXPECT_TRUE(parseCommandLine({"--help"}).help);
    EXPECT_TRUE(parseCommandLine({"-h"}).help);
    EXPECT_TRUE(parseCommandLine({"--version"}).version);
    EXPECT_TRUE(parseCommandLine({"-v"}).version);
    // The usage names every option the parser takes.
    const std::string usage = commandLineUsage();
    // A plain substring search, so the wording and order of the usage text are free to change.
    for (const char* option : {"--home", "--open", "--grab", "--quit-after", "--midi", "--version", "--help"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}
