/*
 * Turns the kToolWindowItems table into submenus and runs the opener of the chosen tool. A menu
 * click and openTool() both find that opener by registry name through handlerOf(), and the openers
 * meet in openOnce(), which remembers a window in open_ for as long as it exists. The scheduler,
 * 3D view, profile editor and preset data add steps of their own around that call. Seats are read
 * at the moment of use; a free one makes the opener skip a step, take another way or return null.
 */
#include "ui/programmer/PrefrencesMenu.h"

#include "ui/core/FormOnTop.h"
#include "ui/core/Twips.h"
#include "ui/core/WindowFactories.h"

#include <QAction>

namespace brillor {

PrefrencesMenu::PrefrencesMenu(WindowFactories& windows, QWidget* parent)
    : QMenu(QStringLiteral("Advanced"), parent), windows_(windows)
{
    setObjectName(QStringLiteral("Prefrences"));
    setToolTipsVisible(true);
    std::map<std::string, QMenu*> submenus;
    for (const ToolWindowItem& item : kToolWindowItems) {
        // A new map entry starts as null, so the submenu is made at the first item that names it.
        // Submenus therefore appear in the order of the table, not in the sorted order of the map.
        QMenu*& submenu = submenus[item.submenu];
        if (!submenu) {
            submenu = addMenu(QString::fromLatin1(item.submenu));
            submenu->setToolTipsVisible(true);
        }
        QAction* action = submenu->addAction(QString::fromLatin1(item.caption));
        action->setObjectName(QString::fromLatin1(item.objectName));
        // The member is looked up once, here. It takes no arguments, so the checked flag of
        // triggered is dropped, and its returned window is ignored.
        connect(action, &QAction::triggered, this, handlerOf(item.window));
        items_.emplace_back(action, item.window);
    }
    // aboutToShow comes before the menu is painted, so listeners get the playback list in time for
    // this opening.
    connect(this, &QMenu::aboutToShow, this, [this] { Prefrences_Click(); });
}

QAction* PrefrencesMenu::item(const char* objectName) const
{
    for (const auto& [action, name] : items_)
        if (action->objectName() == QLatin1String(objectName))
            return action;
    return nullptr;
}

// The QPointer turns null when its window is destroyed, and only then is the factory asked again.
// A window that was merely closed or hidden is shown again with its state. Returns null when the
// factory yields no window; the next call then tries again.
QWidget* PrefrencesMenu::openOnce(const std::string& name, bool onTop)
{
    QPointer<QWidget>& slot = open_[name];
    if (!slot)
        slot = windows_.open(name);
    if (!slot)
        return nullptr;
    // A window of its own stays a tool window of the main window, above the others.
    if (slot->isWindow() && onTop) {
        // Changing window flags makes Qt hide the widget, so the flag is set only when missing and
        // before show().
        if (!slot->windowFlags().testFlag(Qt::Tool))
            slot->setWindowFlag(Qt::Tool);
        setFormOnTop(*slot, formOnTop);
    }
    slot->show();
    slot->raise();
    return slot;
}

// Returns null for a name without a member of its own; openTool() then opens that name directly
// through openOnce(). The table is built once, on the first call.
PrefrencesMenu::Handler PrefrencesMenu::handlerOf(const std::string& window)
{
    static const std::map<std::string, Handler> handlers{
        {toolwindows::kDmxMonitor, &PrefrencesMenu::clkViewDmxOutWindow_Click},
        {toolwindows::kDmxConfiguration, &PrefrencesMenu::dmxChannelConfigurationClick_Click},
        {toolwindows::kPatchList, &PrefrencesMenu::clkPatchList_Click},
        {toolwindows::kRgbEditor, &PrefrencesMenu::clkRGBEditor_Click},
        {toolwindows::kMatrix, &PrefrencesMenu::clkViewGondiPixel_Click},
        {toolwindows::kFxTool, &PrefrencesMenu::shapegenmenu_Click},
        {toolwindows::kScheduler, &PrefrencesMenu::schedulerclick_Click},
        {toolwindows::kVisualizer, &PrefrencesMenu::orvixVisualizer_Click},
        {toolwindows::kProfileEditor, &PrefrencesMenu::Fixture_Editor_Click},
        {toolwindows::kPresetData, &PrefrencesMenu::clkShowPresetData_Click},
    };
    const auto found = handlers.find(window);
    return found == handlers.end() ? nullptr : found->second;
}

QWidget* PrefrencesMenu::openTool(const std::string& name)
{
    if (const Handler handler = handlerOf(name))
        return (this->*handler)();
    return openOnce(name, true);
}

QWidget* PrefrencesMenu::clkViewDmxOutWindow_Click() { return openOnce(toolwindows::kDmxMonitor, true); }
QWidget* PrefrencesMenu::clkPatchList_Click() { return openOnce(toolwindows::kPatchList, true); }
QWidget* PrefrencesMenu::clkRGBEditor_Click() { return openOnce(toolwindows::kRgbEditor, true); }
QWidget* PrefrencesMenu::clkViewGondiPixel_Click() { return openOnce(toolwindows::kMatrix, true); }
QWidget* PrefrencesMenu::shapegenmenu_Click() { return openOnce(toolwindows::kFxTool, true); }

QWidget* PrefrencesMenu::dmxChannelConfigurationClick_Click()
{
    // The patch dialog's opener shows it as the read-only channel map and leaves its state
    // at patching for the next patch.
    return openOnce(toolwindows::kDmxConfiguration, true);
}

QWidget* PrefrencesMenu::schedulerclick_Click()
{
    // Raised before the window is opened, so listeners have switched mode by the time the
    // scheduler is created or shown.
    playbackMode.raise();
    QWidget* w = openOnce(toolwindows::kScheduler, true);
    SchedulerPlacePort* area = schedulerArea.get();
    // The local has the name of the member, hence this->.
    AdvancedMenuDeskPort* desk = this->desk.get();
    if (w && area && desk) {
        const WholeTwipsRect screen = area->workArea();
        // While the sequence-button window is not up, schedulerPlace() gets a default rectangle in
        // its place.
        const WholeTwipsRect buttons = area->pagesArea().value_or(WholeTwipsRect{});
        const WholeTwipsRect place = schedulerPlace(screen, buttons, desk->deskArea());
        w->setGeometry(twipsToPixels(place.left), twipsToPixels(place.top), twipsToPixels(place.width),
                       twipsToPixels(place.height));
    }
    return w;
}

// close() lets the window run its own closing first, and the delete then empties the QPointer at
// once, so that the next openOnce() builds a new window. If closing already destroyed it, data()
// is null and the delete does nothing.
void PrefrencesMenu::unloadVisualizer()
{
    if (QPointer<QWidget>& old = open_[toolwindows::kVisualizer]; old) {
        old->close();
        delete old.data();
    }
}

QWidget* PrefrencesMenu::orvixVisualizer_Click()
{
    // Built afresh from the current patch every time.
    unloadVisualizer();
    return openOnce(toolwindows::kVisualizer, true);
}

QWidget* PrefrencesMenu::Fixture_Editor_Click()
{
    unloadVisualizer();
    ProfileEditorShowPort* editor = profileEditor.get();
    // A window from the seat is not recorded in open_; only the registry's window is. Neither is
    // put on top here.
    QWidget* w = editor ? editor->showProfileEditor() : openOnce(toolwindows::kProfileEditor, false);
    if (w) {
        // Enabling comes first because a disabled widget cannot take the focus.
        w->setEnabled(true);
        w->activateWindow();
        w->setFocus();
    }
    return w;
}

QWidget* PrefrencesMenu::clkShowPresetData_Click()
{
    PresetEventCountPort* events = presetEvents.get();
    // With no events the method stops before openOnce(), so even a preset-data window that is
    // already open is not raised.
    if (!events || events->presetEventCount() < 1)
        return nullptr;
    return openOnce(toolwindows::kPresetData, false);
}

void PrefrencesMenu::Prefrences_Click()
{
    AdvancedMenuDeskPort* desk = this->desk.get();
    if (!desk)
        return;
    // An empty list is raised too, which lets listeners clear theirs; with a free seat nothing is
    // raised and they keep what they had.
    const std::vector<std::string> captions = desk->loadedPlaybacks();
    playbackListFilled.raise(captions);
}

} // namespace brillor
