#pragma once

#include <QDateTime>
#include <QObject>
#include <QQmlParserStatus>
#include <QTimeZone>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

class Clock;

// How far the student got on a day.
namespace ZvDayStatus {
Q_NAMESPACE
QML_ELEMENT
enum Value { None, Partial, Done };
Q_ENUM_NS(Value)
} // namespace ZvDayStatus

// Calendar rules of the week strip. Weeks run Sunday to Saturday; a day is
// the midnight that starts it in the zone of the date-time given (or the
// first moment of the day where a daylight-saving change skips midnight).
namespace ZvWeekStrip {
// The start of the Sunday on or before `time`, in `time`'s zone.
QDateTime weekStartOf(const QDateTime &time);
// The start of `date` in the zone of `like`.
QDateTime startOfDay(QDate date, const QDateTime &like);
// Whole weeks from `firstStart` to the week of `time`: the whole hours
// between the two Sundays divided by 168 and rounded, so that a week with a
// daylight-saving change still counts as one.
int weekIndex(const QDateTime &firstStart, const QDateTime &time);
// "Monday 5 January".
QString dayLabel(QDate date);
QString shortWeekday(QDate date);
} // namespace ZvWeekStrip

// The page state of the week strip: which week is shown, how many weeks
// there are, and what each day of a week shows. The caller owns the
// selected day and the statuses; the strip owns only the page.
class ZvWeekStripState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QDateTime selectedDay READ selectedDay WRITE setSelectedDay NOTIFY selectedDayChanged)
    Q_PROPERTY(QDateTime firstDate READ firstDate WRITE setFirstDate NOTIFY firstDateChanged)
    Q_PROPERTY(int page READ page NOTIFY pageChanged)
    Q_PROPERTY(int weekCount READ weekCount NOTIFY weekCountChanged)
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY pageChanged)
    Q_PROPERTY(bool canGoForward READ canGoForward NOTIFY pageChanged)
public:
    explicit ZvWeekStripState(QObject *parent = nullptr);

    QDateTime selectedDay() const { return m_selectedDay; }
    // A day in another week than the shown one moves the page there (the
    // view jumps without animation).
    void setSelectedDay(const QDateTime &day);
    QDateTime firstDate() const { return m_firstDate; }
    // A new first date keeps the week on show (its page index moves).
    void setFirstDate(const QDateTime &date);

    int page() const { return m_page; }
    int weekCount() const;
    bool canGoBack() const { return m_page >= 1; }
    bool canGoForward() const { return m_page < weekCount() - 1; }

    // The Sunday that starts page `index`.
    Q_INVOKABLE QDateTime weekStart(int index) const;
    // The page of the week that holds `day`, clamped to the pages there are.
    Q_INVOKABLE int pageOf(const QDateTime &day) const;
    // The seven days of page `index`: [{date, weekday, day, selected,
    // disabled, label}]. Worked out from the current time at each call.
    Q_INVOKABLE QVariantList days(int index) const;
    // The status a day shows: none for a disabled day, else the caller's
    // answer, none when it gave none (or something that is no status).
    Q_INVOKABLE int statusFor(bool disabled, const QVariant &answer) const;
    // The view reports the page it came to rest on (swipe, arrow or jump).
    Q_INVOKABLE void showPage(int index);
    // Recomputes the number of pages (the week count grows at the midnight
    // that ends a Saturday); the view calls it when it rebuilds.
    Q_INVOKABLE void refresh();

    // A new clock or zone starts the strip again at the selected day's week.
    void setClock(Clock *clock);
    void classBegin() override {}
    // The first page: the week of the selected day, clamped.
    void componentComplete() override;
    // The zone days are counted in; the machine's local time when not set.
    void setTimeZone(const QTimeZone &zone);

signals:
    void selectedDayChanged();
    void firstDateChanged();
    void pageChanged();
    void weekCountChanged();
    // Reported after the shown week changed, with its Sunday.
    void weekChanged(const QDateTime &sunday);

private:
    QDateTime now() const;
    QDateTime inZone(const QDateTime &time) const;
    QDateTime firstStart() const;
    int clampPage(int index) const;
    void setPage(int index);
    void restart();

    Clock *m_clock = nullptr;
    std::optional<QTimeZone> m_zone;
    QDateTime m_selectedDay;
    QDateTime m_firstDate;
    int m_page = 0;
    int m_lastWeekCount = 1;
    bool m_started = false;
};
