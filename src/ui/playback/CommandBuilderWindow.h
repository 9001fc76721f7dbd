#pragma once
// The command builder on the current step of the current playback: a fresh window at each
// opening, its stored command written back into that playback's step, the command files
// looked for in the show's first page folder.

#include <QPointer>

#include <filesystem>

class QWidget;

namespace brillor {

class PlaybackRegistry;
class ShowState;
class frmCommandViewer;

class CommandBuilderWindow {
public:
    CommandBuilderWindow(PlaybackRegistry& registry, const ShowState& show, std::filesystem::path programFolder,
                         QWidget& parent);
    // The window stores through this view: it goes with it.
    ~CommandBuilderWindow();
    CommandBuilderWindow(const CommandBuilderWindow&) = delete;
    CommandBuilderWindow& operator=(const CommandBuilderWindow&) = delete;

    // Null while the current playback has no sequence window.
    frmCommandViewer* open();

private:
    PlaybackRegistry& registry_;
    const ShowState& show_;
    std::filesystem::path programFolder_;
    QWidget& parent_;
    QPointer<frmCommandViewer> window_;
};

} // namespace brillor
