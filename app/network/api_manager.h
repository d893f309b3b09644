#pragma once

#include "network/api_host.h"
#include "network/api_read_scope.h"
#include "network/cancel_token.h"
#include "network/http_client.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QJsonValue>
#include <QNetworkAccessManager>
#include <QObject>
#include <QVariantMap>
#include <any>
#include <functional>
#include <memory>
#include <optional>

// Options of the read operations. `cancelToken` is the caller's own token (as
// a rule a page's ApiCanceler token): the request then gets a token of its own
// that follows the caller's and is never tied to a page route. Without one, a
// read is tied to the page route on top, unless `scope` is
// ApiReadScope::unscoped (see api_read_scope.h).
struct ReadOptions {
    std::optional<CancelToken> cancelToken;
    ApiReadScope::Scope scope = ApiReadScope::page;
    // Never sent again after a dropped connection (see HttpRequest::noResend).
    bool noResend = false;
};
struct GetOptions {
    std::optional<CancelToken> cancelToken;
    // Appended to the path verbatim, without encoding.
    QString pathParams;
    // A list value repeats its key.
    QVariantMap queryParams;
    ApiReadScope::Scope scope = ApiReadScope::page;
};

// A JSON object answered, with what the call's reader made of it on the
// worker that parsed it; `read` is empty when the reader threw, or the body
// was JSON only by its content (text/html, no type) and parsed here.
struct ReadAnswer {
    QJsonObject json;
    std::any read;
};

// The shared HTTP client of the features: the main API below
// Settings::apiRoot(), and the other API hosts. Every operation is a
// coroutine on the UI thread, and fails in one of three forms:
//
//  - text form: TextFailure with the server's message, "Check internet
//    connection" or "Something went wrong"; the empty text when the request's
//    page was closed (show nothing);
//  - status form (…PreservingStatus): ApiStatusException keeping the HTTP
//    status (pageLeft true when the page was closed); a cancellation by the
//    caller's own token is passed on as the TransportError itself;
//  - raw form (uploadFile): the TransportError itself.
//
// In every form a body of the wrong JSON kind fails with json::JsonTypeError
// unchanged. Bodies are never logged, only their keys (they carry passwords,
// OTPs and tokens).
class ApiManager : public QObject {
    Q_OBJECT
public:
    static ApiManager &getInstance();
    // Tests: forget the instance (and the renewal state); the next
    // getInstance() reads the stored token and builds a new client.
    static void resetInstance();

    QCoro::Task<QJsonObject> makeGetCall(QString path, GetOptions options = {});
    // makeGetCall, with `readAside` run on the answer beside its parse (see
    // HttpRequest::readAside); read_aside.h makes the reader and takes its record.
    QCoro::Task<ReadAnswer> makeGetCallReading(QString path, std::function<std::any(const QJsonValue &)> readAside,
                                               GetOptions options = {});
    QCoro::Task<QJsonObject> makePostCall(QString path, QJsonValue body, ReadOptions options = {});
    // makePostCall with a body already written as compact JSON text, for the
    // requests whose members the service reads in order (QJsonObject would
    // sort them).
    QCoro::Task<QJsonObject> makeOrderedPostCall(QString path, QByteArray jsonText, ReadOptions options = {});
    QCoro::Task<QJsonObject> makeGetCallWithCustomPath(QString address, ReadOptions options = {});
    // Any decoded JSON value; a body that is the empty text comes back as "".
    QCoro::Task<QJsonValue> hostGet(ApiHost host, QString path, GetOptions options = {});
    QCoro::Task<QJsonValue> hostPost(ApiHost host, QString path, QJsonValue body,
                                     ReadOptions options = {});
    // hostPost with a body already written as compact JSON text, sent as it
    // is: a resend carries the very bytes of the first attempt, in their order.
    QCoro::Task<QJsonValue> hostPostText(ApiHost host, QString path, QByteArray jsonText,
                                         ReadOptions options = {});
    // hostPostText answered by the raw text of the reply, for records whose
    // key order carries meaning (QJsonObject sorts keys both ways).
    QCoro::Task<QByteArray> hostPostTextRaw(ApiHost host, QString path, QByteArray jsonText,
                                            ReadOptions options = {});
    QCoro::Task<QJsonObject> makePutCall(QString path, std::optional<QJsonValue> body = std::nullopt);
    QCoro::Task<QJsonObject> makePatchCall(QString path, std::optional<QJsonValue> body = std::nullopt);
    QCoro::Task<QJsonObject> makeDeleteCall(QString path, std::optional<QJsonValue> body = std::nullopt);
    QCoro::Task<QJsonObject> makeDeleteCallWithCustomPath(QString address);

    QCoro::Task<QJsonObject> makeGetCallPreservingStatus(QString path, GetOptions options = {});
    QCoro::Task<QJsonObject> makePostCallPreservingStatus(QString path, QJsonObject body,
                                                          ReadOptions options = {});
    // makePostCallPreservingStatus with a body already written as compact
    // JSON text, for the requests whose members the service reads in order.
    QCoro::Task<QJsonObject> makeOrderedPostCallPreservingStatus(QString path, QByteArray jsonText,
                                                                 ReadOptions options = {});
    QCoro::Task<QJsonObject> makePutCallPreservingStatus(QString path, QJsonObject body);
    QCoro::Task<QByteArray> makePostBytesCallPreservingStatus(QString path, QJsonObject body,
                                                              ReadOptions options = {});

    QCoro::Task<QJsonObject> uploadFile(QString path, MultipartForm fields);

    // The stored bearer token from the installed TokenSource; the empty text
    // when none is stored. Throws TokenReadFailure when it could not be read.
    QCoro::Task<QString> getAuthToken();
    // Rebuilds the client with "Authorization: Bearer <stored token>" (after sign-in).
    QCoro::Task<> recreateClientWithAuthToken();

    static bool isPageLeft(std::exception_ptr error) { return failures::isPageLeft(error); }
    static QString chatWebsocketUrl();
    static QString supportSocketUrl();

    // Called with "session_expired" when a token renewal failed; the sign-out
    // is wired here by its owner.
    static void setSessionExpiredHandler(std::function<void(QString reason)> handler);
    static bool hasSessionExpiredHandler();

    // Keys of a body for log lines, never its values: {mobile, password}.
    static QString bodyKeys(const QJsonValue &body);

    // Tests and benchmarks: the clock and the time-outs of every later build
    // (the current client is rebuilt with its headers kept).
    void setClock(std::shared_ptr<NetworkClock> clock);
    void setTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds send,
                     std::chrono::milliseconds receive);
    QNetworkAccessManager &networkAccessManager() { return m_network; }
    // The current client, once built (none before).
    std::shared_ptr<HttpClient> client() const { return m_client; }
    QCoro::Task<> ready();

signals:
    void clientBuilt();

private:
    ApiManager();

    struct Call {
        QByteArray method;
        QString path;
        RequestBody body;
        QVariantMap query;
        HeaderList headers;
        ResponseType responseType = ResponseType::json;
        bool read = false;
        std::optional<CancelToken> callerToken;
        ApiReadScope::Scope scope = ApiReadScope::page;
        bool noResend = false;
        // Another API host: never given the main API's token, whatever its
        // address (it may share the main API's origin).
        bool otherHost = false;
        std::function<std::any(const QJsonValue &)> readAside;
    };

    QCoro::Task<> initialise();
    void buildClient(const HeaderList &headers);
    QCoro::Task<HttpResponse> send(Call call);
    std::optional<CancelToken> scoped(const std::optional<CancelToken> &callerToken, bool read,
                                      ApiReadScope::Scope scope) const;

    static QJsonObject jsonObjectOf(const HttpResponse &response);
    static QJsonValue decodedOf(const HttpResponse &response);
    static QString safeAddress(const QString &address);

    // How a failed call reaches the caller: as the text to show
    // (TextFailure), or keeping the HTTP status (ApiStatusException).
    enum class FailureForm { text, status };
    QCoro::Task<QJsonObject> jsonCall(FailureForm form, Call call, QString failurePrefix);
    QCoro::Task<ReadAnswer> jsonAnswer(FailureForm form, Call call, QString failurePrefix);
    QCoro::Task<QJsonValue> hostCall(Call call, QString failurePrefix);
    static std::exception_ptr inForm(FailureForm form, std::exception_ptr failure, const QString &prefix);

    QNetworkAccessManager m_network;
    std::shared_ptr<HttpClient> m_client;
    std::shared_ptr<NetworkClock> m_clock = NetworkClock::system();
    HttpClientOptions m_timeouts;
};
