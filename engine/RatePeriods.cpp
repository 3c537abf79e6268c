#include "engine/RatePeriods.h"

#include "platform/Database.h"
#include "platform/Format.h"
#include "platform/Services.h"

#include <algorithm>

namespace engine {

StringTable costruisciTabellaTassi(plat::RecordSet& records)
{
    struct Record {
        plat::Date giorno; // DECORRENZA at midnight
        QString tasso;
    };
    std::vector<Record> letti;
    letti.reserve(static_cast<std::size_t>(records.recordCount()));
    while (!records.eof()) {
        if (const std::optional<plat::Date> start = records.field(2).date())
            letti.push_back({plat::Date::fromYmd(start->year(), start->month(), start->day()),
                             records.field(1).text()});
        records.moveNext();
        plat::services().yield();
    }
    // A row corrected with another tool (deleted and inserted again) moves to
    // the end of the file, so the stored order proves nothing: the periods
    // follow the dates. The dates are compared as values, since other tools
    // may store "2020-1-1" or add a time of day, which text order would
    // misplace. The sort is stable: of two rows on the same day the one
    // stored later holds, the earlier one ending the day before it begins
    // (it covers no day), as when the file is read in order.
    std::stable_sort(letti.begin(), letti.end(),
                     [](const Record& a, const Record& b) { return a.giorno < b.giorno; });

    const int columns = std::max(records.fieldCount(), 3);
    StringTable table;
    table.reserve(letti.size());
    for (const Record& r : letti) {
        // The previous period ends the day before this one starts.
        if (!table.empty()) {
            plat::Date previousEnd = r.giorno;
            previousEnd.setTotalSeconds(previousEnd.totalSeconds() - 86400.0);
            table.back()[1] = previousEnd.dayMonthYear();
        }
        QStringList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row.append(QString());
        row[0] = r.giorno.dayMonthYear();
        QString rate = r.tasso;
        const qsizetype point = rate.indexOf(u'.');
        if (point >= 0)
            rate[point] = u',';
        row[2] = rate;
        table.push_back(std::move(row));
    }
    if (!table.empty())
        table.back()[1] = QString::fromLatin1(kFineUltimoPeriodo);
    return table;
}

namespace {

// The records are read by position (field 1 the rate, field 2 its first
// day): a table whose columns are not these there has no rates to give,
// even if its rows can be read.
bool colonneDiTassi(const plat::RecordSet& records)
{
    return records.fieldName(1).compare(QLatin1String("TASSO"), Qt::CaseInsensitive) == 0
        && records.fieldName(2).compare(QLatin1String("DECORRENZA"), Qt::CaseInsensitive) == 0;
}

} // namespace

TabellaTassiLetta leggiTabellaTassi(const QString& tabella)
{
    TabellaTassiLetta out;
    plat::Database db;
    db.setFile(tabella + QStringLiteral(".rsd"));
    if (!db.connect())
        return out;
    // The table name is one of the program's own names, part of the query's
    // own text; nothing typed by the user reaches it.
    std::unique_ptr<plat::RecordSet> records = db.select(QStringLiteral("select * from ") + tabella);
    if (!records || !colonneDiTassi(*records))
        return out;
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
