// The MIDI input list as the ALSA sequencer gives it: on a machine without a sequencer
// (containers, CI) an empty list and one log line however often it is asked; with one,
// the names RtMidi itself lists.

#include "io/remote/RtMidiDevices.h"

#include <RtMidi.h>
#include <gtest/gtest.h>

#include <filesystem>

using namespace brillor;

namespace {

bool sequencerPresent() { return std::filesystem::exists("/dev/snd/seq"); }

TEST(RtMidiDevicesTest, listsTheSequencersInputsOrNoneWithOneLogLine)
{
    std::vector<std::string> logged;
    RtMidiDevices devices([&](const std::string& text) { logged.push_back(text); });
    std::vector<std::string> first;
    std::vector<std::string> second;
    ASSERT_NO_THROW(first = devices.inputNames());
    ASSERT_NO_THROW(second = devices.inputNames());

    if (!sequencerPresent()) {
        EXPECT_TRUE(first.empty());
        EXPECT_TRUE(second.empty());
        ASSERT_EQ(logged.size(), 1u) << "logged once, not at every look";
        EXPECT_NE(logged[0].find("MIDI"), std::string::npos) << logged[0];
        return;
    }
    std::vector<std::string> expected;
    RtMidiIn in(RtMidi::LINUX_ALSA);
    for (unsigned int i = 0; i < in.getPortCount(); ++i)
        expected.push_back(in.getPortName(i));
    EXPECT_EQ(second, expected);
    EXPECT_TRUE(logged.empty());
}

} // namespace
