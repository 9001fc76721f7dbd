#pragma once
// What the 3D window and its editing windows tell and ask of the program that opened them.
// This one hears nothing and allows every edit: the window alone, as in a test.

#include <cstdint>
#include <string>

namespace brillor {

class VisualizerHost {
public:
    virtual ~VisualizerHost() = default;

    // Tells the operator (load time only).
    virtual void message(const std::string&) {}
    // Writes the error log.
    virtual void log(const std::string&) {}
    // Shows a status text.
    virtual void statusText(const std::string&) {}
    // The desk's hot keys: every key of the window, down and up.
    virtual void hotKey(int32_t /*keyCode*/, int32_t /*shift*/, bool /*down*/) {}
    // The user mode allows placing, inserting and deleting.
    virtual bool editingAllowed() { return true; }
    // Stores the "Disconnect" setting.
    virtual void storeDetached(bool) {}
    // The window is built again (after the room size's OK); asked after the dialog's handler.
    virtual void rebuild() {}
};

} // namespace brillor
