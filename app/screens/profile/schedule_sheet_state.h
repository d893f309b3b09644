#pragma once

#include "response/profile/timetable_records.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The schedule sheet's list of today's classes, read when it opens and on
// retry. A failed read shows its message until the next one.
class ScheduleSheetState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // [{id, title, courseTitle, teacherName, time, state ("live",
    // "scheduled", "ended" or ""), stateLabel}] in the service's order.
    Q_PROPERTY(QVariantList classes READ classes NOTIFY changed)
public:
    explicit ScheduleSheetState(QObject *parent = nullptr);

    bool loading() const { return m_loading; }
    QString error() const { return m_error; }
    QVariantList classes() const { return m_classes; }

    // One row of the sheet for a class, as it stands at `now`.
    static QVariantMap rowOf(const TimetableData &c, const QDateTime &now);

    Q_INVOKABLE void load();

signals:
    void changed();

private:
    bool m_loading = false;
    QString m_error;
    QVariantList m_classes;
    quint64 m_generation = 0;
};
