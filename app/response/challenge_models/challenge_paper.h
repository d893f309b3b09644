#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

// One question of a challenge paper. Exactly four options per language.
struct AllQuestionChallenge {
    QString qId;
    QString sectionId;
    QString topicId;
    QString mainCategory;
    QString category;
    QString tags;
    QString questionEn;
    QString questionHi;
    QString comprehensiveEn;
    QString comprehensiveHi;
    std::optional<QString> marks;
    std::optional<QString> negativeMarks;
    QString typingQuestion;
    QString quesType;
    QString optionsEn[4];
    QString optionsHi[4];
    // The service's ids of options 1 to 4, per language.
    QString optionIdsEn[4];
    QString optionIdsHi[4];
    QString answerEn;
    QString answerHi;
    QString solutionEn;
    QString solutionHi;
    QString answerType;

    static AllQuestionChallenge fromJson(QJsonObject json);
    QString toString() const;
};

// One section of a challenge paper.
struct GetTestSeriesQuestionListChallenge {
    QString sectionId;
    QString sectionName;
    // The whole challenge's minutes as text; only the first section's counts.
    QString seriesTime = QStringLiteral("0");
    qint64 sectionTime = 0;
    QString seriesName;
    std::optional<QString> skip;
    QList<AllQuestionChallenge> questionList;
    std::optional<QString> isGujrati;
    bool isBengali = false;
    bool partialCorrect = false;
    bool isJeeMains = false;
    std::optional<QString> isTwoLanguage;
    bool isAttempted = false;

    static GetTestSeriesQuestionListChallenge fromJson(const QJsonObject &json);
    QString toString() const;
};

// The answer to the paper request. A wrong kind under a typed key fails the
// whole read (json::JsonTypeError): the callers treat it as a failed load.
struct GetTestSeriesQuestionListResponseChallenge {
    qint64 state = 0;
    QString msg;
    QList<GetTestSeriesQuestionListChallenge> dataList;

    static GetTestSeriesQuestionListResponseChallenge fromJson(const QJsonObject &json);
    QString toString() const;
};

// A loaded paper as it travels from the quiz to the solutions page.
struct ChallengePaper {
    QList<GetTestSeriesQuestionListChallenge> sections;
};
using ChallengePaperPtr = std::shared_ptr<const ChallengePaper>;

namespace challenge {

// The quiz's state of one question while it runs (not the battle's).
struct QuestionState {
    std::optional<int> selectedIndex; // 0 to 3; none while unanswered
    qint64 qTime = 0;                 // whole seconds
    bool visited = false;
};

} // namespace challenge

// The challenge home data of the hub and the match history.
struct ChallengeData {
    std::optional<qint64> points;
    std::optional<qint64> pointsToNextRank;
    std::optional<qint64> leaderboardRank;
    static ChallengeData fromJson(const QJsonObject &json);
};

struct ChallengeScreenHomeDataResponse {
    qint64 state = 0;
    QString message;
    std::optional<ChallengeData> data;
    static ChallengeScreenHomeDataResponse fromJson(const QJsonObject &json);
};
