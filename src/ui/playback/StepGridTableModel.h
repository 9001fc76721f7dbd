#pragma once
// The step grid as a Qt table model: cells come from the StepGridModel's kept texts when
// the view asks for them; a full refresh resets the model, an edit changes its row.

#include "engine/playback/StepGridModel.h"

#include <QAbstractTableModel>

namespace brillor {

class StepGridTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit StepGridTableModel(StepGridModel& grid, QObject* parent = nullptr) : QAbstractTableModel(parent), grid_(grid) {}

    StepGridModel& grid() { return grid_; }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : grid_.rowCount(); }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : StepGridModel::kColumnCount;
    }
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Formats every row afresh from the playback.
    void reload();
    // Shows a row the model has formatted again after an edit (row 1..rowCount).
    void rowEdited(int32_t row);

private:
    StepGridModel& grid_;
};

} // namespace brillor
