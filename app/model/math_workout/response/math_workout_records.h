#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <optional>

// The records of a speed-maths round as the math-workout host sends them.
// Required keys that are missing, null or of another kind fail the whole
// reading (json::JsonTypeError); integers accept any number, cut toward zero.

// An options object read in the order the service wrote it: the labels are
// never shown, the texts are numbered 1, 2, 3 … in that order.
struct MathOptions {
    QStringList labels;
    QStringList texts;
    bool operator==(const MathOptions &) const = default;
};

struct QuestionInfoModel {
    QString id;          // sent back as question_id of the answer row
    QString questionId;  // the service's second identifier, carried only
    QString questionText;
    QString questionAnswer;
    MathOptions optionMap;
    std::optional<QString> userAnswer;
    std::optional<bool> isCorrect;
    std::optional<qint64> attempts;
    std::optional<qint64> timeTaken;

    // The option texts, in received order.
    QStringList options() const { return optionMap.texts; }

    // `keyOrder` gives the order of the options' labels as received (QJsonObject
    // sorts them); without it the labels keep Qt's order.
    static QuestionInfoModel fromJson(const QJsonObject &json, const QStringList &keyOrder = {});
    QJsonObject toJson() const;
};

// The question set of one round: the whole body of the question requests.
struct QuestionAnswersModel {
    QList<QuestionInfoModel> questionInfo;
    std::optional<qint64> totalCorrect;
    std::optional<qint64> totalIncorrect;
    std::optional<qint64> totalTime;

    static QuestionAnswersModel fromJson(const QJsonObject &json,
                                         const QHash<QString, QStringList> &keyOrders = {});
    // From the raw body text, keeping each question's option order.
    static QuestionAnswersModel fromJsonText(const QByteArray &text);
    QJsonObject toJson() const;
};
Q_DECLARE_METATYPE(QuestionAnswersModel)

struct TestRequestMiniModel {
    QString difficulty;
    QString noOfQuestions;
    static TestRequestMiniModel fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

// One scored answer of a result.
struct AnswerModel {
    qint64 index = 0;
    QString questionId;
    std::optional<QString> questionText;
    std::optional<QJsonObject> options;
    std::optional<QString> selectedAnswer;
    std::optional<QString> correctAnswer;
    bool isCorrect = false;
    QString status;
    std::optional<QString> timeTaken; // seconds as decimal digits
    bool isSkip = false;

    static AnswerModel fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

// One scored round: the answer of a submission and an entry of the history.
struct SubmitAnswerModel {
    QString userId;
    QString difficulty;
    QString noOfQuestions;
    qint64 totalQuestions = 0;
    qint64 attemptedQuestions = 0;
    std::optional<qint64> correctAnswers;
    std::optional<qint64> wrongAnswers;
    qint64 unansweredQuestions = 0;
    QString score;
    QString accuracy;
    TestRequestMiniModel testRequestModel;
    QList<AnswerModel> answers;
    QDateTime submittedAt;
    std::optional<QString> totalTimeTaken; // seconds as decimal digits

    static SubmitAnswerModel fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};
Q_DECLARE_METATYPE(SubmitAnswerModel)

struct Pagination {
    qint64 page = 0;
    qint64 limit = 0;
    qint64 total = 0;
    qint64 totalPages = 0;
    bool hasNext = false;
    bool hasPrev = false;
    static Pagination fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

// One page of the result history.
struct SubmitAnswerResponseModel {
    qint64 state = 0;
    QString message;
    QList<SubmitAnswerModel> data;
    Pagination pagination;
    static SubmitAnswerResponseModel fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};
