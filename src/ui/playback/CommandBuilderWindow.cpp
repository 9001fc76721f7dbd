/*
 * Opens a command viewer on the current playback's step text and writes the stored text back
 * through a callback. The callback looks the playback up again by number, so it holds no pointer
 * to one that may be gone.
 */
#include "ui/playback/CommandBuilderWindow.h"

#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/mainwindow/PlaybackWindowAdapter.h"
#include "engine/playback/SequenceFile.h"
#include "engine/playback/StepValues.h"
#include "engine/show/ShowState.h"
#include "ui/playback/frmCommandViewer.h"

namespace brillor {

CommandBuilderWindow::CommandBuilderWindow(PlaybackRegistry& registry, const ShowState& show,
                                           std::filesystem::path programFolder, QWidget& parent)
    : registry_(registry), show_(show), programFolder_(std::move(programFolder)), parent_(parent)
{
}

// The QPointer is null once the window has closed itself, and deleting null does nothing.
CommandBuilderWindow::~CommandBuilderWindow() { delete window_.data(); }

frmCommandViewer* CommandBuilderWindow::open()
{
    // Copied into the callback, so a later change of current playback does not redirect the text.
    const int32_t number = show_.currentPlayback;
    auto* adapter = dynamic_cast<PlaybackWindowAdapter*>(registry_.first(number));
    if (!adapter)
        return nullptr;
    // Reached only when the playback was found; otherwise an earlier window stays open.
    delete window_.data();
    const std::string showName = std::filesystem::path(show_.currentConfigurationFile).stem().string();
    window_ = new frmCommandViewer(
        getSceneStringLong(adapter->playback(), 0),
        [this, number](const std::string& text) {
            // The playback may have gone while the window stood.
            auto* target = dynamic_cast<PlaybackWindowAdapter*>(registry_.first(number));
            if (!target)
                return;
            setSceneStringLong(target->playback(), text, 0);
            target->showFadetimeOnMain();
        },
        SequenceFile::pageFolder(programFolder_, showName, "Page 1"), &parent_);
    window_->setAttribute(Qt::WA_DeleteOnClose);
    window_->show();
    window_->raise();
    return window_;
}

} // namespace brillor
