/*
 * Works out the rows of a chat list that is drawn from the bottom up, and the texts and positions
 * that go with it. The constructor filters the messages and fixes the typing and divider positions
 * once; the index methods then convert between list rows and positions in displayed(), which run
 * in opposite directions. Messages must come oldest first, since both the divider and the day
 * separators rely on it. The sharing helpers at the end are independent of the layout.
 */
#include "screens/home_screen/nested_tabs/daily_chat_screen/chat_list_layout.h"

#include "network/api_methods.h"

#include <QLocale>
#include <algorithm>

ChatListLayout::ChatListLayout(const QList<Message> &messages, const QString &query, bool isTyping,
                               const std::optional<QDateTime> &previousOpenedAt)
{
    const QString filter = effectiveQuery(query);
    if (filter.isEmpty()) {
        m_displayed = messages;
    } else {
        for (const Message &message : messages)
            if (searchableText(message).toLower().contains(filter)) m_displayed.append(message);
    }
    m_typingOffset = filter.isEmpty() && isTyping ? 1 : 0;
    if (filter.isEmpty() && previousOpenedAt) {
        const auto unread = std::count_if(m_displayed.cbegin(), m_displayed.cend(),
                                          [&](const Message &m) { return m.timestamp > *previousOpenedAt; });
        // The divider needs messages on both sides, so none unread or all unread gives no divider.
        // With 5 messages, 2 of them unread and no typing bubble, it gets index 2: rows 0 and 1
        // are the unread ones, rows 3 to 5 the older ones.
        if (unread > 0 && unread < m_displayed.size()) m_dividerIndex = int(unread) + m_typingOffset;
    }
}

QString ChatListLayout::effectiveQuery(const QString &query) { return query.trimmed().toLower(); }

QString ChatListLayout::searchableText(const Message &message)
{
    if (message.type == MessageType::poll && message.poll) return message.poll->question;
    return message.text;
}

int ChatListLayout::itemCount() const { return int(m_displayed.size()) + m_typingOffset + (showsDivider() ? 1 : 0); }

ChatListLayout::Row ChatListLayout::rowAt(int index) const
{
    if (index == 0 && m_typingOffset == 1) return Row::typing;
    if (showsDivider() && index == m_dividerIndex) return Row::divider;
    // Indexes outside the list also end up here and give none.
    return messageIndexAt(index) >= 0 ? Row::message : Row::none;
}

int ChatListLayout::messageIndexAt(int index) const
{
    if (index == 0 && m_typingOffset == 1) return -1;
    if (showsDivider() && index == m_dividerIndex) return -1;
    // Counts back from the newest message. In the 5-message example with the divider at 2, row 1
    // gives 5 - 1 - 1 = 3, and row 3 gives 1, which the next step raises to 2 because the divider
    // took up a row.
    int m = int(m_displayed.size()) + m_typingOffset - index - 1;
    if (showsDivider() && index > m_dividerIndex) m += 1;
    return m >= 0 && m < m_displayed.size() ? m : -1;
}

// The inverse of messageIndexAt. A message removed by the filter has no row and gives nullopt.
std::optional<int> ChatListLayout::listIndexForMessage(const QString &messageId) const
{
    const auto found = std::find_if(m_displayed.cbegin(), m_displayed.cend(), [&](const Message &m) { return m.id == messageId; });
    if (found == m_displayed.cend()) return std::nullopt;
    int index = int(m_displayed.size()) + m_typingOffset - int(found - m_displayed.cbegin()) - 1;
    // The test is >= and not >, because index is still counted without the divider: position 2 of
    // 5 first gives 2, the divider's own row, and must move to 3.
    if (showsDivider() && index >= m_dividerIndex) index += 1;
    return index;
}

QString ChatListLayout::resultLabel() const
{
    const auto n = m_displayed.size();
    if (n == 0) return QStringLiteral("No results");
    return QStringLiteral("%1 result%2").arg(n).arg(n == 1 ? QString() : QStringLiteral("s"));
}

// A height of 500 gives 110; from about 637 upwards the cap of 140 holds.
double ChatListLayout::jumpLeadingOffset(double visibleHeight) { return std::clamp(visibleHeight * 0.22, 0.0, 140.0); }

// Calendar days in local time decide, not elapsed hours: a message of 23:50 read at 00:10 is
// already "Yesterday". Month names stay English whatever the device's language.
QString ChatListLayout::dayLabel(const QDateTime &time, const QDateTime &now)
{
    const QDate day = time.toLocalTime().date();
    const QDate today = now.toLocalTime().date();
    if (day == today) return QStringLiteral("Today");
    if (day == now.toLocalTime().addSecs(-86400).date()) return QStringLiteral("Yesterday");
    return QLocale(QLocale::English, QLocale::India).toString(day, QStringLiteral("MMMM d, yyyy"));
}

// The oldest message displayed always starts a day and a negative position never does. The caller
// must keep the position below the size of displayed().
bool ChatListLayout::startsDay(int position) const
{
    if (position <= 0) return position == 0;
    return m_displayed[position - 1].timestamp.toLocalTime().date() != m_displayed[position].timestamp.toLocalTime().date();
}

double ContextMenuPlacement::previewTop(double pressedTop, double pressedHeight, double windowHeight, double safeTop,
                                        double safeBottom, bool ownMessage)
{
    const double top = safeTop + reactionBarAndGap + 8;
    const double bottom = windowHeight - safeBottom - pressedHeight - (ownMessage ? 165 : 120) - 16;
    // A tall bubble can leave no room: with a window of 800, insets of 40 and 30, and an own
    // message 600 high, top is 100 and bottom -11. std::clamp is undefined for such bounds, so the
    // top edge wins. At a height of 100 bottom is 489, and a bubble pressed at 600 moves up to it.
    if (top > bottom) return top;
    return std::clamp(pressedTop, top, bottom);
}

namespace message_share {

QString shareText(const Message &message)
{
    if (message.type == MessageType::poll && message.poll) {
        QString text = QStringLiteral("📊 ") + message.poll->question + QLatin1Char('\n');
        for (int i = 0; i < message.poll->options.size(); ++i)
            text += QChar(char16_t(u'A' + i)) + QStringLiteral(". ") + message.poll->options[i].text + QLatin1Char('\n');
        // Removes the line break after the last option.
        return text.trimmed();
    }
    // A poll message without poll data is treated like an ordinary one from here on.
    if (!message.text.isEmpty()) return message.text;
    return message.filePath.value_or(QString());
}

QString broadcastLink(const QString &webAddress, const QString &chatId, const QString &messageId)
{
    QString base = webAddress.trimmed();
    // The path added below starts with its own slash.
    if (base.endsWith(QLatin1Char('/'))) base.chop(1);
    if (!base.startsWith(QLatin1String("http://")) && !base.startsWith(QLatin1String("https://")))
        base.prepend(QStringLiteral("https://"));
    // Ids from the service stay one segment each in a link others will open.
    return base + QStringLiteral("/broadcast/") + ApiMethods::segment(chatId) + QLatin1Char('/') + ApiMethods::segment(messageId);
}

QString sharedContent(const Message &message, const QString &webAddress, const QString &screenChannelId)
{
    const QString text = shareText(message);
    // A message without a chat id is taken to belong to the channel on screen.
    const QString link = broadcastLink(webAddress, message.chatId.isEmpty() ? screenChannelId : message.chatId, message.id);
    return text.isEmpty() ? link : text + QStringLiteral("\n\n") + link;
}

} // namespace message_share
