/*
 * Talks to the support desk over REST and over a live socket, and keeps the grievance window in
 * the preferences. The REST calls unpack the reply's `data` and either return it, return an empty
 * result, or throw when something required is absent. connect() reads the token, sets up one
 * socket and relays its events to the caller's callbacks; disconnect() drops the socket and also
 * cancels a connect() still waiting for its token. The grievance methods pass their changes
 * through one notifier, so views follow the value in memory while the store keeps it between runs.
 */
#include "repository/support_chat_repository.h"

#include "utils/logging/logging_manager.h"
#include "core/socket/socketio_client.h"
#include "network/api_manager.h"
#include "persistence/shared_preference_manager.h"
#include "persistence/user_data_helper.h"
#include "utils/time/clock.h"
#include "network/api_methods.h"
#include "network/failures.h"
#include "utils/json/json_reader.h"
#include "utils/html/html_sanitizer.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <stdexcept>

namespace {

const QString ticketsPath = QStringLiteral("support/tickets");

// Throws before a request is made. The count test catches ids made of dots alone: ".." has two
// dots and size 2, while "a.b" has one dot and size 3 and passes.
QString ticketPath(const QString &ticketId)
{
    // The address normalises "." and ".." away even percent-encoded: such an
    // id would name the folder above, so it names no ticket at all.
    if (ticketId.isEmpty() || ticketId.count(QLatin1Char('.')) == ticketId.size())
        throw std::runtime_error("support ticket without a usable id: " + ticketId.toStdString());
    return ticketsPath + QLatin1Char('/') + ApiMethods::segment(ticketId);
}

// A reply that should have carried something and did not: shown as the
// generic failure text, logged with what was missing.
[[noreturn]] void missing(const QString &what) { throw std::runtime_error(what.toStdString()); }

// The envelope's message when it has one, else `what` went missing.
[[noreturn]] void refused(const QJsonObject &reply, const QString &what)
{
    // Used by the calls that submit something, where the service may explain why it turned the
    // request down; that text is worth more to the student than the generic one.
    const QJsonValue msg = reply.value(QStringLiteral("msg"));
    if (!json::isAbsent(msg)) throw TextFailure(json::textForm(msg));
    missing(what);
}

// JSON text with the members in the given order (QJsonObject sorts them).
QByteArray orderedObject(const QList<std::pair<QString, QString>> &members)
{
    QByteArray text("{");
    for (const auto &[key, value] : members) {
        // Only the opening brace is there before the first member, so size 1 means no comma yet.
        if (text.size() > 1) text.append(',');
        // A one-element array writes the value escaped; its brackets go.
        const QByteArray quotedKey = QJsonDocument(QJsonArray{key}).toJson(QJsonDocument::Compact);
        const QByteArray quotedValue = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
        // The text hi is written as ["hi"], 6 bytes; mid(1, 4) leaves "hi" with its quotes and
        // escapes.
        text.append(quotedKey.mid(1, quotedKey.size() - 2)).append(':').append(quotedValue.mid(1, quotedValue.size() - 2));
    }
    return text.append('}');
}

// Options for sending a ticket, a reply or a chat message: the call is not tied to the page that
// started it, so leaving that page does not end it.
ReadOptions unscoped()
{
    ReadOptions options;
    options.scope = ApiReadScope::unscoped;
    // A ticket or reply is never sent twice by the network layer.
    options.noResend = true;
    return options;
}

} // namespace

SupportChatRepository::SupportChatRepository() : m_clock(&Clock::system()) {}

SupportChatRepository &SupportChatRepository::getInstance()
{
    static SupportChatRepository instance;
    return instance;
}

QCoro::Task<QList<HelpTopic>> SupportChatRepository::getHelpTopics()
{
    const QJsonObject reply = co_await ApiManager::getInstance().makeGetCall(QStringLiteral("support/help"));
    const QJsonValue data = reply.value(QStringLiteral("data"));
    // Handed to fromServer as a callback, so answer text can pass through the sanitizer while the
    // topics are built.
    const auto clean = [](const QString &answer) { return html_sanitizer::sanitized(answer); };
    co_return data.isObject() ? HelpTopic::fromServer(data.toObject(), clean) : QList<HelpTopic>();
}

QCoro::Task<QList<SupportTicket>> SupportChatRepository::getTickets()
{
    const QJsonObject reply = co_await ApiManager::getInstance().makeGetCall(ticketsPath);
    QJsonValue data = reply.value(QStringLiteral("data"));
    // The list may be `data` itself or its `tickets` member. Any other shape becomes an empty
    // array below, so it reads as no tickets instead of a failure, and entries that are not
    // objects are dropped.
    if (data.isObject()) data = data.toObject().value(QStringLiteral("tickets"));
    QList<SupportTicket> tickets;
    for (const QJsonValue &entry : data.toArray())
        if (entry.isObject()) tickets.append(SupportTicket::fromJson(entry.toObject()));
    co_return tickets;
}

QCoro::Task<SupportTicket> SupportChatRepository::getTicket(QString ticketId)
{
    const QJsonObject reply = co_await ApiManager::getInstance().makeGetCall(ticketPath(ticketId));
    const QJsonValue data = reply.value(QStringLiteral("data"));
    // missing() does not return, so the conversion below always has an object to read.
    if (!data.isObject()) missing(QStringLiteral("support/tickets/") + ticketId + QStringLiteral(" sent no ticket"));
    co_return SupportTicket::fromJson(data.toObject());
}

QByteArray SupportChatRepository::raiseBody(const QString &topicId, const QString &topic, const QString &subject,
                                            const QString &message, const std::optional<QString> &attachmentUrl)
{
    QList<std::pair<QString, QString>> members{{QStringLiteral("topicId"), topicId},
                                               {QStringLiteral("topic"), topic},
                                               {QStringLiteral("subject"), subject},
                                               {QStringLiteral("message"), message}};
    // Without an attachment the member is left out, not sent as null; an empty but present address
    // is still sent.
    if (attachmentUrl) members.append({QStringLiteral("attachmentUrl"), *attachmentUrl});
    return orderedObject(members);
}

QByteArray SupportChatRepository::replyBody(const QString &message, const std::optional<QString> &fileUrl)
{
    QList<std::pair<QString, QString>> members{{QStringLiteral("message"), message}};
    if (fileUrl) members.append({QStringLiteral("fileUrl"), *fileUrl});
    return orderedObject(members);
}

QCoro::Task<SupportTicket> SupportChatRepository::raiseTicket(QString topicId, QString topic, QString subject,
                                                              QString message, std::optional<QString> attachmentUrl)
{
    const QJsonObject reply = co_await ApiManager::getInstance().makeOrderedPostCall(
        ticketsPath, raiseBody(topicId, topic, subject, message, attachmentUrl), unscoped());
    const QJsonValue data = reply.value(QStringLiteral("data"));
    // Unlike getTicket(), this prefers the service's own `msg`, and falls back to the given text
    // only when there is none.
    if (!data.isObject()) refused(reply, QStringLiteral("support/tickets sent no ticket"));
    co_return SupportTicket::fromJson(data.toObject());
}

QCoro::Task<SupportTicket> SupportChatRepository::replyToTicket(QString ticketId, QString message,
                                                                std::optional<QString> fileUrl)
{
    const QJsonObject reply = co_await ApiManager::getInstance().makeOrderedPostCall(
        ticketPath(ticketId) + QStringLiteral("/replies"), replyBody(message, fileUrl), unscoped());
    const QJsonValue data = reply.value(QStringLiteral("data"));
    if (!data.isObject())
        refused(reply, QStringLiteral("support/tickets/") + ticketId + QStringLiteral("/replies sent no ticket"));
    co_return SupportTicket::fromJson(data.toObject());
}

QCoro::Task<QString> SupportChatRepository::uploadAttachment(QString filePath)
{
    MultipartForm form;
    form.fields.append({QStringLiteral("file"), MultipartFile{filePath, QFileInfo(filePath).fileName(), "image/jpeg"}});
    const QJsonObject reply =
        co_await ApiManager::getInstance().uploadFile(QStringLiteral("support-chat/uploads"), std::move(form));
    const QJsonValue data = reply.value(QStringLiteral("data"));
    const QJsonValue fileUrl = data.toObject().value(QStringLiteral("fileUrl"));
    // An address of blanks alone is trimmed to nothing and so counts as missing. Reading `fileUrl`
    // before the object check does no harm, as toObject() gives an empty object for any other
    // type.
    const QString address = json::isAbsent(fileUrl) ? QString() : json::textForm(fileUrl).trimmed();
    if (!data.isObject() || address.isEmpty()) missing(QStringLiteral("support-chat/uploads sent no fileUrl"));
    co_return address;
}

QCoro::Task<GetSupportMessagesResponse> SupportChatRepository::getMessages(std::optional<QString> before)
{
    GetOptions options;
    options.queryParams.insert(QStringLiteral("limit"), 50);
    // Left out of the query altogether when no `before` is given.
    if (before) options.queryParams.insert(QStringLiteral("before"), *before);
    const QJsonObject reply =
        co_await ApiManager::getInstance().makeGetCall(QStringLiteral("support-chat/messages"), std::move(options));
    co_return GetSupportMessagesResponse::fromReply(reply);
}

QCoro::Task<std::optional<SupportMessage>> SupportChatRepository::sendMessage(QString message)
{
    const QJsonObject reply = co_await ApiManager::getInstance().makePostCall(
        QStringLiteral("support-chat/messages"),
        QJsonObject{{QStringLiteral("message"), message}, {QStringLiteral("type"), QStringLiteral("text")}}, unscoped());
    const QJsonValue data = reply.value(QStringLiteral("data"));
    // The call itself did not fail, so an answer without a message object is reported as no
    // message and not as an error; callers must allow for it.
    if (!data.isObject()) co_return std::nullopt;
    co_return SupportMessage::fromJson(data.toObject());
}

QCoro::Task<bool> SupportChatRepository::markRead()
{
    try {
        co_await ApiManager::getInstance().makePatchCall(QStringLiteral("support-chat/read"));
        co_return true;
    } catch (...) {
        // Nothing can be awaited in here, since C++ forbids co_await inside a catch handler;
        // logging and returning false is all it does.
        LoggingManager::logWarning(QStringLiteral("SupportChatRepository markRead error"), std::current_exception());
        co_return false;
    }
}

// The order matters throughout: drop the old socket, note the generation, wait for the token,
// check the generation, attach the handlers, and only then open.
QCoro::Task<> SupportChatRepository::connect(SupportChatCallbacks callbacks)
{
    disconnect();
    // Read after disconnect(), which has just raised it; read earlier, it would never match below.
    const quint64 generation = m_connectGeneration;
    const QString token = co_await UserDataHelper::getInstance().getAuthToken();
    // A later connect() or disconnect() raised the count during the wait. If this call noted 1 and
    // a second connect() made it 2, this one gives up and the second sets up the socket.
    if (generation != m_connectGeneration) co_return;
    if (token.isEmpty()) {
        LoggingManager::logWarning(QStringLiteral("SupportChatRepository: no token, the support chat stays offline"));
        co_return;
    }
    SocketIoOptions options;
    // Keeps the socket idle until open() at the end, so no event can arrive before its handler is
    // attached.
    options.autoConnect = false;
    options.auth = QJsonObject{{QStringLiteral("token"), token}};
    // Reconnection keeps the client's bounded defaults: once they are spent,
    // sending falls back to REST.
    m_socket = {new SocketIoClient(QUrl(ApiManager::supportSocketUrl()), options), [](SocketIoClient *socket) {
                    socket->close();
                    // Deletion waits for the event loop because disconnect() may be called from
                    // one of this socket's own callbacks, and deleting it at once would destroy
                    // the object while it is still emitting.
                    socket->deleteLater();
                }};
    SocketIoClient *socket = m_socket.get();
    // The socket is also the context object, so these connections end with it and the captured
    // pointer cannot outlive it.
    QObject::connect(socket, &SocketIoClient::connected, socket, [socket] {
        LoggingManager::logDebug(QStringLiteral("SupportChatRepository connected ") + socket->id());
        // Every (re)connection joins the conversation's room again.
        socket->emitEvent(QStringLiteral("support_join"), QJsonArray{QJsonObject{}});
    });
    QObject::connect(socket, &SocketIoClient::connectError, socket, [](const QJsonObject &error) {
        LoggingManager::logWarning(QStringLiteral("SupportChatRepository connect error: ") +
                                   error.value(QStringLiteral("message")).toString());
    });
    // The callbacks are captured by copy, because the handlers live on after this coroutine and
    // its parameter are gone.
    QObject::connect(socket, &SocketIoClient::disconnected, socket, [callbacks](const QString &reason) {
        LoggingManager::logDebug(QStringLiteral("SupportChatRepository disconnected: ") + reason);
        if (callbacks.onDisconnect) callbacks.onDisconnect();
    });
    QObject::connect(socket, &SocketIoClient::reconnectAttempt, socket, [](int attempt) {
        LoggingManager::logDebug(QStringLiteral("SupportChatRepository reconnect attempt %1").arg(attempt));
    });
    socket->on(QStringLiteral("support_joined"), [](const SocketIoEvent &) {
        LoggingManager::logDebug(QStringLiteral("SupportChatRepository support_joined"));
    });
    socket->on(QStringLiteral("support_message"), [callbacks](const SocketIoEvent &event) {
        const QJsonValue payload = event.first();
        // A payload that is not an object is dropped without a log entry.
        if (payload.isObject() && callbacks.onMessage) callbacks.onMessage(SupportMessage::fromJson(payload.toObject()));
    });
    const auto relay = [](const std::function<void()> &callback) {
        // Captures its own copy of the callback: `callback` is a reference that ends with the
        // relay call, while the returned handler stays on the socket.
        return [callback](const SocketIoEvent &) {
            if (callback) callback();
        };
    };
    socket->on(QStringLiteral("support_typing_start"), relay(callbacks.onTypingStart));
    socket->on(QStringLiteral("support_typing_stop"), relay(callbacks.onTypingStop));
    socket->on(QStringLiteral("support_read"), relay(callbacks.onRead));
    socket->on(QStringLiteral("support_error"), [callbacks](const SocketIoEvent &event) {
        const QJsonValue payload = event.first();
        LoggingManager::logError(QStringLiteral("SupportChatRepository support_error ") + json::textForm(payload));
        // The payload is passed on as it came, object or not, so the receiver must check its type.
        if (callbacks.onError) callbacks.onError(payload);
    });
    socket->open();
}

void SupportChatRepository::disconnect()
{
    // Raised even when there is no socket, because a connect() may be waiting for its token and
    // has to be told to stop.
    ++m_connectGeneration;
    m_socket.reset();
}

bool SupportChatRepository::isSocketConnected() const { return m_socket && m_socket->isConnected(); }

void SupportChatRepository::emitIfSocket(const QString &event, const QJsonObject &payload)
{
    // Without a socket the event vanishes silently, so a caller that must get a message through
    // checks first or uses sendMessage().
    if (m_socket) m_socket->emitEvent(event, QJsonArray{payload});
}

void SupportChatRepository::sendMessageViaSocket(const QString &message)
{
    emitIfSocket(QStringLiteral("support_message_send"),
                 QJsonObject{{QStringLiteral("message"), message}, {QStringLiteral("type"), QStringLiteral("text")}});
}

void SupportChatRepository::startTyping() { emitIfSocket(QStringLiteral("support_typing_start"), {}); }

void SupportChatRepository::stopTyping() { emitIfSocket(QStringLiteral("support_typing_stop"), {}); }

// Checks the socket itself instead of using emitIfSocket(), because the caller needs the result to
// know whether to fall back to markRead().
bool SupportChatRepository::markReadViaSocket()
{
    if (!m_socket) return false;
    m_socket->emitEvent(QStringLiteral("support_mark_read"), QJsonArray{QJsonObject{}});
    return true;
}

namespace {
const QString grievanceKey = QStringLiteral("grievanceAccess");
}

// Null puts the system clock back. The clock is not owned, so it must outlive its use here.
void SupportChatRepository::setClock(const Clock *clock) { m_clock = clock ? clock : &Clock::system(); }

QDateTime SupportChatRepository::now() const { return m_clock->now().toLocalTime(); }

// Reads the stored window and publishes it to the notifier. A failed read, unreadable JSON or an
// empty store all lead to a default window; the first two are logged, and none reaches the caller
// as an error.
GrievanceAccess SupportChatRepository::loadGrievanceAccess()
{
    GrievanceAccess access;
    QString stored;
    try {
        stored = SharedPreferenceManager().getString(grievanceKey);
    } catch (const std::exception &) {
        LoggingManager::logWarning(QStringLiteral("SupportChatRepository loadGrievanceAccess error"), std::current_exception());
    }
    if (!stored.isEmpty()) {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(stored.toUtf8(), &error);
        if (document.isObject()) access = GrievanceAccess::fromJson(document.object());
        else LoggingManager::logWarning(QStringLiteral("SupportChatRepository loadGrievanceAccess error: not an object"));
    }
    // The flag lives in memory only, so after a restart a stored contact is found with the flag
    // false and the window is reset. Within the run that made the contact the flag is true and the
    // window stays.
    if (access.contacted && !m_contactedThisRun) {
        // The contact was made in an earlier run: that window is used up.
        access = GrievanceAccess();
        saveGrievanceAccess(access);
    }
    // After a reset the notifier already holds this value, and set() ignores an equal one, so
    // views are not told twice.
    m_grievance.set(access);
    return access;
}

void SupportChatRepository::recordSupportQuestion()
{
    const GrievanceAccess access = loadGrievanceAccess();
    const QDateTime at = now();
    // Only a window that is over is replaced. A further question inside a running window keeps the
    // first askedAt, so asking again does not extend it.
    if (access.isOverAt(at)) saveGrievanceAccess(GrievanceAccess{at, false});
}

void SupportChatRepository::recordGrievanceContact()
{
    const GrievanceAccess access = m_grievance.value() ? *m_grievance.value() : loadGrievanceAccess();
    // Set after the load above: set earlier, it would make a contact from a previous run look like
    // one of this run and keep its old window. It also has to be set for later loads, which would
    // otherwise drop the contact saved next.
    m_contactedThisRun = true;
    saveGrievanceAccess(GrievanceAccess{access.askedAt, true});
}

void SupportChatRepository::forgetGrievance()
{
    // With the flag down, a contact still found in the store by a later load counts as one of an
    // earlier run and is dropped.
    m_contactedThisRun = false;
    m_grievance.set(std::nullopt);
}

void SupportChatRepository::saveGrievanceAccess(const GrievanceAccess &access)
{
    // Published before the write, so views follow the new window even when storing it fails.
    m_grievance.set(access);
    // A window that was never started has no askedAt and is passed to the store as no value
    // instead of as JSON.
    const std::optional<QString> text =
        access.askedAt ? std::optional<QString>(QString::fromUtf8(QJsonDocument(access.toJson()).toJson(QJsonDocument::Compact)))
                       : std::nullopt;
    // A failed write is logged only when there was a window to store.
    if (!SharedPreferenceManager().setString(grievanceKey, text) && text)
        LoggingManager::logWarning(QStringLiteral("SupportChatRepository could not store the grievance window"));
}

#include "moc_support_chat_repository.cpp"
