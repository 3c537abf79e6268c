#include "engine/RatePeriods.h"

#include "platform/Database.h"
#include "platform/Format.h"
#include "platform/Services.h"

#include <algorithm>

namespace engine {

StringTable costruisciTabellaTassi(plat::RecordSet& records)
{
    const int columns = std::max(records.fieldCount(), 3);
    StringTable table;
    table.reserve(static_cast<std::size_t>(records.recordCount()));
    while (!records.eof()) {
        const std::optional<plat::Date> start = records.field(2).date();
        if (start) {
            // The previous period ends the day before this one starts: that
            // is why each end is written while the next record is read.
            if (!table.empty()) {
                plat::Date previousEnd = *start;
                previousEnd.setTotalSeconds(previousEnd.totalSeconds() - 86400.0);
                table.back()[1] = previousEnd.dayMonthYear();
            }
            QStringList row;
            row.reserve(columns);
            for (int c = 0; c < columns; ++c)
                row.append(QString());
            row[0] = start->dayMonthYear();
            QString rate = records.field(1).text();
            const qsizetype point = rate.indexOf(u'.');
            if (point >= 0)
                rate[point] = u',';
            row[2] = rate;
            table.push_back(std::move(row));
        }
        records.moveNext();
        plat::services().yield();
    }
    if (!table.empty())
        table.back()[1] = QString::fromLatin1(kFineUltimoPeriodo);
    return table;
}

TabellaTassiLetta leggiTabellaTassi(const QString& tabella)
{
    TabellaTassiLetta out;
    plat::Database db;
    db.setFile(tabella + QStringLiteral(".rsd"));
    if (!db.connect()) {
        out.esito = EsitoLettura::DatabaseNonAperto;
        return out;
    }
    // The table name is one of the program's own names, part of the query's
    // own text; nothing typed by the user reaches it.
    std::unique_ptr<plat::RecordSet> records = db.select(QStringLiteral("select * from ") + tabella);
    if (!records) {
        out.esito = EsitoLettura::NessunRecordSet;
        return out;
    }
    out.esito = EsitoLettura::Letta;
    out.righe = costruisciTabellaTassi(*records);
    return out;
}

QString messaggioDatabaseNonAperto(const QString& tabella)
{
    return QStringLiteral("Non riesco ad aprire il database ") + tabella + QStringLiteral(".");
}

std::vector<PeriodoTasso> periodiTasso(const StringTable& tabella)
{
    std::vector<PeriodoTasso> out;
    out.reserve(tabella.size());
    for (const QStringList& row : tabella) {
        PeriodoTasso p;
        const std::optional<plat::Date> start = row.size() > 0 ? plat::Date::parse(row[0]) : std::nullopt;
        const std::optional<plat::Date> end = row.size() > 1 ? plat::Date::parse(row[1]) : std::nullopt;
        if (start && end) {
            p.inizio = *start;
            p.fine = *end;
            p.valido = true;
        }
        if (row.size() > 2) {
            p.tasso = row[2];
            p.valore = plat::cdbl(p.tasso);
        }
        out.push_back(std::move(p));
    }
    return out;
}

} // namespace engine
