/*
 * Shows the model's cells in a table and passes keys, clicks and the clear command back to it.
 * Input reaches the window through an event filter, which queues the work so that it runs after
 * the table has dealt with the event; the handler then copies the table's row into the model
 * before asking it to act. paintGrid() is the one path from model to screen and can be repeated
 * freely. Closing settles the model's changes first, then stores the window position.
 */
#include "ui/palettes/frmShowPresetData.h"

#include "engine/core/Prompter.h"
#include "ui/core/FormPosition.h"
#include "ui/core/Twips.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTableWidget>
#include <QVBoxLayout>

namespace brillor {

namespace {
// Red sits in the lowest byte and blue in the third: 0x0080FF gives red 255, green 128, blue 0.
QColor fromColourNumber(int32_t c) { return QColor(c & 255, (c >> 8) & 255, (c >> 16) & 255); }
} // namespace

frmShowPresetData::frmShowPresetData(PresetDataModel& model, Prompter& prompter, std::filesystem::path placementStore,
                                     QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      model_(model), prompter_(prompter), placementStore_(std::move(placementStore))
{
    setObjectName(QStringLiteral("frmShowPresetData"));
    setWindowTitle(QString::fromLatin1(kDesignCaption));
    // The window deletes itself once a close is accepted, so it must be created with new, and
    // pointers to it are dead after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(64, 64, 64));
    setPalette(pal);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    menuBar_ = new QMenuBar(this);
    menuBar_->addAction(QStringLiteral("Clear Event Data for Current Step"))->setObjectName("clkClearDataStep");
    menuBar_->addAction(QString())->setObjectName("theSPacer");
    QAction* clearAll = menuBar_->addAction(QStringLiteral("Clear Event Data for All Steps"));
    clearAll->setObjectName("clkClearEventDataAll");
    connect(clearAll, &QAction::triggered, this, [this] { clkClearEventDataAll_Click(); });
    layout->setMenuBar(menuBar_);

    msfgShowStepProperties_ = new QTableWidget(1, PresetDataModel::kColumns, this);
    msfgShowStepProperties_->setObjectName(QStringLiteral("msfgShowStepProperties"));
    msfgShowStepProperties_->horizontalHeader()->hide();
    msfgShowStepProperties_->verticalHeader()->hide();
    msfgShowStepProperties_->verticalHeader()->setDefaultSectionSize(18);
    msfgShowStepProperties_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    msfgShowStepProperties_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Keys arrive at the table itself but mouse events at its viewport, so both need the filter.
    msfgShowStepProperties_->installEventFilter(this);
    msfgShowStepProperties_->viewport()->installEventFilter(this);
    layout->addWidget(msfgShowStepProperties_);
    resize(twipsToPixels(6180), twipsToPixels(1470));
}

frmShowPresetData::~frmShowPresetData()
{
}

bool frmShowPresetData::updateGridData(bool loadFromSequence)
{
    // The grid is redrawn whether or not the model reports that it was filled; the result is only
    // handed on to the caller.
    const bool filled = model_.updateGridData(loadFromSequence);
    paintGrid();
    return filled;
}

void frmShowPresetData::paintGrid()
{
    // Changing the table can send out signals while the rows are half written; the flag makes a
    // nested call return at once.
    if (painting_)
        return;
    painting_ = true;
    setWindowTitle(QString::fromStdString(model_.caption()));
    QTableWidget& g = *msfgShowStepProperties_;
    const auto& rows = model_.grid();
    g.setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        for (int c = 0; c < PresetDataModel::kColumns; ++c) {
            const PresetDataModel::Cell& cell = rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            // Items are created once and reused on later paints; the table owns them, and
            // setRowCount() deletes those of rows that fall away.
            QTableWidgetItem* item = g.item(r, c);
            if (!item) {
                item = new QTableWidgetItem;
                g.setItem(r, c, item);
            }
            const QString text = QString::fromStdString(cell.text);
            if (item->text() != text)
                item->setText(text);
            if (r == 0 || c == 0) {
                item->setBackground(QColor(192, 192, 192));
                item->setForeground(Qt::black);
            } else if (cell.colour) {
                // Text and background get the same colour, so the cell looks like a plain swatch
                // although its text is still there.
                item->setBackground(fromColourNumber(*cell.colour));
                item->setForeground(fromColourNumber(*cell.colour));
            } else {
                item->setBackground(Qt::white);
                item->setForeground(Qt::black);
            }
        }
    }
    // A width of 0 or less leaves the column as it is.
    for (int c = 0; c < PresetDataModel::kColumns; ++c)
        if (const int32_t w = model_.columnWidths[static_cast<std::size_t>(c)]; w > 0)
            g.setColumnWidth(c, twipsToPixels(w));
    // Row 0 is the heading, so it is never made current from here; a row beyond the end is skipped
    // too.
    if (model_.currentRow > 0 && model_.currentRow < g.rowCount())
        g.setCurrentCell(model_.currentRow, model_.currentColumn);
    painting_ = false;
}

void frmShowPresetData::keyInGrid(int key)
{
    model_.currentRow = msfgShowStepProperties_->currentRow();
    if (key == Qt::Key_Delete) {
        // A refused delete shows the model's message and leaves the grid undrawn; an empty string
        // means it went through.
        const std::string error = model_.deleteCurrent();
        if (!error.empty()) {
            prompter_.message(error);
            return;
        }
    } else {
        model_.keyPressed();
    }
    paintGrid();
}

void frmShowPresetData::clickInGrid(int row)
{
    // The row must be stored first, since stepClicked() takes no argument.
    model_.currentRow = row;
    model_.stepClicked();
}

void frmShowPresetData::clkClearEventDataAll_Click()
{
    model_.clearAll();
    paintGrid();
}

bool frmShowPresetData::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == msfgShowStepProperties_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool consumed = key->key() == Qt::Key_Delete;
        // Queued so that an arrow key has already moved the table's current row when keyInGrid()
        // reads it. Delete is the one key kept from the table. With this as the context object, a
        // call still waiting is dropped if the window is destroyed.
        QMetaObject::invokeMethod(this, [this, k = key->key()] { keyInGrid(k); }, Qt::QueuedConnection);
        return consumed;
    }
    if (watched == msfgShowStepProperties_->viewport() && event->type() == QEvent::MouseButtonRelease) {
        // The row is read inside the queued call, after the table has handled the release.
        QMetaObject::invokeMethod(
            this, [this] { clickInGrid(msfgShowStepProperties_->currentRow()); }, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

void frmShowPresetData::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    paintGrid();
}

void frmShowPresetData::resizeEvent(QResizeEvent* event) { QWidget::resizeEvent(event); }

void frmShowPresetData::closeEvent(QCloseEvent* event)
{
    // Without a question, save stays false. close() runs in either case, and an error from it is
    // shown but does not keep the window open.
    bool save = false;
    if (model_.asksToSave())
        save = prompter_.message(PresetDataModel::kSaveQuestion, MessageButtons::YesNo, MessageIcon::Question) ==
               MessageAnswer::Yes;
    const std::string error = model_.close(save);
    if (!error.empty())
        prompter_.message(error);
    // A window standing at exactly this position does not have its placement stored.
    if (!(pos().x() == twipsToPixels(45000) && pos().y() == twipsToPixels(45000)))
        saveRestoreFormPosition(*this, QStringLiteral("SET"), {}, placementStore_);
    QWidget::closeEvent(event);
}

} // namespace brillor
