#pragma once
// The patch commit's windows in the running program: the Progress window is the real one,
// shown on top over the main window while the commit works; the windows around the stage
// answer through the program's PatchNeighbourPort.

#include "engine/core/Notice.h"
#include "engine/patch/StagePatchWindows.h"

#include <memory>
#include <string>

class QWidget;

namespace brillor {

class ProgressDialog;

class PatchWindowsOnDesk : public StagePatchWindows {
public:
    PatchWindowsOnDesk(StageView& stage, PatchNeighbourPort& program, QWidget* parent);
    ~PatchWindowsOnDesk() override;

    void showProgress(const std::string& caption, int32_t maximum) override;
    void setProgressValue(int32_t value) override;
    void closeProgress() override;
    // The matrix addressing window after a matrix patch.
    void showMatrixAddressing(const std::string& matrixName) override
    {
        StagePatchWindows::showMatrixAddressing(matrixName);
        program().showMatrixAddressing(matrixName);
    }
    // The Progress window while it is open, else null.
    ProgressDialog* progressWindow() const { return progress_.get(); }

private:
    QWidget* parent_;
    std::unique_ptr<ProgressDialog> progress_;
};

} // namespace brillor
