/*
 * Turns seconds into padded minutes-and-seconds text; the text overload parses its digits and
 * passes the number, or 0 when parsing fails, to the numeric one.
 */
#include "screens/math_games_workout_ui/workout_format.h"

namespace workout_format {

QString formatTime(qint64 seconds)
{
    const qint64 minutes = seconds / 60;
    const qint64 rest = ((seconds % 60) + 60) % 60;
    return QStringLiteral("%1:%2").arg(minutes, 2, 10, QLatin1Char('0')).arg(rest, 2, 10, QLatin1Char('0'));
}

QString formatTime(const std::optional<QString> &seconds)
{
    bool ok = false;
    const qint64 value = seconds ? seconds->trimmed().toLongLong(&ok) : 0;
    return formatTime(ok ? value : 0);
}

} // namespace workout_format
