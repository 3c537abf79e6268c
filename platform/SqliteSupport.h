#pragma once

#include <QRegularExpression>
#include <QString>

#include <sqlite3.h>

// Small pieces shared by everything that talks to SQLite directly: the
// program's database access and the builder of the supplied ".rsd" files.
namespace plat::sqlite {

// Table and column names cannot be bound, so they are spliced into the
// statement; only plain identifiers may get there.
inline bool isPlainIdentifier(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return pattern.match(name).hasMatch();
}

// Finalizes a statement on every path out of a function.
struct Statement {
    sqlite3_stmt* handle = nullptr;
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(handle); }
};

} // namespace plat::sqlite
