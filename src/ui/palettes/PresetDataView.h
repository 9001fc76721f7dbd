#pragma once
// The preset-data window over its model as the rest of the program reaches it, the window
// made on first need: the live view of the running playback, a stored sequence's events
// (under the programming desk, or at the corner of the button that asked), and the Advanced
// menu's count of events. While no window stands, the model alone answers the playbacks.

#include "engine/show/PresetDataWindowService.h"
#include "engine/show/SequencePresetView.h"
#include "ui/programmer/PrefrencesMenu.h"

#include <QPointer>

#include <filesystem>
#include <string>

class QWidget;

namespace brillor {

class PresetDataModel;
class Prompter;
class frmShowPresetData;

class PresetDataView final : public PresetDataWindowService, public SequencePresetView, public PresetEventCountPort {
public:
    // under: the window the list stands under (the programming desk); while it is hidden or
    // gone, the parent.
    PresetDataView(PresetDataModel& model, Prompter& prompter, std::filesystem::path placementStore, QWidget& parent,
                   QWidget* under);
    ~PresetDataView() override;
    PresetDataView(const PresetDataView&) = delete;
    PresetDataView& operator=(const PresetDataView&) = delete;

    frmShowPresetData* window() const { return window_; }
    // The model's grid on screen under the desk.
    frmShowPresetData* show();
    // The running playback's events; null when it has none.
    frmShowPresetData* showLive();
    // A stored sequence's events; when it has none the operator is told and null comes back.
    frmShowPresetData* showFile(const std::string& relativeSequence);
    // "Show Preset Data List": hides the list when shown, else shows the live view.
    void toggleList();

    // PresetDataWindowService: a playback stored an event.
    bool isVisible() const override;
    bool updateGridData(bool loadFromSequence) override;
    bool viewSequencePresetData(const std::string& relativeSequence) override;
    // SequencePresetView.
    bool viewSequencePresetData(const std::string& relativeSequence, std::optional<WindowSpot> near) override;
    void setSequenceFile(const std::string& relativeSequence) override;
    // PresetEventCountPort: the live view's events, as the list would show them.
    int presetEventCount() override;

private:
    frmShowPresetData* ensureWindow();
    void placeUnderDesk();
    void placeAt(WindowSpot spot);

    PresetDataModel& model_;
    Prompter& prompter_;
    std::filesystem::path placementStore_;
    QWidget& parent_;
    QPointer<QWidget> under_;
    QPointer<frmShowPresetData> window_;
};

} // namespace brillor
