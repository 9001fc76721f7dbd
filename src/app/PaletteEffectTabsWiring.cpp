/*
 * Connects the palette window's effect tabs to the libraries, media import, effect presses and
 * editors behind them. Requests from the tabs arrive through the port interfaces and go on to the
 * library, media or press object, which call back here for the selection, the wheel values, the
 * progress dialog or a tool window. The dialog and the matrix window are held by guarded pointers,
 * which turn null when Qt deletes the widget. Tool windows are opened by name, after a check that
 * a factory for that name exists.
 */
#include "PaletteEffectTabsWiring.h"

#include "JoystickTabWiring.h"
#include "PaletteAdjustWiring.h"

#include "engine/Context.h"
#include "engine/palettes/EncoderWheels.h"
#include "engine/palettes/OffsetEditor.h"
#include "engine/palettes/PaletteController.h"
#include "engine/palettes/PaletteMenus.h"
#include "engine/palettes/PresetPresses.h"
#include "engine/patch/StageView.h"
#include "engine/programmer/DeskController.h"
#include "engine/programmer/ToolWindowMenu.h"
#include "engine/show/PreferencesServices.h"
#include "ui/core/FormOnTop.h"
#include "ui/core/WindowFactories.h"
#include "ui/palettes/PaletteWindowView.h"
#include "ui/palettes/frmPalettes.h"
#include "ui/show/frmWorkingDialog.h"

#include <QMainWindow>
#include <QStringList>

namespace brillor {

namespace {
// The encoder wheels whose values a media layer takes, in the order of its settings text.
constexpr int32_t kMediaWheels[] = {0, 1, 2, 3, 4, 5, 6, 9, 10};
} // namespace

// Members are built in declaration order, and the thumbnailer comes after the media tab, so the
// tab starts with a null thumbnailer.
PaletteEffectTabsWiring::PaletteEffectTabsWiring(PaletteEffectTabsParts parts)
    : p_(std::move(parts)),
      libraries_(p_.model, LibraryTabServices{p_.ctx.programFolder, &p_.rgb, *this}),
      media_(p_.model, MediaTabServices{p_.ctx, nullptr, *this}),
      presses_(p_.model,
               EffectPressServices{p_.ctx, p_.ctx.playbackOperations, p_.joystick.shapes().model(), p_.rgb, nullptr,
                                   nullptr},
               *this)
{
    // services() returns a reference, so these assignments reach the tab's and the presses' own
    // settings. They must be done before a tab is used, as the pointers are null until then.
    MediaTabServices& media = media_.services();
    media.thumbnailer = &thumbnailer_;

    EffectPressServices& fx = presses_.services();
    fx.shapeControls = &p_.joystick.model().shapes;
    fx.video = &p_.video;
}

void PaletteEffectTabsWiring::showRgbEditor()
{
    if (p_.windows.contains(toolwindows::kRgbEditor))
        p_.windows.open(toolwindows::kRgbEditor);
}

std::string PaletteEffectTabsWiring::lastDialogPath() const { return p_.ctx.show.lastDialogPath; }

void PaletteEffectTabsWiring::progress(const std::string& text)
{
    // The first call makes the dialog and later calls change its caption, so one import shows one
    // dialog.
    if (!working_) {
        working_ = new frmWorkingDialog(&p_.mainWindow);
        working_->show();
        setFormOnTop(*working_, formOnTop);
    }
    working_->setCaption(QString::fromStdString(text));
    // Paints at once rather than on return to the event loop, so the text appears even while the
    // import keeps this thread busy.
    working_->repaint();
}

// Deleting also empties the guarded pointer, so the next progress call makes a new dialog. With no
// dialog open this deletes null, which does nothing.
void PaletteEffectTabsWiring::finished() { delete working_.data(); }

void PaletteEffectTabsWiring::clearLayers() { p_.video.clearall(); }

bool PaletteEffectTabsWiring::isSelected(int32_t fixture) const { return p_.stage.isSelected(fixture); }
void PaletteEffectTabsWiring::play(int32_t playback) { p_.desk.play(playback, true); }

std::string PaletteEffectTabsWiring::mediaSettings() const
{
    // Joins the wheels' tags with colons in the order of kMediaWheels, which leaves out wheels 7
    // and 8. Tags 10, 20 and 30 on the first three wheels give a text starting "10:20:30". A layer
    // reads the values by position, so the order must stay.
    std::string text;
    for (int32_t wheel : kMediaWheels)
        text += (text.empty() ? "" : ":") + p_.adjust.wheels().tag(wheel);
    return text;
}

// The offset editor has just read the pressed shape's step shift from its file.
int32_t PaletteEffectTabsWiring::stepShift() const
{
    const OffsetEditor::ShapeBox& box = p_.adjust.editor().shapeBox();
    // A visible box wins over the desk: with 3 in the box and 5 on the desk the result is 3, and
    // with the box hidden it is 5.
    return box.visible ? box.value : p_.ctx.desk.shapeStepShift;
}

void PaletteEffectTabsWiring::tell(const std::string& message) { p_.ctx.prompter.message(message); }

PaletteEffectTabsWiring::~PaletteEffectTabsWiring()
{
    // The dialog is a child of the main window and would otherwise stay up until that window goes.
    delete working_.data();
}

std::filesystem::path PaletteEffectTabsWiring::mediaFile(int32_t index) const
{
    // Uses find, so an unknown index gives an empty path and adds no entry to the buttons.
    const auto it = p_.model.buttons().find(index);
    return it == p_.model.buttons().end() ? std::filesystem::path() : it->second.file;
}

// The M FX tab's create-new opens the movement-effect tool.
void PaletteEffectTabsWiring::openMovementEffectTool()
{
    if (p_.windows.contains(toolwindows::kFxTool))
        p_.windows.open(toolwindows::kFxTool);
}

void PaletteEffectTabsWiring::openRgbProfile(const std::filesystem::path& profile) { p_.rgb.openRGBShortcut(profile); }

void PaletteEffectTabsWiring::hideMatrixEditor()
{
    // The window is hidden and not deleted, so its pointer stays valid for the next opening.
    if (matrixWindow_)
        matrixWindow_->hide();
}

void PaletteEffectTabsWiring::openMatrixEditor()
{
    // The matrix is picked before the window is shown, for the stage's current layer. This happens
    // even when no window can be opened.
    if (MatrixEditorService* editor = matrixEditor.get())
        editor->pickFirstMatrix(p_.stage.currentFixtureLayer);
    // Nothing to show while the program has no matrix editor window.
    if (!p_.windows.contains(toolwindows::kMatrix))
        return;
    matrixWindow_ = p_.windows.open(toolwindows::kMatrix);
    if (matrixWindow_) {
        matrixWindow_->show();
        setFormOnTop(*matrixWindow_, formOnTop);
    }
}

void PaletteEffectTabsWiring::install(WindowFactories& windows)
{
    // The factories run after install has returned, so each keeps its own copy of this lambda. The
    // tab is clicked in the model before sync, which then shows the new tab.
    auto showTab = [this](PaletteTabButton tab) -> QWidget* {
        frmPalettes* w = p_.window.showPalettes();
        p_.model.clickTab(tab);
        w->sync();
        return w->parentWidget();
    };
    windows.add("palette-mfx", [showTab] { return showTab(PaletteTabButton::Movements); });
    windows.add("palette-rgb", [showTab] { return showTab(PaletteTabButton::Rgb); });
    windows.add("palette-matrix", [showTab] { return showTab(PaletteTabButton::Matrix); });
    // The demo's picture in its Media folder.
    windows.add("palette-media", [showTab] { return showTab(PaletteTabButton::Video); });
}

} // namespace brillor
