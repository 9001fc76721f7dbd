/*
 * Checks the log writer on real files in a temporary folder: entries are appended under a time the
 * test supplies, and a path that cannot be written is passed over without an exception.
 */
#include "engine/core/AppLog.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace brillor;

namespace {
std::tm at(int year, int month, int day, int h, int m, int s)
{
    // std::tm counts years from 1900 and months from 0, so 2026-03-04 is held as 126, 2 and 4.
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = h;
    t.tm_min = m;
    t.tm_sec = s;
    return t;
}
} // namespace

TEST(AppLog, AppendsOneLinePerEntryCreatingTheFile)
{
    test::TempDir dir;
    const auto log = dir / "app.log";
    writeAppLog(log, "error in loadShow File not found", at(2026, 3, 4, 5, 6, 7));
    writeAppLog(log, "second", at(2026, 12, 31, 23, 59, 0));
    EXPECT_EQ(test::readFileBytes(log),
              "#Time:2026-03-04 05:06:07error in loadShow File not found#\r\n"
              "#Time:2026-12-31 23:59:00second#\r\n");
}

TEST(AppLog, UnwritableLogIsSilent)
{
    test::TempDir dir;
    // The log path is a folder: the write fails and nothing escapes.
    std::filesystem::create_directories(dir / "app.log");
    EXPECT_NO_THROW(writeAppLog(dir / "app.log", "x", at(2026, 1, 1, 0, 0, 0)));
    // The parent folder is not created on the way, so the entry is dropped.
    EXPECT_NO_THROW(writeAppLog(dir / "missing" / "app.log", "x", at(2026, 1, 1, 0, 0, 0)));
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}
