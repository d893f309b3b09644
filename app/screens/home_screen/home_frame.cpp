/*
 * Keeps the home tab's section in step with the shell and the shell's inner tab router. Requests
 * arrive through showSection, selectTile and the shell's signals; a router that holds the section
 * is moved first and the frame follows it, otherwise the request goes straight to adopt. adopt
 * alone writes m_section and then tells QML and the shell. Attaching a shell also starts the
 * search for its router.
 */
#include "screens/home_screen/home_frame.h"

#include "core/router/screen_registry.h"
#include "screens/main_screen_new/main_shell.h"
#include "view_model/home_view_model.h"

const QString HomeFrameState::routeName = QStringLiteral("HomeRoute");

// Sections 1 and 4 have no tile and give -1, and no section gives the new courses tile.
int HomeFrameState::tileFor(int section)
{
    switch (section) {
    case 0: return home;
    case 2: return tests;
    case 3: return books;
    }
    return -1;
}

QString HomeFrameState::routeFor(int section)
{
    static const QStringList routes{QStringLiteral("NestedHomeRoute"), QStringLiteral("CourseNestedHomeRoute"),
                                    QStringLiteral("ZvTestsRoute"), QStringLiteral("ZvBooksRoute"),
                                    QStringLiteral("DailyChatRoute")};
    return section >= 0 && section < routes.size() ? routes.at(section) : QString();
}

QUrl HomeFrameState::componentFor(int section) { return ScreenRegistry::instance().component(routeFor(section)); }

void HomeFrameState::setShellState(MainShellState *shell)
{
    if (m_shell == shell) return;
    if (m_shell) disconnect(m_shell, nullptr, this, nullptr);
    m_shell = shell;
    if (shell) {
        // The home host brings the brand's contacts and channels up to date
        // for every screen; loads already running are shared.
        auto brandSettings = HomeViewModel::getInstance().getBrandSettings();
        Q_UNUSED(brandSettings);
        connect(shell, &MainShellState::tabsRouterChanged, this, &HomeFrameState::refreshRouter);
        connect(shell, &MainShellState::resetHome, this, &HomeFrameState::resetToHome);
        connect(shell, &MainShellState::homeSectionRequested, this, &HomeFrameState::showSection);
        connect(this, &HomeFrameState::newCoursesRequested, shell, &MainShellState::openNewCourses);
        // adopt reports only changes, so a newly attached shell has to be told the section already
        // showing.
        shell->setHomeInnerTab(m_section);
    }
    emit shellStateChanged();
    refreshRouter();
}

void HomeFrameState::refreshRouter()
{
    TabsRouter *router = m_shell && m_shell->tabsRouter() ? m_shell->tabsRouter()->childRouterByName(routeName) : nullptr;
    if (m_router == router) return;
    if (m_router) disconnect(m_router, nullptr, this, nullptr);
    m_router = router;
    if (router) {
        connect(router, &TabsRouter::activeIndexChanged, this, [this] {
            if (m_router) adopt(m_router->activeIndex());
        });
        // Queued, so the new lookup runs from the event loop once the router's destructor has
        // finished, not in the middle of it.
        connect(router, &QObject::destroyed, this, &HomeFrameState::refreshRouter, Qt::QueuedConnection);
        // A link may have opened a section before the frame was built.
        if (router->activeIndex() >= 0) adopt(router->activeIndex());
    }
    emit routerChanged();
}

void HomeFrameState::showSection(int section)
{
    if (section < 0 || section >= sectionCount) return;
    // The router leads when there is one: its observers learn of the move
    // and the frame follows through activeIndexChanged.
    if (m_router && m_router->count() > section) {
        m_router->setActiveIndex(section);
        // Covers a router whose index was already active and which therefore announced no move;
        // after an announced move adopt finds nothing to do. If the router did not take the index,
        // the frame stays where it was. The pointer is tested again because a handler of the move
        // could have destroyed the router.
        if (m_router && m_router->activeIndex() == section) adopt(section);
        return;
    }
    adopt(section);
}

void HomeFrameState::adopt(int section)
{
    // The equality test ends the echo between router and frame.
    if (section < 0 || section >= sectionCount || section == m_section) return;
    m_section = section;
    // Holds sections in order of first visit, without duplicates. It is updated before
    // sectionChanged because that signal also announces visitedSections.
    if (!m_visited.contains(section)) m_visited.append(section);
    emit sectionChanged();
    if (m_shell) m_shell->setHomeInnerTab(section);
}

void HomeFrameState::selectTile(int tile)
{
    if (tile == highlightedTile()) return;
    switch (tile) {
    case home: return showSection(0);
    case newCourses: emit newCoursesRequested(); return;
    case tests: return showSection(2);
    case books: return showSection(3);
    }
}

#include "moc_home_frame.cpp"
