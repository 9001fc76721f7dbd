/*
 * Compares the fixture profiles shipped in the share folder with what writeGenericFixtureLibrary
 * produces now, and checks what each one means once loaded. The first test compares file names and
 * then bytes. The second sends each file through FixProfileFile::read and the profile loader into
 * an EditorProfile, has loadShipped copy the result into a new ClsFixture, and runs that file's
 * own check on its channel numbers, colour flags and range texts. Ranges sit one grid index above
 * their channel, so channel 1 has its ranges under index 2.
 */
#include "engine/core/GenericFixtureLibrary.h"

#include "engine/core/FixProfileFile.h"
#include "engine/core/ProfileLoader.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

using brillor::ClsFixture;
using brillor::EditorProfile;
using brillor::FixProfileFile;
using brillor::test::readFileBytes;
using brillor::test::TempDir;

namespace {

const std::filesystem::path kShipped = std::filesystem::path(BRILLOR_SHARE_DIR) / "Fixtures";

// Walks the subfolders too and gives paths relative to folder with forward slashes, so that the
// lists from two different roots can be compared. Being a set, the result does not depend on the
// order in which the directory is read.
std::set<std::string> filesIn(const std::filesystem::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file())
            names.insert(std::filesystem::relative(entry.path(), folder).generic_string());
    }
    return names;
}

// Loads a shipped file the way the editor does and returns the fixture type a patch makes
// of it: the grid's role words under channel index k, the working profile's value ranges
// and type-wide values copied index for index.
std::shared_ptr<ClsFixture> loadShipped(const std::string& file, EditorProfile& editor)
{
    const auto contents = FixProfileFile::read(kShipped / "Generic" / file);
    // The editor belongs to the caller, which looks at its name and version tip after this call.
    brillor::loadProfileIntoEditor(editor, contents, "/home", brillor::ProfileLoadKind::ForEditing);
    const ClsFixture& loaded = editor.profile();
    auto type = std::make_shared<ClsFixture>();
    type->ChannelsUsed = loaded.ChannelsUsed;
    type->fixtureType = loaded.fixtureType;
    type->beamAngle = loaded.beamAngle;
    type->panRange = loaded.panRange;
    type->tiltRange = loaded.tiltRange;
    // Runs up to maxChannels, not just over the used channels, and leaves the indexes unshifted:
    // the ranges of channel k stay under k + 1.
    for (int c = 1; c <= ClsFixture::maxChannels; ++c) {
        for (int i = 1; i <= ClsFixture::maxRanges; ++i) {
            type->setProperties(i, c, loaded.properties(i, c));
            type->setFrom(i, c, loaded.from(i, c));
            type->setToo(i, c, loaded.too(i, c));
        }
    }
    // Role words have no such shift: row 0 is channel 1. Members the checks read, such as
    // panChannel, are not copied here and so have to result from the calls on the new object.
    for (std::size_t row = 0; row < editor.fields.roleNames.size(); ++row)
        type->setChannel_prop(static_cast<int>(row) + 1, editor.fields.roleNames[row]);
    return type;
}

} // namespace

TEST(GenericFixtureLibrary, ShippedFilesAreWhatTheWriterMakes)
{
    TempDir dir;
    ASSERT_EQ(brillor::writeGenericFixtureLibrary(dir.path()), "");
    const auto made = filesIn(dir.path());
    // An assertion, not an expectation: the loop below opens the same name in both folders, so it
    // may only run when the two lists agree.
    ASSERT_EQ(made, filesIn(kShipped)) << "regenerate with: gen_fixture_library share/brillor/Fixtures";
    for (const std::string& name : made)
        EXPECT_EQ(readFileBytes(dir.path() / name), readFileBytes(kShipped / name)) << name;
}

TEST(GenericFixtureLibrary, EveryProfileLoadsWithItsRoleChannels)
{
    using Check = std::function<void(const ClsFixture&)>;
    // Each entry ties a file name to the checks for it. A channel member counts the fixture's
    // channels from 1, and 0 means it has no such channel.
    const std::map<std::string, Check> expected = {
        {"Generic Dimmer.FIX",
         [](const ClsFixture& p) {
             EXPECT_EQ(p.ChannelsUsed, 1);
             EXPECT_EQ(p.dimmmerChannel, 1);
             EXPECT_EQ(p.fixtureType, "Par 64");
             EXPECT_EQ(p.properties(1, 2), "Intensity 0-100%");
         }},
        {"Generic RGB Par.FIX",
         [](const ClsFixture& p) {
             EXPECT_EQ(p.redChannel, 1);
             EXPECT_EQ(p.greenChannel, 2);
             EXPECT_EQ(p.blueChannel, 3);
             EXPECT_TRUE(p.rgbFixture);
             EXPECT_FALSE(p.hasWhiteOrAmber);
             EXPECT_EQ(p.dimmmerChannel, 0);
         }},
        {"Generic RGBW Par.FIX",
         [](const ClsFixture& p) {
             EXPECT_EQ(p.ChannelsUsed, 6);
             EXPECT_EQ(p.dimmmerChannel, 1);
             EXPECT_EQ(p.redChannel, 2);
             EXPECT_EQ(p.greenChannel, 3);
             EXPECT_EQ(p.blueChannel, 4);
             EXPECT_EQ(p.whiteChannel, 5);
             EXPECT_EQ(p.shutterChannel, 6);
             EXPECT_TRUE(p.rgbFixture && p.hasWhiteOrAmber);
             // Index 7 belongs to channel 6, the shutter, and this is its second range.
             EXPECT_EQ(p.properties(2, 7), "Strobe slow-fast");
         }},
        {"Generic Moving Head 16bit.FIX",
         [](const ClsFixture& p) {
             EXPECT_EQ(p.ChannelsUsed, 9);
             EXPECT_EQ(p.panChannel, 1);
             EXPECT_EQ(p.panFineChannel, 2);
             EXPECT_EQ(p.tiltChannel, 3);
             EXPECT_EQ(p.tiltFineChannel, 4);
             EXPECT_TRUE(p.is16BitFixture);
             EXPECT_EQ(p.colorChannel, 5);
             EXPECT_EQ(p.goboChannel, 6);
             EXPECT_EQ(p.shutterChannel, 7);
             EXPECT_EQ(p.dimmmerChannel, 8);
             EXPECT_EQ(p.speedChannel, 9);
             EXPECT_EQ(p.panRange, 540);
             EXPECT_EQ(p.tiltRange, 270);
             EXPECT_EQ(p.fixtureType, "Moving Yoke");
             // Colour comes from a wheel on channel 5 here, so no colour mixing flag may be set.
             EXPECT_FALSE(p.rgbFixture || p.cmyFixture || p.rgbMulti);
             EXPECT_EQ(p.properties(2, 6), "Red"); // colour wheel, range 2
             EXPECT_EQ(p.from(2, 6), 10);
             EXPECT_EQ(p.properties(1, 7), "Open");
         }},
        {"Generic Scanner.FIX",
         [](const ClsFixture& p) {
             EXPECT_EQ(p.panChannel, 1);
             EXPECT_EQ(p.tiltChannel, 2);
             EXPECT_EQ(p.colorChannel, 3);
             EXPECT_EQ(p.goboChannel, 4);
             EXPECT_EQ(p.goboRotationChannel, 5);
             EXPECT_EQ(p.shutterChannel, 6);
             EXPECT_EQ(p.dimmmerChannel, 7);
             EXPECT_FALSE(p.is16BitFixture);
             EXPECT_EQ(p.fixtureType, "Moving Mirror");
         }},
        {"Generic Strobe.FIX",
         [](const ClsFixture& p) {
             EXPECT_EQ(p.shutterChannel, 1);
             EXPECT_EQ(p.dimmmerChannel, 2);
             EXPECT_EQ(p.fixtureType, "Strobe");
         }},
        {"Generic Fog Machine.FIX",
         [](const ClsFixture& p) {
             EXPECT_EQ(p.ChannelsUsed, 1);
             EXPECT_EQ(p.Channel_prop(1), "fog");
             // The single channel has the role fog, which must not be taken for a dimmer.
             EXPECT_EQ(p.dimmmerChannel, 0);
             EXPECT_EQ(p.properties(2, 2), "Fog low-high");
         }},
        {"Generic Pixel Bar 8.FIX",
         [](const ClsFixture& p) {
             EXPECT_EQ(p.ChannelsUsed, 24);
             EXPECT_TRUE(p.rgbMulti);
             EXPECT_FALSE(p.rgbFixture);
             EXPECT_EQ(p.colorSegmentCount, 8);
             for (int cell = 1; cell <= 8; ++cell) {
                 // The arrays are used from index 1 on. Cell 1 takes channels 1, 2, 3 and cell 8
                 // takes 22, 23, 24, the last of the 24 used.
                 EXPECT_EQ(p.redChannelN[static_cast<std::size_t>(cell)], 3 * cell - 2) << cell;
                 EXPECT_EQ(p.greenChannelN[static_cast<std::size_t>(cell)], 3 * cell - 1) << cell;
                 EXPECT_EQ(p.blueChannelN[static_cast<std::size_t>(cell)], 3 * cell) << cell;
             }
         }},
    };
    std::set<std::string> shipped;
    for (const std::string& name : filesIn(kShipped / "Generic"))
        shipped.insert(name);
    std::set<std::string> checked;
    for (const auto& [file, check] : expected)
        checked.insert(file);
    // Compared both ways: a shipped profile with no entry above fails the test, and so does an
    // entry whose file is gone.
    EXPECT_EQ(shipped, checked);

    for (const auto& [file, check] : expected) {
        SCOPED_TRACE(file);
        // The editor is new for each file, so no role or range left from the previous profile can
        // hide a gap in the next.
        EditorProfile editor;
        const auto profile = loadShipped(file, editor);
        EXPECT_EQ(editor.versionTip, "Version2");
        EXPECT_EQ(editor.fields.name + ".FIX", file);
        check(*profile);
        // Every range the library defines sits inside 0..255 and is named.
        for (int k = 1; k <= profile->ChannelsUsed; ++k) {
            EXPECT_NE(profile->properties(1, k + 1), "") << "channel " << k;
            for (int i = 1; i <= ClsFixture::maxRanges; ++i)
                EXPECT_LE(profile->from(i, k + 1), profile->too(i, k + 1)) << k << "/" << i;
        }
    }
}
