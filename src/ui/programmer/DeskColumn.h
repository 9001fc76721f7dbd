#pragma once
// The programming desk's strip ("desk") docked under the work area in the main window's
// central column: it shows the playbacks' caption, follows the playbacks from the output
// tick, takes dropped files and, when activated, the show's sync channels again. One filter
// hands the keys of every forwarding window (the playback windows' too) to the hot keys.
// The desk's tools menu "Advanced" goes in the menu bar just before "Tools" and asks the
// desk's place and the loaded playbacks here.

#include "engine/core/Subscription.h"
#include "ui/programmer/PrefrencesMenu.h"

#include <filesystem>
#include <vector>

namespace brillor {

class Context;
class DeskController;
class HotKeyFilter;
class HotKeys;
class Main;
class MainWindowShowHooks;
class PlaybackControlViews;
class TopBar;
class WindowFactories;
class frmPlayBackManager;

class DeskColumn final : private AdvancedMenuDeskPort {
public:
    DeskColumn(Context& ctx, frmPlayBackManager& window, DeskController& desk, HotKeys& hotKeys,
               MainWindowShowHooks& hooks, WindowFactories& windows, const std::filesystem::path& placementStore);
    ~DeskColumn() override;
    DeskColumn(const DeskColumn&) = delete;
    DeskColumn& operator=(const DeskColumn&) = delete;

    // Owned by the main window.
    Main& strip() { return *strip_; }
    HotKeyFilter& keyFilter() { return *keys_; }
    // The playback windows' keys reach the hot keys; their Clear Sequence runs the desk's.
    void hearPlaybackViews(PlaybackControlViews& views);
    // Made once the Tools menu is there; its "Playback Mode" switches the top bar.
    void addAdvancedMenu(TopBar& topBar);
    // Null until made; owned by the menu bar.
    PrefrencesMenu* advanced() const { return advanced_; }

private:
    // The strip under the work area, in the work area's twips (the scheduler takes its left
    // edge).
    WholeTwipsRect deskArea() override;
    std::vector<std::string> loadedPlaybacks() override;

    Context& ctx_;
    frmPlayBackManager& window_;
    DeskController& desk_;
    WindowFactories& windows_;
    Main* strip_ = nullptr;
    HotKeyFilter* keys_ = nullptr;
    PrefrencesMenu* advanced_ = nullptr;
    std::vector<Subscription> heard_;
    Subscription captionSeat_;     // the playbacks' way to the desk's caption
    Subscription tickCaptionSeat_; // the output tick's way to it
    Subscription tickRefresh_;
    Subscription advancedSeat_; // the Advanced menu's questions
};

} // namespace brillor
