#pragma once
// "Create Preset From Current Look." over the add model as the palettes menu opens it: a
// fresh window for each add (the stage's highlight released, the palette on the tab the
// look is read from), the standing one refilled for an update. The window's create writes
// the preset from the current look of the stage's selection and opens the tab it went to.

#include "engine/core/Subscription.h"
#include "ui/palettes/frmAddPreset.h"

#include <QPointer>

#include <cstdint>
#include <filesystem>
#include <string>

class QWidget;

namespace brillor {

class AddPresetModel;
class PaletteController;
class ShowContext;
class StageView;

class AddPresetWindow final : private AddPresetWriter {
public:
    AddPresetWindow(AddPresetModel& model, ShowContext& ctx, StageView& stage, PaletteController& palettes,
                    std::filesystem::path placementStore, QWidget& parent);
    ~AddPresetWindow() override;
    AddPresetWindow(const AddPresetWindow&) = delete;
    AddPresetWindow& operator=(const AddPresetWindow&) = delete;

    // "Add Preset on Current Palette From CURRENT Look" on a palette with presetButtons
    // buttons (its presets and the create button).
    frmAddPreset* openForAdd(const std::string& type, int32_t presetButtons);
    // "Update / Save Preset USING Current Look" on one preset of the palette.
    frmAddPreset* openForUpdate(const std::string& type, const std::string& preset);
    frmAddPreset* window() const { return window_; }

private:
    frmAddPreset* make();
    std::string writePreset(const AddPresetModel::Creation& c) override;

    AddPresetModel& model_;
    ShowContext& ctx_;
    StageView& stage_;
    PaletteController& palettes_;
    std::filesystem::path placementStore_;
    QWidget& parent_;
    QPointer<frmAddPreset> window_;
    // The window's writer seat and its created preset's tab, while the window stands.
    Subscription writerSeat_;
    Subscription created_;
};

} // namespace brillor
