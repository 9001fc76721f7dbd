// The thumbnailer's own rules, on a scripted grabber in place of the media player: the
// picture kept is the first one at or after the middle, written scaled as a ".bmp" with
// nothing left beside it; every way a video can fail is answered once with its reason; the
// answers come from the event loop, one video at a time; a thumbnailer that goes answers
// nothing more.
#include "io/triggers/QtMediaThumbnailer.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include "support/CoreApp.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>

#include <vector>

namespace brillor {
namespace {

namespace fs = std::filesystem;

void app() { test::coreApp(); }

// Runs the event loop for the whole time, even when nothing is pending, so a test can also show
// that nothing further happens.
void settle(int ms = 30)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Does what the test tells it, and records what it was asked.
class ScriptedGrabber final : public VideoFrameGrabber {
public:
    void open(const QString& file) override { opened = file; }
    void playFrom(qint64 ms) override { playedFrom = ms; }
    void close() override { closed = true; }

    // The signals are emitted on the test's own thread, so the thumbnailer reacts within the call;
    // some tests check its answer right after, without settle().
    void sendLoaded(qint64 ms) { emit loaded(ms); }
    void sendFrame(const QImage& picture, qint64 at) { emit frame(picture, at); }
    void sendEnded() { emit ended(); }
    void sendFailed(const QString& reason) { emit failed(reason); }

    QString opened;
    // -1 means playFrom() was not called; 0 is a real position, asked for when a video has no
    // length.
    qint64 playedFrom = -1;
    bool closed = false;
};

QImage filled(int width, int height, Qt::GlobalColor colour)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// The count tells "not answered yet" from "answered without an error", since the error text is
// empty in both cases.
struct Answer {
    int count = 0;
    std::string error;
};

class QtMediaThumbnailerTest : public ::testing::Test {
protected:
    // The application object comes first because the event loop needs it. The thumbnail folder is
    // made here because the thumbnailer does not make it: without the folder, writing fails.
    void SetUp() override
    {
        app();
        fs::create_directories(thumbnails());
    }
    // The factory runs once for each video that is started. The thumbnailer owns the grabber it
    // gets, while the fixture keeps only a watching pointer to script it. The default limit of 5 s
    // is far longer than the tests that use it take, so it plays no part in them.
    std::unique_ptr<QtMediaThumbnailer> make(int timeoutMs = 5000)
    {
        return std::make_unique<QtMediaThumbnailer>(
            [this] {
                auto grabber = std::make_unique<ScriptedGrabber>();
                grabbers.push_back(grabber.get());
                return grabber;
            },
            timeoutMs);
    }
    fs::path thumbnails() const { return dir.path() / "VideoThumbnails"; }
    fs::path thumbnail() const { return thumbnails() / "A1-clip.bmp"; }
    // The callback writes through a reference, so the Answer must live as long as an answer can
    // still come.
    void ask(QtMediaThumbnailer& t, Answer& answer)
    {
        t.makeThumbnail(dir.path() / "A1-clip.mp4", thumbnail(), [&answer](const std::string& error) {
            ++answer.count;
            answer.error = error;
        });
    }
    // A folder is listed in no fixed order, so the result is compared only with an empty list or a
    // single name.
    std::vector<std::string> filesBeside() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(thumbnails()))
            names.push_back(entry.path().filename().string());
        return names;
    }

    test::TempDir dir;
    // Each pointer turns null when the thumbnailer destroys its grabber, so a test must check it
    // before using a grabber that may be gone.
    std::vector<QPointer<ScriptedGrabber>> grabbers;
};

TEST_F(QtMediaThumbnailerTest, KeepsTheFirstPictureFromTheMiddleScaledToAButton)
{
    auto thumbnailer = make();
    Answer answer;
    ask(*thumbnailer, answer);
    // The grabber is made from the event loop, not within makeThumbnail(), so grabbers is still
    // empty before this.
    settle();
    ASSERT_EQ(grabbers.size(), 1U);
    ScriptedGrabber& grabber = *grabbers[0];
    EXPECT_EQ(grabber.opened.toStdString(), (dir.path() / "A1-clip.mp4").string());
    // Pictures before the file is open or before the jump to the middle are not taken.
    grabber.sendFrame(filled(100, 50, Qt::green), 0);
    // A length of 8000 ms puts the middle at 4000 ms. The picture at 3999 is therefore one
    // millisecond too early, and the one at 4000 is the first that counts.
    grabber.sendLoaded(8000);
    EXPECT_EQ(grabber.playedFrom, 4000);
    grabber.sendFrame(filled(100, 50, Qt::red), 0);
    grabber.sendFrame(filled(100, 50, Qt::red), 3999);
    EXPECT_EQ(answer.count, 0);
    grabber.sendFrame(filled(100, 50, Qt::blue), 4000);
    // This later picture must not replace the blue one; the colour check on the written file would
    // show it.
    grabber.sendFrame(filled(100, 50, Qt::yellow), 4040);
    settle();
    EXPECT_EQ(answer.count, 1);
    EXPECT_EQ(answer.error, "");
    EXPECT_TRUE(grabbers[0].isNull() || grabber.closed);

    const QImage written(QString::fromStdString(thumbnail().string()), "BMP");
    ASSERT_FALSE(written.isNull());
    // The 100 by 50 picture keeps its 2:1 shape: the width fills kSize and the height is half of
    // it.
    EXPECT_EQ(written.size(), QSize(QtMediaThumbnailer::kSize, QtMediaThumbnailer::kSize / 2));
    EXPECT_EQ(written.pixelColor(10, 10), QColor(Qt::blue));
    EXPECT_EQ(filesBeside(), std::vector<std::string>{"A1-clip.bmp"});
    EXPECT_FALSE(thumbnailer->busy());
}

TEST_F(QtMediaThumbnailerTest, EveryFailureIsAnsweredOnceWithItsReasonAndWritesNothing)
{
    struct Case {
        const char* name;
        std::function<void(ScriptedGrabber&)> script;
        const char* reason;
    };
    // The time limit of 60 ms used below reads as "1 s" in the reasons, while a video that ends by
    // itself gets the reason without a time.
    const std::vector<Case> cases{
        {"undecodable", [](ScriptedGrabber& g) { g.sendFailed("Could not open file"); },
         "the video cannot be decoded: Could not open file"},
        {"failing after the start",
         [](ScriptedGrabber& g) {
             g.sendLoaded(2000);
             g.sendFailed("stream error");
         },
         "the video cannot be decoded: stream error"},
        {"silent", [](ScriptedGrabber&) {}, "the video showed no picture within 1 s"},
        {"open but never showing",
         [](ScriptedGrabber& g) { g.sendLoaded(2000); }, "the video showed no picture within 1 s"},
        {"ending without a picture",
         [](ScriptedGrabber& g) {
             g.sendLoaded(2000);
             g.sendEnded();
         },
         "the video showed no picture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops only the watching pointers of the last case, so that the size check below counts
        // this case's grabber alone.
        grabbers.clear();
        // The limit is longer than the 30 ms of settle(), so the script can run before the time is
        // up, yet short enough that the two cases waiting for it end quickly.
        auto thumbnailer = make(60);
        Answer answer;
        ask(*thumbnailer, answer);
        settle();
        ASSERT_EQ(grabbers.size(), 1U);
        c.script(*grabbers[0]);
        QElapsedTimer clock;
        clock.start();
        // Waits for the answer itself rather than a fixed time; the 2 s cap makes a missing answer
        // fail the count check instead of hanging the test.
        while (answer.count == 0 && clock.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // Whatever the grabber says later changes nothing.
        if (grabbers[0]) {
            grabbers[0]->sendFrame(filled(10, 10, Qt::blue), 5000);
            grabbers[0]->sendFailed("later");
        }
        // Longer than the 60 ms limit, so a timer left running after the first answer would show
        // up as a second one.
        settle(100);
        EXPECT_EQ(answer.count, 1);
        EXPECT_EQ(answer.error, c.reason);
        EXPECT_TRUE(filesBeside().empty());
        EXPECT_FALSE(thumbnailer->busy());
    }
}

TEST_F(QtMediaThumbnailerTest, AVideoWhosePicturesStopBeforeItsMiddleGetsItsLastPicture)
{
    auto thumbnailer = make();
    Answer answer;
    ask(*thumbnailer, answer);
    settle();
    ASSERT_EQ(grabbers.size(), 1U);
    // The middle is at 5000 ms, and both pictures come before it. Neither is taken on arrival, but
    // the end of the video makes the latest one, the green, the thumbnail.
    grabbers[0]->sendLoaded(10000);
    grabbers[0]->sendFrame(filled(60, 60, Qt::red), 1000);
    grabbers[0]->sendFrame(filled(60, 60, Qt::green), 2000);
    grabbers[0]->sendEnded();
    settle();
    ASSERT_EQ(answer.count, 1);
    EXPECT_EQ(answer.error, "");
    const QImage written(QString::fromStdString(thumbnail().string()), "BMP");
    ASSERT_FALSE(written.isNull());
    EXPECT_EQ(written.pixelColor(5, 5), QColor(Qt::green));
}

TEST_F(QtMediaThumbnailerTest, AThumbnailThatCannotBeWrittenIsAnsweredAndLeavesNothing)
{
    // Removes the folder that SetUp() made, so the picture is found but cannot be saved.
    fs::remove_all(thumbnails());
    auto thumbnailer = make();
    Answer answer;
    ask(*thumbnailer, answer);
    settle();
    ASSERT_EQ(grabbers.size(), 1U);
    // With a length of 0 the middle is 0 too, so the very first picture is taken.
    grabbers[0]->sendLoaded(0);
    EXPECT_EQ(grabbers[0]->playedFrom, 0);
    grabbers[0]->sendFrame(filled(10, 10, Qt::red), 0);
    settle();
    EXPECT_EQ(answer.count, 1);
    // The wording is left open; only an empty text would be wrong, as that means success.
    EXPECT_NE(answer.error, "");
    EXPECT_FALSE(fs::exists(thumbnails()));
}

TEST_F(QtMediaThumbnailerTest, VideosAreTakenOneAtATimeAndAnsweredFromTheEventLoop)
{
    auto thumbnailer = make();
    std::vector<std::string> answered;
    // Both videos are asked for before the event loop runs. The first six letters of the name,
    // such as "A1-one", become the name of the thumbnail.
    for (const char* name : {"A1-one.mp4", "A2-two.mp4"}) {
        const std::string file = name;
        thumbnailer->makeThumbnail(dir.path() / file, thumbnails() / (file.substr(0, 6) + ".bmp"),
                                   [&answered, file](const std::string& error) { answered.push_back(file + error); });
    }
    // Nothing starts within the request itself, but waiting videos already count as busy.
    EXPECT_TRUE(grabbers.empty());
    EXPECT_TRUE(thumbnailer->busy());
    settle();
    ASSERT_EQ(grabbers.size(), 1U);
    EXPECT_TRUE(grabbers[0]->opened.endsWith(QStringLiteral("A1-one.mp4")));
    // The failing first video answers within the grabber's report, the second starts after.
    grabbers[0]->sendFailed("bad");
    // Checked without running events in between: the answer came inside sendFailed(). Each entry
    // is the file name followed by the error text.
    EXPECT_EQ(answered, std::vector<std::string>{"A1-one.mp4the video cannot be decoded: bad"});
    // The next grabber is made only when the event loop runs again, not from within the report of
    // the first one.
    EXPECT_EQ(grabbers.size(), 1U);
    settle();
    ASSERT_EQ(grabbers.size(), 2U);
    EXPECT_TRUE(grabbers[1]->opened.endsWith(QStringLiteral("A2-two.mp4")));
    // The middle of 100 ms is 50 ms, so the picture at 50 is taken, written and answered at once;
    // a bare file name in the list means no error.
    grabbers[1]->sendLoaded(100);
    grabbers[1]->sendFrame(filled(10, 10, Qt::red), 50);
    EXPECT_EQ(answered.size(), 2U);
    EXPECT_EQ(answered.back(), "A2-two.mp4");
    EXPECT_TRUE(fs::exists(thumbnails() / "A2-two.bmp"));
    EXPECT_TRUE(thumbnailer->waitForDone(1000));
}

TEST_F(QtMediaThumbnailerTest, AThumbnailerThatGoesAnswersNothingMore)
{
    auto thumbnailer = make();
    Answer first;
    Answer second;
    // The first video is under way and the second still waiting when the thumbnailer goes, so both
    // kinds are covered.
    ask(*thumbnailer, first);
    ask(*thumbnailer, second);
    settle();
    ASSERT_EQ(grabbers.size(), 1U);
    thumbnailer.reset();
    settle();
    EXPECT_EQ(first.count, 0);
    EXPECT_EQ(second.count, 0);
    // The grabber goes with its thumbnailer, so no late report can reach a destroyed object.
    EXPECT_TRUE(grabbers[0].isNull());
    EXPECT_FALSE(fs::exists(thumbnail()));
}

} // namespace
} // namespace brillor
