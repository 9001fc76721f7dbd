#pragma once
// The MASTER Shortcuts panel over its model and the "Shortcuts Defined" key list: the
// panel, made once, is shown on top with its buttons read again (and [Windows] Shortcuts
// "True" recorded); clearing or loading a show hides it and reloads the buttons. The key
// list is made afresh each time and has its entry at the end of the menu bar's Help menu.

#include "engine/core/Notice.h"
#include "engine/core/Subscription.h"

#include <QPointer>

#include <filesystem>

class QAction;
class QMenuBar;
class QWidget;

namespace brillor {

class MasterShortcutsModel;
class Shortcuts;
class ShortcutsDefined;
class ZelIni;

class MasterShortcutsWindows {
public:
    // showClosing: the show is cleared or another loads.
    MasterShortcutsWindows(MasterShortcutsModel& model, const ZelIni& settings, std::filesystem::path programFolder,
                           std::filesystem::path placementStore, QWidget& main, Notice<>& showClosing);
    ~MasterShortcutsWindows();
    MasterShortcutsWindows(const MasterShortcutsWindows&) = delete;
    MasterShortcutsWindows& operator=(const MasterShortcutsWindows&) = delete;

    // "Shortcuts Defined" at the end of the Help menu.
    void addHelpEntry(QMenuBar& menuBar);
    Shortcuts* openPanel();
    ShortcutsDefined* openKeyList();

private:
    MasterShortcutsModel& model_;
    const ZelIni& settings_;
    std::filesystem::path programFolder_;
    std::filesystem::path placementStore_;
    QWidget& main_;
    QPointer<Shortcuts> panel_;
    QPointer<ShortcutsDefined> keyList_;
    QPointer<QAction> helpEntry_; // goes with this, not with the menu bar
    Subscription showClosing_;
};

} // namespace brillor
