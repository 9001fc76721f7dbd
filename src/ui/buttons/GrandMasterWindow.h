#pragma once
// "Grand Master" over its model, made on first use (the model's level read from zel.ini
// then): a narrow, tall strip wide enough for its caption beside the window manager's
// buttons; first opened at the right edge of the work area, later where the operator left
// it (its place stored when it closes); shown in front of the top bar and above the others.

#include "engine/core/Subscription.h"
#include "engine/show/ZelIni.h"

#include <QPointer>

#include <filesystem>

class QWidget;

namespace brillor {

class GrandMasterModel;
class HotKeyFilter;
class MasterFader;
class Prompter;

class GrandMasterWindow {
public:
    // placementStore: where its place is stored (none: it is not).
    GrandMasterWindow(GrandMasterModel& model, const std::filesystem::path& zelIni, Prompter& prompter, QWidget& main,
                      HotKeyFilter& keys, std::filesystem::path placementStore);
    ~GrandMasterWindow();
    GrandMasterWindow(const GrandMasterWindow&) = delete;
    GrandMasterWindow& operator=(const GrandMasterWindow&) = delete;

    MasterFader* open();
    MasterFader* window() const;

private:
    GrandMasterModel& model_;
    ZelIni ini_;
    Prompter& prompter_;
    QWidget& main_;
    HotKeyFilter& keys_;
    std::filesystem::path placementStore_;
    QPointer<MasterFader> fader_;
    Subscription closing_; // its place stored
};

} // namespace brillor
