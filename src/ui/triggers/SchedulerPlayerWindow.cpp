/*
 * Reduces a QMediaPlayer's playback state and media status to the scheduler's four state numbers
 * and announces a number only when it differs from the last one. Both change signals of the player
 * lead to report(), which compares playState() with lastState_ before it emits. The window deletes
 * itself when closed, so whoever keeps a pointer to it needs one that clears itself.
 */
#include "ui/triggers/SchedulerPlayerWindow.h"

#include "engine/triggers/SchedulerPlayerRules.h"
#include "io/triggers/MediaBackend.h"
#include "ui/core/Twips.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QVBoxLayout>
#include <QVideoWidget>

namespace brillor {

SchedulerPlayerWindow::SchedulerPlayerWindow(int32_t number, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::Tool)
{
    // Comes before the player is made, because Qt Multimedia settles on its backend at first use.
    chooseMediaBackend();
    player_ = new QMediaPlayer(this);
    audio_ = new QAudioOutput(this);
    video_ = new QVideoWidget(this);
    setObjectName(number == 1 ? QStringLiteral("frmMediaPlayer1") : QStringLiteral("frmMediaPlayer2"));
    setWindowTitle(number == 1 ? QStringLiteral("MediapLayer1") : QStringLiteral("Mediaplayer2"));
    setAttribute(Qt::WA_DeleteOnClose);
    setStyleSheet(QStringLiteral("background: black;"));
    resize(twipsToPixels(4560), twipsToPixels(3030));
    video_->setObjectName(number == 1 ? QStringLiteral("MediaPlayer1") : QStringLiteral("mediaPlayer2"));
    video_->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(video_);
    // Without a sound output none is attached to the player, but audio_ exists all the same, so
    // audio() can still take a volume.
    if (hasSoundOutput())
        player_->setAudioOutput(audio_);
    player_->setVideoOutput(video_);
    // Both signals are needed: the status can turn to EndOfMedia or NoMedia while playback is
    // already stopped, which moves the state from 1 to 0.
    connect(player_, &QMediaPlayer::playbackStateChanged, this, [this] { report(); });
    connect(player_, &QMediaPlayer::mediaStatusChanged, this, [this] { report(); });
}

SchedulerPlayerWindow::~SchedulerPlayerWindow()
{
    // stop() can signal a state change; with the connections cut first, report() does not emit
    // from a window being destroyed.
    player_->disconnect(this);
    player_->stop();
}

int32_t SchedulerPlayerWindow::playState() const
{
    switch (player_->playbackState()) {
    case QMediaPlayer::PlayingState: return kPlayerPlaying;
    case QMediaPlayer::PausedState: return kPlayerPaused;
    case QMediaPlayer::StoppedState: break;
    }
    // A stopped player reads as ended at the end of its file or with no source, and as stopped
    // otherwise, for instance after stop() halfway through.
    const QMediaPlayer::MediaStatus status = player_->mediaStatus();
    return status == QMediaPlayer::EndOfMedia || status == QMediaPlayer::NoMedia ? kPlayerEnded : kPlayerStopped;
}

void SchedulerPlayerWindow::report()
{
    const int32_t now = playState();
    if (now == lastState_)
        return;
    lastState_ = now;
    emit playStateChanged(now);
}

void SchedulerPlayerWindow::mouseDoubleClickEvent(QMouseEvent*) { close(); }

} // namespace brillor
