#pragma once
// The page model over fake playbacks with the press engine, its releases, the restore, the
// timers and the placement around it, on a clock the test moves.
#include "ButtonPagesFixture.h"

#include "engine/buttons/ButtonRelease.h"
#include "engine/buttons/ButtonTimers.h"
#include "engine/buttons/NewButtonPlacement.h"
#include "engine/buttons/PressEngine.h"
#include "engine/buttons/SchedulerService.h"
#include "engine/buttons/StartupRestore.h"
#include "engine/core/IniFile.h"
#include "support/FakePressPort.h"
#include "engine/show/ZelIni.h"

#include <algorithm>

namespace brillor::test {

class PressFixture : public ButtonPagesFixture {
protected:
    PressFixture()
        : context(model, registry, prompter, port, peers), release(context, press), press(context, release),
          zel(dir / "zel.ini"), restore(context, press, zel), timers(context, press), placement(context, press)
    {
        port.log_ = [this](const std::string& line) { logged.push_back(line); };
        port.status_ = [this](const std::string& line) { statusLine = line; };
        port.steadyMs_ = [this] { return nowMs; };
        timers.clock = [this] { return clockNow; };
    }

    // Shows page tab t after the tabs are read from the folders.
    void showPage(int32_t tab = 1)
    {
        model.loadPageButtons();
        model.cmdPages_Click(tab);
    }
    int32_t indexOf(const std::string& name) const { return model.getButtonIndex(name); }
    void click(const std::string& name, float x, float y, PressSource source = PressSource::Mouse, int32_t shift = 0)
    {
        press.cmdSequence_MouseUp(indexOf(name), 1, shift, x, y, source);
    }
    std::string stored(const std::string& section, const std::string& key)
    {
        return readIniString(model.statusFile(), section, key, "");
    }
    FakePlaybackWindow& window(int32_t n) { return *windows.at(static_cast<std::size_t>(n - 1)); }
    bool called(const std::string& call) const { return std::find(log->begin(), log->end(), call) != log->end(); }
    // The playback loading the file fades it out to be cleared.
    void fadingToClear(int32_t n)
    {
        window(n).fadeOutClears = true;
    }

    FakePressPort port;
    FakePressPeers peers;
    PressContext context;
    ButtonRelease release;
    PressEngine press;
    ZelIni zel;
    StartupRestore restore;
    ButtonTimers timers;
    NewButtonPlacement placement;
    NoScheduler& scheduler = port.noScheduler;
    int64_t nowMs = 100000;
    ClockReading clockNow;
    std::string statusLine;
};

} // namespace brillor::test
