/*
 * Checks that FileExists accepts regular files alone, and how a parsed program version is written
 * in the label and the window caption.
 */
#include "engine/show/FileExists.h"
#include "engine/show/ProgramVersion.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace brillor;
using namespace brillor::test;

TEST(FileExists, EmptyFilesExistFoldersAndMissingFilesDoNot)
{
    TempDir dir;
    writeFileBytes(dir / "empty.ASQ", "");
    writeFileBytes(dir / "full.ASQ", "x");
    EXPECT_TRUE(FileExists(dir / "empty.ASQ"));
    EXPECT_TRUE(FileExists(dir / "full.ASQ"));
    EXPECT_FALSE(FileExists(dir / "missing.ASQ"));
    EXPECT_FALSE(FileExists(""));
    // The folder does exist, but it is not a file.
    EXPECT_FALSE(FileExists(dir.path()));
    // A missing parent folder must give false, not an exception.
    EXPECT_FALSE(FileExists(dir / "missing" / "deeper.ASQ"));
}

TEST(ProgramVersion, LabelsAndCaption)
{
    // The label keeps all the dots, while the caption joins the last two numbers: 4.6.2 becomes
    // 4.62. A missing third number counts as 0.
    const ProgramVersion v = parseProgramVersion("4.6.2");
    EXPECT_EQ(v.versionLabel(), "Version 4.6.2");
    EXPECT_EQ(v.noOutputCaption(), "Brillor Stage Lighting Controller No DMX Output 4.62");
    EXPECT_EQ(parseProgramVersion("0.1").versionLabel(), "Version 0.1.0");
}
