#pragma once
// The palette window's M FX, RGB FX, Matrix and Media tabs in the running program: the
// shape and RGB libraries as buttons whose presses write the effect into the current
// playback, the show's loose presets beside the matrix editor, and the show's media with
// thumbnails, "Add Media Preset" importing files and a press loading one onto the video
// output. The RGB tab applies, opens and draws its profiles through the RGB chase editor;
// the Matrix tab opens the matrix editor seated in matrixEditor. Smoke names "palette-mfx", "palette-rgb",
// "palette-matrix" and "palette-media".

#include "engine/core/Seat.h"
#include "engine/palettes/EffectPresses.h"
#include "engine/palettes/LibraryTabs.h"
#include "engine/palettes/MatrixEditorService.h"
#include "engine/palettes/MediaTab.h"
#include "engine/palettes/PaletteWindowPorts.h"
#include "engine/palettes/RgbEditorService.h"
#include "io/triggers/QtMediaThumbnailer.h"

#include <QPointer>

#include <cstdint>
#include <functional>

class QMainWindow;
class QWidget;

namespace brillor {

class Context;
class DeskController;
class JoystickTabWiring;
class PaletteAdjustWiring;
class PaletteController;
class PaletteWindowView;
class StageView;
class VideoWindowService;
class WindowFactories;
class frmWorkingDialog;

struct PaletteEffectTabsParts {
    Context& ctx;
    QMainWindow& mainWindow;
    PaletteController& model;
    PaletteWindowView& window;
    PaletteAdjustWiring& adjust;
    StageView& stage;
    DeskController& desk;
    JoystickTabWiring& joystick;
    VideoWindowService& video;
    // The RGB chase editor the RGB tab applies, opens and draws profiles through.
    RgbEditorService& rgb;
    WindowFactories& windows;
    // The grand master, 0 to 100.
    std::function<int32_t()> grandMaster;
};

class PaletteEffectTabsWiring final : public PaletteEffectTabsPort,
                                      public EffectPressPort,
                                      public LibraryTabsPort,
                                      public MediaImportPort {
public:
    explicit PaletteEffectTabsWiring(PaletteEffectTabsParts parts);
    ~PaletteEffectTabsWiring() override;
    PaletteEffectTabsWiring(const PaletteEffectTabsWiring&) = delete;
    PaletteEffectTabsWiring& operator=(const PaletteEffectTabsWiring&) = delete;

    void install(WindowFactories& windows);
    LibraryTabs& libraries() { return libraries_; }
    MediaTab& media() { return media_; }
    EffectPresses& presses() { return presses_; }
    QtMediaThumbnailer& thumbnailer() { return thumbnailer_; }
    // The matrix editor the Matrix tab opens; until one is set the tab opens nothing.
    // The matrix editor the Matrix tab opens while it stands; free: none.
    Seat<MatrixEditorService> matrixEditor;
    // PaletteEffectTabsPort.
    void readInShapeShortcuts() override { libraries_.readInShapeShortcuts(); }
    void readInRGBEffects() override { libraries_.readInRGBEffects(); }
    std::filesystem::path rgbProfileFile(int32_t index) const override { return libraries_.rgbProfile(index); }
    void openRgbProfile(const std::filesystem::path& profile) override;
    void openMediaTab() override { media_.open(); }
    void runShapeShortcut(int32_t index, bool append) override { presses_.runShapeShortcut(index, append); }
    void runRGBEffect(int32_t index) override { presses_.runRGBEffect(index); }
    void mediaPress(int32_t index, bool picture) override { presses_.mediaPress(index, picture); }
    std::filesystem::path shapeFile(int32_t index) const override { return libraries_.shapeFile(index); }
    std::filesystem::path mediaFile(int32_t index) const override;
    void openMovementEffectTool() override;
    void copyInMediaFiles() override { media_.copyInMediaFiles(); }
    // EffectPressPort: the stage, the desk, the grand master, the encoder wheels, the prompter.
    bool isSelected(int32_t fixture) const override;
    void play(int32_t playback) override;
    int32_t grandMaster() const override { return p_.grandMaster(); }
    std::string mediaSettings() const override;
    int32_t stepShift() const override;
    void tell(const std::string& message) override;
    // LibraryTabsPort (tell above): the RGB editor's window, the last file chosen.
    void showRgbEditor() override;
    std::string lastDialogPath() const override;
    // MediaImportPort: the working dialog, the video output's layers.
    void progress(const std::string& text) override;
    void finished() override;
    void clearLayers() override;
    void openMatrixEditor() override;
    void hideMatrixEditor() override;

private:

    PaletteEffectTabsParts p_;
    LibraryTabs libraries_;
    MediaTab media_;
    EffectPresses presses_;
    // Made after the media tab, so that it goes first and no thumbnail answers a tab that
    // is gone.
    QtMediaThumbnailer thumbnailer_;
    QPointer<frmWorkingDialog> working_;
    QPointer<QWidget> matrixWindow_;
};

} // namespace brillor
