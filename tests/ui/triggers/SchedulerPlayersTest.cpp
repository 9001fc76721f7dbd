// The scheduler's media players with a real player: a 2-second WAV made in the test gives
// its length, a moving position and, at its end, state 0 (what arms "Media Playlist" rows);
// so does a small clip, shown over the output and following it; a sound file that plays
// minimises and titles the open video output, a video restores it.
// Where this machine's media backend or sound output cannot play the file, the player's
// own reason is given and the test skipped.
#include "ui/triggers/SchedulerPlayers.h"

#include "TinyVideoClip.h"
#include "io/triggers/MediaBackend.h"
#include "support/TempDir.h"
#include "ui/triggers/SchedulerPlayerWindow.h"
#include "ui/triggers/VideoOutputWindow.h"
#include "ui/triggers/frmMediaPlayer.h"

#include <gtest/gtest.h>

#include <QMediaPlayer>
#include <QTest>
#include <QVideoWidget>

#include <cmath>
#include <cstdint>
#include <fstream>

namespace brillor::test {
namespace {

namespace fs = std::filesystem;

void put16(std::ofstream& out, uint16_t v) { out.put(static_cast<char>(v & 0xFF)).put(static_cast<char>(v >> 8)); }
void put32(std::ofstream& out, uint32_t v)
{
    put16(out, static_cast<uint16_t>(v & 0xFFFF));
    put16(out, static_cast<uint16_t>(v >> 16));
}

// A mono 16-bit tone of the given length at 8000 samples a second.
fs::path writeWav(const fs::path& file, double seconds)
{
    constexpr uint32_t rate = 8000;
    const auto samples = static_cast<uint32_t>(seconds * rate);
    std::ofstream out(file, std::ios::binary);
    out.write("RIFF", 4);
    put32(out, 36 + samples * 2);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);
    put16(out, 1);
    put32(out, rate);
    put32(out, rate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, samples * 2);
    for (uint32_t i = 0; i < samples; ++i)
        put16(out, static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 2 * M_PI * 440 / rate))));
    return file;
}

// Why the player cannot play here, or empty when it plays.
std::string whyNotPlaying(SchedulerPlayers& players, int32_t player, bool sound)
{
    if (sound && !hasSoundOutput())
        return "this machine offers no sound output, so a sound file does not advance";
    QMediaPlayer& media = players.window(player)->player();
    if (!QTest::qWaitFor([&] { return media.position() > 200 || media.error() != QMediaPlayer::NoError; }, 5000))
        return "the player's position did not move (no sound output?)";
    if (media.error() != QMediaPlayer::NoError)
        return media.errorString().toStdString();
    return {};
}

TEST(SchedulerPlayers, AWavGivesItsLengthAMovingPositionAndStateZeroAtItsEnd)
{
    TempDir dir;
    const fs::path wav = writeWav(dir / "tone.wav", 2.0);
    SchedulerPlayers players;
    EXPECT_EQ(players.playState(1), 0); // nothing opened yet
    const std::optional<double> length = players.measure(1, wav.string());
    if (!length)
        GTEST_SKIP() << "the player cannot open a WAV here: "
                     << players.window(1)->player().errorString().toStdString();
    EXPECT_NEAR(*length, 2.0, 0.05);
    EXPECT_EQ(players.playState(1), 1);

    players.play(1, wav.string(), true);
    if (const std::string why = whyNotPlaying(players, 1, true); !why.empty())
        GTEST_SKIP() << why;
    EXPECT_EQ(players.playState(1), 3);
    EXPECT_EQ(players.playState(2), 0); // the other player is untouched
    const double early = players.position(1);
    EXPECT_GT(early, 0.0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return players.position(1) > early + 0.2; }, 3000));
    players.pause(1);
    EXPECT_EQ(players.playState(1), 2);
    players.resume(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return players.playState(1) == 0; }, 8000)) << players.playState(1);
}

TEST(SchedulerPlayers, AClipPlaysOverTheOutputWithItsPictureRestoringItAndEndsInStateZero)
{
    if (!hasFfmpegMediaBackend())
        GTEST_SKIP() << "no media backend that decodes video files";
    TempDir dir;
    const QString clip = QString::fromStdString((dir / "Opening.avi").string());
    ASSERT_TRUE(writeTinyVideoClip(clip, std::vector<QColor>(15, QColor(Qt::green)), 10));
    VideoOutputWindow video(dir / "windows.ini", nullptr, dir / "Sequences");
    video.previewState = [] { return 0; };
    frmMediaPlayer* output = video.window();
    output->setGeometry(40, 30, 320, 240);
    output->setWindowTitle(QStringLiteral("song.mp3"));
    SchedulerPlayers& players = video.players();
    const std::optional<double> length = players.measure(2, clip.toStdString());
    ASSERT_TRUE(length.has_value()) << players.window(2)->player().errorString().toStdString();
    EXPECT_NEAR(*length, 1.5, 0.15);

    players.play(2, clip.toStdString(), true);
    if (const std::string why = whyNotPlaying(players, 2, false); !why.empty())
        GTEST_SKIP() << why;
    SchedulerPlayerWindow* window = players.existing(2);
    EXPECT_EQ(players.playState(2), 3);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->video().isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Mediaplayer2"));
    EXPECT_EQ(window->geometry(), output->geometry());
    EXPECT_TRUE(output->windowTitle().isEmpty());
    // The output moves: the player follows.
    output->setGeometry(60, 50, 400, 300);
    EXPECT_EQ(window->geometry(), QRect(60, 50, 400, 300));
    ASSERT_TRUE(QTest::qWaitFor([&] { return players.playState(2) == 0; }, 8000)) << players.playState(2);
}

TEST(SchedulerPlayers, APlayingSoundFileMinimisesAndTitlesTheOutputAndAVideoRestoresIt)
{
    TempDir dir;
    VideoOutputWindow video(dir / "windows.ini", nullptr, dir / "Sequences");
    video.previewState = [] { return 0; };
    frmMediaPlayer* output = video.window();
    ASSERT_TRUE(output->isVisible());
    SchedulerPlayers& players = video.players();

    // A video that cannot even be opened restores the output at its first change.
    output->setWindowTitle(QStringLiteral("left over"));
    players.play(2, (dir / "clip.mp4").string(), true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return output->windowTitle().isEmpty(); }, 3000));
    EXPECT_FALSE(output->isMinimized());

    // Any case of the ending counts as sound.
    const fs::path wav = writeWav(dir / "TONE.WAV", 2.0);
    players.play(1, wav.string(), true);
    if (const std::string why = whyNotPlaying(players, 1, true); !why.empty())
        GTEST_SKIP() << why;
    EXPECT_EQ(output->windowTitle(), QStringLiteral("TONE.WAV"));
    EXPECT_TRUE(output->isMinimized());
    SchedulerPlayerWindow* window = players.existing(1);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->video().isVisible()); // sound shows no picture
    EXPECT_EQ(window->geometry(), output->normalGeometry());
    players.stop(1);
}

} // namespace
} // namespace brillor::test
