#include "utils/focus_mode/focus_mode_channel.h"

#include "core/channels/method_channel.h"
#include "utils/json/json_reader.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

QCoro::Task<QVariant> call(const QString &method, const QVariant &arguments = {})
{
    co_return co_await MethodChannels::instance().invoke(FocusModeChannel::channelName, method, arguments);
}

[[noreturn]] void wrongShape(const QString &what) { throw json::JsonTypeError(QStringLiteral("focus_mode: ") + what); }

bool isAbsent(const QVariant &v) { return !v.isValid() || v.isNull(); }

QVariantMap mapOf(const QVariant &reply, const QString &method)
{
    if (isAbsent(reply)) return {};
    if (reply.typeId() != QMetaType::QVariantMap) wrongShape(method + QStringLiteral(" did not answer a map"));
    return reply.toMap();
}

bool flagOf(const QVariantMap &map, const QString &key)
{
    const QVariant v = map.value(key);
    if (isAbsent(v)) return false;
    if (v.typeId() != QMetaType::Bool) wrongShape(key + QStringLiteral(" is not a flag"));
    return v.toBool();
}

std::optional<qint64> numberOf(const QVariantMap &map, const QString &key)
{
    const QVariant v = map.value(key);
    if (isAbsent(v)) return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok || v.typeId() == QMetaType::QString || v.typeId() == QMetaType::Bool)
        wrongShape(key + QStringLiteral(" is not a number"));
    return json::truncatedInteger(d).value_or(0);
}

std::optional<QString> textOf(const QVariantMap &map, const QString &key)
{
    const QVariant v = map.value(key);
    if (isAbsent(v)) return std::nullopt;
    if (v.typeId() != QMetaType::QString) wrongShape(key + QStringLiteral(" is not text"));
    return v.toString();
}

FocusSelectionSummary summaryOf(const QVariantMap &map)
{
    return {numberOf(map, QStringLiteral("apps")).value_or(0), numberOf(map, QStringLiteral("categories")).value_or(0),
            numberOf(map, QStringLiteral("webDomains")).value_or(0)};
}

} // namespace

QCoro::Task<FocusCapabilities> FocusModeChannel::getCapabilities()
{
    const QVariantMap map = mapOf(co_await call(QStringLiteral("getCapabilities")), QStringLiteral("getCapabilities"));
    co_return FocusCapabilities{flagOf(map, QStringLiteral("canListApps")), flagOf(map, QStringLiteral("supportsSchedules")),
                                flagOf(map, QStringLiteral("supportsBlockAttempts"))};
}

QCoro::Task<QHash<QString, bool>> FocusModeChannel::getPermissionStatus()
{
    const QVariantMap map = mapOf(co_await call(QStringLiteral("getPermissionStatus")), QStringLiteral("getPermissionStatus"));
    QHash<QString, bool> status;
    for (auto it = map.begin(); it != map.end(); ++it) status.insert(it.key(), flagOf(map, it.key()));
    co_return status;
}

QCoro::Task<bool> FocusModeChannel::requestPermission(QString id)
{
    const QVariant reply = co_await call(QStringLiteral("requestPermission"), QVariantMap{{QStringLiteral("id"), id}});
    if (isAbsent(reply)) co_return false;
    if (reply.typeId() != QMetaType::Bool) wrongShape(QStringLiteral("requestPermission did not answer a flag"));
    co_return reply.toBool();
}

QCoro::Task<FocusSelectionSummary> FocusModeChannel::getSelectionSummary()
{
    co_return summaryOf(mapOf(co_await call(QStringLiteral("getSelectionSummary")), QStringLiteral("getSelectionSummary")));
}

QCoro::Task<std::optional<FocusSelectionSummary>> FocusModeChannel::pickApps()
{
    const QVariant reply = co_await call(QStringLiteral("pickApps"));
    if (isAbsent(reply)) co_return std::nullopt;
    co_return summaryOf(mapOf(reply, QStringLiteral("pickApps")));
}

QCoro::Task<QList<FocusApp>> FocusModeChannel::getInstalledApps()
{
    const QVariant reply = co_await call(QStringLiteral("getInstalledApps"));
    QList<FocusApp> apps;
    if (isAbsent(reply)) co_return apps;
    if (reply.typeId() != QMetaType::QVariantList) wrongShape(QStringLiteral("getInstalledApps did not answer a list"));
    for (const QVariant &entry : reply.toList()) {
        if (entry.typeId() != QMetaType::QVariantMap) wrongShape(QStringLiteral("an installed app is not a map"));
        apps << FocusApp::fromMap(entry.toMap());
    }
    co_return apps;
}

QCoro::Task<> FocusModeChannel::startSession(QString sessionId, QStringList packages, QDateTime endAt)
{
    co_await call(QStringLiteral("startSession"), QVariantMap{{QStringLiteral("sessionId"), sessionId},
                                                              {QStringLiteral("packages"), packages},
                                                              {QStringLiteral("endAt"), endAt.toMSecsSinceEpoch()}});
}

QCoro::Task<qint64> FocusModeChannel::stopSession()
{
    const QVariantMap map = mapOf(co_await call(QStringLiteral("stopSession")), QStringLiteral("stopSession"));
    co_return numberOf(map, QStringLiteral("blockedAttempts")).value_or(0);
}

QCoro::Task<FocusNativeState> FocusModeChannel::getNativeState()
{
    const QVariantMap map = mapOf(co_await call(QStringLiteral("getNativeState")), QStringLiteral("getNativeState"));
    FocusNativeState state;
    state.manualActive = flagOf(map, QStringLiteral("manualActive"));
    state.sessionId = textOf(map, QStringLiteral("sessionId"));
    const QVariant scheduled = map.value(QStringLiteral("scheduled"));
    if (!isAbsent(scheduled)) {
        const QVariantMap s = mapOf(scheduled, QStringLiteral("scheduled"));
        state.scheduledName = textOf(s, QStringLiteral("name"));
        const std::optional<qint64> end = numberOf(s, QStringLiteral("endAt"));
        if (!end) wrongShape(QStringLiteral("a running schedule has no end"));
        state.scheduledEndAt = QDateTime::fromMSecsSinceEpoch(*end);
    }
    co_return state;
}

QCoro::Task<QList<QVariantMap>> FocusModeChannel::consumeCompletedScheduledSessions()
{
    const QVariant reply = co_await call(QStringLiteral("consumeCompletedScheduledSessions"));
    const QString text = isAbsent(reply) ? QStringLiteral("[]") : reply.toString();
    if (!isAbsent(reply) && reply.typeId() != QMetaType::QString) wrongShape(QStringLiteral("the finished schedules are not text"));
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    if (!doc.isArray()) wrongShape(QStringLiteral("the finished schedules are not a JSON list"));
    QList<QVariantMap> sessions;
    for (const QJsonValue &value : doc.array()) {
        if (!value.isObject()) wrongShape(QStringLiteral("a finished schedule is not an object"));
        sessions << value.toObject().toVariantMap();
    }
    co_return sessions;
}

QCoro::Task<> FocusModeChannel::setSchedules(QList<FocusSchedule> schedules, QStringList packages)
{
    QJsonArray list;
    for (const FocusSchedule &s : schedules) {
        QJsonObject o = s.toJson();
        o.insert(QStringLiteral("packages"), QJsonArray::fromStringList(packages));
        list.append(o);
    }
    co_await call(QStringLiteral("setSchedules"),
                  QVariantMap{{QStringLiteral("schedulesJson"), QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact))}});
}

QCoro::Task<> FocusModeChannel::clearAll() { co_await call(QStringLiteral("clearAll")); }
