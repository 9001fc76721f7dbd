// The run that writes a patch's generated palettes between output ticks: what a later
// draw, a Regenerate and a failed file do to it.
#include "engine/palettes/PaletteFileRun.h"

#include "engine/core/BinaryIo.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace brillor {
namespace {

namespace fs = std::filesystem;

// The run, its target files and app.log share one temporary directory. Members are built in
// declaration order, so dir must precede run, and heard must follow both run and ends because it
// subscribes to the one and counts in the other.
class PaletteFileRunTest : public ::testing::Test {
protected:
    fs::path at(const std::string& name) const { return dir.path() / name; }
    PaletteFileRun::File file(const std::string& name, bool shutter = false) const
    {
        // The content is derived from the name, so a test that reads a file back can tell which
        // entry wrote it.
        return {at(name), "bytes of " + name, shutter};
    }
    std::string log() const
    {
        std::ifstream in(dir.path() / "app.log");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    test::TempDir dir;
    PaletteFileRun run{dir.path() / "app.log"};
    int ends = 0;
    Subscription heard = run.ended.subscribe([this] { ++ends; });
};

TEST_F(PaletteFileRunTest, ALaterDrawSupersedesWhatIsPendingAndADropForgetsIt)
{
    run.start({file("a1"), file("a2"), file("a3")});
    EXPECT_TRUE(run.writeSome(1));
    run.start({file("b1")});
    // The share of 5 exceeds the single file left, so b1 is written and false reports that nothing
    // is pending. The one end counted belongs to the second run: superseding a2 and a3 raised
    // none.
    EXPECT_FALSE(run.writeSome(5));
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(readWholeFile(at("a1")), "bytes of a1");
    EXPECT_EQ(readWholeFile(at("b1")), "bytes of b1");
    EXPECT_FALSE(fs::exists(at("a2")));
    EXPECT_FALSE(fs::exists(at("a3")));

    run.start({file("c1")});
    run.drop();
    EXPECT_FALSE(run.pending());
    run.finish();
    EXPECT_FALSE(fs::exists(at("c1")));
    EXPECT_EQ(ends, 1) << "a dropped run does not end: a Regenerate refreshes the buttons itself";
}

TEST_F(PaletteFileRunTest, FinishWritesEverythingLeft)
{
    run.start({file("a1"), file("a2"), file("a3")});
    run.writeSome(1);
    run.finish();
    EXPECT_FALSE(run.pending());
    EXPECT_EQ(ends, 1);
    for (const char* name : {"a1", "a2", "a3"})
        EXPECT_EQ(readWholeFile(at(name)), std::string("bytes of ") + name);
}

TEST_F(PaletteFileRunTest, AFailedPresetIsLoggedAndTheRunGoesOnButAFailedShutterEndsIt)
{
    const struct {
        const char* title;
        bool shutter;
        const char* logged;
        bool nextWritten;
    } cases[] = {
        {"a preset", false, "error generating presets:", true},
        {"a shutter", true, "Error Updating Palette Files, Most common Cause is a bad fixture profile:", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // Both cases use the same directory, so a next file or a log line left by the first would
        // distort the second.
        fs::remove(at("next"));
        fs::remove(dir.path() / "app.log");
        ends = 0;
        // Nothing creates the folder "missing", so the first file cannot be written.
        run.start({file("missing/failed", c.shutter), file("next")});
        EXPECT_EQ(run.writeSome(1), !c.shutter) << "a failed shutter ends the run at once";
        // After a failed preset this writes next and ends the run. After a failed shutter the run
        // has already ended, so this must neither write next nor raise ended a second time.
        run.finish();
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(fs::exists(at("next")), c.nextWritten);
        EXPECT_NE(log().find(c.logged), std::string::npos) << log();
        EXPECT_NE(log().find("failed"), std::string::npos) << log();
    }
}

} // namespace
} // namespace brillor
