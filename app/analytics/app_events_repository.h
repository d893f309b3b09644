#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QNetworkAccessManager>
#include <memory>

class HttpClient;

// The HTTP side of the event queue. It has a client of its own on the main
// API root: no bearer token, no retries, no request limit, no cancellation by
// page, 15 s time-outs. Payloads travel as the JSON object texts the queue
// stored, so their key order reaches the service unchanged.
class AppEventsRepository {
public:
    static constexpr int kTimeoutMs = 15000;

    static AppEventsRepository &getInstance();

    // POST "app-events/bulk" with {"events": [...]}, oldest first. True when
    // the service answered 2xx; an empty list is true without a request.
    QCoro::Task<bool> sendBulk(QList<QByteArray> payloads);
    // POST "app-events" with the payload itself. True when the service answered 2xx.
    QCoro::Task<bool> sendOne(QByteArray payload);

    // Tests drop idle connections before their loopback service stops.
    QNetworkAccessManager &networkAccessManager() { return m_network; }

private:
    AppEventsRepository() = default;
    // Built for each send, so a changed API root (tests) is followed.
    std::shared_ptr<HttpClient> client();
    QCoro::Task<bool> post(QString path, QByteArray body, QString failurePrefix);

    QNetworkAccessManager m_network;
};
