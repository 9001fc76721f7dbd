/*
 * Checks that a version text keeps its three numbers in labels and captions.
 */
#include "engine/show/ProgramVersion.h"

#include <gtest/gtest.h>

using namespace brillor;

TEST(ProgramVersion, LabelsAndCaption)
{
    const ProgramVersion v = parseProgramVersion("4.6.2");
    EXPECT_EQ(v.versionLabel(), "Version 4.6.2");
    // One version text in every caption: 1.10.0 and 1.1.0 no longer both read 1.10.
    EXPECT_EQ(v.noOutputCaption(), "Brillor Stage Lighting Controller No DMX Output 4.6.2");
    EXPECT_EQ(parseProgramVersion("1.10.0").captionNumber(), "1.10.0");
    EXPECT_EQ(parseProgramVersion("1.1.0").captionNumber(), "1.1.0");
    // A missing third part is filled with 0, so the text 0.1 is labelled 0.1.0.
    EXPECT_EQ(parseProgramVersion("0.1").versionLabel(), "Version 0.1.0");
}
