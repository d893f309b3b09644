/*
 * Turns the service's JSON for a channel's shared items into records, and derives from each record
 * a file name, a type label and a link. Reading runs from the page's fromJson through
 * SharedMessage::fromJson for each item; nothing here catches a json::JsonTypeError, so one
 * wrongly typed item fails its whole page. The derived values are worked out from the stored
 * fields on each call, the type label from the decoded file name.
 */
#include "model/channel/shared_content.h"

#include "utils/json/json_reader.h"

#include <QRegularExpression>
#include <QUrl>

namespace {

// Reads a present date key for its type alone: a date that does not parse
// never fails the item.
void checkDate(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    if (!json::isAbsent(v) && !v.isString()) throw json::JsonTypeError(QStringLiteral("'%1' should be a text").arg(key));
}

} // namespace

SharedMessage SharedMessage::fromJson(const QJsonObject &json)
{
    SharedMessage m;
    // value_or evaluates its argument first, so "_id" is read even when "id" is there and wins.
    m.id = json::optText(json, QStringLiteral("id")).value_or(json::text(json, QStringLiteral("_id")));
    m.text = json::optText(json, QStringLiteral("text"));
    // Set before parsing, so a missing or unreadable time leaves the epoch. "createdAt" is tried
    // only without a "timestamp", not when that one fails to parse.
    m.timestamp = QDateTime::fromSecsSinceEpoch(0, Qt::UTC).toLocalTime();
    std::optional<QString> time = json::optText(json, QStringLiteral("timestamp"));
    if (!time) time = json::optText(json, QStringLiteral("createdAt"));
    if (time) {
        const QDateTime parsed = QDateTime::fromString(*time, Qt::ISODateWithMs);
        if (parsed.isValid()) m.timestamp = parsed.toLocalTime();
    }
    m.filePath = json::optText(json, QStringLiteral("filePath"));
    m.thumbnailUrl = json::optText(json, QStringLiteral("thumbnailUrl"));
    const QJsonValue preview = json::firstPresent(json, {QStringLiteral("linkPreview"), QStringLiteral("preview")});
    if (preview.isObject()) m.linkPreview = LinkPreview::fromJson(preview.toObject());
    const QJsonValue poll = json::firstPresent(json, {QStringLiteral("poll"), QStringLiteral("pollData")});
    if (poll.isObject()) m.poll = PollData::fromJson(poll.toObject());
    // The rest of the chat message format is checked for its types, then dropped.
    if (!json::optText(json, QStringLiteral("chatId"))) json::optText(json, QStringLiteral("channelId"));
    for (const char *key : {"senderId", "type"}) json::optText(json, QLatin1String(key));
    json::optInt(json, QStringLiteral("viewCount"));
    for (const char *key : {"isEdited", "isPinned", "isMe"}) json::optFlag(json, QLatin1String(key));
    checkDate(json, QStringLiteral("pinnedAt"));
    checkDate(json, QStringLiteral("scheduledAt"));
    return m;
}

QString SharedMessage::fileName() const
{
    if (!filePath || filePath->isEmpty()) return QStringLiteral("Untitled");
    // Cut before decoding, so an escaped slash or question mark does not split the name:
    // "a/b/My%20Notes.pdf?x=1" gives "My Notes.pdf".
    const QString beforeQuery = filePath->section(QLatin1Char('?'), 0, 0);
    const QString last = beforeQuery.section(QLatin1Char('/'), -1);
    // A path ending in "/" has no last piece and comes back without its query, undecoded.
    if (last.isEmpty()) return beforeQuery;
    // A malformed escape stays as it was written.
    return QUrl::fromPercentEncoding(last.toUtf8());
}

QString SharedMessage::fileExtension() const
{
    const QString name = fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0) return QStringLiteral("FILE");
    const QString extension = name.mid(dot + 1).toUpper();
    // "notes.tar.gz" gives "GZ"; a name ending in "." has nothing after it and falls back to
    // "FILE".
    return extension.isEmpty() ? QStringLiteral("FILE") : extension;
}

std::optional<QString> SharedMessage::linkUrl() const
{
    if (linkPreview && !linkPreview->url.isEmpty()) return linkPreview->url;
    if (!text || text->isEmpty()) return std::nullopt;
    // Static, so the pattern is built once. The match runs to the next white space, punctuation
    // included.
    static const QRegularExpression address(QStringLiteral("https?://\\S+"));
    const QRegularExpressionMatch match = address.match(*text);
    if (!match.hasMatch()) return std::nullopt;
    return match.captured(0);
}

SharedContentPage SharedContentPage::fromJson(const QJsonObject &json)
{
    SharedContentPage page;
    for (const QJsonObject &item : json::objectList(json, QStringLiteral("messages")))
        page.messages.append(SharedMessage::fromJson(item));
    page.count = json::integer(json, QStringLiteral("count"));
    page.nextCursor = json::optText(json, QStringLiteral("nextCursor"));
    if (page.nextCursor && page.nextCursor->isEmpty()) page.nextCursor.reset();
    page.hasMore = json::flag(json, QStringLiteral("hasMore"));
    return page;
}
