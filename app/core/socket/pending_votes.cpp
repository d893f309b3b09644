/*
 * Stores a user's votes as one JSON array under one preference key. Each change reads the whole
 * list through of() and writes it back whole through write(), so the store is the only state.
 */
#include "core/socket/pending_votes.h"

#include "persistence/shared_preference_manager.h"
#include "utils/logging/logging_manager.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace pending_votes {

namespace {

QString keyOf(const QString &userId) { return keyPrefix() + userId; }

void write(const QString &userId, const QList<Vote> &votes)
{
    QJsonArray list;
    for (const Vote &vote : votes)
        list.append(QJsonObject{{QStringLiteral("messageId"), vote.messageId}, {QStringLiteral("optionIndex"), vote.optionIndex}});
    const SharedPreferenceManager preferences;
    // An empty list is passed as no value rather than as "[]". A failed write is only logged; the
    // caller does not learn of it.
    if (!preferences.setString(keyOf(userId), votes.isEmpty() ? std::nullopt
                                                               : std::optional(QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact)))))
        LoggingManager::logWarning(LogArea::socket, QStringLiteral("SocketService: the votes kept for later did not reach the disk"));
}

} // namespace

QString keyPrefix() { return QStringLiteral("pendingChannelVotes."); }

QList<Vote> of(const QString &userId)
{
    QList<Vote> votes;
    QString text;
    try {
        text = SharedPreferenceManager().getString(keyOf(userId));
    } catch (const std::exception &) {
        return votes;
    }
    // Text that does not parse gives an empty array and so no votes. Entries without a message id
    // are skipped, and a missing option index reads as 0.
    for (const QJsonValue &value : QJsonDocument::fromJson(text.toUtf8()).array()) {
        const QJsonObject o = value.toObject();
        const QString id = o.value(QStringLiteral("messageId")).toString();
        if (!id.isEmpty()) votes.append({id, o.value(QStringLiteral("optionIndex")).toInt()});
    }
    return votes;
}

void keep(const QString &userId, const Vote &vote)
{
    QList<Vote> votes = of(userId);
    // With option 2 kept for a message, a later vote for option 0 on it is dropped.
    for (const Vote &kept : std::as_const(votes))
        if (kept.messageId == vote.messageId) return;
    votes.append(vote);
    write(userId, votes);
}

// The votes leave the store before the caller has sent them, so a vote that cannot go out must be
// kept again.
QList<Vote> take(const QString &userId)
{
    const QList<Vote> votes = of(userId);
    if (!votes.isEmpty()) write(userId, {});
    return votes;
}

} // namespace pending_votes
