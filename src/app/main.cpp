// Brillor: command line, program folder and the one-instance lock; the rest of the wiring
// is BrillorApp.

#include "BrillorApp.h"
#include "engine/show/CommandLine.h"

#include "engine/show/ProgramFolder.h"
#include "engine/core/WindowPlacement.h"
#include "ui/core/ProgramIcon.h"
#include "ui/core/WindowFactories.h"
#include "ui/show/SingleInstanceLock.h"
#include "ui/mainwindow/frmPlayBackManager.h"

#include <QApplication>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QTimer>

#include <cstdlib>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

namespace {

std::string env(const char* name)
{
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string{};
}

// Without a display the program still runs, on the offscreen platform.
void fallBackToOffscreen()
{
    if (env("QT_QPA_PLATFORM").empty() && env("DISPLAY").empty() && env("WAYLAND_DISPLAY").empty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

bool hasScreen()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

// A message nobody could see or close goes to standard error instead.
void tellOperator(const std::string& text)
{
    if (hasScreen())
        QMessageBox::information(nullptr, QStringLiteral("Brillor"), QString::fromStdString(text));
    else
        std::cerr << "brillor: " << text << '\n';
}

void listWindows(const brillor::WindowFactories& windows)
{
    std::cerr << "Windows that --open knows:";
    for (const auto& name : windows.names())
        std::cerr << ' ' << name;
    std::cerr << '\n';
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    const brillor::CommandLine cmd = brillor::parseCommandLine(args);
    if (cmd.help) {
        std::cout << brillor::commandLineUsage();
        return 0;
    }
    if (cmd.version) {
        std::cout << "brillor " << BRILLOR_VERSION << '\n';
        return 0;
    }
    if (!cmd.error.empty()) {
        std::cerr << "brillor: " << cmd.error << '\n' << brillor::commandLineUsage();
        return 2;
    }

    fallBackToOffscreen();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brillor"));
    QApplication::setApplicationVersion(QStringLiteral(BRILLOR_VERSION));
    brillor::useProgramIcon();
    // A run without a display shows its windows nowhere: the places they take on the
    // stand-in screen are not the operator's, and are not kept for the next run.
    if (!hasScreen())
        brillor::holdPlacementStoring(true);

    // --quit-after: the smoke runs' end, armed before anything can wait on the operator (the
    // second-instance refusal included). QApplication::exit leaves every running event loop,
    // a message box's included, and every later one returns at once; so start-up, when it
    // is still running, comes back, and the main loop is not entered.
    bool quitRequested = false;
    QPointer<QWidget> opened;
    brillor::BrillorApp* running = nullptr;
    if (cmd.quitAfterMs) {
        QTimer::singleShot(*cmd.quitAfterMs, &app, [&] {
            quitRequested = true;
            QWidget* shown = opened ? opened.data() : running ? &running->window() : nullptr;
            if (!cmd.grabFile.empty() && shown && !shown->grab().save(QString::fromStdString(cmd.grabFile)))
                std::cerr << "brillor: cannot save " << cmd.grabFile << '\n';
            QApplication::exit(0); // not quit(): that would close the windows, which asks the quit questions
        });
    }

    const auto folder = brillor::resolveProgramFolder(args, env("BRILLOR_HOME"), env("XDG_DATA_HOME"), env("HOME"));
    // One program per folder, refused before anything else starts: no window, no output
    // tick, nothing of the folder filled or written.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::cerr << "brillor: Cannot create the program folder " << folder.string() << ": " << ec.message() << '\n';
        return 1;
    }
    brillor::SingleInstanceLock instanceLock(folder);
    if (!instanceLock.acquire()) {
        const std::string refusal = instanceLock.refusal();
        tellOperator(refusal.empty() ? brillor::kAnotherInstanceMessage : refusal);
        return 1;
    }
    if (const std::string err = brillor::prepareProgramFolder(folder, BRILLOR_SHARE_DIR); !err.empty()) {
        std::cerr << "brillor: " << err << '\n';
        return 1;
    }

    brillor::BrillorAppOptions options;
    options.programFolder = folder;
    options.version = brillor::parseProgramVersion(BRILLOR_VERSION);
    options.dmxTtys = env("BRILLOR_DMX_TTYS");
    if (cmd.midiJack)
        options.midiApi = brillor::BrillorAppOptions::MidiApi::Jack;
    options.instanceLock = &instanceLock;
    brillor::BrillorApp brillorApp(std::move(options));
    brillorApp.onFinished = [](int exitCode) { QApplication::exit(exitCode); };
    running = &brillorApp;

    if (!cmd.openWindow.empty() && !brillorApp.windows().contains(cmd.openWindow)) {
        std::cerr << "brillor: no window named \"" << cmd.openWindow << "\"\n";
        listWindows(brillorApp.windows());
        return 2;
    }

    const brillor::StartUpResult started = brillorApp.start();
    if (!brillor::BrillorApp::keepsRunning(started))
        return brillorApp.exitCode();
    if (quitRequested)
        return 0;
    if (!cmd.openWindow.empty())
        opened = brillorApp.windows().open(cmd.openWindow);
    return app.exec();
}
