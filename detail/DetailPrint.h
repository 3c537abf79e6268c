#pragma once

#include "detail/DetailInputs.h"
#include "detail/DetailList.h"

#include <QString>
#include <functional>
#include <vector>

class QFont;
class QPrinter;

// The printed detail: first page with the title, the parameters, the amounts
// in Euro and in Lire, the results and the list's headings, then the list's
// rows running on over as many pages as they need.
namespace detail {

// One text drawn on a page; x and y in points from the top left of the
// printable area, y being the text's baseline.
struct PrintItem {
    double x = 0;
    double y = 0;
    QString text;
    bool bold = false;
    bool underline = false;
};
using PrintPage = std::vector<PrintItem>;

struct PrintGeometry {
    // Line height of the print font in points, a whole number.
    double lineHeight = 12;
    // Lowest baseline a list row may take.
    double bottom = 760;
    // Width in points of a text in the print font (bold or not). When set,
    // a column whose widest text would run into the next one pushes the
    // next one right, so no figure is printed over another; the layout's
    // own positions stay the least ones. Empty: the layout's positions only.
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

// The font of every printed text: one that every Debian desktop has.
QString printFontFamily();
constexpr double printFontPointSize = 9;
QFont printFont();

// The line height of the print font on this printer, and the lowest row
// position its paper allows.
PrintGeometry measureGeometry(QPrinter& printer);

// Measures the line height on the printer, lays the pages out and draws them.
// False when the printer could not take the job (nothing was printed).
bool printDetail(QPrinter& printer, const DetailInputs& in, const DetailList& list);

} // namespace detail
