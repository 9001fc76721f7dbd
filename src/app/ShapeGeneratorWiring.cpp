/*
 * Connects the shape generator's model to the stage, the desk and the FX Properties dialog. The
 * class is itself the port that the steps and the model call back through, so selection queries go
 * to the stage, play commands to the desk and shape files to apply_. The dialog is made on first
 * use and then reused.
 */
#include "ShapeGeneratorWiring.h"

#include "engine/Context.h"
#include "engine/patch/StageView.h"
#include "engine/programmer/DeskController.h"
#include "engine/programmer/DeskSelection.h"
#include "ui/core/WindowFactories.h"

#include <chrono>

namespace brillor {

namespace {
uint32_t clockSeed()
{
    // The cast keeps the low 32 bits of the tick count: 4294967301 gives 5.
    return static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}
} // namespace

// Members are built in declaration order, each taking earlier ones: peers_, steps_, model_,
// apply_.
ShapeGeneratorWiring::ShapeGeneratorWiring(Context& ctx, StageView& stage, DeskController& desk)
    : ctx_(ctx), stage_(stage), desk_(desk), peers_(ctx.playbackRegistry),
      steps_(ctx.show, ctx.playbackOperations, peers_, *this),
      model_(steps_, *this), apply_(model_, ctx.desk, ctx.prompter, ctx.programFolder)
{
    model_.random.seed(clockSeed());
    model_.reseed = clockSeed;
}

ShapeGeneratorWiring::~ShapeGeneratorWiring()
{
    // The QPointer turns null if the dialog was already destroyed elsewhere, so nothing is deleted
    // twice; here the dialog goes while model_ still exists.
    delete dialog_.data();
}

bool ShapeGeneratorWiring::isSelected(int32_t fixture) const { return stage_.isSelected(fixture); }

void ShapeGeneratorWiring::play(int32_t playback, bool start) { desk_.play(playback, start); }

void ShapeGeneratorWiring::showDialog() { openDialog(); }

bool ShapeGeneratorWiring::applyShapeFile(bool append, bool askForFile, const std::filesystem::path& fileName,
                                          int32_t sizeX, int32_t sizeY, int32_t centerX, int32_t centerY,
                                          bool fromCurrentCenter)
{
    return apply_.ShapeGenerator(append, askForFile, fileName, sizeX, sizeY, centerX, centerY, fromCurrentCenter);
}

myDialog* ShapeGeneratorWiring::openDialog()
{
    if (!dialog_)
        dialog_ = new myDialog(model_.dialog);
    dialog_->sync();
    dialog_->show();
    dialog_->raise();
    return dialog_;
}

void ShapeGeneratorWiring::install(WindowFactories& windows)
{
    windows.add("fx-properties", [this]() -> QWidget* {
        constexpr int32_t kDemoHead = 9;
        clickEmptyStage(stage_);
        // With 8 fixtures nothing is selected; with 9 or more, head 9 is.
        if (ctx_.show.fixtureCount >= kDemoHead)
            stage_.selectIcon(kDemoHead, true);
        model_.preCalShapes("Circle");
        return openDialog();
    });
}

} // namespace brillor
