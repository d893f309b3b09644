/*
 * Sends queued payload texts to the event service and turns each outcome into a bool. Both send
 * methods go through post(), which builds a fresh client, awaits the exchange and turns an
 * exception into false, so a caller sees a refused request and a failed one alike. The clients
 * borrow the one m_network, so it has to outlive every exchange.
 */
#include "analytics/app_events_repository.h"

#include "core/constants/settings.h"
#include "network/http_client.h"
#include "utils/logging/logging_manager.h"

AppEventsRepository &AppEventsRepository::getInstance()
{
    // Allocated once and never deleted, so m_network is not torn down with the other statics at
    // exit.
    static AppEventsRepository *instance = new AppEventsRepository();
    return *instance;
}

std::shared_ptr<HttpClient> AppEventsRepository::client()
{
    HttpClientOptions options;
    options.baseUrl = Settings::apiRoot();
    options.contentType = "application/json";
    options.connectTimeout = std::chrono::milliseconds(kTimeoutMs);
    options.sendTimeout = std::chrono::milliseconds(kTimeoutMs);
    options.receiveTimeout = std::chrono::milliseconds(kTimeoutMs);
    options.deadline = std::chrono::milliseconds(Settings::requestDeadlineMs());
    options.maxAnswerBytes = Settings::apiAnswerLimitBytes();
    return std::make_shared<HttpClient>(&m_network, options);
}

QCoro::Task<bool> AppEventsRepository::sendBulk(QList<QByteArray> payloads)
{
    // Without this check an empty list would post {"events":[]}.
    if (payloads.isEmpty()) co_return true;
    QByteArray body = "{\"events\":[";
    // The payloads are JSON texts already, so joining them is enough: {"a":1} and {"b":2} become
    // {"events":[{"a":1},{"b":2}]}.
    body += payloads.join(',');
    body += "]}";
    auto sending = post(QStringLiteral("app-events/bulk"), std::move(body),
                        QStringLiteral("AppEventsRepository.sendBulk failed: "));
    const bool accepted = co_await sending;
    co_return accepted;
}

QCoro::Task<bool> AppEventsRepository::sendOne(QByteArray payload)
{
    auto sending = post(QStringLiteral("app-events"), std::move(payload),
                        QStringLiteral("AppEventsRepository.sendOne failed: "));
    const bool accepted = co_await sending;
    co_return accepted;
}

QCoro::Task<bool> AppEventsRepository::post(QString path, QByteArray body, QString failurePrefix)
{
    try {
        const std::shared_ptr<HttpClient> http = client();
        HttpRequest request = http->newRequest("POST", path);
        request.body = std::move(body);
        // The answer is not read; a body that is not JSON must not fail an accepted batch.
        request.responseType = ResponseType::bytes;
        auto exchange = http->fetch(std::move(request));
        const HttpResponse response = co_await exchange;
        // A 204 counts as accepted; a 302 or 500 that comes back as a response does not.
        co_return response.statusCode >= 200 && response.statusCode <= 299;
    } catch (...) {
        LoggingManager::logDebug(LogArea::analytics, failurePrefix + LoggingManager::describe(std::current_exception()));
    }
    co_return false;
}
