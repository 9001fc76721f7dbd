#pragma once
// The video output window: borderless, filled by a view of the output's layers at one
// pixel per pixel. Its size is the output's size; a double click closes it.

#include <QWidget>

#include <functional>

class QGraphicsView;

namespace brillor {

class SceneLayerCompositor;

class frmMediaPlayer final : public QWidget {
    Q_OBJECT
public:
    explicit frmMediaPlayer(SceneLayerCompositor& layers, QWidget* parent = nullptr);

signals:
    // The window closes: the layers are emptied with it.
    void closing();
    // The window moved or changed size.
    void placeChanged();

public:

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    SceneLayerCompositor& layers_;
    QGraphicsView* view_;
};

} // namespace brillor
