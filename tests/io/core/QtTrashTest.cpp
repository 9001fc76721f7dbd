/*
 * Moves real files through QtTrash inside a temporary home folder and checks both the returned
 * text, which is empty on success, and what is on disk afterwards. ScopedHome redirects the
 * environment before the trash is used and puts it back when the test ends.
 */
#include "io/core/QtTrash.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

using namespace brillor;
namespace fs = std::filesystem;

namespace {
// Points HOME and XDG_DATA_HOME into a temporary folder for the test's lifetime, so the
// test never touches the real trash.
class ScopedHome {
public:
    // The initializers save the old values before the body overwrites them.
    explicit ScopedHome(const fs::path& home)
        : oldHome_(get("HOME")), oldData_(get("XDG_DATA_HOME"))
    {
        ::setenv("HOME", home.c_str(), 1);
        ::setenv("XDG_DATA_HOME", (home / ".local" / "share").c_str(), 1);
    }
    ~ScopedHome()
    {
        restore("HOME", oldHome_);
        restore("XDG_DATA_HOME", oldData_);
    }

private:
    static std::optional<std::string> get(const char* name)
    {
        const char* v = std::getenv(name);
        // An unset variable is kept apart from an empty one, so that restore() can unset it again.
        return v ? std::optional<std::string>(v) : std::nullopt;
    }
    static void restore(const char* name, const std::optional<std::string>& v)
    {
        if (v)
            ::setenv(name, v->c_str(), 1);
        else
            ::unsetenv(name);
    }
    std::optional<std::string> oldHome_;
    std::optional<std::string> oldData_;
};
} // namespace

TEST(QtTrash, MovesFilesAndFoldersToTheTrash)
{
    test::TempDir home;
    // Declared after home, so the environment is restored before the temporary folder is removed.
    ScopedHome scoped(home.path());
    fs::create_directories(home / ".local/share");
    test::writeFileBytes(home / "old.ACF", "show");
    fs::create_directories(home / "OldShow" / "Sequences");

    QtTrash trash;
    EXPECT_EQ(trash.deleteToRecycleBin(home / "old.ACF"), "");
    EXPECT_EQ(trash.deleteToRecycleBin(home / "OldShow"), "");
    EXPECT_FALSE(fs::exists(home / "old.ACF"));
    EXPECT_FALSE(fs::exists(home / "OldShow"));
    const fs::path files = home / ".local/share/Trash/files";
    EXPECT_EQ(test::readFileBytes(files / "old.ACF"), "show");
    EXPECT_TRUE(fs::is_directory(files / "OldShow" / "Sequences"));
}

TEST(QtTrash, FailureIsReportedAndTheFileStays)
{
    test::TempDir home;
    ScopedHome scoped(home.path());
    QtTrash trash;
    EXPECT_NE(trash.deleteToRecycleBin(home / "missing.ACF"), "");
    // An empty path must be reported as a failure too.
    EXPECT_NE(trash.deleteToRecycleBin(""), "");

    // A trash that cannot be created: the file stays where it was.
    test::writeFileBytes(home / "keep.ACF", "show");
    // With a plain file at .local, the folder .local/share/Trash cannot be made, whatever the
    // user's rights.
    test::writeFileBytes(home / ".local", "a file where the data folder should be");
    EXPECT_NE(trash.deleteToRecycleBin(home / "keep.ACF"), "");
    EXPECT_EQ(test::readFileBytes(home / "keep.ACF"), "show");
}
