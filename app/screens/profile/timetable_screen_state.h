#pragma once

#include "response/profile/timetable_records.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The "Today's Classes" page: today's timetable read when the page opens and
// again only through the refresh dialog of a class that has not started.
class TimetableScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // [{key, image, title, courseTitle, teacher, time, button, recording}] in the service's order.
    Q_PROPERTY(QVariantList classes READ classes NOTIFY changed)
public:
    explicit TimetableScreenState(QObject *parent = nullptr);

    bool loading() const { return m_loading; }
    QVariantList classes() const;

    Q_INVOKABLE void fetch();
    Q_INVOKABLE void open(int index);
    // Grid from 720 px.
    Q_INVOKABLE static bool grid(double width) { return width >= 720; }

    // "09:05 PM" in local time; the text itself when it does not read; "Unknown time" without one.
    static QString timeOf(const std::optional<QString> &startDate);

signals:
    void changed();
    void refreshAsked(const QString &text);

private:
    QCoro::Task<> read();

    bool m_loading = true;
    // The latest read: an older one's late answer is dropped.
    quint64 m_read = 0;
    QList<TimetableData> m_classes;
    // Made once per change, not at each read: a view reads them per row.
    QVariantList buildClasses() const;
    mutable QVariantList m_classesMade;
    mutable bool m_classesStale = true;
};
