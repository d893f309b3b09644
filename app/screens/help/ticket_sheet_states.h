#pragma once

#include "model/help/help_topic.h"
#include "model/support/support_ticket.h"
#include "screens/help/help_screen_state.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <exception>
#include <optional>

namespace help_links {
// Opens a link of an answer or a ticket (web, mail or phone only, as the
// brand's links); a failure is logged, with `logText`, and told in a toast.
void open(const QString &address, const QString &logText);
} // namespace help_links

// The one screenshot a ticket or a reply may carry: picked (quality 85,
// within 2000 × 2000), uploaded, then attached by its address and name.
class TicketScreenshot : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each ticket sheet has its own")
    Q_PROPERTY(bool uploading READ uploading NOTIFY changed)
    Q_PROPERTY(bool attached READ attached NOTIFY changed)
    Q_PROPERTY(QString fileName READ fileName NOTIFY changed)
public:
    static constexpr int quality = 85;
    static constexpr int longestSide = 2000;

    using QObject::QObject;
    bool uploading() const { return m_uploading; }
    bool attached() const { return m_address.has_value(); }
    QString fileName() const { return m_name; }
    std::optional<QString> address() const { return m_address; }

    // Picks and uploads one, unless one is attached, uploading or `busy`.
    void pickUnless(bool busy);
    void removeUnless(bool busy);

signals:
    void changed();

private:
    QCoro::Task<> pick();

    bool m_uploading = false;
    std::optional<QString> m_address;
    QString m_name;
};

// The raise-ticket sheet: topic, subject, description, one screenshot.
class RaiseTicketSheetState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList topicLabels READ topicLabels NOTIFY changed)
    Q_PROPERTY(int chosenIndex READ chosenIndex NOTIFY changed)
    Q_PROPERTY(QString subject READ subject WRITE setSubject NOTIFY changed)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY changed)
    Q_PROPERTY(bool sending READ sending NOTIFY changed)
    Q_PROPERTY(bool canSend READ canSend NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle CONSTANT)
    Q_PROPERTY(TicketScreenshot *screenshot READ screenshot CONSTANT)
    // The help centre that lists the raised ticket: it gets it even when the
    // sheet was closed while the service was still taking it.
    Q_PROPERTY(HelpScreenState *centre READ centre WRITE setCentre NOTIFY changed)
public:
    static constexpr int subjectLimit = 100;
    static constexpr int descriptionLimit = 1000;

    explicit RaiseTicketSheetState(QObject *parent = nullptr);

    // The given topics with "Other" last unless one is already called so.
    static QList<HelpTopic> offeredTopics(const QList<HelpTopic> &given);

    // `topics` as HelpScreenState::ticketTopics gives them.
    Q_INVOKABLE void setup(const QVariant &topics, const QString &chosenLabel);
    Q_INVOKABLE void choose(int index);
    Q_INVOKABLE void pickScreenshot();
    Q_INVOKABLE void removeScreenshot();
    Q_INVOKABLE void raise();

    QStringList topicLabels() const;
    int chosenIndex() const { return m_chosen; }
    QString subject() const { return m_subject; }
    void setSubject(const QString &text);
    QString description() const { return m_description; }
    void setDescription(const QString &text);
    bool sending() const { return m_sending; }
    bool canSend() const;
    QString subtitle() const;
    TicketScreenshot *screenshot() { return &m_screenshot; }
    HelpScreenState *centre() const { return m_centre; }
    void setCentre(HelpScreenState *centre);

signals:
    void changed();
    // The created ticket (opaque for QML), for the sheet to close with.
    void raised(const QVariant &ticket);

private:
    QCoro::Task<> send();

    QList<HelpTopic> m_topics;
    int m_chosen = -1;
    QString m_subject;
    QString m_description;
    bool m_sending = false;
    TicketScreenshot m_screenshot;
    QPointer<HelpScreenState> m_centre;
};

// The sheet of one ticket: its thread, loaded afresh, and the reply composer.
class SupportTicketSheetState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // SupportTicket::toView of the loaded ticket, else the listed one.
    Q_PROPERTY(QVariantMap ticket READ ticket NOTIFY changed)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    // The load's failure text for ZvLoadError; empty when none.
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(QString replyText READ replyText WRITE setReplyText NOTIFY changed)
    Q_PROPERTY(bool sending READ sending NOTIFY changed)
    Q_PROPERTY(bool canReply READ canReply NOTIFY changed)
    // The help centre listing the ticket: a reply the service takes after the
    // sheet was closed still has it read its list again.
    Q_PROPERTY(HelpScreenState *centre MEMBER m_centre NOTIFY changed)
    Q_PROPERTY(TicketScreenshot *screenshot READ screenshot CONSTANT)
public:
    static constexpr int replyLimit = 1000;

    explicit SupportTicketSheetState(QObject *parent = nullptr);

    // The listed ticket (opaque, from HelpScreenState::ticketAt); loads it.
    Q_INVOKABLE void setup(const QVariant &listed);
    Q_INVOKABLE void load();
    Q_INVOKABLE void pickScreenshot();
    Q_INVOKABLE void removeScreenshot();
    Q_INVOKABLE void send();
    Q_INVOKABLE void openLink(const QString &address);

    QVariantMap ticket() const;
    bool loaded() const { return m_loaded.has_value(); }
    QString error() const { return m_error; }
    bool failed() const { return m_failed; }
    QString replyText() const { return m_reply; }
    void setReplyText(const QString &text);
    bool sending() const { return m_sending; }
    bool canReply() const;
    TicketScreenshot *screenshot() { return &m_screenshot; }

signals:
    void changed();
    // Opaque tickets, for the help centre.
    void ticketLoaded(const QVariant &ticket);
    void ticketReplied(const QVariant &ticket);

private:
    QCoro::Task<> fetch();
    QCoro::Task<> reply();

    SupportTicket m_listed;
    std::optional<SupportTicket> m_loaded;
    bool m_failed = false;
    QString m_error;
    QString m_reply;
    bool m_sending = false;
    TicketScreenshot m_screenshot;
    QPointer<HelpScreenState> m_centre;
};
