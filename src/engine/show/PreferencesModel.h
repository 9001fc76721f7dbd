#pragma once
// The Preferences window's rules for its pages of program-wide settings: user mode and
// password, output refresh rate, preset embedding and the background picture, the MIDI
// input, dual view and console mode, and the web server. Every change writes its zel.ini
// key at once and applies its live effect; there is no apply for the window as a whole.
// Filling a page only reads: what a page shows never writes or starts anything, only the
// operator's changes do.

#include "engine/show/OutputIntervalPort.h"
#include "engine/show/PreferencesServices.h"
#include "engine/show/UserMode.h"

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace brillor {

class ShowContext;
class TopBarService;
class UserModeControls;

enum class PreferencesPage { Password, DmxRefresh, Advanced, Midi, VideoPlayback, Hardware, DualView, WebServer };

struct PreferencesPageInfo {
    PreferencesPage page;
    const char* caption;    // the page button's text
    const char* buttonName; // the page button's object name
    const char* smokeName;  // "preferences:NAME" opens the window on that page
};
// In button order: first row, then second row.
extern const std::array<PreferencesPageInfo, 8> kPreferencesPages;
std::optional<PreferencesPage> preferencesPageFromSmokeName(const std::string& name);

inline constexpr const char* kDisableMidiInput = "Disable MIDI Input";
inline constexpr const char* kRemoteDisabled = "REMOTE DISABLED";

struct PreferencesServices {
    TopBarService& topBar;
    UserModeControls& userModeControls;
    MidiInputService& midi;
    ButtonPagesBackground& buttonPages;
    WebServerService& webServer;
    OutputIntervalPort& outputTimer;
};

class PreferencesModel {
public:
    PreferencesModel(ShowContext& ctx, PreferencesServices services);

    // --- Password page.
    static const std::vector<std::string>& userModeEntries();
    // The mode in force (the list shows it again after a refused change).
    UserMode userMode() const;
    // Asks for the password (an empty masked box); true when the mode changed.
    bool chooseUserMode(UserMode chosen);
    bool changePassword();

    // --- DMXRefresh page.
    static const std::vector<std::string>& refreshRateEntries();
    // The entry matching an interval (rounded rate), none when no entry matches.
    static std::optional<std::size_t> refreshRateEntryFor(int intervalMs);
    static std::optional<int> intervalOfEntry(const std::string& entry);
    std::optional<std::size_t> currentRefreshRateEntry() const;
    // The operator released the mouse over the list: sets the timer to the entry's
    // interval when it names one, then writes the timer's interval in every case.
    void applyRefreshRate(const std::optional<std::string>& entry);

    // --- Advanced page.
    int presetEmbedMode() const;
    void setPresetEmbedMode(int mode);
    // The picture the page shows: the button pages' own when it overrides, else empty
    // (the default skin picture).
    std::filesystem::path backgroundShown() const;
    // Asks for a picture and takes it; false when cancelled or refused.
    bool chooseBackgroundPicture();
    // Copies the picture into the program folder as background.jpg (".jpg" or ".jpeg",
    // any case) or background.bmp, under a temporary name first, and removes the other
    // one only after that; a failed copy keeps the old picture. Answers an error text,
    // empty on success.
    std::string setBackgroundPicture(const std::filesystem::path& chosen);
    void resetBackground();

    // --- MIDI Settings page.
    // "Disable MIDI Input" and the system's input devices; a failure ends the list early.
    std::vector<std::string> midiInputEntries();
    std::string midiInputDevice() const;
    void chooseMidiInputDevice(const std::string& entry);

    // --- Dual View page.
    bool dualView() const;
    void setDualView(bool on);
    bool consoleMode() const;
    void setConsoleMode(bool on);

    // --- Web Server page.
    std::string portText() const;
    bool webServerEnabled() const;
    // A port text's value when it may be stored: a number above 0 and below 9999, as a
    // whole number ("####": 80.6 gives 81).
    static std::optional<int> portFromText(const std::string& text);
    // Every change of the port box: writes the port when the text is one.
    void portTextChanged(const std::string& text);
    // The operator toggled the server box (mouse or keyboard): writes the setting, starts
    // or stops the server. Answers the port box's new text (the server's port) and the
    // address box's text.
    struct WebServerView {
        std::string portText;
        std::string address;
    };
    WebServerView toggleWebServer(bool on, const std::string& portBoxText);
    std::string webAddress(const std::string& portBoxText);

private:
    ShowContext& ctx_;
    PreferencesServices services_;
};

} // namespace brillor
