#pragma once

#include "model/support/support_message.h"

#include <QAbstractListModel>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

class Clock;

// One shown message of the conversation and how far its sending went: a
// message sent over the socket shows at once as pending until the service
// echoes it back, and as failed (with a retry) when no echo comes.
struct SupportChatEntry {
    enum class Delivery { sent, pending, failed };
    SupportMessage message;
    Delivery delivery = Delivery::sent;
    quint64 localId = 0;
};

// The conversation, newest first (row 0 is the newest, drawn at the bottom
// of the reversed list). A row carries the date separator shown above it.
class SupportChatMessages : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        TextRole,
        IsUserRole,
        TypeRole,
        FileUrlRole,
        TimeRole,
        SeparatorRole,
        DeliveryRole,
        LocalIdRole,
    };

    explicit SupportChatMessages(const Clock &clock, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<SupportChatEntry> &entries() const { return m_entries; }
    bool containsId(const QString &id) const;
    void prepend(const SupportChatEntry &entry);
    void append(const QList<SupportChatEntry> &older);
    void replace(int row, const SupportChatEntry &entry);
    void remove(int row);
    void resetTo(const QList<SupportChatEntry> &entries);
    void setClock(const Clock *clock) { m_clock = clock; }
    int rowOfLocal(quint64 localId) const;

    // "Today", "Yesterday" or "MMMM d, yyyy", by the local day.
    QString dayLabel(const QDateTime &moment) const;

private:
    void touchSeparator(int row);
    QString separatorAt(int row) const;

    const Clock *m_clock;
    QList<SupportChatEntry> m_entries;
};

// The "Chat with us" page: history by pages over REST, the live socket for
// new messages, typing and read marks, sending by socket or REST, the
// availability line and where a link goes.
class SupportChatState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject *messages READ messagesObject CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString loadError READ loadError NOTIFY changed)
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY changed)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY changed)
    Q_PROPERTY(bool sending READ sending NOTIFY changed)
    Q_PROPERTY(bool peerTyping READ peerTyping NOTIFY changed)
    Q_PROPERTY(bool quickRepliesUsed READ quickRepliesUsed NOTIFY changed)
    Q_PROPERTY(bool empty READ empty NOTIFY changed)
    Q_PROPERTY(bool online READ online NOTIFY changed)
    // Empty: no line under the title.
    Q_PROPERTY(QString statusLine READ statusLine NOTIFY changed)
    // The dot beside the line: shown only with the hours line, not "Typing…".
    Q_PROPERTY(bool statusDot READ statusDot NOTIFY changed)
    Q_PROPERTY(QString greeting READ greeting CONSTANT)
    Q_PROPERTY(QStringList quickReplies READ quickReplies CONSTANT)
    // What the input field holds; a failed send puts its text back here.
    Q_PROPERTY(QString draft READ draft WRITE setDraft NOTIFY draftChanged)
public:
    static constexpr int typingStopMs = 1200;
    static constexpr int statusRecheckMs = 60000;

    explicit SupportChatState(QObject *parent = nullptr);
    ~SupportChatState() override;

    // Tests pin the time; the default is the system clock. Before start().
    void setClock(Clock *clock);

    QObject *messagesObject() { return &m_messages; }
    SupportChatMessages &messages() { return m_messages; }
    bool loading() const { return m_loading; }
    QString loadError() const { return m_loadError.value_or(QString()); }
    bool loadingMore() const { return m_loadingMore; }
    bool hasMore() const { return m_hasMore; }
    bool sending() const { return m_sending; }
    bool peerTyping() const { return m_peerTyping; }
    bool quickRepliesUsed() const { return m_quickRepliesUsed; }
    bool empty() const { return m_messages.rowCount() == 0; }
    bool online() const { return m_online; }
    QString statusLine() const;
    bool statusDot() const;
    QString greeting() const;
    QStringList quickReplies() const;
    QString draft() const { return m_draft; }
    void setDraft(const QString &text);

    // The first page and the live connection, side by side.
    Q_INVOKABLE void start();
    Q_INVOKABLE void loadInitial();
    Q_INVOKABLE void loadMore();
    // The draft, trimmed; nothing for a blank one.
    Q_INVOKABLE void sendMessage();
    Q_INVOKABLE void sendQuickReply(const QString &label);
    // A failed bubble goes again, once, by the way open now.
    Q_INVOKABLE void retry(quint64 localId);
    // Every keystroke: typing starts, and stops 1.2 s after the last one.
    Q_INVOKABLE void textEdited(const QString &text);
    Q_INVOKABLE void openLink(const QString &address);
    Q_INVOKABLE void recheckStatus();

signals:
    void changed();
    void draftChanged();
    // The list should move to its newest end.
    void scrollToNewest();

private:
    QCoro::Task<> fetchFirstPage();
    QCoro::Task<> fetchOlderPage();
    QCoro::Task<> markRead();
    QCoro::Task<> connectLive();
    QCoro::Task<> sendOverRest(QString text);
    QCoro::Task<> openOutside(QString address);
    void send(const QString &text);
    void sendSocketMarkReadIfPending();
    void onIncoming(const SupportMessage &message);
    void failPending();
    void failIfPending(int row);
    // The page newest first, without the messages already shown.
    QList<SupportChatEntry> unseenNewestFirst(const QList<SupportMessage> &page) const;
    void armEchoTimer(quint64 localId);

    Clock *m_clock;
    SupportChatMessages m_messages;
    bool m_loading = true;
    std::optional<QString> m_loadError;
    bool m_loadingMore = false;
    bool m_hasMore = false;
    std::optional<QString> m_nextCursor;
    bool m_sending = false;
    bool m_peerTyping = false;
    bool m_quickRepliesUsed = false;
    bool m_online = false;
    bool m_pendingSocketRead = false;
    QString m_draft;
    quint64 m_typingTimer = 0;
    quint64 m_statusTimer = 0;
    quint64 m_nextLocalId = 1;
    QMetaObject::Connection m_brandWatch;
};
