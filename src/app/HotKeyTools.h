#pragma once
// The tools the desk's hot keys press in the running program: strobe all and the fog of the
// live effect tools, the core's beat detector's tap, the top bar's blackout and master
// pause, and the sequence buttons' active page tab. A window made after the hot keys is looked up when
// a key acts; while it is not made, its key does nothing (blackout and pause fall back to
// the desk's own).

#include "engine/programmer/HotKeys.h"

#include <memory>

namespace brillor {

class AudioTriggerModel;
class ButtonPages;
class EffectsTools;
class SequenceButtonWindows;
class ShellAndRemote;

struct HotKeyToolsPeers {
    EffectsTools& effects;
    AudioTriggerModel& audioTrigger; // the tempo tap
    ButtonPages& buttonPages;
    const std::unique_ptr<SequenceButtonWindows>& buttons;  // the pages' window
    const std::unique_ptr<ShellAndRemote>& shellAndRemote;  // the top bar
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
