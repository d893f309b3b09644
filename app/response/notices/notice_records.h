#pragma once

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

// A poll option of a notice: `isCorrect` must be a flag (a missing or other
// value fails the read), `option` is optional text, `votes` any number cut
// to an integer within 0..Notice::maxLikes, `id` any JSON value as text.
struct NoticePollOption {
    std::optional<QString> option;
    bool isCorrect = false;
    qint64 votes = 0;
    QString id;

    static NoticePollOption fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
    bool operator==(const NoticePollOption &) const = default;
};

// A post of the notice board. Read strictly: a value of another JSON kind
// (a decimal `likes`, a number as a tag) fails the notice and the list.
struct Notice {
    static constexpr qint64 maxLikes = 2147483648LL;

    QString id;
    QString type = QStringLiteral("text");
    bool pinned = false;
    QString author;
    QString role;
    std::optional<QString> avatar;
    // Already the display text ("05 Mar · 07:07 PM").
    QString createdAt;
    QStringList tags;
    QString title;
    std::optional<QString> body;
    std::optional<QString> image;
    std::optional<QString> question;
    std::optional<QList<NoticePollOption>> options;
    std::optional<QString> correct;
    std::optional<QMap<QString, qint64>> optionVotes;
    std::optional<QString> closes;
    qint64 likes = 0;
    qint64 commentCount = 0;
    bool hasLiked = false;

    static Notice fromJson(const QJsonObject &json);
    Notice copyWith(std::optional<bool> hasLiked, std::optional<qint64> likes) const;
    bool isPoll() const { return type == QLatin1String("poll") && options && !options->isEmpty(); }
    // "05 Mar · 07:07 PM" in local time; text that is no date stays as it is.
    static QString _formatTime(const std::optional<QString> &text);
    bool operator==(const Notice &) const = default;
};

struct LikeToggleResponse {
    bool success = false;
    bool likedByMe = false;
    qint64 likesDelta = 0;
};

struct PollVoteResponse {
    bool success = false;
    QString selectedOptionId;
    QMap<QString, qint64> updatedVotes;
};

namespace notice_text {
// Option id to count: numbers cut toward zero, texts parsed (0 when they do
// not parse, null too), each held to 0..Notice::maxLikes; empty for anything
// but an object.
QMap<QString, qint64> votesOf(const QJsonValue &value);
// What sharing puts with a notice, before the app's link.
QString textShareText(const Notice &notice);
QString pollShareText(const Notice &notice);
// "photo.PNG?size=2" gives "PNG"; no dot gives "jpg".
QString extensionFromUrl(const QString &url);
// The share of `count` in `total`, in whole percent rounded half away from zero.
int percent(qint64 count, qint64 total);
} // namespace notice_text
