#pragma once

#include <QList>
#include <QString>

// Poll votes cast while the chat socket was away, kept in the preference
// store per user so that they reach the channel at the next connection, also
// after a restart. One vote a message: the first one counts, as on the poll.
namespace pending_votes {

struct Vote {
    QString messageId;
    int optionIndex = 0;
    bool operator==(const Vote &) const = default;
};

// The key prefix of the kept votes; sign-out keeps them (each key names its user).
QString keyPrefix();
void keep(const QString &userId, const Vote &vote);
QList<Vote> of(const QString &userId);
// The user's votes, forgotten by the store.
QList<Vote> take(const QString &userId);

} // namespace pending_votes
