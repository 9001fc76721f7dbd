#pragma once
// The other windows the output tick drives; the tick passes over an entry that is empty.
// The button pages, the desk's caption and the matrix editor's preview sit in seats while
// the modules that show them stand; the others are the program's shared objects, set once,
// which stand until after the output timer has stopped for good.

#include "engine/core/Seat.h"
#include "engine/mainwindow/ButtonPageService.h"
#include "engine/mainwindow/CurrentPlaybackCaption.h"
#include "engine/output/MatrixPreview.h"
#include "engine/output/OutputMaster.h"
#include "engine/output/PaletteFollower.h"
#include "engine/output/TopBarClock.h"

namespace brillor {

struct OutputTickHooks {
    PaletteFollower* palette = nullptr;
    TopBarClock* clock = nullptr;
    Seat<ButtonPageService> buttonPages;
    Seat<CurrentPlaybackCaption> deskCaption;
    Seat<MatrixPreview> matrix;
    OutputMaster* master = nullptr;
};

} // namespace brillor
