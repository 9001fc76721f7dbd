#pragma once
// Whether dual view is active: at least two monitors and [DualView] "Enabled" a true value
// in zel.ini. Each call probes the monitors and reads the file again, so a monitor plugged
// in or out changes the answer at the next call. A value that is no truth value ("yes")
// reads False; on a native Wayland session windows cannot be placed on a monitor, so dual
// view answers False there. Each of these is logged once.

#include <filesystem>
#include <functional>
#include <string>

namespace brillor {

class ScreenList;

class DualMode {
public:
    DualMode(ScreenList& screens, std::filesystem::path zelIni) : screens_(screens), zelIni_(std::move(zelIni)) {}

    bool getDualMode();

    // The error log; null: nothing is logged.
    std::function<void(const std::string&)> log;
    // True when windows cannot be moved to a monitor (a native Wayland session).
    std::function<bool()> placementUnsupported;

private:
    void logOnce(bool& done, const std::string& text);
    ScreenList& screens_;
    std::filesystem::path zelIni_;
    bool loggedValue_ = false;
    bool loggedPlatform_ = false;
};

} // namespace brillor
