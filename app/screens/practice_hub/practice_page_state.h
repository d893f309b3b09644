#pragma once

#include "core/router/tabs_router.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// The practice page: one of the practice summary, previous-year papers,
// test series and live tests under a header made for the index the opener
// gave. The tab shown is the route's active child; the index only decides
// the header.
class PracticePageState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant routeKey READ routeKey WRITE setRouteKey NOTIFY routerChanged)
    Q_PROPERTY(int initialIndex READ initialIndex WRITE setInitialIndex NOTIFY headerChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY headerChanged)
    Q_PROPERTY(double windowWidth READ windowWidth WRITE setWindowWidth NOTIFY headerChanged)
    Q_PROPERTY(QString headerTitle READ headerTitle NOTIFY headerChanged)
    // The tests-mode screen of the header's switch or chips: "pyq", "series" or "".
    Q_PROPERTY(QString modeScreen READ modeScreen NOTIFY headerChanged)
    Q_PROPERTY(bool switchInHeader READ switchInHeader NOTIFY headerChanged)
    Q_PROPERTY(bool chipsUnderHeader READ chipsUnderHeader NOTIFY headerChanged)
    // The "My Journey" pill and the history button.
    Q_PROPERTY(bool actionsShown READ actionsShown NOTIFY headerChanged)
    Q_PROPERTY(bool journeyIconOnly READ journeyIconOnly NOTIFY headerChanged)
    Q_PROPERTY(QString historyFilter READ historyFilter NOTIFY headerChanged)
    Q_PROPERTY(TabsRouter *tabsRouter READ tabsRouter NOTIFY routerChanged)
    Q_PROPERTY(int activeTab READ activeTab NOTIFY tabsChanged)
    Q_PROPERTY(QList<int> visitedTabs READ visitedTabs NOTIFY tabsChanged)
public:
    static constexpr int tabCount = 4;

    explicit PracticePageState(QObject *parent = nullptr);

    QVariant routeKey() const { return m_routeKey; }
    void setRouteKey(const QVariant &key);
    int initialIndex() const { return m_index; }
    void setInitialIndex(int index);
    QString title() const { return m_title; }
    void setTitle(const QString &title);
    double windowWidth() const { return m_width; }
    void setWindowWidth(double width);

    QString headerTitle() const { return headerTitleFor(m_index, m_title); }
    QString modeScreen() const;
    bool switchInHeader() const;
    bool chipsUnderHeader() const;
    bool actionsShown() const { return m_index >= 1 && m_index <= 3; }
    bool journeyIconOnly() const;
    QString historyFilter() const;
    TabsRouter *tabsRouter() const { return m_router; }
    int activeTab() const { return m_router ? m_router->activeIndex() : -1; }
    QList<int> visitedTabs() const { return m_visited; }

    static QString headerTitleFor(int index, const QString &title);

    // {component, properties} of a tab's screen; empty when it has none yet.
    Q_INVOKABLE QVariantMap tabPage(int index) const;
    Q_INVOKABLE void openJourney() const;

signals:
    void routerChanged();
    void headerChanged();
    void tabsChanged();

private:
    void refreshRouter();
    void markActiveVisited();

    QVariant m_routeKey;
    QPointer<TabsRouter> m_router;
    int m_index = 0;
    QString m_title = QStringLiteral("Practice");
    double m_width = 0;
    QList<int> m_visited;
};
