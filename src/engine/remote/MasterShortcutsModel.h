#pragma once
// The MASTER Shortcuts panel's rules: up to 511 buttons bound to sequence files, button b
// on slot b + 1 of the show's masterShortcutFiles (paths relative to the Sequences folder,
// "\" between folders). A press loads the file onto the playback it was saved for, at
// dimmer 0, and starts it; the buttons' faces show which bound files run. Numbers typed on
// the keypad press a button, files dropped on a button bind it, and the buttons can be
// arranged by name or by playback.
//
// A press of a missing file by the operator removes the binding (after telling so); one
// from a DMX-input event only logs, so no box opens inside the tick. A dropped file must
// lie under the Sequences folder.

#include "engine/mainwindow/MasterShortcutPressPort.h"
#include "engine/core/Notice.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace brillor {

class Prompter;
class ShowState;
class ZelIni;

// The x a DMX-input event's press carries.
inline constexpr float kDmxInputPressX = 22222222.0f;

// What the panel reaches of the desk, the playbacks and the preset-data window.
class MasterShortcutsPort {
public:
    virtual ~MasterShortcutsPort() = default;
    virtual bool schedulerRelativeTime() const = 0; // a schedule runs in relative time
    virtual void stopScheduler() = 0;
    virtual void log(const std::string& text) = 0;
    // Main::removepath_Click for button b (the desk's dialogEditIndex = b).
    virtual void removepath(int32_t button) = 0;
    // Loads and starts the file (a tool tip) on its playback at dimmer 0; answers the playback.
    virtual int32_t loadSequence(const std::string& tooltip) = 0;
    virtual bool isRunning(const std::string& tooltip) const = 0;
    // The playback's own shortcut buttons recolour.
    virtual void checkForActivePlaybacks(int32_t playback, const std::string& tooltip) = 0;
    // The preset-data window's sequence.
    virtual void setPresetDataFile(const std::string& tooltip) = 0;
    // Other keys go to the desk's hot keys.
    virtual void keyShortcuts(int32_t keyCode, int32_t shift) = 0;
};

// Where each button stands, twips; placed false: it stays out of sight.
struct MasterShortcutPlace {
    int32_t left = 0;
    int32_t top = -1000;
    bool placed = false;
};

struct MasterShortcutLayout {
    std::vector<MasterShortcutPlace> buttons; // index 0 is the hidden template, 1..511 the buttons
    int32_t rowsPerColumn = 1;
    bool sliderVisible = false;
    bool oneColumn = false;
};

// The layout of the buttons in a window of width x height twips, buttons of
// buttonWidth x buttonHeight: down the first column, then further columns to the right, as
// many rows per column as the height takes, at most 16 columns.
MasterShortcutLayout masterShortcutLayout(int32_t width, int32_t height, int32_t buttonWidth, int32_t buttonHeight,
                                          int32_t sliderWidth = 360);

class MasterShortcutsModel : public MasterShortcutPressPort {
public:
    static constexpr int32_t kButtons = 511;
    static constexpr const char* kTitle = "MASTER Shortcuts";
    enum class Face { FreeLoaded, FreeRemoved, Bound, Running };

    MasterShortcutsModel(ShowState& show, std::filesystem::path programFolder, const ZelIni& settings,
                         Prompter& prompter, MasterShortcutsPort& port);

    Notice<> changed; // faces, captions or the window caption changed

    // Rebuilds every button from the list and the settings (ShowNumbers, ShortcutsFont).
    void load();
    std::string tooltip(int32_t button) const;
    std::string caption(int32_t button) const;
    Face face(int32_t button) const { return faces_.at(static_cast<std::size_t>(button)); }
    // Windows colour of the face; -1 for the platform's button face.
    static int32_t colour(Face face);
    bool showNumbers() const { return showNumbers_; }
    int32_t fontSize() const { return fontSize_; }
    const std::string& windowCaption() const { return caption_; }

    // Left button (also Space, a typed number and a DMX-input event with kDmxInputPressX).
    void press(int32_t button, float x = 0);
    // A DMX-input event presses the button without any box.
    bool pressFromInput(int32_t button) override
    {
        press(button, kDmxInputPressX);
        return true;
    }
    // Right button: the desk's master commands and the preset-data window act on it.
    void rightPress(int32_t button);
    int32_t dialogEditIndex = 0;
    void keyDown(int32_t keyCode, int32_t shift);
    void checkActivePlaybacks(const std::string& sequence);
    // After Main::removepath_Click emptied the slot: a free button with the button face.
    void resetMasterButton(int32_t button);

    // Binds the files to buttons b, b + 1, ...; answers the messages for the files refused.
    std::vector<std::string> dropFiles(int32_t button, const std::vector<std::filesystem::path>& files);
    // The path below the Sequences folder with "\" separators; empty when outside it.
    std::string extractFolderAndSequence(const std::filesystem::path& full) const;

    void arrangeAlphabetically();
    void arrangeByPlayback();
    void toggleShowNumbers();
    // +1 or -1 point, within 1..29; stored as [Windows] ShortcutsFont.
    void changeFont(int32_t delta);

private:
    std::string& slot(int32_t index);
    std::string slotText(int32_t index) const;
    void writeSlots(const std::vector<std::string>& entries);
    void notify();
    void log(const std::string& text) const;

    ShowState& show_;
    std::filesystem::path programFolder_;
    const ZelIni& settings_;
    Prompter& prompter_;
    MasterShortcutsPort& port_;
    std::vector<Face> faces_;
    bool showNumbers_ = false;
    int32_t fontSize_ = 8;
    std::string caption_ = kTitle;
};

} // namespace brillor
