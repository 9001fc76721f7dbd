#pragma once
// The other windows the output tick drives. A null entry is a window that is not loaded;
// the tick passes over it.

#include "engine/output/ButtonPageService.h"
#include "engine/output/CurrentPlaybackCaption.h"
#include "engine/output/MatrixPreview.h"
#include "engine/output/PaletteFollower.h"
#include "engine/output/TopBarClock.h"

namespace brillor {

struct OutputTickHooks {
    PaletteFollower* palette = nullptr;
    MatrixPreview* matrix = nullptr;
    TopBarClock* clock = nullptr;
    ButtonPageService* buttonPages = nullptr;
    CurrentPlaybackCaption* deskCaption = nullptr;
};

} // namespace brillor
