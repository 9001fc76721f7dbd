/*
 * Plays the scheduler's media in two windows addressed by the numbers 1 and 2. play() and
 * measure() make a missing window through window(), while pausing, stopping and seeking go through
 * existing() and do nothing without one. State changes come back from a window to stateChanged(),
 * which passes their effect to the video output and then to the player's own window. A closed
 * window deletes itself and its QPointer in windows_ turns null, so the next play() makes a fresh
 * one with the remembered volume.
 */
#include "ui/triggers/SchedulerPlayers.h"

#include "ui/core/FormOnTop.h"
#include "ui/triggers/SchedulerPlayerWindow.h"

#include <QAudioOutput>
#include <QEventLoop>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>
#include <QVideoWidget>

#include <algorithm>

namespace brillor {

SchedulerPlayers::~SchedulerPlayers()
{
    // The windows have no parent to delete them, and their connections capture this, so they must
    // not outlive this object.
    for (QPointer<SchedulerPlayerWindow>& w : windows_)
        delete w.data();
}

SchedulerPlayerWindow* SchedulerPlayers::existing(int32_t player) const
{
    if (player != 1 && player != 2)
        return nullptr;
    return windows_[static_cast<std::size_t>(player - 1)].data();
}

SchedulerPlayerWindow* SchedulerPlayers::window(int32_t player)
{
    if (player != 1 && player != 2)
        return nullptr;
    QPointer<SchedulerPlayerWindow>& w = windows_[static_cast<std::size_t>(player - 1)];
    if (!w) {
        w = new SchedulerPlayerWindow(player);
        w->audio().setVolume(volume_);
        // The window is the context object, so the connection ends with it; the player number is
        // captured by value because the handler outlives this call.
        QObject::connect(w, &SchedulerPlayerWindow::playStateChanged, w,
                         [this, player](int32_t state) { stateChanged(player, state); });
        if (PlayerVideoOutput* output = videoOutput.get()) {
            const QRect r = output->outputRect();
            if (!r.isEmpty())
                w->setGeometry(r);
        }
    }
    return w;
}

void SchedulerPlayers::followOutput()
{
    PlayerVideoOutput* output = videoOutput.get();
    if (!output)
        return;
    const QRect r = output->outputRect();
    if (r.isEmpty())
        return;
    for (QPointer<SchedulerPlayerWindow>& w : windows_)
        if (w)
            w->setGeometry(r);
}

int32_t SchedulerPlayers::playState(int32_t player) const
{
    const SchedulerPlayerWindow* w = existing(player);
    return w ? w->playState() : kPlayerEnded;
}

// Does not show the window itself: the change to playing reaches stateChanged(), which shows and
// raises it when the effect asks for that.
void SchedulerPlayers::play(int32_t player, const std::string& file, bool playOnce)
{
    SchedulerPlayerWindow* w = window(player);
    if (!w)
        return;
    if (playOnce)
        w->player().setLoops(1);
    // Undoes a hide() left by an earlier state change, before the new source starts.
    w->video().show();
    w->player().setSource(QUrl::fromLocalFile(QString::fromStdString(file)));
    w->player().play();
}

void SchedulerPlayers::pause(int32_t player)
{
    if (SchedulerPlayerWindow* w = existing(player))
        w->player().pause();
}

void SchedulerPlayers::resume(int32_t player)
{
    if (SchedulerPlayerWindow* w = existing(player))
        w->player().play();
}

void SchedulerPlayers::stop(int32_t player)
{
    if (SchedulerPlayerWindow* w = existing(player))
        w->player().stop();
}

void SchedulerPlayers::stopAll()
{
    stop(1);
    stop(2);
}

double SchedulerPlayers::position(int32_t player) const
{
    SchedulerPlayerWindow* w = existing(player);
    // Qt counts in milliseconds and the scheduler in seconds: 1500 reads as 1.5.
    return w ? static_cast<double>(w->player().position()) / 1000.0 : 0.0;
}

void SchedulerPlayers::setPosition(int32_t player, double seconds)
{
    // Anything below a millisecond is cut off: 2.5 seconds becomes 2500.
    if (SchedulerPlayerWindow* w = existing(player))
        w->player().setPosition(static_cast<qint64>(seconds * 1000.0));
}

// Opens the file in the player's own window, so whatever it was playing stops and the measured
// file stays as its source. The length comes back in seconds, 125000 ms as 125.0; a wrong player
// number, or a file with no known duration once the wait is over, gives nothing.
std::optional<double> SchedulerPlayers::measure(int32_t player, const std::string& file)
{
    SchedulerPlayerWindow* w = window(player);
    if (!w)
        return std::nullopt;
    QMediaPlayer& media = w->player();
    media.stop();
    media.setSource(QUrl::fromLocalFile(QString::fromStdString(file)));
    // Opening is asynchronous: wait, bounded, until the file is read or refused.
    const auto settled = [&media] {
        const QMediaPlayer::MediaStatus s = media.mediaStatus();
        return s == QMediaPlayer::LoadedMedia || s == QMediaPlayer::InvalidMedia || media.duration() > 0;
    };
    // Tested before waiting, since a file that has already settled may send no further signal to
    // end the loop.
    if (!settled()) {
        QEventLoop wait;
        QTimer bound;
        bound.setSingleShot(true);
        QObject::connect(&bound, &QTimer::timeout, &wait, &QEventLoop::quit);
        const auto check = [&] {
            if (settled())
                wait.quit();
        };
        // The loop is the context object, so these connections go with it and check is not called
        // after its captured locals are gone.
        QObject::connect(&media, &QMediaPlayer::mediaStatusChanged, &wait, check);
        QObject::connect(&media, &QMediaPlayer::durationChanged, &wait, check);
        bound.start(measureWaitMs);
        wait.exec();
    }
    media.stop();
    if (media.duration() <= 0)
        return std::nullopt;
    return static_cast<double>(media.duration()) / 1000.0;
}

void SchedulerPlayers::setVolume(int32_t level)
{
    // The level is held to 1 to 100 before scaling: 50 gives 0.5, 0 gives 0.01 and 250 gives 1.0.
    // volume_ keeps it for windows made later.
    volume_ = static_cast<float>(std::clamp(level, 1, 100)) / 100.0F;
    for (QPointer<SchedulerPlayerWindow>& w : windows_)
        if (w)
            w->audio().setVolume(volume_);
}

void SchedulerPlayers::stateChanged(int32_t player, int32_t newState)
{
    SchedulerPlayerWindow* w = existing(player);
    if (!w)
        return;
    const PlayerStateEffect effect =
        playerStateChanged(w->player().source().toLocalFile().toStdString(), w->playState(), newState);
    // The output changes first, as restoring its window afterwards could put it above the player
    // raised below.
    if (PlayerVideoOutput* output = videoOutput.get())
        output->outputChange(effect);
    if (effect.hidePicture)
        w->video().hide();
    if (effect.raisePlayer) {
        w->show();
        // Set both ways, so raising without hidePicture also brings back a picture hidden by an
        // earlier change.
        w->video().setVisible(!effect.hidePicture);
        setFormOnTop(*w, formOnTop);
        w->raise();
    }
}

} // namespace brillor
