/*
 * Decides on dual view by three tests in a row: the monitor count, the setting, then the platform.
 * The first that fails answers false, so with a single monitor the settings file is not read and
 * nothing is logged.
 */
#include "engine/shell/DualMode.h"

#include "engine/core/IniFile.h"
#include "engine/core/TickErrorLog.h"
#include "engine/shell/clsMonitors.h"
#include "engine/show/SettingValue.h"

namespace brillor {

// The caller passes one flag per cause. No flag is reset, so a second, different bad value is not
// logged by the same object.
void DualMode::logOnce(bool& done, const std::string& text)
{
    if (done)
        return;
    done = true;
    log_.logError(text);
}

bool DualMode::getDualMode()
{
    const clsMonitors monitors(screens_);
    if (monitors.Monitors.size() < 2)
        return false;
    const std::string value = readIniString(zelIni_, "DualView", "Enabled", "False");
    bool enabled = false;
    try {
        enabled = settingToBool(value);
    } catch (const SettingValueError&) {
        logOnce(loggedValue_, "DualView Enabled \"" + value + "\" is not True or False: dual view stays off");
        return false;
    }
    if (enabled && screens_.placementUnsupported()) {
        logOnce(loggedPlatform_, "Dual view needs X11: windows cannot be placed on a monitor under Wayland");
        return false;
    }
    return enabled;
}

} // namespace brillor
