#pragma once
// The "Patch List" window: a view over PatchListModel. A click selects the row's fixture
// and toggles the pan or tilt invert; Delete or the "remove" menu removes the row's
// fixture; "Print Patch" prints the grid over as many sheets as it needs, landscape, to the
// default printer, or to a PDF file the operator names when there is no printer.

#include "engine/patch/PatchListModel.h"

#include <QWidget>

#include <filesystem>

class QMenu;
class QMenuBar;
class QPrinter;
class QTableWidget;
class QAction;

namespace brillor {

class frmPatchDetails : public QWidget {
    Q_OBJECT
public:
    frmPatchDetails(PatchListServices services, std::filesystem::path pdfFolder, QWidget* parent = nullptr);

    void fillPatchList();
    QTableWidget* msflexgrindPatchList() const { return grid_; }
    QAction* clkPrint() const { return print_; }
    QAction* clkRemoveFixture() const { return remove_; }

    // The "Remove Fixture" menu item: removes the current row's fixture after asking.
    void clkRemoveFixture_Click();
    // The print command: the default printer, or a PDF the operator names.
    void clkPrint_Click();
    // Prints the grid onto the printer (landscape for this job only); answers the sheets
    // printed, 0 after an error.
    int printTo(QPrinter& printer);
    // Prints the grid into the PDF file: refused when the name is a link or not a file;
    // the file is replaced whole or not at all. Answers the sheets, 0 after an error.
    int printToPdf(const std::filesystem::path& file);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void removeRowFixture(const char* errorText);
    int currentModelRow() const;

    PatchListModel model_;
    ShowState& show_;
    Prompter& prompter_;
    std::filesystem::path pdfFolder_;
    QMenuBar* menuBar_;
    QAction* print_;
    QMenu* removeMenu_;
    QAction* remove_;
    QTableWidget* grid_;
};

} // namespace brillor
