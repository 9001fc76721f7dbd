#pragma once
// The desk's tools menu "Advanced": opens the tool windows by their names in the registry
// of window factories, one instance each, as tool windows kept above the others. The
// same dispatcher serves the other openers: the 3D view (built afresh each time), the
// fixture profile editor and the preset-data window.

#include "engine/core/Notice.h"
#include "engine/core/Seat.h"
#include "engine/programmer/ToolWindowMenu.h"

#include <QMenu>
#include <QPointer>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace brillor {

class WindowFactories;

// Where the scheduler opens from the menu: the screen's work area and the sequence-button
// window it goes under (none while that window is not up), in twips.
class SchedulerPlacePort {
public:
    virtual ~SchedulerPlacePort() = default;
    virtual WholeTwipsRect workArea() = 0;
    virtual std::optional<WholeTwipsRect> pagesArea() = 0;
};

// What the menu asks of the desk's module: where the desk stands and which playbacks are up.
class AdvancedMenuDeskPort {
public:
    virtual ~AdvancedMenuDeskPort() = default;
    // The programmer desk in twips, placed as the scheduler's work area places windows.
    virtual WholeTwipsRect deskArea() = 0;
    // The captions of the loaded playbacks, once per number.
    virtual std::vector<std::string> loadedPlaybacks() = 0;
};

// Counts the current playback's preset events (the preset-data window fills its grid from them).
class PresetEventCountPort {
public:
    virtual ~PresetEventCountPort() = default;
    virtual int presetEventCount() = 0;
};

// Shows the profile editor, made on first use.
class ProfileEditorShowPort {
public:
    virtual ~ProfileEditorShowPort() = default;
    virtual QWidget* showProfileEditor() = 0;
};

class PrefrencesMenu : public QMenu {
    Q_OBJECT
public:
    PrefrencesMenu(WindowFactories& windows, QWidget* parent = nullptr);

    // What the openers need of the rest of the program; each may stay free or unheard.
    // Switches the program to playback mode (the scheduler opens there).
    Notice<> playbackMode;
    // The desk's module while it stands: the scheduler's left edge and the playback list;
    // free: the scheduler opens where it was and the list is not rebuilt.
    Seat<AdvancedMenuDeskPort> desk;
    // The scheduler's screen and the window it opens under while their module stands; free:
    // the scheduler opens where it was.
    Seat<SchedulerPlacePort> schedulerArea;
    // The preset windows while they stand; free: no events, so no preset-data window.
    Seat<PresetEventCountPort> presetEvents;
    // The captions of the loaded playbacks, rebuilt whenever the menu opens.
    Notice<const std::vector<std::string>&> playbackListFilled;
    // The profile editor's module while it stands; free: the registry's "profile-editor".
    Seat<ProfileEditorShowPort> profileEditor;

    // Opens a tool window of the menu by its registry name.
    QWidget* openTool(const std::string& name);

    // The items of the menu; triggering an item runs its member.
    QWidget* clkViewDmxOutWindow_Click();
    // The patch dialog comes up as a read-only channel map and is left in its patching
    // state for the next patch command.
    QWidget* dmxChannelConfigurationClick_Click();
    QWidget* clkPatchList_Click();
    QWidget* clkRGBEditor_Click();
    QWidget* clkViewGondiPixel_Click();
    QWidget* shapegenmenu_Click();
    // Playback mode first, then the scheduler under the sequence-button window.
    QWidget* schedulerclick_Click();

    // The other openers.
    // The 3D view, unloaded first when loaded and then opened afresh.
    QWidget* orvixVisualizer_Click();
    // The profile editor: the 3D view is unloaded, the editor shown and focused.
    QWidget* Fixture_Editor_Click();
    // The preset-data window, shown only when the current playback holds preset events.
    QWidget* clkShowPresetData_Click();
    // Rebuilds the list of loaded playbacks (also when the menu opens).
    void Prefrences_Click();

    QAction* item(const char* objectName) const;

private:
    using Handler = QWidget* (PrefrencesMenu::*)();
    static Handler handlerOf(const std::string& window);
    void unloadVisualizer();
    QWidget* openOnce(const std::string& name, bool onTop);

    WindowFactories& windows_;
    std::vector<std::pair<QAction*, std::string>> items_;
    std::map<std::string, QPointer<QWidget>> open_;
};

} // namespace brillor
