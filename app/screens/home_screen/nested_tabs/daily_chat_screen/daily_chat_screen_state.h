#pragma once

#include "core/router/tab_on_screen.h"
#include "repository/chat_repository.h"
#include "screens/home_screen/nested_tabs/daily_chat_screen/chat_message_list_model.h"
#include "view_model/chat_cubit.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>


// The channel chat screen's state: its start-up (store, repository, channel
// list, choice, subscription, the one chat socket), the list rows of the open
// channel, jumps with their highlight, and the message actions. Leaving the
// page closes the channel's state holder and keeps the socket; a voice
// message stops only when it is one of this channel's.
class DailyChatScreenState : public QObject, public QQmlParserStatus, public TabOnScreen {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString initialChannelId READ initialChannelId WRITE setInitialChannelId NOTIFY inputsChanged)
    Q_PROPERTY(QString initialMessageId READ initialMessageId WRITE setInitialMessageId NOTIFY inputsChanged)
    Q_PROPERTY(QString searchQuery READ searchQuery WRITE setSearchQuery NOTIFY inputsChanged)
    // "loading", "failed" or "ready".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool messagesLoading READ messagesLoading NOTIFY changed)
    Q_PROPERTY(QString channelId READ channelId NOTIFY changed)
    Q_PROPERTY(QString channelName READ channelName NOTIFY changed)
    Q_PROPERTY(QString channelAvatarUrl READ channelAvatarUrl NOTIFY changed)
    Q_PROPERTY(qint64 subscriberCount READ subscriberCount NOTIFY changed)
    Q_PROPERTY(bool isChannel READ isChannel NOTIFY changed)
    Q_PROPERTY(bool isMuted READ isMuted NOTIFY changed)
    // The open chat's state holder, for the composer.
    Q_PROPERTY(QObject *chatCubit READ chatCubitObject NOTIFY changed)
    // Invalid when the mute has no end or there is none.
    Q_PROPERTY(QDateTime mutedUntil READ mutedUntil NOTIFY changed)
    // "1,23,456 subscribers", "1 subscriber"; empty at 0.
    Q_PROPERTY(QString subscriberLabel READ subscriberLabel NOTIFY changed)
    Q_PROPERTY(ChatMessageListModel *rows READ rows CONSTANT)
    Q_PROPERTY(QVariantList pinnedMessages READ pinnedMessages NOTIFY changed)
    Q_PROPERTY(bool showsPinnedBar READ showsPinnedBar NOTIFY changed)
    Q_PROPERTY(QString highlightedMessageId READ highlightedMessageId NOTIFY highlightChanged)
    // The row the list should bring into view (-1: none); read once by the view.
    Q_PROPERTY(int pendingJumpIndex READ pendingJumpIndex NOTIFY jumpRequested)
    // The list lies 100 px or more away from its newest end.
    Q_PROPERTY(bool showScrollToBottom READ showScrollToBottom NOTIFY scrollToBottomChanged)
public:
    static constexpr int highlightMs = 2200;

    explicit DailyChatScreenState(QObject *parent = nullptr);
    ~DailyChatScreenState() override;

    QString initialChannelId() const { return m_initialChannelId; }
    void setInitialChannelId(const QString &id);
    QString initialMessageId() const { return m_initialMessageId; }
    void setInitialMessageId(const QString &id);
    QString searchQuery() const { return m_searchQuery; }
    void setSearchQuery(const QString &query);

    QString phase() const { return m_phase; }
    QString errorText() const { return m_errorText; }
    bool messagesLoading() const;
    QString channelId() const { return m_chat ? m_chat->id : QString(); }
    QString channelName() const { return m_chat ? m_chat->user.name : QString(); }
    QString channelAvatarUrl() const { return m_chat ? m_chat->user.avatarUrl() : QString(); }
    qint64 subscriberCount() const;
    QString subscriberLabel() const;
    static QString subscriberLabelFor(qint64 count);
    bool isChannel() const { return !m_chat || m_chat->isChannel; }
    bool isMuted() const { return m_chat && m_chat->isMuted; }
    QDateTime mutedUntil() const { return m_chat ? m_chat->mutedUntil.value_or(QDateTime()) : QDateTime(); }
    ChatMessageListModel *rows() { return &m_rows; }
    QVariantList pinnedMessages() const;
    bool showsPinnedBar() const;
    // The rows of the list of all pins as of `now`: id, title and "Pinned by
    // Admin • <time since>". The list is taken once, as it opens.
    Q_INVOKABLE QVariantList pinnedSheetRows() const;
    static QVariantList pinnedSheetRowsFor(const QList<Message> &pins, const QDateTime &now);
    QString highlightedMessageId() const { return m_highlighted; }
    int pendingJumpIndex() const { return m_pendingJump; }
    ChatCubit *cubit() const { return m_cubit; }
    QObject *chatCubitObject() const { return m_cubit; }

    // Jumps to a message and highlights it; a toast says why it cannot.
    Q_INVOKABLE bool jumpTo(const QString &messageId);
    // How far the list's window lies from the newest end, on every scroll.
    Q_INVOKABLE void setOffsetFromNewest(qreal offset);
    bool showScrollToBottom() const { return m_offsetFromNewest >= followDistance; }
    // Within this distance of the newest end a new message scrolls the list to it.
    static constexpr qreal followDistance = 100;
    // A list that grew follows the newest end when the newest message is the
    // student's own, or when the list was near that end.
    static bool followsNewest(bool newestIsOwn, qreal offsetFromNewest) { return newestIsOwn || offsetFromNewest < followDistance; }
    Q_INVOKABLE void react(const QString &messageId, const QString &emoji);
    Q_INVOKABLE void vote(const QString &messageId, int optionIndex);
    // A row at least half on screen.
    Q_INVOKABLE void seen(const QString &messageId);
    Q_INVOKABLE void refreshViewCounts();
    Q_INVOKABLE void copyMessage(const QString &messageId);
    Q_INVOKABLE void shareMessage(const QString &messageId);
    Q_INVOKABLE void deleteMessage(const QString &messageId);
    // What sharing a message hands on (its text, an empty line, its link).
    Q_INVOKABLE QString sharedContentOf(const QString &messageId) const;

    void classBegin() override {}
    void componentComplete() override;
    void onPageClosed() override;

signals:
    void inputsChanged();
    void changed();
    void highlightChanged();
    void jumpRequested();
    void scrollToBottomChanged();
    // The list is to scroll to its newest end.
    void scrollToNewestRequested();

private:
    QCoro::Task<> start();
    void onState();
    void jumpToTargetWhenShown();
    std::optional<Message> messageById(const QString &id) const;
    void release();

    QString m_initialChannelId;
    QString m_initialMessageId;
    QString m_searchQuery;
    QString m_phase = QStringLiteral("loading");
    QString m_errorText;
    std::optional<ChatRepository> m_repository;
    std::optional<Chat> m_chat;
    QPointer<ChatCubit> m_cubit;
    ChatMessageListModel m_rows;
    std::optional<QString> m_target;
    qreal m_offsetFromNewest = 0;
    qsizetype m_lastMessageCount = -1;
    bool m_scrolledToUnread = false;
    bool m_jumpedToTarget = false;
    QString m_highlighted;
    QTimer m_highlightTimer;
    int m_pendingJump = -1;
    bool m_started = false;
    bool m_released = false;
};
