#pragma once

#include <QSizeF>
#include <QString>
#include <optional>

// Text rules of the math path: from a math span's text to the TeX source,
// and from the engine's SVG to its size on screen.
namespace math_formula {

// The TeX between \( and \), \[ and \] or $$ and $$ (the first such pair),
// else the whole text; trimmed, with bare square roots rewritten.
QString texSource(const QString &spanText);
// Whether that first pair is display math (\[…\] or $$…$$): typeset in
// display style, centred on a line of its own.
bool isDisplayMath(const QString &spanText);
// The index just after the radicand starting at `from`, or -1.
qsizetype radicandEnd(const QString &tex, qsizetype from);

// The em size of formulas in a view of the given base font size (8/7 of it).
double emSize(double fontSize);
// Width and height given in ex or em on the SVG's root; a side that is not
// given (or does not parse) is absent.
struct SvgExtent {
    std::optional<double> width;
    std::optional<double> height;
};
SvgExtent svgExtent(const QString &svg, double fontSize);

// Numbers in the shortest form that reads back as the same double, always
// with a fractional part (12 -> "12.0", -0 -> "-0.0").
QString formatNumber(double value);

// The fallback text of a formula is drawn at this size whatever the view's.
constexpr double fallbackFontSize = 16.0;

} // namespace math_formula
