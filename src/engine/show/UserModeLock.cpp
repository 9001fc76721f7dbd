/*
 * Guards two changes with the current password: switching the user mode and replacing the
 * password. Each asks through the prompter, compares with the value in mainState and returns
 * before any write on a mismatch. Accepted changes go to both mainState and the settings file.
 */
#include "engine/show/UserModeLock.h"

#include "engine/show/ShowContext.h"
#include "engine/show/PasswordHash.h"
#include "engine/show/TopBarService.h"
#include "engine/show/UserModeControls.h"

namespace brillor {
namespace {

// Each call takes a new salt, so storing the same password again gives a new stored value. Memory
// and file receive the same text.
void storePassword(ShowContext& ctx, const std::string& typed)
{
    ctx.mainState.passWord = hashPassword(typed, newPasswordSalt());
    ctx.settings.setPassword(ctx.mainState.passWord);
}

} // namespace

bool changeUserMode(ShowContext& ctx, UserMode chosen, UserModeControls& controls, TopBarService& topBar)
{
    // The box starts empty and masked: the default password is not shown to whoever asks.
    const std::string typed = ctx.prompter.inputPassword(kEnterPasswordPrompt, kPasswordTitle);
    if (!passwordMatches(ctx.mainState.passWord, typed)) {
        ctx.prompter.message(kPasswordIncorrectMessage);
        return false;
    }
    ctx.settings.setCurrentMode(chosen);
    // The typed text has just matched, so the password stays the same, but a value still kept as
    // plain text is replaced by its digest.
    storePassword(ctx, typed);
    ctx.mainState.userMode = std::string(userModeText(chosen));

    controls.disableSaveMenu(saveMenuEnabled(chosen));
    if (!userModeAllows(chosen, UserCommand::ProgrammingModeButton))
        topBar.playbackMode();
    topBar.setProgrammingModeEnabled(userModeAllows(chosen, UserCommand::ProgrammingModeButton));
    return true;
}

bool changePassword(ShowContext& ctx)
{
    if (!passwordMatches(ctx.mainState.passWord, ctx.prompter.inputPassword("Please enter current Password")))
        return false;
    const std::string first = ctx.prompter.inputPassword("Please new password");
    const std::string second = ctx.prompter.inputPassword("Please confirm new password");
    // Two cancelled boxes give equal empty texts, so equality alone would not be enough.
    if (first.empty() || first != second)
        return false;
    storePassword(ctx, first);
    return true;
}

} // namespace brillor
