#pragma once
// What the top bar's command row, its two pop-up menus, the blackout button and the page
// buttons do. Almost every command hands over to another window; each such window is a
// call here, set by the program (null: the command does nothing, and the window shows
// the entry as not built yet). The blackout's look is the bar's own state: the button is
// white until a toggle makes it black with "BLACKOUT", and the next toggle makes it white
// again, whatever the grand blackout says.

#include "engine/core/Prompter.h"
#include "engine/show/ProgramVersion.h"

#include <cstdint>
#include <functional>
#include <string>

namespace brillor {

enum class TopBarPopup { Tools, Patch, Help };

// The entries of the two pop-up menus.
enum class PatchMenuEntry { PatchFixture, EditFixture, CreateProfile };
enum class HelpMenuEntry { Feedback, Website, LocalHelp, Credits, CheckForUpdate };

struct TopBarCommandServices {
    // The quit path with its save questions.
    std::function<void()> closeProgram;
    // Pops a menu up at the mouse; what the operator picks comes back as patchMenu or
    // helpMenu (Tools' entries are the desk's own menu).
    std::function<void(TopBarPopup)> popup;
    // The palette window to its Color tab.
    std::function<void()> paletteColourTab;
    std::function<void()> newShow, loadShow, saveShow;
    std::function<void()> visualizer, backup, preferences;
    // The show file's path, for the status text.
    std::function<std::string()> showFile;
    std::function<void(const std::string&)> statusText;

    // The grand blackout toggle and the group panel's blackout button (on: black).
    std::function<void()> grandBlackout;
    std::function<void(bool on)> panelBlackoutLook;

    // Page buttons.
    std::function<void()> clearAll, releasePage, addButtonGroup, resetPage, buttonMode, buttonWizard, masterPause;
    // The page's button mode as the mode button shows it ("Default Mode").
    std::function<std::string()> buttonModeCaption;

    // Patch menu entries; null: the entry shows as not built yet.
    std::function<void()> patchFixture, editFixture, createProfile;
    // Help menu: the windows and the shell opens. openUrl answers whether the system
    // took the address.
    std::function<void()> feedback, credits, checkForUpdate;
    std::function<bool(const std::string& url)> openUrl;
    // The product's web site (empty: none) and the local help page's path.
    std::function<std::string()> website;
    std::function<std::string()> localHelp;
};

class TopBarCommands {
public:
    static constexpr int32_t kBlackoutOff = 0xFFFFFF;
    static constexpr int32_t kBlackoutOn = 0x000000;

    static constexpr const char* kLoadWarning = "This function is only meant for loading a show from THIS Computer. "
                                                "Use backup to move the show to another computer.";
    static constexpr const char* kSaveWarning = "This function is only meant for saving a show to THIS Computer. "
                                                "Use backup/restore to move this show to another computer.";

    TopBarCommands(Prompter& prompter, ProgramVersion version) : prompter_(prompter), version_(version) {}

    TopBarCommandServices services;

    // A click on command button 0 to 9.
    void cmdTop_Click(int32_t index);
    // A mouse press (button 1 left, 2 right, 4 middle) on a command button: only the left
    // press on "Settings" acts.
    void cmdTop_MouseDown(int32_t index, int32_t button);
    void patchMenu(PatchMenuEntry entry);
    void helpMenu(HelpMenuEntry entry);
    // Whether the entry has something to run (the window shows the others disabled).
    bool available(PatchMenuEntry entry) const;
    bool available(HelpMenuEntry entry) const;

    void cmdBlackOut_Click();
    // The group panel's own blackout button gives the bar's button its look.
    void setBlackoutLook(bool on);
    int32_t blackoutColour() const { return blackoutColour_; }
    std::string blackoutCaption() const { return blackoutColour_ == kBlackoutOn ? "BLACKOUT" : ""; }

    void cmdClealAll_Click() { call(services.clearAll); }
    void cmdReleasePage_Click() { call(services.releasePage); }
    void cmdCreateButtonGroup_Click() { call(services.addButtonGroup); }
    void cmdResetPage_Click() { call(services.resetPage); }
    void cmdButtonMode_Click() { call(services.buttonMode); }
    void cmdButtonWizard_Click() { call(services.buttonWizard); }
    void cmdMasterPause_Click() { call(services.masterPause); }

    // The caption of "Group Buttons" as the page window sets it while a group is drawn.
    void setGroupButtonText(const std::string& text);
    const std::string& groupButtonText() const { return groupButtonText_; }

    // "Version:4.62 || Show Name: Demo".
    std::string statusText() const;

    // The window redraws after a change of the blackout look or a caption.
    std::function<void()> changed;

private:
    static void call(const std::function<void()>& f)
    {
        if (f)
            f();
    }
    void open(const std::string& target);
    void showStatus();

    Prompter& prompter_;
    ProgramVersion version_;
    int32_t blackoutColour_ = kBlackoutOff;
    std::string groupButtonText_ = "Group Buttons";
};

} // namespace brillor
