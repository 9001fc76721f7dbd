/*
 * Shows the compositor's scene in a frameless window and signals when that window moves, resizes
 * or closes. The view only borrows the scene, so the compositor must outlive the window. The
 * window deletes itself after closing, and closing() is emitted before that, so a listener can
 * still use it.
 */
#include "ui/triggers/frmMediaPlayer.h"

#include "ui/triggers/SceneLayerCompositor.h"

#include <QCloseEvent>
#include <QGraphicsView>
#include <QVBoxLayout>

namespace brillor {

frmMediaPlayer::frmMediaPlayer(SceneLayerCompositor& layers, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::Tool), layers_(layers), view_(new QGraphicsView(&layers.scene(), this))
{
    setObjectName(QStringLiteral("frmMediaPlayer"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("frmMediaPlayer"));
    setStyleSheet(QStringLiteral("background: #404040;"));
    view_->setFrameShape(QFrame::NoFrame);
    // With no scroll bars and the scene held at the top left, a scene larger than the window is
    // cropped at its edges.
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view_->setRenderHint(QPainter::SmoothPixmapTransform);
    // Clicks belong to the window (a double click closes it), not to the scene.
    view_->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
}

void frmMediaPlayer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Set before placeChanged(), so listeners find the compositor already at the new size.
    layers_.setOutputSize(width(), height());
    emit placeChanged();
}

void frmMediaPlayer::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    emit placeChanged();
}

void frmMediaPlayer::mouseDoubleClickEvent(QMouseEvent*) { close(); }

void frmMediaPlayer::closeEvent(QCloseEvent* event)
{
    emit closing();
    event->accept();
}

} // namespace brillor
