// A file read a block at a time, and a sequence decoded through it.
#include "engine/core/BinaryIo.h"
#include "engine/playback/FileBlocks.h"
#include "engine/playback/SequenceFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

using namespace brillor;
using namespace brillor::test;

namespace {

// Every span asked for gives the file's own bytes, whether it lies in the block held, runs
// past its end or is longer than a block; past the end of the file is refused.
TEST(FileBlocks, GivesTheBytesOfEverySpanAndRefusesPastTheEnd)
{
    TempDir dir;
    std::string bytes;
    for (int i = 0; i < 1000; ++i)
        bytes.push_back(static_cast<char>(i * 7 % 251));
    writeFileBytes(dir / "f.bin", bytes);
    FileBlocks blocks(dir / "f.bin", 64);
    ASSERT_EQ(blocks.size(), 1000u);
    struct Span {
        std::uintmax_t offset;
        std::size_t count;
    };
    const Span spans[] = {{0, 10}, {5, 50}, {60, 10}, {0, 64}, {30, 300}, {990, 10}, {999, 1}, {100, 0}, {10, 5}};
    for (const Span& s : spans)
        EXPECT_EQ(blocks.at(s.offset, s.count), std::string_view(bytes).substr(static_cast<std::size_t>(s.offset), s.count))
            << s.offset << "+" << s.count;
    EXPECT_THROW(blocks.at(995, 10), FormatError);
    EXPECT_THROW(blocks.at(1000, 1), FormatError);
    EXPECT_THROW(FileBlocks(dir / "missing.bin"), FormatError);
}

// Decoded through blocks smaller than a record, a file gives what decoding its whole bytes
// gives; a file cut inside its records is refused the same way.
TEST(FileBlocks, ASequenceDecodedBlockByBlockIsTheSequenceDecodedWhole)
{
    SequenceData d;
    d.resize(2, 3);
    d.universes[1].mask[7] = 255;
    for (std::size_t s = 0; s < 3; ++s) {
        d.steps[s].sceneName = "Scene " + std::to_string(s);
        d.steps[s].fadeDownTime = 0.25f * static_cast<float>(s + 1);
        d.steps[s].command = s == 1 ? "2,Next.ASQ,0,0" : "";
    }
    d.fadeFromCurrentScene = true;
    d.fadeFromCurrentFadeUpTime = 1.5f;
    d.triggerModeText = "0";
    const std::string bytes = SequenceFile::encode(d);
    TempDir dir;
    writeFileBytes(dir / "s.ASQ", bytes);
    for (std::size_t block : {100u, 608u, 5000u}) {
        FileBlocks blocks(dir / "s.ASQ", block);
        const SequenceData read = SequenceFile::decodeWithoutLevels(
            blocks.size(), [&](std::uintmax_t offset, std::size_t count) { return blocks.at(offset, count); });
        const SequenceData whole = SequenceFile::decodeWithoutLevels(bytes);
        ASSERT_EQ(read.stepCount(), 3) << block;
        for (std::size_t s = 0; s < 3; ++s) {
            EXPECT_EQ(read.steps[s].sceneName, whole.steps[s].sceneName);
            EXPECT_EQ(read.steps[s].fadeDownTime, whole.steps[s].fadeDownTime);
            EXPECT_EQ(read.steps[s].command, whole.steps[s].command);
        }
        EXPECT_EQ(read.universes[1].mask, whole.universes[1].mask);
        EXPECT_EQ(read.fadeFromCurrentFadeUpTime, 1.5f);
        EXPECT_EQ(read.triggerModeText, "0");
    }
    writeFileBytes(dir / "cut.ASQ", bytes.substr(0, bytes.size() - 3 * 608));
    FileBlocks cut(dir / "cut.ASQ", 100);
    EXPECT_THROW(SequenceFile::decodeWithoutLevels(cut.size(), [&](std::uintmax_t offset, std::size_t count) {
                     return cut.at(offset, count);
                 }),
                 FormatError);
}

} // namespace
