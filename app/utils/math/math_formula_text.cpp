/*
 * Pulls the TeX source out of a math span, measures the engine's SVG and rewrites both notations
 * into simpler forms. A span's text goes through `texSource`, which finds the delimited part and
 * passes it to `texBareRoots`; that asks `radicandEnd` how far each root reaches and calls itself
 * for roots inside roots. On the SVG side, `flattenNestedSvg` turns inner svg elements into plain
 * groups and writes its numbers with `formatNumber`. The functions share no state beyond patterns
 * compiled once.
 */
#include "utils/math/math_formula_text.h"

#include "utils/html/html_question_content_view.h"

#include <QRegularExpression>
#include <cmath>

namespace math_formula {

namespace {
QRegularExpressionMatch firstDelimited(const QString &spanText)
{
    // The leftmost opening delimiter that has a closing partner wins, and just one of the three
    // groups is then captured: 1 for \(…\), 2 for $$…$$, 3 for \[…\]. The callers tell the kinds
    // apart by that number, so the order of the groups matters. The dot also matches line breaks,
    // so a formula may span lines.
    static const QRegularExpression delimited(
        QStringLiteral(R"x(\\\((.*?)\\\)|\$\$(.*?)\$\$|\\\[(.*?)\\\])x"),
        QRegularExpression::DotMatchesEverythingOption);
    return delimited.match(spanText);
}
} // namespace

QString texSource(const QString &spanText)
{
    const QRegularExpressionMatch m = firstDelimited(spanText);
    QString source;
    // `hasCaptured` is true for an empty capture too, so \(\) gives an empty source instead of
    // falling through to the next group.
    if (!m.hasMatch()) source = spanText;
    else if (m.hasCaptured(1)) source = m.captured(1);
    else if (m.hasCaptured(2)) source = m.captured(2);
    else source = m.captured(3);
    return HtmlQuestionContentView::texBareRoots(source.trimmed());
}

bool isDisplayMath(const QString &spanText)
{
    const QRegularExpressionMatch m = firstDelimited(spanText);
    return m.hasMatch() && !m.hasCaptured(1);
}

qsizetype radicandEnd(const QString &tex, qsizetype from)
{
    if (from >= tex.size()) return -1;
    const QChar open = tex.at(from);
    // Only brackets of the opening kind are counted. For "(a(b)c)" from 0 the depth goes 1, 2, 1,
    // and the last bracket, met at depth 1, gives 7. An unclosed bracket gives -1.
    if (open == QLatin1Char('{') || open == QLatin1Char('(')) {
        const QChar close = open == QLatin1Char('{') ? QLatin1Char('}') : QLatin1Char(')');
        int depth = 0;
        for (qsizetype i = from; i < tex.size(); ++i) {
            const QChar c = tex.at(i);
            if (c == QLatin1Char('\\')) {
                // Skips the escaped character as well, so the brace in \} neither opens nor closes
                // a level.
                ++i;
                continue;
            }
            if (c == open) {
                ++depth;
            } else if (c == close) {
                if (depth == 1) return i + 1;
                --depth;
            }
        }
        return -1;
    }
    // Without a bracket the radicand is one whole number or one letter: "12.5x" ends after 12.5,
    // "ab" after a. The match is anchored at `from`; otherwise "+3" would find the 3 further on. A
    // TeX command starts with a backslash and so gives -1.
    static const QRegularExpression operand(QStringLiteral(R"x(\d+(?:\.\d+)?|[A-Za-z])x"));
    const QRegularExpressionMatch m =
        operand.match(tex, from, QRegularExpression::NormalMatch,
                      QRegularExpression::AnchorAtOffsetMatchOption);
    return m.hasMatch() ? m.capturedEnd() : -1;
}

double emSize(double fontSize) { return fontSize * 1.1428571428571428; }

// An ex counts as half an em. At font size 14 the em is 16, so "2.5ex" becomes 2.5 * 16 / 2 = 20.
SvgExtent svgExtent(const QString &svg, double fontSize)
{
    static const QRegularExpression height(QStringLiteral(R"x(height="([\d.]+)(ex|em)")x"));
    static const QRegularExpression width(QStringLiteral(R"x(width="([\d.]+)(ex|em)")x"));
    const double em = emSize(fontSize);
    auto read = [&](const QRegularExpression &pattern) -> std::optional<double> {
        const QRegularExpressionMatch m = pattern.match(svg);
        if (!m.hasMatch()) return std::nullopt;
        bool ok = false;
        const double value = m.captured(1).toDouble(&ok);
        if (!ok) return std::nullopt;
        return m.captured(2) == QLatin1String("em") ? value * em : value * em / 2;
    };
    return {read(width), read(height)};
}

QString formatNumber(double value)
{
    if (std::isnan(value)) return QStringLiteral("NaN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    const double magnitude = std::abs(value);
    QString text;
    // Plain digits are used from 1e-6 up to, but not including, 1e21, and exponent form outside
    // that range. The suffix added at the end is skipped for exponents, as "1e+21.0" would not be
    // a number.
    if (magnitude == 0 || (magnitude >= 1e-6 && magnitude < 1e21))
        text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    else
        text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    // -0.0 equals 0, so only `signbit` can tell them apart. The case is common here: negating a
    // viewBox origin of 0 gives it.
    if (value == 0 && std::signbit(value) && !text.startsWith(QLatin1Char('-')))
        text.prepend(QLatin1Char('-'));
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e'))) text += QLatin1String(".0");
    return text;
}

} // namespace math_formula

// Rewrites each root sign that has a radicand as \sqrt{…}. Parentheses stay part of the radicand
// while braces are replaced by the new ones: √(x+√2) becomes \sqrt{(x+\sqrt{2})}, the inner root
// coming from the recursive call.
QString HtmlQuestionContentView::texBareRoots(const QString &tex)
{
    const QChar root(0x221A);
    if (!tex.contains(root)) return tex;
    QString out;
    qsizetype i = 0;
    while (i < tex.size()) {
        const qsizetype c = tex.indexOf(root, i);
        if (c < 0) {
            out += QStringView(tex).mid(i);
            break;
        }
        out += QStringView(tex).mid(i, c - i);
        qsizetype d = c + 1;
        while (d < tex.size() && tex.at(d) == QLatin1Char(' ')) ++d;
        const qsizetype e = math_formula::radicandEnd(tex, d);
        // With nothing usable after it, the sign is copied as it is and the scan resumes right
        // behind it, so the spaces skipped above are kept. This also covers a sign at the end of
        // the text, which makes `tex.at(d)` below valid.
        if (e < 0) {
            out += root;
            i = c + 1;
            continue;
        }
        const QString radicand = tex.at(d) == QLatin1Char('{') ? tex.mid(d + 1, e - 1 - (d + 1))
                                                                : tex.mid(d, e - d);
        out += QLatin1String("\\sqrt{") + texBareRoots(radicand) + QLatin1Char('}');
        i = e;
    }
    return out;
}

QString HtmlQuestionContentView::flattenNestedSvg(const QString &svg)
{
    using math_formula::formatNumber;
    // The root's opening tag ends at the first '>' and its closing tag is the last one in the
    // text. Only what lies between is rewritten; the root itself is copied unchanged.
    const qsizetype a = svg.indexOf(QLatin1Char('>'));
    const qsizetype z = svg.lastIndexOf(QLatin1String("</svg>"));
    if (a < 0 || a >= z) return svg;

    static const QRegularExpression nested(QStringLiteral(R"x(<svg\b([^>]*)>(.*?)</svg>)x"),
                                           QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression attributePattern(QStringLiteral(R"x(([\w:-]+)="([^"]*)")x"));
    static const QRegularExpression separators(QStringLiteral(R"x([\s,]+)x"));

    const QString inner = svg.mid(a + 1, z - a - 1);
    QString rewritten;
    qsizetype last = 0;
    int n = 0;
    auto it = nested.globalMatch(inner);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        rewritten += QStringView(inner).mid(last, m.capturedStart() - last);
        last = m.capturedEnd();

        QHash<QString, QString> attributes;
        auto attributeIt = attributePattern.globalMatch(m.captured(1));
        while (attributeIt.hasNext()) {
            const QRegularExpressionMatch am = attributeIt.next();
            attributes.insert(am.captured(1), am.captured(2));
        }
        // A value with a unit or percent sign does not parse and counts as absent. A missing x or
        // y then means 0, while a missing width or height means neither scaling nor clipping.
        auto number = [&](const QString &name) -> std::optional<double> {
            if (!attributes.contains(name)) return std::nullopt;
            bool ok = false;
            const double value = attributes.value(name).trimmed().toDouble(&ok);
            return ok ? std::optional<double>(value) : std::nullopt;
        };
        const double x = number(QStringLiteral("x")).value_or(0);
        const double y = number(QStringLiteral("y")).value_or(0);
        const std::optional<double> w = number(QStringLiteral("width"));
        const std::optional<double> h = number(QStringLiteral("height"));

        QString transform;
        if (w && h) {
            const QStringList parts = attributes.value(QStringLiteral("viewBox")).trimmed().split(separators);
            QList<double> box;
            for (const QString &part : parts) {
                bool ok = false;
                const double value = part.toDouble(&ok);
                if (!ok) break;
                box << value;
            }
            // Both sizes are checked, because `box` stops at the first part that does not parse
            // and a fifth part must not pass either. Positive sides keep the divisions below
            // valid.
            if (parts.size() == 4 && box.size() == 4 && box[2] > 0 && box[3] > 0) {
                double sx = *w / box[2];
                double sy = *h / box[3];
                double tx = 0;
                double ty = 0;
                // Any value but "none", also an absent one, scales evenly and centres. Width 200
                // and height 100 with viewBox "0 0 50 50" give factors 4 and 2; the smaller, 2, is
                // used, and tx = (200 - 100) / 2 = 50, ty = 0.
                if (attributes.value(QStringLiteral("preserveAspectRatio")).trimmed() != QLatin1String("none")) {
                    const double s = std::min(sx, sy);
                    sx = sy = s;
                    tx = (*w - box[2] * s) / 2;
                    ty = (*h - box[3] * s) / 2;
                }
                // Transforms apply from right to left: the viewBox origin moves to zero, then the
                // content is scaled, then centred.
                transform = QLatin1String("translate(") + formatNumber(tx) + QLatin1Char(',') + formatNumber(ty)
                    + QLatin1String(") scale(") + formatNumber(sx) + QLatin1Char(',') + formatNumber(sy)
                    + QLatin1String(") translate(") + formatNumber(-box[0]) + QLatin1Char(',')
                    + formatNumber(-box[1]) + QLatin1Char(')');
            }
        }
        const QString body = transform.isEmpty()
            ? m.captured(2)
            : QLatin1String("<g transform=\"") + transform + QLatin1String("\">") + m.captured(2)
                + QLatin1String("</g>");
        const QString translate = QLatin1String("<g transform=\"translate(") + formatNumber(x)
            + QLatin1Char(',') + formatNumber(y) + QLatin1String(")\">");
        if (!w || !h) {
            rewritten += translate + body + QLatin1String("</g>");
        } else {
            // The clip rectangle sits inside the translation but outside the scaling, so its width
            // and height are in the units of the surrounding drawing. The counter keeps the ids
            // distinct within one SVG.
            const QString id = QStringLiteral("nested-svg-clip-") + QString::number(n++);
            rewritten += translate + QLatin1String("<clipPath id=\"") + id + QLatin1String("\"><rect width=\"")
                + formatNumber(*w) + QLatin1String("\" height=\"") + formatNumber(*h)
                + QLatin1String("\"/></clipPath><g clip-path=\"url(#") + id + QLatin1String(")\">") + body
                + QLatin1String("</g></g>");
        }
    }
    if (last == 0) return svg;
    rewritten += QStringView(inner).mid(last);
    return svg.left(a + 1) + rewritten + svg.mid(z);
}
