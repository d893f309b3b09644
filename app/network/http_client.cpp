/*
 * Sends HTTP requests through QNetworkAccessManager and gives back an HttpResponse or throws a
 * TransportError. fetch runs the interceptors' onRequest, then transport, then onResponse; a
 * TransportError from these steps goes to onError, where an interceptor may replace it with a
 * response. transport builds headers and payload, follows redirects itself and decodes the body,
 * with one exchangeOnce for each hop. One deadline spans the hops, while the time-outs by phase
 * start afresh in each exchange. The client must be owned by a shared_ptr, because the coroutines
 * keep it alive through shared_from_this.
 */
#include "network/http_client.h"

#include "core/async/on_worker.h"
#include <QCoro/QCoroNetworkReply>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <cstring>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkRequest>

#include <algorithm>
#include <QPointer>
#include <QTimer>
#include <QUrlQuery>
#include <QUuid>

namespace {

// With five redirects followed, at most six exchanges run. A redirect in the sixth is taken as the
// final answer, and its status makes it a failure.
constexpr int kMaxRedirects = 5;
// Answers from this size on are parsed off the window's thread; below it the
// hop to a worker and back costs more than the parse. An answer with a reader
// goes to a worker whatever its size: it would make that trip to be read.
constexpr qsizetype kParseAsideFrom = 64 * 1024;

QByteArray lower(const QByteArray &name) { return name.toLower(); }

// A list, nested or not, repeats its key: ids with 3 and 5 gives ids=3&ids=5, and an empty list
// adds nothing. A null value is still sent, as an empty one.
void addQueryValue(QUrlQuery &query, const QString &key, const QVariant &value)
{
    if (value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QStringList) {
        for (const QVariant &item : value.toList()) addQueryValue(query, key, item);
        return;
    }
    // Given encoded, each value is encoded exactly once: QUrlQuery alone
    // would send "+" as it is (read as a space), take "%41" for an encoding
    // and leave "#" to cut the address.
    const auto encoded = [](const QString &text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); };
    query.addQueryItem(encoded(key), encoded(value.isNull() ? QString() : value.toString()));
}

// Builds the whole form in memory and sets contentType to the boundary made here, so header and
// payload must come from the same call. A file that cannot be opened throws before anything is
// sent.
QByteArray encodeMultipart(const MultipartForm &form, QByteArray &contentType)
{
    const QByteArray boundary = "zolvani-" + QUuid::createUuid().toByteArray(QUuid::Id128);
    contentType = "multipart/form-data; boundary=" + boundary;
    QByteArray out;
    // A quote or a line break would end the quoted name early in the part's header, so a"b is
    // written a%22b. A percent sign already in the name stays as it is.
    const auto quoted = [](const QString &text) {
        QByteArray bytes = text.toUtf8();
        bytes.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
        return bytes;
    };
    for (const auto &[name, value] : form.fields) {
        out += "--" + boundary + "\r\n";
        if (const auto *text = std::get_if<QString>(&value)) {
            out += "content-disposition: form-data; name=\"" + quoted(name) + "\"\r\n\r\n";
            out += text->toUtf8();
        } else {
            const MultipartFile &file = std::get<MultipartFile>(value);
            QFile source(file.filePath);
            if (!source.open(QIODevice::ReadOnly))
                throw TransportError(TransportErrorKind::unknown,
                                     QStringLiteral("Cannot read the file to upload: ")
                                         + source.errorString(),
                                     source.errorString());
            const QString fileName =
                file.fileName.isEmpty() ? QFileInfo(file.filePath).fileName() : file.fileName;
            out += "content-disposition: form-data; name=\"" + quoted(name) + "\"; filename=\""
                + quoted(fileName) + "\"\r\n";
            out += "content-type: " + file.contentType + "\r\n\r\n";
            out += source.readAll();
        }
        // This line break belongs to the delimiter that follows, not to the content, so the file's
        // bytes are not lengthened by it.
        out += "\r\n";
    }
    out += "--" + boundary + "--\r\n";
    return out;
}

// Codes such as 300 and 304 are left out and go on as ordinary answers.
bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Why this side ended an exchange; none means that the reply ended by itself.
enum class Abort { none, cancel, connectTimeout, sendTimeout, receiveTimeout, deadline, tooLarge };

struct Exchange {
    int status = 0; // 0: no response header arrived
    // The keys are lower case, so look-ups such as "location" must be written that way.
    QHash<QByteArray, QByteArray> headers;
    QByteArray body;
};

} // namespace

// A path with a scheme is used as it is. Any other is joined to baseUrl as plain text, so baseUrl
// must bring its own final slash: a base ending in "/v1/" and the path "//items" give "/v1/items".
QUrl HttpRequest::url() const
{
    const QUrl target(path);
    QUrl url = target;
    if (target.scheme().isEmpty()) {
        // A leading "/" still means below the API root, like every other path.
        qsizetype lead = 0;
        while (lead < path.size() && path.at(lead) == QLatin1Char('/')) ++lead;
        url = QUrl(baseUrl + path.mid(lead));
    }
    if (!queryParameters.isEmpty()) {
        // Starts from the query already written in the path, so the parameters are added to it and
        // do not replace it.
        QUrlQuery query(url);
        for (auto it = queryParameters.constBegin(); it != queryParameters.constEnd(); ++it)
            addQueryValue(query, it.key(), it.value());
        url.setQuery(query);
    }
    return url;
}

std::optional<QByteArray> HttpRequest::header(const QByteArray &name) const
{
    const QByteArray key = lower(name);
    for (const auto &[n, v] : headers)
        if (lower(n) == key) return v;
    return std::nullopt;
}

// Removing first leaves one entry for a name in any letter case: setting "accept" drops an earlier
// "Accept". The new entry goes to the end of the list.
void HttpRequest::setHeader(const QByteArray &name, const QByteArray &value)
{
    removeHeader(name);
    headers.append({name, value});
}

void HttpRequest::removeHeader(const QByteArray &name)
{
    const QByteArray key = lower(name);
    headers.removeIf([&](const auto &h) { return lower(h.first) == key; });
}

// These defaults change nothing and resolve nothing, so a subclass overrides only the steps it
// takes part in.
QCoro::Task<> Interceptor::onRequest(HttpRequest &) { co_return; }

void Interceptor::onResponse(HttpRequest &, HttpResponse &) {}

QCoro::Task<std::optional<HttpResponse>> Interceptor::onError(HttpRequest &, TransportError &)
{
    co_return std::nullopt;
}

bool isLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// Examines http and ws only; nullopt means no objection, and other schemes get it at once.
std::optional<QString> insecureAddressProblem(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("ws")) return std::nullopt;
    if (isLoopbackHost(url.host())) return std::nullopt;
    return QStringLiteral("Refusing the unencrypted address %1://%2: only loopback hosts may be "
                          "reached without TLS; use https or wss.")
        .arg(scheme, url.host());
}

// The page's reason stays a typed cause because isPageLeft looks for that type; a plain reason
// becomes a text cause.
TransportError cancelledError(const CancelReason &reason)
{
    TransportError::Cause cause;
    if (const auto *page = std::get_if<PageLeftCancellation>(&reason)) cause = *page;
    else cause = std::get<QString>(reason);
    return TransportError(TransportErrorKind::cancel,
                          QStringLiteral("The request was manually cancelled by the user."),
                          std::move(cause));
}

HttpClient::HttpClient(QNetworkAccessManager *network, HttpClientOptions options,
                       std::shared_ptr<NetworkClock> clock)
    : m_network(network), m_options(std::move(options)), m_clock(std::move(clock))
{
}

void HttpClient::addInterceptor(std::shared_ptr<Interceptor> interceptor)
{
    m_interceptors.push_back(std::move(interceptor));
}

HttpRequest HttpClient::newRequest(const QByteArray &method, const QString &path) const
{
    HttpRequest request;
    request.method = method;
    request.baseUrl = m_options.baseUrl;
    request.path = path;
    request.headers = m_options.headers;
    request.contentType = m_options.contentType;
    return request;
}

QCoro::Task<HttpResponse> HttpClient::fetch(HttpRequest request)
{
    // A request already under way finishes on this client even when a newer
    // one replaces it.
    const std::shared_ptr<HttpClient> self = shared_from_this();
    // A copy, because the steps below suspend: an interceptor added meanwhile takes part from the
    // next fetch on, and the loops' iterators stay valid.
    const auto chain = m_interceptors;
    std::optional<TransportError> failure;
    try {
        // The interceptors share one request object, so a header set by the first is seen by the
        // next and then by transport.
        for (const auto &interceptor : chain) co_await interceptor->onRequest(request);
        auto exchange = transport(request);
        HttpResponse response = co_await exchange;
        // Still inside the try, so a TransportError thrown by onResponse is offered to onError as
        // well.
        for (const auto &interceptor : chain) interceptor->onResponse(request, response);
        co_return response;
    } catch (const TransportError &error) {
        // Copied out because a coroutine may not co_await inside a catch handler. Exceptions of
        // other types leave fetch without passing onError.
        failure = error;
    }
    for (const auto &interceptor : chain) {
        // The error is passed by reference, so a change made by one interceptor is seen by the
        // next and by the final throw. The first response returned ends the loop, and onResponse
        // is not run on it here.
        std::optional<HttpResponse> resolved = co_await interceptor->onError(request, *failure);
        if (resolved) co_return std::move(*resolved);
    }
    throw *failure;
}

// Meant for a reply that ended with no HTTP status. The kind and the type of cause chosen here
// decide later whether the failure counts as dropped, as a network failure or as neither.
TransportError HttpClient::errorBeforeResponse(QNetworkReply::NetworkError code,
                                               const QString &qtMessage)
{
    switch (code) {
    case QNetworkReply::RemoteHostClosedError:
    // Qt wanted to send a body it cannot rewind again: the connection
    // closed before any answer.
    case QNetworkReply::ContentReSendError:
        return TransportError(
            TransportErrorKind::connectionError,
            QStringLiteral("The connection closed before the response arrived: ") + qtMessage,
            HttpProtocolFailure{QStringLiteral("Connection closed before full header was received")});
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
    case QNetworkReply::UnknownProxyError:
        // Qt gives no system error number here, so isDroppedConnection has only the message to go
        // by.
        return TransportError(TransportErrorKind::connectionError, qtMessage,
                              SocketFailure{qtMessage, std::nullopt});
    case QNetworkReply::TimeoutError:
        return TransportError(TransportErrorKind::connectionTimeout, qtMessage,
                              SocketFailure{qtMessage, std::nullopt});
    case QNetworkReply::SslHandshakeFailedError:
        return TransportError(TransportErrorKind::badCertificate, qtMessage, qtMessage);
    case QNetworkReply::ProtocolFailure:
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::ProtocolInvalidOperationError:
    case QNetworkReply::TooManyRedirectsError:
    case QNetworkReply::InsecureRedirectError:
        return TransportError(TransportErrorKind::unknown, qtMessage, HttpProtocolFailure{qtMessage});
    default:
        return TransportError(TransportErrorKind::unknown, qtMessage, qtMessage);
    }
}

std::optional<QJsonValue> HttpClient::parseJson(const QByteArray &text, QString *error)
{
    // Wrapped in a list so that a bare scalar ("ok", 42) parses too.
    QJsonParseError parse{};
    const QJsonDocument doc = QJsonDocument::fromJson("[" + text + "\n]", &parse);
    // The list must hold exactly one value: "1, 2" parses as a list of two and empty text as a
    // list of none, and both are refused.
    if (parse.error != QJsonParseError::NoError || doc.array().size() != 1) {
        if (error)
            *error = parse.error != QJsonParseError::NoError ? parse.errorString()
                                                             : QStringLiteral("more than one value");
        return std::nullopt;
    }
    return doc.array().first();
}

// Parameters are cut off before the comparison: "application/problem+json; charset=utf-8" is
// accepted by its ending. A missing header arrives as empty text and gives false.
bool HttpClient::isJsonContentType(const QByteArray &contentType)
{
    const QByteArray mime = contentType.split(';').first().trimmed().toLower();
    return mime == "application/json" || mime == "text/json" || mime.endsWith("+json");
}

namespace {

// A request body that can be read once only. Qt sends a request again by
// itself when a connection closes before any answer; with a body it cannot
// rewind, it fails the request instead (ContentReSendError, mapped to a
// dropped connection), so only our own counted repetitions send it again.
class OneShotBody : public QIODevice {
public:
    explicit OneShotBody(QByteArray bytes) : m_bytes(std::move(bytes)) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }
    bool seek(qint64) override { return false; }
    bool reset() override { return false; }
    // The base class counts the bytes it has already moved into its own buffer but not yet handed
    // out.
    qint64 bytesAvailable() const override { return m_bytes.size() - m_read + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 n = std::min<qint64>(maxSize, m_bytes.size() - m_read);
        // At the end -1 tells the reader that nothing more will come; 0 would mean that there is
        // nothing for the moment.
        if (n <= 0) return m_read >= m_bytes.size() ? -1 : 0;
        memcpy(data, m_bytes.constData() + m_read, size_t(n));
        m_read += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_read = 0;
};

// Performs one request and returns its answer, even with an error status; a cancel, a time-out, an
// oversize answer or a broken connection throws. The reference parameters are read again after the
// wait, so the caller must keep their objects alive until the task ends, as transport does in its
// own frame.
QCoro::Task<Exchange> exchangeOnce(QNetworkAccessManager *network, const HttpClientOptions &options,
                                   const QUrl &url, const QByteArray &method,
                                   const HeaderList &headers, const QByteArray &body,
                                   const std::optional<CancelToken> &token,
                                   const QDeadlineTimer &deadline, bool oneShotBody)
{
    QNetworkRequest request(url);
    // transport follows redirects, because it checks each new address and may have to drop the
    // authorization header or change the method.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    for (const auto &[name, value] : headers) request.setRawHeader(name, value);

    QNetworkReply *raw = nullptr;
    // A GET that has a body goes on to sendCustomRequest, since this call takes none.
    if (method == "GET" && body.isEmpty()) {
        raw = network->get(request);
    } else if (method == "HEAD") {
        raw = network->head(request);
    } else if (oneShotBody && !body.isEmpty()) {
        // Qt cannot ask a sequential device for its size, so the length is stated here. Without
        // buffering Qt keeps no copy of its own that it could send again.
        request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
        request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        auto *device = new OneShotBody(body);
        raw = network->sendCustomRequest(request, method, device);
        // The upload reads from the device while the reply is running, so the reply owns it and
        // both go together.
        device->setParent(raw);
    } else {
        raw = network->sendCustomRequest(request, method, body);
    }
    // Nothing of this frame may be reached from the reply once the frame ends.
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> reply(raw, [](QNetworkReply *r) {
        r->disconnect();
        // Deferred, because this frame may be resumed from the reply's own finished signal, and
        // the sender must outlive that emission.
        r->deleteLater();
    });

    Abort abort = Abort::none;
    const QPointer<QNetworkReply> guard(raw);
    // The abort is posted: it finishes the reply, which resumes this coroutine
    // at once, and the frame must not end inside a timer's or a token's own
    // notification.
    const auto stop = [&abort, guard](Abort why) {
        // The first reason wins: when a cancel follows a time-out before the reply has ended, the
        // time-out is the error thrown.
        if (abort != Abort::none || !guard || guard->isFinished()) return;
        abort = why;
        // The posted call may run after this frame has ended, so it holds only the guard, by
        // value; the guard turns null when the reply is deleted.
        QMetaObject::invokeMethod(
            guard, [guard] { if (guard && !guard->isFinished()) guard->abort(); }, Qt::QueuedConnection);
    };

    // Time-outs by phase: until the request is on its way, while its body is
    // being sent, and between two arrivals of the answer.
    QTimer connectTimer, sendTimer, receiveTimer;
    for (QTimer *t : {&connectTimer, &sendTimer, &receiveTimer}) t->setSingleShot(true);
    QObject::connect(&connectTimer, &QTimer::timeout, raw, [&] { stop(Abort::connectTimeout); });
    QObject::connect(&sendTimer, &QTimer::timeout, raw, [&] { stop(Abort::sendTimeout); });
    QObject::connect(&receiveTimer, &QTimer::timeout, raw, [&] { stop(Abort::receiveTimeout); });
    // Covers everything until the request goes out, name look-up and TLS handshake included.
    connectTimer.start(options.connectTimeout);
    QObject::connect(raw, &QNetworkReply::uploadProgress, raw, [&](qint64 sent, qint64) {
        if (sent <= 0) return;
        connectTimer.stop();
        // Each step of progress starts the timer again, so sendTimeout limits a pause in the
        // upload and not its whole length. Once the receive timer runs, late progress must not
        // bring the send timer back.
        if (!receiveTimer.isActive()) sendTimer.start(options.sendTimeout);
    });
    // Qt sends a request again on its own when the connection closes before
    // any answer; each sending is counted.
    int sendings = 0;
    QObject::connect(raw, &QNetworkReply::requestSent, raw, [&] {
        ++sendings;
        connectTimer.stop();
        sendTimer.stop();
        receiveTimer.start(options.receiveTimeout);
    });
    // Each arrival starts the receive timer again. With a limit of 10 seconds, an answer that
    // brings a piece every 9 seconds goes on until the deadline ends it.
    const auto arrived = [&] {
        connectTimer.stop();
        sendTimer.stop();
        receiveTimer.start(options.receiveTimeout);
    };
    QObject::connect(raw, &QNetworkReply::metaDataChanged, raw, arrived);
    QObject::connect(raw, &QNetworkReply::readyRead, raw, arrived);

    std::optional<CancelToken::ListenerId> listener;
    // A token that is already cancelled calls back at once, so a cancel that came between two hops
    // still stops this one.
    if (token) listener = token->onCancel([&](const CancelReason &) { stop(Abort::cancel); });

    QTimer deadlineTimer;
    deadlineTimer.setSingleShot(true);
    QObject::connect(&deadlineTimer, &QTimer::timeout, raw, [&] { stop(Abort::deadline); });
    // Only what earlier hops have left: of 60 seconds with 45 used, this hop gets 15. A spent
    // deadline gives 0 and fires as soon as the event loop runs.
    deadlineTimer.start(std::chrono::milliseconds(qMax<qint64>(0, deadline.remainingTime())));
    // Checked as the answer comes in, so an oversize one is never held whole.
    const auto overLimit = [&] {
        // The announced length stops a large answer at its header, and the buffered bytes catch
        // one that announces no length. Nothing is read before the end, so bytesAvailable is all
        // that has arrived. An answer of exactly maxAnswerBytes passes.
        bool known = false;
        const qint64 announced = raw->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        if ((known && announced > options.maxAnswerBytes) || raw->bytesAvailable() > options.maxAnswerBytes)
            stop(Abort::tooLarge);
    };
    QObject::connect(raw, &QNetworkReply::metaDataChanged, raw, overLimit);
    QObject::connect(raw, &QNetworkReply::readyRead, raw, overLimit);

    if (!raw->isFinished()) {
        auto finished = qCoro(raw).waitForFinished();
        co_await finished;
    }
    // The listener refers to this frame, and the token may live longer, so it must be removed
    // before the frame ends.
    if (token && listener) token->removeListener(*listener);
    for (QTimer *t : {&connectTimer, &sendTimer, &receiveTimer, &deadlineTimer}) t->stop();
    // The last bytes may arrive together with the end of the reply, when stop no longer acts, so
    // the size is tested once more.
    if (abort == Abort::none && raw->bytesAvailable() > options.maxAnswerBytes) abort = Abort::tooLarge;

    // Our own reason is looked at before the reply's error, because after abort() Qt reports only
    // a cancelled operation, whether a time-out or the token caused it.
    switch (abort) {
    case Abort::cancel: throw cancelledError(token->reason());
    case Abort::connectTimeout:
        throw TransportError(TransportErrorKind::connectionTimeout,
                             QStringLiteral("The request connection took longer than %1 ms.")
                                 .arg(options.connectTimeout.count()));
    case Abort::sendTimeout:
        throw TransportError(TransportErrorKind::sendTimeout,
                             QStringLiteral("The request took longer than %1 ms to send data.")
                                 .arg(options.sendTimeout.count()));
    case Abort::receiveTimeout:
        throw TransportError(TransportErrorKind::receiveTimeout,
                             QStringLiteral("The request took longer than %1 ms to receive data.")
                                 .arg(options.receiveTimeout.count()));
    // Thrown as receiveTimeout so that it counts as a network failure; the cause text tells it
    // from a pause between arrivals.
    case Abort::deadline:
        throw TransportError(TransportErrorKind::receiveTimeout,
                             QStringLiteral("The request took longer than %1 ms in all.")
                                 .arg(options.deadline.count()),
                             QStringLiteral("DeadlineExceeded: no complete answer within %1 ms")
                                 .arg(options.deadline.count()));
    case Abort::tooLarge: {
        const QString text = QStringLiteral("The answer is larger than %1 bytes.").arg(options.maxAnswerBytes);
        throw TransportError(TransportErrorKind::unknown, text, QStringLiteral("AnswerTooLarge: ") + text);
    }
    case Abort::none: break;
    }

    const QVariant status = raw->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QNetworkReply::NetworkError error = raw->error();
    if (!status.isValid()) {
        if (error == QNetworkReply::NoError)
            throw TransportError(TransportErrorKind::unknown,
                                 QStringLiteral("The answer carried no HTTP status."));
        TransportError failure = HttpClient::errorBeforeResponse(error, raw->errorString());
        // The connection may fail before requestSent is ever emitted; the attempt still counts as
        // one.
        failure.setRequestsSent(std::max(1, sendings));
        throw failure;
    }
    // Qt numbers its connection-level errors below 100. A 404 is reported as ContentNotFoundError,
    // 203, and so goes on as an ordinary answer with its body.
    if (error != QNetworkReply::NoError && int(error) < 100) {
        // The header arrived but the body was cut off: the server has answered,
        // so this is no dropped connection and is not repeated.
        throw TransportError(TransportErrorKind::connectionError,
                             QStringLiteral("The connection broke while the answer arrived: ")
                                 + raw->errorString(),
                             SocketFailure{raw->errorString(), std::nullopt});
    }
    Exchange out;
    out.status = status.toInt();
    // A header that comes twice is joined into one value: "a" and "b" become "a, b".
    for (const auto &[name, value] : raw->rawHeaderPairs()) {
        const QByteArray key = name.toLower();
        auto it = out.headers.find(key);
        if (it == out.headers.end()) out.headers.insert(key, value);
        else *it += ", " + value;
    }
    out.body = raw->readAll();
    co_return out;
}

// "." and ".." in a path below the API root: the network layer resolves
// them, so the request would reach another endpoint than the one named (an
// id of ".." in "items/<id>/read" turns it into "read").
bool hasDotSegment(const HttpRequest &request)
{
    const QUrl target(request.path);
    if (!target.scheme().isEmpty()) return false;
    // Segment by segment as sent: an encoded "/" inside an id keeps it one
    // segment ("..%2Fu" is no dot segment), while "%2E%2E" still is one.
    const QStringList segments = target.path(QUrl::FullyEncoded).split(QLatin1Char('/'));
    return std::any_of(segments.cbegin(), segments.cend(), [](const QString &segment) {
        const QString decoded = QUrl::fromPercentEncoding(segment.toUtf8());
        return decoded == QLatin1String(".") || decoded == QLatin1String("..");
    });
}

} // namespace

QCoro::Task<HttpResponse> HttpClient::transport(HttpRequest request)
{
    const std::shared_ptr<HttpClient> self = shared_from_this();
    // A request whose token was cancelled beforehand ends here, before any file is read or
    // connection opened.
    if (request.cancelToken && request.cancelToken->isCancelled())
        throw cancelledError(request.cancelToken->reason());

    QByteArray method = request.method.toUpper();
    HeaderList headers = request.headers;
    QByteArray payload;
    QByteArray contentType = request.contentType.isEmpty() ? m_options.contentType
                                                            : request.contentType;
    bool hasBody = true;
    if (const auto *json = std::get_if<QJsonValue>(&request.body)) {
        // QJsonDocument takes only an object or a list, so a scalar is written inside a list and
        // the brackets are cut off: 42 becomes [42] and then 42 again.
        payload = json->isObject() ? QJsonDocument(json->toObject()).toJson(QJsonDocument::Compact)
                  : json->isArray() ? QJsonDocument(json->toArray()).toJson(QJsonDocument::Compact)
                  : QJsonDocument(QJsonArray{*json}).toJson(QJsonDocument::Compact).mid(1).chopped(1);
    } else if (const auto *bytes = std::get_if<QByteArray>(&request.body)) {
        payload = *bytes;
    } else if (const auto *form = std::get_if<MultipartForm>(&request.body)) {
        payload = encodeMultipart(*form, contentType);
    } else {
        hasBody = false;
    }
    const auto hasHeader = [&](const QByteArray &name) {
        for (const auto &h : headers)
            if (lower(h.first) == name) return true;
        return false;
    };
    // Only the type made with the form names the right boundary, so it replaces one set by the
    // caller. For other bodies a header already set is kept.
    if (request.isMultipart()) {
        headers.removeIf([](const auto &h) { return lower(h.first) == "content-type"; });
        headers.append({"Content-Type", contentType});
    } else if (hasBody && !hasHeader("content-type")) {
        headers.append({"Content-Type", contentType});
    }

    if (hasDotSegment(request))
        throw TransportError(TransportErrorKind::unknown, QStringLiteral("The address names no endpoint."),
                             QStringLiteral("DotSegment: ") + QUrl(request.path).path());
    QUrl url = request.url();
    const QDeadlineTimer deadline(m_options.deadline);
    for (int redirects = 0;; ++redirects) {
        // Tested for each hop, since a redirect may lead to an address the request did not name.
        if (const std::optional<QString> problem = insecureAddressProblem(url))
            throw TransportError(TransportErrorKind::unknown, *problem,
                                 QStringLiteral("InsecureAddress: ") + *problem);
        // A cancel with a text as its cause counts neither as a network failure nor as a closed
        // page.
        if (!m_network)
            throw TransportError(TransportErrorKind::cancel, QStringLiteral("The connection is closed."),
                                 QStringLiteral("The network of this client was closed."));
        Exchange answer = co_await exchangeOnce(m_network, m_options, url, method, headers,
                                                payload, request.cancelToken, deadline, hasBody);
        const QByteArray location = answer.headers.value("location");
        // A redirect without a location, or one past the limit, is handled below as the final
        // answer.
        if (isRedirect(answer.status) && !location.isEmpty() && redirects < kMaxRedirects) {
            // A relative location is resolved against the address of this hop, which after an
            // earlier redirect may differ from the request's own.
            const QUrl next = url.resolved(QUrl::fromEncoded(location));
            // A step from https to another scheme is not followed; the redirect itself then
            // becomes the answer and fails by its status.
            const bool downgrade = url.scheme() == QLatin1String("https")
                && next.scheme() != QLatin1String("https");
            if (!downgrade && next.isValid()) {
                // The bearer token belongs to the host it was sent to, and
                // to the API below its base address: another API may share
                // the origin under another path.
                const auto belowBase = [&request](const QUrl &address) {
                    return address.toString().startsWith(request.baseUrl);
                };
                // port(-1) gives -1 for an address that states no port, so a port written out on
                // one side only counts as a change, even the default one. The header is removed
                // from this call's copy and is not put back, so later hops go without it too.
                if (next.host().compare(url.host(), Qt::CaseInsensitive) != 0
                    || next.port(-1) != url.port(-1) || next.scheme() != url.scheme()
                    || (!request.baseUrl.isEmpty() && belowBase(url) && !belowBase(next)))
                    headers.removeIf([](const auto &h) { return lower(h.first) == "authorization"; });
                // After 303 the next request is a GET whatever the method was; after 301 and 302
                // only a POST changes. A PUT answered with 302, or any method with 307 or 308, is
                // sent again with its payload.
                if (answer.status == 303
                    || ((answer.status == 301 || answer.status == 302) && method == "POST")) {
                    method = "GET";
                    payload.clear();
                    // These headers would describe a payload that is no longer sent.
                    headers.removeIf([](const auto &h) {
                        return lower(h.first) == "content-type" || lower(h.first) == "content-length";
                    });
                }
                url = next;
                continue;
            }
        }

        HttpResponse response;
        response.statusCode = answer.status;
        response.headers = answer.headers;
        // Bytes stay undecoded for an error status too; failures::jsonObjectBody can still read a
        // JSON object out of them.
        if (request.responseType == ResponseType::bytes) {
            response.body = answer.body;
        } else if (isJsonContentType(answer.headers.value("content-type"))) {
            // parseJson refuses blank text, so an empty JSON answer is made null here and does not
            // fail.
            if (answer.body.trimmed().isEmpty()) {
                response.body = QJsonValue(QJsonValue::Null);
            } else {
                QString parseError;
                std::optional<QJsonValue> value;
                // A refusal is no answer to make records of, whatever its shape.
                std::function<std::any(const QJsonValue &)> readAside;
                if (answer.status >= 200 && answer.status <= 299) readAside = request.readAside;
                // Without a reader, 65535 bytes are parsed here and 65536 go to a worker.
                if (answer.body.size() < kParseAsideFrom && !readAside) {
                    value = parseJson(answer.body, &parseError);
                } else {
                    // A long answer (a paper, its solutions) is read on a worker,
                    // into its records when it has a reader: the window's thread
                    // meanwhile takes the other answers in, sends what waits on
                    // them and draws.
                    struct Parsed {
                        std::optional<QJsonValue> value;
                        QString error;
                        std::any read;
                    };
                    // The lambda takes its own body and reader, so the worker does not reach into
                    // this frame. The reader runs on that thread too and must not touch objects of
                    // the window.
                    Parsed parsed = co_await onWorker([body = answer.body, readAside] {
                        Parsed result;
                        result.value = parseJson(body, &result.error);
                        if (result.value && readAside) {
                            // A reader that throws only leaves read empty; the parsed JSON still
                            // reaches the caller.
                            try {
                                result.read = readAside(*result.value);
                            } catch (...) {
                            }
                        }
                        return result;
                    });
                    value = std::move(parsed.value);
                    parseError = std::move(parsed.error);
                    response.read = std::move(parsed.read);
                    // Its page may have closed, or its caller given up, while
                    // it was read: it ends as it would had that come a moment
                    // earlier, and nothing of it reaches the caller.
                    if (request.cancelToken && request.cancelToken->isCancelled())
                        throw cancelledError(request.cancelToken->reason());
                }
                if (!value) {
                    // The text travels in the error's response, where messageFor passes over it
                    // because it is no decoded JSON. Having a response also keeps the failure from
                    // counting as a dropped connection.
                    response.body = QString::fromUtf8(answer.body);
                    throw TransportError(TransportErrorKind::unknown,
                                         QStringLiteral("The JSON answer does not parse: ") + parseError,
                                         QStringLiteral("FormatException: ") + parseError, response);
                }
                response.body = *value;
            }
        } else {
            response.body = QString::fromUtf8(answer.body);
        }
        // Comes after the decoding so that the error carries the body, from which messageFor takes
        // the server's message and ApiStatusException its reason and data.
        if (response.statusCode < 200 || response.statusCode > 299)
            throw TransportError(TransportErrorKind::badResponse,
                                 QStringLiteral("The request failed with status code %1.")
                                     .arg(response.statusCode),
                                 {}, response);
        co_return response;
    }
}
