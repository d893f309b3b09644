/*
 * Sends warm-up and preconnect requests over the method channel without making the caller wait,
 * and holds back repeated ones. The static calls go through the single instance, which remembers
 * what was asked; send() then carries the request and logs a failure.
 */
#include "utils/player_warmup/player_warmup.h"

#include "core/channels/method_channel.h"
#include "utils/logging/logging_manager.h"
#include "utils/time/clock.h"

#include <QUrl>
#include <QVariantMap>

namespace player_warmup_impl {

const QString kChannel = QStringLiteral("player_warmup");

// The parameters are taken by value because the coroutine can outlive the call that started it.
// Callers discard the task, so a failure has to be caught and logged in here.
QCoro::Task<> send(QString method, QVariant arguments, QString failureLead)
{
    try {
        co_await MethodChannels::instance().invoke(kChannel, method, arguments);
    } catch (...) {
        LoggingManager::logWarning(failureLead + LoggingManager::describe(std::current_exception()));
    }
}

} // namespace player_warmup_impl

PlayerWarmup::PlayerWarmup() : m_clock(&Clock::system()) {}

PlayerWarmup &PlayerWarmup::instance()
{
    static PlayerWarmup warmup;
    return warmup;
}

void PlayerWarmup::setClock(Clock *clock) { m_clock = clock ? clock : &Clock::system(); }

void PlayerWarmup::resetForTest()
{
    m_warmedUp = false;
    m_recentPreconnects.clear();
}

void PlayerWarmup::warmUp()
{
    auto &self = instance();
    if (self.m_warmedUp) return;
    // Set before sending, so a failed request is not repeated either.
    self.m_warmedUp = true;
    player_warmup_impl::send(QStringLiteral("warmUp"), QVariant(), QStringLiteral("player warm-up failed: "));
}

void PlayerWarmup::preconnect(const QString &key, const QString &url) { instance().doPreconnect(key, url); }

void PlayerWarmup::doPreconnect(const QString &key, const QString &url)
{
    const QUrl parsed(url);
    if (!parsed.isValid() || parsed.scheme().isEmpty() || parsed.host().isEmpty()) return;
    const QDateTime now = m_clock->now();
    for (auto it = m_recentPreconnects.begin(); it != m_recentPreconnects.end();) {
        // A key asked 29999 ms ago still blocks a new request; at 30000 ms it is dropped. Clearing
        // every old key here also keeps the table from growing.
        if (it.value().msecsTo(now) >= 30000) it = m_recentPreconnects.erase(it);
        else ++it;
    }
    if (m_recentPreconnects.contains(key)) return;
    m_recentPreconnects.insert(key, now);
    player_warmup_impl::send(QStringLiteral("preconnect"), QVariantMap{{QStringLiteral("url"), url}},
                             QStringLiteral("player preconnect failed: "));
}
