/*
 * Lets a test drive a SaveButtonController against the demo show with no real page, top bar or
 * dialog behind it. SaveButtonFixture opens the show in SetUp, load() puts a sequence into a
 * numbered playback, and controller() returns a controller wired to the fixture's fakes. A test
 * sets the fakes' answers first, such as the button count or dual mode, then runs a command and
 * reads the counters and lists.
 */
#pragma once
// The demo show with the fakes the save commands talk to: a button page that records what
// it was asked, a top bar that counts mode switches, and a show save counter.
#include "support/DemoShow.h"

#include "engine/mainwindow/PlaybackWindowAdapter.h"
#include "engine/playback/SequenceFile.h"
#include "engine/playback/SequenceLoading.h"
#include "engine/programmer/SaveButtonController.h"
#include "engine/show/TopBarService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brillor::test {

// The page name is fixed and matches the one in the fixture's page(), so change both together. The
// button count is whatever the test sets; setFlashButton() does not raise it.
struct RecordingPages : SequencePageService {
    int32_t buttons = 0;
    std::vector<std::string> flashed, wing;
    std::vector<int32_t> resetMaster;
    int refreshed = 0;
    std::string currentPage() const override { return "Page 1"; }
    int32_t currentPageButtonCount() const override { return buttons; }
    void setFlashButton(const std::string& name) override { flashed.push_back(name); }
    void refreshCurrentPage() override { ++refreshed; }
    void assignBrillorWing(const std::string& name) override { wing.push_back(name); }
    void resetMasterButton(int32_t k) override { resetMaster.push_back(k); }
};

struct CountingTopBar : TopBarService {
    bool dual = false;
    int playbackModes = 0, programmingModes = 0;
    bool dualMode() override { return dual; }
    void programmingMode() override { ++programmingModes; }
    void playbackMode() override { ++playbackModes; }
    void switchSoftwareMode() override {}
    bool controlWingConnected() override { return false; }
    void setProgrammingModeEnabled(bool) override {}
};

// The dialog's window: maximised, counting show saves and hides, noting each preview.
struct RecordingSaveButtonWindow final : SaveButtonWindowPort {
    int showSaves = 0;
    int hides = 0;
    std::vector<std::filesystem::path> previews;
    bool mainWindowMaximised() const override { return true; }
    void saveConfiguration() override { ++showSaves; }
    std::string saveSequencePreview(const std::filesystem::path& base) override
    {
        // Only the base path is noted; no picture is written.
        previews.push_back(base);
        return std::string();
    }
    void hide() override { ++hides; }
};

class SaveButtonFixture : public ::testing::Test, protected DemoShow {
protected:
    void SetUp() override
    {
        ASSERT_EQ(open(), "");
        // Drops whatever opening the show asked, so a test sees only its own prompts.
        prompter.asked.clear();
    }
    Playback& playback(int32_t n)
    {
        // The cast is unchecked: playback n must be registered, with a PlaybackWindowAdapter as
        // its window.
        return static_cast<PlaybackWindowAdapter&>(*ctx.playbackRegistry.first(n)).playback();
    }
    std::filesystem::path page() const { return SequenceFile::pageFolder(dir.path(), "Demo", "Page 1"); }
    // Loads a demo sequence (copied under another name when asked) into playback n.
    std::filesystem::path load(int32_t n, const std::string& demo, const std::string& as = {})
    {
        std::filesystem::path file = page() / (demo + ".ASQ");
        if (!as.empty()) {
            const auto copy = page() / (as + ".ASQ");
            std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing);
            file = copy;
        }
        // EXPECT rather than ASSERT, because gtest's ASSERT macros cannot be used in a function
        // that returns a value.
        EXPECT_TRUE(loadSeqenceIntoMemory(playback(n), file, 0).loaded);
        return file;
    }
    SaveButtonController controller()
    {
        return SaveButtonController(SaveButtonServices{ctx.playbackOperations, ctx.show, prompter, pages, dialog, &topBar});
    }

    RecordingPages pages;
    CountingTopBar topBar;
    RecordingSaveButtonWindow dialog;
    // Aliases into dialog, not copies, so they follow its counts.
    int& showSaves = dialog.showSaves;
    int& hides = dialog.hides;
    std::vector<std::filesystem::path>& previews = dialog.previews;
};

} // namespace brillor::test
