/*
 * Moves focus sessions, presets and schedules to and from JSON, reads the native blocker's maps
 * and does the time arithmetic of a session in progress. JSON holds instants as milliseconds since
 * the epoch, while the native maps have keys and defaults of their own. The focused time of an
 * active session is its banked seconds plus the segment now running: pausing moves the segment
 * into the bank, and resuming opens a new one. Required values of the wrong kind raise
 * json::JsonTypeError, so a caller reading stored data has to expect it.
 */
#include "model/focus_mode/focus_records.h"

#include "utils/json/json_reader.h"

#include <QJsonArray>
#include <QStringList>
#include <algorithm>

namespace {

// A missing key yields an undefined value, which is no number and so throws as well. A number for
// which truncatedInteger gives no integer reads as 0.
qint64 requiredInt(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    if (!v.isDouble()) throw json::JsonTypeError(key + QStringLiteral(" is not a number"));
    return json::truncatedInteger(v.toDouble()).value_or(0);
}

QString requiredText(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    if (!v.isString()) throw json::JsonTypeError(key + QStringLiteral(" is not text"));
    return v.toString();
}

bool requiredFlag(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    if (!v.isBool()) throw json::JsonTypeError(key + QStringLiteral(" is not a flag"));
    return v.toBool();
}

// The result is in local time but marks the same instant, so toMSecsSinceEpoch writes back the
// number that was read.
QDateTime localAt(qint64 ms) { return QDateTime::fromMSecsSinceEpoch(ms); }

// A number of a native map as an integer; the fraction is dropped.
std::optional<qint64> mapInt(const QVariantMap &map, const QString &key, bool required)
{
    // A missing key gives an invalid QVariant, so an absent value and a null one are treated
    // alike.
    const QVariant v = map.value(key);
    if (!v.isValid() || v.isNull()) {
        if (required) throw json::JsonTypeError(key + QStringLiteral(" is missing"));
        return std::nullopt;
    }
    bool ok = false;
    const double number = v.toDouble(&ok);
    // The type check is needed besides ok, because QVariant also converts a text like "12" or a
    // bool to a double and reports success.
    if (!ok || v.typeId() == QMetaType::QString || v.typeId() == QMetaType::Bool)
        throw json::JsonTypeError(key + QStringLiteral(" is not a number"));
    return json::truncatedInteger(number).value_or(0);
}

// Only exactly 1 takes the singular; 0 would read "0 apps".
QString plural(qint64 n, const char *one, const char *many)
{
    return QString::number(n) + QLatin1Char(' ') + QString::fromLatin1(n == 1 ? one : many);
}

} // namespace

QJsonObject FocusSessionRecord::toJson() const
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("label"), label},
            {QStringLiteral("startedAt"), startedAt.toMSecsSinceEpoch()},
            {QStringLiteral("endedAt"), endedAt.toMSecsSinceEpoch()},
            {QStringLiteral("plannedSeconds"), plannedSeconds},
            {QStringLiteral("focusedSeconds"), focusedSeconds},
            {QStringLiteral("completed"), completed},
            {QStringLiteral("blockedAttempts"), blockedAttempts},
            {QStringLiteral("source"), source == FocusSessionSource::scheduled ? QStringLiteral("scheduled") : QStringLiteral("manual")}};
}

FocusSessionRecord FocusSessionRecord::fromJson(const QJsonObject &o)
{
    FocusSessionRecord r;
    r.id = requiredText(o, QStringLiteral("id"));
    r.label = requiredText(o, QStringLiteral("label"));
    r.startedAt = localAt(requiredInt(o, QStringLiteral("startedAt")));
    r.endedAt = localAt(requiredInt(o, QStringLiteral("endedAt")));
    r.plannedSeconds = requiredInt(o, QStringLiteral("plannedSeconds"));
    r.focusedSeconds = requiredInt(o, QStringLiteral("focusedSeconds"));
    r.completed = requiredFlag(o, QStringLiteral("completed"));
    // Looser than the fields above: a record without this count still loads, with 0 attempts.
    r.blockedAttempts = json::optInt(o, QStringLiteral("blockedAttempts")).value_or(0);
    // A source that is missing or not a text gives an empty string here, so whatever is not
    // exactly "scheduled" reads as manual.
    r.source = o.value(QStringLiteral("source")).toString() == QLatin1String("scheduled") ? FocusSessionSource::scheduled
                                                                                           : FocusSessionSource::manual;
    return r;
}

FocusSessionRecord FocusSessionRecord::fromNativeScheduled(const QVariantMap &map)
{
    // Dereferencing at once is sound for a required value: mapInt either throws or returns a
    // number.
    const qint64 start = *mapInt(map, QStringLiteral("startAt"), true);
    const std::optional<qint64> ended = mapInt(map, QStringLiteral("endedAt"), false);
    // The actual end wins over the planned one. The planned end is required only when endedAt is
    // absent, so a map with neither throws.
    const qint64 end = ended ? *ended : *mapInt(map, QStringLiteral("endAt"), true);
    FocusSessionRecord r;
    r.plannedSeconds = mapInt(map, QStringLiteral("plannedMinutes"), false).value_or(0) * 60;
    // The fallback id is derived from the start time, so reading the same session again gives the
    // same id: a start of 5000 gives "scheduled_5000".
    r.id = map.contains(QStringLiteral("key")) ? map.value(QStringLiteral("key")).toString()
                                               : QStringLiteral("scheduled_") + QString::number(start);
    r.label = map.contains(QStringLiteral("name")) ? map.value(QStringLiteral("name")).toString() : QStringLiteral("Scheduled focus");
    // No entry counts as completed. The default depends on the key being absent, so an entry
    // holding null reads as false.
    r.completed = map.contains(QStringLiteral("completed")) ? map.value(QStringLiteral("completed")).toBool() : true;
    r.blockedAttempts = mapInt(map, QStringLiteral("attempts"), false).value_or(0);
    r.startedAt = localAt(start);
    r.endedAt = localAt(end);
    // Without a planned length the bound is only there to keep the figure sane.
    const qint64 most = r.plannedSeconds > 0 ? r.plannedSeconds : (qint64(1) << 30);
    // A plan of 25 minutes caps a span of 26: 1560 becomes 1500. An end before the start gives 0.
    // The upper bound is above 0 in both cases, as clamp needs a low bound no greater than the
    // high one.
    r.focusedSeconds = std::clamp<qint64>((end - start) / 1000, 0, most);
    r.source = FocusSessionSource::scheduled;
    return r;
}

// The package name must really be text, since toString would also turn a number into one. An app
// without a label shows its package name.
FocusApp FocusApp::fromMap(const QVariantMap &map)
{
    FocusApp app;
    const QVariant name = map.value(QStringLiteral("packageName"));
    if (name.typeId() != QMetaType::QString) throw json::JsonTypeError(QStringLiteral("packageName is not text"));
    app.packageName = name.toString();
    app.label = map.contains(QStringLiteral("label")) ? map.value(QStringLiteral("label")).toString() : app.packageName;
    if (map.contains(QStringLiteral("icon"))) app.icon = map.value(QStringLiteral("icon")).toByteArray();
    return app;
}

QJsonObject FocusPreset::toJson() const
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("name"), name}, {QStringLiteral("minutes"), minutes}};
}

// The final false is builtIn, which toJson does not write: whatever is read from storage is not a
// built-in preset.
FocusPreset FocusPreset::fromJson(const QJsonObject &o)
{
    return {requiredText(o, QStringLiteral("id")), requiredText(o, QStringLiteral("name")),
            int(requiredInt(o, QStringLiteral("minutes"))), false};
}

QJsonObject FocusSchedule::toJson() const
{
    // QSet iterates in no fixed order, so sorting makes equal day sets write equal JSON: 5, 1, 3
    // is written as [1,3,5].
    QList<int> sorted(days.begin(), days.end());
    std::sort(sorted.begin(), sorted.end());
    QJsonArray list;
    for (int d : sorted) list.append(d);
    return {{QStringLiteral("id"), id},
            {QStringLiteral("name"), name},
            {QStringLiteral("days"), list},
            {QStringLiteral("startMinute"), startMinute},
            {QStringLiteral("durationMinutes"), durationMinutes},
            {QStringLiteral("enabled"), enabled}};
}

FocusSchedule FocusSchedule::fromJson(const QJsonObject &o)
{
    FocusSchedule s;
    s.id = requiredText(o, QStringLiteral("id"));
    s.name = requiredText(o, QStringLiteral("name"));
    const QJsonValue days = o.value(QStringLiteral("days"));
    if (!days.isArray()) throw json::JsonTypeError(QStringLiteral("days is not a list"));
    // The set folds repeated days together, so [1,1,3] holds two days. A single entry that is not
    // a number rejects the whole schedule.
    for (const QJsonValue &d : days.toArray()) {
        if (!d.isDouble()) throw json::JsonTypeError(QStringLiteral("a day is not a number"));
        s.days.insert(int(d.toDouble()));
    }
    s.startMinute = int(requiredInt(o, QStringLiteral("startMinute")));
    s.durationMinutes = int(requiredInt(o, QStringLiteral("durationMinutes")));
    s.enabled = json::optFlag(o, QStringLiteral("enabled")).value_or(true);
    return s;
}

// A paused session has no end time. With 1500 seconds planned, 600 banked and a segment begun at
// 10:00, 900 remain and the end is 10:15.
std::optional<QDateTime> ActiveFocusSession::endAt() const
{
    if (!segmentStartedAt) return std::nullopt;
    return segmentStartedAt->addSecs(plannedSeconds - bankedSeconds);
}

// Whole seconds of the open segment plus the bank: 600 banked and 300.9 s running give 900. The
// clamp keeps a late call at the planned length and a clock set far back at 0; it relies on
// plannedSeconds not being negative.
qint64 ActiveFocusSession::focusedSeconds(const QDateTime &at) const
{
    const qint64 running = segmentStartedAt ? segmentStartedAt->msecsTo(at) / 1000 : 0;
    return std::clamp<qint64>(running + bankedSeconds, 0, plannedSeconds);
}

ActiveFocusSession ActiveFocusSession::paused(const QDateTime &at) const
{
    ActiveFocusSession s = *this;
    // Assigned and not added, because focusedSeconds already includes the earlier bank. Pausing a
    // paused session therefore counts nothing twice.
    s.bankedSeconds = focusedSeconds(at);
    s.segmentStartedAt.reset();
    return s;
}

// Meant for a paused session: replacing the start of a segment still running would lose its time,
// as only paused() banks it. The bank and the original startedAt carry over.
ActiveFocusSession ActiveFocusSession::resumed(const QDateTime &at) const
{
    ActiveFocusSession s = *this;
    s.segmentStartedAt = at;
    return s;
}

QJsonObject ActiveFocusSession::toJson() const
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("label"), label},
            {QStringLiteral("plannedSeconds"), plannedSeconds},
            {QStringLiteral("startedAt"), startedAt.toMSecsSinceEpoch()},
            {QStringLiteral("bankedSeconds"), bankedSeconds},
            {QStringLiteral("segmentStartedAt"), segmentStartedAt ? QJsonValue(segmentStartedAt->toMSecsSinceEpoch()) : QJsonValue()},
            {QStringLiteral("appCount"), appCount}};
}

ActiveFocusSession ActiveFocusSession::fromJson(const QJsonObject &o)
{
    ActiveFocusSession s;
    s.id = requiredText(o, QStringLiteral("id"));
    s.label = requiredText(o, QStringLiteral("label"));
    s.plannedSeconds = requiredInt(o, QStringLiteral("plannedSeconds"));
    s.startedAt = localAt(requiredInt(o, QStringLiteral("startedAt")));
    s.bankedSeconds = requiredInt(o, QStringLiteral("bankedSeconds"));
    // Without a segment start the session comes back paused; toJson writes null there for a paused
    // one.
    if (const auto segment = json::optInt(o, QStringLiteral("segmentStartedAt"))) s.segmentStartedAt = localAt(*segment);
    s.appCount = int(json::optInt(o, QStringLiteral("appCount")).value_or(0));
    return s;
}

// Parts with a zero count are left out: 2 apps, 0 categories and 1 domain read "2 apps, 1
// website".
QString FocusSelectionSummary::description() const
{
    QStringList parts;
    if (apps > 0) parts << plural(apps, "app", "apps");
    if (categories > 0) parts << plural(categories, "category", "categories");
    if (webDomains > 0) parts << plural(webDomains, "website", "websites");
    return parts.isEmpty() ? QStringLiteral("No apps selected") : parts.join(QStringLiteral(", "));
}
