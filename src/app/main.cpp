// Brillor: command line and program folder; the rest of the wiring is BrillorApp.

#include "BrillorApp.h"

#include "engine/show/ProgramFolder.h"
#include "ui/output/frmPlayBackManager.h"

#include <QApplication>
#include <QPixmap>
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

    brillor::BrillorAppOptions options;
    options.programFolder = folder;
    options.version = brillor::parseProgramVersion(BRILLOR_VERSION);
    options.dmxTtys = env("BRILLOR_DMX_TTYS");
    brillor::BrillorApp brillorApp(std::move(options));
    brillorApp.onFinished = [](int exitCode) { QApplication::exit(exitCode); };

    // --quit-after MS: a smoke-test hook that ends the run by itself, without the quit
    // questions; with --grab FILE.png the main window is saved as a picture first.
    QString grabFile;
    for (std::size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "--grab")
            grabFile = QString::fromStdString(args[i + 1]);
    for (std::size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "--quit-after")
            QTimer::singleShot(std::atoi(args[i + 1].c_str()), &app, [&brillorApp, grabFile] {
                if (!grabFile.isEmpty())
                    brillorApp.window().grab().save(grabFile);
                QApplication::exit(0); // not quit(): that would close the windows, which asks the quit questions
            });

    const brillor::StartUpResult started = brillorApp.start();
    if (!brillor::BrillorApp::keepsRunning(started))
        return brillorApp.exitCode();
    return app.exec();
}
