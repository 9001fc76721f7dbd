#pragma once
// "Dmx Input": DMX arriving at chosen USB interfaces starts and stops sequences, sets
// submasters and patches through to the output, by the rows of an event grid that can be
// saved to and loaded from .ADI profiles. The interfaces switch and read through
// DmxInputSession on the window's 33 ms timer, which never waits on a device.

#include "engine/output/DmxInputProfile.h"
#include "engine/output/DmxInputSession.h"
#include "engine/output/InputEventRunner.h"

#include <QElapsedTimer>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenuBar;
class QPushButton;
class QTableWidget;
class QTimer;

namespace brillor {

class DmxDongleCollection;
class Prompter;
class ShowState;

struct DmxInputWindowServices {
    ShowState& show;
    Prompter& prompter;
    std::filesystem::path programFolder;
    // Scanned on load when it lists no interface; null: no USB devices in this run.
    DmxDongleCollection* dongles = nullptr;
    InputEventRunner& events;
};

class frmDmxInput final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTickMs = 33;
    static constexpr int kColumns = 5;

    explicit frmDmxInput(DmxInputWindowServices services, QWidget* parent = nullptr);
    ~frmDmxInput() override;

    // Loads an .ADI profile into the grid; an empty name asks for one first.
    void loadDmxInputProfile(std::string fileName);
    void clkSaveDmxInputProfile();
    void clkAddEvent();
    void clkInsertEvent();
    void clkRemoveEvent();
    void clkClearAll();
    void cmdActivate();
    // One input tick, as the timer runs it.
    void tmrDmxInputTick();

    // The event rows as the grid holds them.
    std::vector<DmxInputRow> rows() const;
    void setRows(const std::vector<DmxInputRow>& rows);
    bool inputOn() const { return inputOn_; }
    // Acts on a click in a cell: shows the chooser or the editor over it.
    void clickCell(int row, int column);

    QTableWidget* grid() const { return grid_; }
    QComboBox* chooser() const { return combo_; }
    QLineEdit* editor() const { return text_; }
    QListWidget* interfaces() const { return list_; }
    QPushButton* activateButton() const { return activate_; }
    DmxInputSession* session() const { return session_.get(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus(QMenuBar* bar);
    void listInputInterfaces();
    std::vector<int32_t> selectedPositions() const;
    void setGridTitles(bool patch);
    void placeOver(QWidget* control, int row, int column);
    void showCellChooser(int row, int column);
    void showCellTextEditor(int row, int column);
    void chooserChosen(const QString& text);
    void editorChanged(const QString& text);
    void editorEnter();
    void setCell(int row, int column, const QString& text);
    QString cell(int row, int column) const;
    void showSequenceTime(int row, const QString& sequence);
    void stopInput();
    int64_t nowMs() const { return clock_.elapsed(); }

    DmxInputWindowServices services_;
    std::unique_ptr<DmxInputSession> session_;
    QListWidget* list_ = nullptr;
    QPushButton* activate_ = nullptr;
    QLabel* instructions_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QComboBox* combo_ = nullptr;
    QLineEdit* text_ = nullptr;
    QTimer* timer_ = nullptr;
    QElapsedTimer clock_;
    bool inputOn_ = false;
    // The rows as last read from the grid; read again after any edit.
    mutable std::vector<DmxInputRow> rows_;
    mutable bool rowsStale_ = true;
};

} // namespace brillor
