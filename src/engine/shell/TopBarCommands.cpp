#include "engine/shell/TopBarCommands.h"

#include "engine/core/ParsePath.h"

namespace brillor {

void TopBarCommands::cmdTop_Click(int32_t index)
{
    switch (index) {
    case 0: call(services.closeProgram); break;
    case 1:
        if (services.popup)
            services.popup(TopBarPopup::Tools);
        break;
    case 2:
        call(services.paletteColourTab);
        call(services.newShow);
        break;
    case 3:
        prompter_.message(kLoadWarning, MessageButtons::Ok, MessageIcon::Critical);
        call(services.paletteColourTab);
        call(services.loadShow);
        showStatus();
        break;
    case 4:
        prompter_.message(kSaveWarning, MessageButtons::Ok, MessageIcon::Critical);
        call(services.saveShow);
        showStatus();
        break;
    case 5:
        if (services.popup)
            services.popup(TopBarPopup::Patch);
        break;
    case 6: call(services.visualizer); break;
    case 7: call(services.backup); break;
    case 8: break; // "Settings" acts on the press of the left button alone
    case 9:
        if (services.popup)
            services.popup(TopBarPopup::Help);
        break;
    default: break;
    }
}

void TopBarCommands::cmdTop_MouseDown(int32_t index, int32_t button)
{
    if (index == 8 && button == 1)
        call(services.preferences);
}

bool TopBarCommands::available(PatchMenuEntry entry) const
{
    switch (entry) {
    case PatchMenuEntry::PatchFixture: return static_cast<bool>(services.patchFixture);
    case PatchMenuEntry::EditFixture: return static_cast<bool>(services.editFixture);
    case PatchMenuEntry::CreateProfile: return static_cast<bool>(services.createProfile);
    }
    return false;
}

bool TopBarCommands::available(HelpMenuEntry entry) const
{
    switch (entry) {
    case HelpMenuEntry::Feedback: return static_cast<bool>(services.feedback);
    case HelpMenuEntry::Website:
        return services.openUrl && services.website && !services.website().empty();
    case HelpMenuEntry::LocalHelp: return services.openUrl && services.localHelp;
    case HelpMenuEntry::Credits: return static_cast<bool>(services.credits);
    case HelpMenuEntry::CheckForUpdate: return static_cast<bool>(services.checkForUpdate);
    }
    return false;
}

void TopBarCommands::patchMenu(PatchMenuEntry entry)
{
    switch (entry) {
    case PatchMenuEntry::PatchFixture: call(services.patchFixture); break;
    case PatchMenuEntry::EditFixture: call(services.editFixture); break;
    case PatchMenuEntry::CreateProfile: call(services.createProfile); break;
    }
}

void TopBarCommands::helpMenu(HelpMenuEntry entry)
{
    switch (entry) {
    case HelpMenuEntry::Feedback: call(services.feedback); break;
    case HelpMenuEntry::Website:
        if (services.website)
            open(services.website());
        break;
    case HelpMenuEntry::LocalHelp:
        if (services.localHelp)
            open(services.localHelp());
        break;
    case HelpMenuEntry::Credits: call(services.credits); break;
    case HelpMenuEntry::CheckForUpdate: call(services.checkForUpdate); break;
    }
}

// The operator learns when no browser or no page answers, rather than nothing happening.
void TopBarCommands::open(const std::string& target)
{
    if (target.empty() || !services.openUrl)
        return;
    if (!services.openUrl(target))
        prompter_.message("Could not open " + target, MessageButtons::Ok, MessageIcon::Exclamation);
}

void TopBarCommands::cmdBlackOut_Click()
{
    call(services.grandBlackout);
    const bool on = blackoutColour_ == kBlackoutOff;
    blackoutColour_ = on ? kBlackoutOn : kBlackoutOff;
    if (services.panelBlackoutLook)
        services.panelBlackoutLook(on);
    call(changed);
}

void TopBarCommands::setBlackoutLook(bool on)
{
    blackoutColour_ = on ? kBlackoutOn : kBlackoutOff;
    call(changed);
}

void TopBarCommands::setGroupButtonText(const std::string& text)
{
    groupButtonText_ = text;
    call(changed);
}

std::string TopBarCommands::statusText() const
{
    const std::string file = services.showFile ? services.showFile() : std::string();
    return "Version:" + version_.captionNumber() + " || Show Name: " + parsePath(file, 4);
}

void TopBarCommands::showStatus()
{
    if (services.statusText)
        services.statusText(statusText());
}

} // namespace brillor
