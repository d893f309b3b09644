/*
 * Runs the schedule of one plan in one of two modes, chosen by the plan's type. An ordinary plan
 * is cut into days of 24 hours, of which m_days holds one window; loadDay() fills a day and
 * dayChanged() tells the views. A daily mock series uses three paged models instead, one for each
 * period. start() picks the mode once and needs the plan from setItem() first. Row actions of both
 * modes meet in act(), which finds the row by its id and opens the video, PDF, test, solutions or
 * analysis.
 */
#include "screens/practice_batch/practice_batch_schedule_state.h"

#include "core/async/owned_task.h"
#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "persistence/user_data_helper.h"
#include "repository/practice_batch_repository.h"
#include "screens/practice_batch/practice_batch_rules.h"
#include "screens/test_analysis/test_analysis_navigation.h"
#include "screens/test_catalogue/zone/zone_gate.h"
#include "utils/logging/logging_manager.h"
#include "utils/navigation/test_layout_launch.h"
#include "utils/toast/toast_utils.h"

#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <limits>
#include <utility>

namespace {

// Serves two ends: the plan type that switches on daily mode, and the test type handed to the
// launch of a test in that mode.
const QString dailyMockType = QStringLiteral("daily-mock");
const QString categoryId = QStringLiteral("6");

// A missing user id goes to the repository as an empty string.
QString userId() { return MyDevice::userId().value_or(QString()); }

// The service's count of a period, as the tab can show it: never below
// none, and one too large for the screen stays the largest it can show.
int shownTotal(qint64 total) { return int(std::clamp<qint64>(total, 0, std::numeric_limits<int>::max())); }

} // namespace

DailyMockPeriodModel::DailyMockPeriodModel(PracticeBatchScheduleState *owner, QString tab, QString emptyText)
    : PagedListModel(owner), m_owner(owner), m_tab(std::move(tab)), m_emptyText(std::move(emptyText))
{
}

QHash<int, QByteArray> DailyMockPeriodModel::roleNames() const { return {{RowRole, "row"}}; }

// The task is held in a named variable, so it lives in the coroutine's frame while the page is
// awaited. A missing plan is asked for with an empty id.
QCoro::Task<DailyMockPeriodModel::Page> DailyMockPeriodModel::fetchPage(int pageNumber)
{
    const QString id = m_owner->batch() ? m_owner->batch()->practiceBatchId : QString();
    auto fetching = PracticeBatchRepository::getInstance().getDailyMockScheduleTab(
        id, pageNumber, m_tab, QDateTime::currentDateTime(), userId(), m_owner->m_canceler.cancelToken());
    const DailyMockSchedulePage page = co_await fetching;
    const int total = shownTotal(page.total);
    // The count is not set here but in a callback that travels with the page, so fetching alone
    // changes nothing on screen. The callback also sets m_pageLoaded, which lets periods() tell
    // "not known yet" from a count of 0.
    co_return Page{page.items, page.hasMore, [this, total] {
                       m_total = total;
                       m_pageLoaded = true;
                       emit totalChanged();
                   }};
}

// The row comes without its place, so the place is looked up by id for the number: the third row
// is found at 2 and reads "03". The search walks the list from the start for each row asked for,
// and rows sharing an id would share the first one's number.
QVariant DailyMockPeriodModel::dataOf(const PracticeBatchScheduleListItem &row, int role) const
{
    if (role != RowRole) return {};
    int position = 0;
    while (position < rows().size() && rows().at(position).id != row.id) ++position;
    return practice_batch_rules::rowView(row, position, true, QDateTime::currentDateTime());
}

PracticeBatchScheduleState::PracticeBatchScheduleState(QObject *parent) : QObject(parent)
{
    m_periods[upcoming] = std::make_unique<DailyMockPeriodModel>(this, QStringLiteral("upcoming"), QStringLiteral("No upcoming tests"));
    m_periods[today] = std::make_unique<DailyMockPeriodModel>(this, QStringLiteral("today"), QStringLiteral("No test today"));
    m_periods[previous] = std::make_unique<DailyMockPeriodModel>(this, QStringLiteral("previous"), QStringLiteral("No previous tests"));
    // A period's tab shows its count and its rows, so a new total, a changed number of rows and
    // changed row data all lead to the one signal.
    for (const auto &model : m_periods) {
        connect(model.get(), &DailyMockPeriodModel::totalChanged, this, &PracticeBatchScheduleState::periodChanged);
        connect(model.get(), &PagedListModelBase::countChanged, this, &PracticeBatchScheduleState::periodChanged);
        connect(model.get(), &QAbstractItemModel::dataChanged, this, &PracticeBatchScheduleState::periodChanged);
    }
}

PracticeBatchScheduleState::~PracticeBatchScheduleState() { dispose(); }

// Keeps the value twice: as QML gave it, for reading back, and as the typed pointer the code works
// with. A value of another type leaves the pointer null, which the methods here take as no plan.
// Nothing is loaded here; start() does that.
void PracticeBatchScheduleState::setItem(const QVariant &value)
{
    m_itemValue = value;
    m_item = value.value<std::shared_ptr<const PracticeBatchListItem>>();
    emit itemChanged();
}

bool PracticeBatchScheduleState::dailyMode() const { return m_item && m_item->type == dailyMockType; }

// QML calls this after the initial property values are set, so the plan is normally there when
// start() looks for it.
void PracticeBatchScheduleState::componentComplete()
{
    placeIn(this);
    start();
}

// Without a plan it returns before m_started is set, so a later call can still start; once
// started, further calls do nothing.
void PracticeBatchScheduleState::start()
{
    if (m_started || !m_item) return;
    m_started = true;
    if (dailyMode()) {
        startPeriods();
        return;
    }
    const QDateTime now = QDateTime::currentDateTime();
    m_dayCount = practice_batch_rules::dayCount(m_item->startDate, m_item->endDate);
    const QDate selected = practice_batch_rules::selectedDay(m_item->startDate, m_item->endDate, now);
    // The selected day's place in the plan, looked for near its count of
    // dates from the start (a change of clocks moves a day's date by one).
    // Where two days fall on one date, the later one is it.
    const qint64 approx = m_item->startDate.toLocalTime().date().daysTo(selected);
    // A plan starting 1 March 10:00, seen on 5 March 08:00, has approx 4. Index 5 falls on 6
    // March, index 4 on 5 March, so 4 is taken. If none of the three candidates inside the plan
    // matches, it stays -1 and no day is opened or loaded.
    int selectedDay = -1;
    for (qint64 i = std::min<qint64>(approx + 1, m_dayCount - 1); i >= std::max<qint64>(0, approx - 1); --i)
        if (dayDate(i).toLocalTime().date() == selected) {
            selectedDay = int(i);
            break;
        }
    // A plan longer than a window opens on the window that begins with the
    // selected day, unless the first one holds it.
    showDaysFrom(selectedDay < dayWindow ? 0 : selectedDay);
    // Set after showDaysFrom(), which clears m_selected and may move the window. With a window of
    // 10 and a plan of 25 days, selected day 20 asks for a window from 20, gets one from 15, and
    // so has index 5.
    m_selected = selectedDay < 0 ? -1 : selectedDay - m_firstDay;
    if (m_selected >= 0) m_days[m_selected].open = true;
    dayChanged(-1);
    // The first day is at the top already; another is brought up once its
    // rows are in, so that the page is long enough to scroll it there.
    m_scrollPending = m_selected > 0;
    // Comes last: the call runs up to its first wait at once and announces a change of this single
    // row, so the model must have been reset for the new days and m_scrollPending set by then.
    if (m_selected >= 0) loadDay(m_selected, false);
}

// planDay is 64 bits wide, so the whole product is worked out in 64 bits. In 32 bits it would
// overflow from day 25 on, at 2,160,000,000 ms.
QDateTime PracticeBatchScheduleState::dayDate(qint64 planDay) const
{
    return m_item->startDate.addMSecs(planDay * 24 * 60 * 60 * 1000);
}

// Throws away the days held so far with their rows, so a window visited again loads anew. The
// first day is clamped so that the window stays full where the plan is long enough: 25 days, a
// window of 10 and a wish for 20 give days 15 to 24. It sends no signal; callers follow it with
// dayChanged(-1).
void PracticeBatchScheduleState::showDaysFrom(int first)
{
    m_firstDay = std::clamp(first, 0, std::max(0, m_dayCount - dayWindow));
    const int shown = std::min(dayWindow, m_dayCount - m_firstDay);
    m_days.clear();
    m_days.reserve(shown);
    for (int i = 0; i < shown; ++i) {
        // Widened before adding, so that neither this sum nor the label's plus one can overflow in
        // a plan of the largest length.
        const qint64 planDay = qint64(m_firstDay) + i;
        Day day;
        day.label = QStringLiteral("Day %1").arg(planDay + 1);
        day.date = dayDate(planDay);
        m_days << day;
    }
    m_selected = -1;
    m_scrollPending = false;
    m_openingQueued = false;
}

// Scrolls to the last day of the new window, the end next to the days just left. Near the plan's
// start the clamp makes the two windows overlap. No day is open afterwards; openDay() loads one
// when asked.
void PracticeBatchScheduleState::showEarlierDays()
{
    if (!hasEarlierDays()) return;
    showDaysFrom(m_firstDay - dayWindow);
    dayChanged(-1);
    emit scrollToDay(int(m_days.size()) - 1);
}

// The counterpart of showEarlierDays(): it lands on the window's first day. At the plan's end the
// clamp may repeat days of the window before.
void PracticeBatchScheduleState::showLaterDays()
{
    if (!hasLaterDays()) return;
    showDaysFrom(m_firstDay + dayWindow);
    dayChanged(-1);
    emit scrollToDay(0);
}

// Calls off the opening jump at either stage: still waiting for the rows, or already sent as
// scrollToDay. The exchange clears the flag as it reads it, so scrollDropped goes out once for a
// jump.
void PracticeBatchScheduleState::keepPlace()
{
    m_scrollPending = false;
    // The jump may have been asked for already and wait for the page to lay
    // the day out.
    if (std::exchange(m_openingQueued, false)) emit scrollDropped();
}

void PracticeBatchScheduleState::startPeriods()
{
    // Today's tests first; the other two periods once today's have answered.
    DailyMockPeriodModel *first = m_periods[today].get();
    // The handler needs its own connection to cut it, yet the handle exists only after connect()
    // returns. The shared pointer is captured first and filled afterwards.
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = connect(first, &PagedListModelBase::pageSettled, this, [this, once](int) {
        // Cut at the first answer, so that later pages or reloads of today do not start the other
        // two again.
        disconnect(*once);
        m_periods[upcoming]->reload();
        m_periods[previous]->reload();
    });
    // Started only after the handler is connected, so the first answer cannot be missed.
    first->reload();
}

QVariantList PracticeBatchScheduleState::days() const
{
    QVariantList out;
    for (int i = 0; i < m_days.size(); ++i) out << dayView(i);
    return out;
}

// Builds one day's map for the view, with one time for all rows so that they agree on what is
// open. Subject 0 is "All" and filters nothing.
QVariantMap PracticeBatchScheduleState::dayView(int index) const
{
    const QDateTime now = QDateTime::currentDateTime();
    const Day &day = m_days.at(index);
    QVariantList rows;
    int position = 0;
    const QString subject = day.subject > 0 && day.subject < day.subjects.size() ? day.subjects.at(day.subject) : QString();
    for (const PracticeBatchScheduleListItem &row : day.rows) {
        if (day.subject > 0 && row.subjectTag != subject) continue;
        // position rises only for rows that pass the filter, so a filtered list is numbered from
        // "01" without gaps.
        rows << practice_batch_rules::rowView(row, position++, false, now);
    }
    QVariantList subjects;
    for (int i = 0; i < day.subjects.size(); ++i)
        subjects << QVariantMap{{QStringLiteral("name"), day.subjects.at(i)}, {QStringLiteral("selected"), i == day.subject}};
    // Counts the whole day, whatever subject is chosen: with 5 rows of which 2 are Maths, the
    // Maths filter shows two rows and still says "5 tasks".
    const int tasks = int(day.rows.size());
    // loading, errorText and empty exclude one another: an old error is hidden while a new load
    // runs, and empty needs a load that ended without an error.
    return QVariantMap{
        {QStringLiteral("label"), day.label},
        {QStringLiteral("open"), day.open},
        {QStringLiteral("loading"), day.loading},
        {QStringLiteral("errorText"), day.loading ? QString() : day.errorText},
        {QStringLiteral("empty"), !day.loading && day.loaded && day.errorText.isEmpty() && rows.isEmpty()},
        {QStringLiteral("tasks"), tasks > 0 ? QStringLiteral("%1 %2").arg(tasks).arg(tasks == 1 ? QStringLiteral("task") : QStringLiteral("tasks"))
                                            : QString()},
        {QStringLiteral("subjects"), day.subjects.size() >= 2 ? subjects : QVariantList()},
        {QStringLiteral("rows"), rows},
    };
}

// The single way to announce a change of m_days: an index for one day, -1 when the whole list was
// replaced. The model speaks first, for its views, then the signal for readers of the days
// property.
void PracticeBatchScheduleState::dayChanged(int index)
{
    m_dayModel.changed(index);
    emit daysChanged();
}

// The list is flat, so a valid parent, meaning a row, has no children.
int PracticeBatchDaysModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_owner->dayList().size());
}

QVariant PracticeBatchDaysModel::data(const QModelIndex &index, int role) const
{
    if (role != DayRole || !checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    return m_owner->dayView(index.row());
}

// A reset makes views drop their rows and read all again, which a replaced window needs. For a
// single day dataChanged is enough, and views can keep their delegates and position.
void PracticeBatchDaysModel::changed(int index)
{
    if (index < 0) {
        beginResetModel();
        endResetModel();
        return;
    }
    emit dataChanged(this->index(index), this->index(index));
}

// Loads one day's rows; callers do not wait for it but hear of the end through daySettled. force
// asks again even when the day has rows, as after a closed page. A call that needs no load returns
// without any signal.
QCoro::Task<> PracticeBatchScheduleState::loadDay(int index, bool force)
{
    if (index < 0 || index >= m_days.size() || !m_item) co_return;
    // This reference is used only before the wait. showDaysFrom() may replace m_days meanwhile,
    // which is why the day is looked up again afterwards.
    Day &day = m_days[index];
    // A day that has its rows keeps them; one that failed or came back
    // empty asks again.
    if (!force && day.loaded && day.errorText.isEmpty() && !day.rows.isEmpty()) co_return;
    // The number comes from one counter for all days, so no two loads share it. An answer for a
    // day of an earlier window therefore does not match the new day that now sits at the same
    // index.
    day.generation = ++m_dayLoads;
    const quint64 generation = day.generation;
    const QDate date = day.date.toLocalTime().date();
    day.loading = true;
    dayChanged(index);
    LoggingManager::logDebug(QStringLiteral("selectedDate ") + date.toString(Qt::ISODate));
    const auto outcome = co_await settle(this, PracticeBatchRepository::getInstance().getPracticeBatchSchedule(
                                                   m_item->practiceBatchId, date, userId(), m_canceler.cancelToken()));
    // ownerGone has to be tested first: when it is set, this object's members no longer exist. The
    // new window may also be shorter than the old index.
    if (outcome.ownerGone || index >= m_days.size()) co_return;
    Day &settled = m_days[index];
    // A slower answer of an earlier load never overwrites the latest one.
    if (settled.generation != generation) {
        // The end of an outdated load is still reported, but loading and the rows are left to the
        // newer one.
        emit daySettled(index);
        co_return;
    }
    settled.loading = false;
    if (outcome.failure) {
        LoggingManager::logError(QStringLiteral("Could not load the schedule of ") + settled.label, outcome.failure);
        // Rows on screen stay through a failed reload; a day without rows
        // says why, with "Try again" (nothing when its page closed).
        if (settled.rows.isEmpty()) settled.errorText = PagedListModelBase::describeFailure(outcome.failure);
    } else {
        // The filter goes back to "All" because the subject list is new, and the old index could
        // now point to another subject or past the end.
        settled.errorText.clear();
        settled.loaded = true;
        settled.rows = *outcome.value;
        settled.subjects = practice_batch_rules::subjectsOf(settled.rows);
        settled.subject = 0;
    }
    // Rows are announced before the scroll is asked for, so the view knows the day's content when
    // it places it. The pending flag is cleared before the signal, so the jump is asked for once.
    dayChanged(index);
    emit daySettled(index);
    if (m_scrollPending && index == m_selected) {
        m_scrollPending = false;
        m_openingQueued = true;
        emit scrollToDay(index);
    }
}

// Keeps at most one day open, and announces only the days whose state really changes. loadDay() is
// called even for a day that is already open, which gives a failed or empty one another try.
void PracticeBatchScheduleState::openDay(int index)
{
    if (index < 0 || index >= m_days.size()) return;
    m_selected = index;
    for (int i = 0; i < m_days.size(); ++i) {
        if (m_days[i].open == (i == index)) continue;
        m_days[i].open = i == index;
        dayChanged(i);
    }
    loadDay(index, false);
}

// m_selected stays on the closed day, so reloadAfterPageClosed() still refreshes it.
void PracticeBatchScheduleState::closeDay(int index)
{
    if (index < 0 || index >= m_days.size() || !m_days[index].open) return;
    m_days[index].open = false;
    dayChanged(index);
}

void PracticeBatchScheduleState::retryDay(int index) { loadDay(index, true); }

// Filters rows that are already here, so no request is made; dayView() applies the choice when it
// is next read.
void PracticeBatchScheduleState::selectSubject(int dayIndex, int subjectIndex)
{
    if (dayIndex < 0 || dayIndex >= m_days.size()) return;
    Day &day = m_days[dayIndex];
    if (subjectIndex < 0 || subjectIndex >= day.subjects.size() || day.subject == subjectIndex) return;
    day.subject = subjectIndex;
    dayChanged(dayIndex);
}

// The labels, m_periods and m_period share one order, upcoming, today, previous, and must change
// together. The count is an empty value until a first page has come, so the view need not show 0
// for something unknown.
QVariantList PracticeBatchScheduleState::periods() const
{
    static const QStringList labels{QStringLiteral("Upcoming"), QStringLiteral("Today"), QStringLiteral("Previous")};
    QVariantList out;
    for (int i = 0; i < 3; ++i) {
        const DailyMockPeriodModel *model = m_periods.at(i).get();
        out << QVariantMap{{QStringLiteral("label"), labels.at(i)},
                           {QStringLiteral("count"), model->pageLoaded() ? QVariant(model->total()) : QVariant()},
                           {QStringLiteral("selected"), i == m_period}};
    }
    return out;
}

void PracticeBatchScheduleState::selectPeriod(int period)
{
    if (period < upcoming || period > previous) return;
    if (period != m_period) {
        m_period = period;
        emit periodChanged();
    }
    // Outside the test for a changed period on purpose: choosing the same tab again retries a
    // first page that failed. A period that has loaded, or is loading, is left alone.
    DailyMockPeriodModel *model = m_periods.at(period).get();
    if (!model->pageLoaded() && !model->loading()) model->reload();
}

// After a failed next page the retry has to come first; otherwise canFetchMore() decides whether
// there is anything left to ask for.
void PracticeBatchScheduleState::loadMore()
{
    DailyMockPeriodModel *model = periodModel();
    if (model->loadMoreFailed()) model->retryLoadMore();
    else if (model->canFetchMore(QModelIndex())) model->fetchMore(QModelIndex());
}

int PracticeBatchScheduleState::rowColumns(double width) const { return practice_batch_rules::rowColumns(width); }

QVariantList PracticeBatchScheduleState::periodRows() const
{
    QVariantList out;
    const DailyMockPeriodModel *model = periodModel();
    const QDateTime now = QDateTime::currentDateTime();
    for (int i = 0; i < model->rows().size(); ++i) out << practice_batch_rules::rowView(model->rows().at(i), i, true, now);
    return out;
}

// What was done on the closed page may have changed a row, so the load is forced for a day that
// has rows. In daily mode all three periods refresh, as the row may sit in any of them.
void PracticeBatchScheduleState::reloadAfterPageClosed()
{
    if (dailyMode()) {
        for (const auto &model : m_periods) model->refreshShownPages();
        return;
    }
    if (m_selected >= 0) loadDay(m_selected, true);
}

// Searches both modes' stores, of which only the one in use is filled. It returns a copy, so a
// reload that replaces the lists cannot pull the row away from act().
std::optional<PracticeBatchScheduleListItem> PracticeBatchScheduleState::rowById(const QString &id) const
{
    for (const Day &day : m_days)
        for (const PracticeBatchScheduleListItem &row : day.rows)
            if (row.id == id) return row;
    for (const auto &model : m_periods)
        for (const PracticeBatchScheduleListItem &row : model->rows())
            if (row.id == id) return row;
    return std::nullopt;
}

// Runs the action a row's button names; the names are the keys that rowView() hands out. An
// unknown row, a missing plan or another name does nothing.
void PracticeBatchScheduleState::act(const QString &rowId, const QString &action)
{
    const std::optional<PracticeBatchScheduleListItem> row = rowById(rowId);
    if (!row || !m_item) return;
    const BatchItemMetadata &m = row->metadata;
    const QString planId = m_item->practiceBatchId;
    if (action == QLatin1String("watch")) {
        if (!m.url || m.url->isEmpty()) {
            ToastUtils::showToast(QStringLiteral("Video not available"));
            return;
        }
        appRouter().push(VideoPlayerRoute({.className = row->title,
                                           .classId = row->id,
                                           .videoUrl = *m.url,
                                           .isLive = false,
                                           .practiceBatchId = planId,
                                           .practiceBatchClassId = row->id}));
    } else if (action == QLatin1String("pdf")) {
        // Copied on its own so that the callback below holds only two strings and depends on
        // neither the row nor this object.
        const QString pdfId = m.pdfId;
        m_pdfOpener.open(this,
                         [planId, pdfId] { return PracticeBatchRepository::getInstance().getPdfAccessUrl(planId, pdfId); },
                         {.allowDownload = m.allowDownload,
                          .source = PdfAccessSource{PdfAccessKind::batchPdf, planId, pdfId},
                          .title = row->title,
                          .courseLabel = m_item->practiceBatchName,
                          .uploadedAt = std::nullopt});
    } else if (action == QLatin1String("start")) {
        startTest(m);
    } else if (action == QLatin1String("retry")) {
        // Remembered before the launch; openAnalysis() keeps its series id in the same member.
        if (m.seriesId) m_currentSeriesId = *m.seriesId;
        startTest(m);
    } else if (action == QLatin1String("solutions")) {
        // The date is checked before anything is opened: a live test whose results are not out yet
        // gets the toast instead. Analysis follows the same rule with its own word.
        if (const auto notOut = practice_batch_rules::resultsNotOut(m, QStringLiteral("Solution"), QDateTime::currentDateTime())) {
            ToastUtils::showToast(*notOut);
            return;
        }
        if (!m.seriesId) return;
        SolutionLaunch launch;
        launch.context = this;
        launch.pattern = m.pattern;
        launch.testId = *m.seriesId;
        launch.categoryId = categoryId;
        launch.packageId = m.packageId;
        TestLayoutLaunch::showSolutionInterfaceSelectionDialog(launch);
    } else if (action == QLatin1String("analysis")) {
        if (const auto notOut = practice_batch_rules::resultsNotOut(m, QStringLiteral("Analysis"), QDateTime::currentDateTime())) {
            ToastUtils::showToast(*notOut);
            return;
        }
        openAnalysis(m);
    }
}

// Needs a non-empty series id and a plan, else nothing happens. ZoneGate takes the launch as a
// callback, so the dialog opens only if and when the gate runs it.
void PracticeBatchScheduleState::startTest(const BatchItemMetadata &metadata)
{
    if (!metadata.seriesId || metadata.seriesId->isEmpty() || !m_item) return;
    const QPointer<PracticeBatchScheduleState> self(this);
    const QString planId = m_item->practiceBatchId;
    // The argument refers to the row copy inside act(), which ends when that call returns, so the
    // callback carries its own copy.
    const BatchItemMetadata m = metadata;
    ZoneGate::start(this, planId, ZoneScope::studyPlan, [self, planId, m] {
        // The callback may run after this object is gone, which empties the QPointer, or after the
        // student has left the tab; in both cases no dialog appears.
        if (!self || !self->tabOnScreen()) return;
        TestLaunch launch;
        launch.context = self.data();
        launch.pattern = m.pattern;
        launch.testId = *m.seriesId;
        launch.categoryId = categoryId;
        launch.packageId = m.packageId;
        launch.batchId = planId;
        launch.isPause = m.isPause;
        launch.testType = self->dailyMode() ? dailyMockType : QStringLiteral("practice-batch");
        TestLayoutLaunch::showTestInterfaceSelectionDialog(launch);
    });
}

// Without a package the id "0" is passed on. The plan goes along as the parent for feedback, so
// the analysis keeps its link to this plan.
void PracticeBatchScheduleState::openAnalysis(const BatchItemMetadata &metadata)
{
    if (!metadata.seriesId || metadata.seriesId->isEmpty() || !m_item) return;
    m_currentSeriesId = *metadata.seriesId;
    TestAnalysisNavigation::open(m_currentSeriesId, metadata.packageId.value_or(QStringLiteral("0")), std::nullopt, false,
                                 metadata.pattern, {}, FeedbackParent{FeedbackKind::practiceBatch, m_item->practiceBatchId});
}

#include "moc_practice_batch_schedule_state.cpp"
