#pragma once
// The warning bar laid over the desk strip while fixtures are selected with a playback
// running: the message on the left and three ways on at the right. A click on the bar or
// its message closes it as its third button does. Its controls follow its size.

#include "ui/core/clsSizeFormControls.h"

#include <QWidget>

class QLabel;

namespace brillor {

class ProgramWarning;
class SkinnedButton;

class frmProgramWarning : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDesignWidth = 1280;  // pixels
    static constexpr int kDesignHeight = 115;

    frmProgramWarning(ProgramWarning& model, QWidget* parent);

    // Over that widget's place in the same parent, with the message drawn afresh.
    void placeOver(const QWidget& desk);

    QLabel* lblPlaybackWarning() const { return message_; }
    SkinnedButton* cmdNewButton() const { return newButton_; }
    SkinnedButton* cmdCreateBlind() const { return blind_; }
    SkinnedButton* cmdEditCurrent() const { return editCurrent_; }
    const clsSizeFormControls& sizer() const { return sizer_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ProgramWarning& model_;
    QLabel* message_;
    SkinnedButton* newButton_;
    SkinnedButton* blind_;
    SkinnedButton* editCurrent_;
    clsSizeFormControls sizer_;
};

} // namespace brillor
