#pragma once
// The playback windows in the running program: every playback window of the registry is a
// playback of the engine, asking the registry about the others through the playback host
// (with the output interval, the steady clock and the tick's error log) and running step
// commands through the step command host; the views of those windows in the main window,
// answering the engine's calls on them; the files dropped on the main window.

#include <memory>

namespace brillor {

class AppLogTickErrors;
class Context;
class PlaybackControlViews;
class RegistryPlaybackHost;
class RegistryStepCommandHost;
class ShowLifeCycle;
class Trash;
class WindowFactories;
class frmPlayBackManager;

struct PlaybackWindowsParts {
    Context& context;
    frmPlayBackManager& window;
    WindowFactories& windows;
    RegistryPlaybackHost& playbackHost;
    RegistryStepCommandHost& stepCommands;
    AppLogTickErrors& tickErrors;
    Trash& trash;
    ShowLifeCycle& show;
};

class PlaybackWindows {
public:
    explicit PlaybackWindows(PlaybackWindowsParts parts);
    ~PlaybackWindows();
    PlaybackWindows(const PlaybackWindows&) = delete;
    PlaybackWindows& operator=(const PlaybackWindows&) = delete;

    PlaybackControlViews& views();
    // The views go before every window their calls reach (a view activated while another
    // window goes would call on it): the program's teardown takes them down first.
    void closeViews();

private:
    struct Parts;
    std::unique_ptr<Parts> p_;
};

} // namespace brillor
