#pragma once

#include "core/router/tabs_router.h"
#include "screens/main_screen_new/main_shell.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The home tab's frame: which section shows and which section-bar tile is
// highlighted. Tiles: 0 home, 1 new courses, 2 tests, 3 books; -1 none.
//
// Inside the shell the frame follows the inner tab router of the shell's
// "HomeRoute" tab, both ways: a link that opens a home section moves the
// frame, and the frame's own moves reach the router's observers.
class HomeFrameState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int section READ section NOTIFY sectionChanged)
    Q_PROPERTY(int highlightedTile READ highlightedTile NOTIFY sectionChanged)
    Q_PROPERTY(QList<int> visitedSections READ visitedSections NOTIFY sectionChanged)
    Q_PROPERTY(MainShellState *shellState READ shellState WRITE setShellState NOTIFY shellStateChanged)
    Q_PROPERTY(TabsRouter *router READ router NOTIFY routerChanged)
public:
    enum Tile { home = 0, newCourses = 1, tests = 2, books = 3 };
    Q_ENUM(Tile)
    static constexpr int sectionCount = 5;
    // The name under which the shell's tab router holds the home sections.
    static const QString routeName;

    using QObject::QObject;
    int section() const { return m_section; }
    int highlightedTile() const { return tileFor(m_section); }
    QList<int> visitedSections() const { return m_visited; }
    MainShellState *shellState() const { return m_shell; }
    void setShellState(MainShellState *shell);
    TabsRouter *router() const { return m_router; }

    static int tileFor(int section);
    Q_INVOKABLE static QString routeFor(int section);
    Q_INVOKABLE static QUrl componentFor(int section);

    Q_INVOKABLE void showSection(int section);
    // A tile other than the highlighted one was tapped.
    Q_INVOKABLE void selectTile(int tile);
    Q_INVOKABLE void resetToHome() { showSection(0); }

signals:
    void sectionChanged();
    // "New Courses" moves the shell to its courses tab, new-courses list.
    void newCoursesRequested();
    void shellStateChanged();
    void routerChanged();

private:
    void refreshRouter();
    void adopt(int section);

    int m_section = 0;
    QList<int> m_visited{0};
    QPointer<MainShellState> m_shell;
    QPointer<TabsRouter> m_router;
};
