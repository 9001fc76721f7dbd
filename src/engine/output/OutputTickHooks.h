#pragma once
// The other windows the output tick drives. A null entry is a window that is not loaded;
// the tick passes over it.

#include "engine/mainwindow/ButtonPageService.h"
#include "engine/mainwindow/CurrentPlaybackCaption.h"
#include "engine/output/MatrixPreview.h"
#include "engine/output/OutputMaster.h"
#include "engine/output/PaletteFollower.h"
#include "engine/output/TopBarClock.h"

namespace brillor {

struct OutputTickHooks {
    PaletteFollower* palette = nullptr;
    MatrixPreview* matrix = nullptr;
    TopBarClock* clock = nullptr;
    ButtonPageService* buttonPages = nullptr;
    CurrentPlaybackCaption* deskCaption = nullptr;
    OutputMaster* master = nullptr;
};

} // namespace brillor
