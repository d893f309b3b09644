/*
 * Builds the calendar cells from the day fixed in setScreen(), the selected day and the set of
 * published days that loadMonths() fetches. Setting a screen starts the load, and changed() tells
 * QML to read months() afresh after each step. The grids are not stored: months() computes them
 * from the members on each read. A run number lets a newer load overrule an older one that is
 * still waiting.
 */
#include "screens/current_affairs/ca_date_picker_state.h"

#include "core/async/owned_task.h"
#include "model/current_affairs/current_affairs_models.h"
#include "screens/current_affairs/current_affairs_screen_state.h"
#include "utils/logging/logging_manager.h"

#include <QLocale>

CaDatePickerState::CaDatePickerState(QObject *parent) : QObject(parent) {}

void CaDatePickerState::setScreen(CurrentAffairsScreenState *screen)
{
    if (screen == m_screen) return;
    m_screen = screen;
    m_today = caToday();
    m_selected.reset();
    if (screen) {
        const CurrentAffairsState &s = screen->cubit()->state();
        // The day already loaded wins over one that was only requested; with neither, no cell is
        // selected.
        if (s.day) m_selected = s.day->date;
        else if (s.requestedDate) m_selected = s.requestedDate;
    }
    emit changed();
    if (screen) load();
}

QList<QDate> CaDatePickerState::windowMonths(QDate today)
{
    const QDate first = windowStart(today);
    QList<QDate> months;
    // The window can touch three months: on 1 March 2023 it starts on 31 January, so January,
    // February and March are listed.
    for (QDate m(first.year(), first.month(), 1); m <= today; m = m.addMonths(1)) months.append(m);
    return months;
}

QVariantList CaDatePickerState::cells(QDate month, QDate today, const std::optional<QSet<QString>> &published, bool failed,
                                      const std::optional<QDate> &selected)
{
    const QDate first = windowStart(today);
    // Qt counts Monday as 1 and Sunday as 7, so the remainder gives Sunday no blanks and Friday
    // five. `month` must be the first of its month.
    const int blanks = month.dayOfWeek() % 7;
    const int days = month.daysInMonth();
    int rows = (blanks + days + 6) / 7;
    // The current month stops at today's row. March 2024 starts on a Friday: the full month needs
    // (5 + 31 + 6) / 7 = 6 rows, but on the 15th (5 + 15 - 1) / 7 + 1 = 3 are enough.
    if (month.year() == today.year() && month.month() == today.month()) rows = (blanks + today.day() - 1) / 7 + 1;
    QVariantList out;
    const QLocale english(QLocale::English);
    for (int index = 0; index < rows * 7; ++index) {
        const int day = index + 1 - blanks;
        const QDate date(month.year(), month.month(), std::clamp(day, 1, days));
        if (day < 1 || day > days || date > today) {
            out.append(QVariantMap{{QStringLiteral("day"), 0}});
            continue;
        }
        const bool inRange = date >= first && date <= today;
        const bool isPublished = inRange && published && published->contains(caDateParam(date));
        const bool isToday = date == today;
        QString label = english.toString(date, QStringLiteral("d MMMM"));
        if (isToday) label += QStringLiteral(", today");
        if (isPublished) label += QStringLiteral(", current affairs published");
        // Until the published days are known no day is enabled; after a failure every day in the
        // window is.
        out.append(QVariantMap{{QStringLiteral("day"), day},
                               {QStringLiteral("date"), caDateParam(date)},
                               {QStringLiteral("enabled"), inRange && (isPublished || failed)},
                               {QStringLiteral("published"), isPublished},
                               {QStringLiteral("today"), isToday},
                               {QStringLiteral("selected"), selected && *selected == date},
                               {QStringLiteral("label"), label}});
    }
    return out;
}

QVariantList CaDatePickerState::months() const
{
    QVariantList out;
    if (!m_today.isValid()) return out;
    const QLocale english(QLocale::English);
    for (const QDate &month : windowMonths(m_today))
        out.append(QVariantMap{{QStringLiteral("title"), english.toString(month, QStringLiteral("MMMM yyyy"))},
                               {QStringLiteral("cells"), cells(month, m_today, m_published, m_failed, m_selected)}});
    return out;
}

void CaDatePickerState::load()
{
    if (!m_screen) return;
    m_failed = false;
    emit changed();
    loadMonths();
}

QCoro::Task<> CaDatePickerState::loadMonths()
{
    const int load = ++m_loads;
    // A copy: the sheet may outlive the screen while the answers come.
    CurrentAffairsRepository repository = m_screen->cubit()->repository();
    // Every month asked at once, then each answer awaited.
    std::vector<QCoro::Task<QList<CaArchiveDay>>> asks;
    for (const QDate &month : windowMonths(m_today)) asks.push_back(repository.getMonthDays(month));
    // The days gather here first, so a month that fails keeps a partial set out of m_published.
    QSet<QString> published;
    bool failure = false;
    bool gone = false;
    for (auto &ask : asks) {
        const auto got = co_await settle(this, std::move(ask));
        // The answers still on their way finish on their own.
        if ((gone = got.ownerGone)) break;
        if (got.failure) {
            if (!failure) LoggingManager::logWarning(QStringLiteral("current affairs published days failed: "), got.failure);
            failure = true;
            continue;
        }
        for (const CaArchiveDay &day : *got.value) published.insert(caDateParam(day.date));
    }
    // `gone` is tested first, because m_loads belongs to an object that no longer exists in that
    // case.
    if (gone || load != m_loads) co_return;
    if (failure) m_failed = true;
    else m_published = published;
    emit changed();
}

#include "moc_ca_date_picker_state.cpp"
