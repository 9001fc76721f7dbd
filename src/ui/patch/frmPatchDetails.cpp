/*
 * Shows the patch as a read-only grid of fixed size and paints the same cells onto paper or into a
 * PDF. The model holds the data: the screen and the printed sheets both read its cells, where row
 * 0 is the titles, so grid row r is model row r + 1. A change goes to the model first and the
 * whole grid is then refilled from it. Both ways of printing end in printTo, whose answer of 0
 * sheets means that nothing usable was printed.
 */
#include "ui/patch/frmPatchDetails.h"

#include "engine/core/BinaryIo.h"
#include "engine/core/FileHelpers.h"
#include "engine/core/TextHelpers.h"
#include "engine/patch/PatchPrintLayout.h"
#include "ui/core/Twips.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTableWidget>
#include <QTemporaryFile>
#include <QVBoxLayout>

#include <array>
#include <exception>
#include <filesystem>
#include <stdexcept>

namespace brillor {

namespace {

// The window's width is the grid's plus the layout's side margins: 10150 + 2 * 150 = 10450. Change
// them together.
constexpr int32_t kWindowWidth = 10450; // twips
constexpr int32_t kGridWidth = 10150;
// A longer patch keeps this height and scrolls inside the grid.
constexpr int kVisibleRows = 20;

} // namespace

// The order matters at the end: fillPatchList measures the titles with the header's font and sizes
// the window from the grid, so the grid must be fully set up before that call.
frmPatchDetails::frmPatchDetails(PatchListServices services, std::filesystem::path pdfFolder, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                          Qt::WindowTitleHint),
      model_(services),
      show_(services.show),
      prompter_(services.prompter),
      pdfFolder_(std::move(pdfFolder))
{
    setObjectName(QStringLiteral("frmPatchDetails"));
    setWindowTitle(QStringLiteral("Patch List"));
    setAutoFillBackground(true);
    QPalette back = palette();
    back.setColor(QPalette::Window, QColor(64, 64, 64));
    setPalette(back);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(twipsToPixels(150), 0, twipsToPixels(150), twipsToPixels(150));
    menuBar_ = new QMenuBar(this);
    menuBar_->setStyleSheet(QStringLiteral("QMenuBar { background: rgb(212, 208, 200); color: black; }"));
    layout->setMenuBar(menuBar_);
    print_ = menuBar_->addAction(QStringLiteral("Print Patch"));
    print_->setObjectName(QStringLiteral("clkPrint"));
    connect(print_, &QAction::triggered, this, [this] { clkPrint_Click(); });
    // This menu is not put on the menu bar; it appears only as the grid's context menu.
    removeMenu_ = new QMenu(QStringLiteral("remove"), this);
    removeMenu_->setObjectName(QStringLiteral("clkRemove"));
    remove_ = removeMenu_->addAction(QStringLiteral("Remove Fixture"));
    remove_->setObjectName(QStringLiteral("clkRemoveFixture"));
    connect(remove_, &QAction::triggered, this, [this] { clkRemoveFixture_Click(); });

    grid_ = new QTableWidget(this);
    grid_->setObjectName(QStringLiteral("msflexgrindPatchList"));
    grid_->setColumnCount(PatchListModel::kColumns);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->hide();
    // The smaller bold font is set before the first fill because the column widths are measured
    // with it.
    QFont titleFont = grid_->horizontalHeader()->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 0.85);
    titleFont.setBold(true);
    grid_->horizontalHeader()->setFont(titleFont);
    grid_->horizontalHeader()->setTextElideMode(Qt::ElideNone);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    grid_->setFixedWidth(twipsToPixels(kGridWidth));
    // The filter sees the grid's key presses before the table does, which is how Delete is caught.
    grid_->installEventFilter(this);
    layout->addWidget(grid_);
    // The grid has no title row among its cells, hence row + 1 for the model. The refill runs only
    // when the model's click answers true.
    connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (model_.click(row + 1, column))
            fillPatchList();
    });
    // The position arrives in the viewport's coordinates, below the header, so it is mapped from
    // the viewport and not from the grid. The removal itself goes by the current row, not by this
    // point.
    connect(grid_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { removeMenu_->popup(grid_->viewport()->mapToGlobal(at)); });
    fillPatchList();
}

// Rebuilds titles, cells and sizes from the model, so it can be called again after a change.
void frmPatchDetails::fillPatchList()
{
    // The current cell is read before clear(), which resets it along with the items and titles.
    const int row = grid_->currentRow();
    const int column = grid_->currentColumn();
    grid_->clear();
    QStringList titles;
    // The design's widths; a title this screen's font would cut is widened at the cost of
    // the name column, so the grid keeps its width.
    const QFontMetrics metrics(grid_->horizontalHeader()->font());
    // Example: a column designed for 60 pixels whose title measures 52 gets 52 + 12 = 64, and the
    // 4 extra are added to widened. Column 1 then gives up the sum of these extras, its own
    // included, so the total stays that of the design.
    std::array<int, PatchListModel::kColumns> widths{};
    int widened = 0;
    for (int c = 0; c < PatchListModel::kColumns; ++c) {
        titles << QString::fromStdString(model_.cell(0, c));
        const int design = twipsToPixels(PatchListModel::kWidths[static_cast<std::size_t>(c)]);
        widths[static_cast<std::size_t>(c)] = std::max(design, metrics.horizontalAdvance(titles.back()) + 12);
        widened += widths[static_cast<std::size_t>(c)] - design;
    }
    widths[1] -= widened;
    for (int c = 0; c < PatchListModel::kColumns; ++c)
        grid_->setColumnWidth(c, widths[static_cast<std::size_t>(c)]);
    grid_->setHorizontalHeaderLabels(titles);
    // The model's count includes its title row.
    const int rows = model_.rowCount() - 1;
    grid_->setRowCount(rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < PatchListModel::kColumns; ++c)
            grid_->setItem(r, c, new QTableWidgetItem(QString::fromStdString(model_.cell(r + 1, c))));
    // If the rows became fewer and the old index is past the end, no cell is made current.
    if (row >= 0 && row < rows)
        grid_->setCurrentCell(row, column);
    const int rowHeight = grid_->verticalHeader()->defaultSectionSize();
    // Room for at least one row and at most kVisibleRows: an empty patch gets the height of 1 row,
    // a patch of 35 gets that of 20. The frame is counted at the top and the bottom.
    const int gridHeight = grid_->horizontalHeader()->sizeHint().height() + std::min(std::max(rows, 1), kVisibleRows) * rowHeight +
                           2 * grid_->frameWidth() + 2;
    grid_->setFixedHeight(gridHeight);
    // The 850 twips beyond the grid hold the menu bar and the bottom margin.
    setFixedSize(twipsToPixels(kWindowWidth), gridHeight + twipsToPixels(850));
}

void frmPatchDetails::clkRemoveFixture_Click() { removeRowFixture(" Error Deleting Fixture:"); }

// With no current cell the grid answers -1 and this gives 0, the model's title row.
int frmPatchDetails::currentModelRow() const { return grid_->currentRow() + 1; }

// Shared by the menu and the Delete key, which differ only in the error's opening words. An
// exception is turned into a message here so that it does not escape into Qt's event loop; the
// grid is then left as it was.
void frmPatchDetails::removeRowFixture(const char* errorText)
{
    try {
        model_.removeRowFixture(currentModelRow());
        fillPatchList();
    } catch (const std::exception& e) {
        prompter_.message(errorText + std::string(e.what()));
    }
}

bool frmPatchDetails::eventFilter(QObject* watched, QEvent* event)
{
    // Answering true ends the key press here, so the table does not handle Delete as well.
    if (watched == grid_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        removeRowFixture(" Error Removing Fixture:");
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The layout is worked out in twips by printPatchGrid, and the drawing turns each position into
// printer dots. The caller sets up the printer; this method begins and ends the painting on it.
int frmPatchDetails::printTo(QPrinter& printer)
{
    // Landscape for this job only: the printer's own defaults are not touched.
    printer.setPageOrientation(QPageLayout::Landscape);
    QPainter painter;
    if (!painter.begin(&printer)) {
        prompter_.message("Printer error");
        return 0;
    }
    // There are 1440 twips to the inch: at 720 dots per inch a dot is 2 twips, and 300 twips
    // become 150 dots. The cast drops any fraction.
    const double twipsPerDot = 1440.0 / printer.resolution();
    auto dots = [twipsPerDot](int32_t twips) { return static_cast<int>(twips / twipsPerDot); };
    try {
        QFont font = grid_->font();
        painter.setFont(font);
        // Measured for the printer and not the screen, so that row heights and the header's width
        // fit the text as printed.
        const QFontMetrics metrics(font, &printer);
        const auto rowHeight = static_cast<int32_t>(metrics.height() * twipsPerDot);
        // The area inside the page margins. The painter's origin is its top left corner, which is
        // why the scale starts at 0, 0.
        const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
        const PrintScale scale{0, 0, static_cast<int32_t>(page.width() * twipsPerDot),
                               static_cast<int32_t>(page.height() * twipsPerDot)};
        PatchPrintJob job;
        job.margins = getPrintMargins(scale);
        // Paper uses the design's widths as they are, without the widening that fillPatchList does
        // for the screen's font.
        job.columnWidths.assign(PatchListModel::kWidths.begin(), PatchListModel::kWidths.end());
        // One height for each model row, the title row included.
        job.rowHeights.assign(static_cast<std::size_t>(model_.rowCount()), rowHeight);
        job.headerHeight = rowHeight + 60;
        // Only the bare file name is printed: "shows/Tour.cfg" gives "Tour".
        job.showName = std::filesystem::path(show_.currentConfigurationFile).stem().string();
        const std::vector<PatchPrintSheet>& sheets = printPatchGrid(job);
        painter.setPen(QPen(Qt::black, 1));
        for (std::size_t i = 0; i < sheets.size(); ++i) {
            const PatchPrintSheet& sheet = sheets[i];
            // begin() has already opened the first page, so a new one is asked for only from the
            // second sheet on.
            if (i > 0 && !printer.newPage())
                throw std::runtime_error("the printer refused a new page");
            const QString header = QString::fromStdString(sheet.header);
            const int headerWidth = metrics.horizontalAdvance(header);
            // headerRight is the right edge, so the text's width is taken off to find its start.
            // drawText places the baseline, so the ascent is added to a top position, here and for
            // the cells.
            painter.drawText(dots(sheet.headerRight) - headerWidth, dots(sheet.headerTop) + metrics.ascent(), header);
            for (const PatchPrintCell& cell : sheet.cells)
                painter.drawText(dots(cell.x), dots(cell.y) + metrics.ascent(),
                                 QString::fromStdString(model_.cell(cell.row, cell.column)));
            for (int32_t y : sheet.rowLines)
                painter.drawLine(dots(sheet.gridLeft), dots(y), dots(sheet.gridRight), dots(y));
            for (int32_t x : sheet.columnLines)
                painter.drawLine(dots(x), dots(sheet.gridTop), dots(x), dots(sheet.gridBottom));
        }
        painter.end();
        return static_cast<int>(sheets.size());
    } catch (const std::exception& e) {
        prompter_.message(e.what());
        // The job is aborted before the painter ends, so that a half-drawn run is not finished as
        // a good one.
        printer.abort();
        painter.end();
        return 0;
    }
}

void frmPatchDetails::clkPrint_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Lets the menu close and the cursor change before the printing holds up the event loop.
    QApplication::processEvents();
    const QPrinterInfo printerInfo = QPrinterInfo::defaultPrinter();
    if (!printerInfo.isNull()) {
        QPrinter printer(printerInfo, QPrinter::HighResolution);
        printTo(printer);
        QApplication::restoreOverrideCursor();
        return;
    }
    // Override cursors stack, so each one set needs its own restore; this one goes before the file
    // dialog opens.
    QApplication::restoreOverrideCursor();
    // No printer: the sheets go to a PDF file the operator names.
    const std::optional<std::string> file = prompter_.saveFile("Print Patch", pdfFolder_.string(), {"PDF files (*.pdf)"});
    // Cancelled, or no name given.
    if (!file || file->empty())
        return;
    std::string path = *file;
    // "patch" becomes "patch.pdf", while "patch.PDF" is kept. The length test comes first because
    // substr needs a start inside the text.
    if (path.size() < 4 || !equalsIgnoringCase(std::string_view(path).substr(path.size() - 4), ".pdf"))
        path += ".pdf";
    QApplication::setOverrideCursor(Qt::WaitCursor);
    printToPdf(path);
    QApplication::restoreOverrideCursor();
}

int frmPatchDetails::printToPdf(const std::filesystem::path& file)
{
    // The name may point anywhere, the show itself included: a link is refused, not
    // written through, and the file is replaced only once the whole PDF is there.
    std::error_code ec;
    // symlink_status looks at the link itself and not at its target. A name that does not exist
    // yet passes both tests.
    const std::filesystem::file_status status = std::filesystem::symlink_status(file, ec);
    if (std::filesystem::is_symlink(status) ||
        (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))) {
        prompter_.message("Print Patch does not write to " + file.string() +
                          ": it is a link or not a file. Please choose another name.");
        return 0;
    }
    // The sheets are drawn into a private file first, then saved as any other file is.
    QTemporaryFile drawn(QDir::temp().filePath(QStringLiteral("brillor-patch-XXXXXX.pdf")));
    if (!drawn.open()) {
        prompter_.message("Print Patch cannot write a temporary file: " + drawn.errorString().toStdString());
        return 0;
    }
    // Closing leaves the file on disk under its name, so the printer can write to it; it is
    // removed when drawn goes out of scope.
    drawn.close();
    int sheets = 0;
    {
        // The inner block destroys the printer before the file is read back, so the PDF is
        // complete and closed by then.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(drawn.fileName());
        sheets = printTo(printer);
    }
    // printTo has already told the operator why.
    if (sheets == 0)
        return 0;
    std::string error;
    try {
        // A returned text and a thrown FormatError both end up in error, so one message below
        // serves both; an empty text means success.
        error = writeFileAtomically(file, readWholeFile(drawn.fileName().toStdString()));
    } catch (const FormatError& e) {
        error = e.what();
    }
    if (!error.empty()) {
        prompter_.message("Print Patch: " + error);
        return 0;
    }
    return sheets;
}

} // namespace brillor
