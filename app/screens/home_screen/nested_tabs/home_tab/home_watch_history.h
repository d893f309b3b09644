#pragma once

#include "core/async/awaitable_value.h"
#include "core/router/tab_on_screen.h"
#include "screens/home_screen/nested_tabs/home_tab/home_load_when_near.h"
#include "view_model/watch_history_cubit.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The home page's strip of the five classes watched last. It loads when it
// first comes near (its `load`), follows the player's saves only while the
// home tab is the tab shown, and refreshes what went stale when the tab is
// shown again. Course names follow the student's courses.
class HomeWatchHistoryState : public QObject, public QQmlParserStatus, public TabOnScreen {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(HomeSectionLoad *load READ load CONSTANT)
    // The first five entries as the cubit gives them to cells.
    Q_PROPERTY(QVariantList cards READ cards NOTIFY cardsChanged)
public:
    static constexpr int shown = 5;

    explicit HomeWatchHistoryState(QObject *parent = nullptr);
    ~HomeWatchHistoryState() override;

    void classBegin() override {}
    void componentComplete() override;

    HomeSectionLoad *load() const { return m_load; }
    QVariantList cards() const;
    WatchHistoryCubit *cubit() const { return m_cubit; }
    bool started() const { return m_started; }

    // k whole cards of 232 fit into `width` less 16: with more than one, k
    // cards and a quarter of the next fill the row with 12 between them;
    // otherwise cards are 220.
    Q_INVOKABLE static double cardWidth(double width);
    Q_INVOKABLE void open(int index);
    Q_INVOKABLE void openAll();

    void onTabShown(bool afterPageClosed) override;

signals:
    void cardsChanged();

private:
    QCoro::Task<> loadFirst();
    bool showing() const;

    HomeSectionLoad *m_load;
    WatchHistoryCubit *m_cubit;
    bool m_started = false;
    AwaitableValue<> m_firstSettled;
};
