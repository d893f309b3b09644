#pragma once

#include "response/streak/streak_records.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

class ApiManager;

// The process-wide count of learning actions since the program started.
// Its value means nothing beyond having changed: a view that shows the
// streak reads it again when the count moved on. Never stored.
class StreakActivity : public QObject {
    Q_OBJECT
    Q_PROPERTY(int value READ value NOTIFY valueChanged)

public:
    int value() const { return m_value; }
    void bump();
    // Tests: back to the start of a program run.
    void resetForTest() { m_value = 0; }

signals:
    void valueChanged();

private:
    int m_value = 0;
};

// The two streak calls of the service. Neither takes a cancellation token
// of its own: both paths are read paths, so they end with the page on top.
class StreakRepository {
public:
    explicit StreakRepository(ApiManager &api);

    // An answer whose `state` is not 200 fails with an ApiStatusException
    // holding that state and `msg`; one that does not read fails with the
    // reader's error, also when `state` is not 200.
    QCoro::Task<StreakData> streakData(QString userId);
    QCoro::Task<StreakCalendarData> streakCalendarData(QString userId, int month, int year);

    // streak/calendar?month=3&year=2025
    static QString calendarPath(int month, int year);

    static StreakActivity &activity();
    // What every learning action calls: the count moves on and tells at once.
    static void markActivity();

private:
    ApiManager *m_api;
};
