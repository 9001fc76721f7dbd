#pragma once
// The movement shape generator in the running program: its steps go to the current
// playback over the registry's priority gate, its selection is the stage's, its starts
// refresh the desk's strip, the desk's play command sets its step range, and its random
// multipliers are seeded from the clock. The palette window's Joystick tab drives it. Its
// FX Properties dialog opens from the "Pre Calculated Shapes" items; window name
// "fx-properties" (the demo head selected, the "Circle" item's settings). The shape files
// apply and save through its ShapeApply.

#include "engine/effects/EffectSteps.h"
#include "engine/effects/ShapeApply.h"
#include "engine/effects/ShapeGeneratorModel.h"
#include "engine/mainwindow/RegistryPlaybackPeers.h"
#include "ui/effects/myDialog.h"

#include <QPointer>

namespace brillor {

class Context;
class DeskController;
class StageView;
class WindowFactories;

class ShapeGeneratorWiring final : private ShapeGeneratorPort, private EffectStepsPort {
public:
    ShapeGeneratorWiring(Context& ctx, StageView& stage, DeskController& desk);
    ~ShapeGeneratorWiring() override;
    ShapeGeneratorWiring(const ShapeGeneratorWiring&) = delete;
    ShapeGeneratorWiring& operator=(const ShapeGeneratorWiring&) = delete;

    ShapeGeneratorModel& model() { return model_; }
    const ShapeGeneratorModel& model() const { return model_; }
    EffectSteps& steps() { return steps_; }
    ShapeApply& shapeFiles() { return apply_; }
    void install(WindowFactories& windows);
    // The dialog shown above the other windows; null until first shown.
    myDialog* openDialog();
    myDialog* dialog() const { return dialog_; }

private:
    // The stage's selection and the desk's play for the effects.
    bool isSelected(int32_t fixture) const override;
    void play(int32_t playback, bool start) override;
    void showDialog() override;
    bool applyShapeFile(bool append, bool askForFile, const std::filesystem::path& fileName, int32_t sizeX,
                        int32_t sizeY, int32_t centerX, int32_t centerY, bool fromCurrentCenter) override;

    Context& ctx_;
    StageView& stage_;
    DeskController& desk_;
    RegistryPlaybackPeers peers_;
    EffectSteps steps_;
    ShapeGeneratorModel model_;
    ShapeApply apply_;
    QPointer<myDialog> dialog_;
};

} // namespace brillor
