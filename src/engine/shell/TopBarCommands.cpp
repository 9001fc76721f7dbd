/*
 * Turns clicks on the command row, the pop-up menus and the blackout button into calls on the
 * TopBarCommandPort, with the Prompter for messages. The object itself keeps only the blackout
 * colour and the group button's caption, and raises changed when either is set. Loading and saving
 * also refresh the status text.
 */
#include "engine/shell/TopBarCommands.h"

#include "engine/core/ParsePath.h"

namespace brillor {

void TopBarCommands::cmdTop_Click(int32_t index)
{
    switch (index) {
    case 0: port_.closeProgram(); break;
    case 1:
        port_.popup(TopBarPopup::Tools);
        break;
    case 2:
        port_.paletteColourTab();
        port_.newShow();
        break;
    case 3:
        // The message only informs: its answer is not used, and loading goes ahead after it.
        prompter_.message(kLoadWarning, MessageButtons::Ok, MessageIcon::Critical);
        port_.paletteColourTab();
        port_.loadShow();
        // Comes after loadShow because the text is built from the path showFile() gives at that
        // moment.
        showStatus();
        break;
    case 4:
        prompter_.message(kSaveWarning, MessageButtons::Ok, MessageIcon::Critical);
        port_.saveShow();
        showStatus();
        break;
    case 5:
        port_.popup(TopBarPopup::Patch);
        break;
    case 6: port_.visualizer(); break;
    case 7: port_.backup(); break;
    case 8: break; // "Settings" acts on the press of the left button alone
    case 9:
        port_.popup(TopBarPopup::Help);
        break;
    default: break;
    }
}

void TopBarCommands::cmdTop_MouseDown(int32_t index, int32_t button)
{
    if (index == 8 && button == 1)
        port_.preferences();
}

bool TopBarCommands::available(HelpMenuEntry entry) const
{
    return entry != HelpMenuEntry::Website || !port_.website().empty();
}

void TopBarCommands::patchMenu(PatchMenuEntry entry)
{
    switch (entry) {
    case PatchMenuEntry::PatchFixture: port_.patchFixture(); break;
    case PatchMenuEntry::EditFixture: port_.editFixture(); break;
    case PatchMenuEntry::CreateProfile: port_.createProfile(); break;
    }
}

void TopBarCommands::helpMenu(HelpMenuEntry entry)
{
    // Checked here as well as by the window, so a Website pick with no address set does nothing.
    if (!available(entry))
        return;
    switch (entry) {
    case HelpMenuEntry::Feedback: port_.feedback(); break;
    case HelpMenuEntry::Website: open(port_.website()); break;
    case HelpMenuEntry::LocalHelp: open(port_.localHelp()); break;
    case HelpMenuEntry::Credits: port_.credits(); break;
    case HelpMenuEntry::CheckForUpdate: port_.checkForUpdate(); break;
    }
}

// The operator learns when no browser or no page answers, rather than nothing happening.
void TopBarCommands::open(const std::string& target)
{
    if (target.empty())
        return;
    if (!port_.openUrl(target))
        prompter_.message("Could not open " + target, MessageButtons::Ok, MessageIcon::Exclamation);
}

void TopBarCommands::cmdBlackOut_Click()
{
    port_.grandBlackout();
    // The new look comes from the button's own colour, not from the port: white turns black and on
    // is true, black turns white and on is false. The panel is then told the same look.
    const bool on = blackoutColour_ == kBlackoutOff;
    blackoutColour_ = on ? kBlackoutOn : kBlackoutOff;
    port_.panelBlackoutLook(on);
    changed.raise();
}

void TopBarCommands::setBlackoutLook(bool on)
{
    // Sets the look only. It calls neither grandBlackout nor panelBlackoutLook, so the panel can
    // report its own button here without toggling the blackout again or being called back through
    // the port.
    blackoutColour_ = on ? kBlackoutOn : kBlackoutOff;
    changed.raise();
}

void TopBarCommands::setGroupButtonText(const std::string& text)
{
    groupButtonText_ = text;
    changed.raise();
}

std::string TopBarCommands::statusText() const
{
    const std::string file = port_.showFile();
    return "Version:" + version_.captionNumber() + " || Show Name: " + parsePath(file, 4);
}

void TopBarCommands::showStatus()
{
    port_.statusText(statusText());
}

} // namespace brillor
