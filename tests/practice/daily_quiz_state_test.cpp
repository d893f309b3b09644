// The daily quiz page's state holder against the loopback service: the day
// switch that drops a late answer, the calendar asked five weeks at a time,
// the exam choice that falls back to all exams, the card states and the
// result time, and what coming back reloads.
#include "network/network_fixture.h"
#include "core/router/app_router.h"
#include "support/recording_launcher.h"
#include "persistence/shared_preference_manager.h"
#include "screens/daily_quiz/daily_quiz_state.h"
#include "support/asked_so_far.h"
#include "support/held_replies.h"
#include "utils/custom_widgets/zolvani/zv_week_strip.h"
#include "utils/time/clock.h"
#include "utils/toast/toast_controller.h"
#include "view_model/test_series_view_model.h"

#include <QJsonArray>
#include <QTest>

namespace daily_quiz_state_test {

using Reply = fake_api::Reply;

// Runs DailyQuizState against canned replies, on a clock that stands at noon UTC until a test
// moves it. A test registers its replies, calls make(), which starts the holder and with it the
// first requests, waits until loading ends or a request has arrived, and then reads cards, day
// marks or picker months. Replies travel in real time, so a check that nothing happened needs a
// wait before it. The view model, the stored exam, the toasts and the router are shared between
// tests and have to be put back.
const QString quizPath = QStringLiteral("/api/series/daily-quiz");
const QString calendarPath = QStringLiteral("/api/daily-quiz/calendar");

// Gives a quiz of 10 questions, 2 marks and 10 minutes unless told otherwise; its name equals its
// id.
QJsonObject quiz(const QString &id, const QString &exam = {}, int attempted = 0, const QString &questions = "10",
                 const QString &analysis = {})
{
    QJsonObject q{{"_id", id}, {"series_name", id}, {"is_attempted", attempted}, {"totalQuestions", questions},
                  {"marks", 2}, {"series_time", 10}, {"analysis", analysis}};
    // The key is left out instead of sent empty, so the quiz has no exam at all.
    if (!exam.isEmpty()) q.insert("mainCategory", QJsonObject{{"_id", exam.toLower()}, {"mainCategoryName", exam}});
    return q;
}

Reply quizzes(const QJsonArray &list) { return Reply::json(QJsonObject{{"state", 200}, {"message", "ok"}, {"data", list}}); }

class DailyQuizStateTest : public network_test::NetworkTest {
protected:
    void SetUp() override
    {
        NetworkTest::SetUp();
        TestSeriesViewModel::getInstance().resetForTest();
        // The preference outlives a holder, so an exam chosen by an earlier test could filter this
        // one's cards.
        SharedPreferenceManager().setString(DailyQuizState::examKeyName, QString());
        // Empty but valid answers, which a test replaces before make() where it needs others.
        service.on("POST", quizPath, quizzes({}));
        service.on("GET", calendarPath, Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"days", QJsonArray{}}}}}));
        service.on("GET", QStringLiteral("/api/packages/user/test-series/main-categories"), Reply::json(QJsonObject{{"data", QJsonArray{}}}));
    }
    void TearDown() override
    {
        // The holder goes before the shared objects and the network it uses.
        holder.reset();
        ToastController::instance().reset();
        TestSeriesViewModel::getInstance().resetForTest();
        NetworkTest::TearDown();
    }
    // Sets the clock before start(), which takes today from it and sends the first requests.
    // Routes special to a test have to be registered before this call. The reference holds until
    // TearDown() or the next make().
    DailyQuizState &make()
    {
        holder = std::make_unique<DailyQuizState>();
        holder->setClock(&manual);
        holder->start();
        return *holder;
    }
    // Counts requests that have arrived, answered or not, so a test can see one whose reply is
    // still held.
    int count(const QString &path) const { return int(service.requestsTo(path).size()); }
    static bool waitFor(const std::function<bool()> &condition, int timeoutMs = 10000) { return QTest::qWaitFor(condition, timeoutMs); }
    QStringList shownIds() const
    {
        QStringList ids;
        for (const QVariant &card : holder->cards()) ids << card.toMap().value("id").toString();
        return ids;
    }
    // Noon UTC is the same calendar day in every zone from UTC-11 to UTC+11.
    ManualClock manual{QDateTime(QDate(2025, 1, 10), QTime(12, 0), Qt::UTC)};
    // Declared after the clock it points to, so it would be destroyed first in any case.
    std::unique_ptr<DailyQuizState> holder;
};

TEST_F(DailyQuizStateTest, SwitchingDaysDropsTheEarlierDaysLateAnswer)
{
    fake_api::HeldReplies slowToday;
    const auto today = slowToday(quizzes({quiz("today-quiz")}), quizzes({quiz("today-quiz")}));
    // Today's request waits at the gate while another date is answered at once, so the answers
    // come back in the reverse order of the requests.
    service.on("POST", quizPath, [today](const fake_api::RecordedRequest &r) {
        if (r.json().value("date").toString() == "2025-01-10") return today(r);
        return quizzes({quiz("yesterday-quiz")});
    });
    DailyQuizState &state = make();
    ASSERT_TRUE(waitFor([&] { return count(quizPath) == 1; }));
    EXPECT_TRUE(state.loading());
    state.selectDay(QDate(2025, 1, 9));
    // Loading ends while today's answer is still held: it follows the selected day and not the
    // number of open requests.
    ASSERT_TRUE(waitFor([&] { return !state.loading(); }));
    EXPECT_EQ(shownIds(), QStringList{"yesterday-quiz"});
    slowToday.open();
    // Today's request arrived first, hence first(). Its answer must have been sent before the
    // check that it changed nothing.
    ASSERT_TRUE(waitFor([&] { return service.requestsTo(quizPath).first().answeredStatus == 200; }));
    ASSERT_TRUE(fake_api::askedSoFar(service));
    EXPECT_EQ(shownIds(), QStringList{"yesterday-quiz"}) << "the earlier day's answer is dropped";
    EXPECT_EQ(state.selected(), QDate(2025, 1, 9));
    // Days outside the last 366 are not offered.
    state.selectDay(QDate(2025, 1, 11));
    // 10 January 2024 is 366 days back, as 2024 is a leap year, and is still offered; this is day
    // 367. The 11th above is tomorrow.
    state.selectDay(QDate(2024, 1, 9));
    EXPECT_EQ(state.selected(), QDate(2025, 1, 9));
    // Two requests in total, so a day that is not offered sends none.
    EXPECT_EQ(count(quizPath), 2);
}

TEST_F(DailyQuizStateTest, TenWeeksBackAskTheCalendarThreeTimes)
{
    DailyQuizState &state = make();
    ASSERT_TRUE(waitFor([&] { return count(calendarPath) == 1; }));
    const QDate week = DailyQuizState::weekStartOf(QDate(2025, 1, 10));
    EXPECT_EQ(week, QDate(2025, 1, 5)) << "weeks start on Sunday";
    const auto first = service.requestsTo(calendarPath).first().query;
    // The window holds the week shown and the four before it: 5 January less 28 days is 8
    // December. It would end on Saturday the 11th, which today cuts to the 10th.
    EXPECT_EQ(first.queryItemValue("from"), "2024-12-08");
    EXPECT_EQ(first.queryItemValue("to"), "2025-01-10") << "never after today";
    // Weeks 1 to 4 are in the first window, 5 to 9 in the second and 10 in a third, so eleven
    // weeks take three requests.
    for (int back = 1; back <= 10; ++back) {
        state.showWeek(QDateTime(week.addDays(-7 * back), QTime(0, 0)));
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(waitFor([&] { return count(calendarPath) == 3; }));
    ASSERT_TRUE(fake_api::askedSoFar(service));
    EXPECT_EQ(count(calendarPath), 3);
    // The windows may reach the service in either order.
    QStringList windows;
    for (const auto &request : service.requestsTo(calendarPath))
        windows << request.query.queryItemValue("from") + QLatin1Char('/') + request.query.queryItemValue("to");
    windows.sort();
    // The from/to text of the window whose newest week lies that many weeks back. window(5) runs
    // from 3 November to 7 December, right up to the first window's start.
    const auto window = [&](int back) {
        return week.addDays(-7 * (back + 4)).toString(Qt::ISODate) + QLatin1Char('/')
               + (back == 0 ? QStringLiteral("2025-01-10") : week.addDays(-7 * back + 6).toString(Qt::ISODate));
    };
    // ISO dates sort by time as text, so the oldest window comes first.
    EXPECT_EQ(windows, (QStringList{window(10), window(5), window(0)}));

    // A window that failed is asked again when one of its weeks shows again.
    service.on("GET", calendarPath, Reply::json(QJsonObject{{"error", "down"}}, 500));
    // The third window covers weeks 10 to 14, so week 15 opens a fourth, which fails.
    state.showWeek(QDateTime(week.addDays(-7 * 15), QTime(0, 0)));
    ASSERT_TRUE(waitFor([&] { return service.requestsTo(calendarPath).last().answeredStatus == 500; }));
    ASSERT_TRUE(fake_api::askedSoFar(service));
    // Week 16 belongs to the failed window of weeks 15 to 19. If a failure were remembered as
    // loaded, the count would stay at 4.
    state.showWeek(QDateTime(week.addDays(-7 * 16), QTime(0, 0)));
    ASSERT_TRUE(waitFor([&] { return count(calendarPath) == 5; }));
}

TEST_F(DailyQuizStateTest, TheMarksOfADayComeFromTheCalendarElseFromItsLoadedQuizzes)
{
    service.on("POST", quizPath, quizzes({quiz("a", {}, 1), quiz("b")}));
    service.on("GET", calendarPath, Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"days", QJsonArray{
        QJsonObject{{"date", "2025-01-06"}, {"done", 2}, {"total", 2}},
        QJsonObject{{"date", "2025-01-07"}, {"done", 1}, {"total", 3}},
        QJsonObject{{"date", "2025-01-08"}, {"done", 0}, {"total", 3}},
        QJsonObject{{"date", "2025-01-09"}, {"done", 2}, {"total", 0}}}}}}}));
    DailyQuizState &state = make();
    // The quizzes and the calendar arrive separately, so both are waited for. The size of 4
    // includes the day with a total of 0.
    ASSERT_TRUE(waitFor([&] { return !state.loading() && count(calendarPath) == 1 && state.calendar().size() == 4; }));
    const auto at = [](int day) { return QDateTime(QDate(2025, 1, day), QTime(0, 0)); };
    // 2 of 2 is done, 1 of 3 partial and 0 of 3 none. 2 of 0 is none as well, so a day needs a
    // total to count as done. The 10th has no calendar entry and goes by its loaded quizzes, one
    // of two attempted; the 5th has neither.
    EXPECT_EQ(state.statusOf(at(6)), ZvDayStatus::Done);
    EXPECT_EQ(state.statusOf(at(7)), ZvDayStatus::Partial);
    EXPECT_EQ(state.statusOf(at(8)), ZvDayStatus::None);
    EXPECT_EQ(state.statusOf(at(9)), ZvDayStatus::None);
    EXPECT_EQ(state.statusOf(at(10)), ZvDayStatus::Partial) << "today, from its loaded quizzes";
    EXPECT_EQ(state.statusOf(at(5)), ZvDayStatus::None);
}

TEST_F(DailyQuizStateTest, AStoredExamNoLongerOfferedFallsBackToAll)
{
    SharedPreferenceManager().setString(DailyQuizState::examKeyName, QStringLiteral("Banking Exams"));
    service.on("POST", quizPath, quizzes({quiz("ssc-1", "SSC Exams"), quiz("rail-1", "Railway Exams"), quiz("none-1"),
                                          quiz("ssc-2", "SSC Exams")}));
    DailyQuizState &state = make();
    ASSERT_TRUE(waitFor([&] { return !state.loading(); }));
    // An invalid QVariant is the key for all exams. The fallback changes what is shown and leaves
    // the preference alone.
    EXPECT_EQ(state.examKey(), QVariant()) << "a remembered exam without quizzes today shows all";
    EXPECT_EQ(shownIds(), (QStringList{"ssc-1", "rail-1", "none-1", "ssc-2"}));
    QStringList exams;
    for (const QVariant &item : state.examItems()) exams << item.toMap().value("key").toString();
    // Exams are listed in the order they first appear, and SSC Exams once although two quizzes
    // carry it.
    EXPECT_EQ(exams, (QStringList{"SSC Exams", "Railway Exams"})) << "quizzes without an exam add none";
    EXPECT_EQ(SharedPreferenceManager().getString(DailyQuizState::examKeyName), "Banking Exams") << "kept for other days";

    state.setExam(QStringLiteral("SSC Exams"));
    EXPECT_EQ(state.examKey(), QVariant("SSC Exams"));
    EXPECT_EQ(shownIds(), (QStringList{"ssc-1", "ssc-2"}));
    EXPECT_EQ(SharedPreferenceManager().getString(DailyQuizState::examKeyName), "SSC Exams");
    state.setExam(QVariant());
    EXPECT_EQ(shownIds().size(), 4);
    EXPECT_EQ(SharedPreferenceManager().getString(DailyQuizState::examKeyName), "") << "all exams store the empty text";
}

TEST_F(DailyQuizStateTest, CardsSayWhatTheirQuizAllows)
{
    // The clock stands at 17:30 India time on 10 January.
    service.on("POST", quizPath, quizzes({quiz("fresh"), quiz("soon", {}, 0, " 0 "), quiz("waiting", {}, 1, "10", "2025-01-10 18:00:00"),
                                          quiz("elsewhere", {}, 1, "10", "2025-01-11T18:00:00Z"),
                                          quiz("open", {}, 1, "10", "2025-01-10 17:00:00"), quiz("no-time", {}, 1)}));
    manual.setNow(QDateTime(QDate(2025, 1, 10), QTime(12, 0), Qt::UTC));
    DailyQuizState &state = make();
    ASSERT_TRUE(waitFor([&] { return !state.loading(); }));
    // Reads the cards anew on each call, so checks after a change of day or clock see the current
    // state.
    const auto card = [&](int i) { return state.cards().at(i).toMap(); };
    // One entry per quiz, in order. A count of 0 gives soon. 18:00 is still ahead of 17:30, while
    // 17:00 has passed. The fourth result falls on another day than the selected one, so its date
    // is added, and its Z does not shift the hour. An attempted quiz without a time shows its
    // result at once.
    const struct {
        const char *kind;
        const char *action;
    } expected[] = {{"start", "Start Now"},        {"soon", "Coming soon"}, {"waiting", "Result at 6:00 PM"},
                    {"waiting", "Result at 11 Jan, 6:00 PM"}, {"result", ""}, {"result", ""}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(card(i).value("kind").toString(), expected[i].kind) << i;
        EXPECT_EQ(card(i).value("action").toString(), expected[i].action) << i;
    }
    QStringList facts;
    for (const QVariant &fact : card(0).value("facts").toList()) facts << fact.toMap().value("text").toString();
    EXPECT_EQ(facts, (QStringList{"10 Qs", "20 Marks", "10 Mins"}));

    // Asking for the result before it opens only says when it does.
    QObject toastHost;
    ToastController::instance().attachHost(&toastHost);
    state.openReview(2, false);
    ASSERT_FALSE(ToastController::instance().entries().isEmpty());
    EXPECT_EQ(ToastController::instance().entries().last().message, "Results open at 6:00 PM");
    ToastController::instance().detachHost(&toastHost);
    // A tap on "Coming soon" does nothing.
    state.openQuiz(1);

    // On an earlier day the same quiz is attempted rather than started.
    state.selectDay(QDate(2025, 1, 9));
    ASSERT_TRUE(waitFor([&] { return !state.loading(); }));
    EXPECT_EQ(card(0).value("action").toString(), "Attempt");
    // The selected day is now the 9th, so a result on the 10th needs its date, which the same card
    // did without before.
    EXPECT_EQ(card(2).value("action").toString(), "Result at 10 Jan, 6:00 PM");

    // At 18:00 India time the result opens.
    manual.setNow(QDateTime(QDate(2025, 1, 10), QTime(12, 30), Qt::UTC));
    // The very moment counts as open. There is no reload in between: the card follows the clock at
    // the time it is read.
    EXPECT_EQ(card(2).value("kind").toString(), "result");
}

TEST_F(DailyQuizStateTest, ResultTimes)
{
    // The times carry India clock digits under a UTC label and are printed as they stand. On the
    // selected day the time stands alone, otherwise the date goes before it. Midnight and noon
    // both read 12, and the minutes keep their leading zero while the hour has none.
    const struct {
        QDateTime time;
        QDate selected;
        const char *text;
    } cases[] = {
        {QDateTime(QDate(2025, 1, 10), QTime(18, 5), Qt::UTC), QDate(2025, 1, 10), "6:05 PM"},
        {QDateTime(QDate(2025, 1, 11), QTime(9, 30), Qt::UTC), QDate(2025, 1, 10), "11 Jan, 9:30 AM"},
        {QDateTime(QDate(2025, 1, 10), QTime(0, 7), Qt::UTC), QDate(2025, 1, 10), "12:07 AM"},
        {QDateTime(QDate(2025, 1, 10), QTime(12, 0), Qt::UTC), QDate(2025, 1, 10), "12:00 PM"},
    };
    for (const auto &c : cases) EXPECT_EQ(DailyQuizState::resultTimeText(c.time, c.selected), c.text);
}

TEST_F(DailyQuizStateTest, ComingBackReloadsUnlessAReviewSawNoSubmission)
{
    service.on("POST", quizPath, quizzes({quiz("done", {}, 1)}));
    DailyQuizState &state = make();
    ASSERT_TRUE(waitFor([&] { return !state.loading() && count(calendarPath) == 1; }));
    // Back from the test engine or any other page: the day and the calendar again.
    state.onTabShown(true);
    ASSERT_TRUE(waitFor([&] { return count(quizPath) == 2 && count(calendarPath) == 2 && !state.loading(); }));
    state.onTabShown(false);
    ASSERT_TRUE(fake_api::askedSoFar(service));
    EXPECT_EQ(count(quizPath), 2) << "shown without a page closing above it";

    // A review changes the day's data when something is submitted from it, so the reload depends
    // on whether submitCount moved while the review was open.
    const struct {
        const char *name;
        bool solutions;
        bool submitted;
    } reviews[] = {{"an analysis, nothing submitted", false, false},
                   {"solutions, nothing submitted", true, false},
                   {"solutions, re-attempted and submitted", true, true}};
    for (const auto &r : reviews) {
        const int before = count(quizPath);
        appRouter().resetForTest();
        // Quiz 0 is attempted and has no result time, so its review is open at once.
        state.openReview(0, r.solutions);
        if (r.submitted) ++TestSeriesViewModel::getInstance().submitCount;
        state.onTabShown(true);
        // Where nothing was submitted the condition below holds from the start, so an unwanted
        // reload needs this wait to show.
        ASSERT_TRUE(fake_api::askedSoFar(service));
        const int expected = before + (r.submitted ? 1 : 0);
        ASSERT_TRUE(waitFor([&] { return count(quizPath) == expected && !state.loading(); })) << r.name;
        // Any other page closing afterwards reloads again.
        state.onTabShown(true);
        // A review excuses one return; the next one reloads by the usual rule.
        ASSERT_TRUE(waitFor([&] { return count(quizPath) == expected + 1 && !state.loading(); })) << r.name;
    }
    appRouter().resetForTest();
}

TEST_F(DailyQuizStateTest, TheVideoLessonOpensByLinkOrId)
{
    service.on("POST", quizPath, quizzes({}));
    DailyQuizState &state = make();
    ASSERT_TRUE(waitFor([&] { return !state.loading(); }));
    RecordingLauncher launcher;
    LinkLauncher *previous = LinkLauncher::setInstance(&launcher);
    // A bare id becomes a watch address, and a full link is trimmed and otherwise kept. Blanks and
    // the text null count as no video. In the last case the card offers no button, yet openVideo()
    // passes the link on unchanged.
    const struct {
        std::optional<QString> link;
        bool button;
        const char *opened;
    } cases[] = {
        {"dQw4w9WgXcQ", true, "https://www.youtube.com/watch?v=dQw4w9WgXcQ"},
        {" https://youtu.be/dQw4w9WgXcQ ", true, "https://youtu.be/dQw4w9WgXcQ"},
        {"https://www.youtube.com/live/dQw4w9WgXcQ?feature=share", true, "https://www.youtube.com/live/dQw4w9WgXcQ?feature=share"},
        {"null", false, ""},
        {"   ", false, ""},
        {std::nullopt, false, ""},
        {"https://example.com/lesson", false, "https://example.com/lesson"},
    };
    for (const auto &c : cases) {
        QJsonObject q = quiz("q");
        if (c.link) q.insert("videoLink", *c.link);
        service.on("POST", quizPath, quizzes({q}));
        state.retry();
        // From the second case on a card is already there, so this relies on retry() setting
        // loading before it returns.
        ASSERT_TRUE(waitFor([&] { return !state.loading() && state.cards().size() == 1; }));
        EXPECT_EQ(state.cards().first().toMap().value("video").toBool(), c.button) << c.link.value_or("<none>").toStdString();
        // Emptied so that first() below is this case's launch.
        launcher.launched.clear();
        state.openVideo(0);
        if (QString::fromLatin1(c.opened).isEmpty()) {
            ASSERT_TRUE(fake_api::askedSoFar(service));
            EXPECT_TRUE(launcher.launched.isEmpty()) << c.link.value_or("<none>").toStdString();
        } else {
            ASSERT_TRUE(waitFor([&] { return !launcher.launched.isEmpty(); })) << c.opened;
            EXPECT_EQ(launcher.launched.first(), c.opened);
        }
    }
    // The launcher lives on this test's stack, so the previous one has to be back in place before
    // it goes.
    LinkLauncher::setInstance(previous);
}

TEST_F(DailyQuizStateTest, TheDatePickerOffersOnlyTheLast366Days)
{
    DailyQuizState &state = make();
    ASSERT_TRUE(waitFor([&] { return !state.loading(); }));
    const auto enabledDays = [](const QVariantMap &month) {
        QStringList out;
        for (const QVariant &day : month.value("days").toList())
            if (day.toMap().value("enabled").toBool()) out << day.toMap().value("label").toString();
        return out;
    };
    // The argument counts months from the month of the selected day.
    const QVariantMap january = state.pickerMonth(0);
    EXPECT_EQ(january.value("title").toString(), "January 2025");
    EXPECT_FALSE(january.value("canGoForward").toBool());
    EXPECT_TRUE(january.value("canGoBack").toBool());
    const QVariantList days = january.value("days").toList();
    // The grid starts on Sunday with an empty cell for each day before the 1st, here three. Day n
    // is therefore at index 3 + n - 1, and the 10th at 12.
    EXPECT_EQ(days.at(3).toMap().value("label").toString(), "1") << "1 January 2025 is a Wednesday";
    EXPECT_EQ(enabledDays(january), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"})) << "never after today";
    EXPECT_TRUE(days.at(3 + 9).toMap().value("selected").toBool());

    // The first selectable day is 10 January 2024.
    const QVariantMap first = state.pickerMonth(-12);
    EXPECT_EQ(first.value("title").toString(), "January 2024");
    // No earlier month holds a selectable day, and the 1st to the 9th of this one are disabled.
    EXPECT_FALSE(first.value("canGoBack").toBool());
    EXPECT_EQ(enabledDays(first).first(), "10");

    // A picked day is the selected one, and its month opens the picker next.
    state.selectDayTime(first.value("days").toList().at(1 + 9).toMap().value("date").toDateTime());
    // January 2024 starts on a Monday, which leaves one empty cell, so index 1 + 9 held the 10th.
    EXPECT_EQ(state.selected(), QDate(2024, 1, 10));
    // Offset 0 now means the newly selected month; the same call gave January 2025 before.
    EXPECT_EQ(state.pickerMonth(0).value("title").toString(), "January 2024");
}

} // namespace daily_quiz_state_test
