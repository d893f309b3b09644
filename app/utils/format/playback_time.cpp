/*
 * Splits whole seconds into hours, minutes and seconds by integer division and joins them as clock
 * text.
 */
#include "utils/format/playback_time.h"

#include <algorithm>

QString PlaybackTime::format(qint64 seconds)
{
    // Clamped first, since % keeps the sign of a negative dividend.
    seconds = std::max<qint64>(seconds, 0);
    const qint64 h = seconds / 3600;
    const qint64 m = seconds % 3600 / 60;
    const QString ss = QStringLiteral("%1").arg(seconds % 60, 2, 10, QLatin1Char('0'));
    if (h == 0) return QString::number(m) + QLatin1Char(':') + ss;
    return QString::number(h) + QLatin1Char(':') + QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')) + QLatin1Char(':') + ss;
}

#include "moc_playback_time.cpp"
