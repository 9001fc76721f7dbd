#pragma once
// The keys that act on live tools from most windows: strobe all while Space is held, tap
// the tempo (End), black out (Delete), fog while Insert is held, pause (Pause) and CLEAR ALL
// on the release of Shift+Escape. Windows hand their key-downs to Keyshortcuts and key-ups
// to keyshortcutsup with the virtual-key code and the modifier mask (1 Shift, 2 Ctrl, 4 Alt).

#include <cstdint>
#include <functional>

namespace brillor {

class DeskController;

inline constexpr int32_t kKeySpace = 32;
inline constexpr int32_t kKeyEnd = 35;
inline constexpr int32_t kKeyInsert = 45;
inline constexpr int32_t kKeyDelete = 46;
inline constexpr int32_t kKeyPause = 19;
inline constexpr int32_t kKeyEscape = 27;

// The tools the keys press; an unset one does nothing.
struct HotKeyTargets {
    // The strobe window's "Strobe  ALL" button pressed and released with the left button.
    std::function<void()> strobeAllDown;
    std::function<void()> strobeAllUp;
    std::function<void()> tapTempo;
    // The top bar's blackout; unset: the desk's grand blackout.
    std::function<void()> blackout;
    std::function<void()> pressFog;
    std::function<void()> releaseFog;
    // The top bar's pause of every playback; unset: every playback window pauses.
    std::function<void()> masterPause;
    // The sequence buttons' active page tab pressed again.
    std::function<void()> pressActivePageButton;
};

class HotKeys {
public:
    explicit HotKeys(DeskController& desk) : desk_(desk) {}

    HotKeyTargets targets;

    void Keyshortcuts(int32_t keyCode, int32_t shift);
    void keyshortcutsup(int32_t keyCode, int32_t shift);

    // From the Space key-down that started strobing until its key-up, so that the
    // keyboard's auto-repeat presses the strobe button only once.
    bool strobeKeyHeld() const { return strobeKeyHeld_; }

private:
    DeskController& desk_;
    bool strobeKeyHeld_ = false;
};

} // namespace brillor
