// The Help menu's update check and feedback form in the running program, against a local
// HTTPS server whose authority the program is told to trust.

#include "app/UpdateAndFeedbackWindows.h"
#include "engine/core/IniFile.h"
#include "io/shell/HttpsGet.h"
#include "io/shell/LocalHttpsServer.h"
#include "ui/core/SkinnedButton.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/shell/frmAutoUpdate.h"
#include "ui/shell/frmSendFeedBack.h"
#include "ui/app/TestApp.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSslSocket>
#include <QTest>

namespace brillor::test {
namespace {

using Box = FeedbackForm::Box;

// Runs the event loop until the condition holds or ten seconds have passed. Replies arrive through
// that loop, so a plain sleep would hold them back. The condition is evaluated once more at the
// end, so success in the last pass still counts.
template <typename Condition> bool waitFor(Condition condition)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

// Runs the program against a local HTTPS server. The order of the set-up matters: the server must
// exist before its address can go into zel.ini, and the address must be there before the program
// starts.
class UpdateAndFeedbackAppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so the tests need not check for
        // the missing app.
        if (!QSslSocket::supportsSsl())
            GTEST_SKIP() << "Qt has no TLS backend here";
        if (!TestCertificates::get().valid())
            GTEST_SKIP() << "the openssl command could not make the test certificates";
        ASSERT_EQ(prepareProgramFolder(home.path(), BRILLOR_SHARE_DIR), "");
        server = std::make_unique<LocalHttpsServer>(TestCertificates::get().server);
        ASSERT_TRUE(writeIniString(home / "zel.ini", "Update", "Server", server->base().toStdString()));
        BrillorAppOptions o = testAppOptions(
            home.path(), config.path(), prompter, computer,
            [this] { return std::make_unique<FakeDmxTransportFactory>(interfaces); },
            [] { return std::make_unique<QuietSocket>(); });
        // Makes the program's HTTPS clients accept the authority that signed the local server's
        // certificate; the connection itself still goes through TLS.
        o.configureHttps = [](HttpsGet& client) { client.setTlsConfiguration(trustingTestAuthority()); };
        app = std::make_unique<BrillorApp>(std::move(o));
        ASSERT_EQ(app->start(), StartUpResult::Running);
    }

    // Triggers a menu action by object name. A missing action ends only this helper, with the
    // failure recorded; the calling test continues.
    void trigger(const char* action)
    {
        auto* a = app->window().findChild<QAction*>(QString::fromLatin1(action));
        ASSERT_NE(a, nullptr) << action;
        a->trigger();
    }

    // Returns null if the menu action opened no form, so callers assert the result before use.
    frmSendFeedBack* openFeedback()
    {
        trigger("clkSendFeedback");
        return app->window().findChild<frmSendFeedBack*>();
    }

    // The path and query the window's preview names.
    QByteArray previewedRequest(frmSendFeedBack& form)
    {
        // The first line of the preview is the full address. Cutting off the server's base leaves
        // the path and query, such as "/feedBack.php?feedBack=...", which is the form the server's
        // routes are keyed by.
        const QString address = form.preview()->toPlainText().section(QLatin1Char('\n'), 0, 0);
        return address.mid(server->base().size()).toLatin1();
    }

    TempDir home;
    TempDir config;
    ScriptedPrompter prompter;
    NoShutdown computer;
    std::vector<std::shared_ptr<FakeDmxInterface>> interfaces{std::make_shared<FakeDmxInterface>()};
    std::unique_ptr<LocalHttpsServer> server;
    // Declared last, so it is destroyed first, while the server, prompter, interfaces and folders
    // it was given still exist.
    std::unique_ptr<BrillorApp> app;
};

TEST_F(UpdateAndFeedbackAppTest, CheckForUpdateTellsTheOperatorWhatTheServerHas)
{
    // The program is version 4.6.2: an equal server version needs no update, and 4.7.0 counts as
    // newer although its last number is lower.
    const struct {
        QByteArray body;
        QString text;
    } cases[] = {
        {"[CurrentVersion]\ntheMajor=4\ntheMinor=6\ntheRev=2\n",
         "No Update Needed! You have the latest Version: 4.6.2 Server Version: 4.6.2."},
        {"[CurrentVersion]\ntheMajor=4\ntheMinor=7\ntheRev=0\n",
         "A newer version: 4.7.0  is available. Install it the way this program was installed."},
    };
    for (const auto& c : cases) {
        server->routes["/currentVersion.ini"] = {200, c.body, {}, false};
        trigger("clkCheckForUpdate");
        auto* window = app->window().findChild<frmAutoUpdate*>();
        ASSERT_NE(window, nullptr);
        // The message stays null until the answer has arrived, so it doubles as the sign that the
        // check is over.
        ASSERT_TRUE(waitFor([&] { return window->message() != nullptr; }));
        EXPECT_EQ(window->message()->text(), c.text);
        EXPECT_FALSE(window->isVisible());
        // A box left open could satisfy the next round's wait before the new answer is in.
        window->message()->close();
    }
    // One request for each case: a check neither repeats itself nor asks for anything else.
    EXPECT_EQ(server->requestLines.size(), 2);
}

TEST_F(UpdateAndFeedbackAppTest, FeedbackIsSentOnceOnTheClickExactlyAsPreviewed)
{
    frmSendFeedBack* form = openFeedback();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->cmdFeedBackType()->text(), "Report A Bug");
    // Emits the choice directly, without opening the button's menu; item 3 is "Question".
    Q_EMIT form->cmdFeedBackType()->itemChosen(3);
    EXPECT_EQ(form->cmdFeedBackType()->text(), "Question");

    QLineEdit* message = form->box(Box::Message);
    // The click clears the prompt text of this box only. The untouched boxes keep theirs, and
    // those texts are sent along as they stand.
    QTest::mouseClick(message, Qt::LeftButton);
    EXPECT_EQ(message->text(), "");
    EXPECT_EQ(form->box(Box::Email)->text(), "Optional Email Here");
    // These characters have a meaning of their own in a URL, so they reach the server as text only
    // if the request escapes them.
    QTest::keyClicks(message, QStringLiteral("a&b#c+d%"));
    // The accented letter is sent as a key event carrying its text, and the form's value must hold
    // it as the two UTF-8 bytes C3 A9.
    QTest::sendKeyEvent(QTest::Press, message, Qt::Key_unknown, QStringLiteral("\u00E9"), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, message, Qt::Key_unknown, QStringLiteral("\u00E9"), Qt::NoModifier);
    EXPECT_EQ(form->form().value(), "Brillor , Question , a&b#c+d%\xC3\xA9,Optional Email Here,Optional Phone Number");
    EXPECT_TRUE(form->preview()->toPlainText().endsWith(QString::fromStdString(form->form().value())));

    // Typing sends nothing.
    QTest::qWait(100);
    EXPECT_TRUE(server->requestLines.isEmpty());

    const QByteArray request = previewedRequest(*form);
    EXPECT_TRUE(request.startsWith("/feedBack.php?feedBack=Brillor%20%2C%20Question")) << request.toStdString();
    // The answer is registered under the previewed request itself, so the thanks depend on the
    // program sending just that.
    server->routes[request] = {200, "thanks", {}, false};
    form->cmdSendFeedback()->click();
    EXPECT_FALSE(form->cmdSendFeedback()->isEnabled());
    form->cmdSendFeedback()->click(); // while pending: nothing more
    // Becomes null when the form is deleted, so the waits below can look at it without touching a
    // dead object.
    QPointer<frmSendFeedBack> alive = form;
    ASSERT_TRUE(waitFor([&] { return alive && alive->message() != nullptr; }));
    EXPECT_EQ(alive->message()->text(), "Thank you for helping us improve your user experience");
    // The size is asserted before the first entry is read; it also proves that the second click
    // sent nothing.
    ASSERT_EQ(server->requestLines.size(), 1);
    EXPECT_EQ(server->requestLines[0], "GET " + request + " HTTP/1.1");
    alive->message()->accept();
    EXPECT_TRUE(waitFor([&] { return alive.isNull(); })); // thanked and closed
}

TEST_F(UpdateAndFeedbackAppTest, AFailedSendKeepsTheWindowAndItsTexts)
{
    frmSendFeedBack* form = openFeedback();
    ASSERT_NE(form, nullptr);
    QTest::mouseClick(form->box(Box::Message), Qt::LeftButton);
    QTest::keyClicks(form->box(Box::Message), QStringLiteral("lost"));
    // The route is set after typing, because the message is part of the request it is keyed by.
    server->routes[previewedRequest(*form)] = {500, "oops", {}, false};
    form->cmdSendFeedback()->click();
    ASSERT_TRUE(waitFor([&] { return form->message() != nullptr; }));
    EXPECT_EQ(form->message()->text(), "Feedback was not sent: the server answered with status 500.");
    form->message()->accept();
    // Gives a close time to take effect, so that the window found visible below has really been
    // kept.
    QApplication::processEvents();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->box(Box::Message)->text(), "lost");
    EXPECT_TRUE(form->cmdSendFeedback()->isEnabled());

    // The 2,001st character of the message is refused.
    form->box(Box::Message)->setFocus();
    form->box(Box::Message)->setText(QString());
    // Setting text from code does not emit textEdited, so the signal is sent by hand to make the
    // form take over the new text.
    Q_EMIT form->box(Box::Message)->textEdited(QString());
    const QString full(2000, QLatin1Char('x'));
    form->box(Box::Message)->setText(full);
    Q_EMIT form->box(Box::Message)->textEdited(full);
    // Puts the cursor at the end without selecting, so the "y" would be added as character 2,001
    // and not replace anything.
    form->box(Box::Message)->end(false);
    QTest::keyClicks(form->box(Box::Message), QStringLiteral("y"));
    EXPECT_EQ(form->box(Box::Message)->text(), full);
    // The box and the form must both still hold the 2,000 characters.
    EXPECT_EQ(form->form().text(Box::Message), full.toStdString());
    form->close();
}

} // namespace
} // namespace brillor::test
