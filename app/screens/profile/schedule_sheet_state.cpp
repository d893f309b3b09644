/*
 * Keeps a list of classes for each tab and turns the chosen tab's list into rows for the view.
 * load reads a tab's days, groupsOf orders the answer, and announce remakes tabs and rows and
 * tells the view. A tab in neither m_loaded nor m_failed is loading; a loaded one may still hold
 * no groups. buildRows also files classes under their row keys, which is how open finds a tapped
 * class.
 */
#include "screens/profile/schedule_sheet_state.h"

#include "core/async/owned_task.h"
#include "network/failures.h"
#include "repository/watch_history_repository.h"
#include "screens/profile/timetable_class_opener.h"
#include "utils/logging/logging_manager.h"
#include "view_model/profile_view_model.h"

#include <QLocale>
#include <algorithm>

namespace {

const QDateTime kNoStart(QDate(9999, 1, 1), QTime(0, 0));

QDateTime sortTimeOf(const TimetableData &c) { return TimetableClassOpener::startOf(c).value_or(kNoStart); }

const char *tabName(ScheduleSheetState::Tab tab)
{
    switch (tab) {
    case ScheduleSheetState::upcoming: return "_ScheduleTab.upcoming";
    case ScheduleSheetState::today: return "_ScheduleTab.today";
    case ScheduleSheetState::previous: return "_ScheduleTab.previous";
    }
    return "";
}

bool isLive(const TimetableData &c)
{
    return c.streamStatus == RoomStatus::live || c.streamStatus == RoomStatus::reconnecting;
}

bool hasRecording(const TimetableData &c)
{
    return c.streamStatus == RoomStatus::ended || (!c.streamStatus && c.hasPlayback);
}

} // namespace

// buildTabs reads m_loaded and m_failed, and members are initialized in the order they are
// declared, so both must stay declared before m_tabs. Nothing is loaded yet, so the first counts
// are -1.
ScheduleSheetState::ScheduleSheetState(QObject *parent) : QObject(parent), m_tabs(buildTabs())
{
    // Saved watch progress: today's and the last days' rows move on.
    connect(&WatchHistoryRepository::getInstance(), &WatchHistoryRepository::changed, this, [this] {
        load(today, true);
        load(previous, true);
    });
}

void ScheduleSheetState::start()
{
    load(upcoming, false);
    load(today, false);
    load(previous, false);
}

// Nearest day first in both directions: for 9 March, upcoming gives 10 to 16 March and previous
// gives 8 back to 2 March. The parameter today hides the enumerator of that name, hence
// Tab::today.
QList<QDate> ScheduleSheetState::daysOf(Tab tab, const QDate &today)
{
    if (tab == Tab::today) return {today};
    QList<QDate> days;
    for (int i = 1; i <= 7; ++i) days.append(today.addDays(tab == upcoming ? i : -i));
    return days;
}

QList<ScheduleSheetState::Group> ScheduleSheetState::groupsOf(Tab tab,
                                                              const QList<std::pair<QDate, QList<TimetableData>>> &days)
{
    QList<Group> groups;
    for (const auto &[day, classes] : days) {
        if (classes.isEmpty()) continue;
        QList<TimetableData> ordered = classes;
        // The reversal relies on the order in which the service lists the day, not on start times.
        // The other tabs sort by start, and the stable sort keeps classes with equal starts in the
        // service's order.
        if (tab == Tab::today) std::reverse(ordered.begin(), ordered.end());
        else
            std::stable_sort(ordered.begin(), ordered.end(), [tab](const TimetableData &a, const TimetableData &b) {
                return tab == upcoming ? sortTimeOf(a) < sortTimeOf(b) : sortTimeOf(b) < sortTimeOf(a);
            });
        groups.append({day, ordered});
    }
    return groups;
}

QString ScheduleSheetState::dayLabel(const QDate &day, const QDate &today)
{
    const qint64 d = today.daysTo(day);
    if (d == 1) return QStringLiteral("Tomorrow");
    if (d == -1) return QStringLiteral("Yesterday");
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(day, QStringLiteral("ddd, d MMM"));
}

// On the today tab, status, playback and saved progress are asked before the start time. Otherwise
// the start decides: a preparing class set for 10:00 gives false at 9:59 and true from 10:00 on.
// Without a start it stays false.
bool ScheduleSheetState::showsProgress(Tab tab, const TimetableData &c, const QDateTime &now)
{
    if (tab == previous) return true;
    if (tab == upcoming) return false;
    if (c.streamStatus == RoomStatus::live || c.streamStatus == RoomStatus::ended) return true;
    if (!c.streamStatus && c.hasPlayback) return true;
    if (c.watchProgress().value_or(0) > 0) return true;
    const auto start = TimetableClassOpener::startOf(c);
    return start && *start <= now;
}

QVariantList ScheduleSheetState::buildTabs() const
{
    QVariantList out;
    const QString labels[] = {QStringLiteral("Upcoming"), QStringLiteral("Today"), QStringLiteral("Previous")};
    for (int tab = upcoming; tab <= previous; ++tab) {
        // -1 tells a tab still loading or failed from one loaded without classes, which counts 0.
        // Two days with 3 and 1 classes give 4.
        int count = -1;
        if (m_loaded.contains(tab) && !m_failed.contains(tab)) {
            count = 0;
            for (const Group &group : m_loaded.value(tab)) count += int(group.classes.size());
        }
        out.append(QVariantMap{{QStringLiteral("label"), labels[tab]}, {QStringLiteral("count"), count}});
    }
    return out;
}

QString ScheduleSheetState::body() const
{
    if (m_failed.contains(m_current)) return QStringLiteral("failed");
    if (!m_loaded.contains(m_current)) return QStringLiteral("loading");
    return m_loaded.value(m_current).isEmpty() ? QStringLiteral("empty") : QStringLiteral("list");
}

QString ScheduleSheetState::emptyText() const
{
    switch (m_current) {
    case upcoming: return QStringLiteral("Nothing scheduled in the next 7 days.");
    case previous: return QStringLiteral("No classes in the last 7 days.");
    default: return QStringLiteral("No classes today.");
    }
}

QVariantList ScheduleSheetState::buildRows()
{
    QVariantList out;
    if (body() != QLatin1String("list")) return out;
    const Tab tab = Tab(m_current);
    const QDate today = QDate::currentDate();
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QList<Group> groups = m_loaded.value(m_current);
    for (qsizetype g = 0; g < groups.size(); ++g) {
        const Group &group = groups.at(g);
        if (tab != Tab::today) {
            const qsizetype n = group.classes.size();
            out.append(QVariantMap{{QStringLiteral("kind"), QStringLiteral("heading")},
                                   {QStringLiteral("label"), dayLabel(group.day, today)},
                                   {QStringLiteral("count"), QString::number(n) + (n == 1 ? QStringLiteral(" class") : QStringLiteral(" classes"))}});
        }
        for (qsizetype i = 0; i < group.classes.size(); ++i) {
            const TimetableData &c = group.classes.at(i);
            // Tab, group and place in the group: 0-1-2 is the third class of the second group in
            // upcoming. Building the same key again replaces the stored class.
            const QString key = QStringLiteral("%1-%2-%3").arg(m_current).arg(g).arg(i);
            m_byKey.insert(key, c);
            const auto start = TimetableClassOpener::startOf(c);
            QStringList under;
            for (const QString &part : {c.courseTitle.value_or(QString()).trimmed(), c.teacherName.value_or(QString()).trimmed()})
                if (!part.isEmpty()) under << part;
            const QString title = c.title.value_or(QString()).trimmed();
            const QString state = isLive(c) ? QStringLiteral("live")
                : hasRecording(c)           ? QStringLiteral("recording")
                : c.streamStatus == RoomStatus::processing ? QStringLiteral("processing")
                                                           : QStringLiteral("notStarted");
            out.append(QVariantMap{
                {QStringLiteral("kind"), QStringLiteral("class")},
                {QStringLiteral("key"), key},
                {QStringLiteral("id"), c.classId.value_or(QString())},
                {QStringLiteral("time"), start ? english.toString(*start, QStringLiteral("h:mm AP")) : QStringLiteral("\u2014")},
                {QStringLiteral("title"), title.isEmpty() ? QStringLiteral("Class") : title},
                {QStringLiteral("subtitle"), under.join(QStringLiteral(" \u00B7 "))},
                {QStringLiteral("showProgress"), showsProgress(tab, c, now)},
                {QStringLiteral("progress"), c.watchProgress().value_or(-1)},
                {QStringLiteral("state"), state},
                {QStringLiteral("pill"), TimetableClassOpener::resumes(c) ? QStringLiteral("Resume") : QStringLiteral("Watch")},
                {QStringLiteral("divider"), i > 0}});
        }
    }
    return out;
}

// m_current must change before announce, which builds the rows for it. A tab whose read is still
// under way is read again, and the older answer is then dropped. A failed tab is not read again
// here.
void ScheduleSheetState::select(int tab)
{
    if (tab == m_current || tab < upcoming || tab > previous) return;
    m_current = tab;
    announce();
    if (!m_loaded.contains(tab) && !m_failed.contains(tab)) load(Tab(tab), false);
}

// The tab is noted before the signal goes out, so Refresh reloads the tab of the tap even if
// another was chosen since. An unknown key does nothing.
void ScheduleSheetState::open(const QString &key)
{
    const auto found = m_byKey.constFind(key);
    if (found == m_byKey.constEnd()) return;
    m_tappedTab = Tab(m_current);
    if (TimetableClassOpener::open(*found) == TimetableClassOpener::Action::refreshDialog)
        emit refreshAsked(TimetableClassOpener::dialogText(*found, QDateTime::currentDateTime()));
}

void ScheduleSheetState::load(Tab tab, bool quiet)
{
    // A quiet call on a tab without classes counts as visible. It may overtake the tab's first
    // read, whose answer is then dropped, so this one has to show a failure in its place.
    const bool visible = !quiet || !m_loaded.contains(tab);
    if (visible) {
        m_loaded.remove(tab);
        m_failed.remove(tab);
        announce();
    }
    // If read 1 is waiting when read 2 starts, m_reads holds 2, and answer 1 no longer matches,
    // whichever arrives first.
    const quint64 read = ++m_reads[tab];
    // The values are passed as parameters because a coroutine copies those into its frame.
    // Captures would live in the lambda object, which is gone once load returns, while the
    // coroutine may still be waiting.
    auto run = [](ScheduleSheetState *self, Tab tab, bool visible, quint64 read) -> QCoro::Task<> {
        const auto loaded = co_await settle(self, ProfileViewModel::getInstance().getClassesOn(daysOf(tab, QDate::currentDate())));
        // ownerGone has to be tested first: when it is true, self must not be touched.
        if (loaded.ownerGone || self->m_reads.value(tab) != read) co_return;
        if (loaded.failure) {
            // A quiet reload's failure, and a closed page's, show nothing.
            if (!visible || failures::isPageLeft(loaded.failure)) co_return;
            LoggingManager::logError(QStringLiteral("ScheduleSheet._load(%1) failed").arg(QLatin1String(tabName(tab))),
                                     loaded.failure);
            self->m_failed.insert(tab);
        } else {
            self->m_failed.remove(tab);
            self->m_loaded.insert(tab, groupsOf(tab, *loaded.value));
        }
        self->announce();
    };
    run(this, tab, visible, read);
}

// buildRows has to run even when the rows come out equal, since it also renews the classes in
// m_byKey; a changed link, for one, appears in no row. m_announcedRows is set before rowsChanged,
// so handlers of that signal read the new rows.
void ScheduleSheetState::announce()
{
    m_tabs = buildTabs();
    emit changed();
    QVariantList now = buildRows();
    if (now == m_announcedRows) return;
    m_announcedRows = std::move(now);
    emit rowsChanged();
}

#include "moc_schedule_sheet_state.cpp"
