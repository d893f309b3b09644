/*
 * Reads the math games' settings, limits, saved stats and topic lists from JSON, and writes back
 * those records that have a toJson. The helpers at the top turn a missing required key into
 * json::JsonTypeError, and the record readers are built on them. Difficulty levels exist in two
 * spellings, labels for display and keys for JSON, held in two lists that are matched by index.
 * LimitsByDifficulty stores its ranges in that same order, so a label leads straight to its range.
 */
#include "model/math_workout/response/math_settings_records.h"

#include "response/course_content/course_reading.h"
#include "utils/json/json_reader.h"

#include <QJsonArray>

namespace {

using course_json::fail;
using course_json::requiredText;

qint64 settingsInt(const QJsonObject &o, const QString &key)
{
    const std::optional<qint64> value = json::optInt(o, key);
    if (!value) throw json::JsonTypeError(QStringLiteral("'%1' is required").arg(key));
    return *value;
}

QJsonArray settingsArray(const QJsonObject &o, const QString &key)
{
    const std::optional<QJsonArray> value = course_json::optArray(o, key);
    if (!value) throw json::JsonTypeError(QStringLiteral("'%1' is required").arg(key));
    return *value;
}

// Tells an absent list (no value) from an empty one (an empty QStringList); texts() below turns
// the absent case into an error.
std::optional<QStringList> optTexts(const QJsonObject &o, const QString &key)
{
    const std::optional<QJsonArray> array = course_json::optArray(o, key);
    if (!array) return std::nullopt;
    QStringList texts;
    for (const QJsonValue &v : *array) {
        if (!v.isString()) fail(key + QStringLiteral("[]"), QStringLiteral("a text"), v);
        texts << v.toString();
    }
    return texts;
}

QStringList texts(const QJsonObject &o, const QString &key)
{
    const std::optional<QStringList> value = optTexts(o, key);
    if (!value) throw json::JsonTypeError(QStringLiteral("'%1' is required").arg(key));
    return *value;
}

// The key serves only the error message; the caller has already fetched the array.
QList<GameCategory> topics(const QJsonArray &array, const QString &key)
{
    QList<GameCategory> items;
    for (const QJsonValue &v : array) {
        if (!v.isObject()) fail(key + QStringLiteral("[]"), QStringLiteral("an object"), v);
        items << GameCategory::fromJson(v.toObject());
    }
    return items;
}

// Must keep the length and order of math_levels::labels(): position 2 is "easy_mod" here and
// "Easy-Mod" there. A level added to one list only would shift or break the lookups.
const QStringList kLevelKeys{"very_easy", "easy", "easy_mod", "mod", "mod_difficult", "difficult", "extremely_difficult"};

} // namespace

namespace math_levels {
const QStringList &labels()
{
    static const QStringList all{"Very Easy", "Easy", "Easy-Mod", "Mod", "Mod-Difficult", "Difficult", "Extremely Difficult"};
    return all;
}
// The label must match exactly, including case, so "Easy-Mod" gives "easy_mod" while "easy-mod"
// gives no value.
std::optional<QString> keyOf(const QString &label)
{
    const qsizetype at = labels().indexOf(label);
    return at < 0 ? std::nullopt : std::optional<QString>(kLevelKeys.at(at));
}
} // namespace math_levels

LimitRange LimitRange::fromJson(const QJsonObject &json)
{
    return {settingsInt(json, QStringLiteral("min")), settingsInt(json, QStringLiteral("max"))};
}

LimitsByDifficulty LimitsByDifficulty::fromJson(const QJsonObject &json)
{
    LimitsByDifficulty limits;
    // Reads in key order and not in the order of the JSON object, which is what lets of() use a
    // label's index. Every level must be present, or the read fails.
    for (const QString &key : kLevelKeys) limits.ranges << LimitRange::fromJson(course_json::requiredObject(json, key));
    return limits;
}

std::optional<LimitRange> LimitsByDifficulty::of(const QString &label) const
{
    const qsizetype at = math_levels::labels().indexOf(label);
    // The size check covers an object that was not filled by fromJson and so holds fewer ranges
    // than there are labels.
    if (at < 0 || at >= ranges.size()) return std::nullopt;
    return ranges.at(at);
}

// Checks the whole envelope but keeps only the limits.
DifficultyRangeResponse DifficultyRangeResponse::fromJson(const QJsonObject &json)
{
    const QJsonValue state = json.value(QStringLiteral("state"));
    if (!state.isDouble()) fail(QStringLiteral("state"), QStringLiteral("a number"), state);
    // Called for its check alone; the text is dropped. The list of operations below is treated the
    // same way.
    requiredText(json, QStringLiteral("message"));
    const QJsonObject data = course_json::requiredObject(json, QStringLiteral("data"));
    texts(data, QStringLiteral("applicable_operations"));
    return {LimitsByDifficulty::fromJson(course_json::requiredObject(data, QStringLiteral("limits_by_difficulty")))};
}

// The question count and both range ends stay texts here, unlike GameSettingsModel, which reads
// its numbers as integers.
GameStatsModel GameStatsModel::fromJson(const QJsonObject &json)
{
    GameStatsModel s;
    s.noOfQuestions = requiredText(json, QStringLiteral("no_of_questions"));
    s.from = requiredText(json, QStringLiteral("from"));
    s.to = requiredText(json, QStringLiteral("to"));
    s.includeRange = course_json::requiredFlag(json, QStringLiteral("includerange"));
    s.difficulty = requiredText(json, QStringLiteral("difficulty"));
    s.scores = optTexts(json, QStringLiteral("scores"));
    s.top5HighScores = optTexts(json, QStringLiteral("top_5_high_scores"));
    // Kept as a raw array: the elements are neither checked nor converted, and toJson() writes
    // them back as they came.
    s.last5Results = course_json::optArray(json, QStringLiteral("last_5_results"));
    return s;
}

QJsonObject GameStatsModel::toJson() const
{
    // An absent list is written as null, so its key is always there, and an empty list stays an
    // empty array.
    const auto list = [](const std::optional<QStringList> &l) { return l ? QJsonValue(QJsonArray::fromStringList(*l)) : QJsonValue(); };
    return {{"no_of_questions", noOfQuestions}, {"from", from}, {"to", to}, {"includerange", includeRange},
            {"difficulty", difficulty}, {"scores", list(scores)}, {"top_5_high_scores", list(top5HighScores)},
            {"last_5_results", last5Results ? QJsonValue(*last5Results) : QJsonValue()}};
}

UpdateGameSettingsModel UpdateGameSettingsModel::fromJson(const QJsonObject &json)
{
    return {settingsInt(json, QStringLiteral("state")), requiredText(json, QStringLiteral("message"))};
}

QJsonObject UpdateGameSettingsModel::toJson() const { return {{"state", state}, {"message", message}}; }

NumberRangeModel NumberRangeModel::fromJson(const QJsonObject &json)
{
    return {settingsInt(json, QStringLiteral("min")), settingsInt(json, QStringLiteral("max"))};
}

QJsonObject NumberRangeModel::toJson() const { return {{"min", min}, {"max", max}}; }

// The selected values are not compared with the lists and limits read beside them, so a caller may
// get a selected_difficulty that is not among the difficulties.
GameSettingsModel GameSettingsModel::fromJson(const QJsonObject &json)
{
    GameSettingsModel s;
    s.difficulties = texts(json, QStringLiteral("difficulties"));
    s.selectedDifficulty = requiredText(json, QStringLiteral("selected_difficulty"));
    for (const QJsonValue &v : settingsArray(json, QStringLiteral("no_of_questions_list"))) {
        // A number that truncatedInteger cannot turn into an integer is rejected just like a value
        // that is no number.
        const std::optional<qint64> count = v.isDouble() ? json::truncatedInteger(v.toDouble()) : std::nullopt;
        if (!count) fail(QStringLiteral("no_of_questions_list[]"), QStringLiteral("a number"), v);
        s.noOfQuestionsList << *count;
    }
    s.selectedNoOfQuestions = settingsInt(json, QStringLiteral("selected_no_of_questions"));
    s.numberRangeLimits = NumberRangeModel::fromJson(course_json::requiredObject(json, QStringLiteral("number_range_limits")));
    s.selectedNumberRange = NumberRangeModel::fromJson(course_json::requiredObject(json, QStringLiteral("selected_number_range")));
    // Read separately from selected_number_range: this one is a list of texts, the other an object
    // with min and max. Both are required.
    s.selectedNoRange = texts(json, QStringLiteral("selected_no_range"));
    s.includeRange = course_json::requiredFlag(json, QStringLiteral("includerange"));
    return s;
}

QJsonObject GameSettingsModel::toJson() const
{
    QJsonArray counts;
    for (const qint64 c : noOfQuestionsList) counts << c;
    return {{"difficulties", QJsonArray::fromStringList(difficulties)}, {"selected_difficulty", selectedDifficulty},
            {"no_of_questions_list", counts}, {"selected_no_of_questions", selectedNoOfQuestions},
            {"number_range_limits", numberRangeLimits.toJson()}, {"selected_number_range", selectedNumberRange.toJson()},
            {"selected_no_range", QJsonArray::fromStringList(selectedNoRange)}, {"includerange", includeRange}};
}

GameCategory GameCategory::fromJson(const QJsonObject &json)
{
    GameCategory c;
    c.title = requiredText(json, QStringLiteral("title"));
    course_json::optText(json, QStringLiteral("subtitle")); // must be text when present; not kept
    c.image = requiredText(json, QStringLiteral("image"));
    // Both progress values are optional and independent, and neither is worked out from the other.
    c.progress = json::optReal(json, QStringLiteral("progress"));
    c.progressPercentage = json::optInt(json, QStringLiteral("progress_percentage"));
    return c;
}

GameCategoryResponseModel GameCategoryResponseModel::fromJson(const QJsonObject &json)
{
    GameCategoryResponseModel m;
    m.basicTopics = topics(settingsArray(json, QStringLiteral("basicTopics")), QStringLiteral("basicTopics"));
    m.mixedTopics = topics(settingsArray(json, QStringLiteral("mixedTopics")), QStringLiteral("mixedTopics"));
    m.advancedTopics = topics(settingsArray(json, QStringLiteral("advancedTopics")), QStringLiteral("advancedTopics"));
    // The only optional group: without the key the list is empty, while each of the other three
    // must be present, if only as an empty array.
    m.miscellaneousTopics = topics(course_json::optArray(json, QStringLiteral("miscellaneousTopics")).value_or(QJsonArray()),
                                   QStringLiteral("miscellaneousTopics"));
    return m;
}
