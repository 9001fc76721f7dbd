#pragma once
// Strobe all and the fog in the running program: the fog window (its top edge 100 twips
// below the Fixture List), the foggers a show load sizes, the strobe captions of the
// stage's selection, and strobe all going into a schedule being recorded.

#include "engine/core/Subscription.h"

#include <filesystem>
#include <memory>

namespace brillor {

class ButtonPages;
class EffectsTools;
class HotKeyFilter;
class MainWindowShowHooks;
class StageWindows;
class WidgetUserModeControls;
class WindowFactories;
class frmPlayBackManager;

struct EffectsLinksParts {
    frmPlayBackManager& window;
    WindowFactories& windows;
    EffectsTools& effects;
    HotKeyFilter* keyFilter;
    WidgetUserModeControls& userModeControls;
    StageWindows* stageWindows;
    MainWindowShowHooks& hooks;
    ButtonPages& buttonPages;
    std::filesystem::path placementStore;
};

class EffectsLinks {
public:
    explicit EffectsLinks(EffectsLinksParts parts);
    ~EffectsLinks();
    EffectsLinks(const EffectsLinks&) = delete;
    EffectsLinks& operator=(const EffectsLinks&) = delete;

private:
    std::unique_ptr<EffectsLinksParts> p_;
    Subscription strobeRecorded_;
};

} // namespace brillor
