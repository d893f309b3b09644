// The progress report: its strict readers, the layout and chart figures,
// the header's texts, and the screen's state holder against the loopback
// service (one GET, a failure keeps the report, an answer without one is
// no error).
#include "network/network_fixture.h"
#include "screens/profile/progress_report/progress_report_figures.h"
#include "screens/profile/progress_report/progress_report_screen_state.h"
#include "utils/json/json_reader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>
#include <cmath>
#include <limits>

namespace progress_report_test {

using Reply = fake_api::Reply;

// Text that is not valid JSON gives an empty object here, with no error raised, so a typo in a
// literal shows up later as a missing field or a missing throw.
QJsonObject parse(const char *text) { return QJsonDocument::fromJson(QByteArray(text)).object(); }

// Sets just the three fields that the list order and subtitle tests need. For `at`, std::nullopt
// means the key was absent, while an empty string means it was sent empty; the lists below treat
// the two differently.
ProgressCourseItem watched(const char *title, qint64 views, std::optional<QString> at)
{
    ProgressCourseItem c;
    c.title = QString::fromUtf8(title);
    c.videoWatched = views;
    c.lastWatchedAt = std::move(at);
    return c;
}

// Gives the screen state tests the `service` they stub and count requests on.
class ProgressReportStateTest : public network_test::NetworkTest {};

// The state's own relative path for user u-1 with "/api/" in front. Stubs and request counts both
// use it, so it has to match what the state asks for.
const QString reportPath = QStringLiteral("/api/users/u-1/progress-report");

} // namespace progress_report_test

using namespace progress_report_test;

TEST(ProgressReportRecords, AbsentStaysNullIntegersTruncateAndOneWrongKindFailsTheReport)
{
    // One document mixes the lenient cases: a fraction in an integer field, null and padded names,
    // a null type, a negative score and an empty date. `state` and `msg` are left out on purpose,
    // to show their plain defaults.
    const ProgressReportResponse read = ProgressReportResponse::fromJson(parse(R"({"data":{
        "overview":{"videoWatched":12.9,"user":{"first_name":"  Asha ","last_name":null}},
        "tests":{"byType":[{"type":null,"totalScore":-6.5}]},
        "courses":{"enrolled":[{"title":"Maths","lastWatchedAt":""}]}}})"));
    EXPECT_EQ(read.state, 0);
    EXPECT_EQ(read.msg, "");
    // ASSERT rather than EXPECT, since the lines below dereference these optionals.
    ASSERT_TRUE(read.data && read.data->overview);
    EXPECT_EQ(read.data->overview->videoWatched, 12);
    EXPECT_FALSE(read.data->overview->quizAttempted);
    // The padding around the first name is trimmed, and the null last name adds no trailing space.
    EXPECT_EQ(read.data->overview->user->displayName(), "Asha");
    // Truncation applies to counts only: 12.9 views became 12, but a score keeps its fraction and
    // its sign.
    EXPECT_EQ(read.data->tests->byType->at(0).totalScore, -6.5);
    EXPECT_FALSE(read.data->tests->scoreOverview);
    // Compares an optional with a string, so it holds only if the value is present and empty. An
    // absent date would be std::nullopt and would fail here.
    EXPECT_EQ(read.data->courses->enrolled->at(0).lastWatchedAt, QString());
    EXPECT_EQ(ProgressUser{}.displayName(), "");

    // Kept and only-checked keys alike: one value of another kind fails all.
    const char *const wrong[] = {
        R"({"data":{"overview":{"videoWatched":"12"}}})",
        R"({"data":{"overview":{"correct":"3"}}})",
        R"({"data":{"overview":{"user":{"id":7}}}})",
        R"({"data":{"overview":{"user":{"latest_session":{"device_type":1}}}}})",
        R"({"data":{"overview":{"user":{"latest_session":{"login_status":"yes"}}}}})",
        R"({"data":{"tests":{"summary":{"attempts":"1"}}}})",
        R"({"data":{"tests":{"quizzes":[]}}})",
        R"({"data":{"tests":{"scoreOverview":{"averageScore":"high"}}}})",
        R"({"data":{"tests":{"byType":[{"category":3}]}}})",
        R"({"data":{"tests":{"byType":{}}}})",
        R"({"data":{"tests":{"attemptsByTracker":[1]}}})",
        R"({"data":{"tests":{"questionTracker":{"skipped":"0"}}}})",
        R"({"data":{"courses":{"enrolled":[{"id":5}]}}})",
        R"({"data":{"courses":{"enrolled":[{"watchDurationSeconds":"long"}]}}})",
        R"({"data":{"courses":"none"}})",
        R"({"data":[]})",
    };
    // The cases cover scalars of the wrong kind as well as containers: an array for an object, an
    // object for a list, and a bare number as a list entry. The text is streamed so that a failure
    // names its case.
    for (const char *text : wrong)
        EXPECT_THROW(ProgressReportResponse::fromJson(parse(text)), json::JsonTypeError) << text;
}

TEST(ProgressLayoutFigures, InsetsColumnsAndTheWideTest)
{
    // The content is the width less an inset on both sides: 1000 - 2 * 16 = 968, and 2400 - 2 *
    // 300 = 1800.
    EXPECT_EQ(ProgressLayout::sideInset(1000), 16);
    EXPECT_EQ(ProgressLayout::contentWidth(1000), 968);
    EXPECT_EQ(ProgressLayout::sideInset(2400), 300);
    EXPECT_EQ(ProgressLayout::contentWidth(2400), 1800);
    EXPECT_FALSE(ProgressLayout::isWide(719));
    EXPECT_TRUE(ProgressLayout::isWide(720));
    // Being wide is not enough for a second column: 800 passes the 720 limit and still gets one.
    // At the other end, 4000 stays at three.
    const struct { double width; int columns; } cases[] = {{1300, 3}, {900, 2}, {800, 1}, {719, 1}, {4000, 3}};
    for (const auto &c : cases) EXPECT_EQ(ProgressLayout::courseColumns(c.width), c.columns) << c.width;
}

TEST(ProgressTexts, DecimalsSharesAccuracyAndGrades)
{
    EXPECT_EQ(ProgressText::fixed(45, 2), "45.00");
    // Rounding -0.001 to two places would leave "-0.00"; the sign of a rounded zero is dropped.
    EXPECT_EQ(ProgressText::fixed(-0.001, 2), "0.00");
    // Very large values switch to exponent form and ignore the number of decimals, so a label
    // never runs to hundreds of digits. Fifteen digits are still written out in full.
    const struct { double value; int decimals; const char *text; } vast[] = {
        {1e300, 2, "1e+300"}, {1.7e308, 2, "1.7e+308"}, {-2e20, 0, "-2e+20"}, {999999999999999.0, 0, "999999999999999"}};
    for (const auto &v : vast) EXPECT_EQ(ProgressText::fixed(v.value, v.decimals), v.text) << v.text;
    // A small share keeps one decimal (3 of 40 is 7.5%), a larger one is rounded to a whole
    // percent.
    EXPECT_EQ(ProgressText::share(3.0 / 40 * 100), "7.5%");
    EXPECT_EQ(ProgressText::share(46.2), "46%");
    EXPECT_EQ(ProgressText::accuracy(72.46), "72.5%");
    EXPECT_EQ(ProgressText::accuracy(75), "75%");
    EXPECT_EQ(ProgressText::asSent(100), "100");
    EXPECT_EQ(ProgressText::asSent(99.5), "99.5");
    // Each lower bound belongs to its grade, and the accuracy is not rounded first: 79.9 is a B
    // although it would round to 80. No accuracy gives a dash, while a negative one is still
    // graded, as E.
    const struct { std::optional<double> accuracy; const char *grade; } grades[] = {
        {std::nullopt, "—"}, {80, "A"}, {79.9, "B"}, {60, "B"}, {40, "C"}, {20, "D"}, {19.99, "E"}, {-3, "E"}};
    for (const auto &g : grades) EXPECT_EQ(ProgressHeader::grade(g.accuracy), g.grade) << g.accuracy.value_or(-1);
}

TEST(ProgressHeaderTexts, InitialsByGraphemeAndTheLastLoginPhrase)
{
    // The last two names need whole graphemes: "e" plus a combining accent is two code units, and
    // the emoji is a surrogate pair, so taking the first QChar would lose the accent or cut the
    // emoji in half. Blank names fall back to "S".
    const struct { QString name; QString initials; } names[] = {
        {"", "S"}, {"  ", "S"}, {"Student", "S"}, {"STUDENT", "S"}, {"asha", "A"},
        {"  asha   rao  ", "AR"}, {"asha rani rao", "AR"},
        {QString::fromUtf8("e\u0301mile zola"), QString::fromUtf8("E\u0301Z")},
        {QString::fromUtf8("\U0001F600 smile"), QString::fromUtf8("\U0001F600S")}};
    for (const auto &n : names) EXPECT_EQ(ProgressHeader::initials(n.name), n.initials) << n.name.toStdString();

    // The phrase reads the local clock: checked under two zones.
    for (const QByteArray zone : {QByteArray("Asia/Kolkata"), QByteArray("America/New_York")}) {
        test_env::EnvOverrides tz;
        tz.set("TZ", zone);
        // The C library caches the zone, so changing TZ has no dependable effect on local time
        // until it is read again.
        tzset();
        // Built inside the loop because Qt::LocalTime means a different instant in each zone. Noon
        // keeps "now" well away from midnight.
        const QDateTime now = QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::LocalTime);
        // Turns a local time into the UTC text a server would send, so the phrase has to convert
        // it back.
        const auto stamp = [](const QDateTime &local) { return std::optional<QString>(local.toUTC().toString(Qt::ISODate)); };
        EXPECT_EQ(ProgressHeader::lastLoginPhrase(stamp(QDateTime(QDate(2026, 3, 10), QTime(9, 7), Qt::LocalTime)), now),
                  "Today at 09:07") << zone.constData();
        // Days are compared in local time. In New York 23:30 on 9 March is 03:30 UTC on 10 March,
        // the same UTC date as `now`, so comparing UTC dates would say "Today".
        EXPECT_EQ(ProgressHeader::lastLoginPhrase(stamp(QDateTime(QDate(2026, 3, 9), QTime(23, 30), Qt::LocalTime)), now),
                  "Yesterday at 23:30") << zone.constData();
        // Anything older gets month and day; the year is not shown, even for a date in the
        // previous year.
        EXPECT_EQ(ProgressHeader::lastLoginPhrase(stamp(QDateTime(QDate(2025, 3, 5), QTime(9, 7), Qt::LocalTime)), now),
                  "Mar 5, 09:07") << zone.constData();
        EXPECT_EQ(ProgressHeader::lastLoginPhrase(QString("soon"), now), "");
        EXPECT_EQ(ProgressHeader::lastLoginPhrase(std::nullopt, now), "");
    }
    // The last `tz` is destroyed by now, so the zone is read once more to follow the environment
    // as it stands after the loop.
    tzset();
}

TEST(TypeScoreChartFigures, StepsRangesAndLabels)
{
    using TypeScoreChart::Axis;
    // Null and empty types are "Unknown", but a type made of separators alone ends up empty. Only
    // the first letter of a word is raised and the rest is kept, hence "TEST".
    EXPECT_EQ(TypeScoreChart::prettyType(std::nullopt), "Unknown");
    EXPECT_EQ(TypeScoreChart::prettyType(QString("")), "Unknown");
    EXPECT_EQ(TypeScoreChart::prettyType(QString("mock_test")), "Mock Test");
    EXPECT_EQ(TypeScoreChart::prettyType(QString("sectional-TEST")), "Sectional TEST");
    EXPECT_EQ(TypeScoreChart::prettyType(QString("-_-")), "");

    // The step is the first round figure at or above x, so 9.25 becomes 10 and 1.75 becomes 2.
    // Zero and negative input give 1, never a step of zero.
    const struct { double x; double step; } nice[] = {{25, 25}, {9.25, 10}, {0.25, 0.25}, {1.75, 2}, {0, 1}, {-3, 1}};
    for (const auto &n : nice) EXPECT_DOUBLE_EQ(TypeScoreChart::niceInterval(n.x), n.step) << n.x;

    // Each axis is step, minimum, maximum. Zero is always included and the ends move out to
    // multiples of the step: 140 with step 25 goes up to 150, and -12 to 30 with step 20 becomes
    // -20 to 40.
    const struct { QList<double> values; Axis axis; } axes[] = {
        {{2}, {0.25, 0, 2}},
        {{40, 140}, {25, 0, 150}},
        {{-12, 30}, {20, -20, 40}},
        {{0, 0}, {0.25, 0, 0}},
        // One type far from 0: the step widens until the range holds at
        // most 50 steps instead of drawing 20,000 grid lines.
        {{5000}, {100, 0, 5000}},
    };
    for (const auto &a : axes) EXPECT_EQ(TypeScoreChart::axisFor(a.values), a.axis) << a.values.first();
    // Scores at the ends of the doubles still give an axis of a few lines.
    const QList<double> extremes[] = {{1.7e308, -1.7e308}, {1e300}, {-1e300, 3}, {1e12, 1e12 + 0.5}};
    for (const QList<double> &values : extremes) {
        const Axis axis = TypeScoreChart::axisFor(values);
        // Stops the test on a non-finite axis, as the arithmetic below would mean nothing.
        ASSERT_TRUE(std::isfinite(axis.step) && std::isfinite(axis.minY) && std::isfinite(axis.maxY)) << values.first();
        EXPECT_GT(axis.step, 0) << values.first();
        // This also needs maxY - minY itself to be finite, or the quotient would be infinite. The
        // 1e-9 allows for rounding in the division.
        EXPECT_LE((axis.maxY - axis.minY) / axis.step, TypeScoreChart::maxSteps + 1e-9) << values.first();
        EXPECT_LE(axis.minY, 0) << values.first();
        EXPECT_GE(axis.maxY, 0) << values.first();
    }
    // Quarters are exact in binary, so 0.25 and 1.25 are true ties; they must go up to "0.3" and
    // "1.3", where rounding to even would give "0.2" and "1.2". Whole values lose their decimal.
    const QStringList titles{"0", "0.3", "0.5", "0.8", "1", "1.3", "1.5", "1.8", "2"};
    for (int k = 0; k < titles.size(); ++k) EXPECT_EQ(TypeScoreChart::valueTitle(k * 0.25), titles.at(k));

    const QList<QSizeF> one{{200, 12.65}};
    // The height of a 200 by 12.65 label turned by 45 degrees, (w + h) * sin 45°, plus 10: about
    // 160.37.
    EXPECT_NEAR(TypeScoreChart::labelAreaHeight(one), (200 + 12.65) * 0.7071067811865476 + 10, 1e-9);
    EXPECT_DOUBLE_EQ(TypeScoreChart::leftOverhang(one, 100), 30); // capped at 0.3 W
    EXPECT_EQ(TypeScoreChart::leftOverhang(one, 0), 0);
    EXPECT_EQ(TypeScoreChart::leftOverhang({{10, 12}}, 400), 0);
    EXPECT_EQ(TypeScoreChart::slotWidth(1, 30, 100), 26);
    EXPECT_EQ(TypeScoreChart::slotWidth(1, 0, 60), 24);
    // Spare room is not shared out without limit: 4000 over 20 slots would be 200 each, yet the
    // slot stays at 72.
    EXPECT_EQ(TypeScoreChart::slotWidth(20, 0, 4000), 72);
}

TEST(ProgressCourseLists, InProgressAndRecentOrders)
{
    // The entries tie on views (A and D; F, G and H) to exercise the second sort key, and vary the
    // date between set, empty and absent.
    const QList<ProgressCourseItem> enrolled{watched("A", 2, QString("2026-01-01T00:00:00Z")), watched("B", 0, QString("")),
                                             watched("C", 5, std::nullopt), watched("D", 2, QString("2026-03-01T00:00:00Z")),
                                             watched("E", 0, std::nullopt), watched("F", 1, QString("2026-02-01T00:00:00Z")),
                                             watched("G", 1, QString("2026-02-15T00:00:00Z")),
                                             watched("H", 1, QString("2025-12-01T00:00:00Z"))};
    QStringList order;
    for (const ProgressCourseItem &c : coursesInProgress(enrolled)) order << *c.title;
    // Most views first, then the latest date: D comes before A at two views each. B has no views
    // but stays because its date is present, though empty; E has neither and is dropped.
    EXPECT_EQ(order, QStringList({"C", "D", "A", "G", "F", "H", "B"}));
    order.clear();
    for (const ProgressCourseItem &c : recentCourses(enrolled)) order << *c.title;
    // Ordered by date alone, at most four. C has the most views but no date, so it is left out,
    // and H, the oldest, falls off as the fifth.
    EXPECT_EQ(order, QStringList({"D", "G", "F", "A"}));

    const QDateTime now = QDateTime::fromString("2026-03-10T12:00:00Z", Qt::ISODate);
    // Parts without a value are left out, along with their separator: no unique count here, no
    // date in the case below, which also checks the singular forms.
    EXPECT_EQ(courseSubtitle(watched("x", 0, QString("2026-03-07T12:00:00Z")), now), "Not started · 3 days ago");
    ProgressCourseItem one = watched("y", 1, std::nullopt);
    one.uniqueVideosWatched = 1;
    EXPECT_EQ(courseSubtitle(one, now), "1 view · 1 video");
}

TEST(ProgressReportView, AnEmptyReportShowsZerosAndEveryEmptyState)
{
    // The current time is good enough here, since an empty report has no date to measure against
    // it.
    const QVariantMap view = ProgressReportScreenState::describe(ProgressReportData{}, QDateTime::currentDateTime());
    QStringList values;
    for (const QVariant &s : view.value("stats").toList()) values << s.toMap().value("value").toString();
    EXPECT_EQ(values, QStringList({"00:00", "0", "0", "0"}));
    EXPECT_TRUE(view.value("recent").toList().isEmpty());
    EXPECT_TRUE(view.value("slices").toList().isEmpty());
    EXPECT_EQ(view.value("correctShare"), "0.0%");
    const QVariantList rings = view.value("scoreRings").toList();
    // The two rings format zero differently: a percentage with one decimal, then a score with two.
    EXPECT_EQ(rings.at(0).toMap().value("value"), "0.0%");
    EXPECT_EQ(rings.at(1).toMap().value("value"), "0.00");
    EXPECT_EQ(rings.at(1).toMap().value("caption"), "of 0");
    EXPECT_EQ(view.value("metrics").toList().at(3).toMap().value("value"), "0s");
}

TEST(ProgressReportView, DonutSlicesScoreFillAndTimeBarPalette)
{
    ProgressReportData data;
    data.tests = ProgressTests{};
    // Designated initializers must follow the order in which the members are declared. Fields not
    // named keep their defaults.
    data.tests->scoreOverview = ProgressScoreOverview{.correct = 3, .incorrect = 37, .totalScore = 150, .totalMarks = 100,
                                                      .unattempted = 0};
    for (int i = 0; i < 6; ++i) {
        // The list is an optional, so it has to be created before the first append.
        if (!data.tests->attemptsByTracker) data.tests->attemptsByTracker = QList<ProgressTrackerStat>{};
        data.tests->attemptsByTracker->append(ProgressTrackerStat{.type = QString("kind_%1").arg(i), .timeSpentSeconds = 0});
    }
    const QVariantMap view = ProgressReportScreenState::describe(data, QDateTime::currentDateTime());
    QStringList legend;
    for (const QVariant &s : view.value("slices").toList()) legend << s.toMap().value("legend").toString();
    // A count of zero gets no slice, so "Unattempted" is missing. The share is 3 / (3 + 37) =
    // 7.5%.
    EXPECT_EQ(legend, QStringList({"Correct (3)", "Incorrect (37)"}));
    EXPECT_EQ(view.value("correctShare"), "7.5%");
    // 150 of 100 marks would fill 150%; the ring stops at 100.
    EXPECT_EQ(view.value("scoreRings").toList().at(1).toMap().value("fill").toDouble(), 100);
    const QVariantList bars = view.value("timeBars").toList();
    // Colours repeat by index, and the sixth bar takes the first one's again.
    EXPECT_EQ(bars.at(5).toMap().value("color"), bars.at(0).toMap().value("color"));
    // With all times at zero there is no longest bar to divide by; the fill has to come out as 0.
    EXPECT_EQ(bars.at(0).toMap().value("fill").toDouble(), 0);
    EXPECT_EQ(bars.at(0).toMap().value("time"), "0s");
}

TEST_F(ProgressReportStateTest, OneGetPerFetchAFailureKeepsTheReportAndNoReportIsNoError)
{
    // First visit fails: the error, no report.
    service.on("GET", reportPath, Reply::status(500, QJsonObject{{"message", "Service down"}}));
    ProgressReportScreenState state;
    // Loading is already true before the first fetch, so a new screen does not start out as empty
    // or failed.
    EXPECT_TRUE(state.loading());
    test_env::wait(state.fetch());
    EXPECT_FALSE(state.loading());
    EXPECT_FALSE(state.hasData());
    EXPECT_TRUE(state.error().isValid());
    // A failed request is not repeated by itself; one fetch is one GET.
    EXPECT_EQ(service.requestsTo(reportPath).size(), 1);

    // Try again: the report.
    service.on("GET", reportPath, Reply::fixture("service/api/users/64f1c2a9e3b7d81f2a6c9e01/progress-report.json"));
    test_env::wait(state.fetch());
    ASSERT_TRUE(state.hasData());
    EXPECT_FALSE(state.error().isValid());
    EXPECT_EQ(state.report().value("header").toMap().value("name"), "Asha Rao");
    EXPECT_EQ(state.report().value("header").toMap().value("contact"), "9876543210");
    EXPECT_EQ(state.report().value("recent").toList().size(), 4);

    // A later failure and an answer without a report both keep it.
    state.setPageIndex(2);
    service.on("GET", reportPath, Reply::malformedJson());
    test_env::wait(state.fetch());
    EXPECT_TRUE(state.hasData());
    EXPECT_TRUE(state.error().isValid());
    // The 401 is only in the body, with no `data`. It counts as an answer without a report: the
    // old one stays, and the error left by the malformed reply is cleared.
    service.on("GET", reportPath, Reply::json(QJsonObject{{"state", 401}, {"msg", "Unauthorised"}}));
    test_env::wait(state.fetch());
    EXPECT_TRUE(state.hasData());
    EXPECT_FALSE(state.error().isValid());
    // The page chosen before the two fetches survives them.
    EXPECT_EQ(state.pageIndex(), 2);
    // Four fetches so far, four requests. The count must stay above the fetches below, which go to
    // the same path.
    EXPECT_EQ(service.requestsTo(reportPath).size(), 4);

    // A mistyped value is a failure, not an empty report.
    ProgressReportScreenState fresh;
    service.on("GET", reportPath, Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"overview", QJsonObject{{"videoWatched", "12"}}}}}}));
    test_env::wait(fresh.fetch());
    EXPECT_FALSE(fresh.hasData());
    // The error here is a bare true, with no message text to show.
    EXPECT_EQ(fresh.error(), QVariant(true));

    // No report at all on a first visit: the empty text, not the error.
    ProgressReportScreenState empty;
    service.on("GET", reportPath, Reply::json(QJsonObject{{"state", 200}}));
    test_env::wait(empty.fetch());
    EXPECT_FALSE(empty.hasData());
    EXPECT_FALSE(empty.error().isValid());
}

TEST(ProgressReportPath, TheIdIsOneEncodedSegment)
{
    // A slash or question mark in the id is percent-encoded, so it can neither add a path segment
    // nor start a query. An empty id keeps its empty segment.
    EXPECT_EQ(ProgressReportScreenState::reportPath("abc"), "users/abc/progress-report");
    EXPECT_EQ(ProgressReportScreenState::reportPath(""), "users//progress-report");
    EXPECT_EQ(ProgressReportScreenState::reportPath("a/b?c"), "users/a%2Fb%3Fc/progress-report");
}

TEST(ProgressReportView, CountsBelowZeroOrBeyondAnIntReadSanely)
{
    const qint64 huge = std::numeric_limits<qint64>::max();
    ProgressReportData data;
    data.overview = ProgressOverview{};
    data.overview->videoWatched = 5;
    data.overview->uniqueVideosWatched = 12;
    data.overview->quizAttempted = -4;
    data.tests = ProgressTests{};
    // The -5 is to count as 0 and the huge value as the largest int, 2147483647.
    data.tests->scoreOverview = ProgressScoreOverview{.correct = 30, .incorrect = -5, .unattempted = huge};
    const QVariantMap view = ProgressReportScreenState::describe(data, QDateTime::currentDateTime());

    EXPECT_EQ(view.value("stats").toList().at(1).toMap().value("value"), "0"); // quizzes
    // More unique videos than views: a full ring, never beyond it.
    EXPECT_EQ(view.value("watchRings").toList().at(0).toMap().value("fill").toDouble(), 100);
    QStringList legend;
    for (const QVariant &s : view.value("slices").toList()) legend << s.toMap().value("legend").toString();
    EXPECT_EQ(legend, QStringList({"Correct (30)", "Unattempted (2147483647)"}));
    // 30 + 2147483647 is itself beyond an int, so the sum has to be made in a wider type.
    EXPECT_EQ(view.value("questions"), "2147483677 questions");
    EXPECT_EQ(view.value("correctShare"), "0.0%");

    // A negative count never lifts the share above 100.
    data.tests->scoreOverview = ProgressScoreOverview{.correct = 30, .incorrect = -20};
    // With the raw counts this would be 30 / (30 - 20) = 300%; counting -20 as 0 gives 30 / 30.
    EXPECT_EQ(ProgressReportScreenState::describe(data, QDateTime::currentDateTime()).value("correctShare"), "100%");
}
