/*
 * Sets up a PlaybackRegistry whose windows are all fakes, ready for a test to drive. When the
 * registry asks for a window, the factory builds a FakePlaybackWindow on the shared log, notes its
 * address in windows and gives the ownership away. Tests then reach the fakes through at() and
 * numbers(), and read the effects from the log and from submasters.strips.
 */
#pragma once
// A registry over fake playback windows, with the show, the prompter and the neighbouring
// windows it notifies.

#include "support/FakePlaybackWindow.h"
#include "engine/mainwindow/ButtonPageService.h"
#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/mainwindow/SubmasterStrips.h"
#include "engine/show/ShowState.h"
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

namespace brillor::test {

// Keeps its own list instead of using the log, each strip as "number|name|label".
struct RecordingSubmasters : SubmasterStrips {
    std::vector<std::string> strips;
    void loadAnotherFader(int32_t n, const std::string& name, const std::string& label) override
    {
        strips.push_back(std::to_string(n) + "|" + name + "|" + label);
    }
};

// The "pages:" prefix tells these calls apart from other entries in the shared log.
struct RecordingButtonPages : ButtonPageService {
    std::shared_ptr<CallLog> log;
    explicit RecordingButtonPages(std::shared_ptr<CallLog> l) : log(std::move(l)) {}
    void checkTimers() override { log->push_back("pages:checkTimers"); }
    void checkDoneWithFadeDelay() override { log->push_back("pages:checkDoneWithFadeDelay"); }
    void refreshPageOnly() override { log->push_back("pages:refreshPageOnly"); }
    void setMultiCollectionToNothing() override { log->push_back("pages:newMulti"); }
    void addToMultiCollection(const std::string& name) override { log->push_back("pages:multi " + name); }
};

class RegistryFixture : public ::testing::Test {
protected:
    RegistryFixture() : registry(show, "/home/op/brillor", prompter), pages(log)
    {
        show.channelCount = 1024;
        show.redimForMoreUniverses(1024);
        registry.setWindowFactory([this] {
            // The address is taken before w is returned, since the return moves the ownership out.
            // It stays valid only as long as the new owner keeps the window.
            auto w = std::make_unique<FakePlaybackWindow>(log);
            windows.push_back(w.get());
            return w;
        });
        registry.submasters = &submasters;
        pagesSeat = registry.buttonPages.take(pages);
    }

    // Start-up: playbacks 1 to 8, hidden.
    void startUp()
    {
        for (int32_t n = 1; n <= 8; ++n)
            registry.clkAddPlaybackControl(n, false, false, false);
        // Drops what start-up logged, so a test sees only the calls it causes itself.
        log->clear();
    }
    // The fake at list position 1..DocumentCount.
    FakePlaybackWindow& at(int32_t position) { return *windows.at(static_cast<std::size_t>(position - 1)); }
    // Follows the order in which the factory made the windows, whatever numbers they carry.
    std::vector<int32_t> numbers() const
    {
        std::vector<int32_t> n;
        for (auto* w : windows)
            n.push_back(w->number);
        return n;
    }

    // The order of these members matters: log must exist before pages copies it, and show and
    // prompter before registry is given them. pagesSeat comes after registry and pages, so it is
    // released before either is destroyed.
    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
    ShowState show;
    ScriptedPrompter prompter;
    PlaybackRegistry registry;
    RecordingSubmasters submasters;
    RecordingButtonPages pages;
    Subscription pagesSeat;
    std::vector<FakePlaybackWindow*> windows;
};

} // namespace brillor::test
