/*
 * Holds the notifications in m_list and derives from it the rows, the counts and the phase that
 * the view reads. A change edits m_list, then publish() filters it and hands keyed rows to the
 * model, then reportUnread() tells the opener, and last send() posts the change if the service can
 * identify its target. A refused post is not rolled back here: it sets m_writeFailed, which alters
 * what the opener hears. Rows are addressed by key, and the keys are worked out afresh from m_list
 * at each lookup. Both coroutines check that this object still exists before they touch its
 * members after a wait.
 */
#include "screens/notifications/app_notification_list_state.h"

#include "core/async/owned_task.h"
#include "core/router/route_args.h"
#include "network/api_manager.h"
#include "network/api_methods.h"
#include "network/failures.h"
#include "persistence/user_data_helper.h"
#include "utils/logging/logging_manager.h"
#include "utils/notifications/notification_redirect_helper.h"
#include "utils/notifications/notification_time_helper.h"
#include "utils/custom_widgets/zolvani/zv_kit.h"
#include "utils/toast/toast_utils.h"

#include <QJsonObject>
#include <QSet>

namespace {

QString trimmed(const std::optional<QString> &text) { return text.value_or(QString()).trimmed(); }

QVariantMap categoryOf(const NotificationData &n)
{
    const NotificationCategory category = NotificationCategoryHelper::getCategory(n);
    return {{QStringLiteral("label"), category.label},
            {QStringLiteral("icon"), category.icon},
            {QStringLiteral("accent"), category.accent}};
}

// The text a failure carries for the student: only a text failure has one.
QString messageText(std::exception_ptr failure)
{
    // Rethrowing is the way to ask a std::exception_ptr for its type. The pointer must not be
    // null, which load() ensures by calling this only in its failure branch.
    try {
        std::rethrow_exception(failure);
    } catch (const TextFailure &text) {
        return text.text();
    } catch (...) {
    }
    return {};
}

} // namespace

QVariant AppNotificationListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size()) return {};
    const Row &row = m_rows.at(index.row());
    const NotificationData &n = row.data;
    switch (role) {
    case KeyRole: return row.key;
    case TitleRole: return n.title.value_or(QString());
    case MessageRole: return trimmed(n.message);
    case ImageRole: return trimmed(n.image);
    case UnreadRole: return n.unread();
    case CategoryLabelRole: return NotificationCategoryHelper::getCategory(n).label;
    case CategoryIconRole: return NotificationCategoryHelper::getCategory(n).icon;
    case CategoryAccentRole: return NotificationCategoryHelper::getCategory(n).accent;
    // Worked out at each read, so the text moves on only when the view reads the role again, for
    // example after the dataChanged of show().
    case TimeRole: return NotificationTimeHelper::formatRelativeTime(n.sentAt);
    case ActionRole: return NotificationRedirectHelper::getActionLabel(n).value_or(QString());
    default: return {};
    }
}

QHash<int, QByteArray> AppNotificationListModel::roleNames() const
{
    // QML delegates bind to these names, so a name changed here has to change in the delegates
    // too.
    return {{KeyRole, "key"},
            {TitleRole, "title"},
            {MessageRole, "message"},
            {ImageRole, "image"},
            {UnreadRole, "unread"},
            {CategoryLabelRole, "categoryLabel"},
            {CategoryIconRole, "categoryIcon"},
            {CategoryAccentRole, "categoryAccent"},
            {TimeRole, "relativeTime"},
            {ActionRole, "actionText"}};
}

// Compares by key alone, so the keys within a list must be unique, as keysOf() makes them.
void AppNotificationListModel::show(const QList<Row> &rows)
{
    // Only rows leaving (a delete, a read row under the unread filter): the
    // rest keep their delegates. Anything else builds the list again.
    QSet<QString> kept;
    for (const Row &row : rows) kept.insert(row.key);
    QList<Row> remaining;
    for (const Row &row : m_rows)
        if (kept.contains(row.key)) remaining.append(row);
    // `remaining` is what the old list becomes once the leaving rows are gone. From [a, b, c] to
    // [a, c] it equals the new keys, so b is simply removed. From [a, c] back to [a, b, c] it has
    // two rows against three, so the model resets.
    bool sameOrder = remaining.size() == rows.size();
    for (int i = 0; sameOrder && i < rows.size(); ++i) sameOrder = remaining.at(i).key == rows.at(i).key;
    if (!sameOrder) {
        beginResetModel();
        m_rows = rows;
        endResetModel();
        return;
    }
    // Runs from the back so that a removal does not shift the rows still to be checked. Each row
    // has its own begin and end pair because the leaving rows need not be adjacent.
    for (int i = int(m_rows.size()) - 1; i >= 0; --i) {
        if (kept.contains(m_rows.at(i).key)) continue;
        beginRemoveRows({}, i, i);
        m_rows.removeAt(i);
        endRemoveRows();
    }
    // The keys now match one to one, but the data behind them may differ, such as a read flag, so
    // the new rows are taken over and every remaining row is announced as changed.
    m_rows = rows;
    if (!m_rows.isEmpty()) emit dataChanged(index(0), index(int(m_rows.size()) - 1));
}

AppNotificationListState::AppNotificationListState(QObject *parent)
    : QObject(parent), m_rows(std::make_unique<AppNotificationListModel>())
{
}

AppNotificationListState::~AppNotificationListState() = default;

void AppNotificationListState::setUnreadCallback(const QVariant &callback)
{
    m_onUnread = callback;
    emit unreadCallbackChanged();
}

// QML calls this once the properties set on the element are in place, so the first load starts
// with the opener's callback already known.
void AppNotificationListState::componentComplete() { refresh(); }

// The order of the checks decides. m_loading is true only until the first load ends, so a later
// refresh keeps the list on view. An error text behind a non-empty list still gives "list".
QString AppNotificationListState::phase() const
{
    if (m_loading) return QStringLiteral("loading");
    // A failure is not an empty list: with nothing to show it says so.
    if (m_list.isEmpty() && !m_errorText.isEmpty()) return QStringLiteral("error");
    if (m_list.isEmpty()) return QStringLiteral("empty");
    if (m_filter == 1 && unreadCount() == 0) return QStringLiteral("caughtUp");
    return QStringLiteral("list");
}

void AppNotificationListState::setFilter(int filter)
{
    // 0 shows all and 1 only the unread; other values are ignored.
    if (filter != 0 && filter != 1) return;
    if (m_filter == filter) return;
    m_filter = filter;
    publish();
}

// Counts over the whole list, not the filtered rows, so the number is the same under both filters.
int AppNotificationListState::unreadCount() const
{
    return int(std::count_if(m_list.cbegin(), m_list.cend(), [](const NotificationData &n) { return n.unread(); }));
}

QString AppNotificationListState::subtitle() const
{
    if (m_loading || m_list.isEmpty()) return {};
    const int unread = unreadCount();
    return unread > 0 ? QString::number(unread) + QStringLiteral(" unread") : QStringLiteral("All read");
}

// The same list gives the same keys each time, which lets find() recompute them instead of storing
// them. A key made without an id contains the position, so it changes when an earlier entry is
// removed, and show() then resets the model.
QStringList AppNotificationListState::keysOf(const QList<NotificationData> &list)
{
    QStringList keys;
    QSet<QString> taken;
    for (int i = 0; i < list.size(); ++i) {
        const NotificationData &n = list.at(i);
        // An id is the key itself. Without one, the sent time and the index stand in, and a
        // missing time is written as "null": the third such entry gets "null_2".
        QString key = n.id ? *n.id
                           : (n.sentAt ? n.sentAt->toString(Qt::ISODateWithMs) : QStringLiteral("null")) + QLatin1Char('_')
                                 + QString::number(i);
        // The service may list one id twice: each row still needs a key of
        // its own, or opening the second would read the first.
        while (taken.contains(key)) key += QLatin1Char('_') + QString::number(i);
        // The loop above repeats until the key is free. Ids 7, 7_2, 7 give "7", "7_2" and "7_2_2",
        // because the third entry's first attempt, "7_2", is already taken.
        taken.insert(key);
        keys.append(key);
    }
    return keys;
}

void AppNotificationListState::publish()
{
    // The keys come from the full list before the filter is applied, so a row has the same key
    // under both filters and find() can look it up in m_list.
    const QStringList keys = keysOf(m_list);
    QList<AppNotificationListModel::Row> rows;
    for (int i = 0; i < m_list.size(); ++i)
        if (m_filter == 0 || m_list.at(i).unread()) rows.append({keys.at(i), m_list.at(i)});
    m_rows->show(rows);
    emit changed();
}

// The pointer leads into m_list and holds only until that list is changed or replaced.
const NotificationData *AppNotificationListState::find(const QString &key) const
{
    const QStringList keys = keysOf(m_list);
    const qsizetype at = keys.indexOf(key);
    return at < 0 ? nullptr : &m_list.at(at);
}

QString AppNotificationListState::userPath() const
{
    const QString userId = MyDevice::userId().value_or(QString());
    if (userId.isEmpty()) LoggingManager::logFatal(QStringLiteral("AppNotificationListScreen: no signed-in user id"));
    return QStringLiteral("notifications/in-app/") + ApiMethods::segment(userId);
}

void AppNotificationListState::refresh()
{
    // m_loadRunning covers every load, while m_loading covers just the first, so this is the flag
    // that stops two loads from overlapping.
    if (m_loadRunning) return;
    load();
}

QCoro::Task<> AppNotificationListState::load()
{
    m_loadRunning = true;
    emit changed();
    const auto answer = co_await settle(this, ApiManager::getInstance().makeGetCall(userPath()));
    // The page may have been closed during the wait. Nothing of this object may be touched before
    // this check.
    if (answer.ownerGone) co_return;
    m_loadRunning = false;
    if (answer.failure) {
        LoggingManager::logDebug(QStringLiteral("Error -> _getNotificationList() : ") + failures::textOf(answer.failure));
        m_errorText = ZvLoadError::messageFor(answer.failure);
        // Over a list that stays, the service's message is a toast; with
        // nothing listed the error view says it.
        if (const QString message = messageText(answer.failure); !message.trimmed().isEmpty() && !m_list.isEmpty())
            ToastUtils::showToast(message);
        m_loading = false;
        publish();
        co_return;
    }
    // An empty answer leaves the list and the error text as they were and reports nothing to the
    // opener.
    if (answer.value->isEmpty()) {
        m_loading = false;
        publish();
        co_return;
    }
    GetNotificationListResponse response;
    try {
        response = GetNotificationListResponse::fromJson(*answer.value);
    } catch (...) {
        // One unreadable notification fails the list; the one shown stays.
        LoggingManager::logError(QStringLiteral("Error -> _getNotificationList() : unreadable list"), std::current_exception());
        m_errorText = ZvLoadError::messageFor(std::current_exception());
        m_loading = false;
        publish();
        co_return;
    }
    m_errorText.clear();
    m_list.clear();
    if (response.state == 200) m_list = response.data;
    m_loading = false;
    publish();
    // Only an answer with state 200 sets m_loadedOnce, and it must be set before reportUnread(),
    // which returns early without it.
    if (response.state == 200) {
        m_loadedOnce = true;
        reportUnread();
    }
}

void AppNotificationListState::reportUnread()
{
    // Before a list has arrived, the unread count of 0 means nothing is known yet, and reporting
    // it would tell the opener that all is read.
    if (!m_loadedOnce) return;
    const auto callback = m_onUnread.value<RouteCallback<QVariant>>();
    if (!callback) return;
    callback(m_writeFailed ? QVariant() : QVariant(unreadCount() > 0));
}

// The texts are taken by value because the coroutine outlives the caller's temporaries: errorText
// is used after the wait.
QCoro::Task<> AppNotificationListState::send(QString path, QString errorText)
{
    // Not tied to this page: a change the student made is sent even when
    // the centre closes before the answer.
    const auto outcome = co_await settle(this, ApiManager::getInstance().makePostCall(path, QJsonObject()));
    if (!outcome.failure) co_return;
    // Logged before the owner check, so a refused change leaves a trace even when the page has
    // closed.
    LoggingManager::logError(errorText, outcome.failure);
    if (outcome.ownerGone) co_return;
    // Nothing here sets this back, so every later report from this object carries an undefined
    // value as well.
    m_writeFailed = true;
    reportUnread();
}

void AppNotificationListState::markAsRead(const QString &key)
{
    const QStringList keys = keysOf(m_list);
    const qsizetype at = keys.indexOf(key);
    // An unknown key or an already read entry ends here, so tapping a row twice sends one post.
    if (at < 0 || !m_list.at(at).unread()) return;
    m_list[at].isRead = true;
    const std::optional<QString> id = m_list.at(at).id;
    publish();
    reportUnread();
    // Without an id the service cannot tell which one was read.
    if (id) send(userPath() + QLatin1Char('/') + ApiMethods::segment(*id) + QStringLiteral("/read"),
                 QStringLiteral("Error marking notification as read"));
}

QVariantMap AppNotificationListState::openRow(const QString &key)
{
    // Has to come before the lookup: it writes to m_list, which could leave an earlier pointer
    // from find() stale.
    markAsRead(key);
    const NotificationData *found = find(key);
    if (!found) return {};
    const NotificationData &n = *found;
    const QString relative = NotificationTimeHelper::formatRelativeTime(n.sentAt);
    const QString stamp = NotificationTimeHelper::formatToIST(n.sentAt);
    QVariantMap details{{QStringLiteral("key"), key},
                        {QStringLiteral("title"), n.title.value_or(QString())},
                        {QStringLiteral("message"), n.message.value_or(QString())},
                        {QStringLiteral("image"), trimmed(n.image)},
                        {QStringLiteral("category"), categoryOf(n)},
                        {QStringLiteral("stamp"), relative.isEmpty() ? stamp : relative + QStringLiteral(" \u2022 ") + stamp},
                        {QStringLiteral("action"), NotificationRedirectHelper::getActionLabel(n).value_or(QString())}};
    const QString className = trimmed(n.className);
    const QString courseTitle = trimmed(n.redirectCourseTitle);
    // A class name takes the title and pushes the course title to the subtitle. A course alone
    // becomes the title. With neither, the map has no context entries at all.
    if (!className.isEmpty()) {
        details.insert(QStringLiteral("contextTitle"), className);
        details.insert(QStringLiteral("contextSubtitle"), courseTitle);
        details.insert(QStringLiteral("contextIcon"), n.isLiveClass ? QStringLiteral("sensors") : QStringLiteral("play_circle"));
        details.insert(QStringLiteral("contextColor"), QColor(n.isLiveClass ? "#EB231E" : "#2E6BCB"));
    } else if (!courseTitle.isEmpty()) {
        details.insert(QStringLiteral("contextTitle"), courseTitle);
        details.insert(QStringLiteral("contextSubtitle"), QString());
        details.insert(QStringLiteral("contextIcon"), QStringLiteral("school"));
        details.insert(QStringLiteral("contextColor"), QColor("#2E6BCB"));
    }
    return details;
}

bool AppNotificationListState::openAction(const QString &key)
{
    const NotificationData *found = find(key);
    // Checked before marking, so a row that has no target is not marked read here; openRow() does
    // that when the dialog shows.
    if (!found || !NotificationRedirectHelper::canRedirect(*found)) return false;
    markAsRead(key);
    // Passes the key rather than `found`, because markAsRead() has written to the list since.
    // Marking changes neither ids nor order, so the key still fits.
    execute(key);
    return true;
}

void AppNotificationListState::execute(const QString &key)
{
    // Hands over a copy, so the redirect does not work on an entry of m_list that a load could
    // replace.
    if (const NotificationData *found = find(key)) NotificationRedirectHelper::execute(NotificationData(*found));
}

void AppNotificationListState::markAllAsRead()
{
    if (unreadCount() == 0) return;
    for (NotificationData &n : m_list) n.isRead = true;
    publish();
    reportUnread();
    send(userPath() + QStringLiteral("/read-all"), QStringLiteral("Error marking all notifications as read"));
}

void AppNotificationListState::removeNotification(const QString &key)
{
    const NotificationData *found = find(key);
    if (!found) return;
    // Copied out first, because the removal below invalidates `found`.
    const std::optional<QString> id = found->id;
    if (id) {
        // The service removes by id, so all entries sharing it go together: of two rows keyed "7"
        // and "7_1", both with id 7, deleting either drops both.
        m_list.removeIf([&](const NotificationData &n) { return n.id == id; });
    } else {
        m_list.removeAt(keysOf(m_list).indexOf(key));
    }
    publish();
    reportUnread();
    // Without an id there is nothing the service could remove; an empty
    // segment would name the whole list instead.
    if (id) send(userPath() + QLatin1Char('/') + ApiMethods::segment(*id), QStringLiteral("Error removing notification"));
}

void AppNotificationListState::clearAllNotifications()
{
    if (m_list.isEmpty()) return;
    m_list.clear();
    publish();
    reportUnread();
    send(userPath() + QStringLiteral("/clear-all"), QStringLiteral("Error clearing all notifications"));
}

#include "moc_app_notification_list_state.cpp"
