#pragma once
// What the top bar's commands hand over to the windows around it: the quit path, the show
// files, the palette window, the blackout, the page buttons and the two pop-up menus'
// windows. The program implements every one.

#include <string>

namespace brillor {

enum class TopBarPopup { Tools, Patch, Help };

// The entries of the two pop-up menus.
enum class PatchMenuEntry { PatchFixture, EditFixture, CreateProfile };
enum class HelpMenuEntry { Feedback, Website, LocalHelp, Credits, CheckForUpdate };

class TopBarCommandPort {
public:
    virtual ~TopBarCommandPort() = default;

    // The quit path with its save questions.
    virtual void closeProgram() = 0;
    // Pops a menu up at the mouse; what the operator picks comes back as patchMenu or
    // helpMenu (Tools' entries are the desk's own menu).
    virtual void popup(TopBarPopup which) = 0;
    // The palette window to its Color tab.
    virtual void paletteColourTab() = 0;
    virtual void newShow() = 0;
    virtual void loadShow() = 0;
    virtual void saveShow() = 0;
    virtual void visualizer() = 0;
    virtual void backup() = 0;
    virtual void preferences() = 0;
    // The show file's path, for the status text.
    virtual std::string showFile() const = 0;
    virtual void statusText(const std::string& text) = 0;

    // The grand blackout toggle and the group panel's blackout button (on: black).
    virtual void grandBlackout() = 0;
    virtual void panelBlackoutLook(bool on) = 0;

    // Page buttons.
    virtual void clearAll() = 0;
    virtual void releasePage() = 0;
    virtual void addButtonGroup() = 0;
    virtual void resetPage() = 0;
    virtual void buttonMode() = 0;
    virtual void buttonWizard() = 0;
    virtual void masterPause() = 0;
    // The page's button mode as the mode button shows it ("Default Mode").
    virtual std::string buttonModeCaption() const = 0;

    // Patch menu entries.
    virtual void patchFixture() = 0;
    virtual void editFixture() = 0;
    virtual void createProfile() = 0;
    // Help menu: the windows and the shell opens. openUrl answers whether the system took
    // the address.
    virtual void feedback() = 0;
    virtual void credits() = 0;
    virtual void checkForUpdate() = 0;
    virtual bool openUrl(const std::string& url) = 0;
    // The product's web site (empty: none) and the local help page's path.
    virtual std::string website() const = 0;
    virtual std::string localHelp() const = 0;
};

} // namespace brillor
