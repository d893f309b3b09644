/*
 * Keeps one Socket.IO connection for the math battles and passes its events to whichever screen
 * handler is in force. The socket is created on first use by init(), which wires its events once;
 * later calls reopen that same object. onConnected() tells a first connection from a returning one
 * through m_hasConnectedOnce, which close() resets.
 */
#include "utils/socket_service/math_game_socket.h"

#include "core/constants/settings.h"
#include "persistence/user_data_helper.h"
#include "utils/logging/logging_manager.h"

namespace mathgame {

const QString SocketService::createPrivateRoom = QStringLiteral("gamechallenge-create-private-room");
const QString SocketService::privateRoomCreated = QStringLiteral("gamechallenge-private-room-created");
const QString SocketService::joinPrivateRoom = QStringLiteral("gamechallenge-join-private-room");
const QString SocketService::privateRoomJoined = QStringLiteral("gamechallenge-private-room-joined");
const QString SocketService::rejoinPrivateRoom = QStringLiteral("gamechallenge-rejoin-private-room");
const QString SocketService::rejoinedPrivateRoom = QStringLiteral("gamechallenge-rejoined-private-room");
const QString SocketService::startTest = QStringLiteral("game-challenge-start-test");
const QString SocketService::roomData = QStringLiteral("game-challenge-room-data");
const QString SocketService::cancelTest = QStringLiteral("gamechallenge-cancel-test");
const QString SocketService::syncProgress = QStringLiteral("gamechallenge-sync-progress");
const QString SocketService::opponentProgress = QStringLiteral("gamechallenge-opponent-progress");

Player Player::signedIn()
{
    const std::optional<UserDetailsData> &user = UserDataHelper::getInstance().user();
    if (!user) return {};
    // A user without a usable name gets the one from getUserName(); the result can still be empty.
    QString name = user->name.trimmed();
    if (name.isEmpty()) name = UserDataHelper::getInstance().getUserName().trimmed();
    return {user->userId, name};
}

QJsonObject Player::payload() const
{
    return {{QStringLiteral("user_id"), id},
            {QStringLiteral("customer_id"), Settings::customerIdNumber()},
            {QStringLiteral("first_name"), name}};
}

SocketService &SocketService::instance()
{
    // Created once and never deleted, so it is not torn down among the static objects at exit.
    static auto *service = new SocketService(QUrl(Settings::mathWorkoutSocketUrl()));
    return *service;
}

SocketService::SocketService(QUrl url, SocketIoOptions options, QObject *parent)
    : QObject(parent), m_url(std::move(url)), m_options(std::move(options))
{
    // These override whatever the caller passed. init() never calls open() itself, so it depends
    // on autoConnect; the query and auth are emptied because the player is named in each event
    // instead.
    m_options.autoConnect = true;
    m_options.reconnection = true;
    m_options.query.clear();
    m_options.auth = {};
}

SocketService::~SocketService() = default;

SocketIoOptions SocketService::defaultOptions() { return SocketIoOptions{}; }

SocketIoClient *SocketService::socket()
{
    if (!m_socket)
        init();
    else if (!m_socket->isActive())
        m_socket->open();
    return m_socket;
}

// Unlike socket(), this also cuts short a wait between attempts.
void SocketService::reconnectIfNeeded()
{
    if (!m_socket) {
        init();
        return;
    }
    if (m_socket->isConnected()) return;
    // A scheduled reconnection is brought forward rather than left to its back-off.
    if (m_socket->state() == SocketIoClient::State::waitingToReconnect) m_socket->close();
    m_socket->open();
}

void SocketService::close()
{
    if (m_socket) emit closing();
    // The next connection then counts as a first one and does not run onReconnected. The socket
    // object is kept, and with it the handlers from init().
    m_hasConnectedOnce = false;
    if (m_socket) m_socket->close();
}

void SocketService::init()
{
    // Runs only while m_socket is null, so handlers are not registered twice. The service is the
    // socket's parent and deletes it.
    m_socket = new SocketIoClient(m_url, m_options, this);
    // A connection that comes back is announced once, on its connect: the
    // reconnection signal comes first for the same return, and a room screen
    // that heard both would rejoin or create its room twice.
    connect(m_socket, &SocketIoClient::connected, this, &SocketService::onConnected);
    m_socket->on(privateRoomJoined, [this](const SocketIoEvent &event) {
        // The handler is looked up when the event arrives, so holds taken after init() count.
        // current() returns a copy, so a handler may release its own hold while it runs.
        if (const PayloadHandler handler = onRoomJoined.current()) handler(event.first());
    });
    m_socket->on(privateRoomCreated, [this](const SocketIoEvent &event) {
        if (const PayloadHandler handler = onRoomCreated.current()) handler(event.first());
    });
    m_socket->on(rejoinedPrivateRoom, [](const SocketIoEvent &) {});
}

// The first connect only sets the flag; the second and later ones call the handler, until close()
// starts the count again.
void SocketService::onConnected()
{
    const bool again = m_hasConnectedOnce;
    m_hasConnectedOnce = true;
    if (!again) return;
    LoggingManager::logInfo(LogArea::socket, QStringLiteral("Math battle socket connected again"));
    if (const Handler handler = onReconnected.current()) handler();
}

} // namespace mathgame

#include "moc_math_game_socket.cpp"
