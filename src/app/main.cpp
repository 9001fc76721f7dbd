// Brillor: command line, program folder, wiring of the context and the main window.

#include "engine/show/Context.h"
#include "engine/show/ProgramFolder.h"
#include "ui/core/WidgetPrompter.h"

#include <QApplication>
#include <QMainWindow>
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

    brillor::WidgetPrompter prompter;
    brillor::Context context(folder, prompter);
    context.show.redimForMoreUniverses(brillor::kChannelsPerUniverse);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Brillor"));
    window.resize(1024, 700);
    prompter.setParent(&window);
    window.show();

    // --quit-after MS: a smoke-test hook that ends the run by itself.
    for (std::size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "--quit-after")
            QTimer::singleShot(std::atoi(args[i + 1].c_str()), &app, &QApplication::quit);

    return app.exec();
}
