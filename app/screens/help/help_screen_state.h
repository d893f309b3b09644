#pragma once

#include "model/help/help_topic.h"
#include "model/support/support_ticket.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <exception>
#include <optional>


// The help centre: the question catalogue with its search, topic choice and
// one open question, and the student's tickets. The page shows `rows`, one
// entry per line of the list (captions, questions, the no-answers line, the
// tickets header, a ticket failure, ticket cards); everything is derived
// again on each change.
// The built-in catalogue with the applied brand contacts.
QList<HelpTopic> builtInHelpTopics();

class HelpScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY changed)
    Q_PROPERTY(QString chosenLabel READ chosenLabel NOTIFY changed)
    Q_PROPERTY(QStringList topicLabels READ topicLabels NOTIFY changed)
    Q_PROPERTY(QString questionsHeader READ questionsHeader NOTIFY changed)
    Q_PROPERTY(QString openKey READ openKey NOTIFY changed)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(bool hasTickets READ hasTickets NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    // The tickets arrived at least once (or one was raised).
    Q_PROPERTY(bool ticketsKnown READ ticketsKnown NOTIFY changed)
    // The topic catalogue load ended, whatever its outcome.
    Q_PROPERTY(bool topicsSettled READ topicsSettled NOTIFY changed)
    // "Chat with us" shows once the program has the chat to open.
    Q_PROPERTY(bool chatAvailable READ chatAvailable CONSTANT)
public:
    explicit HelpScreenState(QObject *parent = nullptr);

    QString searchText() const { return m_search; }
    void setSearchText(const QString &text);
    QString chosenLabel() const { return m_chosen.value_or(QString()); }
    QStringList topicLabels() const;
    QString questionsHeader() const;
    QString openKey() const { return m_openKey.value_or(QString()); }
    QVariantList rows() const { return m_rows; }
    bool hasTickets() const { return m_tickets && !m_tickets->isEmpty(); }
    QString subtitle() const;
    bool ticketsKnown() const { return m_tickets.has_value(); }
    bool topicsSettled() const { return m_topicsSettled; }
    static bool chatAvailable();

    // Loads topics and tickets, side by side.
    Q_INVOKABLE void load();
    Q_INVOKABLE void loadTickets();
    Q_INVOKABLE void clearSearch();
    // The empty label is "All".
    Q_INVOKABLE void chooseTopic(const QString &label);
    Q_INVOKABLE void toggleQuestion(const QString &key);
    // What the raise-ticket sheet offers (opaque for QML).
    Q_INVOKABLE QVariant ticketTopics() const;
    // A ticket raised by the sheet; returns the toast shown.
    Q_INVOKABLE QString ticketRaised(const QVariant &ticket);
    // The ticket sheet's report: it opens, a ticket loaded, a reply went,
    // and it closed.
    Q_INVOKABLE void ticketSheetOpened();
    Q_INVOKABLE void ticketSheetLoaded(const QVariant &ticket);
    Q_INVOKABLE void ticketSheetReplied(const QVariant &ticket);
    Q_INVOKABLE void ticketSheetClosed();
    // The listed ticket at `index` (opaque for QML).
    Q_INVOKABLE QVariant ticketAt(int index) const;
    Q_INVOKABLE void openLink(const QString &address);
    Q_INVOKABLE void openChat();

    // The displayed catalogue: server topics with questions, else built-in.
    QList<HelpTopic> displayedTopics() const;

signals:
    void changed();

private:
    QCoro::Task<> loadTopics();
    QCoro::Task<> fetchTickets();
    void rebuild();

    QString m_search;
    std::optional<QString> m_chosen;
    std::optional<QString> m_openKey;
    std::optional<QList<HelpTopic>> m_serverTopics;
    std::optional<QList<SupportTicket>> m_tickets;
    std::exception_ptr m_ticketFailure;
    bool m_topicsSettled = false;
    std::optional<SupportTicket> m_remembered;
    bool m_replied = false;
    QVariantList m_rows;
};
