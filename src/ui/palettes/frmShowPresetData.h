#pragma once
// The preset-data window: a tool window kept on top listing the preset events of the
// running playback (live view) or of a stored sequence (file view) in a 13-column grid.
// Delete removes the current row's event, a click sends the current playback to the row's
// step, and closing a changed file view asks whether to save it. The rules live in
// PresetDataModel; the window shows the model's grid.

#include "engine/palettes/PresetDataModel.h"
#include "engine/show/PresetDataWindowService.h"

#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>

class QMenuBar;
class QTableWidget;

namespace brillor {

class Prompter;

class frmShowPresetData : public QWidget, public PresetDataWindowService {
    Q_OBJECT
public:
    static constexpr const char* kDesignCaption = "Edit Preset Data For Current Sequence";

    // The prompter asks the save question and tells what went wrong.
    frmShowPresetData(PresetDataModel& model, Prompter& prompter, std::filesystem::path placementStore,
                      QWidget* parent = nullptr);
    ~frmShowPresetData() override;

    // PresetDataWindowService: a playback stored an event.
    bool isVisible() const override { return QWidget::isVisible(); }
    bool updateGridData(bool loadFromSequence) override;

    // Redraws the grid from the model.
    void paintGrid();
    QTableWidget* grid() const { return msfgShowStepProperties_; }
    QMenuBar* menuBar() const { return menuBar_; }
    PresetDataModel& model() { return model_; }
    // The grid's keys and clicks, as the operator gives them.
    void keyInGrid(int key);
    void clickInGrid(int row);
    void clkClearEventDataAll_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PresetDataModel& model_;
    Prompter& prompter_;
    std::filesystem::path placementStore_;
    QMenuBar* menuBar_ = nullptr;
    QTableWidget* msfgShowStepProperties_ = nullptr;
    bool painting_ = false;
};

} // namespace brillor
