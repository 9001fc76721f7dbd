/*
 * Shows the library model's entries beside a preview and hands the chosen entry to the apply
 * callback. A click on a row goes to the model first, and the preview is then read back from it.
 * The append choice and the keep-open flag also live in the model, so they outlast this widget.
 * sync() copies the model into the widgets, while the model's change notice renews the preview
 * alone.
 */
#include "dialogFileShapes.h"

#include "engine/effects/ShapeLibraryModel.h"
#include "ui/core/TwipsGeometry.h"
#include "ui/effects/EffectWindowLook.h"
#include "ui/effects/ShapePicturePainter.h"

#include <QCheckBox>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>

namespace brillor {

namespace {
// Twips of the design. The client is taller than the design's 2925, which counted the
// caption and the menu and hid the controls at the bottom: they are shown here.
constexpr int32_t kWidth = 5730, kHeight = 3450, kMenu = 300;
} // namespace

dialogFileShapes::dialogFileShapes(ShapeLibraryModel& model,
                                   std::function<bool(const std::string&, bool)> apply, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), model_(model), apply_(std::move(apply))
{
    setObjectName(QStringLiteral("dialogFileShapes"));
    setWindowTitle(QStringLiteral("Load New Shape"));
    setEffectWindowLook(this);
    // The menu strip is added to the height, and the controls below it are offset by kMenu. The
    // lowest buttons end at 300 + 2820 + 495 = 3615 twips, inside the 3750 of the window.
    setFixedSize(twipsToPixels(kWidth), twipsToPixels(kHeight + kMenu));

    menu = new QMenuBar(this);
    // Keeps the bar inside the window on platforms that would move it to a system-wide menu bar,
    // since the layout reserves a strip for it.
    menu->setNativeMenuBar(false);
    menu->setGeometry(0, 0, twipsToPixels(kWidth), twipsToPixels(kMenu));
    QAction* groups = menu->addAction(QStringLiteral("Select Fixtures by Groups"));
    groups->setObjectName(QStringLiteral("selectFixtures"));
    connect(groups, &QAction::triggered, this, [this] {
        selectFixtures.raise();
    });

    File1 = placedInTwips(new QListWidget(this), 150, kMenu + 300, 2730, 2430);
    File1->setObjectName(QStringLiteral("File1"));
    QFont listFont(QStringLiteral("MS Sans Serif"));
    listFont.setPointSizeF(9.75);
    listFont.setBold(true);
    File1->setFont(listFont);
    Picture1 = placedInTwips(new ShapePreviewView(this), 2970, kMenu + 180, 2580, 2580);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    btnOk = placedInTwips(new QPushButton(QStringLiteral("Apply Selected Shape"), this), 3750, kMenu + 2820, 1800,
                          495);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = placedInTwips(new QPushButton(QStringLiteral("Close"), this), 2970, kMenu + 2820, 720, 495);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    chkKeepWindowOpen = placedInTwips(new QCheckBox(QStringLiteral("Keep this window Open"), this), 150,
                                      kMenu + 2850, 2700, 300);
    chkKeepWindowOpen->setObjectName(QStringLiteral("chkKeepWindowOpen"));
    chkKeepWindowOpen->setStyleSheet(QStringLiteral("color: white;"));

    connect(File1, &QListWidget::currentRowChanged, this, [this](int row) {
        model_.select(row);
        Picture1->setPreview(model_.preview);
    });
    connect(chkKeepWindowOpen, &QCheckBox::toggled, this, [this](bool on) { model_.chkKeepWindowOpen = on; });
    // myAppend is read at the click, so opening the library again with the other choice takes
    // effect in a dialog already shown. An empty entry is not applied, and closing depends on the
    // check box alone.
    connect(btnOk, &QPushButton::clicked, this, [this] {
        const std::string entry = model_.selectedEntry();
        if (!entry.empty() && apply_)
            apply_(entry, model_.myAppend);
        if (!model_.chkKeepWindowOpen)
            close();
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] { close(); });
    changed_ = model_.changed.subscribe([this] { Picture1->setPreview(model_.preview); });
    sync();
}

dialogFileShapes::~dialogFileShapes() = default;

void dialogFileShapes::sync()
{
    // clear() and setCurrentRow() would otherwise emit currentRowChanged and send passing rows to
    // model_.select() before model_.selected is read below.
    const QSignalBlocker block(File1);
    File1->clear();
    for (const std::string& entry : model_.entries)
        File1->addItem(QString::fromStdString(entry));
    File1->setCurrentRow(model_.selected);
    chkKeepWindowOpen->setChecked(model_.chkKeepWindowOpen);
    // With the list's signals blocked the row handler does not run, so the preview is set here.
    Picture1->setPreview(model_.preview);
}

} // namespace brillor
