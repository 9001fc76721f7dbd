/*
 * Answers the view's requests from the grid's kept texts and tells it when they change, shifting
 * between Qt's rows, counted from 0, and the grid's, counted from 1: Qt row 4 is grid row 5.
 */
#include "ui/playback/StepGridTableModel.h"

namespace brillor {

QVariant StepGridTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return QString::fromStdString(grid_.cell(index.row() + 1, index.column()));
    if (role == Qt::TextAlignmentRole && index.column() != StepGridModel::SceneName &&
        index.column() != StepGridModel::Command)
        return QVariant(Qt::AlignCenter);
    return {};
}

QVariant StepGridTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 ||
        section >= StepGridModel::kColumnCount)
        return {};
    return QString::fromLatin1(StepGridModel::kColumns[static_cast<std::size_t>(section)].header);
}

void StepGridTableModel::reload()
{
    // rowCount reads the grid directly, so the refresh runs between begin and end, which make the
    // view drop its old indexes.
    beginResetModel();
    grid_.refresh();
    endResetModel();
}

void StepGridTableModel::rowEdited(int32_t row)
{
    if (row < 1 || row > grid_.rowCount())
        return;
    emit dataChanged(index(row - 1, 0), index(row - 1, StepGridModel::kColumnCount - 1));
}

} // namespace brillor
