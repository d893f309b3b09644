#pragma once

#include "response/practice/daily_quiz_records.h"

#include "core/router/route_arg_types.h"

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QPair>
#include <QStringList>
#include <QList>
#include <QString>
#include <exception>
#include <optional>

// The practice records the test-series operations build, as far as those
// operations read them; each keeps the service's map for the screens that
// show more of it.

// An exam category of AI tests.
struct AiTestCategory {
    QString categoryId;
    QString categoryName;
    QString mainCategoryId;
    QString mainCategoryName;
    bool isDisabled = false;
    QString disabledMessage;
    QJsonObject json;

    static inline const QString defaultDisabledMessage =
        QStringLiteral("AI test for this exam is not available right now.");
    static AiTestCategory fromJson(const QJsonObject &json);
    AiTestCategory withMainCategory(const QString &id, const QString &name) const;
};

struct AiTestChapter {
    QString chapterId;
    QString chapterName;
    qint64 questionCount = 0;
    static AiTestChapter fromJson(const QJsonObject &json);
};

struct AiTestSection {
    QString sectionId;
    QString sectionName;
    qint64 questionCount = 0;
    QList<AiTestChapter> chapters;
    static AiTestSection fromJson(const QJsonObject &json);
};

// The subjects of one exam; the figures beside them are read for their
// kinds only: the screens use the sections.
struct AiTestSectionsResponse {
    std::optional<qint64> totalQuestions;
    qint64 totalQuestionCount = 0;
    std::optional<qint64> minutes;
    std::optional<double> positiveMarks;
    std::optional<double> negativeMarks;
    QList<AiTestSection> sections;
    static AiTestSectionsResponse fromJson(const QJsonObject &data);
};

// What the service says about a test before it starts; no screen shows it yet.
struct AiTestBeforeStart {
    QList<QPair<QString, QString>> stats; // label, value
    QStringList instructions;
    QString subtitle;
    static std::optional<AiTestBeforeStart> maybeFromJson(const QJsonValue &value);
};

// "old" and "new" name one layout; anything else leaves the choice open.
TestPattern aiTestPatternFrom(const QJsonValue &value);
// `packageId`, else `package_id`: the first non-blank text, trimmed.
std::optional<QString> readPackageId(const QJsonObject &json);

// The handle of a generated test.
struct GeneratedAiTestData {
    QString seriesId; // empty: the generation failed
    qint64 totalQuestions = 0;
    qint64 requestedQuestions = 0;
    qint64 toppedUpQuestions = 0;
    std::optional<qint64> minutes;
    TestPattern pattern = TestPattern::both;
    std::optional<AiTestBeforeStart> beforeStart;
    std::optional<QString> packageId;

    static GeneratedAiTestData fromJson(const QJsonObject &data);
};

// AI tests are switched off for the exam; the message says so.
class AiTestDisabledException : public std::exception {
public:
    explicit AiTestDisabledException(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// One attempted test of the user.
struct AttemptedTestData {
    std::optional<QString> id;
    std::optional<QString> seriesId;
    std::optional<QString> seriesName;
    std::optional<qint64> seriesTime;
    std::optional<double> marks;
    std::optional<qint64> questionCount;
    std::optional<double> totalMarks;
    std::optional<double> score;
    std::optional<QString> generationType;
    std::optional<QString> scope;
    std::optional<QDateTime> attemptedAt;
    std::optional<QString> analysis;
    std::optional<QString> testType;
    TestPattern pattern = TestPattern::both;
    std::optional<AiTestBeforeStart> beforeStart;
    std::optional<QString> packageId;
    bool isPause = false;
    std::optional<bool> isAttempted;

    static AttemptedTestData fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

// One page of `user-test/attempted`.
struct GetAttemptedTestsResponse {
    std::optional<qint64> state;
    std::optional<QString> message;
    std::optional<QList<AttemptedTestData>> data;
    static GetAttemptedTestsResponse fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

// The exam a live test belongs to: an object with its name, or a bare id.
struct LiveTestExam {
    QString id;
    std::optional<QString> name;
    std::optional<QString> image;
    std::optional<qint64> priority;
    // None for null and for an empty id.
    static std::optional<LiveTestExam> fromValue(const QJsonValue &value);
};

// One live test. Strict: a required key missing or of another kind fails
// the whole answer.
struct LiveTestSeriesItem {
    QString id;
    QString seriesName;
    std::optional<QString> subtitle;
    qint64 minutes = 0;
    qint64 marks = 0;
    TestPattern pattern = TestPattern::old;
    QDateTime liveFrom;
    QDateTime liveTo;
    qint64 questionCount = 0;
    std::optional<QDateTime> analysisDate;
    bool isAttempted = false;
    bool isRegistered = false;
    std::optional<LiveTestExam> exam;
    static LiveTestSeriesItem fromJson(const QJsonObject &json);
};

// The live tests: live now, upcoming and attempted.
struct LiveTestListData {
    QList<LiveTestSeriesItem> live;
    QList<LiveTestSeriesItem> upcoming;
    QList<LiveTestSeriesItem> attempted;
    static LiveTestListData fromJson(const QJsonObject &data);
};

