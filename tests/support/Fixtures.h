#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <vector>

namespace testsupport {

// A temporary data folder for one test: while it lives, bare database names
// resolve into it. Tables are written on demand; nothing touches the user's
// real data folder.
class TempDataFolder {
public:
    TempDataFolder();
    ~TempDataFolder();
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }

    // Writes <table>.rsd with the table's columns (field order) and rows.
    void writeTable(const QString& table, const std::vector<QStringList>& rows);
    // Copies the supplied database built from the project's data.
    void copySupplied(const QString& table);
    // Copies all eight supplied databases.
    void copyAllSupplied();
    // The same, with two rates (2010 and 2019) in the prime-rate table, which
    // is supplied empty: every rate kind then has interest to show.
    void copyAllSuppliedWithPrimeRates();
    // Runs statements on <table>.rsd through a connection of its own, as
    // another program (a database tool, a second copy of Plosenda) would.
    void execute(const QString& table, const char* sql);
    // Overwrites the byte at `offset` of <table>.rsd with 0xff, as a failing
    // disk or an interrupted copy would. At the start of a page (a multiple
    // of 4096) it spoils the page's kind, and SQLite says "database disk
    // image is malformed" when it reads that page. The file must reach past
    // `offset`.
    void damageByte(const QString& table, qint64 offset);

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

} // namespace testsupport
