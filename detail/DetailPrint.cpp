#include "detail/DetailPrint.h"

#include "engine/Interest.h"
#include "platform/Format.h"
#include "platform/Services.h"
#include "platform/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPageRanges>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace detail {
namespace {

constexpr double lirePerEuro = 1936.27;

struct Page1Texts {
    QString title;
    QString lines[4];
};

Page1Texts titleAndParameters(const DetailInputs& in)
{
    const QString year = in.annoCivile ? QStringLiteral("365 giorni (anno civile)")
                                       : QStringLiteral("360 giorni (anno commerciale)");
    // Tested in the order of the group; each selected button adds its text.
    QString anatocismo;
    if (in.anatoNoCalc)
        anatocismo += QStringLiteral("non calcolato");
    if (in.anatoCalc3)
        anatocismo += QStringLiteral("ricapitalizzazione su base trimestrale");
    if (in.anatoCalc6)
        anatocismo += QStringLiteral("ricapitalizzazione su base semestrale");
    if (in.anatoCalc12)
        anatocismo += QStringLiteral("ricapitalizzazione su base annuale");
    QString mDanno;
    if (in.mDannoNoCalc)
        mDanno += QStringLiteral("non calcolato");
    if (in.mDannoCalc)
        mDanno += QStringLiteral("calcolato sulla base dell'indice ISTAT del costo della vita");
    if (in.mDannoCalcSM)
        mDanno += QStringLiteral("calcolato sulla base dell'indice ISTAT della scala mobile");

    Page1Texts t;
    switch (in.tab) {
    case 0: {
        QString indice = in.indiceCV   ? QStringLiteral("indice del costo della vita")
                         : in.indiceSM ? QStringLiteral("indice della scala mobile")
                                       : QStringLiteral("indice del valore della moneta");
        t.title = QStringLiteral("Rivalutazione secondo indici ISTAT");
        t.lines[0] = QStringLiteral("Indice utilizzato: ") + indice;
        t.lines[1] = QStringLiteral("Interesse legale: ")
                     + (in.intLegNo ? QStringLiteral("non calcolato")
                                    : QStringLiteral("calcolato sul capitale interamente rivalutato"));
        break;
    }
    case 1:
        t.title = QStringLiteral("Calcolo dell'interesse legale");
        t.lines[0] = QStringLiteral("Durata dell'anno: ") + year;
        t.lines[1] = QStringLiteral("Anatocismo: ") + anatocismo;
        t.lines[2] = QStringLiteral("Maggior danno: ") + mDanno;
        break;
    case 2: {
        QString tasso;
        switch (in.tassoInt) {
        case 0: tasso = QStringLiteral("Tasso fisso"); break;
        case 1: tasso = QStringLiteral("Prime Rate interbancario"); break;
        case 2:
            tasso = QStringLiteral("Tasso Ufficiale di Riferimento (ex Tasso Ufficiale di sconto)");
            break;
        default: break;
        }
        t.title = QStringLiteral("Calcolo dell'interesse convenzionale");
        t.lines[0] = QStringLiteral("Durata dell'anno: ") + year;
        t.lines[1] = QStringLiteral("Anatocismo: ") + anatocismo;
        t.lines[2] = QStringLiteral("Maggior danno: ") + mDanno;
        t.lines[3] = QStringLiteral("Tasso utilizzato: ") + tasso;
        break;
    }
    case 3:
        t.title = QStringLiteral(
            "Calcolo inverso - calcolo del tasso di interesse dati gli importi iniziale e finale");
        t.lines[0] = QStringLiteral("Durata dell'anno: ") + year;
        t.lines[1] = QStringLiteral("Anatocismo: ")
                     + (in.anatoNoCalc1 ? QStringLiteral("non calcolato") : QString());
        break;
    default:
        break;
    }
    return t;
}

// One amount in both currencies: the chosen currency's column shows the
// main window's text, the other the figure converted at 1936.27 Lire per Euro.
struct BothCurrencies {
    QString euro;
    QString lire;
};

// plat::format shows a negative revaluation's minus sign with either pattern.
BothCurrencies inBothCurrencies(const DetailInputs& in, const QString& text)
{
    const double value = plat::cdbl(text);
    if (in.euro())
        return {text, plat::format(value * lirePerEuro, engine::formatoImporto(engine::Valuta::Lire))};
    return {plat::format(value / lirePerEuro, engine::formatoImporto(engine::Valuta::Euro)), text};
}

struct ResultLine {
    QString caption;
    QString euro;
    QString lire;
};

std::vector<ResultLine> results(const DetailInputs& in)
{
    switch (in.tab) {
    case 0: {
        const BothCurrencies riv = inBothCurrencies(in, in.stRivalut1);
        const BothCurrencies leg = inBothCurrencies(in, in.stIntLeg1);
        const BothCurrencies tot = inBothCurrencies(in, in.stTotComp);
        return {{QStringLiteral("Rivalutazione"), riv.euro, riv.lire},
                {QStringLiteral("Interesse legale"), leg.euro, leg.lire},
                {QStringLiteral("Totale"), tot.euro, tot.lire}};
    }
    case 1:
    case 2: {
        const BothCurrencies inter = inBothCurrencies(in, in.stTotInter);
        const BothCurrencies md = inBothCurrencies(in, in.stMDanno);
        const BothCurrencies tot = inBothCurrencies(in, in.stTotComp);
        return {{QStringLiteral("Interesse"), inter.euro, inter.lire},
                {QStringLiteral("Maggior danno"), md.euro, md.lire},
                {QStringLiteral("Totale"), tot.euro, tot.lire}};
    }
    case 3: {
        const BothCurrencies fin = inBothCurrencies(in, in.capFinale);
        return {{QStringLiteral("Capitale finale"), fin.euro, fin.lire},
                {},
                {QStringLiteral("Tasso di interesse"), in.stTassoMed, QString()}};
    }
    default:
        return {};
    }
}

} // namespace

int PrintGeometry::firstPageRows() const
{
    return std::max(1, static_cast<int>(std::floor((bottom - firstPageTop) / lineHeight)) + 1);
}

int PrintGeometry::laterPageRows() const
{
    return std::max(1, static_cast<int>(std::floor((bottom - laterPageTop) / lineHeight)) + 1);
}

namespace {

// Widens columns whose texts would overlap: each column starts at its own
// position or just after the widest text of the column before it, whichever
// is further right.
class ColumnFit {
public:
    explicit ColumnFit(const PrintGeometry& g) : m_g(g) {}

    double width(const QString& text, bool bold) const
    {
        return m_g.textWidth && !text.isEmpty() ? m_g.textWidth(text, bold) : 0;
    }
    // Position of a column given its own position and where the texts
    // before it end.
    double place(double ownX, double previousEnd) const
    {
        return m_g.textWidth ? std::max(ownX, previousEnd + PrintGeometry::columnGap) : ownX;
    }

private:
    const PrintGeometry& m_g;
};

struct ListColumns {
    std::vector<double> x;
    double pointSize = printFontPointSize;
};

// Each column at its own position, or further right past the widest text of
// the column before it; then, should the last one run past the paper's right
// edge, the columns are drawn back left, each no further than its
// neighbour's widest text allows. Empty when even packed side by side from
// the left margin they do not fit.
std::vector<double> placeColumns(const std::vector<double>& widths, double right)
{
    const std::size_t n = widths.size();
    std::vector<double> x(n);
    for (std::size_t c = 0; c < n; ++c)
        x[c] = c == 0 ? 25.0
                      : std::max(25.0 + 60.0 * static_cast<double>(c),
                                 x[c - 1] + widths[c - 1] + PrintGeometry::columnGap);
    if (n == 0 || x[n - 1] + widths[n - 1] <= right)
        return x;
    double limit = right;
    for (std::size_t c = n; c-- > 0;) {
        x[c] = std::min(x[c], limit - widths[c]);
        limit = x[c] - PrintGeometry::columnGap;
    }
    if (x[0] < 25.0)
        return {};
    return x;
}

// The list's columns at the print font's size when they fit the paper, as
// they always did for every ordinary detail; otherwise the list's texts take
// the largest size, in quarter points, at which every column fits whole.
ListColumns fitListColumns(const PrintGeometry& g, const DetailList& list, int columns)
{
    ListColumns out;
    const std::size_t n = static_cast<std::size_t>(columns);
    if (!g.textWidth) {
        for (std::size_t c = 0; c < n; ++c)
            out.x.push_back(25.0 + 60.0 * static_cast<double>(c));
        return out;
    }
    std::vector<double> widths(n, 0.0);
    for (std::size_t c = 0; c < n; ++c) {
        const int ci = static_cast<int>(c);
        if (!list.headings.at(ci).isEmpty())
            widths[c] = g.textWidth(list.headings.at(ci), false);
        for (const QStringList& row : list.rows)
            if (ci < row.size() && !row.at(ci).isEmpty())
                widths[c] = std::max(widths[c], g.textWidth(row.at(ci), false));
    }
    out.x = placeColumns(widths, g.right);
    if (!out.x.empty() || n == 0)
        return out;

    // Widths grow with the size; the margin covers the rounding of glyph
    // advances at the printer's resolution.
    double total = 0;
    for (double w : widths)
        total += w;
    const double room = g.right - 25.0 - PrintGeometry::columnGap * static_cast<double>(n - 1);
    double size = std::floor(printFontPointSize * room / (total * 1.01) * 4.0) / 4.0;
    constexpr double smallest = 3;
    for (size = std::max(size, smallest);; size -= 0.25) {
        std::vector<double> scaled = widths;
        for (double& w : scaled)
            w *= size / printFontPointSize * 1.01;
        out.x = placeColumns(scaled, g.right);
        if (!out.x.empty() || size <= smallest)
            break;
    }
    out.pointSize = size;
    if (out.x.empty()) {
        // Only texts far longer than any amount get here: print them packed.
        double x = 25;
        for (std::size_t c = 0; c < n; ++c) {
            out.x.push_back(x);
            x += widths[c] * size / printFontPointSize + PrintGeometry::columnGap;
        }
    }
    return out;
}

} // namespace

std::vector<PrintPage> printPages(const DetailInputs& in, const DetailList& list,
                                  const PrintGeometry& geometry)
{
    std::vector<PrintPage> pages(1);
    PrintPage* page = &pages.back();
    auto draw = [&page](double x, double y, const QString& text, bool bold = false,
                        bool underline = false) {
        if (!text.isEmpty())
            page->push_back({x, y, text, bold, underline});
    };
    const ColumnFit fit(geometry);

    const Page1Texts head = titleAndParameters(in);
    const BothCurrencies capitale = inBothCurrencies(in, in.capitale);
    const std::vector<ResultLine> lines = results(in);

    // The amounts and the results share the Euro and Lire columns.
    const QString hDecor = QStringLiteral("Decorrenza");
    const QString hEuro = QStringLiteral("Importo in Euro");
    const QString hLire = QStringLiteral("Importo in Lire");
    const QString hScad = QStringLiteral("Scadenza");
    double captionsEnd = 0;
    double euroWidth = std::max(fit.width(hEuro, true), fit.width(capitale.euro, false));
    double lireWidth = std::max(fit.width(hLire, true), fit.width(capitale.lire, false));
    for (const ResultLine& line : lines) {
        captionsEnd = std::max(captionsEnd, 25 + fit.width(line.caption, true));
        euroWidth = std::max(euroWidth, fit.width(line.euro, false));
        lireWidth = std::max(lireWidth, fit.width(line.lire, false));
    }
    const double xDecor = 95;
    const double decorEnd =
        xDecor + std::max(fit.width(hDecor, true), fit.width(in.dataDecor, false));
    const double xEuro = fit.place(155, std::max(decorEnd, captionsEnd));
    const double xLire = fit.place(225, xEuro + euroWidth);
    const double xScad = fit.place(295, xLire + lireWidth);

    draw(25, 40, head.title, true);
    draw(25, 60, QStringLiteral("Parametri"), true);
    for (int i = 0; i < 4; ++i)
        draw(25, 80 + 20 * i, head.lines[i]);

    draw(25, 180, QStringLiteral("Importi"), true);
    draw(xDecor, 200, hDecor, true, true);
    draw(xEuro, 200, hEuro, true, true);
    draw(xLire, 200, hLire, true, true);
    draw(xScad, 200, hScad, true, true);
    draw(xDecor, 220, in.dataDecor);
    draw(xEuro, 220, capitale.euro);
    draw(xLire, 220, capitale.lire);
    draw(xScad, 220, in.dataScad);

    draw(25, 260, QStringLiteral("Risultati"), true);
    for (std::size_t i = 0; i < lines.size(); ++i)
        draw(25, 280 + 20 * static_cast<double>(i), lines[i].caption, true);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        draw(xEuro, 280 + 20 * static_cast<double>(i), lines[i].euro);
        draw(xLire, 280 + 20 * static_cast<double>(i), lines[i].lire);
    }

    draw(25, 360, QStringLiteral("Dettagli del calcolo"), true);
    // The printed columns follow the tab; a list that is narrower prints
    // what it has.
    const int columns = std::min(in.tab == 0 ? 6 : 8, list.columnCount());
    const ListColumns listColumns = fitListColumns(geometry, list, std::max(columns, 0));
    const std::vector<double>& columnX = listColumns.x;
    auto drawCell = [&](double x, double y, const QString& text, bool underline) {
        if (!text.isEmpty())
            page->push_back({x, y, text, false, underline, listColumns.pointSize});
    };
    for (int c = 0; c < columns; ++c)
        drawCell(columnX[static_cast<std::size_t>(c)], 380, list.headings.at(c), true);

    const double h = geometry.lineHeight;
    double top = PrintGeometry::firstPageTop;
    int capacity = geometry.firstPageRows();
    int onPage = 0;
    for (std::size_t r = 0; r < list.rows.size(); ++r) {
        if (onPage == capacity) {
            // Only a row still to print starts a page, so none is ever blank.
            pages.emplace_back();
            page = &pages.back();
            top = PrintGeometry::laterPageTop;
            capacity = geometry.laterPageRows();
            onPage = 0;
        }
        const QStringList& row = list.rows[r];
        const double y = top + onPage * h;
        for (int c = 0; c < columns && c < row.size(); ++c)
            drawCell(columnX[static_cast<std::size_t>(c)], y, row.at(c), false);
        ++onPage;
    }
    return pages;
}

QString printFontFamily() { return QStringLiteral("DejaVu Sans"); }

QFont printFont(double pointSize)
{
    QFont font(printFontFamily());
    font.setPointSizeF(pointSize);
    // Shaping joins "ffi" and "fi" into single ligature glyphs, which a PDF
    // reader's search and copy then miss.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

PrintGeometry measureGeometry(QPrinter& printer)
{
    const double scale = printer.resolution() / 72.0;
    const QFontMetricsF plainMetrics(printFont(), &printer);
    PrintGeometry geometry;
    // Whole points, rounded up: rows never touch, whatever the font's size.
    geometry.lineHeight = std::max(1.0, std::ceil(plainMetrics.lineSpacing() / scale));
    // A paper shorter than the layout keeps every row above its lower edge.
    const double printableHeight = printer.pageLayout().paintRectPoints().height();
    geometry.bottom =
        std::min(geometry.bottom, std::floor(printableHeight - plainMetrics.descent() / scale));
    geometry.right = printer.pageLayout().paintRect(QPageLayout::Point).width();
    // Widths come from the printer's own metrics, so they match what is drawn.
    QFont bold = printFont();
    bold.setBold(true);
    const QFontMetricsF boldMetrics(bold, &printer);
    geometry.textWidth = [plainMetrics, boldMetrics, scale](const QString& text, bool isBold) {
        return (isBold ? boldMetrics : plainMetrics).horizontalAdvance(text) / scale;
    };
    return geometry;
}

std::vector<int> pagesToPrint(int pageCount, const QPageRanges& ranges, bool lastPageFirst)
{
    std::vector<int> pages;
    for (int p = 1; p <= pageCount; ++p)
        if (ranges.isEmpty() || ranges.contains(p))
            pages.push_back(p - 1);
    if (lastPageFirst)
        std::reverse(pages.begin(), pages.end());
    return pages;
}

int pageCount(QPrinter& printer, const DetailInputs& in, const DetailList& list)
{
    return static_cast<int>(printPages(in, list, measureGeometry(printer)).size());
}

int mostPages(const DetailList& list)
{
    // firstPageRows() and laterPageRows() are at least 1 on any paper.
    return std::max(1, static_cast<int>(list.rows.size()));
}

namespace {

// A PDF printed to a file goes, where it can, to a temporary file beside the
// file it replaces, which takes that file's place only once the job is known
// to be whole: a failed job leaves no partial file and the old one as it was.
// Where renaming another file over it would change more than its contents,
// the whole PDF is made in the temporary folder first and then written into
// the file itself, whose old content comes back if that write fails.
class PdfTarget {
public:
    explicit PdfTarget(QPrinter& printer) : m_printer(printer)
    {
        if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty())
            return;
        m_target = printer.outputFileName();
        // A link stays a link: the file it leads to is the one printed.
        m_file = followLinks(m_target);
        // The temporary file is made by this program and renamed over the
        // file, so the file's own write permission would never be asked: what
        // would refuse the file itself is found here.
        m_failure = plat::whyNotWritable(m_file);
        if (!m_failure.isEmpty())
            return;
        if (replaceable(m_file)) {
            const QFileInfo file(m_file);
            m_temp = std::make_unique<QTemporaryFile>(file.absolutePath() + QStringLiteral("/.")
                                                      + file.fileName()
                                                      + QStringLiteral(".XXXXXX"));
            if (m_temp->open()) {
                m_temp->close();
                printer.setOutputFileName(m_temp->fileName());
                return;
            }
        }
        // No temporary file can be made beside it (a shared folder, a folder
        // whose owner left only this file writable), or replacing it would
        // change its owner or part its hard links.
        m_inPlace = true;
        const QString pattern = QDir(QDir::tempPath()).filePath(QStringLiteral("plosenda-XXXXXX.pdf"));
        m_temp = std::make_unique<QTemporaryFile>(pattern);
        errno = 0;
        if (!m_temp->open()) {
            m_failure = plat::whyNotWritable(pattern, errno);
            return;
        }
        m_temp->close();
        printer.setOutputFileName(m_temp->fileName());
    }
    ~PdfTarget()
    {
        if (!m_target.isEmpty())
            m_printer.setOutputFileName(m_target);
        // A temporary file not renamed into place is removed with m_temp.
    }
    PdfTarget(const PdfTarget&) = delete;
    PdfTarget& operator=(const PdfTarget&) = delete;

    // Why the job cannot start; empty when it can.
    const QString& failure() const { return m_failure; }

    // After the painter has ended: true when there was no file to commit, or
    // when the whole PDF is on the disk under the file's name; otherwise
    // false, with the reason in *why.
    bool commit(QString* why)
    {
        if (!m_temp)
            return true;
        const QString written = m_temp->fileName();
        // QPainter::end() reports success even when a write of the PDF failed
        // on the way: a PDF that is not whole was cut short by the space
        // running out.
        if (!isWholePdf(written)) {
            *why = QStringLiteral("il disco è pieno");
            return false;
        }
        if (m_inPlace) {
            QFile pdf(written);
            int error = 0;
            if (!pdf.open(QIODevice::ReadOnly)) {
                *why = plat::whyNotWritable(m_file, EIO);
                return false;
            }
            if (!plat::overwriteFile(m_file, pdf.readAll(), &error)) {
                *why = plat::whyNotWritable(m_file, error);
                return false;
            }
            return true;
        }
        if (const int error = syncToDisk(written); error != 0) {
            *why = plat::whyNotWritable(m_file, error);
            return false;
        }
        const QFileInfo file(m_file);
        QFile::setPermissions(written, file.exists() ? file.permissions() : newFilePermissions());
        // rename() replaces an existing file in one step: a reader sees the
        // old file or the new one, never a mixture.
        std::error_code error;
        std::filesystem::rename(QFile::encodeName(written).toStdString(),
                                QFile::encodeName(m_file).toStdString(), error);
        if (error) {
            *why = plat::whyNotWritable(m_file, error.value());
            return false;
        }
        return true;
    }

private:
    // The file a path leads to through any symbolic links, which may not
    // exist yet; a loop of links is left for the open to refuse.
    static QString followLinks(const QString& path)
    {
        QString file = QFileInfo(path).absoluteFilePath();
        for (int hop = 0; hop < 40; ++hop) {
            const QFileInfo info(file);
            if (!info.isSymLink())
                break;
            file = info.symLinkTarget();
        }
        return file;
    }

    // A file that does not exist yet, or one of this user's with no other
    // name: a new file renamed over it keeps everything that matters.
    static bool replaceable(const QString& path)
    {
        struct stat st {};
        if (::stat(QFile::encodeName(path).constData(), &st) != 0)
            return true;
        return st.st_uid == ::geteuid() && st.st_nlink == 1;
    }

    // A PDF is whole when it ends with its trailer and the cross-reference
    // table stands where the trailer says it does.
    static bool isWholePdf(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || file.size() < 32)
            return false;
        const qint64 tailSize = std::min<qint64>(file.size(), 1024);
        if (!file.seek(file.size() - tailSize))
            return false;
        const QByteArray tail = file.read(tailSize);
        const qsizetype start = tail.lastIndexOf("startxref");
        if (start < 0 || !tail.trimmed().endsWith("%%EOF"))
            return false;
        const QByteArray offsetText =
            tail.mid(start + 9, tail.lastIndexOf("%%EOF") - start - 9).trimmed();
        bool ok = false;
        const qint64 offset = offsetText.toLongLong(&ok);
        if (!ok || offset <= 0 || offset >= file.size() || !file.seek(offset))
            return false;
        return file.read(4) == "xref";
    }

    // The system's error number, 0 once the file is on the disk.
    static int syncToDisk(const QString& path)
    {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return errno;
        const int error = ::fsync(fd) == 0 ? 0 : errno;
        ::close(fd);
        return error;
    }

    static QFile::Permissions newFilePermissions()
    {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        const mode_t mode = 0666 & ~mask;
        QFile::Permissions p;
        if (mode & S_IRUSR) p |= QFile::ReadOwner | QFile::ReadUser;
        if (mode & S_IWUSR) p |= QFile::WriteOwner | QFile::WriteUser;
        if (mode & S_IRGRP) p |= QFile::ReadGroup;
        if (mode & S_IWGRP) p |= QFile::WriteGroup;
        if (mode & S_IROTH) p |= QFile::ReadOther;
        if (mode & S_IWOTH) p |= QFile::WriteOther;
        return p;
    }

    QPrinter& m_printer;
    QString m_target;   // as the printer was given it
    QString m_file;     // the file really written: the target, or the file its link leads to
    // The file the printer writes: beside m_file, or in the temporary folder
    // when the PDF goes into m_file itself.
    std::unique_ptr<QTemporaryFile> m_temp;
    QString m_failure;
    bool m_inPlace = false;
};

PrintOutcome printPagesChosen(QPrinter& printer, const DetailInputs& in, const DetailList& list,
                              QString* why)
{
    const std::vector<PrintPage> pages = printPages(in, list, measureGeometry(printer));
    const std::vector<int> chosen =
        pagesToPrint(static_cast<int>(pages.size()), printer.pageRanges(),
                     printer.pageOrder() == QPrinter::LastPageFirst);
    if (chosen.empty())
        return PrintOutcome::NoPageInRange;

    PdfTarget target(printer);
    if (!target.failure().isEmpty()) {
        *why = target.failure();
        return PrintOutcome::Failed;
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        // The printer's own file was made by this program just now: why it
        // would not open is not known.
        return PrintOutcome::Failed;
    }
    const double scale = printer.resolution() / 72.0;

    painter.setPen(Qt::black);
    bool first = true;
    for (int p : chosen) {
        if (!first && !printer.newPage()) {
            painter.end();
            return PrintOutcome::Failed;
        }
        first = false;
        for (const PrintItem& item : pages[static_cast<std::size_t>(p)]) {
            QFont font = printFont(item.pointSize);
            font.setBold(item.bold);
            font.setUnderline(item.underline);
            painter.setFont(font);
            painter.drawText(QPointF(item.x * scale, item.y * scale), item.text);
        }
        plat::services().yield();
    }
    if (!painter.end())
        return PrintOutcome::Failed;
    return target.commit(why) ? PrintOutcome::Printed : PrintOutcome::Failed;
}

} // namespace

PrintOutcome printDetail(QPrinter& printer, const DetailInputs& in, const DetailList& list,
                         QString* why)
{
    QString reason;
    const PrintOutcome outcome = printPagesChosen(printer, in, list, &reason);
    if (why)
        *why = reason;
    return outcome;
}

QString printFailureMessage(const QString& why)
{
    const QString sentence = QStringLiteral("Non riesco a stampare il dettaglio");
    return why.isEmpty() ? sentence + QStringLiteral(".")
                         : sentence + QStringLiteral(": ") + why + QStringLiteral(".");
}

} // namespace detail
