/*
 * Builds a fixed-size window whose one list shows the lines from shortcutsDefinedLines() in the
 * order they come. The constructor does nearly all the work, setting a default place, asking for
 * the stored one and filling the list. closeEvent() hands the place back to the same store for the
 * next opening.
 */
#include "ui/remote/ShortcutsDefined.h"

#include "engine/remote/ShortcutsDefinedList.h"
#include "ui/core/FormPosition.h"
#include "ui/core/Twips.h"

#include <QCloseEvent>
#include <QListWidget>

namespace brillor {

ShortcutsDefined::ShortcutsDefined(std::filesystem::path placementStore, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      placementStore_(std::move(placementStore))
{
    setObjectName(QStringLiteral("ShortcutsDefined"));
    setWindowTitle(QStringLiteral("Shortcuts Defined"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(64, 64, 64));
    setPalette(pal);
    // The default place has to be set before the "GET" call below, or it would overwrite a
    // restored position.
    setGeometry(twipsToPixels(5250), twipsToPixels(3855), twipsToPixels(3645), twipsToPixels(4320));
    setFixedSize(twipsToPixels(3645), twipsToPixels(4320));
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("List1"));
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setSortingEnabled(false);
    list_->setGeometry(twipsToPixels(150), twipsToPixels(135), twipsToPixels(3300), twipsToPixels(3960));
    saveRestoreFormPosition(*this, QStringLiteral("GET"), QString(), placementStore_);
    for (const std::string& line : shortcutsDefinedLines())
        list_->addItem(QString::fromStdString(line));
}

void ShortcutsDefined::closeEvent(QCloseEvent* event)
{
    // Stored while the window still exists, since an owner may have set it to delete itself on
    // closing.
    saveRestoreFormPosition(*this, QStringLiteral("SET"), QString(), placementStore_);
    QWidget::closeEvent(event);
}

} // namespace brillor
