/*
 * Presents a chat's messages to a QML list and updates it row by row. Each setter stores its input
 * and calls relayout, which builds a new ChatListLayout, compares it with the current one and
 * announces the difference. Reads go through m_layout, which maps a row to a message, and
 * toVariant, which turns the message into a map for the delegates. While rows are being replaced,
 * m_pendingRows and m_pendingAt hide the part the view has not been told about, so rowCount and
 * data must both respect them.
 */
#include "screens/home_screen/nested_tabs/daily_chat_screen/chat_message_list_model.h"

#include "model/channel/message_format.h"
#include "utils/private_files/private_files.h"
#include "utils/sound/audio_source.h"

#include <QLocale>
#include <QUrl>
#include <QVariantList>
#include <cmath>

namespace {

// The message may be null for the rows answered in the switch; a message row must bring one. A
// poll without poll data is shown as a plain message.
QString kindOf(ChatListLayout::Row row, const Message *message)
{
    switch (row) {
    case ChatListLayout::Row::typing: return QStringLiteral("typing");
    case ChatListLayout::Row::divider: return QStringLiteral("divider");
    case ChatListLayout::Row::none: return QStringLiteral("none");
    case ChatListLayout::Row::message: break;
    }
    if (message->type == MessageType::service) return QStringLiteral("service");
    if (message->type == MessageType::poll && message->poll) return QStringLiteral("poll");
    return QStringLiteral("message");
}

QVariantMap pollOf(const PollData &poll)
{
    QVariantList options;
    for (int i = 0; i < poll.options.size(); ++i) {
        const PollOption &o = poll.options[i];
        // A fraction for the bar; the label rounds it by itself, so labels need not add up to 100.
        // Three shares of one third read 33% each.
        const double share = poll.percentageForOption(i);
        options.append(QVariantMap{{"text", o.text}, {"votes", o.countedVotes()}, {"isMe", o.isMe}, {"fraction", share},
                                   {"percentLabel", QString::number(std::lround(share * 100)) + QLatin1Char('%')},
                                   {"isCorrect", poll.correctOptionIndex == i}});
    }
    const qint64 total = poll.totalVotes();
    return {{"question", poll.question},
            {"isAnonymous", poll.isAnonymous},
            {"kindLabel", poll.isAnonymous ? QStringLiteral("Anonymous Poll") : QStringLiteral("Public Poll")},
            {"isQuiz", poll.correctOptionIndex.has_value()},
            {"hasVoted", poll.hasVoted()},
            {"totalLabel", QLocale(QLocale::English).toString(total) + (total == 1 ? QStringLiteral(" vote") : QStringLiteral(" votes"))},
            {"options", options}};
}

} // namespace

// The clock is called whenever a day label is read, so "Today" follows the current date and not
// the time the model was built.
ChatMessageListModel::ChatMessageListModel(QObject *parent)
    : QAbstractListModel(parent)
    , m_now([] { return QDateTime::currentDateTime(); })
{
}

QVariantMap ChatMessageListModel::toVariant(const Message &m)
{
    QVariantList runs;
    for (const message_format::TextRun &run : message_format::linkify(m.text))
        runs.append(QVariantMap{{"text", run.text}, {"target", run.target}, {"opensInReader", message_format::opensInReader(run.target)}});
    QVariantList reactions;
    // A reaction nobody holds (a count of zero or below) has no chip.
    for (const Reaction &r : m.reactions)
        if (r.count > 0) reactions.append(QVariantMap{{"emoji", r.emoji}, {"count", r.count}, {"isMe", r.isMe}});
    const QString path = m.filePath.value_or(QString());
    const bool remote = audio_source::isRemote(path);
    // A local picture is read only from the program's own folders.
    QString imageSource;
    // A remote path is used as a trimmed URL. A path that ownFilePath does not accept leaves
    // imageSource empty, though filePath still carries it.
    if (remote) imageSource = QUrl(path.trimmed()).toString();
    else if (const auto own = private_files::ownFilePath(path)) imageSource = QUrl::fromLocalFile(*own).toString();
    const message_format::FileLabels file = message_format::fileLabels(m);
    QVariantMap map{
        {"id", m.id},
        {"chatId", m.chatId},
        {"type", messageTypeName(m.type)},
        {"text", m.text},
        {"runs", runs},
        {"isMe", m.isMe},
        {"time", m.timestamp.toLocalTime().toString(QStringLiteral("HH:mm"))},
        {"status", messageStatusName(m.status)},
        {"isPinned", m.isPinned},
        {"isEdited", m.isEdited},
        {"viewCount", m.viewCount},
        {"viewLabel", message_format::bubbleViewCount(m.viewCount)},
        {"pollViewLabel", message_format::pollViewCount(m.viewCount)},
        {"reactions", reactions},
        {"filePath", path},
        {"imageSource", imageSource},
        {"imageIsRemote", remote},
        {"fileName", file.displayName},
        {"fileType", file.typeLabel},
        {"fileBadge", file.badge},
        {"fileIsPdf", file.isPdf},
        {"fileCaption", file.caption},
        {"caption", m.text.trimmed()},
        {"voiceTitle", message_format::voiceTitle(m)},
        // A thumbnail is a web picture; anything else names no picture.
        {"thumbnailUrl", audio_source::isRemote(m.thumbnailUrl.value_or(QString())) ? m.thumbnailUrl->trimmed() : QString()},
        {"pinnedPreview", message_format::pinnedBarPreview(m)},
    };
    // The linkPreview and poll keys exist only when the message has such data, so a delegate has
    // to test for them.
    if (m.linkPreview) {
        const LinkPreview &p = *m.linkPreview;
        map.insert("linkPreview", QVariantMap{{"url", p.url}, {"title", p.title.value_or(QString())},
                                              {"description", p.description.value_or(QString())},
                                              {"imageUrl", p.imageUrl.value_or(QString())},
                                              {"siteName", p.siteName.value_or(QString())}});
    }
    if (m.poll) map.insert("poll", pollOf(*m.poll));
    if (m.type == MessageType::service) {
        const QString notice = m.service ? m.service->composeText().value_or(m.text) : m.text;
        // A blank composed notice falls back to the message's own text.
        map.insert("serviceText", notice.trimmed().isEmpty() ? m.text.trimmed() : notice);
        QString target = m.service ? m.service->targetMessageId.value_or(QString()) : QString();
        // Without an explicit target the id itself may name it: "pin_notice_42" points to message
        // "42". Otherwise the target stays empty.
        if (target.isEmpty()) {
            const QString prefix = QStringLiteral("pin_notice_");
            if (m.id.startsWith(prefix)) target = m.id.mid(prefix.size());
        }
        map.insert("noticeTarget", target);
    }
    return map;
}

// No comparison is made here; relayout finds out what really changed.
void ChatMessageListModel::setMessages(const QList<Message> &messages, bool isTyping)
{
    m_messages = messages;
    m_typing = isTyping;
    relayout();
}

void ChatMessageListModel::setPreviousOpenedAt(std::optional<QDateTime> time)
{
    m_previousOpenedAt = std::move(time);
    relayout();
}

void ChatMessageListModel::setQuery(const QString &query)
{
    // Compares the raw text. Queries that differ only in case or outer blanks still go through
    // relayout, which then finds the same rows.
    if (query == m_query) return;
    m_query = query;
    relayout();
}

void ChatMessageListModel::setSenderName(const QString &name)
{
    if (name == m_senderName) return;
    m_senderName = name;
    // The sender's name is not part of a Message, so rowDiffers could not notice the change; the
    // flag has every kept row announced.
    relayout(true);
}

// The identity of a row across two layouts. Keys of rows without a message begin with a control
// character, which keeps them apart from ordinary message ids.
QString ChatMessageListModel::rowKey(const ChatListLayout &layout, int row)
{
    switch (layout.rowAt(row)) {
    case ChatListLayout::Row::typing: return QStringLiteral("\x01typing");
    case ChatListLayout::Row::divider: return QStringLiteral("\x01divider");
    case ChatListLayout::Row::none: return QStringLiteral("\x01none");
    case ChatListLayout::Row::message: break;
    }
    return layout.displayed()[layout.messageIndexAt(row)].id;
}

// Rows without a message have no content to compare. The day start counts too, because it depends
// on the neighbour: when older messages of the same day load above the first one, that one loses
// its day label though it is itself unchanged.
bool ChatMessageListModel::rowDiffers(const ChatListLayout &before, int oldRow, const ChatListLayout &after, int newRow)
{
    const int a = before.messageIndexAt(oldRow);
    const int b = after.messageIndexAt(newRow);
    if (a < 0 || b < 0) return false;
    return before.displayed()[a] != after.displayed()[b] || before.startsDay(a) != after.startsDay(b);
}

// A new message, a reaction or the typing bubble touches a row or two: the
// view is told exactly which, so it keeps every other delegate (and its
// place) instead of building the whole list again. Rows are matched by
// their key from both ends; what lies between is removed and inserted.
void ChatMessageListModel::relayout(bool everyRowChanged)
{
    ChatListLayout next(m_messages, m_query, m_typing, m_previousOpenedAt);
    const int oldCount = m_layout.itemCount();
    const int newCount = next.itemCount();
    // With one side empty there is no row to keep, so a plain reset does.
    if (oldCount == 0 || newCount == 0) {
        beginResetModel();
        m_layout = std::move(next);
        endResetModel();
        emit laidOut();
        return;
    }
    // The head counts equal rows from the newest end. When message d joins c, b, a, the head is 0
    // and the tail 3, which leaves one insertion at row 0.
    int head = 0;
    while (head < oldCount && head < newCount && rowKey(m_layout, head) == rowKey(next, head)) ++head;
    int tail = 0;
    // The limits keep the tail from counting rows that already belong to the head.
    while (tail < oldCount - head && tail < newCount - head
           && rowKey(m_layout, oldCount - 1 - tail) == rowKey(next, newCount - 1 - tail))
        ++tail;

    QList<int> changed; // rows of `next` kept in place whose content moved on
    // Must run before m_layout is replaced, since it compares old content with new. Rows in the
    // middle are left out because the view reads them afresh when they are inserted.
    for (int i = 0; i < head; ++i)
        if (everyRowChanged || rowDiffers(m_layout, i, next, i)) changed.append(i);
    for (int i = 0; i < tail; ++i)
        if (everyRowChanged || rowDiffers(m_layout, oldCount - 1 - i, next, newCount - 1 - i))
            changed.append(newCount - 1 - i);

    const int removed = oldCount - head - tail;
    const int inserted = newCount - head - tail;
    if (removed > 0) {
        beginRemoveRows({}, head, head + removed - 1);
        // The new layout already holds the rows to be inserted, so they are kept out of rowCount
        // until their own announcement. When a typing bubble gives way to a message above two kept
        // rows, the count goes 3, 2, 3.
        m_layout = std::move(next);
        // Between the two steps the new rows between head and tail are not
        // there yet for the view.
        m_pendingRows = inserted;
        m_pendingAt = head;
        endRemoveRows();
        if (inserted > 0) {
            beginInsertRows({}, head, head + inserted - 1);
            // Released between begin and end, so that the count grows exactly where the view
            // expects it. With no pending rows m_pendingAt has no effect.
            m_pendingRows = 0;
            endInsertRows();
        }
    } else if (inserted > 0) {
        beginInsertRows({}, head, head + inserted - 1);
        m_layout = std::move(next);
        endInsertRows();
    } else {
        // The keys are the same, but the messages behind them may carry new content.
        m_layout = std::move(next);
    }
    // Sent after the structural changes because the collected numbers are rows of the new layout.
    for (const int row : changed) emit dataChanged(index(row), index(row));
    emit laidOut();
}

int ChatMessageListModel::indexOfMessage(const QString &messageId) const
{
    return m_layout.listIndexForMessage(messageId).value_or(-1);
}

// Gives an empty map for the typing bubble, the divider and rows outside the list. The map has no
// senderName; data adds that for the delegates.
QVariantMap ChatMessageListModel::messageAt(int row) const
{
    const int m = m_layout.messageIndexAt(row);
    return m < 0 ? QVariantMap() : toVariant(m_layout.displayed()[m]);
}

// Looks the message up by id at the time of the call, so a caller that kept only the id gets its
// present content, or an empty map once it is gone or filtered out.
QVariantMap ChatMessageListModel::currentMessage(const QString &messageId) const
{
    const int row = messageId.isEmpty() ? -1 : indexOfMessage(messageId);
    return row < 0 ? QVariantMap() : messageAt(row);
}

int ChatMessageListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list has no children, so a valid parent gives 0.
    return parent.isValid() ? 0 : m_layout.itemCount() - m_pendingRows;
}

QVariant ChatMessageListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount()) return {};
    // From the gap on, the view's rows lag behind the layout by the pending number. With the gap
    // at 0 and one row pending, view row 0 reads layout row 1.
    const int row = index.row() >= m_pendingAt ? index.row() + m_pendingRows : index.row();
    const int m = m_layout.messageIndexAt(row);
    const Message *message = m >= 0 ? &m_layout.displayed()[m] : nullptr;
    switch (role) {
    case KindRole: return kindOf(m_layout.rowAt(row), message);
    case MessageIdRole: return message ? message->id : QString();
    case MessageRole: {
        if (!message) return QVariantMap();
        QVariantMap map = toVariant(*message);
        // Empty for the user's own messages; the others share the one name set on the model.
        map.insert("senderName", message->isMe ? QString() : m_senderName);
        return map;
    }
    case DayLabelRole:
        // An empty label means that no new day starts at this row.
        return message && m_layout.startsDay(m) ? ChatListLayout::dayLabel(message->timestamp, m_now()) : QString();
    default: return {};
    }
}

QHash<int, QByteArray> ChatMessageListModel::roleNames() const
{
    return {{KindRole, "kind"}, {MessageIdRole, "messageId"}, {MessageRole, "message"}, {DayLabelRole, "dayLabel"}};
}

#include "moc_chat_message_list_model.cpp"
