#pragma once
// The keys that act on live tools from most windows: strobe all while Space is held, tap
// the tempo (End), black out (Delete), fog while Insert is held, pause (Pause) and CLEAR ALL
// on the release of Shift+Escape. Windows hand their key-downs to Keyshortcuts and key-ups
// to keyshortcutsup with the virtual-key code and the modifier mask (1 Shift, 2 Ctrl, 4 Alt).

#include <cstdint>

namespace brillor {

class DeskController;

inline constexpr int32_t kKeySpace = 32;
inline constexpr int32_t kKeyEnd = 35;
inline constexpr int32_t kKeyInsert = 45;
inline constexpr int32_t kKeyDelete = 46;
inline constexpr int32_t kKeyPause = 19;
inline constexpr int32_t kKeyEscape = 27;

// The tools the keys press.
class HotKeyToolsPort {
public:
    virtual ~HotKeyToolsPort() = default;
    // The strobe window's "Strobe  ALL" button pressed and released with the left button.
    virtual void strobeAllDown() = 0;
    virtual void strobeAllUp() = 0;
    virtual void tapTempo() = 0;
    // The top bar's blackout; false when no top bar takes it (the desk's grand blackout
    // then toggles).
    virtual bool blackout() = 0;
    virtual void pressFog() = 0;
    virtual void releaseFog() = 0;
    // The top bar's pause of every playback; false when no top bar takes it (the desk then
    // pauses every playback window).
    virtual bool masterPause() = 0;
    // The sequence buttons' active page tab pressed again.
    virtual void pressActivePageButton() = 0;
};

class HotKeys {
public:
    HotKeys(DeskController& desk, HotKeyToolsPort& tools) : desk_(desk), tools_(tools) {}

    void Keyshortcuts(int32_t keyCode, int32_t shift);
    void keyshortcutsup(int32_t keyCode, int32_t shift);

    // From the Space key-down that started strobing until its key-up, so that the
    // keyboard's auto-repeat presses the strobe button only once.
    bool strobeKeyHeld() const { return strobeKeyHeld_; }

private:
    DeskController& desk_;
    HotKeyToolsPort& tools_;
    bool strobeKeyHeld_ = false;
};

} // namespace brillor
