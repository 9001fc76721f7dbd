/*
 * Shows the compositor's scene through a second view whose scale is worked out again whenever the
 * window or the scene's rectangle changes. Resizing, showing, a changed scene rectangle and
 * picture() all go through fit(), the one place that sets the scale. The scene belongs to the
 * compositor side and is only borrowed, so the compositor must outlive this window. The place is
 * restored at the end of the constructor and saved on closing.
 */
#include "ui/triggers/frmVideoPreview.h"

#include "ui/core/FormPosition.h"
#include "ui/core/ProgramIcon.h"
#include "ui/core/Twips.h"
#include "ui/triggers/SceneLayerCompositor.h"

#include <QCloseEvent>
#include <QGraphicsView>
#include <QVBoxLayout>

namespace brillor {

frmVideoPreview::frmVideoPreview(SceneLayerCompositor& layers, std::filesystem::path placementStore, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), layers_(layers),
      store_(std::move(placementStore)), view_(new QGraphicsView(&layers.scene(), this))
{
    setObjectName(QStringLiteral("frmVideoPreview"));
    setWindowTitle(QStringLiteral("Video Output Preview"));
    setWindowIcon(programIcon());
    setAttribute(Qt::WA_DeleteOnClose);
    // The default place has to come before the restore below, or it would overwrite the restored
    // one.
    setGeometry(twipsToPixels(120), twipsToPixels(450), twipsToPixels(4560), twipsToPixels(3030));
    view_->setObjectName(QStringLiteral("previewView"));
    view_->setFrameShape(QFrame::NoFrame);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setRenderHint(QPainter::SmoothPixmapTransform);
    // The mirror takes no mouse input, so items of the output cannot be picked or dragged from
    // here.
    view_->setInteractive(false);
    view_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    saveRestoreFormPosition(*this, QStringLiteral("GET"), QString(), store_);
    // The output's size changes with its window: the mirror follows.
    QObject::connect(&layers.scene(), &QGraphicsScene::sceneRectChanged, this, [this] { fit(); });
}

QImage frmVideoPreview::picture()
{
    // Fitted first, since the scale may not yet match the view when no show or resize has come.
    fit();
    return view_->grab().toImage();
}

// The whole output over the whole view (fitInView would leave a margin).
void frmVideoPreview::fit()
{
    const QRectF output = layers_.scene().sceneRect();
    const QSize size = view_->viewport()->size();
    if (output.isEmpty() || size.isEmpty())
        return;
    view_->setSceneRect(output);
    // Each axis has its own scale, so the proportions give way to the window: 1920 by 1080 on 304
    // by 202 is scaled by about 0.158 and 0.187.
    view_->setTransform(QTransform::fromScale(size.width() / output.width(), size.height() / output.height()));
}

void frmVideoPreview::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fit();
}

void frmVideoPreview::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    fit();
}

void frmVideoPreview::closeEvent(QCloseEvent* event)
{
    saveRestoreFormPosition(*this, QStringLiteral("SET"), QString(), store_);
    event->accept();
}

} // namespace brillor
