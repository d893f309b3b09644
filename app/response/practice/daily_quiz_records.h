#pragma once

#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <optional>

// The daily quiz: one day's quizzes and the completion calendar.
//
// The quiz records are strict: a present value of another JSON kind than the
// field's fails the whole answer (json::JsonTypeError); absent and null take
// the field's default. The calendar is lenient: what cannot be read is skipped
// or counts 0.

struct QuizMainCategory {
    QString id;
    QString mainCategoryName;
    static QuizMainCategory fromJson(const QJsonObject &json);
    bool operator==(const QuizMainCategory &) const = default;
};

struct QuizCategory {
    QString id;
    QString categoryName;
    static QuizCategory fromJson(const QJsonObject &json);
    bool operator==(const QuizCategory &) const = default;
};

struct SectionDetail {
    QString sectionId;
    qint64 sectionTime = 0;
    double negativeMarks = 0;
    // Marks of one question of the section.
    double positiveMarks = 0;
    qint64 totalQues = 0;
    QString id;
    static SectionDetail fromJson(const QJsonObject &json);
    bool operator==(const SectionDetail &) const = default;
};

struct SectionCutoffDetail {
    QString sectionId;
    double cutoffMarks = 0;
    QString id;
    static SectionCutoffDetail fromJson(const QJsonObject &json);
    bool operator==(const SectionCutoffDetail &) const = default;
};

struct QuizResult {
    qint64 score = 0;
    qint64 total = 0;
    qint64 timeSeconds = 0;
    std::optional<QString> submittedAt;
    std::optional<qint64> coinsEarned;
    static QuizResult fromJson(const QJsonObject &json);
    bool operator==(const QuizResult &) const = default;
};

// One daily quiz; its id is the test id the test engine takes.
struct QuizSeriesData {
    QString id;
    QString seriesName;
    QString mainTab;
    qint64 seriesTime = 0; // minutes
    std::optional<QuizMainCategory> mainCategory;
    std::optional<QuizCategory> category;
    QString sectionId;
    QList<SectionDetail> sectionDetails;
    QList<SectionCutoffDetail> sectionCutoffDetails;
    double negativeMarks = 0;
    qint64 status = 0;
    bool skipable = false;
    bool isFree = false;
    double overallCutoff = 0;
    // Marks of one question.
    double marks = 0;
    bool isJeeMains = false;
    bool isBiLangual = false;
    bool isDailyDose = false;
    bool isBengali = false;
    bool isPrevious = false;
    bool isPyt = false;
    qint64 customerId = 0;
    QString pattern;
    QString createdAt;
    QString updatedAt;
    qint64 v = 0;
    QString quizDate;
    // 1: the signed-in user has submitted the quiz.
    qint64 isAttempted = 0;
    // When the result opens.
    QString analysis;
    // The question count in decimal digits.
    std::optional<QString> totalQuestions;
    std::optional<QString> videoLink;
    std::optional<QString> channel;
    std::optional<QString> subject;
    std::optional<QuizResult> result;

    static QuizSeriesData fromJson(const QJsonObject &json);
    bool operator==(const QuizSeriesData &) const = default;

    bool attempted() const { return isAttempted == 1; }
    qint64 questionCount() const;
    double totalMarks() const;
    // The India clock at which the result opens, its fields as the service
    // wrote them; held as a UTC-kind value so that no zone of the machine
    // ever shifts it. None when `analysis` is empty or no date-time.
    std::optional<QDateTime> resultTimeIst() const;
    // The result can be seen at `now` (open when no time is known).
    bool resultOpen(const QDateTime &now) const;
};

// One day's list: `msg` comes under the key "message".
struct GetQuizListResponse {
    std::optional<qint64> state;
    QString msg;
    QList<QuizSeriesData> data;
    static GetQuizListResponse fromJson(const QJsonObject &json);
};

struct DailyQuizCalendar {
    struct Day {
        qint64 done = 0;
        qint64 total = 0;
        bool operator==(const Day &) const = default;
    };
    QMap<QDate, Day> days;
    qint64 streak = 0;

    static DailyQuizCalendar fromJson(const QJsonObject &data);
};

namespace daily_quiz {
// The fields of an ISO 8601 date-time text (a date alone; T or a blank before
// the time; seconds and fraction optional; Z or an offset optional): as
// written without a zone, the instant's UTC fields with one. The value is of
// the UTC kind whatever it stands for; none when the text does not parse.
std::optional<QDateTime> isoFields(const QString &text);
} // namespace daily_quiz
