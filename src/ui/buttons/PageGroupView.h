#pragma once
// One button group on the page: its rectangle (border and diagonal-cross fill in the
// group's colour), its fader (its value shown as a grey) with the Dimmer/Speed mode button
// and name label, and the frame around the button that GO of the group presses next.

#include "engine/buttons/ButtonGroup.h"

#include <QFrame>
#include <QLabel>
#include <QSlider>

namespace brillor {

class SkinnedButton;

class PageGroupView : public QFrame {
    Q_OBJECT
public:
    explicit PageGroupView(QWidget* page);

    // Places the group and its controls on the page (twips) and shows them.
    void showGroup(const ButtonGroup& group);
    // The next-button frame around the cell at (left, top), twips; hidden for none.
    void highlight(bool on, float left, float top);
    void hideGroup();

    QSlider* fader() const { return fader_; }
    SkinnedButton* modeButton() const { return mode_; }
    QLabel* label() const { return label_; }
    QFrame* highlightFrame() const { return highlight_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor colour_;
    QSlider* fader_;
    SkinnedButton* mode_;
    QLabel* label_;
    QFrame* highlight_;
};

} // namespace brillor
