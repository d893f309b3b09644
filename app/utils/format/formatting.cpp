#include "utils/format/formatting.h"

#include <QRegularExpression>
#include <cmath>
#include <gumbo.h>

ColorFormatError::ColorFormatError(const QString &text)
    : std::invalid_argument(("Invalid radix-16 number: " + text).toStdString())
{
}

namespace {

// Hexadecimal digits only (no sign, no prefix), at most 16 of them.
std::optional<quint64> parseHex(const QString &digits)
{
    if (digits.isEmpty() || digits.size() > 16) return std::nullopt;
    quint64 value = 0;
    for (QChar c : digits) {
        const int d = QStringLiteral("0123456789ABCDEF").indexOf(c);
        if (d < 0) return std::nullopt;
        value = (value << 4) | quint64(d);
    }
    return value;
}

QString colorDigits(const QString &text)
{
    QString digits = text.toUpper().remove(QLatin1Char('#'));
    if (digits.size() == 6) digits.prepend(QStringLiteral("FF"));
    return digits;
}

QColor fromArgbBits(quint64 bits) { return QColor::fromRgba(QRgb(bits & 0xFFFFFFFFu)); }

void appendText(const GumboNode *node, QByteArray &out)
{
    switch (node->type) {
    case GUMBO_NODE_TEXT:
    case GUMBO_NODE_WHITESPACE:
    case GUMBO_NODE_CDATA: out.append(node->v.text.text); break;
    case GUMBO_NODE_ELEMENT:
    case GUMBO_NODE_TEMPLATE: {
        const GumboVector &children = node->v.element.children;
        for (unsigned i = 0; i < children.length; ++i)
            appendText(static_cast<const GumboNode *>(children.data[i]), out);
        break;
    }
    default: break;
    }
}

const GumboNode *findElement(const GumboNode *node, GumboTag tag)
{
    if (node->type != GUMBO_NODE_ELEMENT) return nullptr;
    if (node->v.element.tag == tag) return node;
    const GumboVector &children = node->v.element.children;
    for (unsigned i = 0; i < children.length; ++i)
        if (const GumboNode *found = findElement(static_cast<const GumboNode *>(children.data[i]), tag))
            return found;
    return nullptr;
}

// Text content of the body (or of the whole document) of an HTML text.
QString htmlTextContent(const QString &html, bool bodyOnly)
{
    const QByteArray utf8 = html.toUtf8();
    GumboOutput *output = gumbo_parse_with_options(&kGumboDefaultOptions, utf8.constData(), size_t(utf8.size()));
    QByteArray text;
    const GumboNode *from = bodyOnly ? findElement(output->root, GUMBO_TAG_BODY) : output->root;
    if (from) appendText(from, text);
    gumbo_destroy_output(&kGumboDefaultOptions, output);
    return QString::fromUtf8(text);
}

QString unitText(qint64 n, const char *unit)
{
    return QString::number(n) + QLatin1Char(' ') + QLatin1String(unit)
        + (n >= 2 ? QStringLiteral("s") : QString()) + QStringLiteral(" ago");
}

qint64 wholeSeconds(std::optional<double> seconds)
{
    const double s = seconds.value_or(0.0);
    if (!std::isfinite(s)) return 0;
    return qint64(std::round(s)); // halves away from zero
}

QString twoDigits(qint64 v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

QString groupDigits(const QString &digits)
{
    if (digits.size() <= 3) return digits;
    QString head = digits.left(digits.size() - 3);
    const QString tail = digits.right(3);
    QString grouped;
    while (head.size() > 2) {
        grouped.prepend(QLatin1Char(',') + head.right(2));
        head.chop(2);
    }
    return head + grouped + QLatin1Char(',') + tail;
}

} // namespace

std::optional<QColor> StringExtensions::toColor(const QString &text)
{
    if (text.isEmpty()) return std::nullopt;
    const QString digits = colorDigits(text);
    const std::optional<quint64> bits = parseHex(digits);
    if (!bits) throw ColorFormatError(digits);
    return fromArgbBits(*bits);
}

QString DoubleFormatting::toStringWithoutTrailingZeros(double value)
{
    if (std::isnan(value)) return QStringLiteral("NaN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    if (std::fmod(value, 1.0) != 0.0) return QString::number(value, 'f', 2);
    if (value == 0.0) return QStringLiteral("0");
    return QString::number(value, 'f', 0);
}

bool FormattingUtils::isTable(const QString &text) { return text.contains(QLatin1String("<table")); }

QString FormattingUtils::parseHtmlString(const std::optional<QString> &html)
{
    if (!html || html->isEmpty()) return {};
    if (!html->contains(QLatin1Char('<')) && !html->contains(QLatin1Char('&'))) return *html;
    // The second pass decodes references that the server escaped twice.
    return htmlTextContent(htmlTextContent(*html, true), false);
}

QString FormattingUtils::removeWebTextChar(const QString &text)
{
    QString out = text;
    out.remove(QStringLiteral("<p>"));
    out.remove(QStringLiteral("</p>"));
    out.remove(QStringLiteral("</span>"));
    out.remove(QStringLiteral("<span style=\"font-size:14px\">"));
    return out;
}

bool FormattingUtils::isHindi(const QString &languageName)
{
    return languageName.toLower() == QLatin1String("hindi");
}

bool FormattingUtils::checkIsEmail(const QString &text)
{
    static const QRegularExpression email(QStringLiteral(
        R"(^(([^<>()[\]\\.,;:\s@\"]+(\.[^<>()[\]\\.,;:\s@\"]+)*)|(\".+\"))@((\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\])|(([a-zA-Z\-0-9]+\.)+[a-zA-Z]{2,}))$)"));
    return email.match(text).hasMatch();
}

std::optional<QString> FormattingUtils::normaliseIndianMobile(const QString &text)
{
    static const QRegularExpression indianMobileRegex(QStringLiteral(R"(^(?:\+91|91|0)?([6-9]\d{9})$)"));
    static const QRegularExpression separators(QStringLiteral(R"([\s\-()])"));
    QString compact = text.trimmed();
    compact.remove(separators);
    const QRegularExpressionMatch match = indianMobileRegex.match(compact);
    if (!match.hasMatch()) return std::nullopt;
    return match.captured(1);
}

QString FormattingUtils::getNameChar(const QString &name)
{
    if (name.isEmpty()) return {};
    return name.left(name.at(0).isHighSurrogate() ? 2 : 1).toUpper();
}

QString FormattingUtils::displayTimeAgoFromTimestampDT(const QDateTime &time, const QDateTime &now)
{
    // A time in the future reads as "0 minute ago" rather than a negative count.
    const qint64 ms = std::max<qint64>(0, time.msecsTo(now));
    const qint64 hours = ms / 3'600'000;
    if (hours <= 0) return unitText(ms / 60'000, "minute");
    if (hours < 24) return unitText(hours, "hour");
    if (hours < 168) return unitText(hours / 24, "day");
    if (hours < 720) return unitText(hours / 168, "week");
    // 360 to 364 days fall between the month and the year rules: 12 months.
    if (hours < 8760) return unitText(hours / 720, "month");
    return unitText(hours / 8760, "year");
}

QString FormattingUtils::displayTimeAgoFromTimestampDT(const QDateTime &time)
{
    return displayTimeAgoFromTimestampDT(time, QDateTime::currentDateTimeUtc());
}

QString FormattingUtils::formatCompactDuration(std::optional<double> seconds)
{
    const qint64 s = wholeSeconds(seconds);
    if (s < 1) return QStringLiteral("0s");
    if (s < 60) return QString::number(s) + QLatin1Char('s');
    if (s < 3600) return QString::number(s / 60) + QStringLiteral("m ") + QString::number(s % 60) + QLatin1Char('s');
    return QString::number(s / 3600) + QStringLiteral("h ") + QString::number((s % 3600) / 60) + QLatin1Char('m');
}

QString FormattingUtils::formatHoursMinutes(std::optional<double> seconds)
{
    const qint64 s = wholeSeconds(seconds);
    if (s < 1) return QStringLiteral("00:00");
    return twoDigits(s / 3600) + QLatin1Char(':') + twoDigits((s % 3600) / 60);
}

std::optional<QColor> FormattingUtils::hexStringToColor(const std::optional<QString> &text)
{
    if (!text || text->isEmpty()) return std::nullopt;
    const QString digits = colorDigits(*text);
    if (digits.size() > 8) return std::nullopt;
    const std::optional<quint64> bits = parseHex(digits);
    if (!bits) return std::nullopt;
    return fromArgbBits(*bits);
}

QString FormattingUtils::getStyle(double r, double a)
{
    static const QString px10 = QStringLiteral(
        "<style> p {font-size: 10px;} td {font-size: 10px;} li {font-size: 10px;}  img {width: 180px; height:130px;}</style>");
    static const QString px11 = QStringLiteral(
        "<style> p {font-size: 11px;} td {font-size: 11px;} li {font-size: 11px;} img {width: 180px; height:130px;} </style>");
    static const QString px12 = QStringLiteral(
        "<style> p {font-size: 12px;} td {font-size: 12px;} li {font-size: 12px;}  img {width: 180px; height:130px;}</style>");
    static const QString px13 = QStringLiteral(
        "<style> p {font-size: 13px;} td {font-size: 13px;} li {font-size: 13px;}  img {width: 250px; height:160px;}</style>");
    static const QString px14 = QStringLiteral(
        "<style> p {font-size: 14px;} td {font-size: 14px;} li {font-size: 14px;}  img {width: 250px; height:160px;}</style>");
    if (r <= 2) return px10;
    if (r <= 2.5) return px12;
    if (r <= 3) return a < 0.5 ? px12 : px11;
    if (r <= 3.5) return a < 0.5 ? px13 : px14;
    return px11;
}

double FormattingUtils::getDeviceRatio(double r, double a)
{
    if (r <= 1) return a * 1.1;
    if (r <= 1.5) return a < 0.56 ? a * 1.2 : a * 1.3;
    if (r <= 2) {
        if (a <= 0.4918032786885246) return a * 1.4;
        return a < 0.56 ? a * 1.6 : a * 1.7;
    }
    if (r <= 2.5) return a < 0.5 ? a * 1.55 : a * 1.65;
    if (r <= 3) {
        if (a <= 0.46) return a * 1.5;
        if (a <= 0.478) return a * 1.55;
        if (a <= 0.5) return a * 1.6;
        if (a <= 0.5625) return a * 1.65;
        return a * 1.7;
    }
    if (r <= 3.5) return a < 0.5 ? a * 1.7 : a * 2;
    return 1;
}

QString FormattingUtils::groupIndian(qint64 value)
{
    const quint64 magnitude = value < 0 ? quint64(0) - quint64(value) : quint64(value);
    const QString grouped = groupDigits(QString::number(magnitude));
    return value < 0 ? QLatin1Char('-') + grouped : grouped;
}

QString FormattingUtils::formatIndianDecimal(double value)
{
    if (!std::isfinite(value)) return std::isnan(value) ? QStringLiteral("NaN") : QStringLiteral("∞");
    QString fixed = QString::number(std::abs(value), 'f', 3);
    QString fraction = fixed.section(QLatin1Char('.'), 1);
    while (fraction.endsWith(QLatin1Char('0'))) fraction.chop(1);
    const QString whole = groupDigits(fixed.section(QLatin1Char('.'), 0, 0));
    const bool negative = value < 0 && (whole != QLatin1String("0") || !fraction.isEmpty());
    return (negative ? QStringLiteral("-") : QString()) + whole
        + (fraction.isEmpty() ? QString() : QLatin1Char('.') + fraction);
}
