#pragma once

#include "core/socket/socketio_client.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QUrl>
#include <functional>

namespace mathgame {

// The signed-in player as the battle events name them: the user's id and
// display name (empty when nobody is signed in).
struct Player {
    QString id;
    QString name;
    static Player signedIn();
    // {"user_id", "customer_id", "first_name"}, the identity every room event carries.
    QJsonObject payload() const;
};

// The one Socket.IO connection of the math battles, shared by the lobby and
// the battle screens for the whole process; it has nothing to do with the
// channel chat's socket. The player is not part of the connection: every
// event names its sender in its payload, as the battle server expects.
//
// Three handler slots carry the events screens wait for through the service:
// a connection that came back, a room joined, a room created. A screen holds
// its handler through a Slot::Hold; the newest live hold is in force, and
// releasing a hold (the screen closed) puts the handler of the screen below
// back in force, so closing a screen never empties another screen's slot.
// An event whose slot holds nothing is dropped.
class SocketService : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void()>;
    using PayloadHandler = std::function<void(const QJsonValue &)>;

    template<typename F>
    class Slot {
    public:
        // A screen's claim on the slot; releasing it (or its end) removes only
        // that screen's handler.
        class Hold {
        public:
            Hold() = default;
            Hold(Hold &&other) noexcept : m_slot(std::exchange(other.m_slot, nullptr)), m_id(other.m_id) {}
            Hold &operator=(Hold &&other) noexcept
            {
                if (this != &other) {
                    release();
                    m_slot = std::exchange(other.m_slot, nullptr);
                    m_id = other.m_id;
                }
                return *this;
            }
            Hold(const Hold &) = delete;
            Hold &operator=(const Hold &) = delete;
            ~Hold() { release(); }
            bool isActive() const { return m_slot != nullptr; }
            void release()
            {
                if (m_slot) m_slot->remove(m_id);
                m_slot = nullptr;
            }

        private:
            friend class Slot;
            Hold(Slot *slot, quint64 id) : m_slot(slot), m_id(id) {}
            Slot *m_slot = nullptr;
            quint64 m_id = 0;
        };

        Slot() = default;
        Slot(const Slot &) = delete;
        Slot &operator=(const Slot &) = delete;

        [[nodiscard]] Hold hold(F handler)
        {
            const quint64 id = ++m_nextId;
            m_entries.append({id, std::move(handler)});
            return Hold(this, id);
        }
        bool isSet() const { return !m_entries.isEmpty(); }
        // The handler in force, or none.
        F current() const { return m_entries.isEmpty() ? F() : m_entries.constLast().handler; }

    private:
        struct Entry {
            quint64 id;
            F handler;
        };
        void remove(quint64 id)
        {
            m_entries.removeIf([id](const Entry &e) { return e.id == id; });
        }
        QList<Entry> m_entries;
        quint64 m_nextId = 0;
    };

    static SocketService &instance();
    // The product's instance uses the math-workout socket base address of the
    // settings; tests give a loopback server and a quick reconnection schedule.
    explicit SocketService(QUrl url, SocketIoOptions options = defaultOptions(), QObject *parent = nullptr);
    ~SocketService() override;
    static SocketIoOptions defaultOptions();

    // The connection, created (and connecting) on first use. A connection that
    // sign-out closed, or whose counted reconnection attempts ran out, starts
    // connecting again: whoever asks for the socket means to use it.
    SocketIoClient *socket();
    bool hasSocket() const { return m_socket != nullptr; }
    // Connects a connection that is not connected, or creates it; does
    // nothing while connected.
    void reconnectIfNeeded();
    bool hasConnectedOnce() const { return m_hasConnectedOnce; }

    // Sign-out: the battle connection is the user's; it closes, forgets that it
    // was ever open and sends nothing buffered. The next socket() opens it again.
    // `closing` comes first, while what a screen sends still goes out.
    void close();

    Slot<Handler> onReconnected;
    Slot<PayloadHandler> onRoomJoined;
    Slot<PayloadHandler> onRoomCreated;

    // The events of the battle protocol.
    static const QString createPrivateRoom;
    static const QString privateRoomCreated;
    static const QString joinPrivateRoom;
    static const QString privateRoomJoined;
    static const QString rejoinPrivateRoom;
    static const QString rejoinedPrivateRoom;
    static const QString startTest;
    static const QString roomData;
    static const QString cancelTest;
    static const QString syncProgress;
    static const QString opponentProgress;

signals:
    // The connection is about to close at sign-out: a player waiting in a
    // room or a search withdraws now, while it can still be sent; the server
    // keeps a room through a lost connection, open to a friend's code with
    // nobody left in it.
    void closing();

private:
    void init();
    void onConnected();

    QUrl m_url;
    SocketIoOptions m_options;
    SocketIoClient *m_socket = nullptr;
    bool m_hasConnectedOnce = false;
};

} // namespace mathgame
