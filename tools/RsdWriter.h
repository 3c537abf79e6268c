#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// Builds the program's ".rsd" database files: the supplied set at build time,
// and small fixture files in tests. The program itself never creates a file.
namespace rsd {

struct TableSchema {
    QString table;        // also the file name without ".rsd"
    QStringList columns;  // in field order
};

// The eight tables of the program with their columns in field order.
const std::vector<TableSchema>& schemas();
// nullptr for an unknown table name.
const TableSchema* schemaFor(const QString& table);

// Writes a new file at path (replacing any existing one) holding the table
// with the given rows, each row's texts in field order, written as given; an
// empty text, and the columns a shorter row leaves out, are stored NULL.
// ANNO and MESE get integer affinity, every other column text. False with a
// message in error on failure (the previous file, if any, is then kept).
bool writeTable(const QString& path, const TableSchema& schema,
                const std::vector<QStringList>& rows, QString* error = nullptr);

// Reads a CSV of the supplied data (header line with column names, then
// rows; "." decimals) into rows ordered as the schema's columns; missing
// columns (USER) stay empty. Every value is checked for its column (dates
// "yyyy-mm-dd", unpadded year and month, decimal numbers), rates are padded
// to two decimals (three for PRate) and coefficients to four, and the stored
// order the program relies on is checked (rates by ascending date, monthly
// indices by year and month with no year missing, yearly indices by year).
// False with "file:line: problem" in error for anything else.
bool readCsv(const QString& path, const TableSchema& schema,
             std::vector<QStringList>* rows, QString* error = nullptr);

} // namespace rsd
