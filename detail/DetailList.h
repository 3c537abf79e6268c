#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The content of the detail list: what the window shows, what is printed and
// what the detail text is made of. Built once when the detail window opens and
// never changed afterwards.
struct DetailList {
    QStringList headings;
    std::vector<QStringList> rows; // each row holds one text per heading

    int columnCount() const { return static_cast<int>(headings.size()); }
    // Cells from "Capitale" (or "Scadenza" on the revaluation list) onwards
    // are right-aligned; "Da" and "A" keep the list's default alignment.
    static constexpr int firstRightAlignedColumn = 2;
};

// The eight columns every interest and inverse-calculation detail uses.
DetailList interestDetailLayout();
// The six columns of the revaluation detail.
DetailList revaluationDetailLayout();
