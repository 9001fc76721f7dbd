#pragma once
// The movement shape generator in the running program: its steps go to the current
// playback over the registry's priority gate, its selection is the stage's, its starts
// refresh the desk's strip, the desk's play command sets its step range, and its random
// multipliers are seeded from the clock. The palette window's Joystick tab drives it. Its
// FX Properties dialog opens from the "Pre Calculated Shapes" items; window name
// "fx-properties" (the demo head selected, the "Circle" item's settings).

#include "engine/effects/EffectSteps.h"
#include "engine/effects/ShapeGeneratorModel.h"
#include "engine/mainwindow/RegistryPlaybackPeers.h"
#include "ui/effects/myDialog.h"

#include <QPointer>

namespace brillor {

class Context;
class DeskController;
class StageView;
class WindowFactories;

class ShapeGeneratorWiring {
public:
    ShapeGeneratorWiring(Context& ctx, StageView& stage, DeskController& desk);
    ~ShapeGeneratorWiring();
    ShapeGeneratorWiring(const ShapeGeneratorWiring&) = delete;
    ShapeGeneratorWiring& operator=(const ShapeGeneratorWiring&) = delete;

    ShapeGeneratorModel& model() { return model_; }
    EffectSteps& steps() { return steps_; }
    void install(WindowFactories& windows);
    // The dialog shown above the other windows; null until first shown.
    myDialog* openDialog();
    myDialog* dialog() const { return dialog_; }
    // The desk's play sets the step range (1 .. step count of the current playback).
    void setStepRange(int32_t first, int32_t last);

private:
    Context& ctx_;
    StageView& stage_;
    RegistryPlaybackPeers peers_;
    EffectSteps steps_;
    ShapeGeneratorModel model_;
    QPointer<myDialog> dialog_;
};

} // namespace brillor
