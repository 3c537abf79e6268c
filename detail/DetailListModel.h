#pragma once

#include "detail/DetailList.h"

#include <QAbstractTableModel>

// Shows a DetailList in the detail window's list: one row per detail row, the
// headings as column headings, cells from the third column right-aligned.
// The list is read-only: it is set once and never edited.
class DetailListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit DetailListModel(QObject* parent = nullptr);

    void setList(DetailList list);
    const DetailList& list() const { return m_list; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    DetailList m_list;
};
