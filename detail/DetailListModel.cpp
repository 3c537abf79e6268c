/*
 * Presents a DetailList to Qt views as a flat, read-only table whose rows and headings come
 * straight from the list; setList swaps the whole list inside a model reset, so views re-read
 * everything.
 */
#include "detail/DetailListModel.h"

DetailListModel::DetailListModel(QObject* parent) : QAbstractTableModel(parent)
{
    // Until setList is called, the model shows the eight interest headings and no rows.
    m_list = interestDetailLayout();
}

void DetailListModel::setList(DetailList list)
{
    // A reset rather than row inserts, because the new list may have a different column count,
    // such as six instead of eight.
    beginResetModel();
    m_list = std::move(list);
    endResetModel();
}

int DetailListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_list.rows.size());
}

int DetailListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_list.columnCount();
}

QVariant DetailListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const QStringList& row = m_list.rows[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        // A row shorter than the headings shows empty cells past its end.
        return index.column() < row.size() ? row.at(index.column()) : QString();
    case Qt::TextAlignmentRole:
        if (index.column() >= DetailList::firstRightAlignedColumn)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant DetailListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0
        && section < m_list.columnCount())
        return m_list.headings.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}
