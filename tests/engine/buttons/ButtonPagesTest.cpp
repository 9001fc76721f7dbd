// The button timer's first tick starts Art-Net output when the settings say exactly "True",
// once, and shows page tab 1; a value that is not a yes/no never throws out of the timer.
#include "engine/buttons/ButtonPages.h"
#include "support/FakePressPort.h"

#include "engine/core/IniFile.h"
#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/output/ArtNetSender.h"
#include "engine/show/ShowState.h"
#include "engine/show/ZelIni.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace brillor::test {
namespace {

// Opens without a network and counts how often, which is how the test tells a restart from a
// sender left alone.
struct CountingSocket final : DatagramSocket {
    int opens = 0;
    std::string open(const std::string&, uint16_t) override
    {
        ++opens;
        return {};
    }
    bool send(std::span<const uint8_t>) override { return true; }
    void close() override {}
};

TEST(ButtonPagesTest, FirstTickStartsArtNetOnlyForTrue)
{
    struct Case {
        const char* enabled; // nullptr: no such key
        bool starts;
    };
    // Just the exact True may start output. Text that is no yes/no, an empty value and a missing
    // key all count as off instead of raising an error.
    const Case cases[] = {{"True", true}, {"False", false}, {"abc", false}, {"", false}, {nullptr, false}};
    for (const Case& c : cases) {
        TempDir dir;
        const ZelIni settings(dir / "zel.ini");
        if (c.enabled) {
            ASSERT_TRUE(writeIniString(settings.file(), "ArtNet", "Enabled", c.enabled));
        }
        // Written in each case, so that Enabled is the only setting that differs.
        ASSERT_TRUE(writeIniString(settings.file(), "ArtNet", "Destination", "127.0.0.1"));
        CountingSocket socket;
        ArtNetSender artNet(socket, settings.file());
        ShowState show;
        show.setCurrentConfiguration("Demo");
        std::filesystem::create_directories(dir / "Sequences" / "Demo" / "Page 1");
        ScriptedPrompter prompter;
        PlaybackRegistry registry(show, dir.path(), prompter);
        FakePressPort port;
        ButtonPages pages(settings, &artNet, dir.path(), show, registry, prompter, port);
        // Tabs must exist before the first tick, which shows tab 1.
        pages.model.loadPageButtons();
        int timerStarts = 0;
        // The port only counts the request; no real timer runs, and the test makes each tick
        // itself by calling onButtonTimer.
        port.startButtonTimer_ = [&] { ++timerStarts; };
        pages.startButtonTimer();
        EXPECT_EQ(timerStarts, 1);

        const std::string notice = pages.onButtonTimer();
        EXPECT_EQ(artNet.artNetEnabled(), c.starts) << (c.enabled ? c.enabled : "(none)");
        EXPECT_EQ(notice, c.starts ? ArtNetSender::kEnabledText : "");
        EXPECT_EQ(pages.currentPage(), "Page 1");
        EXPECT_TRUE(pages.model.tabs().at(0).selected);
        // Later ticks leave Art-Net alone, even after the operator switched it off.
        artNet.stopArtnet();
        EXPECT_EQ(pages.onButtonTimer(), "");
        EXPECT_FALSE(artNet.artNetEnabled());
        EXPECT_EQ(socket.opens, c.starts ? 1 : 0);
    }
}

TEST(ButtonPagesTest, APageThatDoesNotLoadWholeAtTheFirstTickIsToldWithoutABox)
{
    TempDir dir;
    const ZelIni settings(dir / "zel.ini");
    ShowState show;
    show.setCurrentConfiguration("Demo");
    const auto page = dir / "Sequences" / "Demo" / "Page 1";
    std::filesystem::create_directories(page);
    // 301 files are one over what a page shows; starting at 1001 keeps the names equally long.
    for (int i = 1; i <= 301; ++i)
        writeFileBytes(page / ("s" + std::to_string(1000 + i) + ".ASQ"), "x");
    ScriptedPrompter prompter;
    PlaybackRegistry registry(show, dir.path(), prompter);
    FakePressPort port;
    // No Art-Net sender is passed: the tick has to work with a null one.
    ButtonPages pages(settings, nullptr, dir.path(), show, registry, prompter, port);
    pages.model.loadPageButtons();
    // The load error that a page click puts into a message box comes back here as the tick's text,
    // so the timer does not wait on a box.
    const std::string notice = pages.onButtonTimer();
    EXPECT_TRUE(notice.starts_with("Error IN Page Please Delete Page:  ")) << notice;
    EXPECT_TRUE(prompter.messages().empty());
    EXPECT_EQ(pages.currentPageButtonCount(), 300);
}

} // namespace
} // namespace brillor::test
