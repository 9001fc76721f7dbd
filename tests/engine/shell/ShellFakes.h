/*
 * Keeps its state in public members, which a test sets before an action and reads after it. The
 * window recorder holds an ordered list of calls as text beside maps with the latest state of each
 * window. Clearing the calls leaves the maps alone, so a test can look at one step without losing
 * what earlier steps showed or moved.
 */
#pragma once
// A desktop of monitors chosen by the test, an error log that does what the test set, and
// shell windows that record what the mode switches do to them.

#include "engine/core/TickErrorLog.h"
#include "engine/shell/ScreenList.h"
#include "engine/shell/ShellWindows.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace brillor::test {

struct FakeScreens final : ScreenList {
    std::vector<ScreenRect> list;
    bool unplaceable = false; // a session that places no window on a monitor
    // Hands out a copy of the list as it is now, so monitors added after construction are seen at
    // the next call.
    std::vector<ScreenRect> screens() override { return list; }
    bool placementUnsupported() const override { return unplaceable; }
    static ScreenRect at(int left, int top, int width, int height)
    {
        // The first four values are the monitor and the last four its work area, equal until a
        // test changes them.
        return ScreenRect{left, top, width, height, left, top, width, height};
    }
};

struct FakeErrorLog final : TickErrorLog {
    std::function<void(const std::string&)> onError;
    void logError(std::string_view text) override
    {
        // Calling an empty std::function throws, so without a handler the text is dropped.
        if (onError)
            onError(std::string(text));
    }
};

struct RecordingShellWindows final : ShellWindows {
    std::vector<std::string> calls;
    std::map<ShellWindow, bool> shown;
    std::map<ShellWindow, TwipsBox> boxes;
    // One 1280 x 1024 monitor in twips, 15 to a pixel.
    TwipsBox main{0, 0, 19200, 15360};
    bool maximised = true;
    double workArea = 12000;
    bool firstLoad = true;
    std::vector<std::string> layersShown;

    // These words form part of the recorded calls that tests compare, such as "front palette", so
    // changing one breaks those tests. The switch has no default, which lets a compiler warn about
    // a window left out.
    static std::string name(ShellWindow w)
    {
        switch (w) {
        case ShellWindow::PageWindow: return "pages";
        case ShellWindow::SubmasterPanel: return "submasters";
        case ShellWindow::Palette: return "palette";
        case ShellWindow::Stage: return "stage";
        case ShellWindow::DeskStrip: return "desk";
        case ShellWindow::FixtureList: return "fixtureList";
        case ShellWindow::AudioTrigger: return "audio";
        case ShellWindow::Strobe: return "strobe";
        case ShellWindow::Fog: return "fog";
        }
        return "?";
    }
    void show(ShellWindow w) override
    {
        shown[w] = true;
        calls.push_back("show " + name(w));
    }
    void hide(ShellWindow w) override
    {
        shown[w] = false;
        calls.push_back("hide " + name(w));
    }
    std::optional<TwipsBox> geometry(ShellWindow w) override
    {
        // find() rather than [] keeps a read from adding an entry, since tests take an entry to
        // mean the window was placed. A window without one reports 9000 x 6000.
        auto it = boxes.find(w);
        if (it == boxes.end())
            return TwipsBox{0, 0, 9000, 6000};
        return it->second;
    }
    void setGeometry(ShellWindow w, const TwipsBox& b) override
    {
        boxes[w] = b;
        calls.push_back("geometry " + name(w));
    }
    void setBackground(ShellWindow w, const std::string&) override { calls.push_back("background " + name(w)); }
    void keepOnTop(ShellWindow w) override { calls.push_back("onTop " + name(w)); }
    void bringToFront(ShellWindow w) override { calls.push_back("front " + name(w)); }
    TwipsBox mainWindowGeometry() override { return main; }
    bool mainWindowMaximised() override { return maximised; }
    void setMainWindowNormal(const TwipsBox& b) override
    {
        main = b;
        maximised = false;
        calls.push_back("main normal");
    }
    void maximiseMainWindow() override
    {
        // main keeps the last normal box, so the geometry reported while maximised is still that
        // one.
        maximised = true;
        calls.push_back("main maximised");
    }
    double workAreaHeight() override { return workArea; }
    bool pagesFirstLoad() override { return firstLoad; }
    void updateCurrentPage() override { calls.push_back("updateCurrentPage"); }
    void refreshCurrentPage() override { calls.push_back("refreshCurrentPage"); }
    void showExpandIcons() override { calls.push_back("showExpandIcons"); }
    // Kept apart from calls, as are the layer names below, so clearing the calls does not lose it.
    void setPagesDualViewMode(bool on) override { pagesDualViewMode = on; }
    std::optional<bool> pagesDualViewMode;
    void loadBackImage() override { calls.push_back("loadBackImage"); }
    std::string backgroundPicture() override { return "skin.png"; }
    void changeTODualView() override { calls.push_back("changeTODualView"); }
    void refreshwheels() override { calls.push_back("refreshwheels"); }
    void deskFollowsCurrentPlayback() override { calls.push_back("deskFollowsCurrentPlayback"); }
    void changeFixtureLayer(const std::string& layer) override { layersShown.push_back(layer); }

    bool has(const std::string& call) const
    {
        // The whole text must match, so "show" does not find "show palette". Neither order nor
        // number of calls is checked.
        for (const std::string& c : calls)
            if (c == call)
                return true;
        return false;
    }
};

} // namespace brillor::test
