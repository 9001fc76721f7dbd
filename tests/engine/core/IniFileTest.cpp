/*
 * Checks reading, writing and deleting of ini values on a real file in a temporary folder. Each
 * test starts without the file and, where needed, writes raw bytes to it, calls the ini functions
 * and then compares the value read or the complete bytes of the file. The byte comparisons show
 * what must survive a write: other lines, their order, line endings and blank separators. A change
 * from outside must be seen by the next call, so reads and writes start from what the file holds
 * at that moment.
 */
#include "engine/core/IniFile.h"
#include "support/RecordingSaveCalls.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <iterator>

#include <string>

using namespace brillor;
namespace fs = std::filesystem;

class IniFileTest : public ::testing::Test {
protected:
    // dir must stay declared before ini: members are initialised in that order, and ini is built
    // from dir. Only the path is made here, not the file.
    test::TempDir dir;
    fs::path ini = dir / "zel.ini";
};

TEST_F(IniFileTest, MissingFileSectionOrKeyReadsTheDefault)
{
    EXPECT_EQ(readIniString(ini, "Main", "Key", "dflt"), "dflt");
    EXPECT_FALSE(fs::exists(ini));
    test::writeFileBytes(ini, "[Main]\r\nOther=1\r\n");
    EXPECT_EQ(readIniString(ini, "Main", "Key", "dflt"), "dflt");
    EXPECT_EQ(readIniString(ini, "Nope", "Other", ""), "");
    EXPECT_EQ(readIniString(ini, "Main", "Key", "padded  "), "padded");
}

TEST_F(IniFileTest, NamesMatchWithoutRegardToCase)
{
    test::writeFileBytes(ini, "[Main]\r\nDMX Refresh Rate=25\r\n[ArtNet]\r\nEnabled=True\r\n");
    EXPECT_EQ(readIniString(ini, "MAIN", "dmx refresh rate", ""), "25");
    EXPECT_EQ(readIniString(ini, "artnet", "ENABLED", ""), "True");
    // The key takes the spelling of the new write, while the section header keeps the one in the
    // file.
    ASSERT_TRUE(writeIniString(ini, "mAIN", "DMX REFRESH RATE", "30"));
    EXPECT_EQ(readIniString(ini, "Main", "DMX Refresh Rate", ""), "30");
    // One key replaced in place, nothing added.
    EXPECT_EQ(test::readFileBytes(ini), "[Main]\r\nDMX REFRESH RATE=30\r\n[ArtNet]\r\nEnabled=True\r\n");
}

TEST_F(IniFileTest, ValuesAndDefaultsAreCutTo254Characters)
{
    const std::string longText(300, 'x');
    EXPECT_EQ(readIniString(ini, "S", "K", longText), std::string(254, 'x'));
    ASSERT_TRUE(writeIniString(ini, "S", "K", longText));
    EXPECT_EQ(readIniString(ini, "S", "K", ""), std::string(254, 'x'));
    // The file keeps the whole value; only the reading is cut.
    EXPECT_NE(test::readFileBytes(ini).find(longText), std::string::npos);
    // Characters, not bytes: a multi-byte character is never split.
    std::string accents;
    for (int i = 0; i < 300; ++i)
        accents += "\u00E9";
    ASSERT_TRUE(writeIniString(ini, "S", "A", accents));
    // The accented letter takes two bytes in UTF-8, so 254 characters are the first 508 of 600
    // bytes. A cut at 254 bytes would keep just 127 characters.
    EXPECT_EQ(readIniString(ini, "S", "A", ""), accents.substr(0, 254 * 2));
}

TEST_F(IniFileTest, LineBreaksInAValueBecomeBlanks)
{
    ASSERT_TRUE(writeIniString(ini, "S", "K", "a\r\nb"));
    // CR and LF each become one blank, hence two between a and b. Left as they were, b would start
    // a line of its own and no longer belong to K.
    EXPECT_EQ(test::readFileBytes(ini), "[S]\r\nK=a  b\r\n");
    EXPECT_EQ(readIniString(ini, "S", "K", ""), "a  b");
}

TEST_F(IniFileTest, WritingCreatesFileSectionAndKeyInPlace)
{
    ASSERT_TRUE(writeIniString(ini, "Main", "A", "1"));
    ASSERT_TRUE(writeIniString(ini, "Second", "B", "2"));
    // Main is no longer the last section, so C has to be inserted before [Second], not appended to
    // the file.
    ASSERT_TRUE(writeIniString(ini, "Main", "C", "3"));
    EXPECT_EQ(test::readFileBytes(ini), "[Main]\r\nA=1\r\nC=3\r\n[Second]\r\nB=2\r\n");
    // Only the file itself: no temporary file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST_F(IniFileTest, KeepsTheFilesLineEndingsAndBlankSeparators)
{
    // The file uses LF alone and its last line has no ending. B must go directly after A=1, before
    // the blank line, and X=9 must get an ending before Y=8 can follow.
    test::writeFileBytes(ini, "; comment\n[Main]\nA=1\n\n[Other]\nX=9");
    ASSERT_TRUE(writeIniString(ini, "Main", "B", "2"));
    ASSERT_TRUE(writeIniString(ini, "Other", "Y", "8"));
    EXPECT_EQ(test::readFileBytes(ini), "; comment\n[Main]\nA=1\nB=2\n\n[Other]\nX=9\nY=8\n");
}

TEST_F(IniFileTest, ValuesAreReadTrimmedAndUnquotedButStoredAsGiven)
{
    test::writeFileBytes(ini, "[ S ]\r\n  K  =  spaced  \r\nQ=\"quoted\"\r\nE=\r\nEq=a=b\r\nnoequals\r\n");
    EXPECT_EQ(readIniString(ini, "S", "K", "d"), "spaced");
    EXPECT_EQ(readIniString(ini, "S", "Q", "d"), "quoted");
    // A key with nothing after the equals sign is present, so the default is not used; a line
    // without the sign is no key.
    EXPECT_EQ(readIniString(ini, "S", "E", "d"), "");
    EXPECT_EQ(readIniString(ini, "S", "Eq", "d"), "a=b");
    EXPECT_EQ(readIniString(ini, "S", "noequals", "d"), "d");
    ASSERT_TRUE(writeIniString(ini, "S", "mode", " 1"));
    EXPECT_NE(test::readFileBytes(ini).find("mode= 1\r\n"), std::string::npos);
    EXPECT_EQ(readIniString(ini, "S", "mode", ""), "1");
}

TEST_F(IniFileTest, FirstOfDuplicateSectionsAndKeysWins)
{
    test::writeFileBytes(ini, "[S]\r\nK=first\r\nK=second\r\n[S]\r\nL=later\r\n");
    EXPECT_EQ(readIniString(ini, "S", "K", ""), "first");
    // The search ends with the first [S], even when the key stands only in a later section of that
    // name.
    EXPECT_EQ(readIniString(ini, "S", "L", "none"), "none");
}

TEST_F(IniFileTest, AChangeByAnotherWriterIsSeenAtTheNextRead)
{
    ASSERT_TRUE(writeIniString(ini, "S", "K", "mine"));
    EXPECT_EQ(readIniString(ini, "S", "K", ""), "mine");
    test::writeFileBytes(ini, "[S]\r\nK=theirs\r\n");
    EXPECT_EQ(readIniString(ini, "S", "K", ""), "theirs");
    // The write must start from the file as it is now; lines remembered from the first write would
    // bring back K=mine.
    ASSERT_TRUE(writeIniString(ini, "S", "J", "2"));
    EXPECT_EQ(test::readFileBytes(ini), "[S]\r\nK=theirs\r\nJ=2\r\n");
}

TEST_F(IniFileTest, FailedWriteLeavesTheOldFileWhole)
{
    const std::string before = "[S]\r\nK=old\r\nOther=kept\r\n";
    test::writeFileBytes(ini, before);
    // The temporary file cannot be made: the write fails before the old file is touched.
    const test::FailingSaves failing;
    EXPECT_FALSE(writeIniString(ini, "S", "K", "new"));
    EXPECT_EQ(test::readFileBytes(ini), before);
    // Deleting has to save the file too, so it can fail like a write and must then leave the old
    // bytes.
    EXPECT_FALSE(deleteIniKey(ini, "S", "K"));
    EXPECT_EQ(test::readFileBytes(ini), before);
    // The folder of a file that cannot be created.
    EXPECT_FALSE(writeIniString(dir / "no" / "such" / "x.ini", "S", "K", "v"));
}

TEST_F(IniFileTest, Windows1252FilesAreReadAndRewrittenAsUtf8)
{
    test::writeFileBytes(ini, "[S]\r\nName=Caf\xE9\r\n");
    EXPECT_EQ(readIniString(ini, "S", "Name", ""), "Caf\u00E9");
    ASSERT_TRUE(writeIniString(ini, "S", "Other", "\u20AC"));
    EXPECT_EQ(test::readFileBytes(ini), "[S]\r\nName=Caf\u00E9\r\nOther=\u20AC\r\n");
}

TEST_F(IniFileTest, EncodingIsDecidedPerLine)
{
    // A UTF-8 file to which another program added one Windows-1252 line.
    test::writeFileBytes(ini, "[S]\r\nEuro=\u20AC\r\nName=Caf\xE9\r\nLast=\u00FC\xFC\r\nNoEol=\u00E9");
    EXPECT_EQ(readIniString(ini, "S", "Euro", ""), "\u20AC");
    EXPECT_EQ(readIniString(ini, "S", "Name", ""), "Caf\u00E9");
    // The bytes are C3 BC FC. FC is not valid UTF-8, so the whole line falls back to Windows-1252,
    // and C3 BC become two characters.
    EXPECT_EQ(readIniString(ini, "S", "Last", ""), "\u00C3\u00BC\u00FC") << "a mixed line is Windows-1252 as a whole";
    EXPECT_EQ(readIniString(ini, "S", "NoEol", ""), "\u00E9");
    // The next write keeps every UTF-8 value as it was.
    ASSERT_TRUE(writeIniString(ini, "S", "Other", "x"));
    EXPECT_EQ(test::readFileBytes(ini),
              "[S]\r\nEuro=\u20AC\r\nName=Caf\u00E9\r\nLast=\u00C3\u00BC\u00FC\r\nNoEol=\u00E9\r\nOther=x\r\n");
}

TEST_F(IniFileTest, DeletingKeysAndSections)
{
    test::writeFileBytes(ini, "[A]\r\nK=1\r\nL=2\r\n[B]\r\nK=3\r\n");
    ASSERT_TRUE(deleteIniKey(ini, "a", "k"));
    EXPECT_EQ(test::readFileBytes(ini), "[A]\r\nL=2\r\n[B]\r\nK=3\r\n");
    ASSERT_TRUE(deleteIniSection(ini, "A"));
    EXPECT_EQ(test::readFileBytes(ini), "[B]\r\nK=3\r\n");
    // Deleting what is not there succeeds, and it does not create a file.
    EXPECT_TRUE(deleteIniKey(ini, "Missing", "K"));
    EXPECT_TRUE(deleteIniSection(dir / "absent.ini", "B"));
    EXPECT_FALSE(fs::exists(dir / "absent.ini"));
}

TEST_F(IniFileTest, ByteOrderMarkDoesNotHideTheFirstSection)
{
    test::writeFileBytes(ini, "\xEF\xBB\xBF[Main]\r\nA=1\r\n");
    EXPECT_EQ(readIniString(ini, "Main", "A", ""), "1");
    ASSERT_TRUE(writeIniString(ini, "Main", "B", "2"));
    // The mark is skipped on reading and not written back.
    EXPECT_EQ(test::readFileBytes(ini), "[Main]\r\nA=1\r\nB=2\r\n");
}

TEST_F(IniFileTest, BytesInMemoryAreReadByTheSameRules)
{
    const std::string bytes = "\xEF\xBB\xBF[main]\nKey = \"quoted\" \n[Other]\nKey=x\n";
    test::writeFileBytes(ini, bytes);
    // Both readers must agree on a quoted value, a second section with the same key, a trimmed
    // default and a missing section.
    for (const auto& [section, key, fallback] :
         {std::tuple{"Main", "key", "d"}, {"Other", "KEY", "d"}, {"Main", "None", "d  "}, {"Nope", "Key", ""}})
        EXPECT_EQ(readIniStringFromBytes(bytes, section, key, fallback), readIniString(ini, section, key, fallback))
            << section << "/" << key;
    // Fixed values, because the comparison above would also pass if both readers were wrong alike.
    EXPECT_EQ(readIniStringFromBytes(bytes, "main", "key", ""), "quoted");
    EXPECT_EQ(readIniStringFromBytes("", "Main", "Key", "d"), "d");
}
