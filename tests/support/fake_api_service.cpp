#include "support/fake_api_service.h"

#include <httplib.h>

#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace fake_api {

namespace {

QByteArray compactJson(const QJsonValue &value)
{
    if (value.isObject()) return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    if (value.isArray()) return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    if (value.isUndefined()) return {};
    return QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).mid(1).chopped(1);
}

QString dataDir() { return defaultFixtureFolder(); }

// The server's socket of the connection from the given client port.
int socketOf(int serverPort, int clientPort)
{
    for (int fd = 3; fd < 4096; ++fd) {
        sockaddr_storage local{}, peer{};
        socklen_t localLength = sizeof local, peerLength = sizeof peer;
        if (::getsockname(fd, reinterpret_cast<sockaddr *>(&local), &localLength) != 0) continue;
        if (::getpeername(fd, reinterpret_cast<sockaddr *>(&peer), &peerLength) != 0) continue;
        if (local.ss_family != AF_INET || peer.ss_family != AF_INET) continue;
        const auto *l = reinterpret_cast<sockaddr_in *>(&local);
        const auto *p = reinterpret_cast<sockaddr_in *>(&peer);
        if (ntohs(l->sin_port) == serverPort && ntohs(p->sin_port) == clientPort) return fd;
    }
    return -1;
}

// Ends the connection from the given client port, after writing `bytes`
// (nothing: the client sees the connection close before any header).
void closeConnection(int serverPort, int clientPort, const QByteArray &bytes = {})
{
    const int fd = socketOf(serverPort, clientPort);
    if (fd < 0) return;
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += n;
    }
    ::shutdown(fd, SHUT_RDWR);
}

// The server library gives every body a content type; a reply without one is
// written by hand.
QByteArray rawResponse(const Reply &reply)
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.statusCode) + " Fake\r\n";
    for (const auto &[name, value] : reply.headers) out += name + ": " + value + "\r\n";
    out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    return out + reply.body;
}

struct Route {
    QString method;
    QString path;
    Handler handler;

    bool matches(const QString &m, const QString &p) const
    {
        if (method != QLatin1String("*") && method.compare(m, Qt::CaseInsensitive) != 0) return false;
        if (path.endsWith(QLatin1Char('*'))) return p.startsWith(path.chopped(1));
        return path == p;
    }
};

} // namespace

QJsonObject RecordedRequest::json() const { return QJsonDocument::fromJson(body).object(); }

Reply Reply::json(const QJsonValue &body, int status)
{
    Reply r;
    r.statusCode = status;
    r.body = compactJson(body);
    return r;
}

Reply Reply::fixture(const QString &name, int status)
{
    Reply r;
    r.statusCode = status;
    r.body = FakeApiService::fixture(name);
    return r;
}

Reply Reply::text(const QByteArray &body, const QByteArray &contentType, int status)
{
    Reply r;
    r.statusCode = status;
    r.body = body;
    r.contentType = contentType;
    return r;
}

Reply Reply::htmlJson(const QJsonValue &body, int status)
{
    return text(compactJson(body), "text/html; charset=utf-8", status);
}

Reply Reply::malformedJson(int status) { return text(R"({"state": 200, "data": )", "application/json", status); }

Reply Reply::status(int code, const QJsonValue &body) { return json(body, code); }

Reply Reply::closeConnection()
{
    Reply r;
    r.closeBeforeHeaders = true;
    return r;
}

Reply Reply::redirect(const QString &location, int status)
{
    Reply r = text({}, {}, status);
    r.headers.append({"Location", location.toUtf8()});
    return r;
}

Reply &Reply::after(std::chrono::milliseconds wait)
{
    delay = wait;
    return *this;
}

Reply &Reply::withHeader(const QByteArray &name, const QByteArray &value)
{
    headers.append({name, value});
    return *this;
}

Reply &Reply::withoutContentType()
{
    contentType.clear();
    return *this;
}

// The server's pool of connection threads, counting the connections it has
// taken and not yet finished with.
class CountingPool : public httplib::TaskQueue {
public:
    CountingPool(size_t threads, std::atomic<int> &open) : m_pool(threads), m_open(open) {}
    void enqueue(std::function<void()> connection) override
    {
        ++m_open;
        m_pool.enqueue([this, connection = std::move(connection)] {
            connection();
            --m_open;
        });
    }
    void shutdown() override { m_pool.shutdown(); }

private:
    httplib::ThreadPool m_pool;
    std::atomic<int> &m_open;
};

// A request of the test's own that is neither routed nor recorded.
const std::string connectionsMark = "/__zolvani-test-connections-done";

struct FakeApiService::State {
    httplib::Server server;
    std::atomic<int> openConnections{0};
    std::thread thread;
    int port = -1;
    QString host;

    mutable std::mutex mutex;
    QList<Route> routes;
    QString folder;
    QList<RecordedRequest> records;
    quint64 recordsCleared = 0; // so an answer never marks a record of a cleared list
    std::atomic<int> active{0};
    std::atomic<int> maxActive{0};

    std::optional<Reply> fromFolder(const RecordedRequest &request) const;
    void handle(const httplib::Request &req, httplib::Response &res);
};

std::optional<Reply> FakeApiService::State::fromFolder(const RecordedRequest &request) const
{
    QString root;
    {
        std::lock_guard lock(mutex);
        root = folder;
    }
    if (root.isEmpty()) return std::nullopt;
    // The request path names a file: it must stay inside the folder.
    const QString relative = request.path.mid(1);
    if (relative.isEmpty() || relative.split(QLatin1Char('/')).contains(QStringLiteral(".."))) return std::nullopt;
    const bool reading = request.method == QLatin1String("GET") || request.method == QLatin1String("HEAD");
    // Documents and pictures the fixtures link to (sample PDFs, question
    // figures) are served as they are.
    static const QHash<QString, QByteArray> documentTypes{{QStringLiteral("pdf"), "application/pdf"},
                                                          {QStringLiteral("png"), "image/png"},
                                                          {QStringLiteral("jpg"), "image/jpeg"},
                                                          {QStringLiteral("svg"), "image/svg+xml"}};
    const QByteArray documentType = reading ? documentTypes.value(relative.section(QLatin1Char('.'), -1)) : QByteArray();
    const bool document = !documentType.isEmpty() && relative.contains(QLatin1Char('.'));
    const QString suffix = document ? QString()
        : reading ? QStringLiteral(".json")
        : QLatin1Char('.') + request.method + QStringLiteral(".json");
    QString file = QDir(root).filePath(relative + suffix);
    // A request naming a record by a body "id" (POST courses/by-id-2), or a
    // list by a body "tab", is answered from <path>/<id>.<METHOD>.json when
    // the folder has one.
    if (request.method != QLatin1String("GET") && request.method != QLatin1String("HEAD")) {
        static const QRegularExpression plainId(QStringLiteral("^[A-Za-z0-9_-]{1,120}$"));
        // A catalogue list is named by its body "tab" (POST courses/filter, tab "new").
        QString id = request.json().value(QStringLiteral("id")).toString();
        if (id.isEmpty()) id = request.json().value(QStringLiteral("tab")).toString();
        // A sign-in is named by its body "mobile", a number (POST users/mobile-login).
        const QJsonValue mobile = request.json().value(QStringLiteral("mobile"));
        if (id.isEmpty() && mobile.isDouble()) id = QString::number(qint64(mobile.toDouble()));
        const QString perId = QDir(root).filePath(relative + QLatin1Char('/') + id + suffix);
        if (plainId.match(id).hasMatch() && QFileInfo::exists(perId)) file = perId;
    }
    // A signed-in student's own answer: <path>@<bearer token>.json when the
    // folder has one, so a second sample student can see other data.
    if (reading && !document) {
        static const QRegularExpression bearer(QStringLiteral("^Bearer ([A-Za-z0-9_-]{1,120})$"));
        const QRegularExpressionMatch match = bearer.match(request.header(QStringLiteral("authorization")));
        const QString perStudent = QDir(root).filePath(relative + QLatin1Char('@') + match.captured(1) + suffix);
        if (match.hasMatch() && QFileInfo::exists(perStudent)) file = perStudent;
    }
    // A day asked by its date (current-affairs/days/2026-04-01) is answered
    // from <path>/any-day.json when the folder has no file for that day, so
    // that the sample data always has "today".
    static const QRegularExpression isoDay(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    if (!QFileInfo::exists(file) && isoDay.match(relative.section(QLatin1Char('/'), -1)).hasMatch())
        file = QDir(root).filePath(relative.section(QLatin1Char('/'), 0, -2) + QStringLiteral("/any-day") + suffix);
    // A mobile number or an e-mail address without a file of its own
    // (checkMobileExist/<number>, sendOtp/<number>, checkEmailExist/<address>)
    // is answered from the same path with "any-number" or "any-email" in its
    // place, so any new student can sign up.
    static const QRegularExpression mobileNumber(QStringLiteral("^[6-9]\\d{9}$"));
    static const QRegularExpression emailAddress(QStringLiteral("^[^@/\\s]+@[^@/\\s]+\\.[A-Za-z]{2,}$"));
    if (!QFileInfo::exists(file)) {
        QStringList segments = (relative + suffix).split(QLatin1Char('/'));
        for (QString &segment : segments) {
            const QString bare = segment.endsWith(suffix) ? segment.chopped(suffix.size()) : segment;
            if (mobileNumber.match(bare).hasMatch()) segment = QStringLiteral("any-number") + segment.mid(bare.size());
            else if (emailAddress.match(bare).hasMatch())
                segment = QStringLiteral("any-email") + segment.mid(bare.size());
        }
        const QString anyNumber = QDir(root).filePath(segments.join(QLatin1Char('/')));
        if (QFileInfo::exists(anyNumber)) file = anyNumber;
    }
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    const QString canonicalFile = QFileInfo(file).canonicalFilePath();
    if (canonicalFile.isEmpty() || !canonicalFile.startsWith(canonicalRoot + QLatin1Char('/'))) return std::nullopt;
    QFile source(canonicalFile);
    if (!source.open(QIODevice::ReadOnly)) return std::nullopt;
    Reply reply;
    reply.body = source.readAll();
    if (document) {
        reply.contentType = documentType;
    } else {
        // Fixtures name this service's own address as "{{service}}" (its port is chosen at start).
        reply.body.replace("{{service}}", QStringLiteral("http://%1:%2").arg(host).arg(port).toUtf8());
    }
    return reply;
}

void FakeApiService::State::handle(const httplib::Request &req, httplib::Response &res)
{
    if (req.path == connectionsMark) {
        res.status = 204;
        return;
    }
    const int now = ++active;
    int seen = maxActive.load();
    while (now > seen && !maxActive.compare_exchange_weak(seen, now)) {
    }

    RecordedRequest record;
    record.method = QString::fromStdString(req.method);
    record.path = QString::fromStdString(req.path);
    const QString target = QString::fromStdString(req.target);
    record.rawPath = target.section(QLatin1Char('?'), 0, 0);
    record.query = QUrlQuery(target.section(QLatin1Char('?'), 1));
    for (const auto &[name, value] : req.headers)
        record.headers.insert(QString::fromStdString(name).toLower(), QString::fromStdString(value));
    record.body = QByteArray::fromStdString(req.body);
    // Answers leave uncompressed. The server picks brotli at its highest
    // level whenever the client accepts it, which cost the screen suites a
    // tenth of their processor time, and a loopback has no bandwidth to save.
    // The request is the server's own object, handed over read-only; the
    // recorded copy above keeps the header for tests that look at it.
    const_cast<httplib::Request &>(req).headers.erase("Accept-Encoding");
    for (const auto &[name, part] : req.files)
    {
        record.formFields.insert(QString::fromStdString(name), QByteArray::fromStdString(part.content));
        record.formPartNames << QString::fromStdString(name);
        record.formParts.insert(QString::fromStdString(name),
                                RecordedRequest::FormPart{QString::fromStdString(part.filename),
                                                          QString::fromStdString(part.content_type),
                                                          QByteArray::fromStdString(part.content)});
    }

    Handler handler;
    qsizetype recordAt = 0;
    quint64 recordsGeneration = 0;
    {
        std::lock_guard lock(mutex);
        recordAt = records.size();
        recordsGeneration = recordsCleared;
        records.append(record);
        for (auto it = routes.crbegin(); it != routes.crend(); ++it) {
            if (it->matches(record.method, record.path)) {
                handler = it->handler;
                break;
            }
        }
    }
    Reply reply;
    if (handler) {
        reply = handler(record);
    } else if (auto file = fromFolder(record)) {
        reply = *file;
    } else {
        reply = Reply::status(404, QJsonObject{{"state", 404}, {"message", "Not found"}});
    }

    {
        std::lock_guard lock(mutex);
        if (recordsGeneration == recordsCleared && recordAt < records.size())
            records[recordAt].answeredStatus = reply.closeBeforeHeaders ? -1 : reply.statusCode;
    }
    if (reply.delay.count() > 0) std::this_thread::sleep_for(reply.delay);
    if (reply.closeBeforeHeaders || (reply.contentType.isEmpty() && !reply.body.isEmpty())) {
        closeConnection(port, req.remote_port, reply.closeBeforeHeaders ? QByteArray() : rawResponse(reply));
        res.status = 500; // never reaches the client
        --active;
        return;
    }
    res.status = reply.statusCode;
    for (const auto &[name, value] : reply.headers) res.set_header(name.toStdString(), value.toStdString());
    if (reply.contentType.isEmpty()) res.body = reply.body.toStdString();
    else res.set_content(reply.body.toStdString(), reply.contentType.toStdString());
    --active;
}

FakeApiService::FakeApiService(const QString &host, int port) : d(std::make_unique<State>())
{
    d->host = host;
    // One request per connection. With idle connections kept, the service
    // closing one as the client sent its next request on it lost that
    // request now and then on a loaded machine, and a stopping service
    // waited for every idle connection.
    d->server.set_keep_alive_max_count(1);
    d->server.set_keep_alive_timeout(1);
    // Headers and body leave in separate writes: without TCP_NODELAY (which
    // accepted sockets inherit) each answer can stall on a delayed ACK.
    d->server.set_socket_options([](socket_t sock) {
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    });
    d->server.new_task_queue = [state = d.get()] { return new CountingPool(CPPHTTPLIB_THREAD_POOL_COUNT, state->openConnections); };
    const auto handler = [state = d.get()](const httplib::Request &req, httplib::Response &res) {
        state->handle(req, res);
    };
    d->server.Get(".*", handler);
    d->server.Post(".*", handler);
    d->server.Put(".*", handler);
    d->server.Patch(".*", handler);
    d->server.Delete(".*", handler);
    d->server.Options(".*", handler);
    const std::string bindHost = host.toStdString();
    if (port == 0) {
        d->port = d->server.bind_to_any_port(bindHost);
    } else if (d->server.bind_to_port(bindHost, port)) {
        d->port = port;
    }
    if (d->port <= 0) return;
    d->thread = std::thread([state = d.get()] { state->server.listen_after_bind(); });
    while (!d->server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

FakeApiService::~FakeApiService()
{
    d->server.stop();
    if (d->thread.joinable()) d->thread.join();
}

bool FakeApiService::isListening() const { return d->port > 0; }
int FakeApiService::port() const { return d->port; }

QString FakeApiService::baseUrl() const
{
    return QStringLiteral("http://%1:%2").arg(d->host).arg(d->port);
}

QString FakeApiService::apiRoot() const { return baseUrl() + QStringLiteral("/api/"); }

void FakeApiService::on(const QString &method, const QString &path, Reply reply)
{
    on(method, path, [reply](const RecordedRequest &) { return reply; });
}

void FakeApiService::on(const QString &method, const QString &path, Handler handler)
{
    std::lock_guard lock(d->mutex);
    d->routes.append(Route{method, path, std::move(handler)});
}

void FakeApiService::onSequence(const QString &method, const QString &path, QList<Reply> replies)
{
    auto next = std::make_shared<std::atomic<int>>(0);
    on(method, path, [replies, next](const RecordedRequest &) {
        const int at = (*next)++;
        return replies.value(std::min<qsizetype>(at, replies.size() - 1));
    });
}

void FakeApiService::serveFolder(const QString &folder)
{
    std::lock_guard lock(d->mutex);
    d->folder = folder;
}

std::optional<Reply> FakeApiService::answerFromFolder(const RecordedRequest &request) const
{
    return d->fromFolder(request);
}

void FakeApiService::clearRoutes()
{
    std::lock_guard lock(d->mutex);
    d->routes.clear();
}

QList<RecordedRequest> FakeApiService::requests() const
{
    std::lock_guard lock(d->mutex);
    return d->records;
}

QList<RecordedRequest> FakeApiService::requestsTo(const QString &path) const
{
    std::lock_guard lock(d->mutex);
    QList<RecordedRequest> out;
    for (const RecordedRequest &r : d->records)
        if (r.path == path) out.append(r);
    return out;
}

int FakeApiService::maxConcurrent() const { return d->maxActive.load(); }

bool FakeApiService::awaitConnectionsDone()
{
    // The server takes connections in the order they were made, one at a
    // time: once a connection made now has been answered, every earlier one
    // has been taken, and what is left is to wait for those to finish.
    httplib::Client mark(d->host.toStdString(), d->port);
    mark.set_keep_alive(false);
    if (!mark.Get(connectionsMark.c_str())) return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (d->openConnections.load() > 0) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

void FakeApiService::clearRecords()
{
    std::lock_guard lock(d->mutex);
    d->records.clear();
    ++d->recordsCleared;
    d->maxActive = 0;
}

QByteArray FakeApiService::fixture(const QString &name)
{
    QFile file(QFileInfo(name).isAbsolute() ? name : QDir(dataDir()).filePath(name));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

} // namespace fake_api
