/*
 * Shows library pictures as a grid of named thumbnails and reports what the user wants done with
 * them. It changes no library itself: dropped() carries file paths, command() carries a row, and
 * showEntries() replaces the content. Rows follow the order of the entries given.
 */
#include "ui/effects/PictureLibraryList.h"

#include "ui/effects/QtPictureDecoder.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

namespace brillor {

namespace {

constexpr int kThumb = 50;

// The picture scaled to fit 50 x 50 (area averaging when it shrinks), centred on black.
QIcon thumbnail(const DibBuffer& picture)
{
    // A 200 x 100 picture becomes 50 x 25 and is drawn at (0, 12), with black above and below. An
    // empty picture leaves the square black.
    QPixmap square(kThumb, kThumb);
    square.fill(Qt::black);
    if (!picture.empty()) {
        const QImage scaled =
            imageFromDib(picture).scaled(kThumb, kThumb, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QPainter p(&square);
        p.drawImage((kThumb - scaled.width()) / 2, (kThumb - scaled.height()) / 2, scaled);
    }
    return QIcon(square);
}

// Links that are not local files are skipped, so the result can be empty even when the data has
// URLs.
std::vector<std::filesystem::path> localFiles(const QMimeData* data)
{
    std::vector<std::filesystem::path> files;
    if (!data)
        return files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            files.emplace_back(url.toLocalFile().toStdString());
    return files;
}

} // namespace

PictureLibraryList::PictureLibraryList(const char* name, const char* menuName, const char* command, QWidget* parent)
    : QListWidget(parent)
{
    setObjectName(QString::fromLatin1(name));
    setViewMode(QListView::IconMode);
    setIconSize(QSize(kThumb, kThumb));
    // Cells of 90 x 80 leave room around the 50 pixel icon for a wrapped name.
    setGridSize(QSize(kThumb + 40, kThumb + 30));
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setWordWrap(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragDropMode(QAbstractItemView::DropOnly);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    menu_ = new QMenu(this);
    menu_->setObjectName(QString::fromLatin1(menuName));
    action_ = menu_->addAction(QString::fromLatin1(command));
    // An item can be current without being selected, so both are tested; -1 tells the receiver
    // that no entry is chosen.
    connect(action_, &QAction::triggered, this, [this] {
        emit this->command(currentItem() && currentItem()->isSelected() ? currentRow() : -1);
    });
}

void PictureLibraryList::showEntries(const std::vector<LibraryEntry>& entries)
{
    // Deletes the old items and with them the selection, so a row number from before this call no
    // longer counts.
    clear();
    for (const LibraryEntry& e : entries)
        addItem(new QListWidgetItem(thumbnail(e.picture), QString::fromStdString(e.name)));
}

// Accepts any URLs; whether they are local files is checked only at the drop.
void PictureLibraryList::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData() && event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        event->ignore();
}

// Overridden too, because the base view would judge the drag by its own item formats and could
// refuse files.
void PictureLibraryList::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData() && event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        event->ignore();
}

void PictureLibraryList::dropEvent(QDropEvent* event)
{
    // The base class is not called, so the view inserts no items of its own; new entries appear
    // only through showEntries().
    const std::vector<std::filesystem::path> files = localFiles(event->mimeData());
    if (files.empty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    emit dropped(files);
}

void PictureLibraryList::mousePressEvent(QMouseEvent* event)
{
    // The base class runs first so that a right press on an item selects it before the menu opens
    // and command() reports that row.
    QListWidget::mousePressEvent(event);
    if (event->button() == Qt::RightButton)
        menu_->popup(event->globalPosition().toPoint());
}

} // namespace brillor
