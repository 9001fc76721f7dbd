#pragma once
// The patch list window as its opener shows it: made once, filled afresh from the show on
// every opening, brought forward.

#include "engine/patch/PatchListModel.h"

#include <QPointer>

#include <filesystem>

class QWidget;

namespace brillor {

class frmPatchDetails;

class PatchListWindow {
public:
    PatchListWindow(PatchListServices services, std::filesystem::path pdfFolder, QWidget& mainWindow);
    PatchListWindow(const PatchListWindow&) = delete;
    PatchListWindow& operator=(const PatchListWindow&) = delete;
    ~PatchListWindow();

    frmPatchDetails* open();

private:
    PatchListServices services_;
    std::filesystem::path pdfFolder_;
    QWidget& mainWindow_;
    QPointer<frmPatchDetails> window_;
};

} // namespace brillor
