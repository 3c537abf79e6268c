// Times "Calcolo" on the "Rivalutazione" tab (cost-of-living index) with and
// without the legal interest on the revalued capital, over the supplied data,
// through the main window as the button runs it: index look-ups, legal rates,
// labels. Run by hand:
//   QT_QPA_PLATFORM=offscreen build/bin/bench_revaluation [requests]
#include "bench/BenchServices.h"
#include "engine/Module1.h"
#include "mainwindow/Window1.h"
#include "platform/DataPaths.h"
#include "platform/Services.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Sets the span and the interest choice on the main window, times runs presses of Calcolo, and
// prints mean, median, minimum and maximum in milliseconds, together with the legal-interest
// label.
void report(Window1& w, const char* name, const char* from, const char* to, bool legalInterest, int runs)
{
    w.ctl<QLineEdit>(QStringLiteral("efDataDecor"))->setText(QString::fromLatin1(from));
    w.ctl<QLineEdit>(QStringLiteral("efDataScad"))->setText(QString::fromLatin1(to));
    w.ctl<QRadioButton>(legalInterest ? QStringLiteral("rbIntLegCalc") : QStringLiteral("rbIntLegNo"))
        ->setChecked(true);
    // The untimed first run keeps first-run costs out of the figures.
    w.btCalcolo_Action(); // warm-up
    std::vector<double> ms;
    ms.reserve(static_cast<std::size_t>(runs));
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        w.btCalcolo_Action();
        ms.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    // After sorting, the median is the middle element and the extremes are at the ends; with 500
    // runs the median is ms[250].
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (double v : ms)
        sum += v;
    // Read after the last run, so it shows that request's result; without interest a dash fills
    // the column.
    const QString interessi = legalInterest ? w.ctl<QLabel>(QStringLiteral("stIntLeg1"))->text() : QStringLiteral("-");
    std::printf("%-40s interessi %-10s  media %.3f ms  mediana %.3f ms  min %.3f ms  max %.3f ms\n", name,
                qPrintable(interessi),
                sum / static_cast<double>(ms.size()), ms[ms.size() / 2], ms.front(), ms.back());
}

} // namespace

int main(int argc, char** argv)
{
    // Defaults to the offscreen platform so the benchmark runs without a display; a value already
    // set is kept.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    QTemporaryDir data;
    // A temporary data folder, seeded with the supplied databases, keeps the user's own folder
    // untouched.
    plat::DataPaths::setDataFolder(data.path());
    plat::DataPaths::seedDataFolder();

    bench::Services services;
    plat::setServices(&services);
    Module1::reset();
    // At least one run, because report reads ms[size/2]; atoi gives 0 for a non-number, which
    // std::max turns into 1.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 500;

    Window1 w;
    w.ctl<QTabWidget>(QStringLiteral("TabPanel1"))->setCurrentIndex(0);
    // The capital is written in Italian form, with a dot for thousands and a comma for decimals.
    w.ctl<QLineEdit>(QStringLiteral("efCapitale"))->setText(QStringLiteral("1.000,00"));
    w.show();
    QCoreApplication::processEvents();

    std::printf("%d richieste per riga\n", runs);
    report(w, "2020, senza interessi legali", "01/01/2020", "31/12/2020", false, runs);
    report(w, "2020, con interessi legali", "01/01/2020", "31/12/2020", true, runs);
    report(w, "1998-2024, senza interessi legali", "01/01/1998", "31/12/2024", false, runs);
    report(w, "1998-2024, con interessi legali", "01/01/1998", "31/12/2024", true, runs);

    plat::setServices(nullptr);
    return 0;
}
