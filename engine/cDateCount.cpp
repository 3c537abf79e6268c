/*
 * Counts the days between startDate and endDate. TotalDays divides the seconds between them by a
 * day's 86400, and WorkDays steps one day at a time from startDate. DoDate times both counts and
 * shows them in one message.
 */
#include "engine/cDateCount.h"

#include "platform/Format.h"
#include "platform/Services.h"

#include <QElapsedTimer>

std::int32_t cDateCount::TotalDays() const
{
    const double q = (endDate.totalSeconds() - startDate.totalSeconds()) / 86400.0;
    return plat::clong(q);
}

std::int32_t cDateCount::WorkDays() const
{
    const double q = (endDate.totalSeconds() - startDate.totalSeconds()) / 86400.0;
    plat::Date d = startDate;
    std::int32_t count = 0;
    // The loop runs once per whole day in q: for q = 3 it checks startDate and the next two days,
    // never endDate. For q below 1, including a negative span, it returns 0.
    for (std::int64_t i = 1; static_cast<double>(i) <= q; ++i) {
        const int weekday = d.dayOfWeek();
        if (weekday >= 2 && weekday <= 6)
            ++count;
        d.setTotalSeconds(d.totalSeconds() + 86400.0);
        plat::services().yield();
    }
    return count;
}

void cDateCount::DoDate() const
{
    QElapsedTimer timer;
    timer.start();
    const std::int32_t total = TotalDays();
    const std::int32_t work = WorkDays();
    // Nanoseconds become seconds, and the time covers both counts.
    const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    plat::services().message(QStringLiteral("Dal %1 al %2: %3 giorni, %4 giorni lavorativi (%5 secondi)")
                                 .arg(startDate.dayMonthYear(), endDate.dayMonthYear(),
                                      plat::str(total), plat::str(work),
                                      plat::format(seconds, "#.000")));
}
