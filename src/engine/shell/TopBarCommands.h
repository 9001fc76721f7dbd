#pragma once
// What the top bar's command row, its two pop-up menus, the blackout button and the page
// buttons do. Almost every command hands over to another window through the
// TopBarCommandPort. The blackout's look is the bar's own state: the button is
// white until a toggle makes it black with "BLACKOUT", and the next toggle makes it white
// again, whatever the grand blackout says.

#include "engine/core/Notice.h"
#include "engine/core/Prompter.h"
#include "engine/shell/TopBarCommandPort.h"
#include "engine/show/ProgramVersion.h"

#include <cstdint>
#include <string>

namespace brillor {

class TopBarCommands {
public:
    static constexpr int32_t kBlackoutOff = 0xFFFFFF;
    static constexpr int32_t kBlackoutOn = 0x000000;

    static constexpr const char* kLoadWarning = "This function is only meant for loading a show from THIS Computer. "
                                                "Use backup to move the show to another computer.";
    static constexpr const char* kSaveWarning = "This function is only meant for saving a show to THIS Computer. "
                                                "Use backup/restore to move this show to another computer.";

    TopBarCommands(Prompter& prompter, ProgramVersion version, TopBarCommandPort& port)
        : prompter_(prompter), version_(version), port_(port)
    {
    }

    // A click on command button 0 to 9.
    void cmdTop_Click(int32_t index);
    // A mouse press (button 1 left, 2 right, 4 middle) on a command button: only the left
    // press on "Settings" acts.
    void cmdTop_MouseDown(int32_t index, int32_t button);
    void patchMenu(PatchMenuEntry entry);
    void helpMenu(HelpMenuEntry entry);
    // Whether the entry has something to open: the product's web site only when one is set
    // (the window shows the entry disabled otherwise); every other entry always.
    bool available(HelpMenuEntry entry) const;
    // The page's button mode as the mode button shows it ("Default Mode").
    std::string buttonModeCaption() const { return port_.buttonModeCaption(); }

    void cmdBlackOut_Click();
    // The group panel's own blackout button gives the bar's button its look.
    void setBlackoutLook(bool on);
    int32_t blackoutColour() const { return blackoutColour_; }
    std::string blackoutCaption() const { return blackoutColour_ == kBlackoutOn ? "BLACKOUT" : ""; }

    void cmdClealAll_Click() { port_.clearAll(); }
    void cmdReleasePage_Click() { port_.releasePage(); }
    void cmdCreateButtonGroup_Click() { port_.addButtonGroup(); }
    void cmdResetPage_Click() { port_.resetPage(); }
    void cmdButtonMode_Click() { port_.buttonMode(); }
    void cmdButtonWizard_Click() { port_.buttonWizard(); }
    void cmdMasterPause_Click() { port_.masterPause(); }

    // The caption of "Group Buttons" as the page window sets it while a group is drawn.
    void setGroupButtonText(const std::string& text);
    const std::string& groupButtonText() const { return groupButtonText_; }

    // "Version:4.62 || Show Name: Demo".
    std::string statusText() const;

    // The window redraws after a change of the blackout look or a caption.
    Notice<> changed;

private:
    void open(const std::string& target);
    void showStatus();

    Prompter& prompter_;
    ProgramVersion version_;
    TopBarCommandPort& port_;
    int32_t blackoutColour_ = kBlackoutOff;
    std::string groupButtonText_ = "Group Buttons";
};

} // namespace brillor
