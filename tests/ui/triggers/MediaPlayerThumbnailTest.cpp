// The thumbnailer on the real media player, with a clip made in the test: where the program
// has a decoding backend, the thumbnail shows the picture at the middle of the clip and a
// file that is no video is answered with a reason; elsewhere the test is skipped.
#include "TinyVideoClip.h"

#include "io/triggers/MediaBackend.h"
#include "io/triggers/QtMediaThumbnailer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QImage>

namespace brillor::test {
namespace {

namespace fs = std::filesystem;

TEST(MediaPlayerThumbnail, ShowsTheClipsMiddleAndRefusesAFileThatIsNoVideo)
{
    if (!hasFfmpegMediaBackend())
        GTEST_SKIP() << "no media backend that decodes video files";
    TempDir dir;
    // Two seconds: red for the first, blue for the second.
    std::vector<QColor> frames(20, QColor(Qt::red));
    std::fill(frames.begin() + 10, frames.end(), QColor(Qt::blue));
    const fs::path clip = dir / "A1-clip.avi";
    ASSERT_TRUE(writeTinyVideoClip(QString::fromStdString(clip.string()), frames, 10));
    const fs::path notVideo = dir / "A2-notes.mp4";
    writeFileBytes(notVideo, "not a video at all");

    QtMediaThumbnailer thumbnailer;
    std::vector<std::string> answers;
    for (const fs::path& media : {clip, notVideo})
        thumbnailer.makeThumbnail(media, dir / (media.stem().string() + ".bmp"),
                                  [&answers](const std::string& error) { answers.push_back(error); });
    ASSERT_TRUE(thumbnailer.waitForDone(30000));
    ASSERT_EQ(answers.size(), 2U);
    EXPECT_EQ(answers[0], "");
    const QImage thumbnail(QString::fromStdString((dir / "A1-clip.bmp").string()), "BMP");
    ASSERT_FALSE(thumbnail.isNull());
    EXPECT_EQ(thumbnail.width(), QtMediaThumbnailer::kSize);
    const QColor middle = thumbnail.pixelColor(thumbnail.width() / 2, thumbnail.height() / 2);
    EXPECT_GT(middle.blue(), 180) << middle.name().toStdString();
    EXPECT_LT(middle.red(), 80) << middle.name().toStdString();

    EXPECT_NE(answers[1].find("cannot be decoded"), std::string::npos) << answers[1];
    EXPECT_FALSE(fs::exists(dir / "A2-notes.bmp"));
}

} // namespace
} // namespace brillor::test
