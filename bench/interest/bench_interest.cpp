// Times one interest request, including the database read and the yield to
// the event loop on every pass, on the two longest spans a user can ask for:
// - legal interest from 21/04/1942 (the first legal rate) to 31/12/2026 over
//   the supplied TassoLeg, quarterly capitalisation;
// - a fixed rate from 01/01/1900 to 31/12/2999 (the whole rate period),
//   quarterly capitalisation: about 4400 sub-periods.
// Target: under 5 ms per request.
#include "bench/BenchServices.h"
#include "engine/Interest.h"
#include "engine/RatePeriods.h"
#include "platform/DataPaths.h"
#include "platform/GuiServices.h"
#include "platform/Services.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

// The real services with a yield that handles nothing: shows what the
// arithmetic costs apart from the event processing of the yields.
class ArithmeticOnly final : public bench::Services {
public:
    void message(const QString&) override {}
    void yield() override {}
};

engine::RichiestaInteressi richiesta(double capitale, const char* da, const char* a)
{
    engine::RichiestaInteressi r;
    r.capitale = capitale;
    r.dataDecorrenza = *plat::Date::parse(QString::fromLatin1(da));
    r.dataScadenza = *plat::Date::parse(QString::fromLatin1(a));
    r.divisore = 36500;
    r.periodoCapitalizzazione = 3;
    r.valuta = engine::Valuta::Euro;
    return r;
}

void report(const char* name, const std::function<QString(std::size_t*)>& request, int runs)
{
    std::vector<double> ms;
    std::size_t subPeriods = 0;
    QString label;
    label = request(&subPeriods); // warm-up
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        label = request(&subPeriods);
        ms.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (double v : ms)
        sum += v;
    std::printf("%-44s %5zu sub-periods  label %-16s  mean %.3f ms  median %.3f ms  min %.3f ms  max %.3f ms  (%s)\n",
                name, subPeriods, qPrintable(label), sum / static_cast<double>(ms.size()),
                ms[ms.size() / 2], ms.front(), ms.back(), ms[ms.size() / 2] < 5.0 ? "median under 5 ms" : "median OVER 5 ms");
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    plat::GuiServices services;
    plat::setServices(&services);

    // A copy of the supplied legal rates, so the supplied file is never opened
    // for writing.
    QTemporaryDir dir;
    const QString supplied = QDir(QStringLiteral(PLOSENDA_SHARE_DIR)).filePath(QStringLiteral("TassoLeg.rsd"));
    if (!QFile::copy(supplied, dir.filePath(QStringLiteral("TassoLeg.rsd")))) {
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(supplied));
        return 1;
    }
    plat::DataPaths::setDataFolder(dir.path());

    const int runs = argc > 1 ? std::atoi(argv[1]) : 200;

    const auto legal = [](std::size_t* n) {
        const engine::TabellaTassiLetta letta = engine::leggiTabellaTassi(QStringLiteral("TassoLeg"));
        const auto r = engine::interessiSuTabellaTassi(letta.righe, richiesta(10000, "21/04/1942", "31/12/2026"));
        *n = r.sottoPeriodi.size();
        return engine::testoImporto(r.totale, engine::Valuta::Euro);
    };
    // 0,50 % keeps 1100 years of quarterly growth inside the currency's range.
    const auto fixed = [](std::size_t* n) {
        const auto r = engine::interessiTassoFisso(QStringLiteral("0,50"), richiesta(10000, "01/01/1900", "31/12/2999"));
        *n = r.sottoPeriodi.size();
        return engine::testoImporto(r.totale, engine::Valuta::Euro);
    };

    std::printf("With the application's yield (events processed on every pass):\n");
    report("legal 21/04/1942-31/12/2026 quarterly", legal, runs);
    report("fixed 0,50 % 01/01/1900-31/12/2999 quarterly", fixed, runs);

    ArithmeticOnly arithmetic;
    plat::setServices(&arithmetic);
    std::printf("Arithmetic and database read only (yield handles nothing):\n");
    report("legal 21/04/1942-31/12/2026 quarterly", legal, runs);
    report("fixed 0,50 % 01/01/1900-31/12/2999 quarterly", fixed, runs);

    QElapsedTimer t;
    t.start();
    for (int i = 0; i < 4400; ++i)
        services.yield();
    std::printf("4400 yields of the application alone: %.3f ms\n", static_cast<double>(t.nsecsElapsed()) / 1e6);

    plat::setServices(nullptr);
    return 0;
}
