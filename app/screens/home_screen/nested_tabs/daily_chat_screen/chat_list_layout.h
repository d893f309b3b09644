#pragma once

#include "model/channel/chat_models.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// Where each row of the channel's message list stands. The list is drawn
// bottom to top: index 0 is the newest end, the typing bubble takes it while
// the channel types, and the unread divider stands directly above the oldest
// message newer than the previous opening.
class ChatListLayout {
public:
    enum class Row { typing, divider, message, none };

    // `query` filters the messages (lower-cased and trimmed); while it is not
    // empty there is no typing bubble and no divider.
    ChatListLayout(const QList<Message> &messages, const QString &query, bool isTyping,
                   const std::optional<QDateTime> &previousOpenedAt);

    // The query as the filter uses it.
    static QString effectiveQuery(const QString &query);
    // A poll's question, else the text.
    static QString searchableText(const Message &message);

    const QList<Message> &displayed() const { return m_displayed; }
    int typingOffset() const { return m_typingOffset; }
    bool showsDivider() const { return m_dividerIndex >= 0; }
    int dividerIndex() const { return m_dividerIndex; }
    int itemCount() const;

    Row rowAt(int index) const;
    // The position in displayed() of the message at a list index, or -1.
    int messageIndexAt(int index) const;
    std::optional<int> listIndexForMessage(const QString &messageId) const;
    // "3 results", "1 result", "No results".
    QString resultLabel() const;

    // The leading offset of a jump: 22 % of the visible height, 0 to 140 px.
    static double jumpLeadingOffset(double visibleHeight);
    // "Today", "Yesterday", else "March 2, 2025".
    static QString dayLabel(const QDateTime &time, const QDateTime &now);
    // Whether a day separator stands above the message at this position.
    bool startsDay(int position) const;

private:
    QList<Message> m_displayed;
    int m_typingOffset = 0;
    int m_dividerIndex = -1;
};

// Where the context menu puts the pressed bubble's copy: below the reaction
// bar under the top safe inset, above the action card over the bottom inset.
struct ContextMenuPlacement {
    static constexpr double reactionBarAndGap = 52;
    // The preview's top y.
    static double previewTop(double pressedTop, double pressedHeight, double windowHeight, double safeTop,
                             double safeBottom, bool ownMessage);
    static double columnTop(double previewTop) { return previewTop - reactionBarAndGap; }
};

// What sharing a message hands on.
namespace message_share {
// A poll: "📊 " + question, then "A. …" lines; else the text, else the file.
QString shareText(const Message &message);
// <web address>/broadcast/<chat>/<message>, always with a scheme and one "/".
QString broadcastLink(const QString &webAddress, const QString &chatId, const QString &messageId);
// The text, an empty line and the link; the link alone without text.
QString sharedContent(const Message &message, const QString &webAddress, const QString &screenChannelId);
} // namespace message_share
