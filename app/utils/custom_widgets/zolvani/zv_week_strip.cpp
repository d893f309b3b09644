/*
 * Turns a clock, a time zone, a first date and a selected day into numbered Sunday-to-Saturday
 * pages, the last of which is the current week. The first week and the page count are worked out
 * afresh at each call; only the shown page and the last announced count are stored. Until
 * componentComplete runs, the setters store their values without moving the page. After that,
 * refresh brings the count up to date before a new page is chosen, and setPage announces both the
 * page and its week.
 */
#include "utils/custom_widgets/zolvani/zv_week_strip.h"

#include "utils/time/clock.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace ZvWeekStrip {

QDateTime startOfDay(QDate date, const QDateTime &like)
{
    // The result keeps the time spec of `like`, so later date arithmetic on it stays in the same
    // zone.
    if (like.timeSpec() == Qt::TimeZone) return date.startOfDay(like.timeZone());
    if (like.timeSpec() == Qt::UTC) return date.startOfDay(Qt::UTC);
    if (like.timeSpec() == Qt::OffsetFromUTC) return date.startOfDay(Qt::OffsetFromUTC, like.offsetFromUtc());
    return date.startOfDay(Qt::LocalTime);
}

QDateTime weekStartOf(const QDateTime &time)
{
    const QDate date = time.date();
    // dayOfWeek runs from 1 (Monday) to 7 (Sunday): a Sunday maps to itself.
    return startOfDay(date.addDays(-(date.dayOfWeek() % 7)), time);
}

int weekIndex(const QDateTime &firstStart, const QDateTime &time)
{
    const qint64 hours = firstStart.secsTo(weekStartOf(time)) / 3600; // truncated toward zero
    // A week that loses an hour has 167 hours: 167 / 168 is 0.994 and rounds to 1, where an
    // integer division would give 0.
    return int(std::round(double(hours) / 168.0));
}

QString dayLabel(QDate date)
{
    // A fixed locale keeps the label in English whatever the machine's language.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    return english.dayName(date.dayOfWeek(), QLocale::LongFormat) + QLatin1Char(' ') + QString::number(date.day())
        + QLatin1Char(' ') + english.monthName(date.month(), QLocale::LongFormat);
}

QString shortWeekday(QDate date)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).dayName(date.dayOfWeek(), QLocale::ShortFormat);
}

} // namespace ZvWeekStrip

ZvWeekStripState::ZvWeekStripState(QObject *parent)
    : QObject(parent)
{
}

void ZvWeekStripState::setClock(Clock *clock)
{
    // Held but not deleted here, so the clock must outlive its use; null goes back to the system
    // clock.
    m_clock = clock;
    restart();
}

void ZvWeekStripState::setTimeZone(const QTimeZone &zone)
{
    m_zone = zone;
    restart();
}

void ZvWeekStripState::restart()
{
    // componentComplete calls this again once the initial properties are in.
    if (!m_started) return;
    m_lastWeekCount = weekCount();
    m_page = pageOf(m_selectedDay);
    emit weekCountChanged();
    emit pageChanged();
}

QDateTime ZvWeekStripState::now() const
{
    const QDateTime utc = m_clock ? m_clock->now() : Clock::system().now();
    return inZone(utc);
}

QDateTime ZvWeekStripState::inZone(const QDateTime &time) const
{
    return m_zone ? time.toTimeZone(*m_zone) : time.toLocalTime();
}

QDateTime ZvWeekStripState::firstStart() const
{
    const QDateTime currentWeek = ZvWeekStrip::weekStartOf(now());
    if (!m_firstDate.isValid()) return currentWeek;
    // A first date in a later week than today's would leave no page at all:
    // the strip then starts at the current week.
    return std::min(ZvWeekStrip::weekStartOf(inZone(m_firstDate)), currentWeek);
}

int ZvWeekStripState::weekCount() const
{
    // At least 1, because firstStart is never after the current week; clampPage relies on that for
    // a valid range.
    return ZvWeekStrip::weekIndex(firstStart(), now()) + 1;
}

int ZvWeekStripState::clampPage(int index) const { return std::clamp(index, 0, weekCount() - 1); }

QDateTime ZvWeekStripState::weekStart(int index) const
{
    const QDateTime first = firstStart();
    // Steps in calendar days, not in blocks of 168 hours, so each page starts at its own Sunday's
    // midnight across a clock change.
    return ZvWeekStrip::startOfDay(first.date().addDays(7 * qint64(index)), first);
}

int ZvWeekStripState::pageOf(const QDateTime &day) const
{
    // With no day to look for, the current week is the page.
    if (!day.isValid()) return weekCount() - 1;
    return clampPage(ZvWeekStrip::weekIndex(firstStart(), inZone(day)));
}

void ZvWeekStripState::componentComplete()
{
    m_started = true;
    restart();
}

void ZvWeekStripState::setSelectedDay(const QDateTime &day)
{
    const QDateTime before = m_selectedDay;
    m_selectedDay = day;
    // Another time on the same date, or one invalid value for another, leaves the page alone, even
    // if the user has since moved to another week.
    if (before.isValid() == day.isValid() && (!day.isValid() || inZone(before).date() == inZone(day).date())) {
        if (before != day) emit selectedDayChanged();
        return;
    }
    emit selectedDayChanged();
    if (!m_started) return;
    refresh();
    const int target = pageOf(day);
    if (target != m_page) setPage(target);
}

void ZvWeekStripState::setFirstDate(const QDateTime &date)
{
    if (m_firstDate == date) return;
    // Pages count from the first week: the week on show stays on show
    // unless it is now before the first week.
    const QDateTime shown = weekStart(m_page);
    m_firstDate = date;
    emit firstDateChanged();
    if (!m_started) return;
    refresh();
    const int page = pageOf(shown);
    // If page 3 is shown and the first date moves two weeks later, the same week becomes page 1:
    // only the index changes, so weekChanged stays silent.
    if (weekStart(page) != shown) {
        setPage(page);
    } else if (page != m_page) {
        m_page = page;
        emit pageChanged();
    }
}

void ZvWeekStripState::refresh()
{
    if (!m_started) return;
    const int count = weekCount();
    if (count != m_lastWeekCount) {
        // Stored before the signal, so a handler that calls refresh does not announce the same
        // count again.
        m_lastWeekCount = count;
        emit weekCountChanged();
    }
    if (m_page > count - 1) setPage(count - 1);
    else emit pageChanged(); // the arrows depend on the count too
}

void ZvWeekStripState::showPage(int index)
{
    refresh();
    const int page = clampPage(index);
    // The view reporting the page already set ends here, without a second weekChanged.
    if (page == m_page) return;
    setPage(page);
}

void ZvWeekStripState::setPage(int index)
{
    m_page = index;
    emit pageChanged();
    emit weekChanged(weekStart(index));
}

QVariantList ZvWeekStripState::days(int index) const
{
    const QDate today = now().date();
    const QDate first = m_firstDate.isValid() ? inZone(m_firstDate).date() : QDate();
    const QDate selected = m_selectedDay.isValid() ? inZone(m_selectedDay).date() : QDate();
    const QDateTime sunday = weekStart(index);
    QVariantList out;
    for (int i = 0; i < 7; ++i) {
        const QDate date = sunday.date().addDays(i);
        // Today and the first date itself stay enabled.
        const bool disabled = date > today || (first.isValid() && date < first);
        out.append(QVariantMap{
            {QStringLiteral("date"), ZvWeekStrip::startOfDay(date, sunday)},
            {QStringLiteral("weekday"), ZvWeekStrip::shortWeekday(date)},
            {QStringLiteral("day"), date.day()},
            {QStringLiteral("selected"), date == selected},
            {QStringLiteral("disabled"), disabled},
            {QStringLiteral("label"), ZvWeekStrip::dayLabel(date)},
        });
    }
    return out;
}

int ZvWeekStripState::statusFor(bool disabled, const QVariant &answer) const
{
    if (disabled || !answer.isValid() || answer.isNull()) return ZvDayStatus::None;
    bool ok = false;
    const int value = answer.toInt(&ok);
    // toInt also accepts the text "2" and true, which would pass for statuses, so both types are
    // turned away.
    if (!ok || answer.typeId() == QMetaType::QString || answer.typeId() == QMetaType::Bool) return ZvDayStatus::None;
    return value == ZvDayStatus::Partial || value == ZvDayStatus::Done ? value : int(ZvDayStatus::None);
}

#include "moc_zv_week_strip.cpp"
