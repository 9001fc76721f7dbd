// The key a sequence file is known by: the same for every spelling of one file, empty for a
// file of another kind.
#include "engine/buttons/RunningSequenceIndex.h"

#include <gtest/gtest.h>

#include <string>

namespace brillor {
namespace {

TEST(RunningSequenceIndexTest, TheKeyIsThePathWithoutItsAsqExtensionHoweverThePathIsSpelled)
{
    struct Case {
        const char* file;
        const char* key;
    };
    const Case cases[] = {
        {"/show/Page 1/Press.ASQ", "/show/Page 1/Press"},
        {"/show/Page 1/Press.asq", "/show/Page 1/Press"},
        {"/show/Page 1/Press.Asq", "/show/Page 1/Press"},
        {"/show/Page 1/Wash.v2.ASQ", "/show/Page 1/Wash.v2"},
        {"Page 1/Press.ASQ", "Page 1/Press"},
        {"Press.ASQ", "Press"},
        // Other spellings of the same file give the same key.
        {"/show/./Page 1/Press.ASQ", "/show/Page 1/Press"},
        {"/show//Page 1/Press.ASQ", "/show/Page 1/Press"},
        {"/show/Page 2/../Page 1/Press.ASQ", "/show/Page 1/Press"},
        {"../show/Press.ASQ", "../show/Press"},
        // Not a sequence file.
        {"/show/Page 1/Press.txt", ""},
        {"/show/Page 1/Press", ""},
        {"/show/Page 1/.ASQ", ""},
        {"/show/Page 1.ASQ/", ""},
        {"/show/Page 1.ASQ/.", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RunningSequenceIndex::keyOf(c.file), std::string(c.key)) << c.file;
}

} // namespace
} // namespace brillor
