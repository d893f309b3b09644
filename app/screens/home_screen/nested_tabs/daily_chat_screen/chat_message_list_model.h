#pragma once

#include "model/channel/chat_models.h"
#include "screens/home_screen/nested_tabs/daily_chat_screen/chat_list_layout.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The rows of a channel's message list, newest first (the view draws them
// bottom to top): the typing bubble, the unread divider and the messages,
// each message with everything its bubble prints already worked out here.
class ChatMessageListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY laidOut)
    Q_PROPERTY(QString senderName READ senderName WRITE setSenderName NOTIFY laidOut)
    Q_PROPERTY(int count READ rowCountProperty NOTIFY laidOut)
    Q_PROPERTY(QString resultLabel READ resultLabel NOTIFY laidOut)
public:
    enum Role { KindRole = Qt::UserRole + 1, MessageIdRole, MessageRole, DayLabelRole };

    explicit ChatMessageListModel(QObject *parent = nullptr);

    void setMessages(const QList<Message> &messages, bool isTyping);
    void setPreviousOpenedAt(std::optional<QDateTime> time);
    // The clock of the day labels; the system's by default.
    void setNow(std::function<QDateTime()> now) { m_now = std::move(now); }
    QString query() const { return m_query; }
    void setQuery(const QString &query);
    QString senderName() const { return m_senderName; }
    void setSenderName(const QString &name);
    QString resultLabel() const { return m_layout.resultLabel(); }
    const ChatListLayout &layout() const { return m_layout; }

    // -1 when the message is not shown.
    Q_INVOKABLE int indexOfMessage(const QString &messageId) const;
    Q_INVOKABLE QVariantMap messageAt(int row) const;
    // The message as it is shown now (edited, reacted to), or an empty map
    // when it is no longer shown.
    Q_INVOKABLE QVariantMap currentMessage(const QString &messageId) const;

    // Everything a bubble prints of one message.
    static QVariantMap toVariant(const Message &message);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void laidOut();

private:
    int rowCountProperty() const { return rowCount(); }
    // `everyRowChanged`: something every bubble prints moved on.
    void relayout(bool everyRowChanged = false);
    static QString rowKey(const ChatListLayout &layout, int row);
    static bool rowDiffers(const ChatListLayout &before, int oldRow, const ChatListLayout &after, int newRow);

    QList<Message> m_messages;
    bool m_typing = false;
    std::optional<QDateTime> m_previousOpenedAt;
    QString m_query;
    QString m_senderName;
    ChatListLayout m_layout{{}, {}, false, std::nullopt};
    std::function<QDateTime()> m_now;
    int m_pendingRows = 0;
    int m_pendingAt = 0;
};
