#include "ui/core/WidgetStatusLine.h"

#include <QLabel>
#include <QWidget>

namespace brillor {

void WidgetStatusLine::printOnTopBar(const std::string& text)
{
    if (!topBar_)
        return;
    // Grey, bold, 150 twips from the left and 250 twips above the bottom (15 twips a pixel).
    QPalette palette = topBar_->palette();
    palette.setColor(QPalette::WindowText, QColor(128, 128, 128));
    topBar_->setPalette(palette);
    QFont font = topBar_->font();
    font.setBold(true);
    topBar_->setFont(font);
    topBar_->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    topBar_->setContentsMargins(10, 0, 0, 17);
    topBar_->setText(QString::fromStdString(text));
}

void WidgetStatusLine::setMainWindowTitle(const std::string& text)
{
    if (mainWindow_)
        mainWindow_->setWindowTitle(QString::fromStdString(text));
}

} // namespace brillor
