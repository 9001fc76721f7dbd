// Notices of changes in a watched folder: a file written in place, a file replaced by a
// rename (as saves here are) and written again after, a file that appears later, and the
// folder going away.
#include "io/core/FolderWatch.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include "support/CoreApp.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <filesystem>
#include <fstream>
#include <functional>

namespace brillor {
namespace {

namespace fs = std::filesystem;

void ensureApp() { test::coreApp(); }

// Runs the event loop until the condition holds (at most five seconds).
template <typename Condition> bool waitFor(Condition condition)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

// Lets the notices of earlier changes arrive.
void settle()
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 100)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

void write(const fs::path& file, const std::string& text)
{
    std::ofstream(file, std::ios::binary) << text;
}

void replaceByRename(const fs::path& file, const std::string& text)
{
    write(fs::path(file) += ".tmp", text);
    fs::rename(fs::path(file) += ".tmp", file);
}

TEST(FolderWatch, NoticesWritesRenamesNewFilesAndTheFolderGoing)
{
    ensureApp();
    test::TempDir dir;
    const fs::path folder = dir / "Show";
    fs::create_directories(folder);
    write(folder / "a.ini", "1");

    FolderWatch watch;
    int notices = 0;
    bool lost = false;
    watch.changed = [&] { ++notices; };
    watch.lost = [&] { lost = true; };
    ASSERT_TRUE(watch.watch(folder, {"a.ini", "b.ini"}));

    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"written in place", [&] { write(folder / "a.ini", "22"); }},
        {"replaced by a rename", [&] { replaceByRename(folder / "a.ini", "333"); }},
        {"written in place after the rename", [&] { write(folder / "a.ini", "4444"); }},
        {"a watched name appears", [&] { write(folder / "b.ini", "1"); }},
        {"the new file written in place", [&] { write(folder / "b.ini", "55555"); }},
    };
    for (const auto& c : cases) {
        settle();
        notices = 0;
        c.change();
        EXPECT_TRUE(waitFor([&] { return notices > 0; })) << c.what;
    }
    EXPECT_FALSE(lost);

    fs::remove_all(folder);
    EXPECT_TRUE(waitFor([&] { return lost; }));
}

TEST(FolderWatch, AFolderThatIsNotThereIsNotWatched)
{
    ensureApp();
    test::TempDir dir;
    FolderWatch watch;
    EXPECT_FALSE(watch.watch(dir / "missing", {"a.ini"}));
    fs::create_directories(dir / "Show");
    EXPECT_TRUE(watch.watch(dir / "Show", {"a.ini"}));
}

} // namespace
} // namespace brillor
