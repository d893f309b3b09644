/*
 * Drives a daily quiz page from one selected day: the day decides which quizzes are fetched, the
 * stored exam narrows them, and the QML cards and picker are computed from that filtered list when
 * read. Quizzes, calendar and logos load as independent coroutines. Each checks that its owner
 * still exists before touching a member, and the first two also drop answers that a newer
 * selection or reload has overtaken. Card actions take an index into the filtered list, so they
 * rebuild that same list before using it. start() must run first, since it sets the dates that
 * selection, picker and calendar compare against.
 */
#include "screens/daily_quiz/daily_quiz_state.h"

#include "core/async/owned_task.h"
#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "core/router/screen_registry.h"
#include "network/failures.h"
#include "persistence/shared_preference_manager.h"
#include "screens/test_catalogue/zv_test_launcher.h"
#include "utils/brand/brand_settings.h"
#include "utils/custom_widgets/zolvani/zv_rows.h"
#include "utils/custom_widgets/zolvani/zv_week_strip.h"
#include "utils/logging/logging_manager.h"
#include "utils/playback/youtube_links.h"
#include "utils/time/clock.h"
#include "utils/toast/toast_utils.h"
#include "view_model/test_series_view_model.h"

#include <QLocale>

namespace {

const QString kSomethingWentWrong = QStringLiteral("Something went wrong try again later");
constexpr int kSelectableDays = 366;
// A request covers the shown week and the four before it, so paging back through the strip seldom
// needs another call.
constexpr int kWindowWeeks = 5;

// A missing link, a blank one and the literal text "null" all count as no video. Anything else is
// trimmed and yields an id only if youtubeId finds one.
std::optional<QString> videoIdOf(const std::optional<QString> &link)
{
    if (!link || link->trimmed().isEmpty() || *link == QLatin1String("null")) return std::nullopt;
    return AppropriateVideoPlayer::youtubeId(link->trimmed());
}

} // namespace

DailyQuizState::DailyQuizState(QObject *parent) : QObject(parent) {}

DailyQuizState::~DailyQuizState() = default;

// Uses the injected clock if setClock was given one, else the system clock. Result times are
// judged against this too, so a test can move a quiz from waiting to open.
QDateTime DailyQuizState::now() const { return (m_clock ? *m_clock : Clock::system()).now(); }

QDateTime DailyQuizState::dayTime(QDate day) const { return ZvWeekStrip::startOfDay(day, QDateTime::currentDateTime()); }

// Loading starts here and not in the constructor because QML has set the object's initial
// properties by now.
void DailyQuizState::componentComplete()
{
    placeIn(this);
    start();
}

// Runs once; later calls return at the guard. The dates and the stored exam are set before the
// loads because each load runs at once up to its first wait: loadQuizzes reads m_selected and
// emits changed(), on which QML reads the exam.
void DailyQuizState::start()
{
    if (m_started) return;
    m_started = true;
    m_today = now().toLocalTime().date();
    m_firstDate = m_today.addDays(-kSelectableDays);
    m_selected = m_today;
    m_shownWeek = weekStartOf(m_today);
    emit firstDateChanged();
    emit shownWeekChanged();
    const QString stored = SharedPreferenceManager().getString(examKeyName);
    // setExam stores "" for all exams, so an empty value leaves m_exam at its default, allExams.
    if (!stored.isEmpty()) m_exam = stored;
    loadQuizzes();
    loadCalendar(m_shownWeek);
    loadExamLogos();
}

void DailyQuizState::onTabShown(bool afterPageClosed)
{
    if (!afterPageClosed) return;
    // Reading the counter also clears it, so it excuses just this one return. Without the
    // exchange, a later return from some other page could be matched against an old count and skip
    // its reload.
    const std::optional<int> watched = std::exchange(m_reviewSubmissions, std::nullopt);
    // An analysis or solutions page that saw no submission changed nothing here.
    if (watched && *watched == TestSeriesViewModel::getInstance().submitCount) return;
    reload();
}

void DailyQuizState::onPageClosed() {}

void DailyQuizState::reload()
{
    loadQuizzes();
    reloadCalendar();
}

// Fetches the selected day's quizzes and turns the answer into either a list or an error text. The
// day is copied before the wait so that the answer can be matched with whatever is selected when
// it arrives.
QCoro::Task<> DailyQuizState::loadQuizzes()
{
    const QDate day = m_selected;
    m_loading = true;
    m_error.reset();
    emit changed();
    const auto answer =
        co_await settle(this, TestSeriesViewModel::getInstance().getTodayQuiz(day, m_canceler.cancelToken()));
    // Gone, or another day was chosen meanwhile: that day's answer shows.
    if (answer.ownerGone || day != m_selected) co_return;
    m_loading = false;
    if (answer.failure) {
        m_quizzes.clear();
        QString text = kSomethingWentWrong;
        // The failure arrives as a stored exception, so it is rethrown to sort it by type. A
        // TextFailure carries words for the user and is shown as it is; anything else is logged
        // and shown as the general message.
        try {
            std::rethrow_exception(answer.failure);
        } catch (const TextFailure &failure) {
            // The page closing is no failure to show.
            if (failure.text().isEmpty()) co_return;
            text = failure.text();
        } catch (...) {
            LoggingManager::logError(QStringLiteral("DailyQuizScreen: the quizzes of a day failed"), answer.failure);
        }
        m_error = text;
    } else {
        m_quizzes = *answer.value;
        // Kept by day so that statusOf can still mark this day when the calendar has no entry for
        // it.
        m_dayCache.insert(day, m_quizzes);
    }
    emit changed();
    emit marksChanged();
    ++m_marksRevision;
}

// Shows a week and, if it was not asked for yet, requests the window that ends with it. For the
// week starting 4 February, `from` is 28 days earlier, 7 January, and the weeks of 7, 14, 21 and
// 28 January and 4 February are all marked as requested.
QCoro::Task<> DailyQuizState::loadCalendar(QDate weekStart)
{
    if (m_shownWeek != weekStart) {
        m_shownWeek = weekStart;
        emit shownWeekChanged();
    }
    if (m_requestedWeeks.contains(weekStart)) co_return;
    const QDate from = weekStart.addDays(-7 * (kWindowWeeks - 1));
    // The current week usually runs past today, so the window is cut off there.
    const QDate to = std::min(weekStart.addDays(6), m_today);
    QList<QDate> weeks;
    for (int i = 0; i < kWindowWeeks; ++i) weeks << from.addDays(7 * i);
    // Marked before the wait, not after the answer, so that showing one of these weeks again
    // meanwhile does not send a second request.
    for (const QDate &week : weeks) m_requestedWeeks.insert(week);
    const int generation = m_calendarGeneration;
    const auto answer = co_await settle(
        this, TestSeriesViewModel::getInstance().getDailyQuizCalendar(m_canceler.cancelToken(), dayTime(from), dayTime(to)));
    // The generation is checked before the failure branch too: an overtaken request that failed
    // would otherwise unmark weeks that the newer one has asked for.
    if (answer.ownerGone || generation != m_calendarGeneration) co_return;
    if (answer.failure) {
        // Asked again when one of these weeks shows again.
        for (const QDate &week : weeks) m_requestedWeeks.remove(week);
        co_return;
    }
    if (!*answer.value) co_return;
    // Windows can overlap, as only the shown week is checked above. A day that comes twice takes
    // the later answer's value.
    for (auto it = (*answer.value)->days.cbegin(); it != (*answer.value)->days.cend(); ++it) m_calendar.insert(it.key(), it.value());
    ++m_marksRevision;
    emit marksChanged();
}

// The requested weeks must be emptied before loadCalendar runs, or it would take the shown week as
// already asked for and leave the calendar empty. The marks signal goes out first, so the strip
// falls back to the cached days until the answer comes.
QCoro::Task<> DailyQuizState::reloadCalendar()
{
    ++m_calendarGeneration;
    m_calendar.clear();
    m_requestedWeeks.clear();
    ++m_marksRevision;
    emit marksChanged();
    co_await loadCalendar(m_shownWeek);
}

QCoro::Task<> DailyQuizState::loadExamLogos()
{
    const auto answer =
        co_await settle(this, TestSeriesViewModel::getInstance().getTestSeriesMainCategories(m_canceler.cancelToken()));
    // Without logos the picker shows initials.
    if (answer.ownerGone || answer.failure) co_return;
    for (const TestSeriesMainCategory &category : *answer.value) {
        if (!category.logo || category.logo->isEmpty()) continue;
        // Stored under both the id and the lower-case name, because examItems tries the quiz's
        // category id first and then its name.
        m_logos.insert(category.id, *category.logo);
        m_logos.insert(category.name.toLower(), *category.logo);
    }
    emit changed();
}

// Ignores invalid days, days outside the selectable range and the day already selected; loading
// that one again is left to retry() and reload().
void DailyQuizState::selectDay(QDate day)
{
    if (!day.isValid() || day == m_selected || day < m_firstDate || day > m_today) return;
    m_selected = day;
    loadQuizzes();
}

// The choice is stored and kept even if the shown day has no quiz of that exam; shownExam decides
// what applies to each day.
void DailyQuizState::setExam(const QVariant &key)
{
    const QString name = key.toString().trimmed();
    const bool all = name.isEmpty() || name == allExams;
    SharedPreferenceManager().setString(examKeyName, all ? QString() : name);
    m_exam = all ? allExams : name;
    emit changed();
}

QString DailyQuizState::examOf(const QuizSeriesData &quiz)
{
    return quiz.mainCategory ? quiz.mainCategory->mainCategoryName.trimmed() : QString();
}

// Falls back to all exams when no quiz of the day belongs to the chosen one. m_exam stays
// untouched, so the filter applies again on the next day that has such a quiz.
QString DailyQuizState::shownExam() const
{
    for (const QuizSeriesData &quiz : m_quizzes)
        if (!examOf(quiz).isEmpty() && examOf(quiz) == m_exam) return m_exam;
    return allExams;
}

QList<QuizSeriesData> DailyQuizState::visibleQuizzes() const
{
    const QString exam = shownExam();
    if (exam == allExams) return m_quizzes;
    QList<QuizSeriesData> out;
    for (const QuizSeriesData &quiz : m_quizzes)
        if (examOf(quiz) == exam) out << quiz;
    return out;
}

// Offers just the exams found in the day's unfiltered quizzes, each name once and in order of
// first appearance. Quizzes without an exam name add no entry and show under all exams alone.
QVariantList DailyQuizState::examItems() const
{
    QVariantList items;
    QStringList seen;
    for (const QuizSeriesData &quiz : m_quizzes) {
        const QString name = examOf(quiz);
        if (name.isEmpty() || seen.contains(name)) continue;
        seen << name;
        QString logo = m_logos.value(quiz.mainCategory->id);
        if (logo.isEmpty()) logo = m_logos.value(name.toLower());
        items << QVariantMap{{QStringLiteral("key"), name},
                             {QStringLiteral("label"), name},
                             {QStringLiteral("logo"), logo.isEmpty() ? QVariant() : QVariant(logo)}};
    }
    return items;
}

QVariant DailyQuizState::examKey() const
{
    const QString exam = shownExam();
    return exam == allExams ? QVariant() : QVariant(exam);
}

// The calendar's entry wins, and the cached quizzes of a day are counted only without one. With 3
// quizzes, 0 attempted gives None, 1 or 2 Partial and 3 Done; a day without quizzes gives None.
int DailyQuizState::statusOf(const QDateTime &dayTime) const
{
    const QDate day = dayTime.date();
    std::optional<DailyQuizCalendar::Day> entry;
    if (m_calendar.contains(day)) {
        entry = m_calendar.value(day);
    } else if (m_dayCache.contains(day)) {
        const QList<QuizSeriesData> &quizzes = m_dayCache[day];
        entry = DailyQuizCalendar::Day{qint64(std::count_if(quizzes.cbegin(), quizzes.cend(),
                                                            [](const QuizSeriesData &q) { return q.attempted(); })),
                                       qint64(quizzes.size())};
    }
    if (!entry || entry->total == 0 || entry->done == 0) return ZvDayStatus::None;
    return entry->done >= entry->total ? ZvDayStatus::Done : ZvDayStatus::Partial;
}

QString DailyQuizState::monthLabel() const
{
    // Three days after the Sunday is the middle of the week, so the label names the month that
    // holds most of its days. A week starting on Sunday 28 September is labelled by 1 October.
    return QLocale(QLocale::English).toString(m_shownWeek.addDays(3), QStringLiteral("MMMM yyyy"));
}

QString DailyQuizState::resultTimeText(const QDateTime &time, QDate selected)
{
    const int hour = time.time().hour();
    // Hours 0 and 12 both print as 12, so 0:05 gives "12:05 AM" and 18:05 gives "6:05 PM".
    QString text = QStringLiteral("%1:%2 %3")
                       .arg(hour % 12 == 0 ? 12 : hour % 12)
                       .arg(time.time().minute(), 2, 10, QLatin1Char('0'))
                       .arg(hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
    if (time.date() != selected)
        text = QLocale(QLocale::English).toString(time.date(), QStringLiteral("d MMM")) + QStringLiteral(", ") + text;
    return text;
}

// Builds what one card shows. An attempt outranks the question count: an attempted quiz is
// "result" or "waiting" even with no questions listed, and "soon" is left for unattempted ones.
// Facts whose number is zero are omitted.
QVariantMap DailyQuizState::cardOf(const QuizSeriesData &quiz) const
{
    const bool attempted = quiz.attempted();
    const bool comingSoon = !attempted && quiz.questionCount() == 0;
    const bool resultShown = attempted && quiz.resultOpen(now());
    QVariantList facts;
    if (quiz.questionCount() > 0)
        facts << QVariantMap{{QStringLiteral("icon"), QStringLiteral("help_outline")},
                             {QStringLiteral("text"), zvCounted(quiz.questionCount(), QStringLiteral("Q"), QStringLiteral("Qs"))}};
    if (quiz.totalMarks() > 0)
        facts << QVariantMap{{QStringLiteral("icon"), QStringLiteral("description")},
                             {QStringLiteral("text"), zvScore(quiz.totalMarks()) + QStringLiteral(" Marks")}};
    if (quiz.seriesTime > 0)
        facts << QVariantMap{{QStringLiteral("icon"), QStringLiteral("schedule")},
                             {QStringLiteral("text"), QString::number(quiz.seriesTime) + QStringLiteral(" Mins")}};
    QString label = QStringLiteral("");
    QString kind;
    if (resultShown) {
        kind = QStringLiteral("result");
    } else if (attempted) {
        kind = QStringLiteral("waiting");
        const auto at = quiz.resultTimeIst();
        label = QStringLiteral("Result at ") + (at ? resultTimeText(*at, m_selected) : QString());
    } else if (comingSoon) {
        kind = QStringLiteral("soon");
        label = QStringLiteral("Coming soon");
    } else {
        kind = QStringLiteral("start");
        label = m_selected == m_today ? QStringLiteral("Start Now") : QStringLiteral("Attempt");
    }
    QString examLabel = examOf(quiz);
    if (examLabel.isEmpty() && quiz.category) examLabel = quiz.category->categoryName.trimmed();
    return {{QStringLiteral("id"), quiz.id},
            {QStringLiteral("title"), quiz.seriesName.trimmed()},
            {QStringLiteral("subject"), quiz.subject.value_or(QString()).trimmed()},
            {QStringLiteral("exam"), examLabel},
            {QStringLiteral("facts"), facts},
            {QStringLiteral("video"), videoIdOf(quiz.videoLink).has_value()},
            {QStringLiteral("kind"), kind},
            {QStringLiteral("action"), label}};
}

QVariantList DailyQuizState::cards() const
{
    QVariantList out;
    for (const QuizSeriesData &quiz : visibleQuizzes()) out << cardOf(quiz);
    return out;
}

QString DailyQuizState::emptyText() const
{
    // Empty while loading, so that a day is not called empty before its answer is in.
    if (m_loading || !visibleQuizzes().isEmpty()) return {};
    return m_error.value_or(QStringLiteral("No quizzes for this day yet."));
}

// Compares the router's top entry with the route this page is subscribed to. Without a
// subscription or a top entry the page counts as uncovered, and taps go through.
bool DailyQuizState::covered() const
{
    const AppRouter::Entry *top = appRouter().top();
    return subscribedRoute() && top && top->info.key != subscribedRoute()->key;
}

void DailyQuizState::openQuiz(int index)
{
    // A second tap that lands before the opened test covers this page.
    if (covered()) return;
    const QList<QuizSeriesData> quizzes = visibleQuizzes();
    if (index < 0 || index >= quizzes.size()) return;
    const QuizSeriesData &quiz = quizzes[index];
    if (quiz.attempted()) {
        // The index stays valid there because openReview looks it up in the same filtered list.
        openReview(index, false);
        return;
    }
    if (quiz.questionCount() == 0) return;
    ZvTestLauncher::start(this, ZvTestInfo{}, TestPattern::old, quiz.id, QStringLiteral("daily-quiz"));
}

void DailyQuizState::openReview(int index, bool solutions)
{
    if (covered()) return;
    const QList<QuizSeriesData> quizzes = visibleQuizzes();
    if (index < 0 || index >= quizzes.size()) return;
    const QuizSeriesData &quiz = quizzes[index];
    // Checked at the time of the tap, so a result that opened after the card was drawn can be
    // viewed.
    if (!quiz.resultOpen(now())) {
        const auto at = quiz.resultTimeIst();
        ToastUtils::showToast(QStringLiteral("Results open at ") + (at ? resultTimeText(*at, m_selected) : QString()));
        return;
    }
    // Recorded just before the page opens and after every early return, because onTabShown takes a
    // recorded count to mean that a review page is what closed.
    m_reviewSubmissions = TestSeriesViewModel::getInstance().submitCount;
    if (solutions) ZvTestLauncher::solution(this, TestPattern::old, quiz.id);
    else ZvTestLauncher::analysis(this, TestPattern::old, quiz.id);
}

void DailyQuizState::openVideo(int index) const
{
    const QList<QuizSeriesData> quizzes = visibleQuizzes();
    if (index < 0 || index >= quizzes.size()) return;
    const QString link = quizzes[index].videoLink.value_or(QString()).trimmed();
    if (link.isEmpty()) return;
    const std::optional<QString> id = videoIdOf(link);
    // A web address is opened as it stands; other text must yield a video id, from which the
    // address is built. If neither works, nothing opens.
    const QString address = link.startsWith(QLatin1String("http")) ? link
                            : id ? QStringLiteral("https://www.youtube.com/watch?v=") + *id
                                 : QString();
    if (address.isEmpty()) return;
    // The address is passed as a parameter, which the coroutine keeps in its own frame. A capture
    // would live in the temporary lambda, which is gone before the awaited call finishes.
    [](QString address) -> QCoro::Task<> {
        try {
            co_await BrandUtils::openURL(address);
        } catch (...) {
            // An address the desktop cannot open shows nothing.
        }
    }(address);
}

QVariantMap DailyQuizState::pickerMonth(int offset) const
{
    // Nothing to show before the page has started.
    if (!m_selected.isValid()) return {};
    const QDate first = QDate(m_selected.year(), m_selected.month(), 1).addMonths(offset);
    QVariantList days;
    // Qt numbers Monday 1 to Sunday 7, so the remainder is the number of cells before the 1st in a
    // row that starts on Sunday: none for a Sunday, 3 for a Wednesday.
    for (int blank = 0; blank < first.dayOfWeek() % 7; ++blank)
        days << QVariantMap{{QStringLiteral("label"), QString()}, {QStringLiteral("enabled"), false}};
    for (QDate day = first; day.month() == first.month(); day = day.addDays(1))
        days << QVariantMap{{QStringLiteral("date"), dayTime(day)},
                            {QStringLiteral("label"), QString::number(day.day())},
                            {QStringLiteral("enabled"), day >= m_firstDate && day <= m_today},
                            {QStringLiteral("selected"), day == m_selected}};
    return {{QStringLiteral("title"), QLocale(QLocale::English).toString(first, QStringLiteral("MMMM yyyy"))},
            {QStringLiteral("canGoBack"), first > m_firstDate},
            {QStringLiteral("canGoForward"), first.addMonths(1) <= m_today},
            {QStringLiteral("days"), days}};
}

bool DailyQuizState::journeyAvailable() const
{
    return ScreenRegistry::instance().contains(QStringLiteral("PracticeJourneyRoute"));
}

void DailyQuizState::openJourney() const
{
    if (journeyAvailable()) appRouter().push(PracticeJourneyRoute({.kind = JourneyScreenKind::quiz}));
}

#include "moc_daily_quiz_state.cpp"
