/*
 * Mutes and unmutes channels at the service for the signed-in user, and words the message shown
 * afterwards. Both requests first need a user id, then await the shared client; a failure while
 * awaiting or reading is logged and becomes an empty or false result, so callers need no handler
 * for it. The clock matters only where the expiry has to be worked out locally.
 */
#include "repository/channel_mute_repository.h"

#include "network/api_manager.h"
#include "network/api_methods.h"
#include "persistence/user_data_helper.h"
#include "utils/logging/logging_manager.h"
#include "utils/time/clock.h"

#include <QLocale>

namespace {

QString mutePath(const QString &chatId) { return QStringLiteral("v1/channels/") + ApiMethods::segment(chatId) + QStringLiteral("/mute"); }

// An empty id counts as signed out, so no request goes out with a blank userId.
std::optional<QString> muteUser()
{
    const auto id = MyDevice::userId();
    if (!id || id->isEmpty()) return std::nullopt;
    return id;
}

} // namespace

ChannelMuteRepository &ChannelMuteRepository::getInstance()
{
    static ChannelMuteRepository repository(Clock::system());
    return repository;
}

ChannelMuteRepository::ChannelMuteRepository(Clock &clock) : m_clock(&clock) {}

QCoro::Task<std::optional<ChannelMuteState>> ChannelMuteRepository::mute(QString chatId, ChannelMuteDuration duration)
{
    const auto user = muteUser();
    if (!user) co_return std::nullopt;
    // Read before the request, so a locally computed expiry starts from the moment of asking and
    // not from a slow answer.
    const QDateTime start = m_clock->now().toLocalTime();
    try {
        const QJsonObject answer = co_await ApiManager::getInstance().makePostCall(
            mutePath(chatId), QJsonObject{{QStringLiteral("userId"), *user},
                                          {QStringLiteral("durationMinutes"), channelMuteApiMinutes(duration)}});
        const QJsonValue data = answer.value(QStringLiteral("data"));
        // The service's own state wins; the local expiry is used only when `data` is missing or no
        // object.
        if (data.isObject()) co_return ChannelMuteState::fromJson(data.toObject());
        co_return ChannelMuteState{true, channelMuteExpiryFrom(duration, start)};
    } catch (...) {
        LoggingManager::logError(QStringLiteral("[ChannelMuteRepository] mute failed"), std::current_exception());
    }
    co_return std::nullopt;
}

QCoro::Task<bool> ChannelMuteRepository::unmute(QString chatId)
{
    const auto user = muteUser();
    if (!user) co_return false;
    try {
        co_await ApiManager::getInstance().makeDeleteCall(mutePath(chatId), QJsonObject{{QStringLiteral("userId"), *user}});
        co_return true;
    } catch (...) {
        LoggingManager::logError(QStringLiteral("[ChannelMuteRepository] unmute failed"), std::current_exception());
    }
    co_return false;
}

QString ChannelMuteRepository::mutedToast(const ChannelMuteState &state, const QDateTime &now)
{
    // `isMuted` is not looked at, so the caller must pass the state of a channel that is muted.
    if (!state.mutedUntil) return QStringLiteral("Muted until you turn it back on");
    // A fixed locale keeps day names and AM/PM English whatever the system language is.
    const QLocale english(QLocale::English);
    // Both times are made local first, since the comparison below is about calendar days as the
    // user sees them.
    const QDateTime until = state.mutedUntil->toLocalTime();
    const QDateTime from = now.toLocalTime();
    QString label;
    // The date decides, not the distance: from 11 PM to 1 AM is two hours but already takes the
    // weekday form. Whole days are cut by integer division, so 6 days 23 hours gives 601200 /
    // 86400 = 6 and keeps the weekday, while 604800 / 86400 = 7 switches to the date.
    if (until.date() == from.date()) label = english.toString(until, QStringLiteral("h:mm AP"));
    else if (from.secsTo(until) / 86400 >= 7) label = english.toString(until, QStringLiteral("d MMM, h:mm AP"));
    else label = english.toString(until, QStringLiteral("ddd, h:mm AP"));
    return QStringLiteral("Muted until ") + label;
}
