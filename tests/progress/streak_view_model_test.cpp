// The streak view model and repository against the loopback service: what
// is asked and sent, what a failure leaves, month steps across years, and
// overlapping month loads of which only the newest applies.
#include "network/failures.h"
#include "network/network_fixture.h"
#include "support/held_replies.h"
#include "view_model/streak_view_model.h"

#include <QJsonArray>
#include <QSignalSpy>

namespace streak_view_model_test {

using Reply = fake_api::Reply;

// The two days are 1 and 2 January 2026 whatever month and year are passed. Just the title follows
// the arguments, which is enough to tell which answer was applied.
QJsonObject calendarAnswer(const QString &monthName, int year)
{
    const QJsonObject calendar{{"month", monthName},
                               {"year", year},
                               {"currentDate", "2026-01-10"},
                               {"days", QJsonArray{QJsonObject{{"day", 1}, {"date", "2026-01-01"}, {"status", "streak"}},
                                                   QJsonObject{{"day", 2}, {"date", "2026-01-02"}, {"status", "today"}}}},
                               {"legend", QJsonArray{QJsonObject{{"key", "s"}, {"label", "Streak"}, {"color", "orange"}},
                                                     QJsonObject{{"key", "g"}, {"label", "Gone"}, {"color", "grey"}}}}};
    // The monthly part goes along with no months in it, so the answer is complete without adding
    // bars.
    const QJsonObject monthly{{"title", "m"}, {"intactMonths", 0}, {"totalMonths", 0}, {"months", QJsonArray()}};
    return {{"state", 200}, {"msg", "ok"}, {"data", QJsonObject{{"calendar", calendar}, {"monthlyStreak", monthly}}}};
}

// Holds the summary block alone and no msg, both of which read without error. The day count is the
// value by which a test recognises this answer.
QJsonObject streakAnswer(int days)
{
    return {{"state", 200},
            {"data", QJsonObject{{"summary", QJsonObject{{"currentStreakDays", days}, {"status", "a"}, {"statusLabel", "b"},
                                                         {"theme", QJsonObject{{"primary", ""}, {"secondary", ""}, {"glow", ""}}}}}}}};
}

class StreakViewModelTest : public network_test::NetworkTest {
protected:
    // Needs at least one calendar request so far, as last() must not be called on an empty list.
    QUrlQuery lastCalendarQuery() const { return service.requestsTo("/api/streak/calendar").last().query; }
    // Makes one month step and returns when its load has ended, well or badly. It relies on the
    // model being in Loading as soon as the step returns: otherwise the wait would end at once and
    // the request count below would not match. Call it inside ASSERT_NO_FATAL_FAILURE, because a
    // failed ASSERT leaves just this helper.
    void step(StreakViewModel &model, bool forward)
    {
        const qsizetype before = service.requestsTo("/api/streak/calendar").size();
        forward ? model.nextMonth() : model.previousMonth();
        ASSERT_TRUE(QTest::qWaitFor([&] { return model.state() != StreakViewModel::State::Loading; }));
        // Exactly one more request: a step that sends none or asks twice fails here.
        ASSERT_EQ(service.requestsTo("/api/streak/calendar").size(), before + 1);
    }
};

// Runs the same fixture without a signed-in student, so the model has no user id to send.
class SignedOutStreakTest : public StreakViewModelTest {
protected:
    bool signedIn() const override { return false; }
};

} // namespace streak_view_model_test

using namespace streak_view_model_test;

TEST_F(StreakViewModelTest, TheStreakIsAskedForTheSignedInStudentAndAFailureKeepsWhatLoaded)
{
    service.on("POST", "/api/streak", Reply::json(streakAnswer(12)));
    StreakViewModel model;
    QSignalSpy changes(&model, &StreakViewModel::changed);
    test_env::wait(model.getStreakData());
    EXPECT_EQ(changes.size(), 2); // loading, then the answer
    EXPECT_EQ(model.state(), StreakViewModel::State::Success);
    ASSERT_TRUE(model.data() && model.data()->summary);
    EXPECT_EQ(model.data()->summary->currentStreakDays, 12);
    // The whole body is compared, so an extra field fails as well as a wrong id.
    EXPECT_EQ(service.requestsTo("/api/streak").last().json(), QJsonObject({{"userId", "u-1"}}));

    struct Failure {
        const char *what;
        Reply reply;
    };
    // Four different ways to fail: an envelope that reads but reports 500, missing data, which is
    // a read error before the 401 is looked at, a block of the wrong type, and an HTTP failure.
    // All have to end in the same Error state.
    const std::vector<Failure> failures{
        {"a state other than 200", Reply::json(QJsonObject{{"state", 500}, {"data", QJsonObject()}})},
        {"no data with a 401 state", Reply::json(QJsonObject{{"state", 401}, {"data", QJsonValue::Null}})},
        {"an unreadable payload", Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"tier", 3}}}})},
        {"a server failure", Reply::status(500, QJsonObject{{"message", "down"}})},
    };
    // The same model goes through all the failures, so the 12 days from the first load must
    // survive each of them in turn.
    for (const Failure &f : failures) {
        // Registering the path again replaces the answer given for it before.
        service.on("POST", "/api/streak", f.reply);
        test_env::wait(model.getStreakData());
        EXPECT_EQ(model.state(), StreakViewModel::State::Error) << f.what;
        // Stops here if the data is gone, as the next line reads through it.
        ASSERT_TRUE(model.data()) << f.what;
        EXPECT_EQ(model.data()->summary->currentStreakDays, 12) << f.what;
    }
}

TEST_F(SignedOutStreakTest, WithoutAUserIdTheStreakIsStillAsked)
{
    service.on("POST", "/api/streak", Reply::json(streakAnswer(0)));
    StreakViewModel model;
    test_env::wait(model.getStreakData());
    // The id is sent as an empty text, not left out, and the load is not cut short.
    EXPECT_EQ(service.requestsTo("/api/streak").last().json(), QJsonObject({{"userId", ""}}));
    EXPECT_EQ(model.state(), StreakViewModel::State::Success);
}

TEST_F(StreakViewModelTest, MonthStepsWrapAcrossYearsWithoutBound)
{
    // Each month gets the same answer. What counts here is the month that is asked for, not the
    // one that comes back.
    service.on("POST", "/api/streak/calendar", Reply::json(calendarAnswer("Any", 2025)));
    StreakViewModel model(QDate(2025, 12, 20));
    EXPECT_EQ(model.month(), 12);
    // December 2025 plus one is month 1 of 2026, and the step back returns to month 12 of 2025.
    // Year and month have to change together in both directions.
    ASSERT_NO_FATAL_FAILURE(step(model, true));
    EXPECT_EQ(lastCalendarQuery().toString(), "month=1&year=2026");
    EXPECT_EQ(service.requestsTo("/api/streak/calendar").last().json(), QJsonObject({{"userId", "u-1"}}));
    ASSERT_NO_FATAL_FAILURE(step(model, false));
    EXPECT_EQ(lastCalendarQuery().toString(), "month=12&year=2025");
    // Twelve steps from December 2025 end in December 2026, crossing the turn of the year once on
    // the way.
    for (int i = 0; i < 12; ++i) ASSERT_NO_FATAL_FAILURE(step(model, true));
    EXPECT_EQ(lastCalendarQuery().toString(), "month=12&year=2026");
    EXPECT_EQ(model.month(), 12);
    EXPECT_EQ(model.year(), 2026);
    // Far before any activity: still asked.
    StreakViewModel early(QDate(1, 1, 1));
    ASSERT_NO_FATAL_FAILURE(step(early, false));
    // One month before January of year 1 is sent as year 0. QDate has no year 0, so the asked
    // month has to be counted in plain numbers and cannot be held as a date.
    EXPECT_EQ(lastCalendarQuery().toString(), "month=12&year=0");
}

TEST_F(StreakViewModelTest, AMonthThatAnswersLateIsDropped)
{
    fake_api::HeldReplies slow;
    service.on("POST", "/api/streak/calendar",
               slow(Reply::json(calendarAnswer("January", 2026)), Reply::json(calendarAnswer("February", 2026))));
    StreakViewModel model(QDate(2026, 1, 10));
    // The task is kept and not awaited, so the January load stays open while the next month is
    // asked for.
    QCoro::Task<> january = model.getStreakCalendarData(1, 2026);
    // January's request has to arrive first. If February overtook it, the held answer would go to
    // the wrong month.
    ASSERT_TRUE(QTest::qWaitFor([&] { return slow.calls() == 1; }));
    model.nextMonth();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.state() == StreakViewModel::State::Success; }));
    EXPECT_EQ(model.calendarTitle(), "February 2026");
    slow.open();
    // Waits for the old load to run to its end. Without this the checks below could pass merely
    // because the late answer had not been handled yet.
    test_env::wait(std::move(january));
    EXPECT_EQ(model.calendarTitle(), "February 2026");
    // The dropped load must not touch the state either, by setting an error or going back to
    // loading.
    EXPECT_EQ(model.state(), StreakViewModel::State::Success);
}

TEST_F(StreakViewModelTest, AFailedMonthKeepsTheLastMonthThatLoadedAndStepsOnFromTheAskedOne)
{
    service.on("POST", "/api/streak/calendar", Reply::json(calendarAnswer("January", 2026)));
    StreakViewModel model(QDate(2026, 1, 10));
    test_env::wait(model.getStreakCalendarData(1, 2026));
    ASSERT_TRUE(model.hasCalendar());
    // Sunday-first: 1 January 2026 is a Thursday, four blanks before it.
    const QVariantList cells = model.calendarCells();
    // Four blanks and the two days of the answer make six. The grid is not filled up after the
    // last day.
    ASSERT_EQ(cells.size(), 6);
    // Index 3 is the last blank and index 4 is day 1, so a count that is off by one fails on one
    // side or the other.
    EXPECT_EQ(cells.at(3).toMap().value("state"), "blank");
    EXPECT_EQ(cells.at(4).toMap().value("state"), "done");
    EXPECT_EQ(cells.at(5).toMap().value("state"), "today");
    // The second legend row has the colour grey, which is shown as the faint swatch.
    EXPECT_EQ(model.legendRows().at(1).toMap().value("swatch"), "faint");

    service.on("POST", "/api/streak/calendar", Reply::status(500, QJsonObject{{"message", "down"}}));
    ASSERT_NO_FATAL_FAILURE(step(model, true));
    EXPECT_EQ(model.state(), StreakViewModel::State::Error);
    // The title follows the month that loaded while month() follows the one that was asked for.
    // After the failure they differ on purpose: January on screen, 2 as the place to step from.
    EXPECT_EQ(model.calendarTitle(), "January 2026");
    EXPECT_EQ(model.month(), 2);
    ASSERT_NO_FATAL_FAILURE(step(model, true));
    // The step goes from 2 to 3. Counted from the month on screen it would ask for February again.
    EXPECT_EQ(lastCalendarQuery().toString(), "month=3&year=2026");
}

TEST_F(StreakViewModelTest, RowsTheSectionsShow)
{
    QJsonObject answer = streakAnswer(3);
    QJsonObject data = answer.value("data").toObject();
    // The missions differ in id, optional flag and label alone, so a difference in their tags
    // comes from the last two.
    const auto mission = [](const char *id, bool optional, QJsonValue label) {
        return QJsonObject{{"id", id}, {"title", "t"}, {"subtitle", "s"}, {"type", "x"}, {"icon", "youtube"},
                           {"color", "red"}, {"completed", false}, {"optional", optional}, {"optionalLabel", label},
                           {"route", "/"}};
    };
    data.insert("todayMission", QJsonObject{{"title", "t"}, {"subtitle", "s"}, {"completedCount", 3}, {"totalCount", 3},
                                            {"requiredToKeepAlive", 2}, {"isStreakSafeToday", false},
                                            {"missions", QJsonArray{mission("a", true, QJsonValue::Null),
                                                                    mission("b", true, "BONUS"), mission("c", false, "X")}}});
    data.insert("tier", QJsonObject{{"currentTier", QJsonObject{{"month", 1}, {"label", "B"}}},
                                    {"nextTier", QJsonObject{{"month", 2}, {"label", "S"}}},
                                    {"daysRemaining", 1}, {"progressPercentage", 140}, {"description", "d"}});
    data.insert("monthlyStreak", QJsonObject{{"title", "m"}, {"intactMonths", 1}, {"totalMonths", 3},
                                             {"months", QJsonArray{QJsonObject{{"month", "A"}, {"status", ""}, {"progressPercentage", 99}},
                                                                   QJsonObject{{"month", "B"}, {"status", ""}, {"progressPercentage", 100}},
                                                                   QJsonObject{{"month", "C"}, {"status", ""}, {"progressPercentage", -5}}}}});
    // `data` is a copy, so the added blocks count only once it is put back into the answer.
    answer.insert("data", data);
    service.on("POST", "/api/streak", Reply::json(answer));
    StreakViewModel model;
    test_env::wait(model.getStreakData());

    const QVariantList missions = model.missionRows();
    ASSERT_EQ(missions.size(), 3);
    // Optional without a label gives the default tag, optional with one gives that label. The
    // third mission is not optional, so its label "X" is not shown.
    EXPECT_EQ(missions.at(0).toMap().value("tag"), "OPT");
    EXPECT_EQ(missions.at(1).toMap().value("tag"), "BONUS");
    EXPECT_EQ(missions.at(2).toMap().value("tag"), "");
    EXPECT_EQ(missions.at(0).toMap().value("icon"), "play_circle");
    EXPECT_EQ(missions.at(0).toMap().value("color"), "#F44336");
    EXPECT_TRUE(missions.at(1).toMap().value("divider").toBool());
    // The divider goes between rows, so the last one has none.
    EXPECT_FALSE(missions.at(2).toMap().value("divider").toBool());
    // 140 percent is limited to a full bar, 1.0 instead of 1.4.
    EXPECT_DOUBLE_EQ(model.tierFill(), 1.0);

    const QVariantList bars = model.monthBars();
    ASSERT_EQ(bars.size(), 3);
    // The share is divided by 100 and kept at 0 or above: 99 gives 0.99 and -5 gives 0. At 99 the
    // bar still counts as below full, at 100 no longer.
    EXPECT_DOUBLE_EQ(bars.at(0).toMap().value("fill").toDouble(), 0.99);
    EXPECT_TRUE(bars.at(0).toMap().value("belowFull").toBool());
    EXPECT_FALSE(bars.at(1).toMap().value("belowFull").toBool());
    EXPECT_DOUBLE_EQ(bars.at(2).toMap().value("fill").toDouble(), 0.0);
}

TEST(StreakActivityCount, EachMarkMovesTheCountOnAndTellsAtOnce)
{
    // The count is shared by the whole process, so marks from elsewhere may be in it. It is reset
    // before the spy is attached, which keeps the reset itself out of the signals counted below.
    StreakRepository::activity().resetForTest();
    QSignalSpy told(&StreakRepository::activity(), &StreakActivity::valueChanged);
    for (int i = 0; i < 3; ++i) StreakRepository::markActivity();
    // No event loop runs between the marks and this check, so the signals have to be sent directly
    // and one for each mark, not gathered into one.
    EXPECT_EQ(told.size(), 3);
    EXPECT_EQ(StreakRepository::activity().value(), 3);
    // Leaves the shared count at its start for whatever runs next in this process.
    StreakRepository::activity().resetForTest();
}
