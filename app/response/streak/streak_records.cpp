#include "response/streak/streak_records.h"

#include "utils/json/json_reader.h"

#include <QJsonArray>

namespace {

using json::required;

QString reqText(const QJsonObject &o, const char *key)
{
    return required(json::optText(o, QLatin1String(key)), QLatin1String(key));
}
qint64 reqInt(const QJsonObject &o, const char *key)
{
    return required(json::optInt(o, QLatin1String(key)), QLatin1String(key));
}
bool reqFlag(const QJsonObject &o, const char *key)
{
    return required(json::optFlag(o, QLatin1String(key)), QLatin1String(key));
}
template <class T>
T reqRecord(const QJsonObject &o, const char *key)
{
    return T::fromJson(required(json::optObject(o, QLatin1String(key)), QLatin1String(key)));
}
template <class T>
std::optional<T> optRecord(const QJsonObject &o, const char *key)
{
    if (const std::optional<QJsonObject> block = json::optObject(o, QLatin1String(key))) return T::fromJson(*block);
    return std::nullopt;
}
template <class T>
QList<T> reqList(const QJsonObject &o, const char *key)
{
    return required(json::optObjectList(o, QLatin1String(key), &T::fromJson), QLatin1String(key));
}
template <class T>
QJsonArray listJson(const QList<T> &items)
{
    QJsonArray out;
    for (const T &item : items) out.append(item.toJson());
    return out;
}
template <class T>
QJsonValue optJson(const std::optional<T> &value)
{
    if (!value) return QJsonValue::Null;
    if constexpr (requires { value->toJson(); }) return value->toJson();
    else return QJsonValue(*value);
}

} // namespace

StreakHeaderBlock StreakHeaderBlock::fromJson(const QJsonObject &json)
{
    return {reqText(json, "title"), reqText(json, "subtitle"), reqFlag(json, "shareEnabled")};
}
QJsonObject StreakHeaderBlock::toJson() const
{
    return {{"title", title}, {"subtitle", subtitle}, {"shareEnabled", shareEnabled}};
}

StreakTheme StreakTheme::fromJson(const QJsonObject &json)
{
    return {reqText(json, "primary"), reqText(json, "secondary"), reqText(json, "glow")};
}
QJsonObject StreakTheme::toJson() const { return {{"primary", primary}, {"secondary", secondary}, {"glow", glow}}; }

StreakSummary StreakSummary::fromJson(const QJsonObject &json)
{
    return {reqInt(json, "currentStreakDays"), reqText(json, "status"), reqText(json, "statusLabel"),
            reqRecord<StreakTheme>(json, "theme")};
}
QJsonObject StreakSummary::toJson() const
{
    return {{"currentStreakDays", currentStreakDays}, {"status", status}, {"statusLabel", statusLabel},
            {"theme", theme.toJson()}};
}

StreakTierInfo StreakTierInfo::fromJson(const QJsonObject &json)
{
    return {reqInt(json, "month"), reqText(json, "label"), json::optInt(json, QStringLiteral("startsInDays"))};
}
QJsonObject StreakTierInfo::toJson() const
{
    return {{"month", month}, {"label", label},
            {"startsInDays", startsInDays ? QJsonValue(*startsInDays) : QJsonValue(QJsonValue::Null)}};
}

StreakTier StreakTier::fromJson(const QJsonObject &json)
{
    return {reqRecord<StreakTierInfo>(json, "currentTier"), reqRecord<StreakTierInfo>(json, "nextTier"),
            reqInt(json, "daysRemaining"), reqInt(json, "progressPercentage"), reqText(json, "description")};
}
QJsonObject StreakTier::toJson() const
{
    return {{"currentTier", currentTier.toJson()}, {"nextTier", nextTier.toJson()}, {"daysRemaining", daysRemaining},
            {"progressPercentage", progressPercentage}, {"description", description}};
}

StreakMission StreakMission::fromJson(const QJsonObject &json)
{
    return {reqText(json, "id"),       reqText(json, "title"),    reqText(json, "subtitle"),
            reqText(json, "type"),     reqText(json, "icon"),     reqText(json, "color"),
            reqFlag(json, "completed"), reqFlag(json, "optional"), json::optText(json, QStringLiteral("optionalLabel")),
            reqText(json, "route")};
}
QJsonObject StreakMission::toJson() const
{
    return {{"id", id},       {"title", title},         {"subtitle", subtitle},
            {"type", type},   {"icon", icon},           {"color", color},
            {"completed", completed}, {"optional", optional}, {"optionalLabel", optJson(optionalLabel)},
            {"route", route}};
}

StreakTodayMission StreakTodayMission::fromJson(const QJsonObject &json)
{
    return {reqText(json, "title"),          reqText(json, "subtitle"),
            reqInt(json, "completedCount"),  reqInt(json, "totalCount"),
            reqInt(json, "requiredToKeepAlive"), reqFlag(json, "isStreakSafeToday"),
            reqList<StreakMission>(json, "missions")};
}
QJsonObject StreakTodayMission::toJson() const
{
    return {{"title", title},
            {"subtitle", subtitle},
            {"completedCount", completedCount},
            {"totalCount", totalCount},
            {"requiredToKeepAlive", requiredToKeepAlive},
            {"isStreakSafeToday", isStreakSafeToday},
            {"missions", listJson(missions)}};
}

StreakReward StreakReward::fromJson(const QJsonObject &json)
{
    return {reqInt(json, "month"), reqText(json, "title"), reqText(json, "subtitle"), reqFlag(json, "completed"),
            json::optFlag(json, QStringLiteral("highlighted"))};
}
QJsonObject StreakReward::toJson() const
{
    return {{"month", month}, {"title", title}, {"subtitle", subtitle}, {"completed", completed},
            {"highlighted", optJson(highlighted)}};
}

StreakRewardLadder StreakRewardLadder::fromJson(const QJsonObject &json)
{
    return {reqText(json, "title"), reqInt(json, "activeMonth"), reqText(json, "note"),
            reqList<StreakReward>(json, "rewards")};
}
QJsonObject StreakRewardLadder::toJson() const
{
    return {{"title", title}, {"activeMonth", activeMonth}, {"note", note}, {"rewards", listJson(rewards)}};
}

StreakBreakRule StreakBreakRule::fromJson(const QJsonObject &json)
{
    return {reqText(json, "title"), reqText(json, "description"), reqText(json, "resetReward")};
}
QJsonObject StreakBreakRule::toJson() const
{
    return {{"title", title}, {"description", description}, {"resetReward", resetReward}};
}

StreakDay StreakDay::fromJson(const QJsonObject &json)
{
    return {reqInt(json, "day"), reqText(json, "date"), reqText(json, "status")};
}
QJsonObject StreakDay::toJson() const { return {{"day", day}, {"date", date}, {"status", status}}; }

StreakLegend StreakLegend::fromJson(const QJsonObject &json)
{
    return {reqText(json, "key"), reqText(json, "label"), reqText(json, "color")};
}
QJsonObject StreakLegend::toJson() const { return {{"key", key}, {"label", label}, {"color", color}}; }

StreakCalendar StreakCalendar::fromJson(const QJsonObject &json)
{
    return {reqText(json, "month"), reqInt(json, "year"), reqText(json, "currentDate"),
            reqList<StreakDay>(json, "days"), reqList<StreakLegend>(json, "legend")};
}
QJsonObject StreakCalendar::toJson() const
{
    return {{"month", month}, {"year", year}, {"currentDate", currentDate}, {"days", listJson(days)},
            {"legend", listJson(legend)}};
}

StreakMonth StreakMonth::fromJson(const QJsonObject &json)
{
    return {reqText(json, "month"), reqText(json, "status"), reqInt(json, "progressPercentage")};
}
QJsonObject StreakMonth::toJson() const
{
    return {{"month", month}, {"status", status}, {"progressPercentage", progressPercentage}};
}

StreakMonthly StreakMonthly::fromJson(const QJsonObject &json)
{
    return {reqText(json, "title"), reqInt(json, "intactMonths"), reqInt(json, "totalMonths"),
            reqList<StreakMonth>(json, "months")};
}
QJsonObject StreakMonthly::toJson() const
{
    return {{"title", title}, {"intactMonths", intactMonths}, {"totalMonths", totalMonths}, {"months", listJson(months)}};
}

StreakData StreakData::fromJson(const QJsonObject &json)
{
    return {optRecord<StreakHeaderBlock>(json, "header"),     optRecord<StreakSummary>(json, "summary"),
            optRecord<StreakTier>(json, "tier"),              optRecord<StreakTodayMission>(json, "todayMission"),
            optRecord<StreakCalendar>(json, "calendar"),      optRecord<StreakMonthly>(json, "monthlyStreak"),
            optRecord<StreakRewardLadder>(json, "rewardLadder"), optRecord<StreakBreakRule>(json, "breakRule")};
}
QJsonObject StreakData::toJson() const
{
    return {{"header", optJson(header)},           {"summary", optJson(summary)},
            {"tier", optJson(tier)},               {"todayMission", optJson(todayMission)},
            {"calendar", optJson(calendar)},       {"monthlyStreak", optJson(monthlyStreak)},
            {"rewardLadder", optJson(rewardLadder)}, {"breakRule", optJson(breakRule)}};
}

StreakCalendarData StreakCalendarData::fromJson(const QJsonObject &json)
{
    return {reqRecord<StreakCalendar>(json, "calendar"), reqRecord<StreakMonthly>(json, "monthlyStreak")};
}
QJsonObject StreakCalendarData::toJson() const
{
    return {{"calendar", calendar.toJson()}, {"monthlyStreak", monthlyStreak.toJson()}};
}

namespace {

// The envelope's own members; `data` has been read before.
template <class Envelope>
Envelope envelope(const QJsonObject &json, decltype(Envelope::data) data)
{
    Envelope out;
    out.data = std::move(data);
    out.state = json::optInt(json, QStringLiteral("state")).value_or(0);
    out.msg = json::text(json, QStringLiteral("msg"));
    return out;
}

} // namespace

StreakResponseModel StreakResponseModel::fromJson(const QJsonObject &json)
{
    return envelope<StreakResponseModel>(json, reqRecord<StreakData>(json, "data"));
}
QJsonObject StreakResponseModel::toJson() const { return {{"state", state}, {"msg", msg}, {"data", data.toJson()}}; }

StreakCalendarResponse StreakCalendarResponse::fromJson(const QJsonObject &json)
{
    return envelope<StreakCalendarResponse>(json, reqRecord<StreakCalendarData>(json, "data"));
}
QJsonObject StreakCalendarResponse::toJson() const { return {{"state", state}, {"msg", msg}, {"data", data.toJson()}}; }
