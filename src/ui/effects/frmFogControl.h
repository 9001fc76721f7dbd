#pragma once
// The "Fog Control" window: a borderless child of the main window's work area holding the
// fog controller's control under the caption "Fog/Haze Controller", inside a border.

#include <QRect>
#include <QSize>
#include <QFrame>

class QLabel;
class QPushButton;

namespace brillor {

class FogController;
class FogControllerView;

class frmFogControl : public QFrame {
    Q_OBJECT
public:
    frmFogControl(FogController& controller, QWidget* parent = nullptr);

    FogControllerView* fogController1 = nullptr;
    // The close at the right end of the caption strip: the window has no frame of its own,
    // and it opens over the group panel's grand master and blackout. It hides the window;
    // the Insert key still fogs.
    QPushButton* cmdClose = nullptr;

    // Where the window goes, in twips: at the left edge, a quarter of the screen wide less
    // 100, 0.21 of its height high, its top on the given line.
    static QRect placement(const QSize& screenTwips, int32_t topTwips);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* caption_ = nullptr;
};

} // namespace brillor
