#pragma once
// One of the scheduler's two media player windows, "MediapLayer1" (frmMediaPlayer1) and
// "Mediaplayer2" (frmMediaPlayer2): borderless, black, kept out of the task bar, lying over
// the video output; a QMediaPlayer sounding through a QAudioOutput and showing in a
// QVideoWidget that fills the window. A double click closes it (the player goes with it).

#include <QWidget>

#include <cstdint>
#include <functional>

class QAudioOutput;
class QMediaPlayer;
class QVideoWidget;

namespace brillor {

class SchedulerPlayerWindow final : public QWidget {
    Q_OBJECT
public:
    // number: 1 or 2.
    explicit SchedulerPlayerWindow(int32_t number, QWidget* parent = nullptr);
    ~SchedulerPlayerWindow() override;

    QMediaPlayer& player() { return *player_; }
    QAudioOutput& audio() { return *audio_; }
    QVideoWidget& video() { return *video_; }
    // 0 the file ended (or none), 1 stopped, 2 paused, 3 playing.
    int32_t playState() const;

signals:
    // At every change of the play state, with the new state.
    void playStateChanged(int32_t state);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void report();

    QMediaPlayer* player_;
    QAudioOutput* audio_;
    QVideoWidget* video_;
    int32_t lastState_ = 0;
};

} // namespace brillor
