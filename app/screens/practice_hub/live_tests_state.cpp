/*
 * Runs the live tests page: it loads three lists (live, upcoming, attempted), and works out tabs,
 * exam filter, search and cards from them on demand. Almost nothing derived is stored, so an
 * action changes a member and emits changed, and the getters compute afresh from the lists and the
 * current time. A tick each minute does the same for the countdowns and reloads when a test passes
 * its start or end. The actions look a test up by id, check the time rules and then hand over to
 * the launch dialogs or the analysis page.
 */
#include "screens/practice_hub/live_tests_state.h"

#include "core/async/owned_task.h"
#include "screens/practice_hub/attempted_tests_model.h"
#include "screens/test_catalogue/zone/zone_gate.h"
#include "utils/custom_widgets/zolvani/zv_kit.h"
#include "utils/format/date_time_extensions.h"
#include "utils/navigation/test_layout_launch.h"
#include "utils/time/clock.h"
#include "utils/toast/toast_utils.h"
#include "utils/widgets/my_widget.h"
#include "view_model/test_series_view_model.h"

#include <QPointer>
#include <algorithm>

namespace live_tests {
// Gives out a reference to the pointer so that setClockForTest can replace it; null means the
// system clock.
Clock *&clock()
{
    static Clock *c = nullptr;
    return c;
}
Clock &pageClock() { return clock() ? *clock() : Clock::system(); }
// Times that are compared or shown pass through here first, so days and hours are read in one zone
// whatever the device is set to.
QDateTime ist(const QDateTime &value) { return DateTimeExtensions::asIst(value); }
constexpr qint64 minuteMs = 60 * 1000;
constexpr qint64 urgentMs = 3 * 60 * minuteMs;
const QString when = QStringLiteral("d MMM, h:mm a");
} // namespace live_tests

void LiveTestsState::setClockForTest(Clock *clock) { live_tests::clock() = clock; }

LiveTestsState::LiveTestsState(QObject *parent) : QObject(parent) {}

LiveTestsState::~LiveTestsState() { dispose(); }

QDateTime LiveTestsState::now() const { return live_tests::ist(live_tests::pageClock().now().toUTC()); }

void LiveTestsState::componentComplete()
{
    placeIn(this);
    loadTests();
    scheduleTick();
}

void LiveTestsState::onTabShown(bool afterPageClosed)
{
    // A test, an analysis or solutions opened from here closed.
    if (afterPageClosed) loadTests();
}

// Each run books only the next one, after its own tick is done, so the chain goes on by calling
// itself. A second call from elsewhere would start a second chain.
void LiveTestsState::scheduleTick()
{
    live_tests::pageClock().callLater(live_tests::minuteMs, this, [this] {
        onTick();
        scheduleTick();
    });
}

void LiveTestsState::onTick()
{
    // Emitted even when no data changed: countdowns, badges and the split between live and
    // upcoming depend on the time, and the getters have to be read again.
    emit changed();
    if (!m_data) return;
    const QDateTime at = now();
    // The set only grows when an id is new, so comparing sizes tells whether this tick saw a fresh
    // passage. One id stands for both start and end: a test seen starting here does not cause
    // another reload when it ends.
    const qsizetype before = m_seenPassages.size();
    for (const LiveTestSeriesItem &t : m_data->upcoming)
        if (hasStarted(t, at)) m_seenPassages.insert(t.id);
    // Tests already attempted are passed over, as their end changes nothing the student could
    // still do.
    for (const LiveTestSeriesItem &t : m_data->live)
        if (!t.isAttempted && hasEnded(t, at)) m_seenPassages.insert(t.id);
    // Each test's passage reloads once in the life of the page.
    if (m_seenPassages.size() > before) loadTests();
}

QCoro::Task<> LiveTestsState::loadTests()
{
    const auto outcome = co_await settle(this, TestSeriesViewModel::getInstance().getLiveTest(m_canceler.cancelToken()));
    // The page may be destroyed while the request runs; past this point members are touched, so
    // the check has to come first.
    if (outcome.ownerGone) co_return;
    // Success takes both a call that went through and an answer that holds data; a call that
    // returned nothing goes down the failure path.
    if (outcome.succeeded() && *outcome.value) {
        m_data = **outcome.value;
        m_failed = false;
        m_failure = nullptr;
        emit changed();
        co_return;
    }
    // The error takes over the page only when there is nothing to show. With older data at hand
    // the lists stay and a snack bar tells of the failure.
    if (!m_data) {
        m_failed = true;
        m_failure = outcome.failure;
        emit changed();
        co_return;
    }
    MyWidget::showErrorSnackBar(this, ZvLoadError::messageFor(outcome.failure));
}

void LiveTestsState::retry()
{
    // Clearing the flag before the request takes the error off the screen while the new answer is
    // awaited.
    m_failed = false;
    emit changed();
    loadTests();
}

QString LiveTestsState::errorText() const { return ZvLoadError::messageFor(m_failure); }

// --- Time rules ------------------------------------------------------------------------

bool LiveTestsState::hasStarted(const LiveTestSeriesItem &test, const QDateTime &now)
{
    return live_tests::ist(test.liveFrom) <= now;
}

bool LiveTestsState::hasEnded(const LiveTestSeriesItem &test, const QDateTime &now)
{
    // The exact end moment already counts as ended, just as the exact start moment counts as
    // started.
    return now.msecsTo(live_tests::ist(test.liveTo)) <= 0;
}

bool LiveTestsState::isUrgent(const LiveTestSeriesItem &test, const QDateTime &now)
{
    const qint64 left = now.msecsTo(live_tests::ist(test.liveTo));
    // Three hours left to the millisecond is urgent, one millisecond more is not, and an ended
    // test never is.
    return left > 0 && left <= live_tests::urgentMs;
}

bool LiveTestsState::resultsOpen(const LiveTestSeriesItem &test, const QDateTime &now)
{
    // No date means the results are open. So whenever this is false the date exists, which
    // openAnalysis and openSolutions rely on when they read it.
    return !test.analysisDate || live_tests::ist(*test.analysisDate) <= now;
}

// Shortens a duration, with less detail the longer it is, always rounding down. 95 minutes give
// "1h 35m", 11 hours 20 minutes give "11h", 25 hours give "1 day 1h" and 24 and a half hours give
// "1 day".
QString LiveTestsState::span(qint64 ms)
{
    const qint64 minutes = ms / live_tests::minuteMs;
    const qint64 days = minutes / (24 * 60);
    const qint64 hoursInDay = (minutes / 60) % 24;
    const qint64 totalHours = minutes / 60;
    const qint64 minutesInHour = minutes % 60;
    if (days >= 1) {
        QString text = QString::number(days) + (days == 1 ? QStringLiteral(" day") : QStringLiteral(" days"));
        if (hoursInDay >= 1) text += QStringLiteral(" %1h").arg(hoursInDay);
        return text;
    }
    if (totalHours >= 10) return QStringLiteral("%1h").arg(totalHours);
    // Anything under a minute still reads "1m", so a countdown that is running does not show zero.
    if (totalHours < 1) return QStringLiteral("%1m").arg(std::max<qint64>(1, minutesInHour));
    return minutesInHour >= 1 ? QStringLiteral("%1h %2m").arg(totalHours).arg(minutesInHour) : QStringLiteral("%1h").arg(totalHours);
}

QString LiveTestsState::windowText(const LiveTestSeriesItem &test)
{
    const QDateTime from = live_tests::ist(test.liveFrom), to = live_tests::ist(test.liveTo);
    const auto fmt = [](const QDateTime &v, const char *pattern) { return DateTimeExtensions::format(v, QString::fromLatin1(pattern)); };
    QString text;
    // A window within one day shows the date once and both times. Over several days the times are
    // dropped, and the start carries its year only if it differs: "28 FEB–3 MAR 2025", but "30 DEC
    // 2024–2 JAN 2025".
    if (from.date() == to.date())
        text = fmt(from, "d MMM yyyy") + QStringLiteral(" · ") + fmt(from, "h:mm a") + QStringLiteral(" – ") + fmt(to, "h:mm a");
    else
        text = fmt(from, from.date().year() == to.date().year() ? "d MMM" : "d MMM yyyy") + QStringLiteral("–")
               + fmt(to, "d MMM yyyy");
    return text.toUpper();
}

QString LiveTestsState::facts(const LiveTestSeriesItem &test)
{
    return QStringLiteral("%1 %2 · %3 Marks · %4 Mins")
        .arg(test.questionCount)
        .arg(test.questionCount == 1 ? QStringLiteral("Q") : QStringLiteral("Qs"))
        .arg(test.marks)
        .arg(test.minutes);
}

// --- Tabs, exams and search ------------------------------------------------------------

QList<LiveTestSeriesItem> LiveTestsState::allTests() const
{
    if (!m_data) return {};
    // Live tests come first, so testById returns the live entry should an id stand in more than
    // one list.
    return m_data->live + m_data->upcoming + m_data->attempted;
}

QList<LiveTestExam> LiveTestsState::exams() const
{
    QList<LiveTestExam> list;
    QSet<QString> seen;
    for (const LiveTestSeriesItem &t : allTests()) {
        // An exam without a name is skipped before it is marked as seen, so a later test that
        // names the same exam can still bring it in.
        if (!t.exam || !t.exam->name || seen.contains(t.exam->id)) continue;
        seen.insert(t.exam->id);
        list << *t.exam;
    }
    std::stable_sort(list.begin(), list.end(), [](const LiveTestExam &a, const LiveTestExam &b) {
        // An exam without a priority counts as 1073741824 and goes behind those with ordinary
        // ones; the stable sort keeps equals in the order they first appeared.
        return a.priority.value_or(1 << 30) < b.priority.value_or(1 << 30);
    });
    return list;
}

// Checks the chosen exam against the current lists. If a reload leaves it without tests the filter
// is lifted instead of showing empty tabs, but m_examKey is kept, so the choice applies again once
// the exam is back.
std::optional<QString> LiveTestsState::activeExamId() const
{
    if (!m_examKey) return std::nullopt;
    const QList<LiveTestSeriesItem> all = allTests();
    if (*m_examKey == otherExamsKey) {
        const bool some = std::any_of(all.cbegin(), all.cend(), [](const LiveTestSeriesItem &t) { return !t.exam; });
        return some ? m_examKey : std::nullopt;
    }
    for (const LiveTestExam &e : exams())
        if (e.id == *m_examKey) return m_examKey;
    return std::nullopt;
}

QVariantList LiveTestsState::examItems() const
{
    QVariantList items;
    const QList<LiveTestExam> list = exams();
    // Without a single named exam there is nothing to choose between, so the entry for other exams
    // is not offered alone.
    if (list.isEmpty()) return items;
    for (const LiveTestExam &e : list)
        items << QVariantMap{{QStringLiteral("key"), e.id},
                             {QStringLiteral("label"), e.name.value_or(QString())},
                             {QStringLiteral("logoUrl"), e.image.value_or(QString())}};
    const QList<LiveTestSeriesItem> all = allTests();
    if (std::any_of(all.cbegin(), all.cend(), [](const LiveTestSeriesItem &t) { return !t.exam; }))
        items << QVariantMap{{QStringLiteral("key"), otherExamsKey}, {QStringLiteral("label"), QStringLiteral("Other exams")},
                             {QStringLiteral("logoUrl"), QString()}};
    return items;
}

QList<LiveTestSeriesItem> LiveTestsState::ofExam(const QList<LiveTestSeriesItem> &tests) const
{
    const std::optional<QString> active = activeExamId();
    if (!active) return tests;
    QList<LiveTestSeriesItem> kept;
    for (const LiveTestSeriesItem &t : tests) {
        // The key for other exams matches tests that carry no exam at all; any other key has to
        // equal the exam's id.
        if (*active == otherExamsKey ? !t.exam : (t.exam && t.exam->id == *active)) kept << t;
    }
    return kept;
}

// Sorts upcoming tests by the clock and not by the list they arrived in: one whose start has
// passed moves to the live tab at once, before the reload brings fresh lists. The exam filter
// comes last, so it holds for every tab.
QList<LiveTestSeriesItem> LiveTestsState::testsOf(int tab) const
{
    if (!m_data) return {};
    const QDateTime at = now();
    QList<LiveTestSeriesItem> list;
    if (tab == live) {
        list = m_data->live;
        for (const LiveTestSeriesItem &t : m_data->upcoming)
            if (hasStarted(t, at)) list << t;
    } else if (tab == upcoming) {
        for (const LiveTestSeriesItem &t : m_data->upcoming)
            if (!hasStarted(t, at)) list << t;
    } else {
        list = m_data->attempted;
    }
    return ofExam(list);
}

QStringList LiveTestsState::tabLabels() const
{
    QStringList labels;
    // The order has to match the tab values, because the position is passed to testsOf as the tab.
    // The counts follow the exam filter but not the search.
    const QStringList names{QStringLiteral("Live"), QStringLiteral("Upcoming"), QStringLiteral("Attempted")};
    for (int i = 0; i < names.size(); ++i)
        labels << (m_data ? QStringLiteral("%1 (%2)").arg(names.at(i)).arg(testsOf(i).size()) : names.at(i));
    return labels;
}

void LiveTestsState::selectTab(int tab)
{
    if (tab < live || tab > attempted || tab == m_tab) return;
    m_tab = tab;
    emit changed();
}

void LiveTestsState::selectExam(const QString &key)
{
    // An empty key means all exams.
    if (key.isEmpty()) m_examKey.reset();
    else m_examKey = key;
    emit changed();
}

// Asks testsOf and not cards, so a search without a match does not hide the field it was typed in.
bool LiveTestsState::searchShown() const { return m_tab == attempted && m_data && !testsOf(attempted).isEmpty(); }

void LiveTestsState::onSearch(const QString &text)
{
    // The text is kept as typed for the message about no match, and trimmed in lower case for
    // comparing.
    m_typed = text;
    m_query = text.trimmed().toLower();
    emit changed();
}

QVariantList LiveTestsState::cards() const
{
    QList<LiveTestSeriesItem> list = testsOf(m_tab);
    // The query outlives a change of tab but is applied on the attempted tab only, where the field
    // is shown.
    if (m_tab == attempted && !m_query.isEmpty())
        list.removeIf([&](const LiveTestSeriesItem &t) { return !t.seriesName.toLower().contains(m_query); });
    QVariantList out;
    // One moment serves the whole list, so its cards agree with each other.
    const QDateTime at = now();
    for (const LiveTestSeriesItem &t : list) out << cardOf(t, at);
    return out;
}

QVariantMap LiveTestsState::emptyState() const
{
    const auto state = [](const QString &icon, const QString &title, const QString &line) {
        return QVariantMap{{QStringLiteral("icon"), icon}, {QStringLiteral("title"), title}, {QStringLiteral("line"), line}};
    };
    // An empty map means there is no empty state to show: either nothing has loaded yet or there
    // are cards.
    if (!m_data || !cards().isEmpty()) return {};
    if (m_tab == live)
        return state(QStringLiteral("event"), QStringLiteral("No live tests right now"), QStringLiteral("New live tests will show up here."));
    if (m_tab == upcoming)
        return state(QStringLiteral("event"), QStringLiteral("No upcoming live tests scheduled"),
                     QStringLiteral("New live tests will show up here."));
    // No cards can mean no attempts or no match. With attempts present and a query set, it is the
    // search that left nothing, and the text below quotes it.
    if (testsOf(attempted).isEmpty() || m_query.isEmpty())
        return state(QStringLiteral("assignment"), QStringLiteral("No attempted live tests yet"),
                     QStringLiteral("Your completed live tests will appear here."));
    return state(QStringLiteral("search_off"), QStringLiteral("No live tests match \"") + m_typed.trimmed() + QLatin1Char('"'),
                 QStringLiteral("Try another name."));
}

// The keys beyond the shared ones depend on the open tab, not on the test, so the caller has to
// pass tests of that tab.
QVariantMap LiveTestsState::cardOf(const LiveTestSeriesItem &t, const QDateTime &at) const
{
    QVariantMap c{{QStringLiteral("id"), t.id},
                  {QStringLiteral("title"), t.seriesName.trimmed()},
                  {QStringLiteral("subtitle"), t.subtitle.value_or(QString()).trimmed()},
                  {QStringLiteral("facts"), facts(t)},
                  {QStringLiteral("resultsOpen"), resultsOpen(t, at)}};
    if (m_tab == live) {
        // A test that ends while the page is open stays on the live tab until a reload takes it
        // away. Until then it reads "Ended", loses its badge and cannot be started.
        const bool ended = hasEnded(t, at);
        const bool urgent = isUrgent(t, at);
        c.insert(QStringLiteral("kind"), QStringLiteral("live"));
        c.insert(QStringLiteral("badge"), !ended);
        c.insert(QStringLiteral("urgent"), urgent);
        c.insert(QStringLiteral("attempted"), t.isAttempted);
        if (!t.isAttempted)
            c.insert(QStringLiteral("countdown"),
                     ended ? QStringLiteral("Ended") : QStringLiteral("Ends in ") + span(at.msecsTo(live_tests::ist(t.liveTo))));
        c.insert(QStringLiteral("canStart"), !t.isAttempted && !ended);
    } else if (m_tab == upcoming) {
        const qint64 toStart = at.msecsTo(live_tests::ist(t.liveFrom));
        c.insert(QStringLiteral("kind"), QStringLiteral("upcoming"));
        // testsOf read the clock slightly earlier than this card did, so a test can reach its
        // start in between; it then reads "Starting now" and not a negative span.
        c.insert(QStringLiteral("countdown"), toStart <= 0 ? QStringLiteral("Starting now") : QStringLiteral("Starts in ") + span(toStart));
        // A registration made here counts at once, without waiting for a reload to report it.
        c.insert(QStringLiteral("registered"), t.isRegistered || m_registered.contains(t.id));
        c.insert(QStringLiteral("registering"), m_registering.contains(t.id));
    } else {
        c.insert(QStringLiteral("kind"), QStringLiteral("attempted"));
        c.insert(QStringLiteral("window"), windowText(t));
        c.insert(QStringLiteral("attempted"), true);
    }
    return c;
}

// --- Actions ---------------------------------------------------------------------------

std::optional<LiveTestSeriesItem> LiveTestsState::testById(const QString &id) const
{
    for (const LiveTestSeriesItem &t : allTests())
        if (t.id == id) return t;
    return std::nullopt;
}

void LiveTestsState::start(const QString &id)
{
    const std::optional<LiveTestSeriesItem> test = testById(id);
    if (!test) return;
    // The gate may call back later, when the page is gone or its lists were replaced. Hence the
    // guarded pointer, and a copy of the test instead of a reference into the data.
    QPointer<LiveTestsState> self(this);
    const LiveTestSeriesItem t = *test;
    ZoneGate::start(this, t.id, ZoneScope::liveTest, [self, t] {
        if (!self) return;
        TestLaunch launch;
        launch.context = self.data();
        launch.pattern = t.pattern;
        launch.testId = t.id;
        launch.categoryId = QString();
        launch.analysisDate = t.analysisDate;
        launch.testType = QStringLiteral("live-test");
        TestLayoutLaunch::showTestInterfaceSelectionDialog(launch);
    });
}

void LiveTestsState::registerFor(const QString &id)
{
    // registerTask marks the id before it first waits, so a second tap during the request is
    // dropped here.
    if (m_registering.contains(id)) return;
    registerTask(id);
}

// Takes the id by value, since the coroutine goes on after the caller's string may be gone.
QCoro::Task<> LiveTestsState::registerTask(QString id)
{
    m_registering.insert(id);
    emit changed();
    const auto outcome =
        co_await settle(this, TestSeriesViewModel::getInstance().registerForLiveTest(m_canceler.cancelToken(), id));
    if (outcome.ownerGone) co_return;
    if (outcome.succeeded()) {
        // The request can go through and still answer false; that gets its own message, apart from
        // a request that failed.
        if (*outcome.value) {
            m_registered.insert(id);
            emit changed();
            MyWidget::showSuccessSnackBar(this, QStringLiteral("Registered successfully"));
        } else {
            MyWidget::showErrorSnackBar(this, QStringLiteral("Could not register. Please try again."));
        }
    } else {
        MyWidget::showErrorSnackBar(this, ToastUtils::errorMessageFor(outcome.failure).value_or(QStringLiteral("Something went wrong")));
    }
    // Reached after success, refusal and failure alike, so the card never stays stuck in
    // registering and the student can try again.
    m_registering.remove(id);
    emit changed();
}

void LiveTestsState::showRegistered(const QString &id)
{
    if (const std::optional<LiveTestSeriesItem> t = testById(id))
        MyWidget::showInfoSnackBar(this, QStringLiteral("You're registered. It goes live on ")
                                             + DateTimeExtensions::format(live_tests::ist(t->liveFrom), live_tests::when)
                                             + QLatin1Char('.'));
}

void LiveTestsState::openAnalysis(const QString &id)
{
    const std::optional<LiveTestSeriesItem> t = testById(id);
    if (!t) return;
    // The time is checked at the tap, as the card may have been drawn up to a minute before.
    if (!resultsOpen(*t, now())) {
        emit resultsNotOut(QStringLiteral("Analysis not out yet"),
                           QStringLiteral("Results open on ")
                               + DateTimeExtensions::format(live_tests::ist(*t->analysisDate), live_tests::when) + QLatin1Char('.'));
        return;
    }
    attempt_links::openAnalysis(t->id, QVariant(), false, t->pattern);
}

void LiveTestsState::openSolutions(const QString &id)
{
    const std::optional<LiveTestSeriesItem> t = testById(id);
    if (!t) return;
    // Solutions wait for the same date as the analysis.
    if (!resultsOpen(*t, now())) {
        emit resultsNotOut(QStringLiteral("Solutions not out yet"),
                           QStringLiteral("Results open on ")
                               + DateTimeExtensions::format(live_tests::ist(*t->analysisDate), live_tests::when) + QLatin1Char('.'));
        return;
    }
    SolutionLaunch launch;
    launch.context = this;
    launch.pattern = t->pattern;
    launch.testId = t->id;
    launch.categoryId = QString();
    TestLayoutLaunch::showSolutionInterfaceSelectionDialog(launch);
}

#include "moc_live_tests_state.cpp"
