/*
 * Reads notice-board posts and their polls, and derives the texts and numbers shown for them.
 * Notice::fromJson builds a post, reads its options through NoticePollOption::fromJson and gathers
 * their votes into a map keyed by option id. votesOf builds a map of the same form from a bare
 * JSON object, and both routes bound their counts with voteCount. The remaining notice_text
 * functions work on finished values and keep no state.
 */
#include "response/notices/notice_records.h"

#include "response/course_content/course_reading.h"
#include "utils/format/date_time_extensions.h"
#include "utils/format/formatting.h"
#include "utils/json/json_reader.h"

#include <QDateTime>
#include <QJsonArray>
#include <QUrl>
#include <algorithm>
#include <cmath>

namespace notice_json {

// Folds empty text into nullopt, so for these fields having a value also means having something to
// show.
std::optional<QString> nonEmpty(const QJsonObject &o, const QString &key)
{
    const std::optional<QString> text = json::optText(o, key);
    return text && !text->isEmpty() ? text : std::nullopt;
}

// Precedence is the key's own value, then the fallback, then 0. A value of 0 that was really sent
// still beats the fallback.
qint64 wholeOr(const QJsonObject &o, const QString &key, std::optional<qint64> fallback = std::nullopt)
{
    if (const std::optional<qint64> value = json::optWholeInt(o, key)) return *value;
    return fallback.value_or(0);
}

// A count of votes is never below zero nor past any real poll, so no share
// passes 100% and a poll's total cannot overflow.
qint64 voteCount(std::optional<qint64> read, double number)
{
    // With no integer to clamp, the sign of the raw number decides: 1e30 gives maxLikes, while
    // -1e30 and NaN give 0 because neither compares greater than zero.
    if (!read) return number > 0 ? Notice::maxLikes : 0;
    return std::clamp<qint64>(*read, 0, Notice::maxLikes);
}

} // namespace notice_json

NoticePollOption NoticePollOption::fromJson(const QJsonObject &json)
{
    const QJsonValue correct = json.value(QStringLiteral("isCorrect"));
    if (!correct.isBool()) throw json::JsonTypeError(QStringLiteral("'isCorrect' should be a flag"));
    const QJsonValue votes = json.value(QStringLiteral("votes"));
    // A missing or non-numeric vote count becomes 0, whereas a bad flag above fails the read. A
    // count of 3.9 is cut to 3.
    return {.option = json::optText(json, QStringLiteral("option")),
            .isCorrect = correct.toBool(),
            .votes = votes.isDouble() ? notice_json::voteCount(json::truncatedInteger(votes.toDouble()), votes.toDouble()) : 0,
            .id = json::textForm(json.value(QStringLiteral("id")))};
}

QJsonObject NoticePollOption::toJson() const
{
    return QJsonObject{{"option", option ? QJsonValue(*option) : QJsonValue()}, {"isCorrect", isCorrect}, {"votes", votes}, {"id", id}};
}

// Absent text gives an empty string. The format with milliseconds is tried first and the plain ISO
// form only if that fails.
QString Notice::_formatTime(const std::optional<QString> &text)
{
    if (!text) return {};
    QDateTime parsed = QDateTime::fromString(*text, Qt::ISODateWithMs);
    if (!parsed.isValid()) parsed = QDateTime::fromString(*text, Qt::ISODate);
    if (!parsed.isValid()) return *text;
    return DateTimeExtensions::formatInLocal(parsed, QStringLiteral("dd MMM · hh:mm a"));
}

Notice Notice::fromJson(const QJsonObject &json)
{
    using notice_json::nonEmpty;
    Notice notice;
    notice.id = json::text(json, QStringLiteral("_id"));
    notice.type = json::text(json, QStringLiteral("type"), QStringLiteral("text"));
    notice.pinned = json::flag(json, QStringLiteral("pinned"));
    notice.author = json::text(json, QStringLiteral("author"));
    notice.role = json::text(json, QStringLiteral("role"));
    notice.avatar = json::optText(json, QStringLiteral("avatar"));
    notice.createdAt = _formatTime(json::optText(json, QStringLiteral("createdAt")));
    const QJsonValue tags = json.value(QStringLiteral("tags"));
    // A missing or null list leaves the tags empty; another kind, or one element that is not text,
    // throws and takes the whole notice with it.
    if (tags.isArray()) {
        for (const QJsonValue &tag : tags.toArray()) {
            if (!tag.isString()) throw json::JsonTypeError(QStringLiteral("'tags' should hold texts"));
            notice.tags << tag.toString();
        }
    } else if (!json::isAbsent(tags)) {
        throw json::JsonTypeError(QStringLiteral("'tags' should be a list"));
    }
    notice.title = json::text(json, QStringLiteral("title"));
    notice.body = json::optText(json, QStringLiteral("body"));
    notice.image = nonEmpty(json, QStringLiteral("image"));
    notice.question = nonEmpty(json, QStringLiteral("question"));
    notice.options = course_json::optList<NoticePollOption>(json, QStringLiteral("options"), NoticePollOption::fromJson);
    if (notice.options) {
        // Options sharing an id collapse into one entry, and the last one's votes win. An empty
        // option list leaves optionVotes unset rather than set to an empty map.
        QMap<QString, qint64> votes;
        for (const NoticePollOption &option : *notice.options) votes.insert(option.id, option.votes);
        if (!votes.isEmpty()) notice.optionVotes = votes;
    }
    notice.correct = nonEmpty(json, QStringLiteral("correct"));
    notice.closes = nonEmpty(json, QStringLiteral("closes"));
    // A negative count becomes 0 and a larger one stops at maxLikes, the same bounds copyWith
    // applies.
    notice.likes = std::clamp<qint64>(notice_json::wholeOr(json, QStringLiteral("likes")), 0, maxLikes);
    // `comments` is the fallback for `commentCount`. As a function argument it is read every time,
    // even when `commentCount` is there, so its kind matters in both cases.
    notice.commentCount = notice_json::wholeOr(json, QStringLiteral("commentCount"),
                                               json::optWholeInt(json, QStringLiteral("comments")));
    // value_or tests presence, not truth: `hasLiked` sent as false stays false even if `likedByMe`
    // is true.
    notice.hasLiked = json::optFlag(json, QStringLiteral("hasLiked"))
                          .value_or(json::flag(json, QStringLiteral("likedByMe")));
    return notice;
}

// An empty argument keeps the current value, so passing false or 0 is a real change. The original
// notice is untouched.
Notice Notice::copyWith(std::optional<bool> liked, std::optional<qint64> count) const
{
    Notice copy = *this;
    if (liked) copy.hasLiked = *liked;
    if (count) copy.likes = std::clamp<qint64>(*count, 0, maxLikes);
    return copy;
}

namespace notice_text {

QMap<QString, qint64> votesOf(const QJsonValue &value)
{
    QMap<QString, qint64> votes;
    if (!value.isObject()) return votes;
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        // Null matches neither branch below and stays at 0, but its key is still inserted, so the
        // option does not disappear from the result.
        qint64 count = 0;
        if (it.value().isDouble()) {
            count = notice_json::voteCount(json::truncatedInteger(it.value().toDouble()), it.value().toDouble());
        } else if (!it.value().isNull()) {
            const QString text = json::textForm(it.value()).trimmed();
            bool ok = false;
            const qint64 parsed = text.toLongLong(&ok);
            // A text past 64 bits still names a huge count, not none.
            count = notice_json::voteCount(ok ? std::optional<qint64>(parsed) : std::nullopt, ok ? 0 : text.toDouble());
        }
        votes.insert(it.key(), count);
    }
    return votes;
}

QString textShareText(const Notice &notice)
{
    QString text = notice.title;
    const QString body = FormattingUtils::parseHtmlString(notice.body).trimmed();
    if (!notice.body.value_or(QString()).isEmpty()) text += QStringLiteral("\n\n") + body;
    return text;
}

// Builds the title, an optional question after a blank line, then one lettered line per option.
// Title "Quiz", question "Ready?" and options Yes and No give "Quiz", a blank line, "Ready?", "A)
// Yes" and "B) No". The final trim removes the newline left by the last option.
QString pollShareText(const Notice &notice)
{
    QString text = notice.title;
    if (notice.question && !notice.question->isEmpty()) text += QStringLiteral("\n\n") + *notice.question;
    text += QLatin1Char('\n');
    const QList<NoticePollOption> options = notice.options.value_or(QList<NoticePollOption>());
    for (qsizetype i = 0; i < options.size(); ++i)
        text += QChar(char16_t(u'A' + i)) + QStringLiteral(") ") + options.at(i).option.value_or(QString()) + QLatin1Char('\n');
    return text.trimmed();
}

QString extensionFromUrl(const QString &url)
{
    const QUrl parsed(url);
    QString last = url;
    // Taking the path drops the query and fragment, so a dot inside them cannot be mistaken for
    // the extension's. If the address does not parse or has no path segments, the search runs over
    // the whole text.
    if (parsed.isValid()) {
        const QStringList segments = parsed.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
        if (!segments.isEmpty()) last = segments.last();
    }
    const qsizetype dot = last.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || dot == last.size() - 1) return QStringLiteral("jpg");
    QString extension;
    for (const QChar c : last.mid(dot + 1)) {
        // Stops at the first character that does not fit: "photo.jpg_large" gives "jpg". If the
        // very first one does not fit, as in "photo.-x", nothing is collected and the default is
        // returned.
        if (!(c.isDigit() || (c.unicode() < 128 && c.isLetter()))) break;
        extension += c;
    }
    return extension.isEmpty() ? QStringLiteral("jpg") : extension;
}

// The guard avoids dividing by zero for a poll without votes. Each share is rounded on its own, so
// shares need not add up to 100: three options with one vote each show 33, 33 and 33. One vote of
// eight is 12.5 and shows 13.
int percent(qint64 count, qint64 total)
{
    if (total < 1) return 0;
    return int(std::round(double(count) / double(total) * 100.0));
}

} // namespace notice_text
