#pragma once

#include "utils/notifications/notification_data.h"

#include <QAbstractListModel>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QQmlParserStatus>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <memory>

// The rows the centre shows: the notifications the filter lets through, in
// the service's order, each as the row and the details dialog read it.
class AppNotificationListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        KeyRole = Qt::UserRole,
        TitleRole,
        MessageRole,
        ImageRole,
        UnreadRole,
        CategoryLabelRole,
        CategoryIconRole,
        CategoryAccentRole,
        TimeRole,
        ActionRole,
    };

    struct Row {
        QString key;
        NotificationData data;
    };

    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Shows `rows`: rows that stayed in place are told of their change,
    // rows that left are removed, so the list keeps its place and its focus.
    void show(const QList<Row> &rows);
    const QList<Row> &rows() const { return m_rows; }

private:
    QList<Row> m_rows;
};

// The notification centre: the signed-in student's in-app notifications,
// all or only the unread ones, marked read, deleted one by one or all, and
// opened in the details dialog or at their target. Changes are shown at once
// and then sent; the opener hears through `onUnread` whether anything is
// still unread, or nothing (an undefined value) once a change was refused.
class AppNotificationListState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // A RouteCallback<QVariant> of the opener, or nothing.
    Q_PROPERTY(QVariant unreadCallback READ unreadCallback WRITE setUnreadCallback NOTIFY unreadCallbackChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // A load is on its way (the first one, or a pull to refresh).
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY changed)
    // "loading", "error" (the load failed and nothing is listed), "empty"
    // (nothing at all), "caughtUp" (nothing unread under the unread
    // filter) or "list".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(int filter READ filter WRITE setFilter NOTIFY changed)
    Q_PROPERTY(int totalCount READ totalCount NOTIFY changed)
    Q_PROPERTY(int unreadCount READ unreadCount NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    // What the error view says.
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QObject *rows READ rows CONSTANT)

public:
    explicit AppNotificationListState(QObject *parent = nullptr);
    ~AppNotificationListState() override;

    QVariant unreadCallback() const { return m_onUnread; }
    void setUnreadCallback(const QVariant &callback);
    bool loading() const { return m_loading; }
    bool refreshing() const { return m_loadRunning; }
    QString phase() const;
    int filter() const { return m_filter; }
    void setFilter(int filter);
    int totalCount() const { return int(m_list.size()); }
    int unreadCount() const;
    QString subtitle() const;
    QString errorText() const { return m_errorText; }
    QObject *rows() const { return m_rows.get(); }
    const QList<NotificationData> &list() const { return m_list; }

    void classBegin() override {}
    void componentComplete() override;

    // Loads the list; while a load runs, the same one goes on.
    Q_INVOKABLE void refresh();
    // A row tapped: marked read; the details dialog shows what this returns
    // ({key, title, message, image, category{label, icon, accent}, relative,
    // stamp, contextTitle, contextSubtitle, contextIcon, contextColor,
    // action}). An empty map for a key no longer listed.
    Q_INVOKABLE QVariantMap openRow(const QString &key);
    // The row's action pill: true when it opened the target (the row is
    // then read), false when the details dialog is to show instead.
    Q_INVOKABLE bool openAction(const QString &key);
    // The dialog's action: opens the notification's target.
    Q_INVOKABLE void execute(const QString &key);
    Q_INVOKABLE void markAllAsRead();
    Q_INVOKABLE void removeNotification(const QString &key);
    Q_INVOKABLE void clearAllNotifications();

    // The key of each notification, in the service's order.
    static QStringList keysOf(const QList<NotificationData> &list);

signals:
    void unreadCallbackChanged();
    void changed();

private:
    QCoro::Task<> load();
    QCoro::Task<> send(QString path, QString errorText);
    const NotificationData *find(const QString &key) const;
    void markAsRead(const QString &key);
    void reportUnread();
    void publish();
    QString userPath() const;

    QVariant m_onUnread;
    QList<NotificationData> m_list;
    std::unique_ptr<AppNotificationListModel> m_rows;
    int m_filter = 0;
    bool m_loading = true;
    bool m_loadRunning = false;
    bool m_loadedOnce = false;
    bool m_writeFailed = false;
    // The last load failed: empty while a list came or the last answer was one.
    QString m_errorText;
};
