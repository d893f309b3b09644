// The report page's state against the sample world's math host: one request
// for every period, the rows it shows, and what a failed load leaves.
#include "math_workout_fixture.h"
#include "screens/math_games_workout_ui/dashboard/performance_state.h"
#include "view_model/math_workout_view_model.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace math_workout_test;
using Reply = fake_api::Reply;

namespace {

// Each call reads the file afresh, so the edits of one test start from an untouched report.
QJsonObject sampleReport()
{
    QFile file(test_paths::data("/service/maths/api/users/64f1c2a9e3b7d81f2a6c9e01/performance.json"));
    file.open(QIODevice::ReadOnly);
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Changes one object inside the report, found by its path of keys.
QJsonObject edited(QJsonObject report, const QStringList &path, const std::function<void(QJsonObject &)> &edit)
{
    // A value taken out of a QJsonObject is a copy, so each level is copied out, changed and put
    // back. For {"data", "ranges"} depth 0 opens data, depth 1 opens ranges, and depth 2 equals
    // the path's size, which hands ranges to the edit. The std::function gives the lambda a name
    // it can call itself by.
    std::function<void(QJsonObject &, int)> walk = [&](QJsonObject &at, int depth) {
        if (depth == path.size()) return edit(at);
        QJsonObject inner = at.value(path[depth]).toObject();
        walk(inner, depth + 1);
        // Without this the change would stay in the copy. A key that was absent is created here,
        // as toObject() gives an empty object for it.
        at.insert(path[depth], inner);
    };
    walk(report, 0);
    return report;
}

// Joins each row into one text such as "Today|30|83.3%|6.1s", so that a single comparison covers
// the figures, the number of rows and their order.
QStringList rowTexts(const QVariantMap &overview)
{
    QStringList rows;
    for (const QVariant &row : overview.value("rows").toList()) {
        const QVariantMap r = row.toMap();
        rows << QStringList{r["label"].toString(), r["attempted"].toString(), r["accuracy"].toString(),
                            r["perQuestion"].toString()}.join("|");
    }
    return rows;
}

} // namespace

// A test puts its own reply in place, calls open() and then waits with settlesOn(). The state
// talks to the fixture's service, whose list of requests shows how often the report was asked for.
class PerformanceStateTest : public MathWorkoutTest {
protected:
    // Serves both as the route a test overrides and as the key for counting requests, so the two
    // cannot drift apart.
    const QString path = math("users/" + kSampleUser + "/performance");
    std::unique_ptr<PerformanceState> state;

    // No QML engine creates the state here, so the call that the engine makes after setting the
    // properties is made by hand. A second open() replaces the state, as leaving the page and
    // coming back would.
    void open()
    {
        state = std::make_unique<PerformanceState>();
        state->componentComplete();
    }
    // The phase alone is not enough: it stays "report" while a later load runs, so the view model
    // must have left its loading state too.
    bool settlesOn(const QString &phase)
    {
        return QTest::qWaitFor([&] { return state->phase() == phase && state->viewModel()->state() != MathWorkoutViewModel::State::loading; }, 8000);
    }
};

TEST_F(PerformanceStateTest, EveryPeriodComesFromTheOneAnswer)
{
    open();
    // Read before the event loop has run again, so no answer can have arrived yet.
    EXPECT_EQ(state->phase(), "loading");
    ASSERT_TRUE(settlesOn("report"));
    // The overview drops a decimal that is zero: 80% stands beside 83.3%.
    EXPECT_EQ(rowTexts(state->overview()), (QStringList{"Today|30|83.3%|6.1s", "This week|50|80%|6.5s"}));
    // The blank inside each figure is a no-break space, so a plain space would not compare equal.
    EXPECT_EQ(state->overview().value("quizzes").toString(), QString::fromUtf8("12\u00A0played · 66%\u00A0won"));
    EXPECT_EQ(state->overview().value("battles").toString(), QString::fromUtf8("5\u00A0played · 40%\u00A0won"));
    EXPECT_EQ(state->rangeIndex(), PerformanceState::oneWeek);
    // Both ends count: 11 to 17 December is seven days.
    EXPECT_EQ(state->period().value("dateRange").toString(), QString::fromUtf8("11 Dec 2026 – 17 Dec 2026"));

    // Each period starts on the day after the same date that much earlier: a month back from 17
    // December is 17 November, so it starts on the 18th. One week stands last because the figures
    // checked after the loop are read from the period left selected.
    const struct { int range; const char *from; int slices; } periods[] = {
        {PerformanceState::oneYear, "18 Dec 2025", 9}, {PerformanceState::oneMonth, "18 Nov 2026", 5},
        {PerformanceState::sixMonths, "18 Jun 2026", 7}, {PerformanceState::oneWeek, "11 Dec 2026", 2}};
    for (const auto &p : periods) {
        state->setRangeIndex(p.range);
        const QVariantMap period = state->period();
        EXPECT_TRUE(period.value("dateRange").toString().startsWith(p.from)) << p.from;
        EXPECT_FALSE(period.value("empty").toBool());
        EXPECT_EQ(period.value("slices").toList().size(), p.slices) << p.from;
        EXPECT_EQ(period.value("charts").toList().size(), 4);
    }
    // The single request is the one open() caused; four switches added none.
    EXPECT_EQ(service.requestsTo(path).size(), 1) << "switching periods asks the service nothing";

    QStringList stats;
    for (const QVariant &s : state->period().value("stats").toList())
        stats << s.toMap()["caption"].toString() + "=" + s.toMap()["value"].toString();
    // Skipped questions count among the 55 but not in the accuracy: 40 + 10 + 5 = 55, while 40 of
    // 50 answered gives 80.0%. Unlike the overview, this figure keeps its zero decimal.
    EXPECT_EQ(stats, (QStringList{"Questions=55", "Correct=40", "Wrong=10", "Accuracy=80.0%", "Avg time=7s", "Skipped=5"}))
        << "6.5 s rounds to the nearest whole second";

    // The sample's month lists a module among the shares that its topics lack.
    state->setRangeIndex(PerformanceState::oneMonth);
    const QVariantMap second = state->sliceDetails(1);
    EXPECT_EQ(second.value("title").toString(), "Substraction");
    EXPECT_EQ(second.value("rows").toList().at(0).toMap().value("value").toString(), "0");
    // The month has five slices, at 0 to 4, so 5 is the first index past the end.
    EXPECT_TRUE(state->sliceDetails(5).isEmpty());
    EXPECT_TRUE(state->sliceDetails(-1).isEmpty());

    // Leaving and coming back starts at one week and asks again.
    open();
    ASSERT_TRUE(settlesOn("report"));
    // The state before this one was left on one month, so the week cannot be a leftover.
    EXPECT_EQ(state->rangeIndex(), PerformanceState::oneWeek);
    EXPECT_EQ(service.requestsTo(path).size(), 2);
    expectNoTokenOnMathHost();
}

TEST_F(PerformanceStateTest, FiguresOfAnIdleDayAndAnEmptyPeriod)
{
    // The assignment replaces the whole object, so no other key of the sample's day remains.
    QJsonObject report = edited(sampleReport(), {"data", "performance", "today"}, [](QJsonObject &today) {
        today = {{"attempted_questions", 0}, {"accuracy_percentage", 0}, {"avg_time_seconds", 0}};
    });
    // Each edit works on the result of the one before, so the single reply carries all five
    // changes.
    report = edited(report, {"data", "performance", "weekly"}, [](QJsonObject &week) {
        week = {{"attempted_questions", 20}, {"accuracy_percentage", 82.5}, {"avg_time_seconds", 3.0}};
    });
    // Only the list of days is emptied; the month's question totals stay as they were.
    report = edited(report, {"data", "ranges", "one_month", "performance_over_time"}, [](QJsonObject &series) {
        series["daily"] = QJsonArray();
    });
    report = edited(report, {"data", "ranges", "six_months", "module_wise_stats"}, [](QJsonObject &modules) {
        modules["topic_wise_percentage"] = QJsonArray();
    });
    report = edited(report, {"data", "ranges", "one_year", "performance_over_time"}, [](QJsonObject &series) {
        series["accuracy_over_time"] = QJsonArray();
    });
    // The route has to be in place before open(), which sets off the load.
    service.on("GET", path, Reply::json(report));
    open();
    ASSERT_TRUE(settlesOn("report"));
    // No attempts give dashes rather than 0% and 0s, as there is nothing to average. 3.0 loses its
    // decimal and 82.5 keeps it.
    EXPECT_EQ(rowTexts(state->overview()),
              (QStringList{QString::fromUtf8("Today|0|–|–"), "This week|20|82.5%|3s"}));

    state->setRangeIndex(PerformanceState::oneMonth);
    EXPECT_TRUE(state->period().value("empty").toBool()) << "questions without days count as no attempts";
    EXPECT_FALSE(state->period().value("dateRange").toString().isEmpty());
    // An empty period leaves the key out altogether instead of giving an empty list.
    EXPECT_FALSE(state->period().contains("charts"));

    state->setRangeIndex(PerformanceState::sixMonths);
    EXPECT_FALSE(state->period().value("empty").toBool());
    EXPECT_TRUE(state->period().value("slices").toList().isEmpty()) << "the module card says it has no stats";

    state->setRangeIndex(PerformanceState::oneYear);
    // The accuracy chart is first in the list. It is empty by itself, with its own text, while the
    // period keeps its charts.
    const QVariantMap accuracy = state->period().value("charts").toList().at(0).toMap();
    EXPECT_TRUE(accuracy.value("empty").toBool());
    EXPECT_EQ(accuracy.value("emptyText").toString(), "No accuracy data available");
}

TEST_F(PerformanceStateTest, AReportMissingAPeriodFailsWholeAndTriesAgain)
{
    // Three of the four periods are still whole, yet none of them may be shown.
    service.on("GET", path, Reply::json(edited(sampleReport(), {"data", "ranges"}, [](QJsonObject &ranges) {
                   ranges.remove("six_months");
               })));
    open();
    ASSERT_TRUE(settlesOn("error"));
    EXPECT_FALSE(state->errorText().isEmpty());
    EXPECT_TRUE(state->overview().isEmpty());

    // With the override gone, the sample service's own report answers again.
    service.clearRoutes();
    state->retry();
    EXPECT_EQ(state->phase(), "loading") << "the loader shows while it asks again";
    ASSERT_TRUE(settlesOn("report"));

    // A later failure leaves the report on screen.
    service.on("GET", path, Reply::status(503, QJsonObject{{"message", "Down for a moment"}}));
    state->retry();
    // The phase is meant not to move, so only the view model's state can tell that the load has
    // failed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->viewModel()->state() == MathWorkoutViewModel::State::error; }, 20000));
    EXPECT_EQ(state->phase(), "report");
    // One request each for the broken report, the good one and the 503: the failure was not asked
    // again by itself.
    EXPECT_EQ(service.requestsTo(path).size(), 3);
}
