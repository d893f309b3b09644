/*
 * Reads the brand settings answer from JSON into plain records, and works out from a support
 * schedule whether support is open at a moment and when it next opens. Reading runs from the
 * envelope down: BrandSettingsResponse::fromJson passes the entries of `data` to
 * BrandSettingsData::fromJson, which passes each section to the reader of its own record. The
 * helpers in the namespace handle alias keys, text lists and clock arithmetic. The signature
 * methods flatten a record into one text so that two records can be compared. No state is shared:
 * the opening-hours methods depend only on the record and the moment passed in.
 */
#include "response/home/brand_settings_response.h"

#include "response/course_content/course_reading.h"

#include <QJsonArray>
#include <algorithm>

namespace brand_settings_response {

// In a signature an absent text becomes the word null, which keeps it apart from an empty text.
QString orNull(const std::optional<QString> &text) { return text ? *text : QStringLiteral("null"); }

// A number as its plain text: whole values without a decimal point.
QString numberText(double value)
{
    // The round trip through qint64 drops a fraction, so only whole values match: 1200.0 gives
    // "1200", while 0.5 falls through to the next line.
    if (value == double(qint64(value))) return QString::number(qint64(value));
    // Seventeen significant digits tell any two different doubles apart, so even a tiny change
    // shows in the text.
    return QString::number(value, 'g', 17);
}

QString flagText(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

std::optional<BrandItem> optItem(const QJsonObject &json, const QString &key)
{
    const std::optional<QJsonObject> item = course_json::optObject(json, key);
    return item ? std::optional<BrandItem>(BrandItem::fromJson(*item)) : std::nullopt;
}

// The first of the aliases that is not null, else null.
QJsonValue firstNotNull(const QJsonObject &json, std::initializer_list<const char *> keys)
{
    for (const char *key : keys) {
        const QJsonValue value = json.value(QLatin1String(key));
        // A missing key reads as Undefined and a JSON null as Null; both are passed over. An empty
        // text or a value of the wrong kind ends the search, so the caller must check the kind:
        // with `url` 5 and `link` "x" the 5 comes back.
        if (!value.isNull() && !value.isUndefined()) return value;
    }
    // Null rather than Undefined, so callers need to test only isNull.
    return QJsonValue(QJsonValue::Null);
}

QStringList textList(const QJsonObject &json, const QString &key)
{
    QStringList texts;
    const std::optional<QJsonArray> array = course_json::optArray(json, key);
    if (!array) return texts;
    for (const QJsonValue &element : *array) {
        // A null element is not text either and fails too. The brackets in the name, as in
        // `closedDates[]`, tell a bad element from a bad list.
        if (!element.isString()) course_json::fail(key + QStringLiteral("[]"), QStringLiteral("text"), element);
        texts << element.toString();
    }
    return texts;
}

// India Standard Time has no daylight saving: its wall clock is UTC plus
// 5 h 30 min, read back as UTC fields.
QDateTime indiaWallClock(const QDateTime &moment) { return moment.toUTC().addSecs(19800); }

// Minutes since midnight of a service time, "9:00", "09:00" or "09:00:00";
// "24:00" ends a day. Times are compared as numbers: as text "9:00" would
// come after "10:30".
std::optional<int> minuteOfDay(const QString &text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char(':'));
    if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
    bool hourOk = false, minuteOk = false;
    const int hour = parts.at(0).toInt(&hourOk);
    const int minute = parts.at(1).toInt(&minuteOk);
    // The minute must have two characters, so "9:5" is refused, while the hour may have one. A
    // third part is allowed but not read: "09:30:45" gives 9 * 60 + 30 = 570.
    if (!hourOk || !minuteOk || parts.at(1).size() != 2 || hour < 0 || minute < 0 || minute > 59) return std::nullopt;
    // "24:00" gives 1440, one past the last minute of a day, so a window that closes then stays
    // open through 23:59. "24:01" is refused.
    if (hour > 24 || (hour == 24 && minute > 0)) return std::nullopt;
    return hour * 60 + minute;
}

// Seconds are dropped: 17:59:59 counts as 1079, still before a closing at 18:00, which is 1080.
int minuteOfDay(const QTime &time) { return time.hour() * 60 + time.minute(); }

// Closed dates are matched as text, so the padding matters: 5 March 2024 must come out as
// "2024-03-05" to equal an entry written that way.
QString isoDay(const QDate &date)
{
    return QStringLiteral("%1-%2-%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

} // namespace brand_settings_response

namespace bsr = brand_settings_response;
using bsr::flagText;
using bsr::numberText;
using bsr::orNull;

// A field added to the record has to be added here too, or two records that differ only in it
// would give the same text.
QString BrandSupport::signature() const
{
    QStringList parts{orNull(helpLabel), orNull(hoursLabel), orNull(chatLabel), orNull(replyTimeLabel),
                      orNull(reportReplyLabel)};
    // Day, opening and closing run together: Monday 09:00 to 18:00 becomes "109:0018:00". The
    // entries keep their order, so a reordered schedule gives a different text.
    for (const BrandSupportDay &d : schedule) parts << QString::number(d.day) + d.open + d.close;
    parts << closedDates;
    return parts.join(QLatin1Char('|'));
}

QString BrandGrievanceOfficer::signature() const
{
    return QStringList{name, orNull(designation), email, orNull(phone), orNull(address)}.join(QLatin1Char('|'));
}

// Fields are joined with ~ here, where the other two signatures use |. An absent audience is
// written as null, which differs from a known audience of 0.
QString BrandChannel::signature() const
{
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

bool BrandSupport::isOnlineAt(const QDateTime &moment) const
{
    // Date, weekday and minute must all come from this shifted value: Monday 20:00 UTC is Tuesday
    // 01:30 in India, so Tuesday's windows and closed dates apply.
    const QDateTime india = bsr::indiaWallClock(moment);
    // A closed date outranks the schedule, whatever windows that weekday has.
    if (closedDates.contains(bsr::isoDay(india.date()))) return false;
    const int now = bsr::minuteOfDay(india.time());
    const int weekday = india.date().dayOfWeek();
    return std::any_of(schedule.cbegin(), schedule.cend(), [&](const BrandSupportDay &window) {
        // An empty opening is open from midnight; an unreadable time opens nothing.
        const std::optional<int> open = window.open.isEmpty() ? std::optional<int>(0) : bsr::minuteOfDay(window.open);
        const std::optional<int> close = bsr::minuteOfDay(window.close);
        // The opening minute is inside the window and the closing minute outside: 09:00 to 18:00
        // covers 540 to 1079. A window whose closing is before its opening matches no minute, so
        // hours that cross midnight need one entry for each day.
        return window.day == weekday && open && close && *open <= now && now < *close;
    });
}

std::optional<BrandSupportOpening> BrandSupport::nextOpeningAfter(const QDateTime &moment) const
{
    const QDateTime india = bsr::indiaWallClock(moment);
    const int now = bsr::minuteOfDay(india.time());
    // Day 7 is the same weekday as day 0 and is needed when today's opening has passed. With a
    // single window on Monday at 09:00, asking on Monday at 12:00 skips day 0, since 540 <= 720,
    // and finds the next Monday with daysAhead 7.
    for (int i = 0; i <= 7; ++i) {
        const QDate day = india.date().addDays(i);
        if (closedDates.contains(bsr::isoDay(day))) continue;
        std::optional<std::pair<int, QString>> earliest;
        for (const BrandSupportDay &window : schedule) {
            // An empty opening counts as midnight in isOnlineAt but is not reported here as a next
            // opening.
            if (window.day != day.dayOfWeek() || window.open.isEmpty()) continue;
            const std::optional<int> open = bsr::minuteOfDay(window.open);
            // On the first day only an opening later than the current minute counts; one at this
            // very minute has already begun. An opening at 24:00 is left out because no minute of
            // that day reaches it.
            if (!open || *open >= 24 * 60 || (i == 0 && *open <= now)) continue;
            // The schedule need not be sorted. The minute decides and the text is kept as it was
            // sent; of two equal openings the first in the list stays.
            if (!earliest || *open < earliest->first) earliest = std::make_pair(*open, window.open);
        }
        if (earliest) return BrandSupportOpening{i, earliest->second, day.dayOfWeek()};
    }
    return std::nullopt;
}

BrandItem BrandItem::fromJson(const QJsonObject &json)
{
    // The image address is not kept; it is read only to check its kind.
    course_json::optText(json, QStringLiteral("imageUrl"));
    return BrandItem{course_json::text(json, QStringLiteral("value")),
                     course_json::flag(json, QStringLiteral("isActive"), false)};
}

BrandContactUs BrandContactUs::fromJson(const QJsonObject &json)
{
    return BrandContactUs{bsr::optItem(json, QStringLiteral("phoneNumber")),
                          bsr::optItem(json, QStringLiteral("whatsappNumber")),
                          bsr::optItem(json, QStringLiteral("email"))};
}

BrandFollowUsCategory BrandFollowUsCategory::fromJson(const QJsonObject &json)
{
    // Required but not stored: a category without this text fails even if its links are good.
    course_json::requiredText(json, QStringLiteral("imageUrl"));
    return BrandFollowUsCategory{bsr::optItem(json, QStringLiteral("whatsapp")),
                                 bsr::optItem(json, QStringLiteral("facebook")),
                                 bsr::optItem(json, QStringLiteral("twitter")),
                                 bsr::optItem(json, QStringLiteral("telegram")),
                                 bsr::optItem(json, QStringLiteral("instagram")),
                                 bsr::optItem(json, QStringLiteral("youtube"))};
}

BrandFollowUs BrandFollowUs::fromJson(const QJsonObject &json)
{
    // The teacher's links are not shown, but a malformed entry still spoils the answer.
    if (const auto teacher = course_json::optObject(json, QStringLiteral("teacher")))
        BrandFollowUsCategory::fromJson(*teacher);
    BrandFollowUs followUs;
    if (const auto brand = course_json::optObject(json, QStringLiteral("brand")))
        followUs.brand = BrandFollowUsCategory::fromJson(*brand);
    // The count stays optional, so an unknown count is not shown as 0.
    followUs.communityCount = json::optInt(json, QStringLiteral("communityCount"));
    return followUs;
}

BrandSupportDay BrandSupportDay::fromJson(const QJsonObject &json)
{
    return BrandSupportDay{json::integer(json, QStringLiteral("day")),
                           course_json::text(json, QStringLiteral("open")),
                           course_json::text(json, QStringLiteral("close"))};
}

BrandSupport BrandSupport::fromJson(const QJsonObject &json)
{
    BrandSupport support;
    support.helpLabel = course_json::optText(json, QStringLiteral("helpLabel"));
    support.hoursLabel = course_json::optText(json, QStringLiteral("hoursLabel"));
    support.chatLabel = course_json::optText(json, QStringLiteral("chatLabel"));
    support.replyTimeLabel = course_json::optText(json, QStringLiteral("replyTimeLabel"));
    support.reportReplyLabel = course_json::optText(json, QStringLiteral("reportReplyLabel"));
    support.schedule = course_json::list<BrandSupportDay>(json, QStringLiteral("schedule"), &BrandSupportDay::fromJson);
    support.closedDates = bsr::textList(json, QStringLiteral("closedDates"));
    return support;
}

BrandGrievanceOfficer BrandGrievanceOfficer::fromJson(const QJsonObject &json)
{
    return BrandGrievanceOfficer{course_json::text(json, QStringLiteral("name")),
                                 course_json::optText(json, QStringLiteral("designation")),
                                 course_json::text(json, QStringLiteral("email")),
                                 course_json::optText(json, QStringLiteral("phone")),
                                 course_json::optText(json, QStringLiteral("address"))};
}

BrandChannel BrandChannel::fromJson(const QJsonObject &json)
{
    BrandChannel channel;
    // The order of the aliases is their rank: `url` wins over `link`, and `link` over `value`.
    const QJsonValue link = bsr::firstNotNull(json, {"url", "link", "value"});
    // The error names `url` whichever alias held the wrong value. With no alias present the
    // channel is still read and gets an empty link.
    if (!link.isNull() && !link.isString()) course_json::fail(QStringLiteral("url"), QStringLiteral("text"), link);
    channel.link = link.toString();
    channel.name = course_json::text(json, QStringLiteral("name"));
    channel.shortName = course_json::text(json, QStringLiteral("shortName"));
    channel.imageUrl = course_json::text(json, QStringLiteral("imageUrl"));
    channel.about = course_json::optText(json, QStringLiteral("about"));
    const QJsonValue audience = bsr::firstNotNull(json, {"subscribers", "followers", "members"});
    if (!audience.isNull() && !audience.isDouble())
        course_json::fail(QStringLiteral("subscribers"), QStringLiteral("a number"), audience);
    // Without any of the three counts the audience stays unset instead of becoming 0.
    if (audience.isDouble()) channel.audience = audience.toDouble();
    channel.priority = json::optReal(json, QStringLiteral("priority")).value_or(0);
    channel.isMain = course_json::flag(json, QStringLiteral("isMain"), false);
    // A channel falls back to active, whereas a BrandItem falls back to inactive.
    channel.isActive = course_json::flag(json, QStringLiteral("isActive"), true);
    return channel;
}

BrandSettingsData BrandSettingsData::fromJson(const QJsonObject &json)
{
    // The title is checked but not kept.
    course_json::requiredText(json, QStringLiteral("title"));
    BrandSettingsData data;
    if (const auto contactUs = course_json::optObject(json, QStringLiteral("contactUs")))
        data.contactUs = BrandContactUs::fromJson(*contactUs);
    if (const auto followUs = course_json::optObject(json, QStringLiteral("followUs")))
        data.followUs = BrandFollowUs::fromJson(*followUs);
    if (const auto support = course_json::optObject(json, QStringLiteral("support")))
        data.support = BrandSupport::fromJson(*support);
    if (const auto officer = course_json::optObject(json, QStringLiteral("grievanceOfficer")))
        data.grievanceOfficer = BrandGrievanceOfficer::fromJson(*officer);
    data.youtubeChannels = course_json::list<BrandChannel>(json, QStringLiteral("youtubeChannels"), &BrandChannel::fromJson);
    data.telegramChannels = course_json::list<BrandChannel>(json, QStringLiteral("telegramChannels"), &BrandChannel::fromJson);
    data.instagramChannels =
        course_json::list<BrandChannel>(json, QStringLiteral("instagramChannels"), &BrandChannel::fromJson);
    data.whatsappChannels = course_json::list<BrandChannel>(json, QStringLiteral("whatsappChannels"), &BrandChannel::fromJson);
    return data;
}

BrandSettingsResponse BrandSettingsResponse::fromJson(const QJsonObject &json)
{
    BrandSettingsResponse response;
    const QJsonValue state = json.value(QStringLiteral("state"));
    // An absent `state` is Undefined, not a number, so it is caught here before the whole number
    // is read.
    if (!state.isDouble()) course_json::fail(QStringLiteral("state"), QStringLiteral("a number"), state);
    response.state = json::integer(json, QStringLiteral("state"));
    response.msg = course_json::requiredText(json, QStringLiteral("msg"));
    // Unlike the channel lists, `data` is held as an optional, so callers must test it before
    // using its first entry.
    response.data = course_json::optList<BrandSettingsData>(json, QStringLiteral("data"), &BrandSettingsData::fromJson);
    return response;
}
