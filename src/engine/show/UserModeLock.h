#pragma once
// Changing the user mode and its password (from Preferences): both ask for the current
// password first. The mode takes effect at once on the windows and in zel.ini.

#include "engine/show/UserMode.h"

namespace brillor {

class ShowContext;
class UserModeControls;
class TopBarService;

inline constexpr const char* kEnterPasswordPrompt = "Please Enter Password";
inline constexpr const char* kPasswordTitle = "Password";
inline constexpr const char* kPasswordIncorrectMessage = "Password Incorrect, Please try again";

// Asks for the password; on a match stores and applies the chosen mode and returns true.
// A wrong password is answered with kPasswordIncorrectMessage and changes nothing.
bool changeUserMode(ShowContext& ctx, UserMode chosen, UserModeControls& controls, TopBarService& topBar);

// Asks for the current password, then the new one twice. Returns true when it was
// changed; a wrong current password, two different answers or an empty new password
// (a cancelled box) change nothing.
bool changePassword(ShowContext& ctx);

} // namespace brillor
