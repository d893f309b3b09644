#pragma once

#include <QColor>
#include <QDateTime>
#include <QString>
#include <optional>
#include <stdexcept>

// A colour text that is not hexadecimal.
class ColorFormatError : public std::invalid_argument {
public:
    explicit ColorFormatError(const QString &text);
};

// Small operations on texts and numbers that many features share.
namespace StringExtensions {
// "#1a2b3c", "1A2B3C" (opaque) or "#801A2B3C" (alpha first); none for the
// empty text; ColorFormatError for anything that is not hexadecimal.
std::optional<QColor> toColor(const QString &text);
} // namespace StringExtensions

namespace StringOptionalExtensions {
inline bool isNotNullOrEmpty(const std::optional<QString> &text) { return text && !text->isEmpty(); }
} // namespace StringOptionalExtensions

namespace DoubleFormatting {
// 12.0 gives "12", 12.5 gives "12.50".
QString toStringWithoutTrailingZeros(double value);
} // namespace DoubleFormatting

// Server data to display text, and checks of what the user types, in the
// conventions of the Indian market.
class FormattingUtils {
public:
    static bool isTable(const QString &text);
    // Plain text of server HTML; character references escaped twice are
    // decoded too.
    static QString parseHtmlString(const std::optional<QString> &html);
    static QString removeWebTextChar(const QString &text);
    static bool isHindi(const QString &languageName);
    static bool checkIsEmail(const QString &text);
    // The ten digits of an Indian mobile number written with or without
    // +91, 91 or 0 and with blanks, hyphens or parentheses; none otherwise.
    static std::optional<QString> normaliseIndianMobile(const QString &text);
    static QString getNameChar(const QString &name);
    // "3 days ago"; `now` is the present moment (callers pass their clock's).
    static QString displayTimeAgoFromTimestampDT(const QDateTime &time, const QDateTime &now);
    static QString displayTimeAgoFromTimestampDT(const QDateTime &time);
    // 45s, 12m 5s, 1h 20m.
    static QString formatCompactDuration(std::optional<double> seconds);
    // 00:59, 01:02, 100:00 (hours and minutes).
    static QString formatHoursMinutes(std::optional<double> seconds);
    // As StringExtensions::toColor, but none for anything it cannot read.
    static std::optional<QColor> hexStringToColor(const std::optional<QString> &text);
    static QString getStyle(double pixelRatio, double aspectRatio);
    static double getDeviceRatio(double pixelRatio, double aspectRatio);

    // Indian digit grouping: 1234567 gives 12,34,567 (ASCII minus).
    static QString groupIndian(qint64 value);
    // The en_IN decimal pattern: Indian grouping and at most three decimals
    // (rounded half to even), without trailing zeros.
    static QString formatIndianDecimal(double value);
};
