#include "MatrixEditorWiring.h"

#include "SaveSequenceWindows.h"

#include "engine/Context.h"
#include "engine/effects/EffectSteps.h"
#include "engine/patch/StageView.h"
#include "engine/programmer/DeskController.h"
#include "engine/programmer/ToolWindowMenu.h"
#include "ui/core/FormOnTop.h"
#include "ui/core/WindowFactories.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/programmer/sequenceProperties.h"

#include <QSlider>

#include <QLocale>

namespace brillor {

namespace {
// The demo's stripe picture in images/MatrixImages.
constexpr const char* kDemoStripes = "Stripes.bmp";
} // namespace

MatrixEditorWiring::MatrixEditorWiring(MatrixEditorParts parts)
    : p_(std::move(parts)), windows_(model_, addressing_, p_.ctx.prompter), model_(p_.steps, &raster_, *this),
      addressing_(p_.ctx.show, *this)
{
    Context& ctx = p_.ctx;
    model_.groupSeparator = QLocale().groupSeparator().toStdString();
    model_.pictures.attach(ctx.programFolder, &decoder_, &trash_);
    tickSeat_ = ctx.outputLoop.hooks.matrix.take(model_);
}

// The windows go before the models they show.
MatrixEditorWiring::~MatrixEditorWiring() { windows_.deleteWindows(); }

void MatrixEditorWiring::message(const std::string& text) { p_.ctx.prompter.message(text); }

void MatrixEditorWiring::tell(const std::string& text) { p_.ctx.prompter.message(text); }

void MatrixEditorWiring::layoutChanged()
{
    p_.stage.setFixturePosition();
    p_.stage.changed.raise();
}

bool MatrixEditorWiring::visible() const { return windows_.editorVisible(); }

void MatrixEditorWiring::changed() { windows_.syncEditor(); }

void MatrixEditorWiring::editMatrix(const std::string& matrixName) { windows_.openAddressing(matrixName); }

void MatrixEditorWiring::createButton(int32_t playback)
{
    if (QWidget* w = p_.saveSequence.open(playback))
        setFormOnTop(*w, formOnTop);
}

void MatrixEditorWiring::clearAll() { p_.desk.cmdCreateNew_Click(2); }

void MatrixEditorWiring::setUseFadetime(bool ticked) { p_.desk.chkUseFadetime_Click(ticked); }

std::string MatrixEditorWiring::fadeTimeText() const { return p_.ctx.mainState.txtfadeTime[0]; }

// The sound effect's own set-up; without the Audio panel Preview goes on as before it.
bool MatrixEditorWiring::previewSoundToMatrix()
{
    MatrixAudioPanelPort* panel = audioPanel.get();
    return !panel || panel->previewSoundToMatrix();
}

void MatrixEditorWiring::status(const std::string& text) { p_.window.showStatusText(text); }

void MatrixEditorWiring::warn(const std::string& text, const std::string& title)
{
    p_.ctx.prompter.message(text, MessageButtons::Ok, MessageIcon::Exclamation, title);
}

void MatrixEditorWiring::setFadeTimeSlider(int32_t value) { p_.desk.setFadeTimeSlider(value); }

bool MatrixEditorWiring::makeEditor()
{
    if (windows_.editor())
        return false;
    // Each window starts from a fresh state, with the current playback's steps read.
    model_.speed = p_.desk.fadeSlider;
    model_.load();
    frmGondiMatrix& w = windows_.makeEditor();
    w.HSsldVelocity->setRange(0, DeskController::kFadeSliderMax);
    // The effect panels take their pages.
    if (MatrixAudioPanelPort* panel = audioPanel.get())
        panel->takeAudioPage(w);
    w.sync();
    return true;
}

frmGondiMatrix* MatrixEditorWiring::openEditor()
{
    if (makeEditor())
        model_.pickFirstMatrix(p_.stage.currentFixtureLayer);
    return windows_.showEditor();
}

void MatrixEditorWiring::pickFirstMatrix(const std::string& matrixLayer)
{
    makeEditor();
    model_.pickFirstMatrix(matrixLayer);
}

void MatrixEditorWiring::install(WindowFactories& windows)
{
    windows.add(toolwindows::kMatrix, [this]() -> QWidget* { return openEditor(); });
    windows.add("matrix:brillor", [this]() -> QWidget* {
        frmGondiMatrix* w = openEditor();
        model_.setMode(MatrixMode::Text);
        model_.TxtMsg = "Brillor";
        model_.fontColour = 0xFFFFFF;
        model_.backColour = 0x800000;
        model_.cmdPreview();
        // Read back as choosing the matrix does, so that painting edits the frames written.
        model_.transferFromPlayback();
        // Two cells of the shown step painted by hand: red top left, green beside it.
        const double pitchX = model_.cellWidth() + model_.cellGap();
        model_.setColour(0x0000FF);
        model_.paintRelease(1, 1, 1);
        model_.setColour(0x00FF00);
        model_.paintRelease(1, pitchX + 1, 1);
        w->sync();
        return w;
    });
    windows.add("matrix-color", [this]() -> QWidget* {
        frmGondiMatrix* w = openEditor();
        // Color mode with the start pointers red, green and blue: "Gradient" at 0 degrees.
        model_.setMode(MatrixMode::Color);
        model_.colourPanel.cmdOption();
        w->sync();
        return w;
    });
    windows.add("matrix-image", [this]() -> QWidget* {
        frmGondiMatrix* w = openEditor();
        // Image mode lists the library: the demo's two pictures. The stripes, scrolling Left.
        model_.setMode(MatrixMode::Image);
        const std::vector<LibraryEntry>& items = model_.pictures.imageItems();
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].name == kDemoStripes)
                model_.pictures.clickImage(static_cast<int32_t>(i));
        model_.pictures.clickDirection(PictureDirection::Left);
        w->sync();
        return w;
    });
    windows.add("matrix-addressing", [this]() -> QWidget* {
        openEditor();
        return windows_.openAddressing(model_.caption());
    });
}

} // namespace brillor
