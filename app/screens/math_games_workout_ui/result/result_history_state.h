#pragma once

#include <QObject>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>

class ResultHistoryList;

// The result history of one topic: the service's pages as cards, the next
// page asked for near the end of the list, and the one card whose answers
// are open.
class ResultHistoryState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString topic READ topic WRITE setTopic NOTIFY changed)
    // "loading", "error", "empty", "list".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QVariantList cards READ cards NOTIFY changed)
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY changed)
    // A further page failed: the list says so and offers to try again.
    Q_PROPERTY(bool loadMoreFailed READ loadMoreFailed NOTIFY changed)
    Q_PROPERTY(int openIndex READ openIndex NOTIFY changed)

public:
    explicit ResultHistoryState(QObject *parent = nullptr);
    ~ResultHistoryState() override;

    QString topic() const { return m_topic; }
    void setTopic(const QString &topic);
    QString phase() const;
    QString errorText() const;
    QVariantList cards() const { return m_cards; }
    bool loadingMore() const;
    bool loadMoreFailed() const;
    int openIndex() const { return m_openIndex; }
    ResultHistoryList *list() const { return m_list.get(); }

    void classBegin() override {}
    void componentComplete() override;

    // The list's offset and its largest offset, as it scrolls.
    Q_INVOKABLE void scrolledTo(qreal offset, qreal maxOffset);
    // Try again: the first page after a failed one, else the failed further page.
    Q_INVOKABLE void retry();
    // Opens a card's answers, closing any other; closes an open one.
    Q_INVOKABLE void toggleAnswers(int index);
    // Columns of the wide layout (from 720 px), up to three of 520 px.
    Q_INVOKABLE static int columns(qreal width);

signals:
    void changed();

private:
    void rebuild();

    QString m_topic;
    std::unique_ptr<ResultHistoryList> m_list;
    QVariantList m_cards;
    int m_openIndex = -1;
};
