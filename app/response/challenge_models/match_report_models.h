#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// A player's standing in a match report; anything the service sends other
// than the three known texts counts as a disqualification.
enum class ChallengeStatus { qualify, disqualify, did_not_finish };
ChallengeStatus challengeStatusFromJson(const QJsonValue &value);
QString toString(ChallengeStatus status);

// The envelope shared by the challenge answers.
struct BaseResponseModel {
    qint64 state = 0;
    std::optional<QString> msg;
};

// One player of a match report. Ids and names are read leniently.
struct MatchUserData {
    QString userId;
    QString firstName;
    QString profilePic;
    QString customerId;
    qint64 totalMarks = 0;
    double totalObtained = 0;
    qint64 totalAttempted = 0;
    qint64 totalQuestions = 0;
    double totalTime = 0;
    QString timeSpentStr;
    double accuracy = 0;
    ChallengeStatus challengeStatus = ChallengeStatus::disqualify;

    static MatchUserData fromJson(const QJsonObject &json);
    QString toString() const;
};

struct MatchReportModel {
    QString id;
    QString seriesId;
    QString user1;
    QString user2;
    QString roomId;
    QString status; // "ended" once the service closed the match
    QString winnerId; // a user id, "tie", or empty
    std::optional<MatchUserData> user1Data;
    std::optional<MatchUserData> user2Data;

    bool ended() const { return status == QLatin1String("ended"); }
    static MatchReportModel fromJson(const QJsonObject &json);
    QString toString() const;
};

struct MatchReportResponse : BaseResponseModel {
    std::optional<MatchReportModel> data;
    static MatchReportResponse fromJson(const QJsonObject &json);
};

struct TopicAnalysisItem {
    QString topicId;
    QString topicName;
    double percentage = 0;
    qint64 correctAnswers = 0;
    qint64 wrongAnswers = 0;
    QStringList correctIds;
    QStringList incorrectIds;
    static TopicAnalysisItem fromJson(const QJsonObject &json);
};

struct TopicAnalysisData {
    QList<TopicAnalysisItem> strong;
    QList<TopicAnalysisItem> average;
    QList<TopicAnalysisItem> weak;
    static TopicAnalysisData fromJson(const QJsonObject &json);
};

struct TopicAnalysisResponse : BaseResponseModel {
    std::optional<TopicAnalysisData> data;
    static TopicAnalysisResponse fromJson(const QJsonObject &json);
};

namespace challenge_report {

// One question of a player's attempt in a challenge report (not the test
// engine's record of that name).
struct AnswerData {
    QString qId;
    QString qAns; // option number from 1; "0" or empty when none
    qint64 qTime = 0;
    QString secId;
    QString topicId;
    QString answerType;
    QString uniqueId;
    static AnswerData fromJson(const QJsonObject &json);
    QString toString() const;
};

struct SectionReportItem {
    QString sectionId;
    QString sectionName;
    qint64 attempted = 0;
    double totalPositiveMarks = 0;
    double totalNegativeMarks = 0;
    double marksObtained = 0;
    qint64 marks = 0;
    qint64 correctAnswers = 0;
    qint64 wrongAnswers = 0;
    QStringList correctIds;
    QStringList incorrectIds;
    qint64 notVisited = 0;
    QString accuracy = QStringLiteral("0.00");
    qint64 totalTime = 0;
    QList<AnswerData> ansData;
    QList<AnswerData> notAnsData;
    qint64 allQuestions = 0;
    static SectionReportItem fromJson(const QJsonObject &json);
    QString toString() const;
};

struct SectionReportResponse : BaseResponseModel {
    QList<SectionReportItem> dataList;
    static SectionReportResponse fromJson(const QJsonObject &json);
    QString toString() const;
};

} // namespace challenge_report

// The report's number readers: a plain decimal integer ("12", 12) or 0, and
// any decimal number or 0.
qint64 reportInt(const QJsonValue &value);
double reportDouble(const QJsonValue &value);
