#pragma once

#include "core/models/paged_list_model.h"
#include "model/channel/shared_content.h"

#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

// One tab of what a channel shared (media, files, links, voice or polls),
// 20 items a page by the service's cursor. An item already listed is never
// listed again; a failed further page keeps the rows and asks the same
// cursor again; a failed refresh keeps the rows it had, shows the failure
// and pages no further until a first page succeeds.
class SharedContentViewModel : public PagedListModel<SharedMessage> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY inputsChanged)
    // The place of the tab in SharedContentTab::all().
    Q_PROPERTY(int tab READ tab WRITE setTab NOTIFY inputsChanged)
    Q_PROPERTY(QString label READ label NOTIFY totalCountChanged)
    Q_PROPERTY(qint64 totalCount READ totalCount NOTIFY totalCountChanged)
    // "idle", "loading", "success" or "error".
    Q_PROPERTY(QString state READ state NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)

public:
    enum Role { ItemRole = Qt::UserRole + 1, MonthRole };
    explicit SharedContentViewModel(QObject *parent = nullptr);

    QString channelId() const { return m_channelId; }
    void setChannelId(const QString &id);
    int tab() const { return m_tab; }
    void setTab(int tab);
    SharedContentType type() const;
    QString label() const;
    qint64 totalCount() const { return m_totalCount; }
    QString state() const;
    QString errorMessage() const { return m_errorMessage; }
    std::optional<QString> cursor() const { return m_cursor; }

    // The view's end lies `remaining` px below its window: within 400 px the next page is asked for.
    Q_INVOKABLE void nearEnd(qreal remaining);
    static constexpr qreal nearEndDistance = 400;

    QHash<int, QByteArray> roleNames() const override { return {{ItemRole, "item"}, {MonthRole, "month"}}; }
    // What a tile shows of an item.
    static QVariantMap toVariant(const SharedMessage &message);

signals:
    void inputsChanged();
    void totalCountChanged();
    void stateChanged();

protected:
    QCoro::Task<Page> fetchPage(int pageNumber) override;
    QString keyOf(const SharedMessage &row) const override { return row.id; }
    QVariant dataOf(const SharedMessage &row, int role) const override;
    bool keepRowsAfterFailedRefresh(std::exception_ptr) override { return true; }

private:
    void setErrorMessage(const QString &text);

    QString m_channelId;
    int m_tab = 0;
    std::optional<QString> m_cursor;
    qint64 m_totalCount = 0;
    QString m_errorMessage;
    bool m_started = false;
};
