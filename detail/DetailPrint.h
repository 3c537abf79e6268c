#pragma once

#include "detail/DetailInputs.h"
#include "detail/DetailList.h"

#include <QString>
#include <functional>
#include <limits>
#include <vector>

class QFont;
class QPageRanges;
class QPrinter;

// The printed detail: first page with the title, the parameters, the amounts
// in Euro and in Lire, the results and the list's headings, then the list's
// rows running on over as many pages as they need.
namespace detail {

constexpr double printFontPointSize = 9;

// One text drawn on a page; x and y in points from the top left of the
// printable area, y being the text's baseline.
struct PrintItem {
    double x = 0;
    double y = 0;
    QString text;
    bool bold = false;
    bool underline = false;
    // The list's headings and rows take a smaller size when their columns
    // would not fit the paper at the print font's own size.
    double pointSize = printFontPointSize;
};
using PrintPage = std::vector<PrintItem>;

struct PrintGeometry {
    // Line height of the print font in points, a whole number.
    double lineHeight = 12;
    // Lowest baseline a list row may take.
    double bottom = 760;
    // Rightmost point a text may reach: the width of the printable area.
    // Without widths (textWidth empty) it is not used.
    double right = std::numeric_limits<double>::infinity();
    // Width in points of a text in the print font (bold or not). When set,
    // a column whose widest text would run into the next one pushes the
    // next one right, so no figure is printed over another; the layout's
    // own positions stay the least ones. List columns pushed past `right`
    // are drawn back left, and made smaller when even that is not enough.
    // Empty: the layout's positions only.
    std::function<double(const QString& text, bool bold)> textWidth;
    // Space kept between a column's widest text and the next column.
    static constexpr double columnGap = 6;

    // Baseline of the first row on page 1 and on every later page.
    static constexpr double firstPageTop = 400;
    static constexpr double laterPageTop = 40;
    int firstPageRows() const;
    int laterPageRows() const;
};

// Lays the whole printout out, page by page, in drawing order. The rows are
// spaced by the measured line height, so however tall the font, every row is
// printed once, inside the page and clear of its neighbours.
std::vector<PrintPage> printPages(const DetailInputs& in, const DetailList& list,
                                  const PrintGeometry& geometry);

// The font of every printed text: one that every Debian desktop has. Its
// letters are never joined into ligatures, so a PDF reader finds the words
// as they are written ("Ufficiale", "finale").
QString printFontFamily();
QFont printFont(double pointSize = printFontPointSize);

// The line height of the print font on this printer, the lowest row position
// and the rightmost point its paper allows.
PrintGeometry measureGeometry(QPrinter& printer);

// The pages to print, as indices from 0 in printing order: the pages of the
// ranges chosen in the print dialog (counted from 1; no range means every
// page), the last one first when lastPageFirst. Pages beyond the last one are
// left out, so a range that starts after it gives no page.
std::vector<int> pagesToPrint(int pageCount, const QPageRanges& ranges, bool lastPageFirst);

// Pages of the printout on this printer as it is set now.
int pageCount(QPrinter& printer, const DetailInputs& in, const DetailList& list);

// The most pages the printout can take on any paper: every page holds at
// least one row of the list. The print dialog offers this range because the
// paper and its orientation are chosen in the dialog itself, which counts no
// pages; the pages on the chosen paper are counted once it has closed.
int mostPages(const DetailList& list);

enum class PrintOutcome {
    Printed,
    NoPageInRange, // the chosen range starts after the last page: nothing printed
    Failed         // the printer or the file could not take the whole job
};

// Measures the printer, lays the pages out and draws the ones the printer's
// page range and page order ask for. A PDF file is written beside its target
// under a temporary name and put in its place only once it is complete, so a
// job that fails leaves no partial file and an existing file as it was; a
// link is printed through to the file it leads to. Where no temporary file
// can be made beside it (or replacing the file would change its owner or
// part its hard links) the whole PDF is made in the temporary folder and then
// written into the file itself, whose old content is written back if that
// fails. A file the user may not write, and anything but an ordinary file,
// is refused. When the job fails and the reason is known, *why receives it in
// a few Italian words ("il disco è pieno").
PrintOutcome printDetail(QPrinter& printer, const DetailInputs& in, const DetailList& list,
                         QString* why = nullptr);

// The one sentence that tells the user a print failed, with the reason from
// printDetail when there is one.
QString printFailureMessage(const QString& why);

} // namespace detail
