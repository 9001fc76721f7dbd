/*
 * Passes each progress call to the base class first, then mirrors it in a dialog made on the first
 * showProgress() and destroyed by closeProgress(); values that arrive with none open reach the
 * base alone.
 */
#include "ui/patch/PatchWindowsOnDesk.h"

#include "ui/show/ProgressDialog.h"

#include <QString>

namespace brillor {

PatchWindowsOnDesk::PatchWindowsOnDesk(StageView& stage, PatchNeighbourPort& program, QWidget* parent)
    : StagePatchWindows(stage, program), parent_(parent)
{
}

PatchWindowsOnDesk::~PatchWindowsOnDesk() = default;

void PatchWindowsOnDesk::showProgress(const std::string& caption, int32_t maximum)
{
    StagePatchWindows::showProgress(caption, maximum);
    if (!progress_) {
        progress_ = std::make_unique<ProgressDialog>(parent_);
        progress_->setWindowFlag(Qt::WindowStaysOnTopHint);
    }
    progress_->setText(QString::fromStdString(caption));
    progress_->setMaximum(maximum);
    progress_->show();
    // Painted at once, without waiting for the event loop to come round.
    progress_->repaint();
}

void PatchWindowsOnDesk::setProgressValue(int32_t value)
{
    StagePatchWindows::setProgressValue(value);
    if (progress_)
        progress_->setValue(value);
}

void PatchWindowsOnDesk::closeProgress()
{
    StagePatchWindows::closeProgress();
    progress_.reset();
}

} // namespace brillor
