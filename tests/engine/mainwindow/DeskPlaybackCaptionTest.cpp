/*
 * Checks how the caption for a playback number is chosen: a live or altered playback's own name,
 * else its loaded sequence's file name, else a programmer caption with the number.
 */
#include "support/RegistryFixture.h"

#include "engine/mainwindow/DeskPlaybackCaption.h"

namespace brillor::test {
namespace {

class DeskPlaybackCaptionTest : public RegistryFixture {};

TEST_F(DeskPlaybackCaptionTest, NamesTheSequenceTheLiveNameOrTheProgrammer)
{
    startUp();
    at(2).sequenceFile = "/home/op/brillor/Sequences/Demo/Page 1/Intro.ASQ";
    at(3).sequenceFile = "/home/op/brillor/Sequences/Demo/Page 1/Outro.ASQ";
    at(3).fadeOutClears = true; // being released: counts as nothing loaded
    at(4).live = true;
    at(4).liveName = "Use Presets to Create";
    at(5).altered = true;
    at(5).liveName = "Blue wash";
    // A file is loaded as well, so the expected "Blue wash" shows that an altered playback's name
    // wins over it.
    at(5).sequenceFile = "/s/Wash.ASQ";

    const std::pair<int32_t, const char*> cases[] = {
        {2, "2 - Intro"}, {3, "Programmer - 3"}, {4, "Use Presets to Create"},
        {5, "Blue wash"}, {1, "Programmer - 1"}, {40, "Programmer - 40"},
    };
    for (const auto& [number, caption] : cases)
        EXPECT_EQ(returnSequenceNameForCurrentChaser(registry, number), caption) << number;
}

} // namespace
} // namespace brillor::test
