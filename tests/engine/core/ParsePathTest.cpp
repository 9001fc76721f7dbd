#include "engine/core/ParsePath.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using brillor::parsePath;

namespace {
struct Case {
    const char* path;
    int selector;
    const char* expected;
};

void checkAll(const std::vector<Case>& cases)
{
    for (const auto& c : cases)
        EXPECT_EQ(parsePath(c.path, c.selector), c.expected) << c.path << " selector " << c.selector;
}
} // namespace

TEST(ParsePath, FullWindowsPath)
{
    const char* p = "C:\\Shows\\Club\\a.b.acf";
    checkAll({{p, 1, "C:"}, {p, 2, "\\Shows\\Club\\"}, {p, -2, "\\Shows\\Club"}, {p, 3, "C:\\Shows\\Club\\"},
              {p, -3, "C:\\Shows\\Club"}, {p, 4, "a.b"}, {p, 5, ".acf"}, {p, -5, "acf"}, {p, 6, "a.b.acf"},
              {p, 7, "C:\\Shows\\Club\\a.b"}, {p, 0, ""}, {p, -1, ""}, {p, 8, ""}, {p, -4, ""}});
}

TEST(ParsePath, EdgeCasesOfWindowsPaths)
{
    checkAll({
        // A root: the folder is the single backslash for either sign, no file.
        {"C:\\", 2, "\\"}, {"C:\\", -2, "\\"}, {"C:\\", 3, "C:\\"}, {"C:\\", -3, "C:\\"}, {"C:\\", 4, ""},
        {"C:\\", 6, ""}, {"C:\\", 7, "C:\\"},
        // A folder path ending with its separator.
        {"C:\\Shows\\", 2, "\\Shows\\"}, {"C:\\Shows\\", -2, "\\Shows"}, {"C:\\Shows\\", 5, ""},
        // Drive and file with no folder.
        {"C:file.txt", 1, "C:"}, {"C:file.txt", 2, ""}, {"C:file.txt", 4, "file"}, {"C:file.txt", 5, ".txt"},
        {"C:file.txt", 7, "C:file"},
        // A leading dot starts no extension.
        {".profile", 4, ".profile"}, {".profile", 5, ""}, {".profile", -5, ""}, {".profile", 6, ".profile"},
        // The text before the first backslash of a relative path belongs to no part.
        {"Shows\\a.acf", 2, "\\"}, {"Shows\\a.acf", -2, ""}, {"Shows\\a.acf", 3, "\\"}, {"Shows\\a.acf", 4, "a"},
        {"Shows\\a.acf", 7, "\\a"},
        // Plain names and trailing dots.
        {"name", 4, "name"}, {"name", 5, ""}, {"name", 1, ""}, {"a.", 4, "a"}, {"a.", 5, "."}, {"a.", -5, ""},
        {"", 4, ""}, {"", 2, ""}, {"", 7, ""},
    });
}

TEST(ParsePath, SlashPathsHaveNoDrive)
{
    const char* p = "/home/op/Shows/Club/a.b.acf";
    checkAll({{p, 1, ""}, {p, 2, "/home/op/Shows/Club/"}, {p, -2, "/home/op/Shows/Club"},
              {p, 3, "/home/op/Shows/Club/"}, {p, -3, "/home/op/Shows/Club"}, {p, 4, "a.b"}, {p, 5, ".acf"},
              {p, -5, "acf"}, {p, 6, "a.b.acf"}, {p, 7, "/home/op/Shows/Club/a.b"}});
    checkAll({{"/", 2, "/"}, {"/", -2, "/"}, {"/", 6, ""}, {"/tmp/", -2, "/tmp"}, {"/tmp/", 6, ""},
              // A colon inside a Linux path is no drive.
              {"/media/a:b/x.acf", 1, ""}, {"/media/a:b/x.acf", 2, "/media/a:b/"}, {"/x/a:b.acf", 4, "a:b"},
              // Mixed separators, as stored relative paths meet real folders.
              {"/home/op\\Sequences\\s.ASQ", 2, "/home/op\\Sequences\\"}, {"/home/op\\Sequences\\s.ASQ", 4, "s"},
              {"Sequences/s.ASQ", 2, "/"}, {"Sequences/s.ASQ", 6, "s.ASQ"}});
}
