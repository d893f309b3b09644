#pragma once

// A running test on the classic layout's state, loaded from the loopback
// service, with a stopwatch and a clock of delayed steps that move only when
// the test says so.
#include "main/app_entry.h"
#include "network/network_fixture.h"
#include "utils/provider/timer_provider.h"
#include "utils/toast/toast_controller.h"
#include "view_model/test_ranking_screen_state.h"
#include "view_model/test_attempt_submission.h"
#include "view_model/test_series_view_model.h"

#include "persistence/shared_preference_manager.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace test_screen {

struct QuestionSpec {
    QString id;
    QString answerType; // "" single choice, "numerical", "multi_select"
    bool fifthOption = false;
};

inline QJsonObject questionJson(const QString &sectionId, const QuestionSpec &spec)
{
    QJsonObject q{{"_id", spec.id},
                  {"sec_id", sectionId},
                  {"topic_id", "topic-" + spec.id},
                  {"question_en", "<p>Question " + spec.id + "</p>"},
                  {"question_hi", QString::fromUtf8("<p>प्रश्न ") + spec.id + "</p>"}};
    if (!spec.answerType.isEmpty()) q.insert("answerType", spec.answerType);
    if (spec.answerType != QLatin1String("numerical")) {
        for (int n = 1; n <= (spec.fifthOption ? 5 : 4); ++n) {
            q.insert(QStringLiteral("option_en_%1").arg(n), QStringLiteral("<p>Option %1</p>").arg(n));
            q.insert(QStringLiteral("option_hi_%1").arg(n), QString::fromUtf8("<p>विकल्प %1</p>").arg(n));
        }
    }
    return q;
}

struct SectionSpec {
    QString id;
    QString name;
    bool skippable = true;
    int seriesTime = 60;
    int sectionTime = 30;
    QList<QuestionSpec> questions;
};

// One section of `count` plain choice questions, q-0 onwards: a paper long
// enough that its last questions lie far from the first screenful.
inline SectionSpec longSection(int count)
{
    SectionSpec section{"s-1", "Reasoning", true, 60, 30, {}};
    for (int n = 0; n < count; ++n) section.questions.append({QStringLiteral("q-%1").arg(n), ""});
    return section;
}

inline QJsonObject testJson(const QList<SectionSpec> &sections, int state = 200)
{
    QJsonArray data;
    for (const SectionSpec &s : sections) {
        QJsonArray questions;
        for (const QuestionSpec &q : s.questions) questions.append(questionJson(s.id, q));
        data.append(QJsonObject{{"section_id", s.id},
                                {"section_name", s.name},
                                {"skippable", s.skippable},
                                {"is_bi_langual", true},
                                {"series_time", s.seriesTime},
                                {"section_time", s.sectionTime},
                                {"all_questions", questions}});
    }
    return QJsonObject{{"state", state}, {"msg", "ok"}, {"data", data}};
}

// Two skippable sections: choice, numeric, other choice; then a fifth-option
// choice question and a numeric one.
// Eight sections with long names, one question each: the section tabs must
// wrap, not run off a narrow window.
inline QList<SectionSpec> eightLongSections()
{
    QList<SectionSpec> sections;
    for (int s = 0; s < 8; ++s)
        sections.append({QStringLiteral("s-%1").arg(s), QStringLiteral("General Intelligence and Reasoning %1").arg(s + 1), true, 60, 30,
                         {{QStringLiteral("q-%1").arg(s), ""}}});
    return sections;
}

// Two questions; the first holds a table of twelve columns, wider than any
// column of a test screen.
inline QJsonObject wideTableTest()
{
    QJsonObject test = testJson({{"s-1", "Reasoning", true, 60, 30, {{"q-1", ""}, {"q-2", ""}}}});
    QJsonArray sections = test.value("data").toArray();
    QJsonObject section = sections.at(0).toObject();
    QJsonArray questions = section.value("all_questions").toArray();
    QJsonObject first = questions.at(0).toObject();
    QString row;
    for (int c = 0; c < 12; ++c) row += QStringLiteral("<td>Column%1Heading</td>").arg(c);
    const QString table = "<table border=\"1\"><tr>" + row + "</tr><tr>" + row + "</tr></table>";
    first.insert("question_en", "<p>Read the table.</p>" + table);
    first.insert("question_hi", QString::fromUtf8("<p>तालिका पढ़ें।</p>") + table);
    questions.replace(0, first);
    section.insert("all_questions", questions);
    sections.replace(0, section);
    test.insert("data", sections);
    return test;
}

inline QList<SectionSpec> mixedTest()
{
    return {{"s-1", "Reasoning", true, 60, 30, {{"q-1", ""}, {"q-2", "numerical"}, {"q-3", "multi_select"}}},
            {"s-2", "Quant", true, 60, 30, {{"q-4", "optional", true}, {"q-5", "numerical"}}}};
}

// Where a question stands before an action of a table test; numeric
// questions hold their answer as typed text, choice questions as option 1.
enum class QuestionStart { notVisited, notAnswered, answered, marked, markedAnswered };

// What an earlier run left when its send of a finished attempt of `testId`
// (by "u-1", in "pkg-1") failed: the attempt kept for sending, and a
// service that counts no attempt yet. Returns the body it will send.
inline QByteArray keepUnsentAttempt(fake_api::FakeApiService &service, const QString &testId)
{
    const QByteArray body = QByteArray(R"({"customer_id":781,"user_id":"u-1","seriesId":")") + testId.toUtf8() + "\"}";
    const QJsonObject kept{{"attemptsBefore", 0}, {"attemptToken", "earlier"}, {"body", QString::fromUtf8(body)}};
    SharedPreferenceManager().setString(QStringLiteral("testSubmit:u-1:") + testId + QStringLiteral(":pkg-1"),
                                        QString::fromUtf8(QJsonDocument(kept).toJson(QJsonDocument::Compact)));
    service.on("GET", QStringLiteral("/api/user-test/get-user-series-attempted-count/u-1/") + testId,
               fake_api::Reply::json(QJsonObject{{"state", 200}, {"attempted_count", 0}}));
    return body;
}

inline void prepareQuestion(AllQuestionMongo &q, QuestionStart start, bool numeric)
{
    q.isVisited = start != QuestionStart::notVisited;
    q.isAnswered = start == QuestionStart::answered || start == QuestionStart::markedAnswered;
    q.isMarked = start == QuestionStart::marked || start == QuestionStart::markedAnswered;
    q.answeredIndex = q.isAnswered && !numeric ? QStringLiteral("1") : QStringLiteral("0");
    q.keyboardText = q.isAnswered && numeric ? QStringLiteral("7") : QString();
}

class ScreenStateTest : public network_test::NetworkTest {
protected:
    using Reply = fake_api::Reply;
    static constexpr const char *testId = "t-1";

    QObject toastHost;
    std::unique_ptr<ManualClock> delays = std::make_unique<ManualClock>();
    ManualStopwatch *stopwatch = nullptr;

    void SetUp() override
    {
        NetworkTest::SetUp();
        app_entry::installTestEngine();
        TestSeriesViewModel::getInstance().resetForTest();
        TestAttemptSubmission::resetForTest();
        ToastController::instance().reset();
        ToastController::instance().attachHost(&toastHost);
        // Toasts last until the test's own clock moves: a slow machine must
        // not see one expire before it is read.
        ToastController::instance().setClock(delays.get());
        StartTestScreenTestRankingState::sources() = {
            [this] {
                auto made = std::make_unique<ManualStopwatch>();
                stopwatch = made.get();
                return std::unique_ptr<TestStopwatch>(std::move(made));
            },
            delays.get()};
        // No paused attempt unless a test says otherwise.
        service.on("POST", "/api/user-test/resume-test",
                   Reply::json(QJsonObject{{"state", 404}, {"msg", "No pause test data found"}}, 404));
        service.on("POST", "/api/user-test/save-pause-test", Reply::json(QJsonObject{{"state", 200}, {"msg", "ok"}}));
    }

    void TearDown() override
    {
        StartTestScreenTestRankingState::sources() = {};
        ToastController::instance().detachHost(&toastHost);
        ToastController::instance().reset();
        ToastController::instance().setClock(nullptr);
        NetworkTest::TearDown();
    }

    void serveTest(const QList<SectionSpec> &sections)
    {
        service.on("GET", QStringLiteral("/api/series/questionsmob/") + testId, Reply::json(testJson(sections)));
    }

    // The service's answer to the pause record question, holding this test data.
    static Reply resumeReplyOf(const QJsonObject &testData, const QString &seriesId = QString::fromLatin1(testId))
    {
        return Reply::json(QJsonObject{{"state", 200},
                                       {"data", QJsonObject{{"user_id", "u-1"},
                                                            {"series_id", seriesId},
                                                            {"package_id", "pkg-1"},
                                                            {"test_data", testData}}}});
    }

    // The service answers the pause record with this test data.
    void serveResumeOf(const QJsonObject &testData, const QString &seriesId = QString::fromLatin1(testId))
    {
        service.on("POST", "/api/user-test/resume-test", resumeReplyOf(testData, seriesId));
    }

    // A started state, still loading. `pausable` files it under a package.
    static std::unique_ptr<StartTestScreenTestRankingState> begin(bool pausable = true,
                                                                  const QString &language = "English",
                                                                  bool isPause = false)
    {
        auto state = std::make_unique<StartTestScreenTestRankingState>();
        state->setProperty("testId", QString::fromLatin1(testId));
        state->setProperty("language", language);
        state->setProperty("testType", QStringLiteral("mock-test"));
        if (pausable) state->setProperty("packageId", QStringLiteral("pkg-1"));
        state->setProperty("isPause", isPause);
        state->start();
        return state;
    }

    // A started state, loaded.
    std::unique_ptr<StartTestScreenTestRankingState> started(bool pausable = true, const QString &language = "English",
                                                             bool isPause = false)
    {
        auto state = begin(pausable, language, isPause);
        waitLoaded(*state);
        return state;
    }

    static void waitLoaded(StartTestScreenTestRankingState &state)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !state.isLoading(); }, 20000));
    }

    static AllQuestionMongo &q(StartTestScreenTestRankingState &state, int section, int question)
    {
        return *state.model()->dataList.at(section)->questionList.at(question);
    }

    // Seconds measured by the stopwatch, read by one tick.
    void elapse(StartTestScreenTestRankingState &state, qint64 ms)
    {
        stopwatch->advanceMs(ms);
        state.tick();
    }

    // The service offers, as the paused attempt of `test`, the record the
    // last pause sent; its `test_data` is returned.
    QJsonObject serveLastPauseAsResume(const QString &test)
    {
        const auto pauses = service.requestsTo(QStringLiteral("/api/user-test/save-pause-test"));
        if (pauses.isEmpty()) return {};
        const QJsonObject data = pauses.last().json().value("test_data").toObject();
        serveResumeOf(data, test);
        return data;
    }

    QString lastToast() const
    {
        const auto &entries = ToastController::instance().entries();
        return entries.isEmpty() ? QString() : entries.last().message;
    }
};

} // namespace test_screen
