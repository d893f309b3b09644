#include "screens/home_screen/home_frame.h"

#include "core/router/screen_registry.h"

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

void HomeFrameState::showSection(int section)
{
    if (section < 0 || section >= sectionCount || section == m_section) return;
    m_section = section;
    if (!m_visited.contains(section)) m_visited.append(section);
    emit sectionChanged();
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
