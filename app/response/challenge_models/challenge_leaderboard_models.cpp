/*
 * Reads the challenge points table, either as a list of players or as the student's own row. Both
 * envelopes pass their rows to LeaderboardUserModel::fromJson, so a row reads the same in either.
 * Points are read leniently and fall back to 0, while a bad rank throws and fails the whole
 * answer, not just its row.
 */
#include "response/challenge_models/challenge_leaderboard_models.h"

#include "response/challenge_models/challenge_json.h"

namespace {

// The text form read as a whole number; a fraction or any other text gives 0.
qint64 wholeNumberOf(const QJsonValue &value)
{
    if (json::isAbsent(value)) return 0;
    bool ok = false;
    // Number and text both go through the text form, so 120 and "120" give the same points. Text
    // too large for 64 bits gives 0 as well.
    const qint64 number = json::textForm(value).toLongLong(&ok);
    return ok ? number : 0;
}

} // namespace

LeaderboardUserModel LeaderboardUserModel::fromJson(const QJsonObject &json)
{
    using challenge_json::textFormOr;
    LeaderboardUserModel row;
    row.userId = textFormOr(json, QStringLiteral("user_id"));
    row.profilePicture = textFormOr(json, QStringLiteral("profilePicture"));
    row.totalPoints = wholeNumberOf(json.value(QStringLiteral("total_points")));
    row.userName = textFormOr(json, QStringLiteral("userName"), QStringLiteral("Player ") + row.userId.left(4));
    const QJsonValue rank = json.value(QStringLiteral("rank"));
    // An absent or null rank leaves 0; 3.5 or the text "3" throws.
    if (!json::isAbsent(rank)) {
        const std::optional<qint64> whole = rank.isDouble() ? json::exactInteger(rank.toDouble()) : std::nullopt;
        if (!whole) throw json::JsonTypeError(QStringLiteral("'rank' should be a whole number"));
        row.rank = *whole;
    }
    return row;
}

QString LeaderboardUserModel::toString() const
{
    // One arg() call with all the values keeps a "%1" inside a user name from being replaced.
    return QStringLiteral("LeaderboardUserModel{userId: %1, userName: %2, totalPoints: %3, rank: %4}")
        .arg(userId, userName, QString::number(totalPoints), QString::number(rank));
}

AllLeaderboardResponseModel AllLeaderboardResponseModel::fromJson(const QJsonObject &json)
{
    AllLeaderboardResponseModel model;
    model.state = json::optInt(json, QStringLiteral("state")).value_or(0);
    model.msg = json::text(json, QStringLiteral("msg"));
    for (const QJsonValue &row : challenge_json::objectList(json, QStringLiteral("data")))
        model.data << LeaderboardUserModel::fromJson(row.toObject());
    return model;
}

UserLeaderboardResponseModel UserLeaderboardResponseModel::fromJson(const QJsonObject &json)
{
    UserLeaderboardResponseModel model;
    model.state = json::optInt(json, QStringLiteral("state")).value_or(0);
    model.msg = json::text(json, QStringLiteral("msg"));
    if (const auto row = json::optObject(json, QStringLiteral("data"))) model.data = LeaderboardUserModel::fromJson(*row);
    return model;
}
