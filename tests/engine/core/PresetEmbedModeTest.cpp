/*
 * Checks the preset embed mode kept in an ini file: a missing file reads as 0, whole numbers come
 * back as written, and text that is no number throws.
 */
#include "engine/core/IniFile.h"
#include "engine/core/PresetEmbedMode.h"
#include "engine/core/VbNumbers.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace brillor;

TEST(PresetEmbedMode, DefaultsToZeroAndRoundTrips)
{
    test::TempDir dir;
    const auto ini = dir / "zel.ini";
    EXPECT_EQ(getPresetEmbedMode(ini), 0);
    ASSERT_TRUE(setPresetEmbedMode(ini, 1));
    // A positive number is stored with a blank in the sign's place; -3 below has none.
    EXPECT_EQ(test::readFileBytes(ini), "[PresetEmbed]\r\nmode= 1\r\n");
    EXPECT_EQ(getPresetEmbedMode(ini), 1);
    ASSERT_TRUE(setPresetEmbedMode(ini, -3));
    EXPECT_EQ(readIniString(ini, "PresetEmbed", "mode", ""), "-3");
    EXPECT_EQ(getPresetEmbedMode(ini), -3);
}

TEST(PresetEmbedMode, NonNumericTextIsAConversionError)
{
    test::TempDir dir;
    const auto ini = dir / "zel.ini";
    // Section and key are found whatever their case.
    ASSERT_TRUE(writeIniString(ini, "presetembed", "MODE", "1.5"));
    EXPECT_EQ(getPresetEmbedMode(ini), 2); // halves to even
    ASSERT_TRUE(writeIniString(ini, "PresetEmbed", "mode", "all"));
    EXPECT_THROW(getPresetEmbedMode(ini), NumberConversionError);
}
