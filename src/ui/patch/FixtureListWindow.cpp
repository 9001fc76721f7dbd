/*
 * Copies a row model into a list widget and passes two gestures on: a press of the button goes to
 * the model, a right press is raised as groupsPopup. The model's changed notice drives refresh(),
 * which carries text, selection, current row and the button's look one way, from model to widgets.
 * An event filter swallows mouse presses and keys on the list, so the widget cannot alter that
 * selection by itself. Layout is reckoned in twips and turned into pixels only when geometry is
 * set.
 */
#include "ui/patch/FixtureListWindow.h"

#include "engine/programmer/FixtureListModel.h"
#include "engine/programmer/FixtureLocate.h"
#include "ui/core/FormPosition.h"
#include "ui/core/SkinnedButton.h"
#include "ui/core/Twips.h"

#include <QEvent>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QSignalBlocker>

namespace brillor {

namespace {
constexpr int kMarginTwips = 100;
constexpr int kButtonHeightTwips = 375;
constexpr int kButtonGapTwips = 60;
constexpr int kOffScreenTwips = 45000;
} // namespace

FixtureListWindow::FixtureListWindow(FixtureListModel& model, FixtureLocate& locate, QWidget* parent)
    : QWidget(parent), model_(model), locate_(locate)
{
    setObjectName(QStringLiteral("fixtureList"));
    setWindowTitle(QStringLiteral("Fixture List"));
    setAutoFillBackground(true);
    QPalette back = palette();
    back.setColor(QPalette::Window, QColor(16, 16, 16));
    setPalette(back);

    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    // Read-only: it shows the selection but the operator selects elsewhere.
    List1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    List1->setFocusPolicy(Qt::NoFocus);
    List1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    List1->setFrameShape(QFrame::NoFrame);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(8.25);
    List1->setFont(arial);
    List1->setStyleSheet(QStringLiteral("QListWidget { background: rgb(64,64,64); color: rgb(192,192,192); }"
                                        "QListWidget::item:selected { background: rgb(0,120,215); color: white; }"));
    // Both objects need the filter: an item view gets its mouse events through the viewport, but
    // key events go to the list itself.
    List1->viewport()->installEventFilter(this);
    List1->installEventFilter(this);

    cmdLocateFixture = new SkinnedButton(QStringLiteral("Locate Fixture"), this);
    cmdLocateFixture->setObjectName(QStringLiteral("cmdLocateFixture"));
    QFont bold(QStringLiteral("Arial"), 9, QFont::Bold);
    cmdLocateFixture->setFont(bold);
    cmdLocateFixture->setFocusPolicy(Qt::NoFocus);
    // Bound to pressed and not clicked, so the command runs as the button goes down, even if the
    // pointer slides off before the release.
    connect(cmdLocateFixture, &QPushButton::pressed, this,
            [this] { model_.cmdLocateFixture_MouseDown(locate_); });

    // The model may hold rows already, and no notice will come for those, so the first refresh is
    // called by hand once the subscription stands.
    modelChanged_ = model_.changed.subscribe([this] { refresh(); });
    refresh();
    layOut();
}

FixtureListWindow::~FixtureListWindow() = default;

QRect FixtureListWindow::placement(const QRect& stageTwips, const QSize& screenTwips)
{
    // Fractions of a twip are cut off. A stage at 0, 0 of 19200 by 9000 on a screen of 28800 by
    // 15360 gives top 9000 + 76 = 9076, left 9600, width 7200 - 60 = 7140 and height 1843.
    const int top = stageTwips.y() + stageTwips.height() + static_cast<int>(0.005 * screenTwips.height());
    const int left = stageTwips.x() + stageTwips.width() / 2;
    const int width = screenTwips.width() / 4 - 60;
    const int height = static_cast<int>(0.12 * screenTwips.height());
    return QRect(left, top, width, height);
}

QWidget* FixtureListWindow::frame()
{
    // qobject_cast gives null for a missing parent as well as for one of another kind, so both
    // cases fall through to the window itself.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        return sub;
    return this;
}

void FixtureListWindow::storePlacement(const std::filesystem::path& store)
{
    QWidget* f = frame();
    // Both axes must match: a frame at 45000 on only one of them is still stored.
    if (pixelsToTwips(f->x()) == kOffScreenTwips && pixelsToTwips(f->y()) == kOffScreenTwips)
        return;
    f->setObjectName(QStringLiteral("fixtureList"));
    saveRestoreFormPosition(*f, QStringLiteral("SET"), QString(), store);
}

void FixtureListWindow::refresh()
{
    // Signals are blocked while the rows are brought into line, so nothing connected to the list
    // takes these changes for the operator's.
    const QSignalBlocker block(List1);
    // Only a changed row count rebuilds the items. Going from 5 rows to 6 refills the list, while
    // a rename among 5 leaves the items standing and is caught by the text comparison in the loop
    // below.
    if (List1->count() != model_.rowCount()) {
        List1->clear();
        for (int32_t r = 0; r < model_.rowCount(); ++r)
            List1->addItem(QString::fromStdString(model_.rowText(r)));
    }
    for (int32_t r = 0; r < model_.rowCount(); ++r) {
        QListWidgetItem* item = List1->item(r);
        const QString text = QString::fromStdString(model_.rowText(r));
        if (item->text() != text)
            item->setText(text);
        // Rows are set one by one and only where they differ. Several can be selected at once
        // because the list is in ExtendedSelection mode; a single-selection mode would drop the
        // earlier ones.
        if (item->isSelected() != model_.isRowSelected(r))
            item->setSelected(model_.isRowSelected(r));
    }
    // A negative current row means there is none, and the list then keeps its scroll position.
    if (model_.currentRow() >= 0)
        List1->scrollToItem(List1->item(model_.currentRow()));
    cmdLocateFixture->setThemeColour(model_.locateColour());
    cmdLocateFixture->setText(QString::fromStdString(model_.locateCaption()));
}

void FixtureListWindow::layOut()
{
    const int w = pixelsToTwips(width());
    const int h = pixelsToTwips(height());
    // In a small window the list keeps its last size, so the subtractions below cannot give a
    // negative one. At 4000 by 2000 twips the list becomes 3800 by 2000 - 200 - 375 = 1425, and
    // the button starts at 100 + 1425 + 60 = 1585 and ends at 1960, 40 above the bottom edge.
    int listW = pixelsToTwips(List1->width());
    int listH = pixelsToTwips(List1->height());
    if (h > 1000 && w > 600) {
        listW = w - 2 * kMarginTwips;
        listH = h - 2 * kMarginTwips - kButtonHeightTwips;
    }
    List1->setGeometry(twipsToPixels(kMarginTwips), twipsToPixels(kMarginTwips), twipsToPixels(listW),
                       twipsToPixels(listH));
    cmdLocateFixture->setGeometry(twipsToPixels(kMarginTwips),
                                  twipsToPixels(kMarginTwips + listH + kButtonGapTwips), twipsToPixels(listW),
                                  twipsToPixels(kButtonHeightTwips));
}

void FixtureListWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void FixtureListWindow::mousePressEvent(QMouseEvent* event)
{
    // Serves presses on the window's own surface; those on the list are consumed by eventFilter()
    // and do not arrive here, so one press raises the notice once.
    if (event->button() == Qt::RightButton) {
        groupsPopup.raise(event->globalPosition().toPoint());
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

bool FixtureListWindow::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // Qt delivers the second press of a quick pair as a double click, so without this case a fast
    // second right press would not raise the popup.
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton)
            groupsPopup.raise(mouse->globalPosition().toPoint());
        return true; // the list takes no selection from the mouse
    }
    // Moves and releases are swallowed as well, so no drag can select rows. Wheel events take the
    // default path, which leaves scrolling with the mouse working.
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

} // namespace brillor
