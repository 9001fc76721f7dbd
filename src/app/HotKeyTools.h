#pragma once
// The tools the desk's hot keys press in the running program: strobe all and the fog of the
// live effect tools, the core's beat detector's tap, the top bar's blackout and master
// pause (while its command row stands; else the desk's own), and the button pages' active
// page tab.

#include "engine/programmer/HotKeys.h"

namespace brillor {

class AudioTriggerModel;
class ButtonPages;
class EffectsTools;
class TopBar;

struct HotKeyToolsPeers {
    EffectsTools& effects;
    AudioTriggerModel& audioTrigger; // the tempo tap
    ButtonPages& buttonPages;
    TopBar& topBar;
};

class HotKeyTools final : public HotKeyToolsPort {
public:
    explicit HotKeyTools(HotKeyToolsPeers peers) : p_(peers) {}

    void strobeAllDown() override;
    void strobeAllUp() override;
    void tapTempo() override;
    bool blackout() override;
    void pressFog() override;
    void releaseFog() override;
    bool masterPause() override;
    void pressActivePageButton() override;

private:
    HotKeyToolsPeers p_;
};

} // namespace brillor
