#include "repository/current_affairs_repository.h"

#include "network/api_manager.h"
#include "network/failures.h"
#include "utils/json/json_reader.h"

QDate caToday(const QDateTime &nowUtc)
{
    constexpr qint64 indiaOffsetSeconds = 5 * 3600 + 30 * 60;
    return nowUtc.toUTC().addSecs(indiaOffsetSeconds).date();
}

QString caDateParam(QDate date)
{
    return QStringLiteral("%1-%2-%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

CurrentAffairsRepository::CurrentAffairsRepository(ApiManager &api) : m_api(&api) {}

QCoro::Task<QJsonObject> CurrentAffairsRepository::getDay(std::optional<QDate> date)
{
    const QString path = QStringLiteral("current-affairs/days/") + (date ? caDateParam(*date) : QStringLiteral("latest"));
    QJsonObject reply;
    try {
        reply = co_await m_api->makeGetCallPreservingStatus(path);
    } catch (const ApiStatusException &failure) {
        if (failure.statusCode() == 404) throw CaDayNotFound();
        throw;
    }
    const std::optional<QJsonObject> data = json::optObject(reply, QStringLiteral("data"));
    co_return data.value_or(QJsonObject());
}
