#pragma once

#include "core/router/tabs_router.h"
#include "screens/main_screen_new/main_shell.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// The state of the courses page, shown either as the shell's Courses tab or
// on its own at "/standalone-course".
//
// Inside the shell the page drops its content when the catalogue is reset and
// builds it again only while the Courses tab is shown: a reset made when the
// student left the tab is then met by a fresh catalogue on return, and the
// tab keeps its state when nothing was reset. `contentKeys` holds the one
// generation the content was built for, or nothing while it is dropped; the
// page makes its content once per key.
class StandaloneCoursePageState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant routeKey READ routeKey WRITE setRouteKey NOTIFY modeChanged)
    Q_PROPERTY(MainShellState *shellState READ shellState WRITE setShellState NOTIFY modeChanged)
    Q_PROPERTY(bool inShell READ inShell NOTIFY modeChanged)
    Q_PROPERTY(TabsRouter *courseRouter READ courseRouter NOTIFY courseRouterChanged)
    Q_PROPERTY(int selectedTile READ selectedTile NOTIFY selectedTileChanged)
    Q_PROPERTY(QVariantList contentKeys READ contentKeys NOTIFY contentKeysChanged)
public:
    // The name under which the shell's tab router holds the course-list router.
    static const QString routeName;
    // The "new" course list among the eleven course-list tabs.
    static constexpr int newCoursesIndex = 2;

    explicit StandaloneCoursePageState(QObject *parent = nullptr);

    QVariant routeKey() const { return m_routeKey; }
    void setRouteKey(const QVariant &key);
    MainShellState *shellState() const { return m_shell; }
    void setShellState(MainShellState *shell);

    // Without a root route of its own the page is a tab of the shell.
    bool inShell() const;
    // The tab router of the eleven course lists, once there is one.
    TabsRouter *courseRouter() const { return m_courseRouter; }
    // The section-bar tile to highlight: new courses while that list is
    // shown, else none (-1).
    int selectedTile() const;
    QVariantList contentKeys() const { return m_keys; }

    // A section-bar tile other than the highlighted one was tapped.
    Q_INVOKABLE void selectSection(int tile);

signals:
    void modeChanged();
    void courseRouterChanged();
    void selectedTileChanged();
    void contentKeysChanged();

private:
    bool coursesTabShown() const;
    // Like a rebuild on the next frame: a reset and a tab switch made in one
    // step are seen together, so a reset made while leaving the tab does not
    // build a catalogue nobody sees.
    void scheduleContentCheck();
    void checkContent();
    void refreshRouter();

    QVariant m_routeKey;
    QPointer<MainShellState> m_shell;
    QPointer<TabsRouter> m_courseRouter;
    int m_built;
    QVariantList m_keys;
    bool m_checkPending = false;
};
