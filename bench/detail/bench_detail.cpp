// Opening the detail window for the longest span the program accepts
// (fixed rate of 1 %, 01/01/1900 to 31/12/2999, quarterly capitalisation: about
// 4400 rows) and printing it to a PDF file. Run by hand:
//   QT_QPA_PLATFORM=offscreen build/bin/bench_detail [output.pdf]
// Targets: the window opens in under 200 ms; the PDF is written in under 3 s.
#include "bench/BenchServices.h"
#include "detail/Dettaglio.h"
#include "engine/Module1.h"
#include "mainwindow/Window1.h"
#include "platform/DataPaths.h"
#include "platform/Services.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

// Answers the print dialog with a PDF file and says nothing else.
class BenchServices final : public bench::Services {
public:
    QString pdf;
    bool printDialog(QPrinter& printer, int) override
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    QTemporaryDir data;
    plat::DataPaths::setDataFolder(data.path());
    plat::DataPaths::seedDataFolder();

    BenchServices services;
    services.pdf = argc > 1 ? QString::fromLocal8Bit(argv[1]) : data.filePath(QStringLiteral("dettaglio.pdf"));
    plat::setServices(&services);
    Module1::reset();

    Window1 w;
    w.ctl<QTabWidget>(QStringLiteral("TabPanel1"))->setCurrentIndex(2);
    w.ctl<QComboBox>(QStringLiteral("pmTassoInt"))->setCurrentIndex(0);
    w.ctl<QLineEdit>(QStringLiteral("efDataDecor"))->setText(QStringLiteral("01/01/1900"));
    w.ctl<QLineEdit>(QStringLiteral("efDataScad"))->setText(QStringLiteral("31/12/2999"));
    w.ctl<QLineEdit>(QStringLiteral("efCapitale"))->setText(QStringLiteral("10000"));
    // At 5 % eleven centuries of quarterly compounding leave the currency
    // range; 1 % stays within it (about 600 million at the end).
    w.ctl<QLineEdit>(QStringLiteral("efTassoFisso"))->setText(QStringLiteral("1"));
    w.member<QRadioButton>(QStringLiteral("rbAnatoCalc3"), 2)->setChecked(true);
    w.show();
    QCoreApplication::processEvents();

    QElapsedTimer timer;
    timer.start();
    w.btDettaglio_Action();
    Dettaglio* d = Dettaglio::existing();
    if (!d) {
        std::fprintf(stderr, "la finestra di dettaglio non si è aperta\n");
        return 1;
    }
    QCoreApplication::processEvents(); // the first paint of the list
    const qint64 openMs = timer.elapsed();
    const std::size_t rows = d->list().rows.size();

    timer.restart();
    d->btStampa_Action();
    const qint64 printMs = timer.elapsed();
    const qint64 pdfBytes = QFile(services.pdf).size();

    std::printf("righe del dettaglio:      %zu\n", rows);
    std::printf("apertura della finestra:  %lld ms (obiettivo < 200 ms)\n", static_cast<long long>(openMs));
    std::printf("stampa in PDF:            %lld ms (obiettivo < 3000 ms), %lld byte\n",
                static_cast<long long>(printMs), static_cast<long long>(pdfBytes));
    delete d;
    plat::setServices(nullptr);
    return 0;
}
