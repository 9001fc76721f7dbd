/*
 * Builds a small tool window around a RoomSizeModel: the constructor fills three size boxes and a
 * list of surfaces from it, and the handlers pass the user's input back. A list row number is the
 * surface index throughout, from the click through the preview to the choice of a picture.
 * Pictures go to the model as soon as they are chosen, while the typed sizes wait as plain text
 * until OK. OK then needs changeRoomSize, which the opener sets after construction, and announces
 * the result through rebuild.
 */
#include "ui/visualizer/roomSize.h"

#include "engine/core/Prompter.h"
#include "ui/core/Twips.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>

namespace brillor {

namespace {

QLabel* whiteLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(p);
    return label;
}

QLineEdit* sizeBox(const QString& name, const std::string& text, QWidget* parent)
{
    auto* box = new QLineEdit(QString::fromStdString(text), parent);
    box->setObjectName(name);
    box->setAlignment(Qt::AlignCenter);
    return box;
}

} // namespace

// The prompter is kept by reference, so it must outlive the window; the model is owned here.
roomSize::roomSize(RoomSizeModel model, Prompter& prompter, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint |
                          Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      model_(std::move(model)), prompter_(prompter)
{
    setObjectName(QStringLiteral("roomSize"));
    setWindowTitle(QStringLiteral("Room Size"));
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(0x40, 0x40, 0x40));
    setPalette(grey);

    const RoomSizeTexts sizes = model_.load();
    width_ = sizeBox(QStringLiteral("txtroomWidth"), sizes.width, this);
    height_ = sizeBox(QStringLiteral("txtRoomHeigth"), sizes.height, this);
    depth_ = sizeBox(QStringLiteral("txtRoomDepth"), sizes.depth, this);
    walls_ = new QListWidget(this);
    walls_->setObjectName(QStringLiteral("lstWalls"));
    walls_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Insertion order matters: the row number is later handed to the model as the surface index.
    for (const char* surface : kRoomSurfaces)
        walls_->addItem(QString::fromLatin1(surface));
    // Starts with no surface chosen, so the texture button asks for one until the user picks a
    // row.
    walls_->setCurrentRow(-1);
    walls_->clearSelection();
    preview_ = new QLabel(this);
    preview_->setObjectName(QStringLiteral("imgWallTexturePreview"));
    preview_->setScaledContents(true);
    preview_->setFixedSize(twipsToPixels(1200), twipsToPixels(1200));
    preview_->setFrameShape(QFrame::Box);
    auto* select = new QPushButton(QStringLiteral("Select Wall Texture for Selected Wall"), this);
    select->setObjectName(QStringLiteral("cmdSelectTexture"));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));

    auto* sizesFrame = new QFrame(this);
    sizesFrame->setFrameShape(QFrame::Box);
    sizesFrame->setFrameShadow(QFrame::Sunken);
    auto* sizesGrid = new QGridLayout(sizesFrame);
    sizesGrid->addWidget(whiteLabel(QStringLiteral("Room Width"), sizesFrame), 0, 0);
    sizesGrid->addWidget(width_, 1, 0);
    sizesGrid->addWidget(whiteLabel(QStringLiteral("Room Heigth"), sizesFrame), 0, 1);
    sizesGrid->addWidget(height_, 1, 1);
    sizesGrid->addWidget(whiteLabel(QStringLiteral("Room Depth"), sizesFrame), 0, 2);
    sizesGrid->addWidget(depth_, 1, 2);

    auto* grid = new QGridLayout(this);
    grid->addWidget(sizesFrame, 0, 0, 1, 2);
    grid->addWidget(walls_, 1, 0, 2, 1);
    grid->addWidget(preview_, 1, 1);
    grid->addWidget(select, 2, 1);
    grid->addWidget(ok, 3, 0);
    grid->addWidget(cancel, 3, 1);

    // The preview follows mouse clicks in the list only.
    connect(walls_, &QListWidget::itemClicked, this, [this] { showWallPreview(walls_->currentRow()); });
    connect(select, &QPushButton::clicked, this, [this] { cmdSelectTexture_Click(); });
    connect(ok, &QPushButton::clicked, this, [this] { okButton_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { cancelButton_Click(); });
    // Closing also deletes the window, so whoever keeps a pointer to it needs one that clears
    // itself, such as QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(twipsToPixels(5820), twipsToPixels(2130) + 120);
    // Takes the larger of the layout's hint and the size just set, separately for width and
    // height, so large fonts cannot clip the contents. The resize must come first because size()
    // is read here.
    setFixedSize(sizeHint().expandedTo(size()));
}

void roomSize::showWallPreview(int32_t k)
{
    // An empty path or an unreadable picture leaves the previous preview standing.
    const std::filesystem::path picture = model_.previewPicture(k);
    if (picture.empty())
        return;
    const QPixmap pixmap(QString::fromStdString(picture.string()));
    if (!pixmap.isNull())
        preview_->setPixmap(pixmap);
}

void roomSize::cmdSelectTexture_Click()
{
    // The current row alone is not enough: a list can keep a current row after its selection is
    // cleared, so an empty selection counts as -1.
    const int32_t k = walls_->selectedItems().isEmpty() ? -1 : walls_->currentRow();
    if (k < 0) {
        prompter_.message(kSelectWallFirst);
        return;
    }
    const auto chosen = prompter_.openFile("Select Wall Texture", model_.textureFolder().string(),
                                           {"Bitmaps (*.bmp *.BMP)"});
    // A cancelled dialog leaves the surface as it was.
    if (!chosen || chosen->empty())
        return;
    // An empty string means the picture was accepted; otherwise the text is shown and the preview
    // stays unchanged.
    const std::string problem = model_.chooseWallPicture(k, *chosen);
    if (!problem.empty()) {
        prompter_.message(problem);
        return;
    }
    showWallPreview(k);
}

void roomSize::okButton_Click()
{
    const RoomSizeTexts texts{width_->text().toStdString(), height_->text().toStdString(),
                              depth_->text().toStdString()};
    model_.ok(texts, changeRoomSize);
    // Hidden first, so the window is off the screen while the rebuild slots run. Hiding does not
    // delete it; the close does, and therefore comes last.
    hide();
    emit rebuild();
    close();
}

// Typed sizes reach the model only through okButton_Click, so they are dropped here.
void roomSize::cancelButton_Click() { close(); }

} // namespace brillor
