#pragma once

#include "utils/json/ordered_json.h"
#include "core/router/route_arg_types.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>

// The in-memory model of one test: sections with their questions, each
// question with its bilingual content, its marking data and the state of the
// running attempt. Readers are strict: a value of the wrong JSON kind fails the
// whole read with json::JsonTypeError, so a malformed test is never half shown.
//
// Questions and sections are shared objects: the screen that loaded a test and
// the submit dialog work on the same ones; the solution screens take a clone.

// How a question is answered. The service's "multi_select" is answered, like
// a single choice, by choosing one option into `answeredIndex`.
enum class AnswerKind { singleChoice = 1, numerical = 2, multiSelect = 3 };

// The five palette states of a question in a running test.
enum class QuestionState { answered, marked, markedAndAnswered, visited, notVisited };

struct AllQuestionMongo {
    // Read from the question list.
    QString id; // "_id", required
    std::optional<QString> mainCategory;
    std::optional<QString> category;
    std::optional<QString> tags;
    std::optional<qint64> customerId;
    std::optional<double> marks;
    std::optional<double> negativeMarks;
    std::optional<QString> typingQuestion;
    std::optional<QString> quesType;
    std::optional<QString> answerType;
    std::optional<qint64> v;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    QString secId;   // required
    QString topicId; // required
    QString comprehensiveEn, comprehensiveHi;
    QString questionEn, questionHi;
    QString answerEn, answerHi;
    QString solutionEn, solutionHi;
    // option N in English is optionsEn[N - 1]; a question has at most nine options.
    std::array<QString, 9> optionsEn;
    std::array<QString, 9> optionsHi;

    // State of the attempt and of the result screens, never read from JSON.
    bool isAnswered = false;
    QString answeredIndex = QStringLiteral("0"); // the chosen option 1 to 9; "0" is none
    bool isMarked = false;
    bool isVisited = false;
    qint64 questionTime = 0; // seconds, over all visits
    QString averagePercentage;
    std::optional<QString> averageTime;
    QString keyboardText; // the typed answer of a numerical question
    std::optional<QString> questionIcon;
    std::optional<bool> isSkip;
    bool isSaved = false;
    bool isUserAnswered = false;
    bool isPartialAnswered = false;
    bool isCorrect = false;
    bool isInCorrect = false;
    bool isPartialCorrect = false;
    qint64 questionIndex = 0;
    std::optional<qint64> reAttemptAnsweredIndex;
    QList<qint64> reAttemptMultiSelectedIndices;
    bool showReAttemptSolution = false;
    bool isAverageTimeLoading = false;

    static AllQuestionMongo fromJson(const QJsonObject &json);
    // An independent copy; the flags the solution screens derive and the
    // re-attempt solution's visibility start over.
    std::shared_ptr<AllQuestionMongo> clone() const;
    QString toString() const;

    AnswerKind answerKind() const;
    QuestionState state() const;
    // The answer as the service stores it: the typed text of a numerical
    // question, otherwise the chosen option.
    QString answerText() const;
};
using QuestionPtr = std::shared_ptr<AllQuestionMongo>;

// 1, 2 or 3: the answer kind of a question, the one rule of every screen.
int isAnswerOptional(const AllQuestionMongo &question);
// The `question_selection` text of a state.
QString questionStateName(QuestionState state);

struct GetTestSeriesSectionListMongo {
    QString isGujrati = QStringLiteral("false"); // a text, not a flag
    bool isBengali = false;
    bool partialCorrect = false;
    bool isJeeMains = false;
    bool isBiLangual = false;
    QString sectionId;
    QString sectionName;
    // True: one clock of `seriesTime` minutes for the whole test, free moves
    // between sections. False: `sectionTime` minutes per section, forward only.
    bool skippable = false;
    qint64 seriesTime = 0;  // minutes
    qint64 sectionTime = 0; // minutes
    QString seriesName;
    QList<QuestionPtr> questionList;
    // Set when the student enters the section; only such sections give answer rows.
    bool isAttempted = false;

    static GetTestSeriesSectionListMongo fromJson(const QJsonObject &json);
    std::shared_ptr<GetTestSeriesSectionListMongo> clone() const;
    QString toString() const;
};
using SectionPtr = std::shared_ptr<GetTestSeriesSectionListMongo>;

// The sections of a test. A fixed list (that of a clone) refuses to grow or
// shrink; its sections stay changeable.
class SectionList {
public:
    SectionList() = default;
    explicit SectionList(QList<SectionPtr> sections, bool fixed = false)
        : m_sections(std::move(sections)), m_fixed(fixed)
    {
    }

    qsizetype size() const { return m_sections.size(); }
    bool isEmpty() const { return m_sections.isEmpty(); }
    const SectionPtr &at(qsizetype i) const { return m_sections.at(i); }
    const SectionPtr &operator[](qsizetype i) const { return m_sections.at(i); }
    QList<SectionPtr>::const_iterator begin() const { return m_sections.cbegin(); }
    QList<SectionPtr>::const_iterator end() const { return m_sections.cend(); }
    const QList<SectionPtr> &items() const { return m_sections; }
    bool isFixed() const { return m_fixed; }

    // Throws std::logic_error on a fixed list.
    void append(SectionPtr section);
    void removeAt(qsizetype i);

private:
    QList<SectionPtr> m_sections;
    bool m_fixed = false;
};

// The reply of the question-list endpoints; `state` 200 is success.
struct GetTestSeriesQuestionListMongoResponse {
    std::optional<qint64> state;
    QString msg;
    SectionList dataList;

    static GetTestSeriesQuestionListMongoResponse fromJson(const QJsonObject &json);
    GetTestSeriesQuestionListMongoResponse clone() const;
    // Sections of its own (a fixed list) that hold this reply's question
    // records, not copies of them: a list of the same questions that can be
    // filtered apart.
    GetTestSeriesQuestionListMongoResponse sharingQuestions() const;
    QString toString() const;
};

namespace test_question_json {
// The questions of "all_questions": a list of objects, or an object whose
// values (in key order) are lists of objects or single objects; anything
// else gives none.
QList<QuestionPtr> allQuestionsFromJson(const QJsonValue &value);
// A number unchanged, a text parsed as a number, anything else none.
std::optional<double> numFromJson(const QJsonValue &value);
} // namespace test_question_json

// An entry of the section strip and palette, built from a section.
struct SectionData {
    QString sectionId;
    QString sectionName;
    qint64 sectionTime = 0; // minutes
    bool isSelected = false;
    bool isTenQuestion = false;
    qint64 questionCount = 0;

    static SectionData fromSection(const GetTestSeriesSectionListMongo &section);
    // A Section B of the JEE layout, in which only five numerical answers count.
    static bool isTenQuestionName(const QString &sectionName);
    QString toString() const;
};

// --- Pause records ----------------------------------------------------------

// One row of a pause record, read back on resume.
struct AnswerData {
    QString qId;
    qint64 qTime = 0;
    QString secId = QStringLiteral("0");
    QString qAns = QStringLiteral("0");
    QString topicId = QStringLiteral("0");
    QString uniqueId;
    QString questionSelection;
    QString answerType;

    static AnswerData fromJson(const QJsonObject &json);
    // The row as the engine writes it; unanswered rows of a pause record also
    // carry unique_id. An empty answer type is written as null, as for a
    // question without one.
    OrderedJsonObject toJson(bool withUniqueId) const;
    QString toString() const;
    bool operator==(const AnswerData &) const = default;
};

// The `test_data` object of a pause record.
struct TestPauseResume {
    QString allSaveData;
    QString seriesId;
    QString totalQuestions = QStringLiteral("0"); // the answered count, not the question count
    QString totalTime = QStringLiteral("0");      // remaining seconds, decimal
    QStringList allSections;
    QList<AnswerData> allAnswerData;
    QList<AnswerData> allNotAnswerData;

    static TestPauseResume fromJson(const QJsonObject &json);
    // The members the engine writes, in its order: a record read back is
    // written again as it was sent.
    OrderedJsonObject toJson() const;
    QString toString() const;
};

struct ResumeData {
    std::optional<QString> packageId;
    QString userId;
    std::optional<QString> seriesId;
    std::optional<QString> createdAt;
    std::optional<qint64> status;
    std::optional<QString> updatedAt;
    std::optional<QString> id;
    std::optional<TestPauseResume> testData;

    static ResumeData fromJson(const QJsonObject &json);
    QString toString() const;
};

struct ResumeTestResponse {
    qint64 state = 0;
    std::optional<ResumeData> data;

    static ResumeTestResponse fromJson(const QJsonObject &json);
};

// The reply of a bookmark.
struct SavedQuestionResponse {
    qint64 state = 0;

    static SavedQuestionResponse fromJson(const QJsonObject &json);
};

// Rows of an attempt, always over the entered sections, in order.
namespace answer_rows {
// Answered questions: q_id, q_time, sec_id, q_ans, topic_id, question_selection, answer_type.
QList<OrderedJsonObject> answered(const SectionList &sections);
// Unanswered questions of a pause record, with q_ans "0" and unique_id "".
QList<OrderedJsonObject> unansweredForPause(const SectionList &sections);
// Unanswered questions of a submission, without q_ans and unique_id.
QList<OrderedJsonObject> unansweredForSubmission(const SectionList &sections);
// Bookmarked questions, answered or not, written like answered rows.
QList<OrderedJsonObject> bookmarked(const SectionList &sections);
// The number of answered questions of the entered sections.
qint64 answeredCount(const SectionList &sections);
// One question's row as a pause record holds it: answered or unanswered.
OrderedJsonObject pauseRow(const AllQuestionMongo &question, const GetTestSeriesSectionListMongo &section);
} // namespace answer_rows

// The `test_data` of a pause record, in the order the service reads it.
OrderedJsonObject pauseTestData(const SectionList &sections, qint64 remainingSeconds,
                                const QStringList &sectionNames);

// --- Layouts ----------------------------------------------------------------

// "old", "newPattern" or "both": the value's own name, as the resume memo keeps it.
QString testPatternName(TestPattern pattern);
// "TestPattern.old" and so on.
QString testPatternToString(TestPattern pattern);
