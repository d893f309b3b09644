/*
 * Turns inline CSS text into values the layout can use, and supplies the question view's own extra
 * declarations. parseStyle cuts a style attribute into an ordered list, valueOf picks from such a
 * list, and parseLength and parseColor turn a picked string into pixels or a colour. stylesFor
 * answers in the same list form and asks hasOwnHeight whether an image already fixes its height.
 * No state is kept between calls apart from the compiled patterns. A missing property, an
 * unreadable length or an unknown colour name gives an empty result, which callers have to check
 * for.
 */
#include "utils/html/html_css.h"

#include "utils/html/html_dom.h"

#include <QRegularExpression>
#include <cmath>

namespace html_css {

CssDeclarations parseStyle(const QString &style)
{
    CssDeclarations declarations;
    // Split at semicolons outside quotes and parentheses (url(), rgb()).
    QList<QString> parts;
    QString current;
    QChar quote;
    int depth = 0;
    for (QChar c : style) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            // An unmatched closing parenthesis must not take the depth below zero, or later
            // semicolons would fail the depth == 0 test and the rest of the style would run
            // together into one part.
            depth = std::max(0, depth - 1);
        } else if (c == QLatin1Char(';') && depth == 0) {
            parts << current;
            current.clear();
            continue;
        }
        current += c;
    }
    // The last declaration needs no semicolon. After a trailing one this adds an empty part, which
    // the colon test below skips.
    parts << current;
    for (const QString &part : parts) {
        const qsizetype colon = part.indexOf(QLatin1Char(':'));
        // Only the first colon separates, so a value may hold colons itself: `background:
        // url(data:x)` gives `background` and `url(data:x)`. A part with no colon, or with nothing
        // before it, is dropped.
        if (colon <= 0) continue;
        const QString property = part.left(colon).trimmed().toLower();
        QString value = part.mid(colon + 1).trimmed();
        static const QRegularExpression important(QStringLiteral(R"(\s*!\s*important\s*$)"),
                                                  QRegularExpression::CaseInsensitiveOption);
        value.remove(important);
        if (property.isEmpty()) continue;
        declarations.append({property, value});
    }
    return declarations;
}

std::optional<QString> valueOf(const CssDeclarations &declarations, const QString &property)
{
    // The search runs from the back, so `color: red; color: blue` answers `blue`. The comparison
    // is exact: pass the property in lower case, as parseStyle stores it.
    for (auto it = declarations.crbegin(); it != declarations.crend(); ++it)
        if (it->property == property) return it->value;
    return std::nullopt;
}

std::optional<double> parseLength(const QString &value, double emBase, double remBase)
{
    static const QRegularExpression pattern(QStringLiteral(R"(^\s*([+-]?(?:\d+\.?\d*|\.\d+))\s*(px|pt|em|rem|%|ex|in|cm|mm|pc)?\s*$)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = pattern.match(value);
    if (!m.hasMatch()) return std::nullopt;
    const double number = m.captured(1).toDouble();
    const QString unit = m.captured(2).toLower();
    // A bare number counts as pixels: `12` and `12px` both give 12, while `12pt` gives 12 * 96 /
    // 72 = 16.
    if (unit.isEmpty() || unit == QLatin1String("px")) return number;
    if (unit == QLatin1String("pt")) return number * 96.0 / 72.0;
    if (unit == QLatin1String("pc")) return number * 16.0;
    if (unit == QLatin1String("in")) return number * 96.0;
    if (unit == QLatin1String("cm")) return number * 96.0 / 2.54;
    if (unit == QLatin1String("mm")) return number * 96.0 / 25.4;
    if (unit == QLatin1String("em")) return number * emBase;
    if (unit == QLatin1String("ex")) return number * emBase / 2;
    if (unit == QLatin1String("rem")) return number * remBase;
    if (unit == QLatin1String("%")) return number * emBase / 100.0;
    return std::nullopt;
}

QColor parseColor(const QString &raw)
{
    const QString value = raw.trimmed().toLower();
    // These keywords give an invalid colour, the same answer as unknown text gets, whereas
    // `transparent` below is a valid colour with zero alpha.
    if (value.isEmpty() || value == QLatin1String("inherit") || value == QLatin1String("initial")
        || value == QLatin1String("currentcolor"))
        return {};
    if (value == QLatin1String("transparent")) return QColor(Qt::transparent);
    static const QRegularExpression functional(
        QStringLiteral(R"(^(rgba?|hsla?)\(\s*([^)]*)\)$)"));
    const QRegularExpressionMatch m = functional.match(value);
    if (m.hasMatch()) {
        // Commas, blanks and the slash all separate, so `rgba(255, 0, 0, 0.5)` and `rgb(255 0 0 /
        // 50%)` both give four parts and the same alpha.
        const QStringList parts = m.captured(2).split(QRegularExpression(QStringLiteral(R"([\s,/]+)")),
                                                      Qt::SkipEmptyParts);
        if (parts.size() < 3) return {};
        auto channel = [](const QString &part, double scale) {
            if (part.endsWith(QLatin1Char('%'))) return part.chopped(1).toDouble() / 100.0 * scale;
            return part.toDouble();
        };
        double alpha = 1.0;
        if (parts.size() >= 4) alpha = parts[3].endsWith(QLatin1Char('%')) ? parts[3].chopped(1).toDouble() / 100.0
                                                                             : parts[3].toDouble();
        QColor color;
        if (m.captured(1).startsWith(QLatin1String("rgb"))) {
            color = QColor::fromRgbF(float(std::clamp(channel(parts[0], 255) / 255.0, 0.0, 1.0)),
                                     float(std::clamp(channel(parts[1], 255) / 255.0, 0.0, 1.0)),
                                     float(std::clamp(channel(parts[2], 255) / 255.0, 0.0, 1.0)));
        } else {
            // Hue wraps round instead of being clamped. Adding 360 before the second fmod brings
            // negative angles into range: -30 becomes 330, and 330 / 360 is about 0.917.
            const double hue = std::fmod(std::fmod(parts[0].toDouble(), 360.0) + 360.0, 360.0) / 360.0;
            color = QColor::fromHslF(float(hue), float(std::clamp(channel(parts[1], 1), 0.0, 1.0)),
                                     float(std::clamp(channel(parts[2], 1), 0.0, 1.0)));
        }
        color.setAlphaF(float(std::clamp(alpha, 0.0, 1.0)));
        return color;
    }
    QColor color = QColor::fromString(value);
    return color.isValid() ? color : QColor();
}

bool hasOwnHeight(const HtmlNode &image)
{
    // The name must follow the start of the style or a semicolon, so `max-height:` and
    // `line-height:` do not count as a height.
    static const QRegularExpression heightInStyle(QStringLiteral(R"((^|;)\s*height\s*:)"),
                                                  QRegularExpression::CaseInsensitiveOption);
    if (!image.attribute(QStringLiteral("height")).isEmpty()) return true;
    return image.hasAttribute(QStringLiteral("style"))
        && heightInStyle.match(image.attribute(QStringLiteral("style"))).hasMatch();
}

CssDeclarations stylesFor(const HtmlNode &element, bool inlineImages, double fontSize)
{
    if (!element.is(QLatin1StringView("img")))
        return {{QStringLiteral("height"), QStringLiteral("auto")},
                {QStringLiteral("max-height"), QStringLiteral("auto")}};
    if (inlineImages && !hasOwnHeight(element)) {
        // A font size of 16 gives 35.2, rounded to `35px`.
        const double height = std::round(fontSize * 2.2);
        return {{QStringLiteral("display"), QStringLiteral("inline-block")},
                {QStringLiteral("height"), QString::number(qint64(height)) + QLatin1String("px")},
                {QStringLiteral("width"), QStringLiteral("auto")}};
    }
    return {{QStringLiteral("display"), QStringLiteral("inline-block")}};
}

} // namespace html_css
