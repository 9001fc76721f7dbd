// The program started as an operator starts it with the 3D view open (--open visualizer, no
// --quit-after) on the demo, Page 1 in Stack mode: the view starts nothing of its own, so the
// web remote's starts of the page's three buttons start all three, and the remote's data
// shows them running.
#include "../remote/LoopbackHttp.h"
#include "engine/core/IniFile.h"
#include "engine/playback/SequenceFile.h"
#include "engine/show/ProgramFolder.h"
#include "support/TempDir.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <string>

namespace brillor::test {
namespace {

namespace fs = std::filesystem;

bool shownOn(const std::string& data, const char* caption)
{
    return data.find(std::string("sCaption: \"") + caption + "\", bIsOn: true") != std::string::npos;
}

TEST(ViewOpenedAtStartRunTest, TheViewStartsNothingAndEveryWebStartRuns)
{
    TempDir base, config;
    const fs::path folder = base / "brillor";
    ASSERT_EQ(prepareProgramFolder(folder, BRILLOR_SHARE_DIR), "");
    const int32_t port = freeLowPort();
    ASSERT_GT(port, 0);
    const fs::path zel = folder / "zel.ini";
    ASSERT_TRUE(writeIniString(zel, "Webserver", "Enabled", "True"));
    ASSERT_TRUE(writeIniString(zel, "Webserver", "Port", std::to_string(port)));
    ASSERT_TRUE(writeIniString(zel, "Webserver", "Bind", "127.0.0.1"));
    // No Art-Net: its start-up note would wait in a box.
    ASSERT_TRUE(writeIniString(zel, "ArtNet", "Enabled", "False"));
    ASSERT_TRUE(writeIniString(SequenceFile::pageFolder(folder, "Demo", "Page 1") / "pageSetting.ini",
                               "ReleaseorStack", "value", "Stack"));

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(config.path().string()));
    environment.insert(QStringLiteral("BRILLOR_DMX_TTYS"), QStringLiteral(":"));
    environment.remove(QStringLiteral("BRILLOR_HOME"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(BRILLOR_BINARY),
                  {QStringLiteral("--home"), QString::fromStdString(folder.string()), QStringLiteral("--open"),
                   QStringLiteral("visualizer")});
    ASSERT_TRUE(program.waitForStarted(10000));
    struct Stop {
        QProcess& p;
        ~Stop()
        {
            p.kill();
            p.waitForFinished(10000);
        }
    } stop{program};

    // The remote answers once start-up is done; the view is open by then.
    std::string data;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 60000 && bodyOf(data).find("Pan Tilt Sweep") == std::string::npos) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
        data = httpGet(port, "/CGI/GETDATA.ASP");
    }
    ASSERT_NE(bodyOf(data).find("Pan Tilt Sweep"), std::string::npos) << "the remote never answered";
    ASSERT_EQ(program.state(), QProcess::Running);
    // A little longer: the view's first ticks have run.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    data = bodyOf(httpGet(port, "/CGI/GETDATA.ASP"));
    for (const char* caption : {"Colour Chase", "Dimmer Fade", "Pan Tilt Sweep"})
        EXPECT_FALSE(shownOn(data, caption)) << caption << " runs before any press";

    std::string answer;
    for (const char* id : {"1", "2", "3"})
        answer = bodyOf(httpGet(port, std::string("/CGI/BUTTONCLICK.ASP?PageID=1&ButtonID=") + id +
                                          "&ButtonAction=click"));
    for (const char* caption : {"Colour Chase", "Dimmer Fade", "Pan Tilt Sweep"})
        EXPECT_TRUE(shownOn(answer, caption)) << caption << " was pressed and does not run";
}

} // namespace
} // namespace brillor::test
