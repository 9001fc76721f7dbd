#pragma once
// The pixel matrix in the running program: the editor "Gondi Matrix " (Advanced ▸ RGB and
// Matrix, the palette window's Matrix tab; window name "matrix", and "matrix:brillor" with
// "Brillor" previewed into the current playback and two cells painted, "matrix-color" in
// Color mode with "Gradient" previewed) and "Matrix
// Addressing" (its "Edit Matrix", the stage's matrix popup and a matrix patch; window name
// "matrix-addressing"; "matrix-image": its Image mode with the demo's stripes scrolling
// Left). While shown, the editor is the output tick's matrix preview.

#include "engine/effects/MatrixAddressing.h"
#include "engine/effects/MatrixEditorModel.h"
#include "engine/palettes/MatrixEditorService.h"
#include "io/core/QtTrash.h"
#include "ui/effects/QtPictureDecoder.h"
#include "ui/effects/QtTextRaster.h"
#include "ui/effects/frmGondiMatrix.h"
#include "ui/effects/frmMatrixAddressing.h"

#include <QPointer>

#include <functional>
#include <optional>
#include <string>

namespace brillor {

class Context;
class DeskController;
class EffectSteps;
class PatchWindowsOnDesk;
class SaveSequenceWindows;
class StageView;
class WindowFactories;

struct MatrixEditorParts {
    Context& ctx;
    EffectSteps& steps;
    DeskController& desk;
    StageView& stage;
    PatchWindowsOnDesk& patchWindows;
    SaveSequenceWindows& saveSequence;
    // A colour dialog from a preset colour; none when cancelled.
    std::function<std::optional<int32_t>(int32_t)> askColour;
};

class MatrixEditorWiring final : public MatrixEditorService {
public:
    explicit MatrixEditorWiring(MatrixEditorParts parts);
    ~MatrixEditorWiring() override;
    MatrixEditorWiring(const MatrixEditorWiring&) = delete;
    MatrixEditorWiring& operator=(const MatrixEditorWiring&) = delete;

    void install(WindowFactories& windows);
    // The palette window's Matrix tab: the editor on the layer's matrix, or the first.
    void pickFirstMatrix(const std::string& matrixLayer) override;

    // A new editor window was made (each window starts fresh): the effect panels take their pages.
    std::function<void(frmGondiMatrix&)> editorMade;

    MatrixEditorModel& editor() { return model_; }
    // Where the editor reports what must not open a box (the main window's status line).
    void setStatusLine(std::function<void(const std::string&)> status) { model_.hooks.status = std::move(status); }
    MatrixAddressing& addressing() { return addressing_; }
    QtTextRaster& raster() { return raster_; }
    // The editor window, made and loaded on first use; shown above the others.
    frmGondiMatrix* openEditor();
    frmGondiMatrix* editorWindow() const { return editorWindow_; }
    frmMatrixAddressing* openAddressing(const std::string& matrixName);
    frmMatrixAddressing* addressingWindow() const { return addressingWindow_; }

private:
    frmGondiMatrix* makeEditor(bool& made);

    MatrixEditorParts p_;
    QtTextRaster raster_;
    // The Image and GIF modes' picture decoding and deleting.
    QtPictureDecoder decoder_;
    QtTrash trash_;
    MatrixEditorModel model_;
    MatrixAddressing addressing_;
    QPointer<frmGondiMatrix> editorWindow_;
    QPointer<frmMatrixAddressing> addressingWindow_;
};

} // namespace brillor
