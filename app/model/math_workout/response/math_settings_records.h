#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The records of the math games' settings, levels and topics. Every key is
// required unless said otherwise; a missing, null or mistyped one fails the
// whole reading (json::JsonTypeError).

// The seven levels, always in this order, compared letter for letter.
namespace math_levels {
const QStringList &labels();
// The level's key in limits_by_difficulty ("very_easy" …), or none for a text
// outside the seven.
std::optional<QString> keyOf(const QString &label);
} // namespace math_levels

struct LimitRange {
    qint64 min = 0;
    qint64 max = 0;
    static LimitRange fromJson(const QJsonObject &json);
};

// One range per level, by label.
struct LimitsByDifficulty {
    QList<LimitRange> ranges; // in the order of math_levels::labels()
    static LimitsByDifficulty fromJson(const QJsonObject &json);
    std::optional<LimitRange> of(const QString &label) const;
};

// The answer of the range-limits request: only its data's limits are kept;
// the envelope's state is not looked at.
struct DifficultyRangeResponse {
    LimitsByDifficulty limitsByDifficulty;
    static DifficultyRangeResponse fromJson(const QJsonObject &json);
};

struct GameStatsModel {
    QString noOfQuestions;
    QString from;
    QString to;
    bool includeRange = false;
    QString difficulty;
    std::optional<QStringList> scores;
    std::optional<QStringList> top5HighScores;
    std::optional<QJsonArray> last5Results;
    static GameStatsModel fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

struct UpdateGameSettingsModel {
    qint64 state = 0;
    QString message;
    static UpdateGameSettingsModel fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

struct NumberRangeModel {
    qint64 min = 0;
    qint64 max = 0;
    static NumberRangeModel fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

struct GameSettingsModel {
    QStringList difficulties;
    QString selectedDifficulty;
    QList<qint64> noOfQuestionsList;
    qint64 selectedNoOfQuestions = 0;
    NumberRangeModel numberRangeLimits;
    NumberRangeModel selectedNumberRange;
    QStringList selectedNoRange;
    bool includeRange = false;
    static GameSettingsModel fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

struct GameCategory {
    QString title;
    QString image;
    std::optional<double> progress;
    std::optional<qint64> progressPercentage;
    static GameCategory fromJson(const QJsonObject &json);
};

// The player's topics: three required lists and the miscellaneous ones
// (empty when absent or null). No envelope.
struct GameCategoryResponseModel {
    QList<GameCategory> basicTopics;
    QList<GameCategory> mixedTopics;
    QList<GameCategory> advancedTopics;
    QList<GameCategory> miscellaneousTopics;
    static GameCategoryResponseModel fromJson(const QJsonObject &json);
};
