#pragma once

// A loopback fake of the service's HTTP API for tests (and, through the
// zolvani_fake_service program, for local runs).
//
//     fake_api::FakeApiService service;                 // 127.0.0.1, a free port
//     qputenv("ZOLVANI_API_HOST_URL", service.baseUrl().toUtf8()); Settings::reload();
//     service.on("GET", "/api/banners", fake_api::Reply::fixture("home/banners.json"));
//     service.onSequence("GET", "/api/me", {fake_api::Reply::status(401), fake_api::Reply::json(me)});
//     ... run the client ...
//     EXPECT_EQ(service.requestsTo("/api/banners").size(), 1);
//
// Routes match a method ("*" for any) and a path: exactly, or by prefix when
// the pattern ends in "*" ("/api/classes/*", "/bcdn_token=*"). The newest matching route wins. Requests without a
// route fall back to a served fixture folder (serveFolder), then to 404.
//
// Faults: Reply::after(delay), Reply::status(5xx), a sequence such as 401 then
// success, Reply::htmlJson (JSON with a text/html content type),
// Reply::malformedJson, Reply::closeConnection (the connection closes before
// the response header) and Reply::redirect.
//
// Every request is recorded before it is answered. Handlers run on the
// server's threads; the recording and the routes are guarded. Clients should
// drop their idle connections (QNetworkAccessManager::clearConnectionCache)
// before the service is destroyed, or its destructor waits for them to time out.

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QUrlQuery>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace fake_api {

// Where fixtures named by a relative path are read: the tests' data folder.
QString defaultFixtureFolder();

struct RecordedRequest {
    QString method;
    QString path;    // decoded
    QString rawPath; // as sent, percent-encodings kept
    QUrlQuery query;
    QHash<QString, QString> headers; // lower-case names
    QByteArray body;
    QHash<QString, QByteArray> formFields; // multipart parts by name (files included)
    // The same parts with their file names and media types (empty for plain fields).
    struct FormPart {
        QString fileName;
        QString contentType;
        QByteArray body;
    };
    QHash<QString, FormPart> formParts;
    // Every part's name in the order sent, repeated names included.
    QStringList formPartNames;
    // The status it was answered with (0 while it is being answered).
    int answeredStatus = 0;

    bool hasHeader(const QString &name) const { return headers.contains(name.toLower()); }
    QString header(const QString &name) const { return headers.value(name.toLower()); }
    // The body as a JSON object (empty when it is none).
    QJsonObject json() const;
};

struct Reply {
    int statusCode = 200;
    QByteArray body;
    QByteArray contentType = "application/json"; // empty: no content-type header
    QList<std::pair<QByteArray, QByteArray>> headers;
    std::chrono::milliseconds delay{0};
    bool closeBeforeHeaders = false;

    static Reply json(const QJsonValue &body, int status = 200);
    // A file below tests/data (or an absolute path), sent as JSON.
    static Reply fixture(const QString &name, int status = 200);
    static Reply text(const QByteArray &body, const QByteArray &contentType = "text/plain",
                      int status = 200);
    // JSON text with the content type "text/html; charset=utf-8".
    static Reply htmlJson(const QJsonValue &body, int status = 200);
    // A JSON content type with a body that does not parse.
    static Reply malformedJson(int status = 200);
    static Reply status(int code, const QJsonValue &body = QJsonValue());
    static Reply closeConnection();
    static Reply redirect(const QString &location, int status = 302);

    Reply &after(std::chrono::milliseconds wait);
    Reply &withHeader(const QByteArray &name, const QByteArray &value);
    Reply &withoutContentType();
};

using Handler = std::function<Reply(const RecordedRequest &)>;

class FakeApiService {
public:
    explicit FakeApiService(const QString &host = QStringLiteral("127.0.0.1"), int port = 0);
    ~FakeApiService();
    FakeApiService(const FakeApiService &) = delete;
    FakeApiService &operator=(const FakeApiService &) = delete;

    bool isListening() const;
    int port() const;
    // "http://127.0.0.1:<port>" (what ZOLVANI_API_HOST_URL takes).
    QString baseUrl() const;
    // baseUrl() + "/api/".
    QString apiRoot() const;

    void on(const QString &method, const QString &path, Reply reply);
    void on(const QString &method, const QString &path, Handler handler);
    // One reply per request, in order; the last one repeats.
    void onSequence(const QString &method, const QString &path, QList<Reply> replies);
    // Answers requests without a route from files: GET /api/a/b reads
    // <folder>/api/a/b.json (or <folder>/api/a/b@<token>.json, when there is
    // one, for a request with that bearer token), other methods
    // <folder>/api/a/b.<METHOD>.json.
    // A GET of a path ending ".pdf", ".png", ".jpg" or ".svg" answers that
    // file as it is; "{{service}}"
    // in a JSON file becomes baseUrl().
    void serveFolder(const QString &folder);
    // What the served folder answers to `request` (nothing: 404), for a
    // route that adds to a file's answer.
    std::optional<Reply> answerFromFolder(const RecordedRequest &request) const;
    void clearRoutes();

    QList<RecordedRequest> requests() const;
    QList<RecordedRequest> requestsTo(const QString &path) const;
    // The most requests that were being answered at the same time.
    int maxConcurrent() const;
    // Returns once every connection made before the call has been answered
    // or dropped, so what a stopped or killed client had sent is recorded
    // (false: not within 30 s). A client still holding a connection open
    // holds this up.
    bool awaitConnectionsDone();
    void clearRecords();

    // The bytes of a file below tests/data (or of an absolute path).
    static QByteArray fixture(const QString &name);

private:
    struct State;
    std::unique_ptr<State> d;
};

} // namespace fake_api
