// The journeys' state holder against the loopback service, with a clock the
// test moves: what each page shows first, how failures become state, the one
// retry of a pending note, and the view options.
#include "journey_fixture.h"

#include "network/failures.h"
#include "screens/test_journey/test_journey_cubit.h"
#include "utils/time/clock.h"

#include <QTest>

namespace journey_cubit_test {

using namespace journey_test;

// requestsTo() compares these with the whole raw path, so a request to a longer path is not
// counted.
const QString journeysPath = QStringLiteral("/api/test-journeys");
const QString notePath = QStringLiteral("/api/mentor-notes/journeys");
const QString packagePath = QStringLiteral("/api/practice-journey/package/p1");

// The pending flag sits beside the note, not inside it, so a reply can carry a text to show now
// and still ask for a later fetch.
QJsonObject noteData(const QString &text, bool pending)
{
    return {{"note", QJsonObject{{"mentor", QJsonObject{{"name", "Mentor"}}}, {"text", text}}}, {"pending", pending}};
}

// The clock is declared before the cubit that uses it, so it outlives the cubit when members are
// destroyed in reverse order.
class JourneyCubit : public JourneyTest {
protected:
    ManualClock clock;
    std::unique_ptr<TestJourneyCubit> cubit;
    QList<TestJourneyState> states;

    // Stands for opening a page: the previous cubit is destroyed and a fresh one made, while the
    // journey caches live on, which is how tests see a second visit. Recording starts after
    // construction, so states holds only what was emitted and states.first() is the first change
    // after a load begins, not the initial state.
    TestJourneyCubit &make()
    {
        cubit = std::make_unique<TestJourneyCubit>(repository(), clock);
        states.clear();
        QObject::connect(cubit.get(), &TestJourneyCubit::stateChanged, [this] { states << cubit->state(); });
        return *cubit;
    }
    // Counts over the whole test, across every cubit made in it, so expected numbers add up from
    // page to page.
    int requestsTo(const QString &path) const
    {
        int count = 0;
        for (const auto &request : service.requests()) count += request.rawPath == path ? 1 : 0;
        return count;
    }
    void TearDown() override
    {
        // The cubit goes first, while the service and the repository's surroundings still exist;
        // the base class takes those down next.
        cubit.reset();
        JourneyTest::TearDown();
    }
};

TEST_F(JourneyCubit, TheListOpenedAgainShowsTheLastOneAtOnceAndCountsAFailedRefresh)
{
    service.on("GET", journeysPath, Reply::json(envelope(journeysData({card("p1")}))));
    service.on("GET", notePath, Reply::json(envelope(noteData("Well done", false))));
    test_env::wait(make().loadJourneys());
    ASSERT_EQ(states.first().status, TestJourneyStatus::loading);
    EXPECT_EQ(cubit->state().status, TestJourneyStatus::ready);
    ASSERT_TRUE(cubit->state().note.has_value());
    EXPECT_EQ(cubit->state().note->text, "Well done");

    service.on("GET", journeysPath, Reply::status(500));
    // A new cubit, so a ready first state can only come from what the earlier page left in the
    // cache.
    test_env::wait(make().loadJourneys());
    ASSERT_FALSE(states.isEmpty());
    EXPECT_EQ(states.first().status, TestJourneyStatus::ready) << "no loading view on a second visit";
    EXPECT_EQ(states.first().journeys->cards.size(), 1);
    EXPECT_EQ(cubit->state().status, TestJourneyStatus::ready);
    EXPECT_EQ(cubit->state().refreshFailures, 1);
    EXPECT_EQ(cubit->state().journeys->cards.size(), 1);
    // The one request is from the first visit. The note is asked for after a list has loaded, so
    // the failed refresh adds none.
    EXPECT_EQ(requestsTo(notePath), 1) << "no note after a failed list";
}

TEST_F(JourneyCubit, AFirstListFailureIsTheErrorViewWhateverTheCause)
{
    // One reply fails by HTTP status, the other arrives as a success whose data is an array where
    // an object is needed. Both end in the same fixed text, and the service's own message is not
    // shown for the list.
    for (const Reply &reply : {Reply::status(500, QJsonObject{{"message", "Server says no"}}),
                               Reply::json(QJsonObject{{"state", 200}, {"msg", "Nope"}, {"data", QJsonArray{}}})}) {
        service.on("GET", journeysPath, reply);
        test_env::wait(make().loadJourneys());
        EXPECT_EQ(cubit->state().status, TestJourneyStatus::error);
        EXPECT_EQ(cubit->state().errorMessage, "Couldn't load your journeys.");
        // The counter is for failures behind content already on screen. Here nothing was loaded
        // before, so the error view reports it instead. The failed first round also leaves nothing
        // cached, or the second would not end in an error.
        EXPECT_EQ(cubit->state().refreshFailures, 0);
    }
    EXPECT_EQ(requestsTo(notePath), 0);
    // An empty list asks for no note either.
    service.on("GET", journeysPath, Reply::json(envelope(journeysData({}))));
    test_env::wait(make().loadJourneys());
    EXPECT_EQ(cubit->state().status, TestJourneyStatus::ready);
    EXPECT_EQ(requestsTo(notePath), 0);
}

TEST_F(JourneyCubit, AFirstJourneyFailureShowsTheServicesOwnWordsOnly)
{
    struct Case {
        const char *name;
        Reply reply;
        QString shown;
    };
    // The data is a number or absent, so none of these replies can become a journey. The service's
    // message is shown only when it has words for a reader: an empty one, markup (even after
    // leading blanks) and an envelope whose state is not a number fall back to the fixed text.
    const QList<Case> cases{
        {"the service's message", Reply::json(QJsonObject{{"state", 200}, {"msg", "Package expired"}, {"data", 1}}),
         "Package expired"},
        {"an empty message", Reply::json(QJsonObject{{"state", 200}, {"msg", ""}, {"data", 1}}),
         "Couldn't load your journey."},
        {"an HTML page", Reply::json(QJsonObject{{"state", 502}, {"msg", "  <html><body>Bad gateway"}}),
         "Couldn't load your journey."},
        {"a malformed envelope", Reply::json(QJsonObject{{"state", "fine"}}), "Couldn't load your journey."},
    };
    for (const Case &c : cases) {
        service.on("GET", packagePath, c.reply);
        test_env::wait(make().loadJourney("p1"));
        EXPECT_EQ(cubit->state().status, TestJourneyStatus::error) << c.name;
        EXPECT_EQ(cubit->state().errorMessage, c.shown) << c.name;
    }
    // The text of an exception that is not the service's own must not reach the page, so it gives
    // the fallback. An ApiStatusException keeps its message, even with status 0.
    EXPECT_EQ(TestJourneyCubit::messageOf(std::make_exception_ptr(std::runtime_error("x"))),
              "Couldn't load your journey.");
    EXPECT_EQ(TestJourneyCubit::messageOf(std::make_exception_ptr(ApiStatusException(0, "Check internet connection"))),
              "Check internet connection");

    // A retry goes through loading again.
    service.on("GET", packagePath, Reply::json(envelope(journeyData({attempt("a", "2025-01-01T10:00:00")}))));
    // The same cubit is used, still in its error state from the last case, so this is a retry and
    // not a new page.
    test_env::wait(cubit->loadJourney("p1"));
    // The state before the final one. value() returns a default state when the index is out of
    // range, so too few emissions fail the check instead of crashing the test.
    EXPECT_EQ(states.value(states.size() - 2).status, TestJourneyStatus::loading);
    EXPECT_EQ(cubit->state().status, TestJourneyStatus::ready);
    EXPECT_TRUE(cubit->state().errorMessage.isEmpty());
}

TEST_F(JourneyCubit, AJourneyShownStaysThroughAFailedRefreshAndKeepsItsSelectionWhenUnchanged)
{
    const QJsonObject two = envelope(journeyData({attempt("a", "2025-01-01T10:00:00"), attempt("b", "2025-02-01T10:00:00")}));
    service.on("GET", packagePath, Reply::json(two));
    TestJourneyCubit &holder = make();
    test_env::wait(holder.loadJourney("p1"));
    holder.selectTest(1);
    holder.toggleCompare(JourneyCompare::topper);

    // The service sends the same two attempts again. The selection is an index into the list, so
    // it may survive only while the list is equal.
    test_env::wait(holder.loadJourney("p1"));
    EXPECT_EQ(holder.state().view.selected, 1) << "an equal journey keeps the selection";

    service.on("GET", packagePath, Reply::status(500));
    test_env::wait(holder.loadJourney("p1"));
    EXPECT_EQ(holder.state().status, TestJourneyStatus::ready);
    EXPECT_EQ(holder.state().refreshFailures, 1);
    EXPECT_EQ(holder.state().journey->tests.size(), 2);

    service.on("GET", packagePath, Reply::json(envelope(journeyData({attempt("c", "2025-03-01T10:00:00")}))));
    test_env::wait(holder.loadJourney("p1"));
    // Index 1 would point past the end of a list that now has one attempt. The comparison does not
    // depend on the list, so it stays.
    EXPECT_FALSE(holder.state().view.selected.has_value()) << "a changed journey drops the selection";
    EXPECT_EQ(holder.state().view.compareList(), QList<JourneyCompare>{JourneyCompare::topper});
    // A later success does not reset the counter; it goes on counting failures over the cubit's
    // life.
    EXPECT_EQ(holder.state().refreshFailures, 1);

    // Another page of the same journey starts from the kept one.
    test_env::wait(make().loadJourney("p1"));
    EXPECT_EQ(states.first().status, TestJourneyStatus::ready);
    // The cache holds the latest journey loaded, not the first one, and the failed refresh in
    // between did not empty it.
    EXPECT_EQ(states.first().journey->tests.first().id, "c");
}

TEST_F(JourneyCubit, APendingNoteIsFetchedOnceMoreAfterSixSeconds)
{
    service.on("GET", journeysPath, Reply::json(envelope(journeysData({card("p1")}))));
    service.on("GET", notePath, Reply::json(envelope(noteData("Working on it", true))));
    TestJourneyCubit &holder = make();
    test_env::wait(holder.loadJourneys());
    EXPECT_EQ(holder.state().note->text, "Working on it");
    EXPECT_EQ(requestsTo(notePath), 1);

    service.on("GET", notePath, Reply::json(envelope(noteData("Still pending", true))));
    // One millisecond short of the delay nothing may be sent; the next advance of 1 completes it.
    // The manual clock makes this boundary exact without real waiting.
    clock.advance(TestJourneyCubit::noteRetryMs - 1);
    EXPECT_EQ(requestsTo(notePath), 1);
    clock.advance(1);
    // The clock only starts the retry. Its reply comes over the loopback connection, so the event
    // loop has to run until the state changes, for 20 seconds at most.
    ASSERT_TRUE(QTest::qWaitFor([&] { return holder.state().note && holder.state().note->text == "Still pending"; }, 20000));
    // Exactly one retry, pending or not.
    clock.advance(60000);
    // The retry's reply was pending too, yet no timer is left waiting, so a service that stays
    // pending is not polled for ever.
    EXPECT_EQ(clock.pendingCount(), 0);
    EXPECT_EQ(requestsTo(notePath), 2);

    // A failed retry just takes the note away.
    service.on("GET", notePath, Reply::json(envelope(noteData("Again", true))));
    // Loading the list again fetches the note anew and earns it a new single retry, which the
    // reply set next lets fail.
    test_env::wait(holder.loadJourneys());
    service.on("GET", notePath, Reply::status(500));
    clock.advance(TestJourneyCubit::noteRetryMs);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !holder.state().note.has_value(); }, 20000));
}

TEST_F(JourneyCubit, AClosedPageMakesNoRetry)
{
    service.on("GET", journeysPath, Reply::json(envelope(journeysData({card("p1")}))));
    service.on("GET", notePath, Reply::json(envelope(noteData("Working on it", true))));
    test_env::wait(make().loadJourneys());
    cubit->close();
    // The note was pending, so a retry was due at this moment; closing the page has to cancel it.
    clock.advance(TestJourneyCubit::noteRetryMs);
    // Lets queued work run before counting, so that a late request would not be missed.
    QCoreApplication::processEvents();
    EXPECT_EQ(requestsTo(notePath), 1);

    // Nor does a page that went away.
    test_env::wait(make().loadJourneys());
    // Destroyed without close(). The waiting retry must go with the cubit, or it would run on an
    // object that no longer exists.
    cubit.reset();
    clock.advance(TestJourneyCubit::noteRetryMs);
    QCoreApplication::processEvents();
    // Two in total: the first fetch of each page, and no retry from either.
    EXPECT_EQ(requestsTo(notePath), 2);
}

TEST_F(JourneyCubit, BoardFilterRules)
{
    service.on("GET", journeysPath,
               Reply::json(envelope(journeysData({card("p1", "ssc", "SSC"), card("p2", "rrb", "Railways"),
                                                  card("p3", "ssc", "SSC"), card("p4", "", "")}))));
    service.on("GET", notePath, Reply::json(envelope(noteData("n", false))));
    TestJourneyCubit &holder = make();
    test_env::wait(holder.loadJourneys());
    // Boards come once each in order of first appearance, although two cards share ssc. The card
    // without a board adds no entry, but it still counts among the four unfiltered cards.
    EXPECT_EQ(holder.state().boards(), (QList<QPair<QString, QString>>{{"ssc", "SSC"}, {"rrb", "Railways"}}));
    EXPECT_EQ(holder.state().filteredCards().size(), 4);

    holder.setBoardFilter(QString("ssc"));
    EXPECT_EQ(holder.state().filteredCards().size(), 2);
    const int emitted = int(states.size());
    holder.setBoardFilter(QString("ssc"));
    EXPECT_EQ(states.size(), emitted) << "the same filter emits nothing";
    // No card has this board. The unknown filter counts as inactive and all four cards show, so
    // the page does not end up empty.
    holder.setBoardFilter(QString("gone"));
    EXPECT_FALSE(holder.state().activeBoardFilter().has_value());
    EXPECT_EQ(holder.state().filteredCards().size(), 4);
    holder.setBoardFilter(QString("rrb"));

    // A list with a single board drops the filter at the next load.
    service.on("GET", journeysPath, Reply::json(envelope(journeysData({card("p2", "rrb", "Railways")}))));
    test_env::wait(holder.loadJourneys());
    // This is the stored filter, not the active one. It is cleared even though rrb is the board
    // that remains, since one board leaves nothing to choose between.
    EXPECT_FALSE(holder.state().boardFilter.has_value());
    EXPECT_EQ(holder.state().filteredCards().size(), 1);
}

TEST_F(JourneyCubit, ViewOptions)
{
    service.on("GET", packagePath, Reply::json(envelope(journeyData({attempt("a", "2025-01-01T10:00:00")}))));
    TestJourneyCubit &holder = make();
    test_env::wait(holder.loadJourney("p1"));
    const QStringList group{"sec:Maths", "sec:English", "sec:Reasoning"};

    holder.toggleSeries("sec:Maths");
    holder.selectTest(0);
    // The group toggle looks at the group as a whole. With one member hidden it shows all three;
    // only when none is hidden, as in the second call, does it hide them all. It drops the
    // selected attempt as well.
    holder.toggleGroup(group);
    EXPECT_TRUE(holder.state().view.hidden.isEmpty()) << "one of three hidden: the group shows";
    EXPECT_FALSE(holder.state().view.selected.has_value());
    holder.toggleGroup(group);
    EXPECT_EQ(holder.state().view.hidden, QSet<QString>(group.begin(), group.end()));

    holder.setExams(std::nullopt);
    EXPECT_TRUE(holder.state().view.hidden.isEmpty()) << "picking exams, even the same, shows every series";
    holder.setExams(QSet<QString>{"cgl"});
    EXPECT_EQ(holder.state().view.examIds, QSet<QString>{"cgl"});

    // Average is chosen first, yet the list puts the topper first: its order is fixed and does not
    // follow the taps.
    holder.toggleCompare(JourneyCompare::average);
    holder.toggleCompare(JourneyCompare::topper);
    EXPECT_EQ(holder.state().view.compareList(), (QList<JourneyCompare>{JourneyCompare::topper, JourneyCompare::average}));
    holder.toggleCompare(JourneyCompare::average);
    EXPECT_EQ(holder.state().view.compareList(), QList<JourneyCompare>{JourneyCompare::topper});

    holder.toggleTopicShowAll();
    EXPECT_TRUE(holder.state().view.topicShowAll);
    // Choosing a subject folds the topic list again, because showing everything was asked for
    // under the previous subject.
    holder.setTopicSubject("Maths");
    EXPECT_EQ(holder.state().view.topicSubject, "Maths");
    EXPECT_FALSE(holder.state().view.topicShowAll);
    holder.setMetric(JourneyMetric::accuracy);
    holder.setSectionMetric(JourneyStrengthMetric::accuracy);
    EXPECT_EQ(holder.state().view.metric, JourneyMetric::accuracy);
    // Sections and topics keep separate metrics, so changing the one for sections leaves the
    // topics at marks.
    EXPECT_EQ(holder.state().view.topicMetric, JourneyStrengthMetric::marks);

    const int emitted = int(states.size());
    holder.setMetric(JourneyMetric::accuracy);
    EXPECT_EQ(states.size(), emitted) << "an equal state is not emitted again";
    holder.close();
    // A differing value is used on purpose: the same one would be ignored even by an open cubit
    // and would prove nothing.
    holder.setMetric(JourneyMetric::score);
    EXPECT_EQ(holder.state().view.metric, JourneyMetric::accuracy) << "nothing is emitted once closed";
}

} // namespace journey_cubit_test
