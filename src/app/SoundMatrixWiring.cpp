/*
 * Joins the sound-to-matrix panel to the matrix editor and makes the effects that run from sound.
 * The constructor takes the editor's audio seat, through which the editor hands over its audio
 * page and asks for previews.
 */
#include "SoundMatrixWiring.h"

#include "MatrixEditorWiring.h"

#include "engine/Context.h"
#include "engine/effects/MatrixEditorModel.h"
#include "engine/triggers/clsSoundToMatrix.h"
#include "ui/core/WindowFactories.h"
#include "ui/effects/frmGondiMatrix.h"

#include <chrono>

namespace brillor {

SoundMatrixWiring::SoundMatrixWiring(SoundMatrixWiringParts parts)
    : p_(std::move(parts)), panel_(p_.matrixEditor.editor(), p_.steps, p_.ctx.prompter)
{
    // Seeded from the clock, so the random sequence differs between runs.
    shared_->random.seed(static_cast<std::mt19937::result_type>(std::chrono::steady_clock::now().time_since_epoch().count()));
    editorSeat_ = p_.matrixEditor.audioPanel.take(*this);
}

SoundMatrixWiring::~SoundMatrixWiring() = default;

std::unique_ptr<SoundMatrixEffect> SoundMatrixWiring::makeEffect(const SoundSensitivityPort& sensitivity)
{
    // Captures a copy of shared_ instead of this, so effects made here draw from one generator,
    // with values from 0 up to but not including 1.
    return std::make_unique<clsSoundToMatrix>(p_.ctx.show, sensitivity, [shared = shared_] {
        return std::uniform_real_distribution<double>(0.0, 1.0)(shared->random);
    });
}

void SoundMatrixWiring::takeAudioPage(frmGondiMatrix& editor)
{
    panelWindow_ = frmSoundToMatrix::takeAudioPage(panel_, editor);
}

bool SoundMatrixWiring::previewSoundToMatrix() { return panel_.cmdPreviewSoundToMatrix(); }

void SoundMatrixWiring::install(WindowFactories& windows)
{
    windows.add("matrix:audio", [this]() -> QWidget* {
        frmGondiMatrix* w = p_.matrixEditor.openEditor();
        p_.matrixEditor.editor().setMode(MatrixMode::Audio);
        panel_.pick(1); // "Normal EQ"
        w->sync();
        return w;
    });
}

} // namespace brillor
