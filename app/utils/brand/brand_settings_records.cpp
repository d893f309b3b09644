/*
 * Turns brand records into single texts so that two states can be compared as strings; the texts
 * are not meant to be parsed back.
 */
#include "utils/brand/brand_settings_records.h"

namespace {

// Keeps a missing text apart from one that is present but empty.
QString orNull(const std::optional<QString> &text) { return text ? *text : QStringLiteral("null"); }

// A number as its plain text: whole values without a decimal point.
QString numberText(double value)
{
    // 1500.0 gives "1500", while 2.5 goes on to the next line and gives "2.5".
    if (value == double(qint64(value))) return QString::number(qint64(value));
    // Seventeen significant digits are enough to tell any two different doubles apart.
    return QString::number(value, 'g', 17);
}

QString flagText(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

} // namespace

QString BrandSupport::signature() const
{
    QStringList parts{orNull(helpLabel), orNull(hoursLabel), orNull(chatLabel), orNull(replyTimeLabel),
                      orNull(reportReplyLabel)};
    // Day 1 from 09:00 to 18:00 becomes "109:0018:00".
    for (const BrandSupportDay &d : schedule) parts << QString::number(d.day) + d.open + d.close;
    parts << closedDates;
    return parts.join(QLatin1Char('|'));
}

QString BrandGrievanceOfficer::signature() const
{
    return QStringList{name, orNull(designation), email, orNull(phone), orNull(address)}.join(QLatin1Char('|'));
}

QString BrandChannel::signature() const
{
    // Fields are joined with "~" because the applied signature already puts "|" between its parts.
    return QStringList{link,
                       name,
                       shortName,
                       imageUrl,
                       orNull(about),
                       audience ? numberText(*audience) : QStringLiteral("null"),
                       numberText(priority),
                       flagText(isMain),
                       flagText(isActive)}
        .join(QLatin1Char('~'));
}
