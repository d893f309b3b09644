#pragma once

#include "model/support/grievance_access.h"
#include "utils/time/clock.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The profile's "Grievance officer" row: there only when the brand settings
// name an officer; locked until a day after the student asked support a
// question, open for the day after that. Its stage and time left are taken
// whenever the row is built again (the window or the brand settings
// changed), not counted down.
class ProfileGrievanceState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    // "Open", "Opens in 30 min", or "" before the student asked.
    Q_PROPERTY(QString value READ value NOTIFY changed)
    Q_PROPERTY(bool locked READ locked NOTIFY changed)

public:
    explicit ProfileGrievanceState(QObject *parent = nullptr);

    bool shown() const;
    QString value() const;
    bool locked() const { return m_stage != GrievanceStage::open; }

    // "30 min" for the minutes left (at least 1), "2h" above 59 minutes,
    // the hours rounded up.
    static QString timeLeftLabel(qint64 seconds);

    // What a tap opens now: {officer: true} with the officer's
    // {heading, name, email, phone, address} while the window is open,
    // else the locked sheet's {asked, waitLine}.
    Q_INVOKABLE QVariantMap sheet();
    // The officer sheet's buttons: the contact is recorded, then the mail or
    // the dialler opens (a failure to open is only logged).
    Q_INVOKABLE void email();
    Q_INVOKABLE void call();
    Q_INVOKABLE void openSupportChat();

    // Tests: the time the row is built at.
    void setClock(Clock *clock);

signals:
    void changed();

private:
    void rebuild();
    QDateTime now() const { return m_clock->now().toLocalTime(); }
    GrievanceAccess access() const;
    void contact(const QString &address);

    Clock *m_clock = &Clock::system();
    GrievanceStage m_stage = GrievanceStage::notAsked;
    std::optional<QDateTime> m_unlocksAt;
    QDateTime m_builtAt;
};
