#pragma once
// The video output window's place: it keeps the window's place and size (stored under
// "frmMediaPlayer" like any window placement), lets the operator choose the monitor it
// goes to, and has no preview to show.

#include "engine/show/PreferencesServices.h"

#include <QWidget>

#include <filesystem>

namespace brillor {

class VideoWindowPlacement final : public VideoWindowService {
public:
    explicit VideoWindowPlacement(std::filesystem::path placementStore, QWidget* dialogParent = nullptr);

    VideoGeometry geometry() override;
    void setGeometry(const VideoGeometry& twips) override;
    int32_t screenWidthPixels() override;
    int32_t screenHeightPixels() override;
    void clkVideoOptions_Click() override;
    void showPreviewWindow() override {}
    void savePosition() override;

private:
    std::filesystem::path store_;
    QWidget* dialogParent_;
    QWidget window_; // never shown: it only carries the geometry
    bool loaded_ = false;
    void load();
};

} // namespace brillor
