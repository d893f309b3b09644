// Study plans against the loopback service: a failed load is told apart from
// a real empty answer (for the plan list and for a day), the day's loads
// keep a generation so a slow earlier answer never overwrites a later one,
// the daily test lists page, and a plan PDF's link is minted or refused.
#include "network/failures.h"
#include "network/network_fixture.h"
#include "repository/practice_batch_repository.h"
#include "screens/practice_batch/practice_batch_schedule_state.h"
#include "support/held_replies.h"
#include "support/test_paths.h"
#include "view_model/practice_batch_view_model.h"

#include <QJsonArray>
#include <QTest>
#include <functional>
#include <limits>

namespace practice_batch_data_test {

using fake_api::Reply;

// The tests drive the plan view model, the schedule state and the repository against a loopback
// service, and check what is shown as well as what was sent. The list tests share the view model's
// singleton, which is cleared around each test. The schedule tests build a
// PracticeBatchScheduleState, give it an item and then start it, after which its loads run on the
// event loop. Held replies keep the first answer back so that a later one can overtake it.
const QString listPath = QStringLiteral("/api/get-practice-batch-list-v5");
const QString schedulePath = QStringLiteral("/api/get-practice-batch-schedule-v5");
const QString dailyListPath = QStringLiteral("/api/daily-mock/list");
const QString tabPath = QStringLiteral("/api/daily-mock/schedule-tab");

// The dates are local times, so their text carries no offset. The names of the fields are those
// the list reader expects, and an item without a name fails the whole list.
QJsonObject plan(const QString &id, const QDateTime &start, const QDateTime &end)
{
    return {{"practice_batch_id", id}, {"practice_batch_name", "Plan " + id},
            {"start_date", start.toString(Qt::ISODateWithMs)}, {"end_date", end.toString(Qt::ISODateWithMs)}};
}

// The metadata object must be there: one entry without it makes the whole day count as failed.
QJsonObject entry(const QString &id, const QString &tag = QStringLiteral("Quant"))
{
    return {{"id", id}, {"title", "Entry " + id}, {"description", ""}, {"button_text", ""}, {"subject_tag", tag},
            {"metadata", QJsonObject{{"type", "practice_batch_class"}, {"url", "https://media.example.invalid/" + id}}}};
}

// A refusal is scripted as an answer that arrives normally but has another state in its body,
// which is a different path from an HTTP error status.
Reply envelope(const QJsonArray &data, int state = 200, const QString &msg = QStringLiteral("ok"))
{
    return Reply::json(QJsonObject{{"state", state}, {"msg", msg}, {"data", data}});
}

class PracticeBatchData : public network_test::NetworkTest {
protected:
    // The view model outlives a single test, so it is cleared on both sides: here against
    // leftovers, and in TearDown so that nothing is left for tests of other fixtures.
    void SetUp() override
    {
        NetworkTest::SetUp();
        PracticeBatchViewModel::getInstance().clear();
    }
    // The schedule goes while the service is still up, and the base fixture is taken down last.
    void TearDown() override
    {
        schedule.reset();
        PracticeBatchViewModel::getInstance().clear();
        NetworkTest::TearDown();
    }
    // A plan of `days` days that runs now, opening on today.
    void openPlan(int daysBefore = 2, int daysAfter = 3)
    {
        // With the defaults the plan has six days, index 0 to 5, and today is index 2. The tests
        // below rely on that 2. One reading of the clock serves both ends, so they stay whole days
        // apart.
        const QDateTime now = QDateTime::currentDateTime();
        PracticeBatchListItem item = PracticeBatchListItem::fromJson(plan("p1", now.addDays(-daysBefore), now.addDays(daysAfter)));
        schedule = std::make_unique<PracticeBatchScheduleState>();
        // The item travels in a QVariant as a shared pointer to const; wrapped as another type it
        // would not be found in the variant.
        schedule->setItem(QVariant::fromValue(std::make_shared<const PracticeBatchListItem>(item)));
        schedule->start();
    }
    // Waits only until the day is no longer loading, so a failed load satisfies it too. A day that
    // was never asked for is not loading either and returns true at once, so call this after
    // start(), openDay() or loadDay(). The index counts within the days shown.
    bool dayLoaded(int index)
    {
        return QTest::qWaitFor([&] { return !schedule->dayList().at(index).loading; }, 8000);
    }
    // Null until openPlan() or the test itself sets it. Setting it again destroys the earlier
    // schedule.
    std::unique_ptr<PracticeBatchScheduleState> schedule;
};

TEST_F(PracticeBatchData, APlanListFailureIsNotAnEmptyList)
{
    PracticeBatchViewModel &vm = PracticeBatchViewModel::getInstance();
    // An empty text means that the case has no fixed wording; the loop then checks only that some
    // error text is there.
    const struct {
        const char *why;
        Reply reply;
        bool failed;
        QString text;
    } cases[] = {
        {"no connection", Reply::closeConnection(), true, {}},
        {"another status", Reply::status(503), true, {}},
        {"an unreadable answer", Reply::malformedJson(), true, {}},
        {"a refusal in the answer", envelope({}, 404, "No plans for this exam"), true, "No plans for this exam"},
        {"an item without its name", envelope({QJsonObject{{"practice_batch_id", "p"}}}), true, {}},
        {"a real empty answer", envelope({}), false, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // Needed between the cases, because a list or an error kept from the case before would
        // change what the next one shows.
        vm.clear();
        service.on("POST", listPath, c.reply);
        test_env::wait(vm.getPracticeBatchList());
        // The loaded flag is what separates an empty list from a failure, since the items are
        // empty in both.
        EXPECT_EQ(vm.plans().loaded, !c.failed);
        EXPECT_EQ(!vm.plans().errorText.isEmpty(), c.failed);
        if (!c.text.isEmpty()) EXPECT_EQ(vm.plans().errorText, c.text);
        EXPECT_TRUE(vm.plans().items.isEmpty());
    }
    // A list on screen stays through a failed reload.
    const QDateTime now = QDateTime::currentDateTime();
    service.on("POST", listPath, envelope({plan("p1", now, now.addDays(3))}));
    test_env::wait(vm.getPracticeBatchList());
    // Set only after the good list has arrived. The failed reload must leave the one item in place
    // and add no error text over it.
    service.on("POST", listPath, Reply::status(500));
    test_env::wait(vm.getPracticeBatchList());
    ASSERT_EQ(vm.plans().items.size(), 1);
    EXPECT_TRUE(vm.plans().errorText.isEmpty());
    EXPECT_EQ(service.requestsTo(listPath).last().json().value("limit").toInt(), 20);
}

TEST_F(PracticeBatchData, OneCardIsOpenAcrossBothLists)
{
    // Two things are at work here: the card the student chose, and the card open now. The choice
    // outlives a load of either list, but a card counts as open only if the list just loaded holds
    // it.
    PracticeBatchViewModel &vm = PracticeBatchViewModel::getInstance();
    const QDateTime now = QDateTime::currentDateTime();
    service.on("POST", listPath, envelope({plan("p1", now, now.addDays(3)), plan("p2", now, now.addDays(3))}));
    // The type marks the item as a daily test, and its start and end are the same moment.
    QJsonObject daily = plan("d1", now, now);
    daily.insert("type", "daily-mock");
    service.on("POST", dailyListPath, envelope({daily}));
    test_env::wait(vm.getPracticeBatchList());
    EXPECT_EQ(vm.openId(), "p1") << "the first card opens when none was chosen";
    vm.toggleExpansion("p1");
    EXPECT_EQ(vm.openId(), "") << "the open card closes, even the one the load opened";
    vm.toggleExpansion("p2");
    EXPECT_EQ(vm.openId(), "p2");
    test_env::wait(vm.getPracticeBatchList());
    EXPECT_EQ(vm.openId(), "p2") << "a reload keeps the chosen card";
    test_env::wait(vm.getDailyMockList());
    EXPECT_EQ(vm.openId(), "") << "the chosen card is not among the daily tests";
    vm.toggleExpansion("d1");
    // The choice d1 is still remembered although no plan has that id. That is why the first plan
    // does not open by itself here, unlike after the last load below.
    test_env::wait(vm.getPracticeBatchList());
    EXPECT_EQ(vm.openId(), "");
    vm.toggleExpansion("d1");
    EXPECT_EQ(vm.openId(), "") << "the chosen card closes";
    test_env::wait(vm.getPracticeBatchList());
    EXPECT_EQ(vm.openId(), "p1") << "with every card closed, the next load opens the first again";
}

TEST_F(PracticeBatchData, AListAskedForBeforeASignOutIsNotShownAfterIt)
{
    PracticeBatchViewModel &vm = PracticeBatchViewModel::getInstance();
    const QDateTime now = QDateTime::currentDateTime();
    QJsonObject daily = plan("d1", now, now);
    daily.insert("type", "daily-mock");
    // Both lists go through the same steps, as each has its own load and its own state to guard.
    const struct {
        const char *which;
        QString path;
        QJsonObject item;
        std::function<QCoro::Task<>()> load;
        // The lambdas spell out their return type because a plain one would return a copy, and the
        // reference given back by std::function would then dangle.
        std::function<const PracticeBatchViewModel::ListState &()> list;
    } cases[] = {
        {"study plans", listPath, plan("p1", now, now.addDays(3)), [&] { return vm.getPracticeBatchList(); },
         [&]() -> const PracticeBatchViewModel::ListState & { return vm.plans(); }},
        {"daily tests", dailyListPath, daily, [&] { return vm.getDailyMockList(); },
         [&]() -> const PracticeBatchViewModel::ListState & { return vm.dailyMocks(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.which);
        fake_api::HeldReplies slow;
        service.on("POST", c.path, slow(envelope({c.item}), envelope({c.item})));
        // The task starts running at the call and is kept, so the sign-out can happen between the
        // request and its answer.
        QCoro::Task<> loading = c.load();
        // Clearing before the request has reached the service would not test an answer in flight.
        ASSERT_TRUE(QTest::qWaitFor([&] { return slow.calls() == 1; }, 20000));
        // The student signs out while the answer is on its way.
        vm.clear();
        slow.open();
        // The task can only be moved, not copied. Waiting for its end makes sure the late answer
        // has been handled before the checks.
        test_env::wait(std::move(loading));
        // The flag must stay false as well; otherwise the cleared list would look like a real
        // empty answer.
        EXPECT_FALSE(c.list().loaded);
        EXPECT_TRUE(c.list().items.isEmpty()) << "the previous student's list came back";
        EXPECT_EQ(vm.openId(), "");
    }
}

TEST_F(PracticeBatchData, DailyTestsPageByHundredsAndStopAtARepeatedPage)
{
    const QDateTime now = QDateTime::currentDateTime();
    QJsonArray full, repeated;
    for (int i = 0; i < 100; ++i) full << plan(QString("d%1").arg(i), now, now);
    // Entries with one date or none take the other, or now.
    QJsonObject onlyEnd{{"practice_batch_id", "e"}, {"practice_batch_name", "E"}, {"end_date", "2025-03-05T10:00:00.000Z"}};
    QJsonObject noDates{{"practice_batch_id", "n"}, {"practice_batch_name", "N"}};
    // The first page is full with 100 entries, so a second is asked for. That one has three
    // entries, of which the number 7 is skipped, and being short it ends the paging: 100 + 2 = 102
    // items.
    service.onSequence("POST", dailyListPath, {envelope(full), envelope(QJsonArray{onlyEnd, 7, noDates})});
    const QList<PracticeBatchListItem> items = test_env::wait(PracticeBatchRepository::getInstance().getDailyMockList(""));
    ASSERT_EQ(items.size(), 102);
    const auto requests = service.requestsTo(dailyListPath);
    ASSERT_EQ(requests.size(), 2);
    // The empty user id passed in above is sent as "0".
    EXPECT_EQ(requests.at(0).json().value("user_id").toString(), "0");
    EXPECT_EQ(requests.at(1).json().value("offset").toInt(), 100);
    // Index 100 is the entry with only an end date, which serves as its start too.
    EXPECT_EQ(items.at(100).startDate, items.at(100).endDate);
    // The entry without dates takes the time of reading, so a minute is allowed for a slow run.
    EXPECT_LE(std::abs(items.at(101).startDate.secsTo(QDateTime::currentDateTime())), 60);

    // A service that sends the same full page again is not asked forever.
    service.on("POST", dailyListPath, envelope(full));
    const int before = int(service.requestsTo(dailyListPath).size());
    EXPECT_EQ(test_env::wait(PracticeBatchRepository::getInstance().getDailyMockList("u")).size(), 100);
    // The second request brings the same 100 entries, which stops the paging and adds none of
    // them: two more requests, still 100 items.
    EXPECT_EQ(service.requestsTo(dailyListPath).size(), before + 2);
}

TEST_F(PracticeBatchData, ADayThatFailedShowsItsErrorAndARealEmptyDayItsEmptyText)
{
    const struct {
        const char *why;
        Reply reply;
        bool failed;
    } cases[] = {
        {"no connection", Reply::closeConnection(), true},
        {"another status", Reply::status(500), true},
        {"an unreadable answer", Reply::malformedJson(), true},
        {"a refusal in the answer", envelope({}, 403, "Not enrolled"), true},
        {"an entry without metadata", envelope({QJsonObject{{"id", "x"}}}), true},
        {"a real empty answer", envelope({}), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // The reply is set before openPlan(), since starting the schedule asks for today at once.
        service.on("POST", schedulePath, c.reply);
        openPlan();
        const int today = schedule->selectedIndex();
        ASSERT_EQ(today, 2);
        ASSERT_TRUE(dayLoaded(today));
        // The map is what the page reads. A failed day has an error text and is not marked empty;
        // a day without entries is the reverse.
        const QVariantMap day = schedule->days().at(today).toMap();
        EXPECT_EQ(!day.value("errorText").toString().isEmpty(), c.failed);
        EXPECT_EQ(day.value("empty").toBool(), !c.failed);
    }
    // The failed day loads again when opened next, and then has its rows.
    service.on("POST", schedulePath, Reply::status(500));
    openPlan();
    ASSERT_TRUE(dayLoaded(2));
    // Changed only after the first load has failed, so the rows below can come only from the
    // second request.
    service.on("POST", schedulePath, envelope({entry("a"), entry("b", "English"), entry("c")}));
    // The day is already open, yet it is asked again because its last load failed. A day that has
    // rows would be left alone.
    schedule->openDay(2);
    ASSERT_TRUE(dayLoaded(2));
    const QVariantMap day = schedule->days().at(2).toMap();
    EXPECT_TRUE(day.value("errorText").toString().isEmpty());
    EXPECT_EQ(day.value("rows").toList().size(), 3);
    EXPECT_EQ(day.value("tasks").toString(), "3 tasks");
    // The day is sent as a plain date without a time, next to the plan's id.
    const QJsonObject sent = service.requestsTo(schedulePath).last().json();
    EXPECT_EQ(sent.value("date").toString(), QDate::currentDate().toString("yyyy-MM-dd"));
    EXPECT_EQ(sent.value("practice_batch_id").toString(), "p1");
}

TEST_F(PracticeBatchData, ASlowEarlierAnswerNeverOverwritesTheReloadAfterASubmission)
{
    fake_api::HeldReplies slow;
    // The first request gets "before" and is held; the second gets "after" at once.
    service.on("POST", schedulePath, slow(envelope({entry("before")}), envelope({entry("after")})));
    int settled = 0;
    openPlan();
    // The signal also comes for an answer that is dropped. That makes it possible to tell "the
    // late answer was handled" from "it has not arrived yet".
    QObject::connect(schedule.get(), &PracticeBatchScheduleState::daySettled, [&](int index) { settled += index == 2; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return slow.calls() == 1; }, 20000));
    // The student comes back from a test: the day is asked again and that
    // answer arrives first.
    schedule->loadDay(2, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled == 1; }, 20000));
    ASSERT_EQ(schedule->dayList().at(2).rows.size(), 1);
    EXPECT_EQ(schedule->dayList().at(2).rows.first().id, "after");
    slow.open();
    // Without this wait the next check would pass simply because the late answer had not been
    // handled.
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled == 2; }, 20000));
    EXPECT_EQ(schedule->dayList().at(2).rows.first().id, "after") << "the earlier answer is dropped";
    // The dropped answer must not touch the loading flag either, which belongs to the latest load.
    EXPECT_FALSE(schedule->dayList().at(2).loading);
}

TEST_F(PracticeBatchData, OpeningADayLoadsItOnceAndSubjectsFilterIt)
{
    // The tags are A, B, A and an empty one. The subjects are listed once each in the order first
    // seen, after "All", and the empty tag is a subject of its own.
    service.on("POST", schedulePath, envelope({entry("a", "A"), entry("b", "B"), entry("c", "A"), entry("d", "")}));
    openPlan();
    ASSERT_TRUE(dayLoaded(2));
    schedule->openDay(4);
    ASSERT_TRUE(dayLoaded(4));
    // Both days have rows by now, so going back and forth only changes which one is open.
    schedule->openDay(2);
    schedule->openDay(4);
    EXPECT_EQ(service.requestsTo(schedulePath).size(), 2) << "a day with rows is not asked again";
    const QVariantList days = schedule->days();
    // Exactly one day is open at a time, the one opened last.
    for (int i = 0; i < days.size(); ++i) EXPECT_EQ(days.at(i).toMap().value("open").toBool(), i == 4) << i;
    QStringList names;
    for (const QVariant &s : days.at(4).toMap().value("subjects").toList()) names << s.toMap().value("name").toString();
    EXPECT_EQ(names, (QStringList{"All", "A", "B", ""}));
    // The second number is the place in the list of subjects, where 0 is "All" and 2 is B, the tag
    // of one entry.
    schedule->selectSubject(4, 2);
    EXPECT_EQ(schedule->days().at(4).toMap().value("rows").toList().size(), 1);
    // Coming back from a page loads the open day again, back on "All".
    schedule->loadDay(4, true);
    // The count alone would be met while the answer is still on its way, and the loading flag
    // alone does not prove that a third request was made.
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.requestsTo(schedulePath).size() == 3 && !schedule->dayList().at(4).loading; }, 20000));
    // All four rows are back, so the filter on B was dropped by the reload.
    EXPECT_EQ(schedule->days().at(4).toMap().value("rows").toList().size(), 4);
}

TEST_F(PracticeBatchData, APlanShowsItsDaysAYearAtATime)
{
    service.on("POST", schedulePath, envelope({entry("a")}));
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime farOff(QDate(9999, 12, 30), QTime(12, 0));
    const int window = PracticeBatchScheduleState::dayWindow;
    // The far end date makes a plan far too long to list in full, so only a window of days is
    // built. With today at index 2 the window starts at 0; with today at index 1000 it starts at
    // 1000, or earlier if the plan ends too soon to fill it. In the last case the days run from 0
    // to 1001, so the window starts at 1001 - window + 1. The second case fills the window exactly
    // and leaves nothing on either side.
    const struct {
        const char *why;
        QDateTime start, end;
        int firstShown, shown;
        bool earlier, later;
    } cases[] = {
        {"a week", now.addDays(-2), now.addDays(3), 0, 6, false, false},
        {"a year", now.addDays(-2), now.addDays(window - 3), 0, window, false, false},
        {"an end in the year 9999", now.addDays(-2), farOff, 0, window, false, true},
        {"a year gone, an end in the year 9999", now.addDays(-1000), farOff, 1000, window, true, true},
        {"a year gone, a day to go", now.addDays(-1000), now.addDays(1), 1001 - window + 1, window, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        schedule = std::make_unique<PracticeBatchScheduleState>();
        schedule->setItem(QVariant::fromValue(std::make_shared<const PracticeBatchListItem>(
            PracticeBatchListItem::fromJson(plan("p1", c.start, c.end)))));
        schedule->start();
        EXPECT_EQ(schedule->firstShownDay(), c.firstShown);
        ASSERT_EQ(schedule->dayList().size(), c.shown);
        // The model given to the view must have as many rows as the list of days.
        EXPECT_EQ(schedule->dayModel()->rowCount(), c.shown);
        EXPECT_EQ(schedule->hasEarlierDays(), c.earlier);
        EXPECT_EQ(schedule->hasLaterDays(), c.later);
        // Today is open, under its own number in the plan.
        const int today = schedule->selectedIndex();
        ASSERT_GE(today, 0);
        // The label counts from the plan's start, not from the window: with a start 1000 days ago
        // today is "Day 1001", wherever it stands among the days shown.
        EXPECT_EQ(schedule->dayList().at(today).label, QStringLiteral("Day %1").arg(c.start.daysTo(now) + 1));
        ASSERT_TRUE(dayLoaded(today));
        EXPECT_EQ(service.requestsTo(schedulePath).last().json().value("date").toString(), QDate::currentDate().toString("yyyy-MM-dd"));
    }

    // The window moves a year back and on, and never past the plan's ends.
    const int todayShown = schedule->selectedIndex();
    // The window already touches the plan's end, so this must do nothing, and in particular must
    // not clear the open day.
    schedule->showLaterDays();
    EXPECT_EQ(schedule->firstShownDay(), 636);
    EXPECT_EQ(schedule->selectedIndex(), todayShown) << "nothing moved";
    // The window is 366 days long. Going back gives 636 - 366 = 270 and then 0, as 270 - 366 would
    // fall before the start. Going on gives 366 and then 636, because 732 would leave the window
    // partly past the end.
    const struct {
        bool later;
        int first;
        bool earlier, laterLeft;
    } moves[] = {{false, 270, true, true}, {false, 0, false, true}, {true, 366, true, true}, {true, 636, true, false}};
    for (const auto &m : moves) {
        if (m.later) schedule->showLaterDays();
        else schedule->showEarlierDays();
        EXPECT_EQ(schedule->firstShownDay(), m.first);
        EXPECT_EQ(schedule->dayList().size(), window);
        EXPECT_EQ(schedule->dayList().first().label, QStringLiteral("Day %1").arg(m.first + 1));
        EXPECT_EQ(schedule->hasEarlierDays(), m.earlier);
        EXPECT_EQ(schedule->hasLaterDays(), m.laterLeft);
        // A move closes the open day, even the last one, which brings today back into view.
        EXPECT_EQ(schedule->selectedIndex(), -1);
    }
}

TEST_F(PracticeBatchData, AnAnswerForADayOfAnEarlierWindowStaysThere)
{
    fake_api::HeldReplies slow;
    service.on("POST", schedulePath, slow(envelope({entry("stale")}), envelope({entry("fresh")})));
    schedule = std::make_unique<PracticeBatchScheduleState>();
    const QDateTime now = QDateTime::currentDateTime();
    // The far end leaves room for a later window, so the two moves below really leave the first
    // window and come back to it.
    schedule->setItem(QVariant::fromValue(std::make_shared<const PracticeBatchListItem>(
        PracticeBatchListItem::fromJson(plan("p1", now.addDays(-2), QDateTime(QDate(9999, 1, 1), QTime(12, 0)))))));
    int settled = 0;
    QObject::connect(schedule.get(), &PracticeBatchScheduleState::daySettled, [&](int index) { settled += index == 2; });
    schedule->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return slow.calls() == 1; }, 20000));
    schedule->showLaterDays();
    schedule->showEarlierDays();
    // The same index as the first request, in a window that starts at the same day. Only the fact
    // that the window was rebuilt tells the two loads apart, so the day is asked for anew.
    schedule->openDay(2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled == 1; }, 20000));
    slow.open();
    // The stale answer has been handled by now, so the rows checked below have withstood it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled == 2; }, 20000));
    ASSERT_EQ(schedule->dayList().at(2).rows.size(), 1);
    EXPECT_EQ(schedule->dayList().at(2).rows.first().id, "fresh");
}

TEST_F(PracticeBatchData, APeriodsCountIsNeverNegativeNorWrapsAround)
{
    const QDateTime now = QDateTime::currentDateTime();
    QJsonObject daily = plan("d1", now, now);
    daily.insert("type", "daily-mock");
    // Totals are read as 64-bit numbers and then limited to 0 and the largest int. Cut down to 32
    // bits instead, 3000000000 would turn into -1294967296.
    const struct {
        qint64 sent;
        int shown;
    } cases[] = {{7, 7}, {-3, 0}, {3000000000LL, std::numeric_limits<int>::max()}, {-5000000000LL, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sent);
        // The answer for a tab has its data, total and hasMore at the top level and no state
        // field.
        service.on("POST", tabPath, Reply::json(QJsonObject{{"data", QJsonArray{QJsonObject(entry("t1"))}}, {"total", c.sent}}));
        schedule = std::make_unique<PracticeBatchScheduleState>();
        schedule->setItem(QVariant::fromValue(std::make_shared<const PracticeBatchListItem>(PracticeBatchListItem::fromJson(daily))));
        schedule->start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return schedule->periodOf(1)->pageLoaded(); }, 20000));
        EXPECT_EQ(schedule->periodOf(1)->total(), c.shown);
    }
}

TEST_F(PracticeBatchData, DailyPeriodsLoadTodayFirstThenPageWithTheirTotals)
{
    QJsonArray page;
    // The 5 is not an entry and is skipped, so a page of three counts as two tests.
    page << QJsonObject(entry("t1")) << 5 << QJsonObject(entry("t2"));
    // Both values are changed by the test body and read by the reply handler. Being atomic, they
    // can be read from whichever thread answers.
    std::atomic<int> previousPages = 3;
    std::atomic<int> fresh = 0;
    service.on("POST", tabPath, [&](const fake_api::RecordedRequest &request) {
        const QString tab = request.json().value("tab").toString();
        if (tab == "previous") {
            const int n = request.json().value("page").toInt();
            // The ids show which load a row came from: p1, p2 and p3 at first, new1 and new2 after
            // the refresh.
            const QString id = QString(fresh ? "new%1" : "p%1").arg(n);
            // With previousPages at 3, pages 1 and 2 announce another page and page 3 does not.
            // The total of 25 is far more than the rows sent, which keeps the two numbers apart in
            // the checks.
            return Reply::json(QJsonObject{{"data", QJsonArray{QJsonObject(entry(id))}}, {"total", 25}, {"hasMore", n < previousPages}});
        }
        // No total: the tests the page holds; a text "true" is no more pages.
        return Reply::json(QJsonObject{{"data", page}, {"hasMore", "true"}});
    });
    const QDateTime now = QDateTime::currentDateTime();
    QJsonObject daily = plan("d1", now, now);
    daily.insert("type", "daily-mock");
    schedule = std::make_unique<PracticeBatchScheduleState>();
    schedule->setItem(QVariant::fromValue(std::make_shared<const PracticeBatchListItem>(PracticeBatchListItem::fromJson(daily))));
    schedule->start();
    // One request for each of the three periods, of which today's must be the first to arrive.
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.requestsTo(tabPath).size() == 3; }, 20000));
    EXPECT_EQ(service.requestsTo(tabPath).first().json().value("tab").toString(), "today");
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return schedule->periodOf(0)->pageLoaded() && schedule->periodOf(2)->pageLoaded() && !schedule->periodOf(2)->loading();
    }, 20000));
    // The answer had no total, so the two readable tests of the page give it.
    EXPECT_EQ(schedule->periodOf(1)->total(), 2);
    EXPECT_EQ(schedule->periodOf(1)->count(), 2);
    EXPECT_FALSE(schedule->periodOf(1)->hasMore());
    // loadMore() below works on the selected period, so this must come first.
    schedule->selectPeriod(2);
    EXPECT_EQ(schedule->periods().at(2).toMap().value("count").toInt(), 25);
    schedule->loadMore();
    // Each page of this period holds one test, so two pages make two rows although the period
    // shows a count of 25.
    ASSERT_TRUE(QTest::qWaitFor([&] { return schedule->periodOf(2)->count() == 2 && !schedule->periodOf(2)->loadingMore(); }, 20000));
    EXPECT_EQ(service.requestsTo(tabPath).last().json().value("page").toInt(), 2);
    EXPECT_EQ(service.requestsTo(tabPath).last().json().value("limit").toInt(), 10);
    EXPECT_EQ(schedule->periodRows().size(), 2);
    schedule->loadMore();
    ASSERT_TRUE(QTest::qWaitFor([&] { return schedule->periodOf(2)->count() == 3 && !schedule->periodOf(2)->loadingMore(); }, 20000));

    // Back from a test: the pages shown are asked again, up to the first
    // that says there are no more, and the fresh tests take their place.
    fresh = 1;
    // Three pages are shown at this point, but the service now ends at page 2. The refresh must
    // therefore stop there and not ask for page 3.
    previousPages = 2;
    const int before = int(service.requestsTo(tabPath).size());
    schedule->onTabShown(true);
    // Four requests: pages 1 and 2 of the previous tests and one page for each other period. The
    // number of pages shown has to fall from 3 to 2 as well.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return schedule->periodOf(2)->pagesShown() == 2 && service.requestsTo(tabPath).size() == before + 4;
    }, 20000));
    // Two rows and not five, so the fresh pages replace the old rows instead of being added to
    // them.
    EXPECT_EQ(schedule->periodOf(2)->count(), 2);
    EXPECT_EQ(schedule->periodOf(2)->rows().first().id, "new1");
    EXPECT_FALSE(schedule->periodOf(2)->hasMore());
    QStringList asked;
    for (const auto &r : service.requestsTo(tabPath).mid(before))
        asked << r.json().value("tab").toString() + QString::number(r.json().value("page").toInt());
    // The periods load side by side and their requests can arrive in any order, so the list is
    // sorted before it is compared.
    asked.sort();
    EXPECT_EQ(asked, (QStringList{"previous1", "previous2", "today1", "upcoming1"}));
}

TEST_F(PracticeBatchData, APlanPdfLinkIsMintedOrRefusedInTheServicesWords)
{
    // The path is registered in its decoded form, where the slash of "a/b" looks like a separator.
    // The raw path checked at the end shows that it was sent as part of one id.
    const QString path = QStringLiteral("/api/practice-batch/p 1/pdfs/a/b/access");
    // An answer with state 200 but an empty address counts as a refusal too. It uses the service's
    // message, or a general text when that is empty.
    const struct {
        const char *why;
        Reply reply;
        QString failure; // empty: a link
    } cases[] = {
        {"a link", Reply::json(QJsonObject{{"state", 200}, {"msg", ""}, {"data", QJsonObject{{"url", "https://cdn.example/x.pdf"}}}}), {}},
        {"no address, the service's message", Reply::json(QJsonObject{{"state", 200}, {"msg", "Not yet"}, {"data", QJsonObject{{"url", ""}}}}), "Not yet"},
        {"no address and no message", Reply::json(QJsonObject{{"state", 200}, {"msg", ""}, {"data", QJsonObject{{"url", ""}}}}),
         "PDF is not available right now"},
        {"a refusal", Reply::json(QJsonObject{{"state", 403}, {"msg", "Buy the plan"}}), "Buy the plan"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        service.on("GET", path, c.reply);
        const std::exception_ptr failure = network_test::failureOf(PracticeBatchRepository::getInstance().getPdfAccessUrl("p 1", "a/b"));
        QString text;
        // For a link there is no exception and the text stays empty, which is what the first case
        // expects. A failure of any other type gets a text that matches none of the cases.
        if (failure) {
            try {
                std::rethrow_exception(failure);
            } catch (const ApiStatusException &e) {
                text = e.message();
            } catch (...) {
                text = QStringLiteral("<another failure>");
            }
        }
        EXPECT_EQ(text, c.failure);
    }
    // One request for each case, so a refusal is not followed by another attempt.
    ASSERT_EQ(service.requestsTo(path).size(), 4);
    EXPECT_EQ(service.requestsTo(path).first().rawPath, "/api/practice-batch/p%201/pdfs/a%2Fb/access")
        << "each id is one encoded segment of the path";
}

} // namespace practice_batch_data_test
