#pragma once

#include <QCoro/QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <exception>
#include <optional>

class ApiManager;

// The day's current affairs follow the calendar of India (UTC+5:30) on every
// device: today there, with the time of day dropped.
QDate caToday(const QDateTime &nowUtc = QDateTime::currentDateTimeUtc());
// yyyy-mm-dd of the date's own calendar fields.
QString caDateParam(QDate date);

// The service has no current affairs for the day asked.
class CaDayNotFound : public std::exception {
public:
    const char *what() const noexcept override { return "current affairs day not found"; }
};

// The current-affairs calls of the service, over the given client.
class CurrentAffairsRepository {
public:
    explicit CurrentAffairsRepository(ApiManager &api);

    // The day's record (its `data` object; empty without one); the latest day
    // without a date. A day the service does not know fails with
    // CaDayNotFound; any other failure passes on.
    QCoro::Task<QJsonObject> getDay(std::optional<QDate> date = std::nullopt);

private:
    ApiManager *m_api;
};
