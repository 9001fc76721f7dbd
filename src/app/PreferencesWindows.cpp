/*
 * Owns the video output window and the Preferences dialogs built around it, and carries media
 * calls from other windows to that output. Starting a file, setting its level and ending its fade
 * each pass a sequence string, which is what ties the three calls to one another. The two video
 * windows registered by name first put a picture from the show's own folder on the output, so that
 * they open with something to see.
 */
#include "PreferencesWindows.h"

#include "engine/Context.h"
#include "engine/buttons/ButtonPages.h"
#include "engine/shell/TopBar.h"
#include "ui/show/WidgetUserModeControls.h"
#include "ui/core/WindowFactories.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "engine/palettes/PaletteFolders.h"
#include "ui/triggers/VideoOutputWindow.h"
#include "ui/triggers/frmMediaPlayer.h"
#include "ui/triggers/frmVideoPreview.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace brillor {

// The web remote is the one the Preferences start and stop.
PreferencesWindows::PreferencesWindows(Context& ctx, frmPlayBackManager& window, ShowManager& shows,
                                       TopBar& topBar, UserModeControls& userModeControls,
                                       ButtonPages& buttonPages, std::filesystem::path placementStore,
                                       WebServerService& webServer)
    : ctx_(ctx),
      video_(std::make_unique<VideoOutputWindow>(std::move(placementStore), &window, ctx.programFolder / "Sequences")),
      dialogs_(ctx, PreferencesServices{topBar, userModeControls, topBar, buttonPages, webServer, window}, *video_,
               shows, window)
{
    // Reads the setting at each call rather than once here, so a later change counts without
    // rebuilding the window. The context is captured by reference and has to outlive the output.
    video_->previewState = [&ctx] { return ctx.settings.videoPreviewState(); };
}

// Defined here because the header only forward-declares VideoOutputWindow, and deleting it through
// the unique_ptr needs the full type. The dialogs are declared after the output they refer to, so
// they are destroyed before it.
PreferencesWindows::~PreferencesWindows() = default;

void PreferencesWindows::install(WindowFactories& windows)
{
    dialogs_.install(windows);
    // The output with the show's first media picture on the preset layer, and its mirror.
    windows.add("video-output", [this]() -> QWidget* {
        showDemoPicture();
        return video_->window();
    });
    windows.add("video-preview", [this]() -> QWidget* {
        showDemoPicture();
        video_->window();
        // Asked for by name, the mirror opens whatever the preview setting says.
        return video_->openPreview();
    });
}

void PreferencesWindows::showDemoPicture()
{
    const std::filesystem::path media =
        PaletteFolders(ctx_.programFolder, ctx_.show.currentConfigurationFile).folder("Misc3");
    // With an error code the iterator does not throw: a missing folder gives the end iterator at
    // once, the list stays empty and the output is left alone. A failure part way ends the loop
    // and keeps the pictures found so far.
    std::error_code ec;
    std::vector<std::filesystem::path> pictures;
    for (std::filesystem::directory_iterator it(media, ec), end; !ec && it != end; it.increment(ec)) {
        // Lower-cased so that "Stage.JPG" matches ".jpg" below; the cast to unsigned char is
        // needed because std::tolower is undefined for negative values.
        std::string ext = it->path().extension().string();
        for (char& c : ext)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (ext == ".bmp" || ext == ".jpg")
            pictures.push_back(it->path());
    }
    // A directory is listed in no fixed order, so sorting makes the choice repeatable: of "10.jpg"
    // and "02.bmp", the latter is shown.
    std::sort(pictures.begin(), pictures.end());
    if (!pictures.empty())
        video_->setFileName(pictures.front(), "preset", 1, std::string());
}

VideoWindowService& PreferencesWindows::video() { return *video_; }

void PreferencesWindows::playMedia(const std::filesystem::path& file, const std::string& sequence, int32_t fadeTime,
                                   const std::string& notes)
{
    video_->setFileName(file, sequence, fadeTime, notes);
}

void PreferencesWindows::mediaLevel(const std::string& sequence, int32_t level)
{
    video_->updateTransperancy(sequence, level);
}

void PreferencesWindows::mediaFadeDone(const std::string& sequence) { video_->layers().doneWithFade(sequence); }

// CLEAR ALL empties the layers and stops the scheduler's players.
void PreferencesWindows::clearMedia()
{
    video().clearall();
    video_->players().stopAll();
}

} // namespace brillor
