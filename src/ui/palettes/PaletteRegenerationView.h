#pragma once
// The generated palettes written anew as the operator sees it: "Re-Generate Palette Files…"
// asks first, the working window stands while the files are written, then the palette
// window shows its Color tab. A new show and a show without palette folders regenerate
// without asking.

#include "engine/palettes/PaletteGenerator.h"

#include <QPointer>

class QWidget;

namespace brillor {

class PaletteController;
class ShowContext;
class frmWorkingDialog;

class PaletteRegenerationView final : private PaletteRegenerationPort {
public:
    static constexpr const char* kRegenerateQuestion =
        " Press 'Yes' to DELETE All current presets And regenrate presets from curretly loaded Fixture Profiles. To "
        "ONLY REFRESH Current Presets Press 'No' ";

    PaletteRegenerationView(PaletteController& palettes, ShowContext& ctx, QWidget& parent);
    ~PaletteRegenerationView() override;
    PaletteRegenerationView(const PaletteRegenerationView&) = delete;
    PaletteRegenerationView& operator=(const PaletteRegenerationView&) = delete;

    // "Re-Generate Palette Files…": Yes deletes and regenerates, No refreshes, Cancel leaves
    // the files.
    void askAndRegenerate();
    // A new show: the generated palettes made anew.
    void createPalettes();
    // The Color tab on a show whose palette folders are missing: built and written quietly.
    void regenerateMissing();

private:
    void regenerate(const char* answer);
    void showWorking(bool shown) override;
    void openColorTab() override;

    PaletteController& palettes_;
    ShowContext& ctx_;
    QWidget& parent_;
    QPointer<frmWorkingDialog> working_;
};

} // namespace brillor
