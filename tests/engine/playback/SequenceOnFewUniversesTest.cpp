// A long sequence on universes 5-8 of a 64-universe show: the stored steps follow its four
// universes, the values read by channel and step are those of the file, the fade from the
// current look with the whole show lit leaves neither the storage nor the walk once it is
// over, and saving writes the file back as it was.
#include "PlaybackTestSupport.h"

#include "engine/playback/FadeFromCurrent.h"
#include "engine/playback/SequenceFile.h"
#include "engine/playback/SequenceLoading.h"
#include "engine/playback/SequenceSaving.h"
#include "support/TempDir.h"

#include <fstream>
#include <iterator>

using namespace brillor;
using namespace brillor::test;

namespace {

constexpr int32_t kSteps = 300;
constexpr int32_t kFirst = 5, kLast = 8;

std::string bytesOf(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class SequenceOnFewUniverses : public PlaybackFixture {
protected:
    SequenceOnFewUniverses() : PlaybackFixture(64) {}
    TempDir dir;

    void SetUp() override
    {
        PlaybackFixture::SetUp();
        context.programFolder = dir.path();
        context.show.currentConfigurationFile = "Club.ACF";
        context.settings.setText(kSequenceMemoryLimitSection, kSequenceMemoryLimitKey, "1024");
        for (int32_t c = 1; c <= context.show.channelCount; ++c)
            patch(c, "dimmer");
    }

    SequenceData sequence() const
    {
        SequenceData data;
        data.resize(kLast, kSteps);
        for (int32_t u = kFirst; u <= kLast; ++u) {
            SequenceUniverse& uni = data.universes[static_cast<std::size_t>(u - 1)];
            uni.mask.fill(255);
            for (int32_t s = 1; s <= kSteps; ++s)
                for (int32_t a = 1; a <= kSequenceAddresses; ++a)
                    uni.level(s, a) = static_cast<uint8_t>((s * 5 + a * 3 + u) % 256);
        }
        for (SequenceStep& step : data.steps) {
            step.sceneName = "Scene";
            step.fadeUpTime = step.fadeDownTime = 1.0f;
        }
        return data;
    }
};

TEST_F(SequenceOnFewUniverses, StorageFollowsItsUniversesAndSavesAsItWas)
{
    const SequenceData data = sequence();
    const auto file = dir.path() / "Long.asq";
    ASSERT_EQ(SequenceFile::write(file, data), "");

    // The whole show is lit before the load: the fade from the current look starts there.
    auto p = makePlayback(1);
    for (int32_t c = 1; c <= context.show.channelCount; ++c)
        context.show.dmxLevels[static_cast<std::size_t>(c)] = 1 + c % 200;
    const SequenceLoadReport loaded = loadSeqenceIntoMemory(*p, file, 0);
    ASSERT_TRUE(loaded.loaded) << loaded.message;
    fadeFromCurrent(*p, 1, true, 0, false);

    const int32_t first = (kFirst - 1) * kSequenceAddresses + 1;
    const int32_t last = kLast * kSequenceAddresses;
    // Before anything runs, the stored steps are its four universes alone.
    for (const int32_t c : p->stepRows().columns()) {
        ASSERT_GE(c, first);
        ASSERT_LE(c, last);
    }
    const std::size_t heldBytes = static_cast<std::size_t>(kSteps) * static_cast<std::size_t>(last - first + 1);
    EXPECT_LE(p->stepRows().bytes(), heldBytes * 2) << "the steps cost their four universes, not the show";
    for (int32_t s = 1; s <= kSteps; s += 37)
        for (int32_t c = first; c <= last; c += 11) {
            const int32_t u = (c - 1) / kSequenceAddresses + 1;
            const int32_t a = (c - 1) % kSequenceAddresses + 1;
            ASSERT_EQ(p->stepValue(c, s), data.universes[static_cast<std::size_t>(u - 1)].level(s, a));
        }
    EXPECT_EQ(p->stepValue(first - 1, 1), 0);

    // The fade runs out: the walk and the stored steps are the sequence's alone again.
    p->isRunning = true;
    for (int k = 0; k < 200 && !(p->currentStep >= 1 && !p->fadeFromCurrentActive); ++k)
        p->tick();
    ASSERT_FALSE(p->fadeFromCurrentActive);
    const std::vector<int32_t>& held = p->heldChannels();
    ASSERT_FALSE(held.empty());
    EXPECT_GE(held.front(), first) << "the show's look faded out of the walk";
    EXPECT_LE(held.back(), last) << "the show's look faded out of the walk";
    for (const int32_t c : p->stepRows().columns()) {
        ASSERT_GE(c, first);
        ASSERT_LE(c, last);
    }
    EXPECT_EQ(p->stepValueBytes(), 1u) << "levels are stored as bytes";
    EXPECT_LE(p->stepRows().bytes(), heldBytes * 2);
    // The fade values live in one lane per walked channel.
    EXPECT_EQ(p->heldLanes().count(), static_cast<int32_t>(held.size()));
    EXPECT_EQ(p->heldLanes().channels(), held);
    // The load's memory check judges the file by its universes (eight here): it covers
    // what the steps take, and stays under half a byte per step for every channel of the show.
    const std::uintmax_t estimate =
        Playback::tableBytesFor(context.show.channelCount, kSteps + 1, kLast * kSequenceAddresses);
    EXPECT_GE(estimate, p->stepRows().bytes());
    EXPECT_LT(estimate, static_cast<std::uintmax_t>(kSteps) * static_cast<std::uintmax_t>(context.show.channelCount) / 2);
    for (int32_t c = first; c <= last; c += 97)
        EXPECT_EQ(p->stepValue(c, 2), data.universes[static_cast<std::size_t>((c - 1) / 512)].level(2, (c - 1) % 512 + 1));

    SaveSequenceRequest r;
    r.DoNotAskMe = true;
    r.fileNameOverride = "Again";
    r.saveMode = 0;
    r.autoPlay = "1";
    const SaveSequenceResult saved = saveSequence(*p, r);
    ASSERT_TRUE(saved.saved) << saved.message;
    const SequenceData back = SequenceFile::read(saved.file);
    for (int32_t u = kFirst; u <= kLast; ++u)
        EXPECT_EQ(back.universes[static_cast<std::size_t>(u - 1)].levels,
                  data.universes[static_cast<std::size_t>(u - 1)].levels)
            << "universe " << u;
    // Saved once more from what it read, the file comes out byte for byte the same.
    p->clearsequence();
    auto q = makePlayback(2);
    const SequenceLoadReport again = loadSeqenceIntoMemory(*q, saved.file, 0);
    ASSERT_TRUE(again.loaded) << saved.file << ": " << again.message;
    r.fileNameOverride = "AgainAgain";
    const SaveSequenceResult twice = saveSequence(*q, r);
    ASSERT_TRUE(twice.saved) << twice.message;
    EXPECT_EQ(bytesOf(twice.file), bytesOf(saved.file));
}

} // namespace
