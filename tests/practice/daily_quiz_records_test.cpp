// The daily quiz records: the strict quiz list, the lenient calendar, the
// computed marks and counts, and the result time, which reads the same with
// or without a zone in the text and whatever zone the machine is in.
#include "network/network_fixture.h"
#include "response/practice/daily_quiz_records.h"
#include "utils/json/json_reader.h"
#include "view_model/test_series_view_model.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>
#include <ctime>

namespace daily_quiz_records_test {

using Reply = fake_api::Reply;

// Builds quiz records from JSON literals and checks what they compute: when a result opens, how
// many questions and marks a quiz has, and which malformed input is refused or skipped. object()
// turns a literal into a JSON object, and an unparsable one into an empty object. Checks that
// depend on dates repeat under several machine zones, which MachineZone sets and puts back. The
// last test goes through TestSeriesViewModel and the loopback service, so it also covers the
// request sent and the way a parse error reaches the caller.
QJsonObject object(const char *text) { return QJsonDocument::fromJson(QByteArray(text)).object(); }

// The machine's zone for as long as it lives.
class MachineZone {
public:
    // Both members are read before the variable is overwritten. tzset() makes the C library take
    // up the new value.
    explicit MachineZone(const char *zone) : m_old(qgetenv("TZ")), m_had(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    // Runs as well when a failed ASSERT leaves the test early. A variable that was not set is
    // removed again, because an empty TZ is not the same as none.
    ~MachineZone()
    {
        if (m_had) qputenv("TZ", m_old);
        else qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray m_old;
    bool m_had;
};

// Far apart, one of them with a half-hour offset and summer time.
const char *const kZones[] = {"Asia/Kolkata", "America/St_Johns", "Pacific/Kiritimati"};

// Makes true UTC instants and also carries India clock readings, of which the test compares just
// date and time.
QDateTime utc(int y, int mo, int d, int h, int mi, int s = 0) { return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC); }

TEST(DailyQuizRecords, TheResultTimeReadsTheSameInEveryZone)
{
    // Digits without an offset, or with a Z, count as India time: 18:00 less 5:30 opens at 12:30
    // UTC. A text with an offset is first brought to UTC, so 23:30+05:30 becomes 18:00 and opens
    // at 12:30 UTC as well. Fractions of a second are dropped, and a bare date means midnight,
    // which is 18:30 UTC on the day before.
    const struct {
        const char *analysis;
        std::optional<QDateTime> ist;
        QDateTime opensAt; // the first instant at which the result is open
    } cases[] = {
        {"2025-01-10 18:00:00", utc(2025, 1, 10, 18, 0), utc(2025, 1, 10, 12, 30)},
        {"2025-01-10T18:00:00Z", utc(2025, 1, 10, 18, 0), utc(2025, 1, 10, 12, 30)},
        {" 2025-01-10T18:00:00.750Z ", utc(2025, 1, 10, 18, 0), utc(2025, 1, 10, 12, 30)},
        {"2025-01-10T23:30+05:30", utc(2025, 1, 10, 18, 0), utc(2025, 1, 10, 12, 30)},
        {"2025-01-10T18:00", utc(2025, 1, 10, 18, 0), utc(2025, 1, 10, 12, 30)},
        {"2025-01-10", utc(2025, 1, 10, 0, 0), utc(2025, 1, 9, 18, 30)},
        // The spring-forward hour of St John's does not exist there; the India clock keeps it.
        {"2025-03-09 02:30:00", utc(2025, 3, 9, 2, 30), utc(2025, 3, 8, 21, 0)},
    };
    for (const char *zone : kZones) {
        MachineZone machine(zone);
        for (const auto &c : cases) {
            QuizSeriesData quiz;
            quiz.analysis = QString::fromLatin1(c.analysis);
            const auto ist = quiz.resultTimeIst();
            ASSERT_TRUE(ist.has_value()) << zone << " " << c.analysis;
            EXPECT_EQ(ist->date(), c.ist->date()) << zone << " " << c.analysis;
            EXPECT_EQ(ist->time(), c.ist->time()) << zone << " " << c.analysis;
            EXPECT_FALSE(quiz.resultOpen(c.opensAt.addSecs(-1))) << zone << " " << c.analysis;
            EXPECT_TRUE(quiz.resultOpen(c.opensAt)) << zone << " " << c.analysis << ": the moment itself is open";
            // A minute past the opening, written in Tokyo time, checks that instants are compared
            // and not clock digits.
            EXPECT_TRUE(quiz.resultOpen(c.opensAt.toTimeZone(QTimeZone("Asia/Tokyo")).addSecs(60))) << zone;
        }
        // Besides blanks and words, month 13, hour 25, a bare date with a Z and a date in another
        // order yield no time.
        for (const char *unreadable : {"", "   ", "soon", "2025-13-10 18:00", "2025-01-10 25:00", "2025-01-10Z", "10/01/2025"}) {
            QuizSeriesData quiz;
            quiz.analysis = QString::fromLatin1(unreadable);
            EXPECT_EQ(quiz.resultTimeIst(), std::nullopt) << zone << " '" << unreadable << "'";
            EXPECT_TRUE(quiz.resultOpen(utc(2000, 1, 1, 0, 0))) << "no time: open at once";
        }
    }
}

TEST(DailyQuizRecords, QuestionCountsAndTotalMarks)
{
    const auto sections = [](std::initializer_list<std::pair<double, qint64>> list) {
        QList<SectionDetail> out;
        for (const auto &[marks, questions] : list) out << SectionDetail{.positiveMarks = marks, .totalQues = questions};
        return out;
    };
    // When every section has a count, the sections decide: 2 x 25 + 1 x 25 = 75, whatever the 3
    // says. A single section without one takes the quiz's count: 2 x 10 = 20. With two sections,
    // one uncounted, the quiz's own marks apply: 1.5 x 10 = 15. The section of no marks gives 10
    // either way, as 2 x 5 + 0 x 5 or as 1 x 10.
    const struct {
        const char *name;
        QList<SectionDetail> sections;
        double marks;
        std::optional<QString> totalQuestions;
        qint64 count;
        double total;
    } cases[] = {
        {"every section counted", sections({{2, 25}, {1, 25}}), 9, "3", 3, 75},
        {"one section without a count", sections({{2, 0}}), 1, "10", 10, 20},
        {"a section of no marks", sections({{2, 5}, {0, 5}}), 1, "10", 10, 10},
        {"two sections, one uncounted", sections({{2, 5}, {3, 0}}), 1.5, "10", 10, 15},
        {"no sections, no count", {}, 2, std::nullopt, 0, 0},
        {"blanks around the count", {}, 0.5, " 12 ", 12, 6},
        {"a count that is no number", {}, 2, "ten", 0, 0},
    };
    for (const auto &c : cases) {
        QuizSeriesData quiz;
        quiz.sectionDetails = c.sections;
        quiz.marks = c.marks;
        quiz.totalQuestions = c.totalQuestions;
        EXPECT_EQ(quiz.questionCount(), c.count) << c.name;
        EXPECT_DOUBLE_EQ(quiz.totalMarks(), c.total) << c.name;
    }
}

TEST(DailyQuizRecords, AValueOfAnotherKindFailsTheList)
{
    const char *good = R"({"state": 200, "message": "ok", "data": [{"_id": "q1", "series_name": "GK", "series_time": 10.9,
        "mainCategory": {"_id": "ssc", "mainCategoryName": "SSC"}, "section_details": [{"positive_marks": 2, "total_ques": 5}],
        "marks": 1.5, "is_free": true, "is_attempted": 1, "totalQuestions": "5", "videoLink": null,
        "result": {"score": 8, "total": 10, "timeSeconds": 300, "coinsEarned": 3}}]})";
    const GetQuizListResponse list = GetQuizListResponse::fromJson(object(good));
    EXPECT_EQ(list.state, 200);
    EXPECT_EQ(list.msg, "ok");
    ASSERT_EQ(list.data.size(), 1);
    const QuizSeriesData &quiz = list.data.first();
    EXPECT_EQ(quiz.id, "q1");
    // 10.9 is cut to 10, whereas the calendar rounds 1.6 to 2.
    EXPECT_EQ(quiz.seriesTime, 10) << "integers keep their whole part";
    EXPECT_TRUE(quiz.attempted());
    EXPECT_EQ(quiz.mainCategory->mainCategoryName, "SSC");
    // A null and a missing key, such as submittedAt below, both read as no value.
    EXPECT_EQ(quiz.videoLink, std::nullopt);
    EXPECT_EQ(quiz.result->coinsEarned, 3);
    EXPECT_EQ(quiz.result->submittedAt, std::nullopt);

    // Each quiz holds one value of the wrong kind. Nothing is converted, not even a text holding a
    // number, and one bad quiz fails the entire list instead of being left out.
    const struct {
        const char *name;
        const char *quiz;
    } bad[] = {
        {"a number where a text is expected", R"({"totalQuestions": 10})"},
        {"a text where a number is expected", R"({"marks": "2"})"},
        {"a text for the attempt", R"({"is_attempted": "1"})"},
        {"a result that is no object", R"({"result": [1]})"},
        {"sections that are no list", R"({"section_details": {"positive_marks": 2}})"},
        {"a section that is no object", R"({"section_details": [2]})"},
        {"a flag as a number", R"({"is_free": 1})"},
        {"a nested text of another kind", R"({"mainCategory": {"mainCategoryName": 5}})"},
    };
    for (const auto &c : bad) {
        QJsonObject answer = object(good);
        // Replaces the data of the valid answer, so the state and message around the bad quiz stay
        // valid.
        answer.insert("data", QJsonArray{object(c.quiz)});
        EXPECT_THROW(GetQuizListResponse::fromJson(answer), json::JsonTypeError) << c.name;
    }
    EXPECT_THROW(GetQuizListResponse::fromJson(object(R"({"state": 200, "data": ["q"]})")), json::JsonTypeError);
    EXPECT_THROW(GetQuizListResponse::fromJson(object(R"({"state": "200", "data": []})")), json::JsonTypeError);
}

TEST(DailyQuizRecords, TheCalendarSkipsWhatItCannotReadInEveryZone)
{
    // 1.6 rounds to 2 and the text 3 counts as 0. 23:30 at -05:00 on the 7th is 04:30 UTC on the
    // 8th, so it lands on that day. An unreadable date, a missing date and an entry that is no
    // object are skipped. -2.5 rounds away from zero to -3, and null counts as 0.
    const QJsonObject data = object(R"({"days": [
        {"date": "2025-01-05", "done": 1.6, "total": "3"},
        {"date": "2025-01-06T00:00:00Z", "done": 2, "total": 2},
        {"date": "2025-01-07T23:30:00-05:00", "done": 1, "total": 4},
        {"date": "2025-01-06", "done": 0, "total": 5},
        {"date": "someday", "done": 1, "total": 1},
        {"done": 1, "total": 1},
        "2025-01-09",
        {"date": "2025-01-10", "done": -2.5, "total": null}],
        "streak": 4.5})");
    for (const char *zone : kZones) {
        MachineZone machine(zone);
        const DailyQuizCalendar calendar = DailyQuizCalendar::fromJson(data);
        const QMap<QDate, DailyQuizCalendar::Day> expected{
            {QDate(2025, 1, 5), {2, 0}},
            {QDate(2025, 1, 6), {0, 5}}, // a later entry replaces an earlier one
            {QDate(2025, 1, 8), {1, 4}}, // the instant's day in UTC
            {QDate(2025, 1, 10), {-3, 0}},
        };
        EXPECT_EQ(calendar.days, expected) << zone;
        EXPECT_EQ(calendar.streak, 5) << zone;
    }
    // Days that are no list and a streak that is a text give empty defaults, where the quiz list
    // would throw.
    EXPECT_TRUE(DailyQuizCalendar::fromJson(object(R"({"days": {"date": "2025-01-05"}, "streak": "3"})")).days.isEmpty());
    EXPECT_EQ(DailyQuizCalendar::fromJson(object(R"({"streak": "3"})")).streak, 0);
}

class DailyQuizList : public network_test::NetworkTest {
protected:
    void TearDown() override
    {
        // The view model is one shared instance, so it is cleared before the next test, while the
        // network fixture still stands.
        TestSeriesViewModel::getInstance().resetForTest();
        NetworkTest::TearDown();
    }
};

TEST_F(DailyQuizList, TheDaysQuizzesAndWhetherEachWasAttempted)
{
    const QString path = QStringLiteral("/api/series/daily-quiz");
    service.on("POST", path, Reply::json(object(R"({"state": 200, "message": "ok", "data": [
        {"_id": "a", "is_attempted": 1, "totalQuestions": "10"}, {"_id": "b", "is_attempted": 0}, {"_id": "c"}]})")));
    const QList<QuizSeriesData> quizzes =
        test_env::wait(TestSeriesViewModel::getInstance().getTodayQuiz(QDate(2025, 1, 10)));
    ASSERT_EQ(quizzes.size(), 3);
    EXPECT_TRUE(quizzes[0].attempted()) << "the service's key for an attempt";
    EXPECT_FALSE(quizzes[1].attempted());
    EXPECT_FALSE(quizzes[2].attempted());
    const QJsonObject sent = service.requestsTo(path).first().json();
    EXPECT_EQ(sent.value("date").toString(), "2025-01-10");
    EXPECT_EQ(sent.value("userId").toString(), "u-1");

    // The state decides before the data: with 404 the quiz in the list is ignored. A missing list
    // counts as empty, unlike a list with a value of the wrong kind.
    const struct {
        const char *name;
        Reply reply;
    } empty[] = {
        {"another state", Reply::json(object(R"({"state": 404, "message": "none", "data": [{"_id": "a"}]})"))},
        {"an empty list", Reply::json(object(R"({"state": 200, "data": []})"))},
        {"no list", Reply::json(object(R"({"state": 200})"))},
    };
    for (const auto &c : empty) {
        service.on("POST", path, c.reply);
        EXPECT_TRUE(test_env::wait(TestSeriesViewModel::getInstance().getTodayQuiz(QDate(2025, 1, 10))).isEmpty()) << c.name;
    }
    service.on("POST", path, Reply::json(object(R"({"state": 200, "data": [{"_id": "a", "totalQuestions": 10}]})")));
    // The number in totalQuestions makes the parser throw, and the exception has to travel through
    // the pending call to the caller. An empty list here would look like a day without quizzes.
    EXPECT_NE(network_test::as<json::JsonTypeError>(
                  network_test::failureOf(TestSeriesViewModel::getInstance().getTodayQuiz(QDate(2025, 1, 10)))),
              std::nullopt)
        << "an answer that does not fit fails the call";
}

} // namespace daily_quiz_records_test
