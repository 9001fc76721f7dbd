/*
 * Builds the scheduler window's widgets and keeps them in step with a SchedulerModel that it
 * refers to but does not own. Clicks, menu choices and keys go to the window model or the engine,
 * and refresh() then copies the model's state back into the widgets, the in-place editors
 * included. The model counts grid rows from 1 and the table widget from 0, so the two are
 * converted wherever they meet. The constructor has to run build() before refresh(), which uses
 * the widgets that build() creates.
 */
#include "ui/triggers/Scheduler.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>

namespace brillor {

namespace {
// A Windows colour number (0x00BBGGRR) as a style sheet colour.
QString css(int32_t colour)
{
    // The low byte is red and the third byte blue: 0x000080FF gives rgb(255,128,0). The top byte
    // is masked off.
    return QStringLiteral("rgb(%1,%2,%3)").arg(colour & 0xFF).arg((colour >> 8) & 0xFF).arg((colour >> 16) & 0xFF);
}

QLabel* clockLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: rgb(255,255,192); font: bold 9pt 'Arial';"));
    return label;
}

QLabel* caption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: white; font: bold 8pt 'Arial';"));
    return label;
}

QPushButton* transportButton(const QString& name, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setMinimumSize(53, 30);
    return b;
}
} // namespace

// The model is held by reference and used by every later click, so it must outlive the window.
Scheduler::Scheduler(SchedulerModel& model, QWidget* parent) : QWidget(parent), model_(model)
{
    setObjectName(QStringLiteral("Scheduler"));
    setWindowTitle(QStringLiteral("Scheduler"));
    build();
    refresh();
}

void Scheduler::build()
{
    setAutoFillBackground(true);
    // The selector names this one object, so the black background does not cascade to the child
    // widgets; it matches only because the constructor has set the object name.
    setStyleSheet(QStringLiteral("QWidget#Scheduler { background: black; }"));
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(8, 3, 8, 8);

    auto* left = new QVBoxLayout;
    auto* statusRow = new QHBoxLayout;
    auto* statusCaption = new QLabel(QStringLiteral("Status:"), this);
    statusCaption->setStyleSheet(QStringLiteral("color: grey; font: bold 8pt 'Arial';"));
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("status"));
    status_->setStyleSheet(QStringLiteral("color: rgb(255,255,192); font: bold 8pt 'Arial';"));
    statusRow->addWidget(statusCaption);
    statusRow->addWidget(status_, 1);
    left->addLayout(statusRow);

    // Starts with no rows; rebuildRows() sets their number from the model.
    grid_ = new QTableWidget(0, kScheduleColumns, this);
    grid_->setObjectName(QStringLiteral("ScheduleGrid"));
    QStringList headers;
    for (const char* h : scheduleHeaders())
        headers << QString::fromUtf8(h);
    grid_->setHorizontalHeaderLabels(headers);
    // The table's own cell editors stay shut: editing goes through combo_ and time_, which are
    // laid over the cells.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->setDefaultSectionSize(20);
    grid_->setAcceptDrops(true);
    grid_->viewport()->setAcceptDrops(true);
    // In a scroll area the drag, drop and context menu events arrive at the viewport, not at the
    // table, so that is where eventFilter() has to listen.
    grid_->viewport()->installEventFilter(this);
    grid_->setContextMenuPolicy(Qt::DefaultContextMenu);
    left->addWidget(grid_, 1);
    outer->addLayout(left, 1);
    // The first table row, 0, is passed on as 1; columns count from 0 on both sides.
    connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int col) { clickCell(row + 1, col); });

    // Both editors are children of the viewport, so a cell's rectangle can be used as their
    // geometry without conversion, and they are clipped at the grid's edge.
    combo_ = new QComboBox(grid_->viewport());
    combo_->setObjectName(QStringLiteral("Combo1"));
    combo_->setFont(QFont(QStringLiteral("Arial"), 8));
    combo_->hide();
    // activated comes only from the operator's choice, also when the same entry is picked again,
    // and not from the filling in placeEditors().
    connect(combo_, &QComboBox::activated, this, [this](int index) {
        model_.window.listChosen(combo_->itemText(index).toStdString());
        afterCommand();
    });
    time_ = new QLineEdit(grid_->viewport());
    time_->setObjectName(QStringLiteral("DTPicker1"));
    // The mask fixes the separators and lets only digits in, but any digit, so 99:99:99.99 can be
    // typed as well as 01:02:03.45.
    time_->setInputMask(QStringLiteral("99:99:99.99"));
    time_->hide();
    time_->installEventFilter(this);
    // textEdited is sent for typing but not for setText(), so a text that refresh() puts in does
    // not come back to the model as an edit.
    connect(time_, &QLineEdit::textEdited, this, [this](const QString& text) {
        model_.window.timeEdited(text.toStdString());
        refresh();
    });

    // The panel: clocks and transport.
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("frmButtons"));
    panel->setStyleSheet(QStringLiteral("QFrame#frmButtons { background: rgb(64,64,64); }"));
    // With the panel's width fixed and the left side stretched, resizing the window widens or
    // narrows only the grid's side.
    panel->setFixedWidth(240);
    auto* p = new QGridLayout(panel);
    exit_ = new QPushButton(QStringLiteral("Exit"), panel);
    exit_->setObjectName(QStringLiteral("cmdFIle"));
    exit_->setFont(QFont(QStringLiteral("Arial"), 8, QFont::Bold));
    p->addWidget(exit_, 0, 0, 1, 3);
    p->addWidget(caption(QStringLiteral("System Day:"), panel), 1, 0);
    day_ = clockLabel(QStringLiteral("Monday"), panel);
    day_->setToolTip(QStringLiteral(
        "1 = Sunday, 2 = Monday, 3 = Tuesday, 4 = Wednesday,5 = Thursday, 6 = Friday, 7 = Saturday"));
    p->addWidget(day_, 1, 1, 1, 2);
    p->addWidget(caption(QStringLiteral("System Time:"), panel), 2, 0);
    system_ = clockLabel(QStringLiteral("24:59:59.99"), panel);
    p->addWidget(system_, 2, 1, 1, 2);
    relativeCaption_ = caption(QStringLiteral("Relative Time:"), panel);
    p->addWidget(relativeCaption_, 3, 0);
    relative_ = clockLabel(QStringLiteral("00:00:00.00"), panel);
    relative_->setObjectName(QStringLiteral("relativeTime"));
    p->addWidget(relative_, 3, 1, 1, 2);
    p->addWidget(caption(QStringLiteral("Media Time:"), panel), 4, 0);
    media_ = clockLabel(QStringLiteral("00:00"), panel);
    mediaHundredths_ = clockLabel(QStringLiteral(".00"), panel);
    p->addWidget(media_, 4, 1);
    p->addWidget(mediaHundredths_, 4, 2);
    timeFormat_ = clockLabel(QStringLiteral("SMPTE 30(Drop-Frame)"), panel);
    timeFormat_->setObjectName(QStringLiteral("lblTimeFormat"));
    timeFormat_->hide();
    p->addWidget(timeFormat_, 5, 0, 1, 3);
    start_ = transportButton(QStringLiteral("Start"), QStringLiteral("\u25B6"), panel);
    stop_ = transportButton(QStringLiteral("Stop"), QStringLiteral("\u25A0"), panel);
    pause_ = transportButton(QStringLiteral("Pause_button"), QStringLiteral("\u2016"), panel);
    start_->setToolTip(QStringLiteral("Start"));
    stop_->setToolTip(QStringLiteral("Stop"));
    pause_->setToolTip(QStringLiteral("Pause"));
    p->addWidget(start_, 6, 0);
    p->addWidget(stop_, 6, 1);
    p->addWidget(pause_, 6, 2);
    stepPrevious_ = transportButton(QStringLiteral("StepPrevious"), QStringLiteral("\u25C0\u25C0"), panel);
    record_ = transportButton(QStringLiteral("cmdRealTimeRecord"), QStringLiteral("\u25CF"), panel);
    stepForward_ = transportButton(QStringLiteral("StepFoward"), QStringLiteral("\u25B6\u25B6"), panel);
    p->addWidget(stepPrevious_, 7, 0);
    p->addWidget(record_, 7, 1);
    p->addWidget(stepForward_, 7, 2);
    auto* manualGo = new QLabel(QStringLiteral("Manual GO"), panel);
    manualGo->setObjectName(QStringLiteral("lblManualTrigger"));
    manualGo->setStyleSheet(QStringLiteral("color: white; font: 6pt 'Arial';"));
    manualGo->setAlignment(Qt::AlignCenter);
    p->addWidget(manualGo, 8, 1);
    timeline_ = new QPushButton(QStringLiteral("timelIne"), panel);
    timeline_->setObjectName(QStringLiteral("cmdOpenTimeLine"));
    timeline_->setFont(QFont(QStringLiteral("Arial"), 8, QFont::Bold));
    timeline_->setToolTip(QStringLiteral("Show a schedule file along time"));
    p->addWidget(timeline_, 9, 0, 1, 3);
    // The empty row 10 takes the spare height and keeps the rows above it together at the top.
    p->setRowStretch(10, 1);
    outer->addWidget(panel);

    connect(start_, &QPushButton::clicked, this, [this] {
        model_.engine.start(model_.now());
        afterCommand();
    });
    connect(stop_, &QPushButton::clicked, this, [this] {
        model_.engine.stop(model_.now());
        afterCommand();
    });
    connect(pause_, &QPushButton::clicked, this, [this] {
        model_.engine.pauseSchedule();
        afterCommand();
    });
    // Both step buttons make the same engine call and differ only in the step, -1 here and 1 for
    // forward.
    connect(stepPrevious_, &QPushButton::clicked, this, [this] {
        model_.engine.callTheTrigger(true, -1, model_.now());
        afterCommand();
    });
    connect(stepForward_, &QPushButton::clicked, this, [this] {
        model_.engine.callTheTrigger(true, 1, model_.now());
        afterCommand();
    });
    connect(timeline_, &QPushButton::clicked, this, [this] {
        onOpenTimeLine.raise();
    });
    connect(record_, &QPushButton::clicked, this, [this] {
        model_.window.toggleRecord(model_.now());
        afterCommand();
    });

    fileMenu_ = new QMenu(QStringLiteral("File"), this);
    fileMenu_->setObjectName(QStringLiteral("FileClick"));
    QAction* open = fileMenu_->addAction(QStringLiteral("Open Schedule"), this, [this] {
        model_.window.openSchedule();
        afterCommand();
    });
    open->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
    QAction* save = fileMenu_->addAction(QStringLiteral("Save Schedule"), this, [this] {
        model_.window.saveSchedule();
        afterCommand();
    });
    save->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    // Only raises the notice; the window is not closed here, that is left to whoever listens.
    QAction* exitAction = fileMenu_->addAction(QStringLiteral("Exit Scheduler"), this, [this] {
        onExit.raise();
    });
    exitAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+X")));
    // The File menu's shortcuts work while the window has the focus, its menu shut.
    for (QAction* a : {open, save, exitAction}) {
        // With this context a shortcut fires only while the focus is in a widget that holds the
        // action or in one of its children. That is why the actions are added to the window too,
        // and not just to the menu.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
    }
    midiMenu_ = fileMenu_->addMenu(QStringLiteral("Midi TimeCode Enabled"));
    // The submenu must exist by now, as the call clears and fills it. With no devices it gets the
    // entries the window model gives for an empty list, and they do nothing when chosen.
    setMidiDevices({});
    connect(exit_, &QPushButton::clicked, this, [this] { fileMenu_->popup(QCursor::pos()); });

    editMenu_ = new QMenu(QStringLiteral("Edit"), this);
    editMenu_->setObjectName(QStringLiteral("Editscheduler"));
    editMenu_->addAction(QStringLiteral("Insert Event"), this, [this] {
        model_.window.insertEvent();
        afterCommand();
    })->setShortcut(QKeySequence(QStringLiteral("Ctrl+I")));
    editMenu_->addAction(QStringLiteral("Add Event"), this, [this] {
        model_.window.addEvent();
        afterCommand();
    })->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
    editMenu_->addAction(QStringLiteral("Remove Event"), this, [this] {
        model_.window.removeEvent();
        afterCommand();
    })->setShortcut(QKeySequence(Qt::Key_Delete));
    editMenu_->addAction(QStringLiteral("Clear Scheduler"), this, [this] {
        model_.window.clearScheduler();
        afterCommand();
    });
    // The shortcuts work while the grid has the focus.
    for (QAction* a : fileMenu_->actions())
        if (!a->menu())
            grid_->addAction(a);
    for (QAction* a : editMenu_->actions())
        grid_->addAction(a);
    // Has to follow the two loops above, since it walks the actions they have added. The Edit
    // shortcuts thus reach no further than the grid and its children.
    for (QAction* a : grid_->actions())
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
}

// Can be called again at any time: the old entries are cleared first, and their connections go
// with them. An entry's position in the menu is taken as its device number.
void Scheduler::setMidiDevices(const std::vector<std::string>& names)
{
    midiMenu_->clear();
    const std::vector<std::string> items = model_.window.midiDeviceMenu(names);
    for (std::size_t k = 0; k < items.size(); ++k) {
        QAction* item = midiMenu_->addAction(QString::fromStdString(items[k]));
        item->setObjectName(QStringLiteral("midiDeviceList"));
        if (names.empty())
            continue;
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, [this, k](bool) {
            const auto device = static_cast<int32_t>(k);
            // Worked out before the input is turned off, because that changes the answer. With
            // device 1 running, choosing entry 1 gives false and the input just stops; choosing
            // entry 0 gives true, so device 1 is stopped and device 0 started.
            const bool on = !(model_.engine.timeCodeOn() && model_.engine.timeCodeDevice == device);
            if (model_.engine.timeCodeOn())
                model_.engine.setTimeCodeInput(false);
            if (on)
                model_.engine.setTimeCodeInput(true, device);
            afterCommand();
        });
    }
}

void Scheduler::clickCell(int32_t row, int32_t col)
{
    model_.window.cellClicked(row, col, model_.now());
    // Must come before the lines below: it places and shows the editor the model has opened, and
    // only then can the list drop down or the field take the focus.
    afterCommand();
    if (model_.window.editor == SchedulerWindowModel::Editor::List) {
        combo_->showPopup();
    } else if (model_.window.editor == SchedulerWindowModel::Editor::Time) {
        time_->setFocus();
        // setText() leaves the cursor at the end; from position 0 the operator can type the time
        // from its first digit.
        time_->setCursorPosition(0);
    }
}

// A drop with only remote URLs arrives as an empty list and is still passed on.
void Scheduler::dropFiles(const std::vector<std::filesystem::path>& files)
{
    model_.window.filesDropped(files);
    afterCommand();
}

void Scheduler::afterCommand() { refresh(); }

// Brings the table to the model's rows, reusing the items already there and writing only the texts
// that differ. Afterwards every cell has an item, which placeEditors() relies on.
void Scheduler::rebuildRows()
{
    const ScheduleGridModel& g = model_.grid;
    const QSignalBlocker block(grid_);
    // Growing adds rows without items, hence the null check below; shrinking deletes the items of
    // the rows cut off.
    grid_->setRowCount(g.rowCount());
    for (int32_t r = 1; r <= g.rowCount(); ++r)
        for (int32_t c = 0; c < kScheduleColumns; ++c) {
            const QString text = QString::fromStdString(g.cell(r, c));
            QTableWidgetItem* item = grid_->item(r - 1, c);
            if (!item)
                grid_->setItem(r - 1, c, new QTableWidgetItem(text));
            else if (item->text() != text)
                item->setText(text);
        }
    // Stored once the rows are done, so refresh() skips this work until the revision changes
    // again.
    shownRevision_ = g.revision();
}

// Shows the editor the window model asks for over its cell and hides the other. The model holds a
// single editor value, so the two are not shown together; without a valid cell both are hidden.
void Scheduler::placeEditors()
{
    const SchedulerWindowModel& w = model_.window;
    const int row = w.editRow - 1;
    // An editRow of 0 becomes -1 and, like a row past the end, gives an empty QRect, which
    // isValid() rejects below.
    const QRect cell = row >= 0 && row < grid_->rowCount()
                           ? grid_->visualItemRect(grid_->item(row, w.editCol))
                           : QRect();
    const std::pair<int32_t, int32_t> at{w.editRow, w.editCol};
    if (w.editor == SchedulerWindowModel::Editor::List && cell.isValid()) {
        QStringList entries;
        for (const std::string& e : w.listEntries)
            entries << QString::fromStdString(e);
        // isHidden() looks only at the editor's own hidden state, so a window that is itself not
        // shown does not make an open editor count as just opening.
        if (combo_->isHidden() || listCell_ != at || listShown_ != entries) {
            const QSignalBlocker block(combo_);
            combo_->clear();
            combo_->addItems(entries);
            // If listText is not among the entries, the combo stays on the first one, which
            // addItems() has selected.
            combo_->setCurrentText(QString::fromStdString(w.listText));
            listCell_ = at;
            listShown_ = entries;
        }
        // Set at every refresh, so an open editor follows its cell when the grid scrolls or the
        // columns change width.
        combo_->setGeometry(cell);
        combo_->show();
    } else {
        combo_->hide();
    }
    if (w.editor == SchedulerWindowModel::Editor::Time && cell.isValid()) {
        // Setting the text puts the cursor at its end: only an opening editor or a time the
        // model set itself (Delete) replaces what is being typed.
        const QString text = QString::fromStdString(w.timeText);
        // Say the model last gave 00:00:01.00 and the operator has typed 00:00:02.00. Whether the
        // model still holds the first or has taken over the second, the text matches one side and
        // the field is left alone; if the model now gives 00:00:05.00, it matches neither and is
        // put in.
        if (time_->isHidden() || timeCell_ != at || (text != timeShown_ && text != time_->text())) {
            const QSignalBlocker block(time_);
            time_->setText(text);
        }
        // Noted on every pass, also when the field was left alone, so that the next pass compares
        // with the model's latest text.
        timeCell_ = at;
        timeShown_ = text;
        time_->setGeometry(cell);
        time_->show();
    } else {
        time_->hide();
    }
}

// Runs after commands and at each display tick, so it has to be cheap when nothing has changed.
// The rows come first, because the selection and the editors need them in place.
void Scheduler::refresh()
{
    const SchedulerEngine& e = model_.engine;
    if (shownRevision_ != model_.grid.revision())
        rebuildRows();
    grid_->setEnabled(model_.grid.enabled);
    grid_->setToolTip(QString::fromStdString(model_.window.gridToolTip));
    const int32_t sel = model_.grid.rowSel;
    // A rowSel of 0 or past the last row leaves the selection as it is; a rowSel of 3 selects
    // table row 2, unless that row is already current.
    if (sel >= 1 && sel <= grid_->rowCount() && grid_->currentRow() != sel - 1) {
        const QSignalBlocker block(grid_);
        grid_->selectRow(sel - 1);
    }
    placeEditors();
    // Compares first, so that the frequent ticks do not set a label's text again when it is the
    // same.
    const auto set = [](QLabel* label, const std::string& text) {
        const QString t = QString::fromStdString(text);
        if (label->text() != t)
            label->setText(t);
    };
    set(status_, e.status);
    set(relative_, e.relativeText);
    set(relativeCaption_, e.relativeCaption);
    if (relativeCaption_->toolTip() != QString::fromStdString(e.relativeToolTip))
        relativeCaption_->setToolTip(QString::fromStdString(e.relativeToolTip));
    set(media_, e.mediaLabel);
    set(mediaHundredths_, e.mediaHundredthsLabel);
    // An empty text from the engine leaves the label alone, so the texts given in build() stay
    // until there is a time or a day to show.
    if (!e.systemTimeText.empty())
        set(system_, e.systemTimeText);
    if (!e.dayText.empty())
        set(day_, e.dayText);
    timeFormat_->setVisible(e.timeFormatShown);
    set(timeFormat_, e.timeFormatText);
    start_->setStyleSheet(QStringLiteral("background: %1; color: white;").arg(css(e.startColour)));
    stop_->setStyleSheet(QStringLiteral("background: %1; color: white;").arg(css(e.stopColour)));
    pause_->setStyleSheet(QStringLiteral("background: %1; color: white;").arg(css(e.pauseColour)));
    // This button's two looks are chosen here from myRecordMode, while the three above take their
    // colours from the engine.
    record_->setStyleSheet(e.myRecordMode ? QStringLiteral("background: rgb(255,0,0); color: white;")
                                          : QStringLiteral("background: rgb(64,0,0); color: rgb(255,128,128);"));
}

void Scheduler::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitColumns();
}

// The columns keep their shares of the grid's width.
void Scheduler::fitColumns()
{
    // The viewport's width leaves out the row header and the scroll bar. A share is a fraction of
    // it: 0.125 of 800 pixels gives 100. Each column is rounded by itself, so the sum can miss the
    // width by a few pixels.
    const int width = grid_->viewport()->width();
    for (int c = 0; c < kScheduleColumns; ++c)
        grid_->setColumnWidth(c, static_cast<int>(std::lround(width * scheduleColumnShares()[static_cast<std::size_t>(c)])));
}

// Sees the events of the viewport and the time field before they do. Returning true keeps an event
// from the widget; whatever is not handled here goes on to it.
bool Scheduler::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid_->viewport()) {
        // The viewport can change width while the window does not, as when a vertical scroll bar
        // appears.
        if (event->type() == QEvent::Resize)
            fitColumns();
        // Drag moves are accepted as well as the entry, or the table's own handling could refuse
        // the drop. Both event classes derive from QDropEvent, so one cast serves; a drag without
        // URLs is left to the table.
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            auto* drag = static_cast<QDropEvent*>(event);
            if (drag->mimeData()->hasUrls()) {
                drag->acceptProposedAction();
                return true;
            }
        } else if (event->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            std::vector<std::filesystem::path> files;
            for (const QUrl& url : drop->mimeData()->urls())
                if (url.isLocalFile())
                    files.emplace_back(url.toLocalFile().toStdString());
            dropFiles(files);
            drop->acceptProposedAction();
            return true;
        } else if (event->type() == QEvent::ContextMenu) {
            editMenu_->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
    } else if (watched == time_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Hands the text over once more, so that timeEnter() works on exactly what the field
            // shows.
            model_.window.timeEdited(time_->text().toStdString());
            model_.window.timeEnter();
            afterCommand();
            return true;
        }
        // Returning true also stops the line edit from deleting a character of its own.
        if (key == Qt::Key_Delete) {
            model_.window.timeDelete();
            afterCommand();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace brillor
