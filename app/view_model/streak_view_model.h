#pragma once

#include "repository/streak_repository.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

// Loads the streak payload, or calendar months one at a time, and steps
// between months. Every user makes its own: the streak page loads the
// payload, the calendar its months. One state serves both kinds of load.
//
// Loads may overlap (month steps do not wait): only the newest started load
// of each kind applies its answer, so an older month arriving late neither
// replaces the month shown nor ends the newer load's spinner.
class StreakViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(State state READ state NOTIFY changed)
    Q_PROPERTY(bool hasData READ hasData NOTIFY changed)
    // The payload as the service wrote it (absent blocks null).
    Q_PROPERTY(QVariantMap data READ dataMap NOTIFY changed)
    Q_PROPERTY(bool hasCalendar READ hasCalendar NOTIFY changed)
    // "March 2025": the heading of the last month that loaded.
    Q_PROPERTY(QString calendarTitle READ calendarTitle NOTIFY changed)
    Q_PROPERTY(int month READ month NOTIFY changed)
    Q_PROPERTY(int year READ year NOTIFY changed)
    // The rows the page's sections show, each with a `key`.
    Q_PROPERTY(QVariantList missionRows READ missionRows NOTIFY changed)
    Q_PROPERTY(QVariantList rewardRows READ rewardRows NOTIFY changed)
    Q_PROPERTY(QVariantList monthBars READ monthBars NOTIFY changed)
    Q_PROPERTY(QVariantList calendarCells READ calendarCells NOTIFY changed)
    Q_PROPERTY(QVariantList legendRows READ legendRows NOTIFY changed)
    // The tier bar's filled share, 0 to 1.
    Q_PROPERTY(double tierFill READ tierFill NOTIFY changed)
    Q_PROPERTY(QString appName READ appName NOTIFY appNameChanged)

public:
    enum class State { Idle, Loading, Success, Error };
    Q_ENUM(State)

    explicit StreakViewModel(QObject *parent = nullptr);
    // Tests: month and year start from `today` instead of the machine's date.
    StreakViewModel(QDate today, QObject *parent = nullptr);

    QCoro::Task<> getStreakData();
    // Does not move `month` and `year`: the callers pass them.
    QCoro::Task<> getStreakCalendarData(int month, int year);
    // Step the month, wrapping across years without bound, and load it.
    Q_INVOKABLE void nextMonth();
    Q_INVOKABLE void previousMonth();
    Q_INVOKABLE void loadStreak() { getStreakData(); }
    // The month last moved to (the first one, or the one a failure left).
    Q_INVOKABLE void loadMonth() { getStreakCalendarData(m_month, m_year); }
    // The program's name, once the page has drawn its first frame.
    Q_INVOKABLE void readAppName();

    State state() const { return m_state; }
    const std::optional<StreakData> &data() const { return m_data; }
    const std::optional<StreakCalendarData> &calendarData() const { return m_calendarData; }
    bool hasData() const { return m_data.has_value(); }
    bool hasCalendar() const { return m_calendarData.has_value(); }
    QVariantMap dataMap() const;
    QString calendarTitle() const;
    int month() const { return m_month; }
    int year() const { return m_year; }
    QVariantList missionRows() const;
    QVariantList rewardRows() const;
    QVariantList monthBars() const;
    QVariantList calendarCells() const;
    QVariantList legendRows() const;
    double tierFill() const;
    QString appName() const { return m_appName; }

    // Looks the section draws from the service's keys, compared exactly.
    static QString missionIcon(const QString &key);
    static QString missionColor(const QString &key);
    // "done", "today" or "future" for a day's status.
    static QString dayState(const QString &status);
    // Empty cells before the first day: its weekday, Sunday 0 to Saturday 6.
    static int leadingBlanks(const QString &firstDate);
    // The month strip stands in one row when its bars fit `width`.
    static bool stripFits(int bars, double width) { return bars * 44 - 8 <= width; }
    // A day cell of a grid `width` wide: square up to 52 high.
    static double cellWidth(double width) { return (width - 24) / 7; }
    static double cellHeight(double width) { return qMin(cellWidth(width), 52.0); }

signals:
    void changed();
    void appNameChanged();

private:
    void setState(State state);

    StreakRepository m_repository;
    State m_state = State::Idle;
    std::optional<StreakData> m_data;
    std::optional<StreakCalendarData> m_calendarData;
    int m_month;
    int m_year;
    int m_streakLoads = 0;
    int m_calendarLoads = 0;
    QString m_appName;
};

// The streak sections' measures, for QML.
class StreakGeometry : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE bool stripFits(int bars, double width) const { return StreakViewModel::stripFits(bars, width); }
    Q_INVOKABLE double cellWidth(double width) const { return StreakViewModel::cellWidth(width); }
    Q_INVOKABLE double cellHeight(double width) const { return StreakViewModel::cellHeight(width); }
};
