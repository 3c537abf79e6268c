#pragma once

#include "detail/DetailInputs.h"
#include "detail/DetailList.h"

#include <QString>
#include <QStringList>
#include <csignal>
#include <ostream>
#include <vector>

#include <sys/resource.h>

namespace detailtest {

// Inputs of an interest detail as the main window leaves them after a
// request: tab 1 (legal rates) when rateKind < 0, else tab 2 with that kind.
inline DetailInputs interestInputs(int tab, int rateKind, const QString& start, const QString& end,
                                   const QString& capital, int months, bool civile = true,
                                   int valuta = 0, const QString& fixedRate = QStringLiteral("5"))
{
    DetailInputs in;
    in.tab = tab;
    in.tassoInt = rateKind;
    in.valuta = valuta;
    in.dataDecor = start;
    in.dataScad = end;
    in.capitale = capital;
    in.tassoFisso = fixedRate;
    in.annoCivile = civile;
    in.anatoNoCalc = months == 0;
    in.anatoCalc3 = months == 3;
    in.anatoCalc6 = months == 6;
    in.anatoCalc12 = months == 12;
    in.mDannoNoCalc = true;
    return in;
}

// Column texts of one row, for readable failure output.
inline std::string rowText(const QStringList& row) { return row.join(QLatin1String(" | ")).toStdString(); }

// The disk "fills up": writes past the given size fail, as they do on a full
// disk, for this process only (with EFBIG, where a full disk gives ENOSPC).
class FullDisk {
public:
    explicit FullDisk(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = m_old;
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_handler);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit m_old{};
    void (*m_handler)(int) = nullptr;
};

} // namespace detailtest
