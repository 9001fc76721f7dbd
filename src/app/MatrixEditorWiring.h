#pragma once
// The pixel matrix in the running program: the editor "Gondi Matrix " (Advanced ▸ RGB and
// Matrix, the palette window's Matrix tab; window name "matrix", and "matrix:brillor" with
// "Brillor" previewed into the current playback and two cells painted, "matrix-color" in
// Color mode with "Gradient" previewed) and "Matrix
// Addressing" (its "Edit Matrix", the stage's matrix popup and a matrix patch; window name
// "matrix-addressing"; "matrix-image": its Image mode with the demo's stripes scrolling
// Left). While shown, the editor is the output tick's matrix preview (seated in the tick's
// hooks while the wiring stands).

#include "engine/core/Seat.h"
#include "engine/effects/MatrixAddressing.h"
#include "engine/effects/MatrixEditorModel.h"
#include "engine/palettes/MatrixEditorService.h"
#include "io/core/QtTrash.h"
#include "ui/effects/QtPictureDecoder.h"
#include "ui/effects/QtTextRaster.h"
#include "ui/effects/frmGondiMatrix.h"
#include "ui/effects/frmMatrixAddressing.h"
#include "ui/effects/MatrixWindows.h"

#include <functional>
#include <optional>
#include <string>

namespace brillor {

class Context;
class DeskController;
class EffectSteps;
class SaveSequenceWindows;
class frmPlayBackManager;
class StageView;
class WindowFactories;

struct MatrixEditorParts {
    Context& ctx;
    EffectSteps& steps;
    DeskController& desk;
    StageView& stage;
    SaveSequenceWindows& saveSequence;
    // Its status line shows what must not open a box.
    frmPlayBackManager& window;
};

// The editor's Audio mode panel, made after the editor.
class MatrixAudioPanelPort {
public:
    virtual ~MatrixAudioPanelPort() = default;
    // Whether the editor's preview plays the sound-to-matrix effect.
    virtual bool previewSoundToMatrix() = 0;
    // The panel moves onto the editor's Audio page.
    virtual void takeAudioPage(frmGondiMatrix& editor) = 0;
};

class MatrixEditorWiring final : public MatrixEditorService, private MatrixEditorPort, private MatrixAddressingPort {
public:
    explicit MatrixEditorWiring(MatrixEditorParts parts);
    ~MatrixEditorWiring() override;
    MatrixEditorWiring(const MatrixEditorWiring&) = delete;
    MatrixEditorWiring& operator=(const MatrixEditorWiring&) = delete;

    void install(WindowFactories& windows);
    // The Audio mode's panel while it stands; without it the preview plays the effect.
    Seat<MatrixAudioPanelPort> audioPanel;
    // The palette window's Matrix tab: the editor on the layer's matrix, or the first.
    void pickFirstMatrix(const std::string& matrixLayer) override;

    MatrixEditorModel& editor() { return model_; }
    MatrixAddressing& addressing() { return addressing_; }
    QtTextRaster& raster() { return raster_; }
    // The editor window, made and loaded on first use; shown above the others.
    frmGondiMatrix* openEditor();
    frmGondiMatrix* editorWindow() const { return windows_.editor(); }
    frmMatrixAddressing* openAddressing(const std::string& matrixName) { return windows_.openAddressing(matrixName); }
    frmMatrixAddressing* addressingWindow() const { return windows_.addressing(); }

private:
    // Makes and readies the editor window when there is none; answers whether it did.
    bool makeEditor();

    // What the editor asks of its window, the desk and the sound effects.
    void message(const std::string& text) override;
    bool visible() const override;
    void changed() override;
    void editMatrix(const std::string& matrixName) override;
    void createButton(int32_t playback) override;
    void clearAll() override;
    void setUseFadetime(bool ticked) override;
    std::string fadeTimeText() const override;
    bool previewSoundToMatrix() override;
    void status(const std::string& text) override;
    void warn(const std::string& text, const std::string& title) override;
    void setFadeTimeSlider(int32_t value) override;
    // What the addressing asks: the stage laid out again, a failure shown.
    void layoutChanged() override;
    void tell(const std::string& text) override;

    MatrixEditorParts p_;
    // Before the models, which reach the windows through their ports.
    MatrixWindows windows_;
    QtTextRaster raster_;
    // The Image and GIF modes' picture decoding and deleting.
    QtPictureDecoder decoder_;
    QtTrash trash_;
    MatrixEditorModel model_;
    MatrixAddressing addressing_;
    Subscription tickSeat_; // the output tick's matrix preview
};

} // namespace brillor
