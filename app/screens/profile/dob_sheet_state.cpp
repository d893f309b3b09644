/*
 * Keeps day, month and year as three separate picks and derives the labels, the lists, the age and
 * the finished date from them on each read. The picks are stored unclamped; daysInPicked()
 * supplies the limit, and dateText() and ageLine() both rest on date(). The clock decides what
 * today is, for the age, the newest year and the ban on future dates.
 */
#include "screens/profile/dob_sheet_state.h"

#include "utils/time/clock.h"

#include <QLocale>

namespace {

QVariantMap row(int id, const QString &name) { return {{QStringLiteral("id"), id}, {QStringLiteral("name"), name}}; }

} // namespace

DobSheetState::DobSheetState(QObject *parent) : QObject(parent), m_clock(&Clock::system()) {}

void DobSheetState::setClock(Clock *clock)
{
    m_clock = clock ? clock : &Clock::system();
    emit changed();
}

QDate DobSheetState::today() const { return m_clock->now().toLocalTime().date(); }

void DobSheetState::setInitialDate(const QString &date)
{
    if (m_initial == date) return;
    m_initial = date;
    // Text that is no valid ISO date, "" included, clears all three parts.
    const QDate initial = QDate::fromString(date, Qt::ISODate);
    if (initial.isValid()) {
        m_day = initial.day();
        m_month = initial.month();
        m_year = initial.year();
    } else {
        m_day.reset();
        m_month.reset();
        m_year.reset();
    }
    emit changed();
}

int DobSheetState::daysIn(int year, int month)
{
    // For February 2024: 1 February, then 1 March, then one day back to 29 February, so 29.
    return QDate(year, month, 1).addMonths(1).addDays(-1).day();
}

int DobSheetState::ageOn(QDate birth, QDate day)
{
    int age = day.year() - birth.year();
    // Born 15 August 2000, on 14 August 2024: 24 less 1 is 23, and a day later 24.
    if (day.month() < birth.month() || (day.month() == birth.month() && day.day() < birth.day())) --age;
    return age;
}

QString DobSheetState::monthName(int month)
{
    // Only the month matters; the year and day just complete a valid date.
    return QLocale(QLocale::English).toString(QDate(2000, month, 1), QStringLiteral("MMMM"));
}

int DobSheetState::daysInPicked() const { return m_year && m_month ? daysIn(*m_year, *m_month) : 31; }

QString DobSheetState::dayLabel() const
{
    // With 31 picked and then April, this shows 30; m_day stays 31, so May shows 31 again.
    return m_day ? QString::number(std::clamp(*m_day, 1, daysInPicked())) : QString();
}

std::optional<QDate> DobSheetState::date() const
{
    if (!m_day || !m_month || !m_year) return std::nullopt;
    const QDate date(*m_year, *m_month, std::clamp(*m_day, 1, daysInPicked()));
    // Today is allowed: its midnight is not after the present moment.
    if (!date.isValid() || date > today()) return std::nullopt;
    return date;
}

QString DobSheetState::dateText() const
{
    const std::optional<QDate> picked = date();
    return picked ? picked->toString(Qt::ISODate) : QString();
}

QString DobSheetState::ageLine() const
{
    if (const std::optional<QDate> picked = date())
        return QStringLiteral("You are %1 years old.").arg(ageOn(*picked, today()));
    if (!m_day || !m_month || !m_year) return QStringLiteral(" ");
    // All parts are set and the day was clamped, so only a date after today gets here.
    return QStringLiteral("That date is in the future.");
}

QVariantList DobSheetState::days() const
{
    QVariantList rows;
    for (int d = 1; d <= daysInPicked(); ++d) rows << row(d, QString::number(d));
    return rows;
}

QVariantList DobSheetState::months() const
{
    QVariantList rows;
    for (int m = 1; m <= 12; ++m) rows << row(m, monthName(m));
    return rows;
}

QVariantList DobSheetState::years() const
{
    QVariantList rows;
    for (int y = today().year(); y >= 1950; --y) rows << row(y, QString::number(y));
    return rows;
}

void DobSheetState::pickDay(int day)
{
    // Up to 31 whatever the month, because the day may be picked first.
    if (day < 1 || day > 31) return;
    m_day = day;
    emit changed();
}

void DobSheetState::pickMonth(int month)
{
    if (month < 1 || month > 12) return;
    m_month = month;
    emit changed();
}

void DobSheetState::pickYear(int year)
{
    // The same bounds as the rows of years().
    if (year < 1950 || year > today().year()) return;
    m_year = year;
    emit changed();
}

#include "moc_dob_sheet_state.cpp"
