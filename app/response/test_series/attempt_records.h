#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The replies of the attempt data operations that the solution and analysis
// screens read.

struct QuestionAverageTimeData {
    std::optional<double> avg;
    std::optional<double> avgTime;
    std::optional<QString> qid;
    bool isSaved = false;
};

// The class-wide statistics of one question.
struct GetQuestionAverageTimeResponse {
    qint64 state = 0;
    std::optional<QuestionAverageTimeData> data;

    static GetQuestionAverageTimeResponse fromJson(const QJsonObject &json);
};

// One answer row of an attempt.
struct AllUserSolution {
    QString qId = QStringLiteral("0");
    qint64 time = 0;
    QString answer;
    QString questionSelection;
    QString isSkip;
    QString answerType;

    static AllUserSolution fromJson(const QJsonObject &json);
};

// One section of an attempt's answers.
struct DataSolution {
    QString sectionId;
    QString sectionName;
    QList<AllUserSolution> userSolutions; // answered rows first, then the others
    QStringList correctIds;
    QStringList incorrectIds;
    QStringList partialCorrectIds;
    qint64 attempted = 0;
    qint64 correctAnswers = 0;
    qint64 wrongAnswers = 0;
    qint64 notVisited = 0;
    QString accuracy = QStringLiteral("0");

    static DataSolution fromJson(const QJsonObject &json);
};

// The student's answers of one attempt.
struct GetTestUserSolutionListResponse {
    qint64 state = 0;
    QString message;
    QList<DataSolution> dataList;
    // Every section's ids joined by ",", without a trailing comma.
    QString correctIdsText;
    QString incorrectIdsText;
    QString partialIdsText;

    static GetTestUserSolutionListResponse fromJson(const QJsonObject &json);
};

struct GetAttemptCountResponse {
    qint64 state = 0; // required
    QString message;
    qint64 attemptedCount = -1; // -1: the service gave none

    static GetAttemptCountResponse fromJson(const QJsonObject &json);
};
