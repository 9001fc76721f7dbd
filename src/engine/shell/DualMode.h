#pragma once
// Whether dual view is active: at least two monitors and [DualView] "Enabled" a true value
// in zel.ini. Each call probes the monitors and reads the file again, so a monitor plugged
// in or out changes the answer at the next call. A value that is no truth value ("yes")
// reads False; on a native Wayland session windows cannot be placed on a monitor, so dual
// view answers False there. Each of these is logged once.

#include <filesystem>
#include <string>

namespace brillor {

class ScreenList;
class TickErrorLog;

class DualMode {
public:
    // The screens and the error log outlive it.
    DualMode(ScreenList& screens, std::filesystem::path zelIni, TickErrorLog& log)
        : screens_(screens), log_(log), zelIni_(std::move(zelIni))
    {
    }

    bool getDualMode();

private:
    void logOnce(bool& done, const std::string& text);
    ScreenList& screens_;
    TickErrorLog& log_;
    std::filesystem::path zelIni_;
    bool loggedValue_ = false;
    bool loggedPlatform_ = false;
};

} // namespace brillor
