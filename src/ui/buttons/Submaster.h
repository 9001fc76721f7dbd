#pragma once
// The "Playback Sub-Master Panel" tool window: a column per playback (number, percentage,
// fader, name, "GO!", "Menu") standing where the model places it, scrolled sideways.
// Closing only hides it. A thin view over PlaybackSubmasterPanel.

#include "engine/core/Notice.h"

#include <QWidget>

#include <functional>
#include <map>

class QFrame;
class QLabel;
class QPushButton;
class QScrollArea;
class QSlider;

namespace brillor {

class PlaybackSubmasterPanel;

class Submaster : public QWidget {
    Q_OBJECT
public:
    explicit Submaster(PlaybackSubmasterPanel& panel, QWidget* parent = nullptr);

    // The window was hidden by a close: its place is stored.
    Notice<> hidden;

    struct ColumnView {
        QFrame* shpPlayBackground = nullptr;
        QLabel* Label1 = nullptr;
        QLabel* Chmastelabel = nullptr;
        QSlider* VSlider1 = nullptr;
        QLabel* chasernamelbl = nullptr;
        QPushButton* cmdGo = nullptr;
        QPushButton* cmdPlayPause = nullptr;
    };
    // The column of a playback; null when it has none.
    const ColumnView* column(int playback) const;

    // Builds missing columns and shows every column's state again.
    void refresh();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    ColumnView& build(int playback, int leftPixels);

    PlaybackSubmasterPanel& panel_;
    QScrollArea* scroll_ = nullptr;
    QWidget* strip_ = nullptr;
    std::map<int, ColumnView> columns_;
};

} // namespace brillor
