#pragma once
// Sound to matrix in the running program: every playback's effect is made here on the
// first step that starts one ("10,Wall,255,0"), drawing from a generator seeded at start-up
// and the beat detector's Sensitivity; the matrix editor's Audio page is the panel "Sound To
// Matrix" (window name "matrix:audio": the editor on its Audio page with Normal EQ picked).
//
// Sound capture itself belongs to the beat detector: it starts for a playback's step and
// feeds PlaybackOperations::sendAudioDataToPlaybacks; while it is not there a step that
// starts an effect logs that no sound input is there.

#include "MatrixEditorWiring.h"

#include "engine/triggers/SoundToMatrixPanel.h"
#include "ui/effects/frmSoundToMatrix.h"

#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <random>

namespace brillor {

class Context;
class EffectSteps;
class MatrixEditorWiring;
class SoundMatrixEffect;
class SoundSensitivityPort;
class WindowFactories;
class frmGondiMatrix;

struct SoundMatrixWiringParts {
    Context& ctx;
    MatrixEditorWiring& matrixEditor;
    EffectSteps& steps;
};

// It is the editor's Audio mode panel (MatrixAudioPanelPort), seated in the editor while it
// stands.
class SoundMatrixWiring final : private MatrixAudioPanelPort {
public:
    explicit SoundMatrixWiring(SoundMatrixWiringParts parts);
    ~SoundMatrixWiring() override;
    SoundMatrixWiring(const SoundMatrixWiring&) = delete;
    SoundMatrixWiring& operator=(const SoundMatrixWiring&) = delete;

    void install(WindowFactories& windows);
    // A playback's effect, made on the first step that starts one; it keeps what it draws
    // on after this module is gone. Its column totals fall as sensitivity (the beat
    // detector's slider) says; the port outlives the playbacks.
    std::unique_ptr<SoundMatrixEffect> makeEffect(const SoundSensitivityPort& sensitivity);

    SoundToMatrixPanel& panel() { return panel_; }
    frmSoundToMatrix* panelWindow() const { return panelWindow_; }

    // A new editor window (each window starts fresh): the Audio page becomes the panel.
    void takeAudioPage(frmGondiMatrix& editor) override;
    // The editor's Preview in Audio mode: false when the panel refused (the operator was told).
    bool previewSoundToMatrix() override;

private:

    SoundMatrixWiringParts p_;
    SoundToMatrixPanel panel_;
    QPointer<frmSoundToMatrix> panelWindow_;
    // What the effects draw on; shared, since the playbacks keep their effects longer.
    struct Shared {
        std::mt19937 random;
    };
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    Subscription editorSeat_;
};

} // namespace brillor
