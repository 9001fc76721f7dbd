/*
 * Lets the operator pick the USB interfaces that serve as DMX inputs and edit the table of event
 * rows used with them. The button starts a session and a timer; each tick advances the session and
 * hands it the current selection and rows. Cells are not edited in place: clickCell lays one of
 * two shared controls, a combo box or a line edit, over the current cell, and their handlers write
 * back to it. Edits mark the rows stale, so a tick copies the table again only after a change.
 */
#include "ui/output/frmDmxInput.h"
#include "ui/core/Twips.h"

#include "engine/core/BinaryIo.h"
#include "engine/core/Prompter.h"
#include "engine/core/SaveTarget.h"
#include "engine/core/VbNumbers.h"
#include "engine/output/ClsMarlokDongle.h"
#include "engine/output/DmxDongleCollection.h"
#include "engine/playback/SequenceFile.h"
#include "engine/show/ShowState.h"
#include "ui/show/WindowsColour.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace brillor {

namespace {
constexpr int32_t kBackColour = 0x00404040;
constexpr int32_t kListColour = 0x00808080;
constexpr int32_t kIdleColour = 0x00E0E0E0;
// Windows colour numbers keep red in the lowest byte, so 0x000000FF is pure red.
constexpr int32_t kRunningColour = 0x000000FF;
constexpr int kShortcutSlots = 511;
constexpr double kLastSlot = 512;

// These captions double as the stored type of a row: clickCell and chooserChosen compare cell text
// with them, and rows() passes them on to the session and the saved profile. Rewording one stops
// it matching rows in profiles saved earlier.
const QString kPatch = QStringLiteral("Patch 1 To 1");
const QString kSequenceShortcut = QStringLiteral("Sequence Shortcut");
const QStringList kEventTypes{kPatch, kSequenceShortcut, QStringLiteral("Start Media File"),
                              QStringLiteral("Submaster"), QStringLiteral("Sub & Bump Go")};

QString q(const std::string& s) { return QString::fromStdString(s); }

void colourButton(QPushButton* button, int32_t colour)
{
    button->setStyleSheet(QStringLiteral("background-color: %1; color: black;")
                              .arg(fromWindowsColour(colour).name()));
    // Keeps the plain colour number readable from the button, since the style sheet holds it only
    // as text.
    button->setProperty("backColour", colour);
}
} // namespace

// The services parameter has been moved from by the time the session is made, so the session is
// built from the member services_, which must stay declared ahead of session_.
frmDmxInput::frmDmxInput(DmxInputWindowServices services, QWidget* parent)
    : QWidget(parent), services_(std::move(services)),
      session_(std::make_unique<DmxInputSession>(services_.dongles))
{
    setObjectName(QStringLiteral("frmDmxInput"));
    setWindowTitle(QStringLiteral("Dmx Input"));
    resize(twipsToPixels(9045), twipsToPixels(4485));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, fromWindowsColour(kBackColour));
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);
    clock_.start();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 6);
    auto* bar = new QMenuBar(this);
    layout->setMenuBar(bar);

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("lstDmxDevices"));
    list_->setSelectionMode(QAbstractItemView::MultiSelection);
    list_->setStyleSheet(QStringLiteral("background-color: %1; font: bold 8.25pt Arial;")
                             .arg(fromWindowsColour(kListColour).name()));
    list_->setMaximumHeight(twipsToPixels(1100));
    layout->addWidget(list_);

    auto* row = new QHBoxLayout;
    activate_ = new QPushButton(QStringLiteral("Start DMX Input"), this);
    activate_->setObjectName(QStringLiteral("cmdActivate"));
    colourButton(activate_, kIdleColour);
    connect(activate_, &QPushButton::clicked, this, &frmDmxInput::cmdActivate);
    row->addWidget(activate_);
    instructions_ = new QLabel(
        QStringLiteral("Select the interface(s) To use as input devices above and press the start DMX input button."),
        this);
    instructions_->setObjectName(QStringLiteral("lblInstuctions"));
    instructions_->setWordWrap(true);
    row->addWidget(instructions_, 1);
    layout->addLayout(row);

    grid_ = new QTableWidget(1, kColumns, this);
    grid_->setObjectName(QStringLiteral("flxgrdScheduleGrid"));
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->setDefaultSectionSize(20);
    grid_->verticalHeader()->hide(); // the five columns fill the window
    layout->addWidget(grid_, 1);
    // Gives the first row real items; setCell and cell() also cope with cells that have none.
    for (int c = 0; c < kColumns; ++c)
        grid_->setItem(0, c, new QTableWidgetItem);
    connect(grid_, &QTableWidget::cellClicked, this, &frmDmxInput::clickCell);
    // Covers changes of item text. Adding or removing whole rows sets the flag separately in the
    // handlers that do it.
    connect(grid_, &QTableWidget::itemChanged, this, [this] { rowsStale_ = true; });

    // Both editors are children of the viewport, so the rectangles from visualRect, which are in
    // viewport coordinates, can be used for them unchanged.
    combo_ = new QComboBox(grid_->viewport());
    combo_->setObjectName(QStringLiteral("Combo1"));
    combo_->hide();
    connect(combo_, &QComboBox::textActivated, this, &frmDmxInput::chooserChosen);
    text_ = new QLineEdit(grid_->viewport());
    text_->setObjectName(QStringLiteral("Text1"));
    text_->hide();
    connect(text_, &QLineEdit::textEdited, this, &frmDmxInput::editorChanged);
    connect(text_, &QLineEdit::returnPressed, this, &frmDmxInput::editorEnter);

    buildMenus(bar);

    // Only set up here; cmdActivate starts it and stopInput stops it. The precise type avoids the
    // few per cent of drift that Qt's default coarse timers allow.
    timer_ = new QTimer(this);
    timer_->setTimerType(Qt::PreciseTimer);
    timer_->setInterval(kTickMs);
    connect(timer_, &QTimer::timeout, this, &frmDmxInput::tmrDmxInputTick);

    // The window's load.
    listInputInterfaces();
    setGridTitles(false);
    // An empty list triggers one scan for interfaces and a second filling. If that finds nothing,
    // the list stays empty and the window still opens.
    if (list_->count() == 0 && services_.dongles) {
        services_.dongles->scanInterfaces();
        listInputInterfaces();
    }
}

frmDmxInput::~frmDmxInput()
{
    // The timer is a child widget's object and is deleted only in the QWidget destructor, after
    // the members are gone. Stopping it first means no tick can reach the session once it is
    // reset.
    timer_->stop();
    // The session returns the interfaces it switched to the frame output.
    session_.reset();
}

void frmDmxInput::buildMenus(QMenuBar* bar)
{
    // Serves the actions whose handler is a frmDmxInput method without arguments. Open needs a
    // file name and Close is a QWidget slot, so those two are connected by hand.
    auto add = [this](QMenu* menu, const QString& caption, const char* name, const QKeySequence& key,
                      void (frmDmxInput::*slot)()) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty()) {
            a->setShortcut(key);
            a->setShortcutContext(Qt::WindowShortcut);
        }
        connect(a, &QAction::triggered, this, slot);
    };
    QMenu* file = bar->addMenu(QStringLiteral("File"));
    QAction* open = file->addAction(QStringLiteral("Open Dmx Input Profile"));
    open->setObjectName(QStringLiteral("clkOpenDmxInputProfile"));
    // The empty name makes loadDmxInputProfile ask for a file.
    connect(open, &QAction::triggered, this, [this] { loadDmxInputProfile({}); });
    add(file, QStringLiteral("Save Dmx Input Profile"), "clkSaveDmxInputProfile", {},
        &frmDmxInput::clkSaveDmxInputProfile);
    QAction* close = file->addAction(QStringLiteral("Close DMX input"));
    close->setObjectName(QStringLiteral("clkCloseMe"));
    connect(close, &QAction::triggered, this, &QWidget::close);
    QMenu* edit = bar->addMenu(QStringLiteral("Edit"));
    add(edit, QStringLiteral("Insert Event"), "clkInsertEvent", QKeySequence(Qt::CTRL | Qt::Key_I),
        &frmDmxInput::clkInsertEvent);
    add(edit, QStringLiteral("Add Event"), "clkAddEvent", QKeySequence(Qt::CTRL | Qt::Key_A),
        &frmDmxInput::clkAddEvent);
    add(edit, QStringLiteral("Remove Event"), "clkRemoveEvent", QKeySequence(Qt::Key_Delete),
        &frmDmxInput::clkRemoveEvent);
    add(edit, QStringLiteral("Clear All"), "clkClearAll", {}, &frmDmxInput::clkClearAll);
}

void frmDmxInput::listInputInterfaces()
{
    list_->clear();
    DmxDongleCollection* dongles = services_.dongles;
    if (!dongles)
        return;
    // List row k stands for interface k of the collection. selectedPositions, cmdActivate and
    // stopInput rely on that match, so the entries must be neither sorted nor filtered.
    for (int32_t k = 0; k < dongles->count(); ++k)
        list_->addItem(q(DmxInputSession::entryText(dongles->at(k), DmxInputSession::EntryMode::Listed)));
}

// Returns the selected rows as 0-based positions in ascending order, or an empty vector when
// nothing is selected.
std::vector<int32_t> frmDmxInput::selectedPositions() const
{
    std::vector<int32_t> positions;
    for (int k = 0; k < list_->count(); ++k)
        if (list_->item(k)->isSelected())
            positions.push_back(k);
    return positions;
}

// Works as a toggle on inputOn_. Without a dongle collection the list is empty, so the loop that
// uses services_.dongles has nothing to run over. An empty selection still turns the window to its
// running state, with the timer going.
void frmDmxInput::cmdActivate()
{
    if (!inputOn_) {
        const std::vector<int32_t> positions = selectedPositions();
        session_->start(positions, nowMs());
        for (int32_t k : positions)
            list_->item(k)->setText(
                q(DmxInputSession::entryText(services_.dongles->at(k), DmxInputSession::EntryMode::Input)));
        timer_->start();
        colourButton(activate_, kRunningColour);
        inputOn_ = true;
        return;
    }
    stopInput();
}

void frmDmxInput::stopInput()
{
    // Copied before stop(), so the relabelling below does not depend on what the session keeps
    // afterwards. The bounds check in the loop matters because item() returns null for a row the
    // list does not have.
    const std::vector<int32_t> switched = session_->switchedPositions();
    session_->stop();
    for (int32_t k : switched)
        if (k < list_->count())
            list_->item(k)->setText(
                q(DmxInputSession::entryText(services_.dongles->at(k), DmxInputSession::EntryMode::Output)));
    timer_->stop();
    colourButton(activate_, kIdleColour);
    inputOn_ = false;
}

void frmDmxInput::closeEvent(QCloseEvent* event)
{
    // Closing while input runs hands the interfaces back to the frame output.
    if (inputOn_)
        stopInput();
    QWidget::closeEvent(event);
}

void frmDmxInput::tmrDmxInputTick()
{
    session_->step(nowMs());
    // Converting the whole table to strings on every tick would be wasted work, so the copy is
    // renewed only after an edit. Any new code that alters the table must set rowsStale_, or the
    // session goes on using the old rows.
    if (rowsStale_) {
        rows_ = rows();
        rowsStale_ = false;
    }
    // The selection is read afresh on each tick, so selecting or deselecting an entry while input
    // runs changes the positions passed here, although start() was given the earlier ones.
    session_->readTick(selectedPositions(), rows_, services_.show, services_.events);
}

QString frmDmxInput::cell(int row, int column) const
{
    const QTableWidgetItem* item = grid_->item(row, column);
    return item ? item->text() : QString();
}

// Creates the item when the cell has none, as in rows that setRowCount has just added.
void frmDmxInput::setCell(int row, int column, const QString& text)
{
    QTableWidgetItem* item = grid_->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        grid_->setItem(row, column, item);
    }
    item->setText(text);
    rowsStale_ = true;
}

std::vector<DmxInputRow> frmDmxInput::rows() const
{
    std::vector<DmxInputRow> out;
    out.reserve(static_cast<std::size_t>(grid_->rowCount()));
    for (int r = 0; r < grid_->rowCount(); ++r) {
        auto text = [&](int c) { return cell(r, c).toStdString(); };
        // Columns 0 to 4 are event type, target, threshold, channel and playback. setRows writes
        // the same order, so a change to one of the two needs the same change in the other.
        out.push_back({text(0), text(1), text(2), text(3), text(4)});
    }
    return out;
}

void frmDmxInput::setRows(const std::vector<DmxInputRow>& rows)
{
    // Grows or cuts the table to the number of rows given. Rows that remain keep their items, and
    // each of their five cells is overwritten below.
    grid_->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < grid_->rowCount(); ++r) {
        const DmxInputRow& row = rows[static_cast<std::size_t>(r)];
        setCell(r, 0, q(row.eventType));
        setCell(r, 1, q(row.target));
        setCell(r, 2, q(row.threshold));
        setCell(r, 3, q(row.channel));
        setCell(r, 4, q(row.playback));
    }
    rowsStale_ = true;
}

// There is one header for the whole table, while the last three columns mean something else in a
// patch row: start channel, end channel and input start in place of threshold, channel and
// playback. The titles therefore follow the row that was last worked on.
void frmDmxInput::setGridTitles(bool patch)
{
    static const QStringList eventTitles{QStringLiteral("Event Type"), QStringLiteral("Event To Execute "),
                                         QStringLiteral("Threshold"), QStringLiteral("Channel"),
                                         QStringLiteral("Playback")};
    static const QStringList patchTitles{QStringLiteral("Event Type"), QStringLiteral("Not Apllicable "),
                                         QStringLiteral("Start Channel"), QStringLiteral("End Channel"),
                                         QStringLiteral("Input Start")};
    // Both sets of widths add up to 8750 twips, so switching the titles leaves the total width of
    // the table practically unchanged.
    static const int eventWidths[kColumns] = {2000, 3850, 1000, 900, 1000};
    static const int patchWidths[kColumns] = {2000, 3550, 1075, 1075, 1050};
    grid_->setHorizontalHeaderLabels(patch ? patchTitles : eventTitles);
    for (int c = 0; c < kColumns; ++c)
        grid_->setColumnWidth(c, twipsToPixels(patch ? patchWidths[c] : eventWidths[c]));
}

void frmDmxInput::placeOver(QWidget* control, int row, int column)
{
    // Rows are 20 pixels high, which can be less than a control needs; the larger height wins, so
    // a control asking for 24 gets 24 and overlaps the row below. The other editor is hidden,
    // leaving one open at a time.
    const QRect rect = grid_->visualRect(grid_->model()->index(row, column));
    control->setGeometry(rect.left(), rect.top(), rect.width(), std::max(rect.height(), control->sizeHint().height()));
    (control == combo_ ? static_cast<QWidget*>(text_) : static_cast<QWidget*>(combo_))->hide();
    control->show();
    control->raise();
    control->setFocus();
}

void frmDmxInput::showCellChooser(int row, int column)
{
    placeOver(combo_, row, column);
}

void frmDmxInput::showCellTextEditor(int row, int column)
{
    placeOver(text_, row, column);
}

void frmDmxInput::clickCell(int row, int column)
{
    // The editors' handlers write to the current cell, not to one they remember. editorEnter calls
    // this method without a mouse click, so the current cell has to be set here before an editor
    // opens.
    grid_->setCurrentCell(row, column);
    if (column == 0) {
        QSignalBlocker quiet(combo_);
        combo_->clear();
        combo_->addItems(kEventTypes);
        combo_->setCurrentIndex(0);
        showCellChooser(row, column);
        return;
    }
    if (column >= 2) {
        // setText does not emit textEdited, so loading the cell's present value does not run
        // editorChanged.
        text_->setText(cell(row, column));
        showCellTextEditor(row, column);
        return;
    }
    // From here on the column is 1, and what it offers depends on the type in column 0 of the same
    // row.
    const QString type = cell(row, 0).trimmed();
    const ShowState& show = services_.show;
    // Fills the chooser from a range of names and skips blank ones. An entry's place in the
    // chooser therefore need not equal its slot number, and only its text is used later. With no
    // names left the index is -1.
    auto offer = [&](auto first, auto last) {
        QSignalBlocker quiet(combo_);
        combo_->clear();
        for (auto it = first; it != last; ++it)
            if (!QString::fromStdString(*it).trimmed().isEmpty())
                combo_->addItem(q(*it));
        combo_->setCurrentIndex(combo_->count() > 0 ? 0 : -1);
        showCellChooser(row, column);
        setGridTitles(false);
    };
    // Yields entries 1 to count and leaves out entry 0. With 512 entries and a count of 511, end
    // is 512 and the range covers 1 to 511; an empty list gives an empty range. The iterators
    // point into the show's own list, so it must not change before offer has run.
    auto numbered = [](const auto& list, std::size_t count) {
        const std::size_t end = std::min(list.size(), count + 1);
        return std::make_pair(list.begin() + std::min<std::size_t>(1, end), list.begin() + end);
    };
    if (type == kSequenceShortcut) {
        auto [b, e] = numbered(show.masterShortcutFiles, kShortcutSlots);
        // The chooser for column 0 does not offer the next two shortcut types, nor "Load
        // Schedule"; rows with these types come in through setRows, for instance from a loaded
        // profile.
        offer(b, e);
    } else if (type == QLatin1String("VEZ-Odiva Shortcut")) {
        auto [b, e] = numbered(show.dmxPilotFiles, kShortcutSlots);
        offer(b, e);
    } else if (type == QLatin1String("Multi-Chaser Shortcut")) {
        auto [b, e] = numbered(show.extras.multiChaseNames, show.extras.multiChaseNames.size());
        offer(b, e);
    } else if (type == QLatin1String("Load Schedule") || type == QLatin1String("Start Media File")) {
        combo_->hide();
        const bool schedule = type == QLatin1String("Load Schedule");
        const auto chosen = services_.prompter.openFile(
            schedule ? "Select Schedule File" : "Select Media File", services_.programFolder.string(),
            schedule ? std::vector<std::string>{"MIDI Schedule files (*.asc)"}
                     : std::vector<std::string>{"Media files (*.mp3 *.mpg *.avi *.wav *.mid)", "WAVE files (*.wav)",
                                                "MP3 Files (*.mp3)", "All Files (*)"});
        // Cancelling the dialog leaves both the cell and the remembered path as they were.
        if (chosen) {
            services_.show.lastDialogPath = *chosen;
            setCell(row, 1, q(*chosen));
            if (schedule)
                grid_->setToolTip(q(*chosen));
        }
        setGridTitles(false);
    } else {
        // Reached by patch and submaster rows and by rows without a type, which have no target to
        // choose. The titles are left alone, so a patch row keeps its own.
        QSignalBlocker quiet(combo_);
        combo_->clear();
        combo_->addItem(QStringLiteral("Not Applicable"));
        showCellChooser(row, column);
    }
}

// The type is tested before the new text is written. Choosing "Sequence Shortcut" in a blank row
// therefore fills in nothing else; choosing the sequence in column 1 afterwards sets threshold 128
// and playback 1, replacing whatever those cells held.
void frmDmxInput::chooserChosen(const QString& text)
{
    const int r = grid_->currentRow();
    const int c = grid_->currentColumn();
    if (r < 0 || c < 0)
        return;
    // A row that already is a sequence row takes the usual threshold and playback.
    if (cell(r, 0).trimmed() == kSequenceShortcut) {
        setCell(r, 4, QStringLiteral("1"));
        setCell(r, 2, QStringLiteral("128"));
    }
    setCell(r, c, text);
    // Must follow setCell, which makes sure the item exists that showSequenceTime puts the tool
    // tip on.
    if (c == 1 && cell(r, 0).trimmed() == kSequenceShortcut)
        showSequenceTime(r, text);
    // Read after the write, so choosing the patch type in column 0 switches the titles at once.
    setGridTitles(cell(r, 0).trimmed() == kPatch);
    combo_->hide();
}

void frmDmxInput::showSequenceTime(int row, const QString& sequence)
{
    // The total of the chosen sequence's step times, as the cell's tool tip; a sequence that
    // cannot be read leaves the choice without one.
    QTableWidgetItem* item = grid_->item(row, 1);
    try {
        const SequenceData data =
            SequenceFile::read(services_.programFolder / "Sequences" / sequence.toStdString());
        // Steps of 1.5 and 2.25 give a total of 3.75.
        double total = 0;
        for (const SequenceStep& step : data.steps)
            total += step.stepFadeTime;
        item->setToolTip(q(formatNumber(total, "#0.00") + " secs"));
    } catch (const std::exception&) {
        // Clears the tool tip an earlier choice may have left in this cell.
        item->setToolTip({});
    }
}

// Runs on each keystroke, so an accepted number reaches the cell without Enter. Emptying the box
// writes nothing, and the cell keeps its last accepted value.
void frmDmxInput::editorChanged(const QString& text)
{
    const int r = grid_->currentRow();
    const int c = grid_->currentColumn();
    double v = leadingNumberOrZero(text.toStdString());
    // Whole numbers from 1 to 512 pass: 512 is below 513 and is stored, while 0 and 513 are
    // refused.
    if (v > 0 && v < kLastSlot + 1) {
        if (r >= 0 && c >= 0)
            setCell(r, c, text);
        return;
    }
    if (!text.isEmpty()) {
        // clear() does not emit textEdited, so this handler is not entered again.
        text_->clear();
        services_.prompter.message("Please enter numberical value above 0 or below 512");
    }
}

void frmDmxInput::editorEnter()
{
    int r = grid_->currentRow();
    int c = grid_->currentColumn();
    // Enter in the last column appends a row at the end and moves to column 0 of the next row. In
    // row 2 of three rows, the new row is 3 and r becomes min(3, 3) = 3; in row 0, r becomes 1, an
    // existing row. clkAddEvent hides the chooser, so it has to run before clickCell shows it
    // again.
    if (c == kColumns - 1) {
        clkAddEvent();
        c = 0;
        r = std::min(r + 1, grid_->rowCount() - 1);
    } else {
        ++c;
    }
    clickCell(r, c);
}

void frmDmxInput::clkAddEvent()
{
    const int r = grid_->rowCount();
    grid_->insertRow(r);
    for (int c = 0; c < kColumns; ++c)
        grid_->setItem(r, c, new QTableWidgetItem);
    rowsStale_ = true;
    combo_->hide();
}

void frmDmxInput::clkInsertEvent()
{
    // The new row goes above the current one and takes its number. With no current row,
    // currentRow() is -1 and the row goes in at the top.
    const int current = std::max(grid_->currentRow(), 0);
    grid_->insertRow(current);
    for (int c = 0; c < kColumns; ++c)
        grid_->setItem(current, c, new QTableWidgetItem);
    rowsStale_ = true;
}

void frmDmxInput::clkRemoveEvent()
{
    int row = grid_->currentRow();
    const auto ranges = grid_->selectedRanges();
    // A selection takes precedence over the current cell, but just one row goes per call: the
    // bottom row of the last selected range.
    if (!ranges.isEmpty())
        row = ranges.last().bottomRow();
    combo_->hide();
    // Refuses row 0 and also -1, the value when nothing is current or selected.
    if (row < 1) {
        services_.prompter.message(" First Row cannot be removed");
        return;
    }
    grid_->removeRow(row);
    // The editor lies over the table and is not tied to the removed row; left open, it would cover
    // the row that moved up.
    text_->hide();
    rowsStale_ = true;
}

void frmDmxInput::clkClearAll()
{
    // Keeps one row and blanks it, the same state the window starts with.
    grid_->setRowCount(1);
    for (int c = 0; c < kColumns; ++c)
        setCell(0, c, {});
    combo_->hide();
    text_->hide();
}

void frmDmxInput::clkSaveDmxInputProfile()
{
    const auto chosen = services_.prompter.saveFile("Save DmxInput Profile", services_.programFolder.string(),
                                                    {"DMX input profiles (*.ADI)"});
    if (!chosen)
        return;
    // Written with its extension, the file never bears a name the start-up tidy takes.
    const std::optional<std::filesystem::path> target =
        fileToSave(services_.prompter, *chosen,
                   {".ADI", "a DMX input profile", {}, services_.programFolder, "the program folder"});
    if (!target)
        return;
    const std::filesystem::path& path = *target;
    services_.show.lastDialogPath = path.string();
    // Reads the table directly, because rows_ is renewed only by a tick and may be out of date
    // while input is off. An empty string means the file was written; only then are other
    // spellings of its name dealt with.
    const std::string error = saveDmxInputProfile(path, rows());
    if (!error.empty())
        services_.prompter.message("Error saving file " + error);
    else
        replaceOtherSpellings(services_.prompter, path);
}

void frmDmxInput::loadDmxInputProfile(std::string fileName)
{
    if (fileName.empty()) {
        const auto chosen = services_.prompter.openFile("Open Dmx Input Profile", services_.programFolder.string(),
                                                        {"DMX input profiles (*.ADI)"});
        if (!chosen)
            return;
        fileName = *chosen;
    }
    services_.show.lastDialogPath = fileName;
    try {
        // The qualifier is needed because the method's own name hides the free function. The file
        // is read completely before setRows runs, so a FormatError leaves the present table
        // untouched.
        setRows(brillor::loadDmxInputProfile(fileName));
    } catch (const FormatError& e) {
        services_.prompter.message("The DMX input profile could not be loaded: " + std::string(e.what()));
    }
}

} // namespace brillor
