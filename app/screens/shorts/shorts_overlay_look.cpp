/*
 * Formats counts, times, the chip and the progress fill for the overlay on a short. The free
 * functions work on whole numbers; the ShortsOverlayLook methods take QML's doubles, bring them
 * into range and pass them on.
 */
#include "screens/shorts/shorts_overlay_look.h"

#include "screens/current_affairs/ca_topics.h"

#include <QVariantList>
#include <cmath>

namespace shorts_overlay {

QString formatCompactCount(qint64 n, qint64 unit, const QString &suffix)
{
    const double v = double(n) / double(unit);
    // 1500 in units of 1000 is 1.5 and gives "1.5K"; 2000 gives "2K"; 12900 is cut down to "12K",
    // not rounded up.
    if (v < 10 && v != std::floor(v)) return QString::number(v, 'f', 1) + suffix;
    return QString::number(qint64(std::floor(v))) + suffix;
}

QString formatLikeCount(qint64 n)
{
    if (n < 0) n = 0;
    if (n < 1000) return QString::number(n);
    if (n > 999999) return formatCompactCount(n, 1000000, QStringLiteral("M"));
    return formatCompactCount(n, 1000, QStringLiteral("K"));
}

QString formatTime(qint64 ms)
{
    if (ms < 0) ms = 0;
    const qint64 seconds = ms / 1000;
    return QString::number(seconds / 60) + QLatin1Char(':') + QStringLiteral("%1").arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

Chip chipOf(const ShortsData &shortData)
{
    if (shortData.caTopic) return {*shortData.caTopic, caTopicColor(*shortData.caTopic)};
    if (shortData.category) return {shortData.category->categoryName.trimmed(), QColor(0x8A, 0x64, 0x20)};
    return {};
}

} // namespace shorts_overlay

QString ShortsOverlayLook::likeCount(double n)
{
    // Converting NaN, infinity or a value beyond qint64 is undefined in C++, so these are caught
    // or clamped before the cast.
    if (!std::isfinite(n)) return QStringLiteral("0");
    return shorts_overlay::formatLikeCount(qint64(std::clamp(n, 0.0, 9.0e15)));
}

QString ShortsOverlayLook::time(double ms)
{
    if (!std::isfinite(ms)) return shorts_overlay::formatTime(0);
    return shorts_overlay::formatTime(qint64(std::clamp(ms, 0.0, 9.0e15)));
}

double ShortsOverlayLook::fraction(const QVariant &progress)
{
    const QVariantList pair = progress.toList();
    if (pair.size() != 2) return -1;
    const qint64 duration = pair.at(0).toLongLong();
    const qint64 position = pair.at(1).toLongLong();
    if (duration <= 0) return -1;
    // 3000 of 12000 ms gives 0.25; a position past the end stays at 1.
    return std::clamp(double(position) / double(duration), 0.0, 1.0);
}

#include "moc_shorts_overlay_look.cpp"
