#pragma once

#include "detail/DetailInputs.h"
#include "detail/DetailList.h"
#include "platform/Date.h"

#include <QString>
#include <QStringList>

// The parts of the detail report that need no window: description lines, the
// revaluation and inverse-calculation rows, and the detail text.
namespace detail {

// A date typed in the main window, at midnight, read as the calculation
// request read it (the request accepted both dates before the detail window
// could open).
plat::Date typedDate(const QString& dayMonthYear);

struct DescriptionLines {
    QString riga1; // what was calculated
    QString riga2; // with which options
};
DescriptionLines descriptionLines(const DetailInputs& in);

// The one row of the revaluation tab, in its own six columns: the main
// window's texts copied unchanged.
DetailList revaluationList(const DetailInputs& in);

// The one row of the inverse calculation, in the eight interest columns.
QStringList inverseRow(const DetailInputs& in);

// The whole list as text: a line of headings, then one line per row, cells
// separated by tabs, lines by "\n", no line end after the last line.
QString detailText(const DetailList& list);

} // namespace detail
