/*
 * Lets the operator browse for a .3ds file, preview it, set its scale and colour, and add it to
 * the show. A click in the folder tree goes through setFolder(), which points the file list at
 * that folder; a click on a file goes through fileClicked(), which remembers the path and asks
 * ThreeDObjects for a preview. The insert button hands the remembered path, the colour and the
 * three scale texts to ThreeDObjects, which answers with a problem text or an empty string.
 * previewShown_ tells closeEvent() whether a preview still has to be removed. A small notice
 * window for object deletion is built here too.
 */
#include "ui/visualizer/frmInsertObject.h"

#include "engine/core/Prompter.h"
#include "engine/visualizer/CoordinatePanel.h"
#include "engine/visualizer/ThreeDObjects.h"
#include "ui/core/Twips.h"
#include "ui/visualizer/VisualizerHost.h"

#include <QCloseEvent>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <system_error>

namespace brillor {

namespace {

// The lowest byte is red: 0xC0FFFF gives red 255, green 255 and blue 192, a pale yellow.
QColor fromRgbNumber(int32_t rgb)
{
    const auto c = static_cast<uint32_t>(rgb);
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

void paintButton(QPushButton* button, const QColor& colour)
{
    QPalette p = button->palette();
    p.setColor(QPalette::Button, colour);
    button->setPalette(p);
    button->setAutoFillBackground(true);
    // Some native styles ignore a palette's button colour, so the style sheet sets it as well.
    // name() writes it as #rrggbb, so the pale yellow becomes #ffffc0.
    button->setStyleSheet(QStringLiteral("background-color: %1;").arg(colour.name()));
}

QLabel* whiteLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(p);
    // The fixed height keeps a caption from taking part in the growth of the stretched rows.
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return label;
}

} // namespace

frmInsertObject::frmInsertObject(ThreeDObjects& objects, Prompter& prompter, VisualizerHost& host,
                                 std::filesystem::path programFolder, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), objects_(objects), prompter_(prompter), host_(host),
      programFolder_(std::move(programFolder))
{
    setObjectName(QStringLiteral("frmInsertObject"));
    setWindowTitle(QStringLiteral("Insert .3ds Object From File"));
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(0x40, 0x40, 0x40));
    setPalette(grey);

    // Two models are needed because the filters differ: this one lists folders only, the other one
    // files only.
    dirModel_ = new QFileSystemModel(this);
    dirModel_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden);
    // The models live under the program folder: the folder list starts there.
    dirModel_->setRootPath(QString::fromStdString(programFolder_.string()));
    fileModel_ = new QFileSystemModel(this);
    fileModel_->setFilter(QDir::Files | QDir::Hidden);
    fileModel_->setNameFilters({QStringLiteral("*.3ds")});
    // With this off, files that do not match the filter are hidden; otherwise they would be listed
    // greyed out.
    fileModel_->setNameFilterDisables(false);
    fileModel_->setOption(QFileSystemModel::DontWatchForChanges, false);

    dirs_ = new QTreeView(this);
    dirs_->setObjectName(QStringLiteral("dirList"));
    dirs_->setModel(dirModel_);
    // Column 0 is the name; the size, type and date columns are hidden.
    for (int c = 1; c < dirModel_->columnCount(); ++c)
        dirs_->hideColumn(c);
    dirs_->setHeaderHidden(true);
    dirs_->setRootIndex(dirModel_->index(QString::fromStdString(programFolder_.string())));
    files_ = new QListView(this);
    files_->setObjectName(QStringLiteral("fl3dsFilelist"));
    files_->setModel(fileModel_);

    auto* grid = new QGridLayout(this);
    grid->addWidget(whiteLabel(QStringLiteral("Folders"), this), 0, 0);
    grid->addWidget(dirs_, 1, 0, 4, 1);
    grid->addWidget(whiteLabel(QStringLiteral(".3ds Files"), this), 0, 1);
    grid->addWidget(files_, 1, 1, 4, 1);
    grid->addWidget(whiteLabel(QStringLiteral("Scale Model"), this), 0, 2, 1, 2);
    const char* axes[3] = {"x", "y", "z"};
    for (int k = 0; k < 3; ++k) {
        auto* box = new QLineEdit(QStringLiteral("100"), this);
        box->setObjectName(QStringLiteral("txtScale%1").arg(k));
        box->setMaximumWidth(twipsToPixels(900));
        scales_[static_cast<std::size_t>(k)] = box;
        grid->addWidget(whiteLabel(QString::fromLatin1(axes[k]), this), 1 + k, 2);
        grid->addWidget(box, 1 + k, 3);
        // Connected after the box got its starting text and its place in scales_, so
        // scaleChanged() does not run during construction and always finds its box.
        connect(box, &QLineEdit::textChanged, this, [this, k] { scaleChanged(k); });
    }
    selectColor_ = new QPushButton(QStringLiteral("Select Color"), this);
    selectColor_->setObjectName(QStringLiteral("cmdSelectColor"));
    paintButton(selectColor_, fromRgbNumber(0xC0FFFF));
    auto* insert = new QPushButton(QStringLiteral("Insert Current Object"), this);
    insert->setObjectName(QStringLiteral("CmdInsertCurrentModel"));
    grid->addWidget(selectColor_, 4, 2, 1, 2);
    grid->addWidget(insert, 5, 0, 1, 4);
    for (int row = 1; row <= 4; ++row)
        grid->setRowStretch(row, 1);

    connect(dirs_, &QTreeView::clicked, this, [this](const QModelIndex& index) {
        setFolder(dirModel_->filePath(index).toStdString());
    });
    connect(files_, &QListView::clicked, this, [this](const QModelIndex& index) {
        fileClicked(fileModel_->filePath(index).toStdString());
    });
    connect(selectColor_, &QPushButton::clicked, this, [this] { cmdSelectColor_Click(); });
    connect(insert, &QPushButton::clicked, this, [this] { CmdInsertCurrentModel_Click(); });

    // The models folder; made when it is missing.
    const std::filesystem::path models = programFolder_ / "3dObjects";
    // The overload with an error code does not throw, so a folder that cannot be made does not
    // stop the window from opening.
    std::error_code ec;
    std::filesystem::create_directories(models, ec);
    setFolder(models);
    resize(twipsToPixels(7500), twipsToPixels(4200));
}

frmInsertObject::~frmInsertObject() = default;

// Both lists move together. setRootPath() makes the file model load the folder and returns its
// index, which the list view needs as its root to show that folder's contents.
void frmInsertObject::setFolder(const std::filesystem::path& folder)
{
    const QString path = QString::fromStdString(folder.string());
    const QModelIndex dir = dirModel_->index(path);
    dirs_->setCurrentIndex(dir);
    dirs_->scrollTo(dir);
    files_->setRootIndex(fileModel_->setRootPath(path));
}

// The path is kept apart from the preview, so the insert uses the last file clicked even after the
// folder has been changed.
void frmInsertObject::fileClicked(const std::filesystem::path& file)
{
    selectedModelPath_ = file;
    objects_.showPreview(file);
    previewShown_ = true;
}

void frmInsertObject::cmdSelectColor_Click()
{
    // The present colour is passed along with the question.
    const std::optional<int32_t> chosen = prompter_.chooseColour("Select Color", colour_);
    // A cancel keeps the earlier colour.
    if (!chosen)
        return;
    colour_ = *chosen;
    paintButton(selectColor_, fromRgbNumber(colour_));
}

void frmInsertObject::scaleChanged(int k)
{
    QLineEdit* box = scales_[static_cast<std::size_t>(k)];
    // setText() raises textChanged and so calls this method again. The comparison ends that: once
    // scaleBoxText() gives back the text unchanged, nothing more is written.
    const QString kept = QString::fromStdString(scaleBoxText(box->text().toStdString()));
    if (kept != box->text())
        box->setText(kept);
}

void frmInsertObject::CmdInsertCurrentModel_Click()
{
    // Asked at each click, so a user mode that changes while the window is open takes effect.
    if (!host_.editingAllowed()) {
        prompter_.message(kEditingRefused);
        return;
    }
    // The scales go over as text and the path as it stands, still empty when no file was clicked;
    // judging them is left to insertCurrentObject().
    const std::string problem = objects_.insertCurrentObject(
        selectedModelPath_, colour_,
        {scales_[0]->text().toStdString(), scales_[1]->text().toStdString(), scales_[2]->text().toStdString()});
    // From here on closing the window leaves the scene alone, until another click on a file sets
    // the flag again.
    previewShown_ = false;
    if (!problem.empty())
        prompter_.message(problem);
}

// Clearing the flag keeps a second close from removing the preview twice.
void frmInsertObject::closeEvent(QCloseEvent* event)
{
    if (previewShown_)
        objects_.removePreview();
    previewShown_ = false;
    event->accept();
}

// CustomizeWindowHint with only the title hint leaves out the close button, so the notice stays
// until the program hides it.
frmObjectDeleteStatus::frmObjectDeleteStatus(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmObjectDeleteStatus"));
    setWindowTitle(QStringLiteral("Object Deleted Processing"));
    auto* label = new QLabel(QStringLiteral("Object Deletion in Progress"), this);
    label->setObjectName(QStringLiteral("lblStatus"));
    QFont font(QStringLiteral("MS Serif"));
    font.setPointSizeF(13.5);
    font.setBold(true);
    label->setFont(font);
    // A label does not paint its palette's window colour by itself; without this the red would not
    // show.
    label->setAutoFillBackground(true);
    QPalette red = label->palette();
    red.setColor(QPalette::Window, Qt::red);
    label->setPalette(red);
    label->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label);
    setFixedSize(twipsToPixels(4500), twipsToPixels(900));
}

} // namespace brillor
