#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The messages the chat list shows, as rows that follow the store by key:
// a new message is a row inserted, a deleted one a row removed, an edited
// poll a row changed. The list view keeps its delegates and its scroll
// position through every change of the store; only a change it cannot follow
// row by row (another order, repeated keys) starts the rows afresh.
class ChatMessagesModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the live-class chat store")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    // `message` is the whole row (id, userId, userName, timestamp, type, text,
    // isOwn, isRoom, pollId), so one delegate property carries it.
    enum Role { MessageRole = Qt::UserRole + 1 };

    explicit ChatMessagesModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Brings the rows to `messages` with the fewest row changes.
    void setMessages(const QList<QVariantMap> &messages);
    const QList<QVariantMap> &messages() const { return m_rows; }
    // The row's identity: the message id, or its content for a message
    // that came without one.
    static QString keyOf(const QVariantMap &message);

signals:
    void countChanged();

private:
    void resetTo(const QList<QVariantMap> &messages, const QStringList &keys);

    QList<QVariantMap> m_rows;
    QStringList m_keys;
};
