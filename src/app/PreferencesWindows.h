#pragma once
// The Preferences and backup windows of the running program (PreferencesDialogs), the video
// output with its smoke names "video-output" and "video-preview", and the web server the
// Preferences start and stop (the core's web remote).

#include "MediaOutputPort.h"

#include "engine/core/Subscription.h"
#include "engine/show/PreferencesModel.h"
#include "ui/show/PreferencesDialogs.h"

#include <QPointer>
#include <QString>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace brillor {

class ButtonPages;
class Context;
class ShowManager;
class TopBar;
class UserModeControls;
class VideoWindowService;
class VideoOutputWindow;
class WindowFactories;
class frmPlayBackManager;
class Options;
class frmBackupRestore;
class frmDriveDir;

class PreferencesWindows final : public MediaOutputPort {
public:
    PreferencesWindows(Context& ctx, frmPlayBackManager& window, ShowManager& shows, TopBar& topBar,
                       UserModeControls& userModeControls, ButtonPages& buttonPages,
                       std::filesystem::path placementStore, WebServerService& webServer);
    ~PreferencesWindows();

    // Adds the Tools menu items and the window names.
    void install(WindowFactories& windows);

    // A Preferences window made afresh (an open one is closed first).
    Options* openPreferences(std::optional<PreferencesPage> page = std::nullopt)
    {
        return dialogs_.openPreferences(page);
    }
    frmBackupRestore* openBackupRestore() { return dialogs_.openBackupRestore(); }
    frmDriveDir* openDrive(const QString& mode) { return dialogs_.openDrive(mode); }
    // The media output window as the other windows reach it.
    VideoWindowService& video();
    VideoOutputWindow& videoOutput() { return *video_; }
    void playMedia(const std::filesystem::path& file, const std::string& sequence, int32_t fadeTime,
                   const std::string& notes) override;
    void mediaLevel(const std::string& sequence, int32_t level) override;
    void mediaFadeDone(const std::string& sequence) override;
    void clearMedia() override;
private:
    // The show's first media picture (Misc3, by name) on the preset layer.
    void showDemoPicture();

    Context& ctx_;
    std::unique_ptr<VideoOutputWindow> video_;
    PreferencesDialogs dialogs_;
};

} // namespace brillor
