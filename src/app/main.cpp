// Brillor: command line, program folder, wiring of the context and the main window.

#include "DmxDeviceWiring.h"

#include "engine/core/IniFile.h"
#include "engine/output/OutputInterval.h"
#include "engine/show/Context.h"
#include "engine/show/ProgramFolder.h"
#include "ui/core/FormPosition.h"
#include "ui/core/WidgetPrompter.h"
#include "ui/output/AppLogTickErrors.h"
#include "ui/output/SingleInstanceLock.h"
#include "ui/output/frmPlayBackManager.h"

#include <QApplication>
#include <QTimer>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {
std::string env(const char* name)
{
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string{};
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brillor"));
    QApplication::setApplicationVersion(QStringLiteral(BRILLOR_VERSION));

    std::vector<std::string> args(argv + 1, argv + argc);
    const auto folder = brillor::resolveProgramFolder(args, env("BRILLOR_HOME"), env("XDG_DATA_HOME"), env("HOME"));
    if (const std::string err = brillor::prepareProgramFolder(folder, BRILLOR_SHARE_DIR); !err.empty()) {
        std::cerr << "brillor: " << err << '\n';
        return 1;
    }
    brillor::SingleInstanceLock instance(folder);
    if (!instance.acquire()) {
        std::cerr << "brillor: Brillor is already running on " << folder.string() << '\n';
        return 1;
    }

    brillor::WidgetPrompter prompter;
    brillor::Context context(folder, prompter);
    context.show.channelCount = brillor::kChannelsPerUniverse;
    context.show.redimForMoreUniverses(brillor::kChannelsPerUniverse);

    brillor::AppLogTickErrors tickErrors(context.appLog());
    context.outputLoop.setErrorLog(&tickErrors);

    const brillor::ProgramVersion version = brillor::parseProgramVersion(BRILLOR_VERSION);
    context.dmxDevices = brillor::makeDmxDevices(context, version, env("BRILLOR_DMX_TTYS"));
    context.outputLoop.setOutputs(context.dmxDevices.get());

    brillor::frmPlayBackManager window(context.playbackRegistry, context.outputLoop, brillor::windowPlacementStore());
    window.setMainState(&context.mainState);
    context.dmxDevices->setHost(&window);
    window.afterTick = [&context] { context.dmxDevices->afterTick(); };
    const auto deviceArrival = brillor::watchDeviceArrival(*context.dmxDevices);
    window.setOutputInterval(brillor::outputIntervalFromSetting(
        brillor::readIniString(context.zelIni(), brillor::kRefreshRateSection, brillor::kRefreshRateKey,
                               brillor::kRefreshRateDefault),
        window.outputInterval()));
    prompter.setParent(&window);
    window.showMaximized();

    // --quit-after MS: a smoke-test hook that ends the run by itself.
    for (std::size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "--quit-after")
            QTimer::singleShot(std::atoi(args[i + 1].c_str()), &app, &QApplication::quit);

    const int result = app.exec();
    // The window goes before the devices: they must not call back into it.
    context.dmxDevices->setHost(nullptr);
    return result;
}
